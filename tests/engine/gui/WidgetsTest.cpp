// Windows, hot links, texture rectangles, buttons, check boxes and labels.
#include <gtest/gtest.h>

#include "engine/gui/cButton.h"
#include "engine/gui/cCheckbox.h"
#include "engine/gui/cHotlink.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

// Drives the widgets through a live GUI manager and checks what a player would see or trigger.
// SetUp creates and shows menu 1. Most tests add a widget to it, set its state, then send pointer
// input or render a frame. Results are read back from the widget's sprite, the posted events or a
// recording font. The sprite keeps its values after the frame ends, so it can be inspected once
// the queue is empty.
cTexture* Opaque(cTexture* t, int w = 4, int h = 4) {
  t->SetPixels(w, h, std::vector<uint32_t>(size_t(w * h), 0xFF808080u));
  return t;
}

class WidgetsTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
  }
  // Runs one whole frame. The count is taken before EndRender because that call empties the queue.
  // Button tests also call this just to let a frame pass.
  int Drawn() {
    gui->Render();
    int n = gui->GetSpriteEngine()->GetCount();
    gui->EndRender();
    return n;
  }
};

TEST_F(WidgetsTest, WindowQueuesNothingAtOrBelowTheAlphaFloor) {
  cWindow* w = gui->AddWindow(1)->Create(3, 1, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  w->SetAlpha(0.001f);
  EXPECT_EQ(Drawn(), 0);
  w->SetAlpha(0.0011f);
  EXPECT_EQ(Drawn(), 1);
  w->SetAlpha(1);
  // The modifier hides the window without touching its own alpha, which still reads 1 below.
  w->PushAlphaModifier(0);
  EXPECT_EQ(Drawn(), 0);
  EXPECT_EQ(w->GetAlpha(), 1.0f);
  EXPECT_EQ(w->GetSprite().layer, 3);
}

TEST_F(WidgetsTest, WindowSpriteCarriesBoxColourAndColourStage) {
  cTexture tex;
  cWindow* w = gui->AddWindow(1)->Create(1, 1, Opaque(&tex), Vec2(0.1f, 0.2f), Vec2(0.3f, 0.1f));
  w->SetColor(1, 0, 0);
  w->SetAlpha(0.5f);
  w->SetOffset(Vec2(0.1f, 0), false);
  EXPECT_EQ(Drawn(), 1);
  const cSprite& s = w->GetSprite();
  // The offset moves the box: left is 0.1 + 0.1 = 0.2. Y points up, so bottom is 0.2 - 0.1 = 0.1.
  // In the colour, alpha 0.5 * 255 = 127.5 is cut to 0x7F.
  EXPECT_FLOAT_EQ(s.left, 0.2f);
  EXPECT_FLOAT_EQ(s.bottom, 0.1f);
  EXPECT_EQ(s.colour, 0x7FFF0000u);
  EXPECT_EQ(s.colourOp, 4);
  w->SetTexture(nullptr);  // no picture: the flat colour
  EXPECT_EQ(w->GetSprite().colourOp, 3);
}

TEST_F(WidgetsTest, SetTextureRectCutsThePixelRectangleAndShrinksAboutTheCentre) {
  cTexture tex;
  tex.SetPixels(256, 128, std::vector<uint32_t>(256 * 128, 0xFFFFFFFFu));
  cWindow w;
  Vec2 size;
  tex.GetWorldSize(&size);
  w.Create(1, 1, &tex, Vec2(0, 0), size);
  Vec2 before, after;
  w.GetCenter(&before);
  // Left, top, right, bottom in pixels. Of the 256 x 128 texture this covers u up to 64 / 256 =
  // 0.25 and v up to 32 / 128 = 0.25.
  const int rect[4] = {0, 0, 64, 32};
  SetTextureRect(&w, rect);
  Vec2 uv;
  EXPECT_NEAR(w.GetTexCoord(0, &uv)->x, 0, 1e-6);
  EXPECT_NEAR(w.GetTexCoord(0, &uv)->y, 0.25f, 1e-5);
  EXPECT_NEAR(w.GetTexCoord(3, &uv)->x, 0.25f, 1e-5);
  Vec2 expected;
  PixelsToWorldSize(&expected, 64, 32);
  EXPECT_NEAR(w.GetSize()->x, expected.x, 1e-6);
  w.GetCenter(&after);
  EXPECT_NEAR(after.x, before.x, 1e-6);
  const int inverted[4] = {10, 0, 0, 10};
  SetTextureRect(&w, inverted);  // logged; nothing changes
  EXPECT_NEAR(w.GetSize()->x, expected.x, 1e-6);
  SetTextureRect(nullptr, rect);
}

TEST_F(WidgetsTest, HotlinkTakesInputButDrawsOnlyWhenShown) {
  cHotlink* h = gui->AddHotlink(1)->Create(1, 1, Vec2(0, 0), Vec2(0.2f, 0.2f));
  h->SetClickEvent(12);
  EXPECT_EQ(Drawn(), 0);
  // A box starts at its top left corner and extends downwards, so y = -0.1 is inside a box placed
  // at 0.
  gui->OnLButtonUp(0.1f, -0.1f);
  EXPECT_EQ(PostedIds(), (std::vector<int>{12}));
  h->SetShow(true);
  EXPECT_EQ(Drawn(), 1);
  EXPECT_EQ(h->GetSprite().colour >> 24, 127u);
}

TEST_F(WidgetsTest, ButtonShowsHoverWhileUnderThePointerAndPressedWhileHeld) {
  cTexture normal, hover, pressed;
  cButton* b = gui->AddButton(1)->Create(1, 1, Opaque(&normal), Opaque(&hover), Opaque(&pressed), Vec2(0, 0),
                                         Vec2(0.2f, 0.2f));
  b->SetClickEvent(20);
  gui->OnHover(0.1f, -0.1f);
  Drawn();
  EXPECT_EQ(b->GetSprite().texture, &hover);
  // Hover lasts for one rendered frame; without a new OnHover the button falls back.
  Drawn();  // pointer gone: normal again
  EXPECT_EQ(b->GetSprite().texture, &normal);
  gui->OnLButtonHeld(0.1f, -0.1f);
  Drawn();
  EXPECT_EQ(b->GetSprite().texture, &pressed);
  // The release posts the click and also counts as hovering, so the next frame shows the hover
  // picture.
  gui->OnLButtonUp(0.1f, -0.1f);
  Drawn();
  EXPECT_EQ(b->GetSprite().texture, &hover);
  EXPECT_EQ(PostedIds(), (std::vector<int>{20}));
  // Invisible by alpha but still enabled: it still takes input.
  b->SetAlpha(0);
  gui->OnLButtonUp(0.1f, -0.1f);
  EXPECT_EQ(Drawn(), 0);
  // The first click is still in the list, so two means the invisible button posted its own.
  EXPECT_EQ(Posted().size(), 2u);
}

TEST_F(WidgetsTest, ButtonWithoutTexturesDrawsAFlatRectangle) {
  cButton* b = gui->AddButton(1)->Create(1, 1, nullptr, nullptr, nullptr, Vec2(0, 0), Vec2(0.2f, 0.2f));
  EXPECT_EQ(Drawn(), 1);
  EXPECT_EQ(b->GetSprite().colourOp, 3);
}

TEST_F(WidgetsTest, CheckboxFlipsBeforeItsClickEventIsPosted) {
  cTexture on, off;
  cCheckbox* c = gui->AddCheckbox(1)->Create(1, 1, Opaque(&on), Opaque(&off), Vec2(0, 0), Vec2(0.2f, 0.2f));
  c->SetClickEvent(30);
  // Static because a lambda passed as a plain function pointer can't capture locals. It is reset
  // below since it outlives a run.
  static bool seen;
  seen = false;
  auto listener = [](int id, void* data, int) {
    if (id == 30) seen = static_cast<iGUIComponent*>(data)->AsCheckbox()->IsChecked();
  };
  cEventManager::GetInstance().AddListener(listener);
  gui->OnLButtonUp(0.1f, -0.1f);
  cEventManager::GetInstance().RemoveListener(listener);
  EXPECT_TRUE(seen);
  Drawn();
  EXPECT_EQ(c->GetSprite().texture, &on);
  c->SaveState();
  c->Toggle();
  c->RestoreState();
  EXPECT_TRUE(c->IsChecked());
}

// A font that records what it is asked to draw.
class cRecordingFont : public cGridFont {
 public:
  struct Draw {
    float x, y;
    uint32_t colour;
    bool scaled;
  };
  plat::Rect DrawText(const wchar_t* text, float x, float y, float w, float h, int format, uint32_t colour,
                      bool snap) override {
    // Measuring calls draw nothing and are left out, so the list holds real draws in order.
    if (!(format & cText::DT_CALCRECT)) draws.push_back({x, y, colour, nextParentTransform != nullptr});
    return cGridFont::DrawText(text, x, y, w, h, format, colour, snap);
  }
  std::vector<Draw> draws;
};

TEST_F(WidgetsTest, LabelDrawsOutlineShadowAndTextInOrder) {
  cRecordingFont font;
  cText* t = gui->AddText(1)->Create(1, 1, &font, 0x15, Vec2(0, 0), Vec2(0.4f, 0.1f), L"Hi");
  t->SetOutline(1, 2, 0xFF000000);
  t->SetShadow(0.5f, Vec2(0.01f, 0.01f), 0x00FFFFFF, Vec2(1, 1));
  EXPECT_EQ(t->GetShadowColor(), 0xFFFFFFFFu);  // the label's own colour
  gui->Render();
  gui->EndRender();
  // Four outline draws come first, then the shadow at index 4 and the text at index 5.
  ASSERT_EQ(font.draws.size(), 6u);
  EXPECT_GT(font.draws[0].x, 0);
  EXPECT_FLOAT_EQ(font.draws[4].y, -0.01f);  // shadow moves down
  EXPECT_EQ(font.draws[4].colour >> 24, 127u);
  EXPECT_EQ(font.draws[5].colour, 0xFFFFFFFFu);
}

TEST_F(WidgetsTest, LabelAlphaFloorAndScaleOnResize) {
  cRecordingFont font;
  cText* t = gui->AddText(1)->Create(1, 1, &font, 0, Vec2(0, 0), Vec2(0.4f, 0.1f), L"x");
  t->SetAlpha(0.001f);
  gui->Render();
  gui->EndRender();
  EXPECT_TRUE(font.draws.empty());
  t->SetAlpha(0.002f);
  t->SetSize(Vec2(0.8f, 0.2f));
  EXPECT_EQ(*t->GetSize(), Vec2(0.4f, 0.1f));  // the box stays, the glyphs grow
  // The width goes from 0.4 to 0.8, hence a factor of 2.
  EXPECT_FLOAT_EQ(t->GetTextScaleMatrix()._11, 2);
  gui->Render();
  gui->EndRender();
  ASSERT_EQ(font.draws.size(), 1u);
  EXPECT_TRUE(font.draws[0].scaled);
  // With scaling off, SetSize changes the box and its base size instead of the glyphs.
  t->SetScaleOnResize(false);
  t->SetSize(Vec2(0.8f, 0.2f));
  EXPECT_EQ(*t->GetSize(), Vec2(0.8f, 0.2f));
  EXPECT_EQ(t->GetBaseSize(), Vec2(0.8f, 0.2f));
}

TEST_F(WidgetsTest, LabelTextOperations) {
  cText t;
  t.AppendText(L"ab");
  EXPECT_EQ(std::wstring(t.GetText()), L"ab");
  t.AppendText(nullptr);
  t.AppendText(L"c");
  EXPECT_EQ(std::wstring(t.GetText()), L"abc");
  t.SetText(nullptr);
  // Cleared text reads back as null, not as an empty string, so callers must check before building
  // a string from it.
  EXPECT_EQ(t.GetText(), nullptr);
  t.Render();  // no font, no text: nothing queued
  EXPECT_EQ(gui->GetSpriteEngine()->GetCount(), 0);
}

}  // namespace
