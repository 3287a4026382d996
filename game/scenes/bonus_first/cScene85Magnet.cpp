// Location 85's magnet close-up: the magnet put on its spot hangs on its
// rope; dragged through the catch zone it picks up the deactivator part
// (then, once that is taken, the snowflake) and lets go of it over the drop
// zone, where the item flies to rest and the magnet home.
#include "game/scenes/bonus_first/Scene85Tables.h"
#include "game/scenes/bonus_first/cScene85.h"
#include "game/scenes/common/SceneKit.h"

using namespace scene85;
using namespace scene85tables;

namespace {

constexpr float kSoundAfterMove = 0.15f;

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

void MoveCentre(iGUIComponent* c, Vec2 to, float seconds) {
  if (cGUITransform* move = c->GetTransform()) move->MoveTo(CentreOf(c), to, seconds, -1, kEaseCubicInOut, true);
}

}  // namespace

void cScene85::OpenMagnetZoom() {
  Post(EV_ADD_JOURNAL_ENTRY).Desc(JOURNAL_ENTRY).After(0.5f);
  OpenCloseUp(kMagnetZoom);
  Record()->SetMapMinigame(0);
  iGUIComponent* magnet = Component(kMagnetZoom, CMP_MAGNET);
  if (magnetOut) {
    // Every opening finds the magnet back in its place. The hanging one is
    // disabled too while hidden: a hidden component still takes presses.
    magnetOut = false;
    magnet->SetVisible(false)->SetEnabled(false);
    Component(kMagnetZoom, CMP_MAGNET_IN_PLACE)->SetVisible(true);
    if (!Bit(BIT_DEACTIVATOR_OUT) || Bit(BIT_DEACTIVATOR_TAKEN)) {
      PostSparkleOf(kMagnetZoom, SPARKLE_MAGNET_IN_PLACE);
      Component(kMagnetZoom, CMP_MAGNET_IN_PLACE)->SetEnabled(true);
      Component(kMagnetZoom, CMP_MAGNET_SPOT)->SetEnabled(true);
    }
  }
  if (!Bit(BIT_SNOWFLAKE_OUT)) return;
  for (int id : {CMP_MAGNET, CMP_MAGNET_IN_PLACE, CMP_MAGNET_SPOT}) Component(kMagnetZoom, id)->SetEnabled(false);
}

// The slot took the magnet (its rule shows it hanging), or nothing was held.
void cScene85::MagnetSpot(const cEvent& e) {
  if (e.item == ITEM_MAGNET) return;
  RestartSound(SND_SPOT_EMPTY);
  ShowMessage(Bit(BIT_MAGNET_PLACED) ? L"hint2" : L"hint0");
}

void cScene85::MagnetPlacedLooks() {
  Component(kMagnetZoom, CMP_MAGNET_SPOT)->SetEnabled(false)->SetHoverEvent(EV_CURSOR_ZOOM);
  Component(kMagnetZoom, CMP_MAGNET)->SetVisible(true)->SetEnabled(true);
  Component(kHall, CMP_MAGNET_IN_HALL)->SetVisible(true);
  magnetOut = true;
}

void cScene85::MagnetTakeOut() {
  RestartSound(SND_MAGNET_PLACED);
  Component(kMagnetZoom, CMP_MAGNET_IN_PLACE)->SetEnabled(false)->SetVisible(false);
  Component(kMagnetZoom, CMP_MAGNET_SPOT)->SetEnabled(false);
  iGUIComponent* magnet = Component(kMagnetZoom, CMP_MAGNET);
  magnet->SetEnabled(true)->SetVisible(true);
  magnet->SetCenter(kMagnetHome);
  magnetOut = true;
}

void cScene85::MagnetPressed() {
  Component(kMagnetZoom, CMP_MAGNET)->SetEnabled(false);
  magnetHeld = true;
}

// Every frame of a drag the magnet follows the pointer inside its area
// (outside it, it waits where it is, still held); its sound runs while it
// moves.
void cScene85::UpdateMagnet() {
  magnetSoundTimer.Update();
  cGUIManager* gui = Gui();
  if (magnetHeld && gui && gui->IsMenuShown(kMagnetZoom)) {
    const Vec2 p = PointerInWorld();
    iGUIComponent* magnet = Component(kMagnetZoom, CMP_MAGNET);
    if (!InMagnetArea(p)) {
      Sound().StopSound(SND_MAGNET_MOVING, 0.0f);
    } else {
      if (Distance(p, CentreOf(magnet)) > 0.00001f) {
        magnetSoundTimer.SetTime(0.0f);
        if (!Sound().IsSoundPlaying(SND_MAGNET_MOVING)) Sound().PlaySound(SND_MAGNET_MOVING, 1.0f, 0.0f, 0.0f, 0, false);
      }
      magnet->SetCenter(p);
      if (!carrying && InCatchZone(p)) Catch();
      if (carrying) {
        Component(kMagnetZoom, carriedItem)->SetCenter(p);
        if (InDropZone(p)) {
          const int item = carriedItem;
          carrying = false;
          carriedItem = -1;
          Post(EV_SCENE_85_MAGNET_DELIVER).Desc(item);
        }
      }
    }
  }
  if (magnetSoundTimer.GetTime() > kSoundAfterMove) Sound().StopSound(SND_MAGNET_MOVING, 0.0f);
}

// The magnet swings as it catches: the deactivator part first, the
// snowflake once the part is out, nothing once both are.
void cScene85::Catch() {
  RestartSound(SND_CAUGHT);
  if (cGUITransform* swing = Component(kMagnetZoom, CMP_MAGNET)->GetTransform())
    swing->RotateTo(0.15f, -0.15f, 0.5f, -1, kEaseFlicker);
  carriedItem = !Bit(BIT_DEACTIVATOR_OUT) ? int(ITEM_DEACTIVATOR) : Bit(BIT_SNOWFLAKE_OUT) ? -1 : int(ITEM_SNOWFLAKE);
  carrying = carriedItem >= 0;
}

// A release lets go of the magnet where it is (a carried item stays where it
// was dragged, to be caught again) and drops a dragged piece. Only the
// player's own release ends the delivery's lock.
void cScene85::Released(const cEvent& e) {
  if (e.desc != 1) Post(EV_SCENE_85_DELIVERY_DONE).NextPass();
  if (magnetHeld) {
    Sound().StopSound(SND_MAGNET_MOVING, 0.0f);
    carrying = false;
    magnetHeld = false;
    Component(kMagnetZoom, CMP_MAGNET)->SetEnabled(true);
  }
  if (dragging) Drop();
}

void cScene85::Deliver(const cEvent& e) {
  const int item = e.desc;
  if (item != ITEM_DEACTIVATOR && item != ITEM_SNOWFLAKE) return;
  Sound().StopSound(SND_MAGNET_MOVING, 0.0f);
  RestartSound(SND_DELIVERED);
  deliveryLock = true;
  Post(EV_MOUSE_LEFT_UP).Desc(1);  // ends the drag though the button is still down
  iGUIComponent* magnet = Component(kMagnetZoom, CMP_MAGNET);
  magnet->SetEnabled(false);
  SetOwnBit(item == ITEM_DEACTIVATOR ? BIT_DEACTIVATOR_OUT : BIT_SNOWFLAKE_OUT);
  iGUIComponent* pulled = Component(kMagnetZoom, item);
  const float seconds = Distance(CentreOf(pulled), kRestingPlace);
  MoveCentre(pulled, kRestingPlace, seconds);
  MoveCentre(magnet, kMagnetHome, seconds);
  Post(EV_SCENE_85_ITEM_DELIVERED).Desc(item).After(seconds);
}

void cScene85::ItemDelivered(const cEvent& e) {
  if (e.desc != ITEM_DEACTIVATOR && e.desc != ITEM_SNOWFLAKE) return;
  Component(kMagnetZoom, e.desc)->SetEnabled(true);
  PostSparkleOf(kMagnetZoom, e.desc == ITEM_DEACTIVATOR ? SPARKLE_DEACTIVATOR : SPARKLE_SNOWFLAKE);
}

void cScene85::DeliveryDone() { deliveryLock = false; }

void cScene85::PulledItemHover(const cEvent& /*e*/) {
  if (!deliveryLock) Post(EV_CURSOR_HAND);
}

void cScene85::DeactivatorClicked(const cEvent& e) {
  if (deliveryLock) return;
  SetOwnBit(BIT_DEACTIVATOR_TAKEN);
  iGUIComponent* magnet = Component(kMagnetZoom, CMP_MAGNET);
  iGUIComponent* inPlace = Component(kMagnetZoom, CMP_MAGNET_IN_PLACE);
  if (magnet->IsVisible()) {
    magnet->SetEnabled(true);
  } else if (inPlace->IsVisible()) {
    PostSparkleOf(kMagnetZoom, SPARKLE_MAGNET_IN_PLACE);
    inPlace->SetEnabled(true);
    Component(kMagnetZoom, CMP_MAGNET_SPOT)->SetEnabled(true);
  }
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
}

void cScene85::SnowflakeClicked(const cEvent& e) {
  if (deliveryLock) return;
  SetOwnBit(BIT_SNOWFLAKE_TAKEN);
  Post(EV_TAKE_ITEM).Data(e.data).Desc(e.desc);
  Post(EV_CLOSE_CLOSEUP);
  Record()->ClearMapMinigame(0);
}

// A later visit finds what the magnet pulled out lying at rest, and the
// magnet at home.
void cScene85::RestoreMagnetZoom() {
  if (!Bit(BIT_DEACTIVATOR_OUT)) return;
  if (!Bit(BIT_DEACTIVATOR_TAKEN)) RestorePulled(ITEM_DEACTIVATOR, SPARKLE_DEACTIVATOR);
  Component(kMagnetZoom, CMP_MAGNET)->SetCenter(kMagnetHome);
  if (Bit(BIT_SNOWFLAKE_OUT) && !Bit(BIT_SNOWFLAKE_TAKEN)) RestorePulled(ITEM_SNOWFLAKE, SPARKLE_SNOWFLAKE);
}

void cScene85::RestorePulled(int item, int sparkle) {
  iGUIComponent* pulled = Component(kMagnetZoom, item);
  pulled->SetCenter(kRestingPlace);
  pulled->SetEnabled(true);
  PostSparkleOf(kMagnetZoom, sparkle);
}
