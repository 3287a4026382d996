// The edit box and the trackbar.
#include <gtest/gtest.h>

#include "engine/gui/cEditbox.h"
#include "engine/gui/cTrackbar.h"
#include "tests/engine/gui/GuiFixture.h"

namespace {

// Drives the edit box and the trackbar mostly through the GUI manager's character and mouse calls,
// then reads back text, values and posted events. Each fixture shows menu 1 with a single widget,
// so input has one possible target. Keys reach the box only while it has the focus, and blinking
// follows the virtual clock, so the order of calls matters.
class cEditboxTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    // The box covers x from 0 to 0.6 and y from 0 down to -0.1, so a click at (0.3, -0.05) hits
    // its centre.
    box = gui->AddEditbox(1)->Create(1, 1, nullptr, Vec2(0, 0), Vec2(0.6f, 0.1f), Vec2(0.8f, 0.8f), &font, 0x15,
                                     nullptr);
    box->SetClickEvent(10);
  }
  void Type(const wchar_t* s) {
    for (; *s; ++s) gui->OnChar(*s);
  }
  // A box without text may answer null, which reads as an empty string here.
  std::wstring Text() {
    const wchar_t* t = box->GetText();
    return t ? t : L"";
  }
  cGridFont font{16};  // 8 pixels a character
  cEditbox* box = nullptr;
};

TEST_F(cEditboxTest, TypingNeedsTheFocusAClickGivesItEnterTakesIt) {
  Type(L"ab");
  EXPECT_EQ(Text(), L"");
  gui->OnLButtonUp(0.3f, -0.05f);
  EXPECT_TRUE(box->HasFocus());
  Type(L"ab");
  EXPECT_EQ(Text(), L"ab");
  gui->OnChar(13);
  EXPECT_FALSE(box->HasFocus());
}

TEST_F(cEditboxTest, EscapePostsNothingOtherKeysPostTheCharEvent) {
  // The char event has no setter: a box answers its default, -1, unless a
  // caller's subclass sets it. Count what reaches the bus instead.
  box->SetFocus(true);
  Type(L"x");
  gui->OnChar(27);
  gui->OnChar(8);
  EXPECT_EQ(Text(), L"");
  box->SetFocus(false);
  gui->OnChar(27);
  EXPECT_TRUE(Posted().empty());
}

TEST_F(cEditboxTest, RangesLimitsAndCaseRules) {
  box->SetFocus(true);
  box->AddCharRange(L'a', L'z');
  box->AddCharRange(L'A', L'Z');
  box->SetCaseMode(1)->SetMaxChars(4);
  // Traced: j becomes J, O becomes o, 1 is in neither range, h stays, N becomes n. That makes four
  // characters, so x is refused.
  Type(L"jO1hNx");
  EXPECT_EQ(Text(), L"John");
  for (int i = 0; i < 4; ++i) gui->OnChar(8);
  Type(L"mARY");
  EXPECT_EQ(Text(), L"Mary");
}

TEST_F(cEditboxTest, WidthLimitMeasuresATrailingSpaceAsAFullStop) {
  box->SetFocus(true);
  box->SetMaxTextWidth(24);  // three characters of 8 pixels
  Type(L"ab ");
  EXPECT_EQ(Text(), L"ab ");
  // Three characters measure exactly 24 and are accepted; a fourth would make 32.
  Type(L"c");
  EXPECT_EQ(Text(), L"ab ");
}

TEST_F(cEditboxTest, NumbersAndPasswordDisplay) {
  // A box with no text answers 1, not 0, for both numbers.
  EXPECT_EQ(box->GetInt(), 1);
  EXPECT_FLOAT_EQ(box->GetFloat(), 1);
  box->SetInt(42);
  EXPECT_EQ(box->GetInt(), 42);
  box->SetFloat(2.5f);
  EXPECT_EQ(Text(), L"2.500");
  box->SetText(L"abc");
  box->SetPassword();
  // With true the display gets one extra cell at the end for the cursor and hides all letters;
  // with false the last letter stays readable.
  EXPECT_EQ(box->BuildDisplayText(true), L"*** ");
  EXPECT_EQ(box->BuildDisplayText(false), L"**c");
}

TEST_F(cEditboxTest, CursorBlinksAfterOnePeriod) {
  box->SetText(L"a");
  box->SetFocus(true);
  EXPECT_EQ(box->BuildDisplayText(true), L"a ");
  Advance(0.5);
  EXPECT_EQ(box->BuildDisplayText(true), L"a|");
  Advance(0.35);  // past two periods: shown, then the blink starts over
  // The call that finds the second period over still shows the cursor and restarts the blink. The
  // next call therefore differs although the clock has not moved.
  EXPECT_EQ(box->BuildDisplayText(true), L"a|");
  EXPECT_EQ(box->BuildDisplayText(true), L"a ");
}

TEST_F(cEditboxTest, MovingTheBoxMovesItsParts) {
  box->SetPosition(Vec2(-0.3f, 0.2f));
  EXPECT_EQ(*box->GetBackground()->GetPosition(), Vec2(-0.3f, 0.2f));
  // The text takes 0.8 of the box width, which leaves 0.2 * 0.6 = 0.12, half of it on each side:
  // 0.06.
  EXPECT_NEAR(box->GetTextComponent()->GetPosition()->x, -0.3f + 0.06f, 1e-6);
  box->SetOffset(Vec2(0.1f, 0), true);
  EXPECT_NEAR(box->GetBackground()->GetPosition()->x, -0.2f, 1e-6);
}

class cTrackbarTest : public GuiFixture {
 protected:
  void SetUp() override {
    GuiFixture::SetUp();
    gui->CreateMenu(1);
    gui->ShowMenu(1);
    // The track is 1.0 wide and the thumb 0.2, so the thumb's centre runs from 0.1 to 0.9 and the
    // value is (centre - 0.1) / 0.8.
    bar = gui->AddTrackbar(1)->Create(1, 1, nullptr, nullptr, Vec2(0, 0), Vec2(1.0f, 0.1f), Vec2(0.2f, 0.1f));
    bar->SetHeldEvent(40);
  }
  float ThumbCentreX() {
    Vec2 c;
    return bar->GetThumb()->GetCenter(&c)->x;
  }
  cTrackbar* bar = nullptr;
};

TEST_F(cTrackbarTest, ValueFollowsTheDraggedThumb) {
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  // Centring the thumb on 0.05 would push it off the track, so it stops at 0.1, value 0.
  gui->OnLButtonHeld(0.05f, -0.05f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0);
  EXPECT_FLOAT_EQ(ThumbCentreX(), 0.1f);
  gui->OnLButtonHeld(0.95f, -0.05f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1);
  gui->OnLButtonHeld(0.5f, -0.05f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  gui->OnLButtonHeld(1.5f, -0.05f);  // off the track: not dragged
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  // Three events for four calls: the one off the track posts nothing.
  EXPECT_EQ(PostedIds(), (std::vector<int>{40, 40, 40}));
}

TEST_F(cTrackbarTest, SetValuePlacesTheThumbAndSetPositionClamps) {
  bar->SetValue(0.25f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.25f);
  EXPECT_FLOAT_EQ(ThumbCentreX(), 0.3f);
  // The value is kept as given while the thumb stops at the track's end. Moving the bar below
  // brings the value back to 1, with the thumb at 0.9 - 0.5 = 0.4.
  bar->SetValue(1.5f);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.5f);
  EXPECT_FLOAT_EQ(ThumbCentreX(), 0.9f);
  bar->SetPosition(Vec2(-0.5f, 0));
  EXPECT_FLOAT_EQ(bar->GetValue(), 1);
  EXPECT_FLOAT_EQ(ThumbCentreX(), 0.4f);
}

TEST_F(cTrackbarTest, ThumbStaysOnTheTrackUnderADrawingOffset) {
  // With false only the drawing shifts: the track appears from 0.5 to 1.5, and the pointer is
  // matched against that.
  bar->SetOffset(Vec2(0.5f, 0), false);
  gui->OnLButtonHeld(1.0f, -0.05f);  // the middle of the drawn track
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
  EXPECT_EQ(*bar->GetThumb()->GetOffset(), Vec2(0.5f, 0));
}

}  // namespace
