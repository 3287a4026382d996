/*
 * Builds the journal's pieces in three menus: the button, unread marker and arrival effects in the
 * bottom panel, the book itself in MENU_JOURNAL, and the enlarged picture in MENU_JOURNAL_PICTURE.
 * The book's pieces are sorted into groups for the back, the recordings, the notes pages and the
 * buttons. The small Add functions look up the pictures, create a component and return it, or null
 * when the menu cannot add it, so callers test the result before setting more. No state is kept
 * here: clicks and hovers leave as events, and other code reaches the pieces by menu and component
 * id, which makes the ids and their offsets part of the contract.
 */
#include "game/ui/UIJournal.h"

#include <string>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/gui/cAnimatedWindow.h"
#include "engine/gui/cButton.h"
#include "engine/gui/cEmitter.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "game/state/SharedIds.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UIJournalIds.h"

namespace uijournal {

namespace {

constexpr int kFilterLinear = 2;
// These are DrawText flags: 5 adds horizontal centring (1) to vertical centring (4), and 16 is
// word break, with left alignment as the default.
constexpr int kFormatCentred = 5;
constexpr int kFormatLeftWrapped = 16;
constexpr int kEaseRowHover = kEaseSqrt;

// Additive drawing adds the picture's light to what is behind it, so black parts leave the
// background unchanged.
void SetAdditive(iGUIComponent* c) { c->SetRenderStates(kRenderAdditive); }

// Takes a point in design pixels and gives its world position, for pieces laid out on the 1024 by
// 768 design area.
Vec2 Pixel(int x, int y) {
  Vec2 p;
  VirtualToWorld(&p, x, y);
  return p;
}

// A picture at its own size, centred.
cWindow* AddPicture(int menuId, int group, int id, const wchar_t* file, Vec2 centre) {
  // The size comes from the texture, so a missing picture gives a window of the null texture's
  // size, not a null window.
  cTexture* picture = uihelp::Picture(file);
  cWindow* window = cGUIManager::GetInstance()->AddWindow(menuId);
  if (window == nullptr) return nullptr;
  window->Create(group, id, picture, Vec2(0, 0), GetTextureWorldSize(picture));
  window->SetCenter(centre);
  return window;
}

// A button of three pictures "<stem>0.png", "<stem>1.png", "<stem>2.png" (or
// the names given), at the normal picture's size, centred.
cButton* AddButton(int menuId, int group, int id, const wchar_t* normal, const wchar_t* hover,
                   const wchar_t* pressed, Vec2 centre, int clickEvent) {
  // Only the normal picture sets the size; the hover and pressed pictures are drawn in the same
  // box and should have the same dimensions, or they are stretched.
  cTexture* picture = uihelp::Picture(normal);
  cButton* button = cGUIManager::GetInstance()->AddButton(menuId);
  if (button == nullptr) return nullptr;
  button->Create(group, id, picture, uihelp::Picture(hover), uihelp::Picture(pressed), Vec2(0, 0),
                 GetTextureWorldSize(picture));
  button->SetCenter(centre);
  // A clickEvent of 0 or less leaves the button without a click event.
  if (clickEvent > 0) button->SetClickEvent(clickEvent);
  return button;
}

// The stem "data/ui/border_close" gives border_close0.png, border_close1.png and
// border_close2.png. The joined strings live until the call returns, so their c_str pointers stay
// valid throughout it.
cButton* AddNumberedButton(int menuId, int group, int id, const std::wstring& stem, Vec2 centre, int clickEvent) {
  return AddButton(menuId, group, id, (stem + L"0.png").c_str(), (stem + L"1.png").c_str(),
                   (stem + L"2.png").c_str(), centre, clickEvent);
}

// A blank window over the whole design area, black, dimmed.
cWindow* AddShade(int menuId, int group, int id, float alpha, int clickEvent) {
  // The window starts at the corner of the design area and is 1024 pixels square, taller than the
  // 768 pixel design height. BuildPictureView cuts its own shade down to 768.
  Vec2 origin;
  GetVirtualOriginWorld(&origin);
  cWindow* shade = cGUIManager::GetInstance()->AddWindow(menuId);
  if (shade == nullptr) return nullptr;
  shade->Create(group, id, GetNullTexture(), origin, PixelsToWorldSize(1024, 1024));
  shade->SetColor(0, 0, 0);
  // The dimming is a modifier, so the window's own alpha remains free to be changed without losing
  // the shade's strength.
  shade->PushAlphaModifier(alpha);
  shade->SetClickEvent(clickEvent);
  return shade;
}

// The size is the box in which the text is laid out, not the extent of the text. The box starts at
// the origin, so callers place it afterwards.
cText* AddText(int menuId, int group, int id, int fontId, int format, Vec2 size, const wchar_t* text) {
  cText* label = cGUIManager::GetInstance()->AddText(menuId);
  if (label == nullptr) return nullptr;
  label->Create(group, id, cFont::Find(fontId), format, Vec2(0, 0), size, text);
  return label;
}

// The arrival animation: the closed lid, the journal rising (its middle
// frames held three times as long), the closed lid again.
void AddArrivalFrames(cAnimatedWindow* animation) {
  // The second argument of AddFrame is the frame's share of time. Pictures 0 to 2 and 20 to 22
  // count 1 each, 3 to 19 count 3 each, and the lid counts 1 at both ends: 1 + 3 + 51 + 3 + 1 = 59
  // shares over 25 frames.
  cTexture* lid = uihelp::Picture(L"data/ui/clock_closem3.png");
  animation->AddFrame(lid, 1);
  for (int i = 0; i <= 22; ++i) {
    const std::wstring file = L"data/ui/ja" + std::to_wstring(i) + L".png";
    animation->AddFrame(uihelp::Picture(file.c_str()), i >= 3 && i <= 19 ? 3 : 1);
  }
  animation->AddFrame(lid, 1);
}

// Called twice with different ids, so that the animation and its glow have the same frames, size,
// timing and centre and cover each other exactly. The box takes the size of ja0.png, and the lid
// frames are drawn in that box too. Alpha 0 keeps it out of sight until something raises it.
cAnimatedWindow* AddArrival(int id) {
  cTexture* first = uihelp::Picture(L"data/ui/ja0.png");
  cAnimatedWindow* animation = cGUIManager::GetInstance()->AddAnimatedWindow(MENU_UI_PANEL);
  if (animation == nullptr) return nullptr;
  animation->Create(0, id, Vec2(0, 0), GetTextureWorldSize(first), 3.5f, 0);
  AddArrivalFrames(animation);
  animation->SetCenter(Vec2(0.6623f, -0.3796f));
  animation->SetAlpha(0.0f);
  return animation;
}

// The hover and arrival particles share picture, life, sizes and upward drift; callers vary the
// area, the flow and the limit. Rate is the steady flow and burstCount the size of a burst, so a
// rate of 0 leaves only the bursts.
cEmitter* AddParticles(int id, Vec2 area, Vec2 centre, float burstPeriod, int rate, int burstCount, int most) {
  cEmitter* emitter = cGUIManager::GetInstance()->AddEmitter(MENU_UI_PANEL);
  if (emitter == nullptr) return nullptr;
  const Vec2 white(255, 255);
  emitter->Create(0, id, area, centre, uihelp::Picture(L"data/ui/vane_ho_microparticle.png"), Vec2(0.8f, 1.4f),
                  Vec2(0.004f, 0.006f), Vec2(0.002f, 0.003f), Vec2(-0.01f, 0.01f), Vec2(0.01f, 0.04f),
                  Vec2(0.2f, 0.3f), burstPeriod, rate, burstCount, 0, white, white, white, most);
  SetAdditive(emitter);
  emitter->SetTextureFilter(kFilterLinear);
  return emitter;
}

// ---- the recordings tab ----

void AddListArrow(int id, float rotation, Vec2 centre, int clickEvent) {
  // Both list arrows reuse the inventory bar's left arrow, turned by a quarter turn. The two
  // angles passed in, -π/2 and -3π/2, are half a turn apart, so the arrows point in opposite
  // directions.
  cButton* arrow = AddButton(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, id, L"data/ui/uiscrollleft.png",
                             L"data/ui/uiscrollleft1.png", L"data/ui/uiscrollleft2.png", centre, clickEvent);
  if (arrow == nullptr) return;
  // The size is copied before the resize, so both factors of 0.8 apply to the original size.
  // Scaling about the centre keeps the arrow where it was placed.
  const Vec2 size = *arrow->GetSize();
  arrow->SetSizeKeepCenter(Vec2(size.x * 0.8f, size.y * 0.8f));
  arrow->SetRotation(rotation);
  arrow->SetTextureFilter(kFilterLinear);
}

// The highlight that plays over a hovered row: nine pictures, recordingSelection0 to 8, with equal
// shares of time. It has no place yet, so it must be moved to a row before it is made visible.
void AddRowHighlight() {
  cTexture* first = uihelp::Picture(L"data/ui/recordingSelection0.png");
  cAnimatedWindow* highlight = cGUIManager::GetInstance()->AddAnimatedWindow(MENU_JOURNAL);
  if (highlight == nullptr) return;
  highlight->Create(JOURNAL_GROUP_RECORDINGS, CMP_RECORDINGS_HOVER, Vec2(0, 0), GetTextureWorldSize(first), 0.4f,
                    kEaseRowHover);
  for (int i = 0; i <= 8; ++i) {
    const std::wstring file = L"data/ui/recordingSelection" + std::to_wstring(i) + L".png";
    highlight->AddFrame(uihelp::Picture(file.c_str()), 1);
  }
  SetAdditive(highlight);
  highlight->PushAlphaModifier(0.15f);
  highlight->SetVisible(false);
  highlight->SetInputChannel(-1);
}

// The selected row's marker uses recordingSelection8.png, the last picture of the hover highlight,
// so a marked row has the shape of a finished hover, tinted red. Marker and lights start hidden,
// and the marker still needs a row's position.
void AddRecorder() {
  if (cWindow* marker = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, CMP_RECORDINGS_MARKER,
                                   L"data/ui/recordingSelection8.png", Vec2(0, 0))) {
    marker->SetColor255(199, 89, 82);
    SetAdditive(marker);
    marker->PushAlphaModifier(0.5f);
    marker->SetVisible(false);
  }
  for (auto [id, y] : {std::pair{CMP_RECORDER_REEL_UPPER, 0.1902f}, std::pair{CMP_RECORDER_REEL_LOWER, 0.0188f}})
    if (cWindow* reel = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, id, L"data/ui/recorderTape.png",
                                   Vec2(-0.3721f, y)))
      reel->SetTextureFilter(kFilterLinear);
  // Added after both reels, so it follows them in the menu's order; keep it behind the loop when
  // adding parts.
  AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, 9, L"data/ui/recorderTapeOver.png", Vec2(-0.3676f, 0.1045f));
  if (cWindow* red = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, CMP_RECORDER_RED_LIGHT,
                                L"data/ui/recorderRedLight.png", Vec2(-0.1496f, -0.1661f))) {
    SetAdditive(red);
    red->SetVisible(false);
  }
  if (cWindow* yellow = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, CMP_RECORDER_YELLOW_LIGHT,
                                   L"data/ui/recorderYellowLight.png", Vec2(-0.3811f, -0.0985f)))
    yellow->SetVisible(false);
  // These two arrays and the ids run in step: k picks the picture number, the centre, the event
  // and CMP_RECORDER_PREVIOUS + k. For k = 2 that is recorder_btn2, the centre (-0.2654, -0.1661)
  // and EV_RECORDER_PLAY. The four ids must stay consecutive in the order previous, stop, play,
  // next.
  const Vec2 centres[] = {{-0.3781f, -0.1661f}, {-0.3225f, -0.1646f}, {-0.2654f, -0.1661f}, {-0.2082f, -0.1646f}};
  const int clicks[] = {EV_RECORDER_PREVIOUS, EV_RECORDER_STOP, EV_RECORDER_PLAY, EV_RECORDER_NEXT};
  for (int k = 0; k < 4; ++k) {
    const std::wstring stem = L"data/ui/recorder_btn" + std::to_wstring(k);
    if (cButton* button = AddButton(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, CMP_RECORDER_PREVIOUS + k,
                                    (stem + L"_idle.png").c_str(), (stem + L"_over.png").c_str(),
                                    (stem + L"_click.png").c_str(), centres[k], clicks[k]))
      button->SetPixelHitTest(true, 0.0f);
  }
}

// Row i: its top-left 20 pixels below the row above; it reacts only on its
// line (206 pixels wide), not on its whole box.
void AddRow(int i) {
  // The box is 48 pixels high while rows are 20 apart, so it reaches over the rows below. That is
  // why the row needs the narrower hit rectangle set at the end.
  cText* row = AddText(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, CMP_RECORDINGS_ROW_FIRST + i, FONT_ODSTEMPLIK_23,
                       kFormatLeftWrapped, PixelsToWorldSize(512, 48), L"Abc Defg");
  if (row == nullptr) return;
  const Vec2 raised = PixelsToWorldSize(0, 3);
  // The step of 0.0301 world units is the 20 pixels between rows, and y grows upward. Row 2 starts
  // at 0.2413 - 0.0602 = 0.1811, plus the 3 pixels by which all rows are raised.
  const Vec2 topLeft(0.1286f, 0.2413f - 0.0301f * float(i) + raised.y);
  row->SetPosition(topLeft);
  row->SetColor255(20, 21, 50);
  row->SetHoverEvent(EV_RECORDING_ROW_HOVER);
  row->SetClickEvent(EV_RECORDING_ROW_CLICKED);
  // The line reaches 7 pixels above the top-left corner and 13 below it. Together that is the row
  // distance of 20, so neighbouring lines meet without overlapping and a pointer in the list hits
  // one row at a time. Change these numbers together with the row step.
  const Vec2 above = PixelsToWorldSize(206, 7), below = PixelsToWorldSize(0, 13);
  row->SetClipRect(Rect4f{topLeft.x, topLeft.y + above.y, topLeft.x + above.x, topLeft.y - below.y}, false);
}

// The first background piece belongs to the back group, with the shade, while everything else of
// the tab is in the recordings group. Its absolute hit rectangle limits where it takes the
// pointer; outside that, the shade behind the book can still be clicked.
void BuildRecordingsTab() {
  if (cWindow* back = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_BACK, CMP_RECORDINGS_BACK, L"data/ui/journal_rec_back0.png",
                                 Pixel(512, 352)))
    back->SetClipRect(Rect4f{-0.6202f, 0.4293f, 0.6503f, -0.3766f}, false);
  AddPicture(MENU_JOURNAL, JOURNAL_GROUP_RECORDINGS, 2, L"data/ui/journal_rec_back1.png", Pixel(512, 640));
  AddListArrow(CMP_RECORDINGS_UP, -1.5707964f, Vec2(0.2729f, 0.3375f), EV_RECORDINGS_SCROLL_UP);
  AddListArrow(CMP_RECORDINGS_DOWN, -4.712389f, Vec2(0.2834f, -0.321f), EV_RECORDINGS_SCROLL_DOWN);
  AddRowHighlight();
  AddRecorder();
  for (int i = 0; i < RECORDINGS_ROWS; ++i) AddRow(i);
}

// ---- the notes pages ----

void AddPageNumber(int id, const wchar_t* text, Vec2 centre) {
  // The text is centred in a 26 by 32 pixel box and the box is centred on the given point, so a
  // number stays in place whether it has one digit or two.
  cText* number = AddText(MENU_JOURNAL, JOURNAL_GROUP_PAGES, id, FONT_TIMES_20_B, kFormatCentred,
                          PixelsToWorldSize(26, 32), text);
  if (number == nullptr) return;
  number->SetCenter(centre);
  number->SetColor(0, 0, 0);
  number->SetTextureFilter(kFilterLinear);
}

// A page: its picture (clicked to see it large), the picture's highlight,
// three stains and the text.
void AddPage(int picture, const wchar_t* stainStem, const Vec2 (&stains)[3]) {
  // Ids are offsets from the picture's id: the highlight is picture + 1, stain k is picture +
  // JOURNAL_PAGE_STAIN + k and the text is picture + JOURNAL_PAGE_TEXT. The left and right pages
  // use the same offsets, so their base ids must lie far enough apart. Pieces start at alpha 0,
  // and picture and highlight are blanks of 0.1 by 0.1 that need a texture, size and place for
  // each entry.
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cWindow* window = gui->AddWindow(MENU_JOURNAL)) {
    window->Create(JOURNAL_GROUP_PAGES, picture, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
    window->SetAlpha(0.0f);
    window->SetHoverEvent(EV_HOVER_HIGHLIGHT);
    window->SetClickEvent(EV_JOURNAL_ENTRY_CLICKED);
    window->SetPixelHitTest(true, 0.0f);
    // Disabled while there is no picture, so an empty page gives no hover or click; it has to be
    // enabled along with its picture.
    window->SetEnabled(false);
  }
  if (cWindow* highlight = gui->AddWindow(MENU_JOURNAL)) {
    highlight->Create(JOURNAL_GROUP_PAGES, picture + 1, GetNullTexture(), Vec2(0, 0), Vec2(0.1f, 0.1f));
    SetAdditive(highlight);
    // The modifier limits the highlight: even at full alpha it adds only 0.18 of its light.
    highlight->PushAlphaModifier(0.18f);
    highlight->SetAlpha(0.0f);
  }
  // The stem and k give the file, such as journal_leftgrunge0.png, and k also picks the position.
  // JOURNAL_PAGE_STAINS must not exceed 3, the length of the array.
  for (int k = 0; k < JOURNAL_PAGE_STAINS; ++k) {
    const std::wstring file = std::wstring(stainStem) + std::to_wstring(k) + L".png";
    if (cWindow* stain = AddPicture(MENU_JOURNAL, JOURNAL_GROUP_PAGES, picture + JOURNAL_PAGE_STAIN + k, file.c_str(),
                                    stains[k]))
      stain->SetAlpha(0.0f);
  }
  if (cText* text = AddText(MENU_JOURNAL, JOURNAL_GROUP_PAGES, picture + JOURNAL_PAGE_TEXT, FONT_ODSTEMPLIK_23,
                            kFormatLeftWrapped, PixelsToWorldSize(290, 512), L"")) {
    text->SetColor255(20, 21, 50);
    text->SetAlpha(0.0f);
  }
}

// The two background pieces come first, then the numbers and the pages, and the fade picture
// closes the group after both pages.
void BuildPages() {
  AddPicture(MENU_JOURNAL, JOURNAL_GROUP_PAGES, 501, L"data/ui/journal_agenda_back0.png", Pixel(512, 352));
  AddPicture(MENU_JOURNAL, JOURNAL_GROUP_PAGES, 502, L"data/ui/journal_agenda_back1.png", Pixel(512, 640));
  AddPageNumber(CMP_JOURNAL_LEFT_NUMBER, L"1", Vec2(-0.4668f - PixelsToWorldSize(3, 0).x, -0.3195f));
  AddPageNumber(CMP_JOURNAL_RIGHT_NUMBER, L"2", Vec2(0.4894f, -0.3165f));
  const Vec2 left[3] = {{-0.2518f, -0.2954f}, {-0.2684f, -0.2112f}, {-0.2353f, -0.2729f}};
  const Vec2 right[3] = {{0.2609f, -0.1571f}, {0.2939f, -0.2579f}, {0.3045f, -0.3015f}};
  AddPage(CMP_JOURNAL_LEFT_PICTURE, L"data/ui/journal_leftgrunge", left);
  AddPage(CMP_JOURNAL_RIGHT_PICTURE, L"data/ui/journal_rightgrunge", right);
  AddPicture(MENU_JOURNAL, JOURNAL_GROUP_PAGES, 999, L"data/ui/journal_agenda_fade.png", Pixel(512, 384));
}

// ---- the book's buttons and ornaments ----

void BuildBookButtons() {
  // The ornaments stand between the buttons on purpose of order: each tab's back picture is added
  // before its tab button, with ornaments in between for the notes tab. Keep that sequence when
  // inserting pieces.
  constexpr int g = JOURNAL_GROUP_BUTTONS;
  if (cButton* close = AddNumberedButton(MENU_JOURNAL, g, CMP_JOURNAL_CLOSE, L"data/ui/border_close",
                                         Vec2(0.5736f, 0.3706f), EV_CLOSE_JOURNAL))
    close->SetPixelHitTest(true, 0.0f);
  if (cButton* previous = AddNumberedButton(MENU_JOURNAL, g, CMP_JOURNAL_PREVIOUS, L"data/ui/journal_leftscroll",
                                            Vec2(-0.5631f, -0.3405f), EV_JOURNAL_PREVIOUS_PAGE))
    previous->SetClipRect(Rect4f{-0.5976f, -0.312f, -0.536f, -0.3706f}, false);
  if (cButton* next = AddNumberedButton(MENU_JOURNAL, g, CMP_JOURNAL_NEXT, L"data/ui/journal_leftscroll",
                                        Vec2(0.5766f, -0.3405f), EV_JOURNAL_NEXT_PAGE)) {
    // There is no separate right arrow picture, so the left one is mirrored through its texture
    // coordinates. This changes only the drawing; the hit rectangle is absolute and has its own
    // numbers for the right side.
    uihelp::MirrorLeftRight(next);
    next->SetClipRect(Rect4f{0.5375f, -0.306f, 0.6082f, -0.3736f}, false);
  }
  if (cWindow* tabBack = AddPicture(MENU_JOURNAL, g, CMP_JOURNAL_RECORDINGS_TAB_BACK,
                                    L"data/ui/recorder_recorder_back.png", Vec2(-0.5931f, 0.1511f)))
    tabBack->SetPixelHitTest(true, 0.0f);
  AddNumberedButton(MENU_JOURNAL, g, CMP_JOURNAL_RECORDINGS_TAB, L"data/ui/journal_recbutton", Vec2(-0.6007f, 0.1481f),
                    EV_SHOW_RECORDINGS_TAB);
  AddPicture(MENU_JOURNAL, g, 1004, L"data/ui/journal_attribute0.png", Vec2(0.0188f, 0.0158f));
  AddPicture(MENU_JOURNAL, g, CMP_JOURNAL_NOTES_TAB_BACK, L"data/ui/recorder_notes_back.png", Vec2(0.5961f, -0.0173f));
  AddPicture(MENU_JOURNAL, g, 1005, L"data/ui/journal_attribute1.png", Vec2(0.5721f, -0.0023f));
  AddPicture(MENU_JOURNAL, g, 1006, L"data/ui/border_decor_topleft.png", Vec2(-0.545f, 0.3601f));
  AddPicture(MENU_JOURNAL, g, 1007, L"data/ui/border_decor_topright.png", Vec2(0.5616f, 0.3586f));
  AddPicture(MENU_JOURNAL, g, 1008, L"data/ui/border_decor_bottomleft.png", Vec2(-0.5525f, -0.33f));
  AddPicture(MENU_JOURNAL, g, 1009, L"data/ui/border_decor_bottomright.png", Vec2(0.5661f, -0.333f));
  AddNumberedButton(MENU_JOURNAL, g, CMP_JOURNAL_NOTES_TAB, L"data/ui/recorder_notes", Vec2(0.6112f, -0.0233f),
                    EV_SHOW_NOTES_TAB);
}

}  // namespace

void BuildButton() {
  // Shared by the button and the unread marker, so the marker's light falls exactly on the button.
  // Move both by changing this one value.
  const Vec2 centre(0.6969f, -0.4202f);
  if (cButton* button = AddNumberedButton(MENU_UI_PANEL, 0, CMP_JOURNAL_BUTTON, L"data/ui/journal", centre,
                                          EV_OPEN_JOURNAL)) {
    button->SetHoverEvent(EV_JOURNAL_BUTTON_HOVER);
    // Placed after centring: the shape is kept relative to the button.
    button->SetHitQuad(Vec2(0.6743f, -0.3496f), Vec2(0.7675f, -0.3556f), Vec2(0.745f, -0.4939f),
                       Vec2(0.6397f, -0.4744f), true);
    // Saved last, once the place, the events and the hit shape are set.
    button->SaveState();
  }
  if (cWindow* marker = AddPicture(MENU_UI_PANEL, 0, CMP_JOURNAL_UNREAD, L"data/ui/journal0_unread.png", centre)) {
    SetAdditive(marker);
    marker->SetAlpha(0.0f);
  }
}

// The hover particles rise from a thin strip, 0.001 by 0.11, tilted along the journal's edge, with
// a flow of 7 and bursts of 3. The arrival burst has no flow, just bursts of 30 over a wider area.
// The glow is a second copy of the arrival animation drawn additively over the first.
void BuildArrivalEffects() {
  if (cEmitter* hover = AddParticles(CMP_JOURNAL_HOVER_PARTICLES, Vec2(0.001f, 0.11f), Vec2(0.742f, -0.4127f), 0.5f,
                                     7, 3, 128))
    hover->SetAreaRotation(-0.2f);
  AddArrival(CMP_JOURNAL_ARRIVAL);
  if (cAnimatedWindow* glow = AddArrival(CMP_JOURNAL_ARRIVAL_GLOW)) SetAdditive(glow);
  AddParticles(CMP_JOURNAL_ARRIVAL_BURST, Vec2(0.18f, 0.12f), Vec2(0.6548f, -0.3677f), 0.5f, 0, 30, 256);
}

// The calls fix the order in the menu: the shade first, then the recordings, the pages and the
// buttons. The shade also answers clicks that fall beside the book, so it must stay the first
// piece.
void BuildJournal() {
  AddShade(MENU_JOURNAL, JOURNAL_GROUP_BACK, CMP_JOURNAL_BACKDROP, 0.8f, EV_JOURNAL_BACKDROP_CLICKED);
  BuildRecordingsTab();
  BuildPages();
  BuildBookButtons();
}

// The shade and the picture post the same closing event, so a click on the picture, beside it or
// on its transparent pixels closes the view. The picture is a blank of 1 by 1 world units until an
// entry's texture and size are set, and a new size has to keep the centre given here.
void BuildPictureView() {
  cWindow* dimmer = AddShade(MENU_JOURNAL_PICTURE, 0, CMP_JOURNAL_PICTURE_DIMMER, 0.35f, EV_CLOSE_JOURNAL_PICTURE);
  if (dimmer != nullptr) dimmer->SetSize(PixelsToWorldSize(1024, 768));
  cWindow* picture = cGUIManager::GetInstance()->AddWindow(MENU_JOURNAL_PICTURE);
  if (picture == nullptr) return;
  picture->Create(0, CMP_JOURNAL_PICTURE, GetNullTexture(), Vec2(0, 0), Vec2(1, 1));
  picture->SetCenter(Pixel(512, 340));
  picture->SetClickEvent(EV_CLOSE_JOURNAL_PICTURE);
  picture->SetHoverEvent(EV_CURSOR_FINGER_PRESSED);
  picture->SetHeldEvent(EV_CURSOR_FINGER_PRESSED);
  picture->SetPixelHitTest(true, 0.0f);
}

}  // namespace uijournal
