/*
 * Builds a two-part picture view and a framed close-up of it, then runs their animation from
 * events. A post of EV_SHOW_POPUP_ONCE comes back through OnEvent and starts the flash loop, in
 * which flash-on and flash-off trigger each other until popupRunning is cleared. Bit 31 of the
 * scene's record tells whether the view is still due, which also times the radio lines. Build must
 * run before OnEvent and OnUpdate do anything, and OnUnload ends that until the next Build.
 */
#include "game/scenes/common/cVictimView.h"

#include <tuple>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cEventManager.h"
#include "engine/core/cPost.h"
#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cMesh.h"
#include "engine/gui/cWindow.h"
#include "game/scenes/common/SceneEngine.h"
#include "game/scenes/common/cSceneCartridge.h"
#include "game/state/SceneEvents.h"
#include "game/state/cFlagBinding.h"

namespace {

constexpr int kSeenBit = 31;

// Only a negative id falls back, so 0 counts as an id of the scene's own: Or(-1, 7) gives 7 and
// Or(0, 7) gives 0.
int Or(int own, int shared) { return own >= 0 ? own : shared; }

}  // namespace

// Resolves the -1 ids once, so the other methods can use those in victim directly. The ripples get
// their full number here because BuildOwnCloseUp indexes them without growing the vector.
cVictimView::cVictimView(cSceneCartridge& scene, const cVictimPictures& p)
    : cSceneHelper(scene), victim(p), ripples(p.ownCloseUp.rippling.size()) {
  victim.viewMenu = Or(p.viewMenu, MENU_VICTIM_VIEW);
  victim.closeUpMenu = Or(p.closeUpMenu, MENU_VICTIM_CLOSEUP);
  victim.flashOn = Or(p.flashOn, EV_VICTIM_FLICKER_ON);
  victim.flashOff = Or(p.flashOff, EV_VICTIM_FLICKER_OFF);
  victim.openCloseUp = Or(p.openCloseUp, EV_OPEN_VICTIM_ZOOM);
  victim.closeUpClicked = Or(p.closeUpClicked, EV_VICTIM_ZOOM_CLICKED);
}

// ---------------------------------------------------------------- building

void cVictimView::Build() {
  BuildView();
  if (victim.closeUp) BuildCloseUp();
  built = true;
  popupRunning = false;
}

void cVictimView::BuildView() {
  const int view = victim.viewMenu;
  CreateMenu(view);
  const struct {
    int id;
    const wchar_t* picture;
    int pixelsDown;
  } layers[] = {{0, victim.upper, 0},
                {1, victim.lower, 512},
                {2, victim.flashUpper ? victim.flashUpper : victim.upper, 0},
                {3, victim.flashLower ? victim.flashLower : victim.lower, 512},
                {10, victim.blurUpper, 0},
                {11, victim.blurLower, 512}};
  for (const auto& layer : layers) {
    cWindow* w = AddBackground(view, layer.id, layer.picture, layer.pixelsDown);
    if (!w) continue;
    if (layer.id == 2 || layer.id == 3) {
      // Additive blending brightens the picture beneath instead of covering it; at alpha 0 it adds
      // nothing until a flash fades it in.
      w->SetRenderStates(kRenderAdditive);  // the flash
      w->SetTextureFilter(kFilterLinear);
      w->SetAlpha(0.0f);
    }
    if (layer.id >= 10) w->SetAlpha(0.0f);
  }
}

void cVictimView::BuildCloseUp() {
  const int closeUp = victim.closeUpMenu;
  CreateMenu(closeUp);
  if (!victim.ownCloseUp.rows.empty()) {
    BuildOwnCloseUp();
    return;
  }
  // Centres for half-size pictures: an upper part 512 px tall spans 128 to 384 around 256, and a
  // lower part 256 px tall spans 384 to 512 around 448, so they meet.
  for (auto [id, picture, y] : {std::tuple{10, victim.upper, 256}, std::tuple{11, victim.lower, 448}}) {
    cWindow* w = AddPictureOnPixel(closeUp, id, picture, 512, y);
    if (!w) continue;
    w->SetSizeKeepCenter(Vec2(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f));
    if (id != 10) continue;
    Vec2 c;
    w->GetCenter(&c);
    const Vec2 half(w->GetSize()->x * 0.5f, w->GetSize()->y * 0.5f);
    // Taken after the halving, so the box fits the picture as shown; the top is centre plus half
    // because world y grows upward.
    const Rect4f box{c.x - half.x, c.y + half.y, c.x + half.x, c.y - half.y};
    w->SetClipRect(HasHitRect(victim.closeUpHit) ? victim.closeUpHit : box, false);
    w->SetClickEvent(victim.closeUpClicked);
    w->SetHoverEvent(EV_CURSOR_ZOOM);
  }
  if (victim.fog) {
    if (cWindow* fog = AddPictureOnPixel(closeUp, 12, victim.fog, victim.fogCentreX, victim.fogCentreY)) {
      fog->SetSizeKeepCenter(PixelsToWorldSize(victim.fogWidth, victim.fogHeight));
      fog->SetRenderStates(kRenderWrapBlend);  // so that it can scroll
      fog->SetTextureFilter(kFilterLinear);
    }
  }
  FrameCloseUp(closeUp, victim.frameWidth, victim.frameHeight);
}

void cVictimView::BuildOwnCloseUp() {
  const cVictimCloseUpRows& own = victim.ownCloseUp;
  // The qualifier is needed because this class's own Build() hides the helper's Build that takes
  // rows.
  cSceneHelper::Build(own.rows);
  const cMeshRipple& r = own.ripple;
  for (size_t k = 0; k < own.rippling.size(); ++k)
    if (cMesh* mesh = Mesh(victim.closeUpMenu, own.rippling[k])) {
      Vec2 centre;
      mesh->GetCenter(&centre);
      ripples[k].Setup(mesh, centre, r.phaseScale, r.speed, r.amplitude, r.falloff, r.border);
    }
  FrameCloseUp(victim.closeUpMenu, victim.frameWidth, victim.frameHeight);
}

// ---------------------------------------------------------------- showing

bool cVictimView::ShowOnce() {
  const bool due = !Bit(kSeenBit);
  if (due) PostPopup();
  CheckRadio(due);
  return due;
}

bool cVictimView::Show() {
  // Read before posting, since showing the view sets this bit and would change the answer for the
  // radio lines and the caller.
  const bool due = !Bit(kSeenBit);
  PostPopup();
  CheckRadio(due);
  return due;
}

void cVictimView::PostPopup() {
  popupRunning = false;
  cFlagBinding binding;
  binding.menuId = victim.viewMenu;
  binding.flags = &Record()->bits;
  binding.bit = kSeenBit;
  binding.pulse = true;
  Post(EV_SHOW_POPUP_ONCE).Data(&binding);
}

// A radio line that waits for the view comes some seconds into a visit
// that shows it (or not at all in that visit), and at once into any other.
void cVictimView::CheckRadio(bool due) {
  // With victimWait 4 the line comes after 4 s if the view is due and at once if it is not; a
  // negative wait skips the row.
  for (const cRadioRow& radio : Values().radio) {
    if (radio.victimWait < 0.0f) continue;
    if (!due)
      Post(radio.event);
    else if (!radio.skipWhileVictimShown)
      Post(radio.event).Desc(0).After(radio.victimWait);
  }
}

// ---------------------------------------------------------------- its events

void cVictimView::Fade(int component, float from, float to, float seconds, int endEvent, int ease) {
  if (cGUITransform* t = Component(victim.viewMenu, component)->GetTransform())
    t->Fade(from, to, seconds, endEvent, ease);
}

bool cVictimView::OnEvent(const cEvent& e) {
  if (!built) return false;
  if (e.id == EV_SHOW_POPUP_ONCE) {
    // The same event id can carry another menu's pop-up, so the binding's menu tells whether this
    // view is meant.
    const cFlagBinding* binding = e.Data<const cFlagBinding>();
    if (!binding || binding->menuId != victim.viewMenu) return false;
    popupRunning = true;
    Post(victim.flashOn);
    // Out and back: the blur is full at 1.5 s and gone at 3 s.
    Fade(10, 0.0f, 1.0f, 3.0f, -1, kEaseThereAndBack);
    Fade(11, 0.0f, 1.0f, 3.0f, -1, kEaseThereAndBack);
    return false;  // the scene may start more on it
  }
  if (e.id == victim.flashOn) {
    Fade(2, 0.0f, 1.0f, 0.05f, -1, kEaseLinear);
    // Both halves fade together, but only this one carries the end event, so each flash posts
    // flash-off once.
    Fade(3, 0.0f, 1.0f, 0.05f, victim.flashOff, kEaseLinear);
    return true;
  }
  if (e.id == victim.flashOff) {
    Fade(2, 1.0f, 0.0f, 0.15f, -1, kEaseLinear);
    Fade(3, 1.0f, 0.0f, 0.15f, -1, kEaseLinear);
    // Counted from the start of the 0.15 s fade-out, so the layer stays dark for about 0.5 to 1.0
    // s between flashes.
    if (popupRunning) Post(victim.flashOn).After(RandomFloat(0.65f, 1.15f));
    return true;
  }
  if (e.id == EV_POPUP_CLOSING) {
    popupRunning = false;  // the loop ends after its current flash
    return false;
  }
  if (e.id == victim.openCloseUp) {
    OpenCloseUp(victim.closeUpMenu);
    return true;
  }
  if (e.id == victim.closeUpClicked) {
    ShowMessage(victim.hintKey);
    return true;
  }
  return false;
}

void cVictimView::OnUpdate() {
  if (!built) return;
  for (cVFXMeshRipple& ripple : ripples) ripple.Update();
}

void cVictimView::OnUnload() {
  if (!built) return;
  // The flash loop acts on the view's menu, which goes with the visit.
  if (!victim.keepFlashesOnUnload) {
    Events().CancelQueued(victim.flashOn);
    Events().CancelQueued(victim.flashOff);
  }
  // From here OnEvent ignores a flash left in the queue, until Build sets this again.
  built = false;
  popupRunning = false;
}
