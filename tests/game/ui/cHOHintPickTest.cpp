// The hint pick of the hidden-object scenes: straight to the only object
// left, or the shade and prompt with only the list taking the mouse, the
// entries clickable and lit under the pointer, and the ways out.
#include "game/ui/cHOHintPick.h"

#include <gtest/gtest.h>

#include "engine/core/FrameworkEvents.h"
#include "engine/core/Utils.h"
#include "tests/game/ui/HOTestFixture.h"

namespace {

using testsupport::LogCapture;
using uitest::HOFixture;

class HOHintPickTest : public HOFixture {
 protected:
  static constexpr int kBackZone = 999;

  void SetUp() override {
    HOFixture::SetUp();
    // The back zone of the panel, as its feature builds it.
    gui->AddWindow(MENU_UI_PANEL)->Create(0, kBackZone, nullptr, Vec2(-1, 1), Vec2(2, 2));
    for (int i = 1; i <= 6; ++i) AddObject(i, Vec2(0.1f * float(i), 0.2f), L"Object" + std::to_wstring(i), nullptr);
    DrawRound(6);
    ShowList();
    gui->ShowMenu(MENU_UI_PANEL, false, true);
  }
  const cHOHintPick& Pick() { return view.GetHintPick(); }
  Rect4f InputRect() {
    Rect4f r;
    gui->GetInputRect(&r);
    return r;
  }
  static bool Same(const Rect4f& a, const Rect4f& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  const PostedEvent* Last(int id) {
    for (auto it = Posted().rbegin(); it != Posted().rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  iGUIComponent* Shade() { return Component(MENU_UI_PANEL, CMP_HINT_PICK_SHADE); }
  iGUIComponent* Prompt() { return Component(MENU_UI_PANEL, CMP_HINT_PICK_PROMPT); }
  static constexpr Rect4f kWholeScreen{-1, 1, 1, -1};
  static constexpr Rect4f kNowhere{-1, -1, -1, -1};
  static constexpr Rect4f kListArea{-0.3556f, -0.3911f, 0.5826f, -0.5435f};
};

TEST_F(HOHintPickTest, LoadBuildsTheShadeAndThePromptTransparentAndDisabled) {
  EXPECT_FLOAT_EQ(Shade()->GetAlpha(), 0.0f);
  EXPECT_EQ(Shade()->GetState().alphaFactors, std::vector<float>{0.75f});
  EXPECT_FALSE(Shade()->IsEnabled());
  EXPECT_FLOAT_EQ(Prompt()->GetAlpha(), 0.0f);
  EXPECT_FALSE(Prompt()->IsEnabled());
  Vec2 centre;
  VirtualToWorld(&centre, 512, 330);
  EXPECT_NEAR(Centre(Prompt()).x, centre.x, 1e-4f);
  EXPECT_NEAR(Centre(Prompt()).y, centre.y, 1e-4f);
}

// With one object left the scene names it: the hint goes to its entry
// without the shade.
TEST_F(HOHintPickTest, WithOneObjectLeftTheHintGoesStraightToItsEntry) {
  Post(EV_HO_HINT_PICK, nullptr, 4);
  const PostedEvent* request = Last(EV_HINT_REQUEST);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->data, Entry(EntryOf(4)));
  EXPECT_EQ(request->desc, 4);
  EXPECT_FALSE(Pick().IsOn());
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Shade()->GetAlpha(), 0.0f);

  Posted().clear();
  LogCapture log;
  Post(EV_HO_HINT_PICK, nullptr, 77);  // no entry names it
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FALSE(WasPosted(EV_HINT_REQUEST));
}

// While the shade fades in only the list area takes the mouse; afterwards
// the whole screen does again, and pick mode stays on. A click on an entry
// asks the scene for that object's hint.
TEST_F(HOHintPickTest, PickModeDarkensTheScreenAndMakesTheEntriesClickable) {
  Post(EV_HO_HINT_PICK, nullptr, -1);
  EXPECT_TRUE(Pick().IsOn());
  EXPECT_TRUE(Pick().IsHoverUpkeepOn());
  EXPECT_TRUE(Same(InputRect(), kListArea));
  EXPECT_FALSE(Component(MENU_UI_PANEL, kBackZone)->IsEnabled());
  for (int i = 0; i < HO_LIST_ENTRIES; ++i) EXPECT_TRUE(Entry(i)->IsEnabled());

  const Vec2 entry = Centre(Entry(1));
  gui->OnLButtonUp(0.9f, 0.3f);  // outside the list: nothing takes it
  EXPECT_FALSE(WasPosted(EV_HO_ENTRY_CLICKED));
  gui->OnLButtonUp(entry.x, entry.y);
  const PostedEvent* request = Last(EV_HINT_REQUEST);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->data, Entry(1));
  EXPECT_EQ(request->desc, Entry(1)->GetInputChannel());

  ASSERT_GT(CountPosted(EV_HO_ENTRY_CLICKED), 0);
  Posted().clear();
  RunFor(0.3);
  EXPECT_TRUE(WasPosted(EV_HINT_PICK_SHADE_FADED));
  EXPECT_FLOAT_EQ(Shade()->GetEffectiveAlpha(), 0.75f);
  EXPECT_FLOAT_EQ(Prompt()->GetAlpha(), 1.0f);
  EXPECT_TRUE(Same(InputRect(), kWholeScreen));
  EXPECT_TRUE(Pick().IsOn());
}

// A left release with the panel shown, or a right release, ends the pick on
// the queue's next pass: no mouse input until the shade has faded out, the
// back zone back half a second later.
TEST_F(HOHintPickTest, AReleaseEndsThePickOnTheNextQueuePass) {
  for (int button : {EV_MOUSE_LEFT_UP, EV_MOUSE_RIGHT_UP}) {
    SCOPED_TRACE(button);
    Post(EV_HO_HINT_PICK, nullptr, -1);
    RunFor(0.3);
    Posted().clear();
    Post(button);
    EXPECT_TRUE(Pick().IsOn());
    Frame();
    EXPECT_FALSE(Pick().IsOn());
    for (int i = 0; i < HO_LIST_ENTRIES; ++i) EXPECT_FALSE(Entry(i)->IsEnabled());
    EXPECT_TRUE(Same(InputRect(), kNowhere));
    EXPECT_FALSE(Component(MENU_UI_PANEL, kBackZone)->IsEnabled());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(Shade()->GetAlpha(), 0.0f);
    EXPECT_TRUE(Same(InputRect(), kWholeScreen));
    RunFor(0.3);
    EXPECT_TRUE(WasPosted(EV_HINT_PICK_ENDED));
    EXPECT_TRUE(Component(MENU_UI_PANEL, kBackZone)->IsEnabled());
  }
}

TEST_F(HOHintPickTest, ALeftReleaseWithoutThePanelOrOutsidePickModeEndsNothing) {
  Post(EV_MOUSE_LEFT_UP);
  Frame();
  EXPECT_FALSE(WasPosted(EV_END_HINT_PICK));
  Post(EV_HO_HINT_PICK, nullptr, -1);
  gui->HideMenu(MENU_UI_PANEL);
  Post(EV_MOUSE_LEFT_UP);
  Frame();
  EXPECT_TRUE(Pick().IsOn());
  Post(EV_END_HINT_PICK);
  Post(EV_END_HINT_PICK);  // a second end finds it off
  RunFor(0.6);
  EXPECT_EQ(CountPosted(EV_HINT_PICK_ENDED), 1);
}

TEST_F(HOHintPickTest, EndingWhileTheOptionsAreShownLeavesTheirMouseAlone) {
  gui->CreateMenu(MENU_OPTIONS);
  Post(EV_HO_HINT_PICK, nullptr, -1);
  RunFor(0.3);
  gui->ShowMenu(MENU_OPTIONS);
  Post(EV_END_HINT_PICK);
  EXPECT_TRUE(Same(InputRect(), kWholeScreen));
}

// Lit only while hovered or pressed: the per-frame upkeep puts an entry
// back when no hover came in the last frame. Fading entries do not light.
TEST_F(HOHintPickTest, EntriesLightUpUnderThePointerAndGoBackAfterIt) {
  Post(EV_HO_HINT_PICK, nullptr, -1);
  cText* entry = Entry(2);
  entry->SetFont(cFont::Find(kFontBuilt));
  Post(EV_HO_ENTRY_HOVER, entry, entry->GetInputChannel());
  D3DXVECTOR3 colour;
  entry->GetColor(&colour);
  EXPECT_NEAR(colour.x, 140 / 255.0f, 1e-3f);
  EXPECT_NEAR(colour.z, 195 / 255.0f, 1e-3f);
  EXPECT_EQ(entry->GetFont(), cFont::Find(kFontLit));
  ui.Update();  // hovered this frame: stays lit
  EXPECT_EQ(entry->GetFont(), cFont::Find(kFontLit));
  ui.Update();  // no hover since: back to its list colour and font
  entry->GetColor(&colour);
  EXPECT_NEAR(colour.x, view.GetHOList().GetEntryObject(2)->GetColour()[0], 1e-3f);
  EXPECT_EQ(entry->GetFont(), cFont::Find(kFontBuilt));

  // Pressed: it sinks a little while held.
  Post(EV_HO_ENTRY_HELD, entry, entry->GetInputChannel());
  EXPECT_FLOAT_EQ(entry->GetOffset()->x, 0.0015f);
  EXPECT_FLOAT_EQ(entry->GetOffset()->y, -0.0015f);
  ui.Update();
  ui.Update();
  EXPECT_FLOAT_EQ(entry->GetOffset()->x, 0.0f);

  // A found entry (35 %) does not light.
  cText* found = Entry(3);
  found->PushAlphaModifier(0.35f);
  found->GetColor(&colour);
  const float before = colour.x;
  Post(EV_HO_ENTRY_HOVER, found, found->GetInputChannel());
  Post(EV_HO_ENTRY_HELD, found, found->GetInputChannel());
  found->GetColor(&colour);
  EXPECT_FLOAT_EQ(colour.x, before);
  EXPECT_FLOAT_EQ(found->GetOffset()->x, 0.0f);
}

TEST_F(HOHintPickTest, HeldWithoutAnEntryOrOnAButtonDoesNothing) {
  Post(EV_HO_ENTRY_HELD, nullptr, -1);
  iGUIComponent* button = Component(MENU_UI_PANEL, CMP_HINT_PICK_SHADE);
  Post(EV_HO_ENTRY_HELD, button, -1);
  EXPECT_FLOAT_EQ(button->GetOffset()->x, 0.0f);
}

TEST_F(HOHintPickTest, ASceneStartClearsThePickWithoutTheFades) {
  Post(EV_HO_HINT_PICK, nullptr, -1);
  ui.Activate();
  EXPECT_FALSE(Pick().IsOn());
  EXPECT_FALSE(Pick().IsHoverUpkeepOn());
}

}  // namespace
