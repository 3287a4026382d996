// The radio speech bar. Scenes make a voice speak over a radio; the
// interface shows the line's text at the top of the screen, plays the
// voice, makes the scene's radio light blink and adds the line to the
// player's recordings. When the line is over the bar closes, the journal
// entry the line grants is added and EV_RADIO_LINE_ENDED tells the scenes.
// A line that arrives while another shows waits in a single slot. The bar
// has an expanded form (the text) and a collapsed one (a short hint); the
// player switches with the right button, and the profile keeps the choice.
#include <algorithm>
#include <cmath>

#include "engine/core/Ease.h"
#include "engine/core/Utils.h"
#include "engine/core/cGameSettings.h"
#include "engine/core/cPost.h"
#include "engine/gui/cGUITransform.h"
#include "engine/gui/cText.h"
#include "engine/gui/cWindow.h"
#include "engine/render/cFont.h"
#include "game/state/SceneEvents.h"  // EV_PLAY_RADIO_LINE, EV_RADIO_LINE_ENDED, EV_ADD_JOURNAL_ENTRY
#include "game/state/cPlayerProfile.h"
#include "game/state/cPlayerProfileDB.h"
#include "game/state/cRecordingTable.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/UIIds.h"
#include "game/ui/UISpeechIds.h"
#include "game/ui/UITopBarIds.h"  // EV_STOP_RADIO_LINE
#include "game/ui/cUICartridge.h"
#include "platform/system/Text.h"

namespace {

// The lines the speech bar reports its errors with.

constexpr float kBarFade = 0.25f;
constexpr float kPiecesFade = 0.5f;       // radio and tape slide out and fade in
constexpr float kSilentLineSeconds = 5.0f;  // a line without voice shows its text this long
constexpr float kVoiceFadeOut = 0.5f;
constexpr int kEaseSlide = kEaseSqrtOut;
constexpr int kEaseGrain = kEaseWobble3;
constexpr int kFormatCentredWrapped = 21;
constexpr float kCollapsedAlpha = 0.85f;
constexpr int kGrainFlickers = 8;  // steps of a strip: four flickers on
constexpr float kLightBlinkPeriod = 0.25f;
constexpr float kLightBlinkSeconds = 64.0f;
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
// Texts this long or longer take the smaller faces.
constexpr size_t kMediumText = 276;
constexpr size_t kLongText = 420;
// The band behind the text is at least this high (pixels) and this wide (world units).
constexpr int kMinBandPixels = 90;
constexpr float kBandHalfWidth = 0.76f;
constexpr float kWideText = 0.95f;
// The pieces' row: 0.521 lowered by 10 design pixels; the radio left, the tape right.
constexpr float kRowY = 0.521f;
constexpr float kPieceX = 0.4f;

const wchar_t* const kRadioLightPicture = L"data/ui/halvickspeech_radio1.png";
const wchar_t* const kClearPicture = L"data/ui/clear_alpha_texture.png";

// The expanded form's pieces in the order they fade, and with + 1000 the
// collapsed form's.
constexpr int kFormPieces[] = {CMP_SPEECH_BACK, CMP_SPEECH_TEXT, CMP_SPEECH_RADIO, CMP_SPEECH_RADIO_LIGHT,
                               CMP_SPEECH_TAPE};

cPlayerProfile* Profile() { return cPlayerProfileDB::GetInstance().GetCurrentProfile(); }
iGUIComponent* Bar(int id) { return uihelp::Find(MENU_SPEECH_BAR, id); }
cText* BarText(int id) {
  iGUIComponent* c = Bar(id);
  return c != nullptr ? c->AsText() : nullptr;
}
bool BarShown() { return cGUIManager::GetInstance()->IsMenuShown(MENU_SPEECH_BAR); }

float RowY() { return kRowY - PixelsToWorldSize(0, 10).y; }

void SetPicture(int id, const wchar_t* file) {
  iGUIComponent* c = Bar(id);
  if (cWindow* window = c != nullptr ? c->AsWindow() : nullptr) window->SetTexture(uihelp::Picture(file));
}

cWindow* AddBarWindow(int id, cTexture* picture, Vec2 topLeft, Vec2 size) {
  cWindow* window = cGUIManager::GetInstance()->AddWindow(MENU_SPEECH_BAR);
  if (window != nullptr) window->Create(0, id, picture, topLeft, size);
  return window;
}

// The bar's band: the top-bar picture, raised 118 pixels, clicked to stop
// the line, right-clicked to switch the form.
void AddBand(int id, int rightClickEvent) {
  Vec2 topLeft;
  VirtualToWorld(&topLeft, 0, -118);
  cWindow* band = AddBarWindow(id, uihelp::Picture(L"data/ui/topbar.png"), topLeft, PixelsToWorldSize(1024, 256));
  if (band == nullptr) return;
  band->SetClickEvent(EV_STOP_RADIO_LINE);
  band->SetHoverEvent(EV_CURSOR_FINGER_PRESSED);
  band->SetRightClickEvent(rightClickEvent);
  band->SetAlpha(0.0f);
}

cText* AddBarText(int id, const wchar_t* text) {
  cText* label = cGUIManager::GetInstance()->AddText(MENU_SPEECH_BAR);
  if (label == nullptr) return nullptr;
  label->Create(0, id, cFont::Find(FONT_TIMES_22), kFormatCentredWrapped, Vec2(0, 0), PixelsToWorldSize(800, 128),
                text);
  label->SetCenter(Vec2(0, RowY()));
  label->SetShadow(0.75f, Vec2(0.002f, 0.002f), 0xFF000000u, Vec2(1, 1));
  return label;
}

// A piece of the row at its picture's size, centred at x on the row.
cWindow* AddPiece(int id, const wchar_t* file, float x) {
  cTexture* picture = uihelp::Picture(file);
  cWindow* piece = AddBarWindow(id, picture, Vec2(0, 0), GetTextureWorldSize(picture));
  if (piece == nullptr) return nullptr;
  piece->SetCenter(Vec2(x, RowY()));
  return piece;
}

// The radio, the tape and the radio with its light; the tape filtered.
void AddPieces(int shift) {
  if (cWindow* radio = AddPiece(CMP_SPEECH_RADIO + shift, L"data/ui/halvickspeech_radio.png", -kPieceX))
    radio->SaveState();
  if (cWindow* tape = AddPiece(CMP_SPEECH_TAPE + shift, L"data/ui/halvickspeech_tape.png", kPieceX)) {
    tape->SetTextureFilter(kFilterLinear);
    tape->SaveState();
    if (shift != 0) tape->PushAlphaModifier(0.0f);
  }
  if (cWindow* light = AddPiece(CMP_SPEECH_RADIO_LIGHT + shift, kRadioLightPicture, -kPieceX)) {
    light->SaveState();
    if (shift != 0) light->PushAlphaModifier(0.0f);
  }
  for (int id : {CMP_SPEECH_RADIO, CMP_SPEECH_TAPE, CMP_SPEECH_RADIO_LIGHT})
    if (iGUIComponent* c = Bar(id + shift)) c->SetAlpha(0.0f);
}

// A strip of broadcast grain, 1400 by 128 pixels, its picture repeating.
void AddGrainStrip(int id, cTexture* grain) {
  const Vec2 size = PixelsToWorldSize(1400, 128);
  cWindow* strip = AddBarWindow(id, grain, Vec2(0, 0), size);
  if (strip == nullptr) return;
  const Vec2 tile = GetTextureWorldSize(grain);
  const float u = size.x / tile.x, v = size.y / tile.y;
  strip->SetTexCoord(0, Vec2(0, v));
  strip->SetTexCoord(1, Vec2(0, 0));
  strip->SetTexCoord(2, Vec2(u, v));
  strip->SetTexCoord(3, Vec2(u, 0));
  strip->SetBlendMode(true, false, false, false);
  strip->SetCenter(Vec2(0, 0));
}

// Fades a piece in from 0 over `seconds`.
void FadeIn(iGUIComponent* c, float seconds) {
  if (c == nullptr) return;
  c->SetAlpha(0.0f);
  c->GetTransform()->Fade(0.0f, 1.0f, seconds, -1);
}

// The radio (or its light) slides out from the text's left end, the tape
// from its right end while it turns, both fading in.
void SlideOut(int id, float x, float outward) {
  iGUIComponent* c = Bar(id);
  if (c == nullptr) return;
  c->RestoreState();
  Vec2 centre;
  c->GetCenter(&centre);
  const Vec2 from(x, centre.y), to(x + outward, centre.y);
  c->SetCenter(from);
  cGUITransform* tweens = c->GetTransform();
  if (id % SPEECH_COLLAPSED == CMP_SPEECH_TAPE) tweens->RotateTo(0.0f, -128.0f, 128.0f, -1);
  c->SetAlpha(0.0f);
  tweens->MoveTo(from, to, kPiecesFade, -1, kEaseSlide, true);
  tweens->Fade(0.0f, 1.0f, kPiecesFade, -1);
}

// The world width of a text's rectangle, and its band's clip rectangle.
float TextWidth(cText* text) {
  plat::Rect r;
  text->GetTextRect(&r);
  return PixelsToWorldSize(r.Width(), 0).x;
}

void ClipBand(int bandId, cText* text) {
  iGUIComponent* band = Bar(bandId);
  if (band == nullptr || text == nullptr) return;
  plat::Rect r;
  text->GetTextRect(&r);
  const float half = PixelsToWorldSize(0, std::max(kMinBandPixels, r.Height())).y / 2.0f;
  Vec2 centre;
  text->GetCenter(&centre);
  band->SetClipRect(Rect4f{-kBandHalfWidth, centre.y + half, kBandHalfWidth, centre.y - half}, false);
}

// Each of the two forms: band and text fade in, the pieces slide out.
void OpenForm(int shift, float width, float outward) {
  FadeIn(Bar(CMP_SPEECH_BACK + shift), kBarFade);
  FadeIn(Bar(CMP_SPEECH_TEXT + shift), kBarFade);
  SlideOut(CMP_SPEECH_RADIO + shift, -width / 2.0f, -outward * width);
  SlideOut(CMP_SPEECH_RADIO_LIGHT + shift, -width / 2.0f, -outward * width);
  SlideOut(CMP_SPEECH_TAPE + shift, width / 2.0f, outward * width);
  if (iGUIComponent* band = Bar(CMP_SPEECH_BACK + shift)) band->SetEnabled(true);
}

cFont* FaceFor(size_t length) {
  if (length >= kLongText) return cFont::Find(FONT_TIMES_18);
  if (length >= kMediumText) return cFont::Find(FONT_TIMES_20_B);
  return cFont::Find(FONT_TIMES_22);
}

void Blink(iGUIComponent* c) {
  if (c == nullptr) return;
  c->SetVisible(true);
  c->GetTransform()->Blink(kBlack, kWhite, 0.0f, 1.0f, kLightBlinkPeriod, kLightBlinkSeconds, -1);
}

void HideAndStop(iGUIComponent* c) {
  c->SetAlpha(0.0f);
  c->SetVisible(false);
  if (cGUITransform* tweens = c->PeekTransform()) tweens->StopAll();
}

}  // namespace

void cUICartridge::BuildSpeechBar() {
  AddBand(CMP_SPEECH_BACK, EV_COLLAPSE_SPEECH_BAR);
  if (cText* text = AddBarText(CMP_SPEECH_TEXT, L"err 1")) {
    text->SetColor255(190, 223, 252);
    text->SetAlpha(0.0f);
  }
  AddPieces(0);
  cTexture* grain = uihelp::Picture(L"data/ui/broadcast_grain0.png");
  for (int id = CMP_SPEECH_GRAIN_FIRST; id <= CMP_SPEECH_GRAIN_LAST; ++id) AddGrainStrip(id, grain);
  AddBand(CMP_SPEECH_BACK + SPEECH_COLLAPSED, EV_EXPAND_SPEECH_BAR);
  if (iGUIComponent* band = Bar(CMP_SPEECH_BACK + SPEECH_COLLAPSED)) {
    band->PushAlphaModifier(0.0f);
    band->SetEnabled(false);
  }
  if (cText* hint = AddBarText(CMP_SPEECH_TEXT + SPEECH_COLLAPSED, uihelp::Text(L"collapsehint"))) {
    hint->SetColor255(225, 210, 153);
    hint->PushAlphaModifier(0.0f);
  }
  AddPieces(SPEECH_COLLAPSED);
  grainEffect.Init(grain, 0.0f, 255.0f, 0.04f, uihelp::Picture(L"data/ui/broadcast_grain0_alphamask.png"));
  grainEffect.SetEnabled(true, 1);
}

bool cUICartridge::OnSpeechEvent(int id, void* extraData, int extraDesc) {
  switch (id) {
    case EV_PLAY_RADIO_LINE: OnPlayRadioLine(static_cast<cDialogueRequest*>(extraData)); return true;
    case EV_STOP_RADIO_LINE: OnStopRadioLine(); return true;
    case EV_CLOSE_SPEECH_BAR: OnCloseSpeechBar(); return true;
    case EV_SPEECH_BAR_CLOSED: OnSpeechBarClosed(); return true;
    case EV_SPEECH_GRAIN_FLASH: OnSpeechGrainFlash(static_cast<iGUIComponent*>(extraData), extraDesc); return true;
    case EV_COLLAPSE_SPEECH_BAR: SetSpeechForm(true); return true;
    case EV_EXPAND_SPEECH_BAR: SetSpeechForm(false); return true;
    case EV_ENABLE_COLLAPSED_SPEECH_BAR:
      if (iGUIComponent* band = Bar(CMP_SPEECH_BACK + SPEECH_COLLAPSED)) band->SetEnabled(true);
      return true;
    case EV_ENABLE_EXPANDED_SPEECH_BAR:
      if (iGUIComponent* band = Bar(CMP_SPEECH_BACK)) band->SetEnabled(true);
      return true;
    default: return false;
  }
}

void cUICartridge::OnPlayRadioLine(cDialogueRequest* request) {
  if (request == nullptr) return;
  if (const cRecordingEntry* record = cRecordingTable::GetInstance().FindByIndex(request->lineId)) {
    request->voiceSoundId = record->soundfileindex;
    request->text = recordingTexts.Get(record->fullTextID.c_str());
  } else {
    uihelp::LogError(uicartridge_log::kUnknownLine);
  }
  if (BarShown()) {
    QueueRadioLine(*request);
    return;
  }
  endedLineId = -1;
  speechState = 0;
  cGUIManager::GetInstance()->ShowMenu(MENU_SPEECH_BAR, false, true);
  if (request->text == nullptr) {
    uihelp::LogError(uicartridge_log::kNoText);
    return;
  }
  ShowRadioLine(*request);
}

// A line while the bar shows waits for it to close; a later one takes its
// place. The line playing stops (0.5 s fade) and the bar fades out.
void cUICartridge::QueueRadioLine(const cDialogueRequest& request) {
  if (request.text == nullptr) {
    uihelp::LogError(uicartridge_log::kNoTextWhileShown);
  } else {
    cText* shown = BarText(CMP_SPEECH_TEXT);
    if (shown != nullptr && shown->GetText() != nullptr && plat::EqualNoCase(shown->GetText(), request.text))
      return;  // the same line is on the bar already
    queuedLineText = request.text;
    queuedLine = request;
    queuedLine.text = queuedLineText.c_str();
  }
  if (speechState == 2) return;
  StopCurrentVoice();
  cEventManager::GetInstance().CancelQueued(EV_CLOSE_SPEECH_BAR);
  Post(EV_CLOSE_SPEECH_BAR);
  speechState = 2;
}

void cUICartridge::ShowRadioLine(const cDialogueRequest& request) {
  cPlayerProfile* profile = Profile();
  const bool hasLight = request.lightMenuId >= 0 && request.lightComponentId >= 0;
  // The light stays off when the scene is built again.
  if (hasLight && profile != nullptr)
    profile->SetObjectState(request.lightMenuId, request.lightComponentId, false, false, 1.0f);
  cText* text = BarText(CMP_SPEECH_TEXT);
  cText* hint = BarText(CMP_SPEECH_TEXT + SPEECH_COLLAPSED);
  float width = 0;
  if (text != nullptr) {
    text->SetText(request.text);
    text->SetFont(FaceFor(std::wcslen(request.text)));
    ClipBand(CMP_SPEECH_BACK, text);
    // Short texts get a wider frame, up to about twice their width.
    width = TextWidth(text);
    if (width < kWideText) width *= 1.0f + std::pow(std::max(0.0f, 1.0f - width / kWideText), 2.5f);
  }
  ClipBand(CMP_SPEECH_BACK + SPEECH_COLLAPSED, hint);
  OpenForm(0, width, 0.05f);
  OpenForm(SPEECH_COLLAPSED, hint != nullptr ? TextWidth(hint) : 0.0f, 0.1f);

  currentLine = request;
  currentLine.text = nullptr;
  if (profile != nullptr) {
    if (request.journalEntry >= 0) profile->waitingJournalEntry = request.journalEntry;
    if (request.lineId > 0) profile->AddRecording(request.lineId);
  }
  cSoundEngine& sound = cSoundEngine::GetInstance();
  if (request.voiceSoundId >= 0 && sound.IsLoadedAnywhere(request.voiceSoundId)) {
    sound.PlayVoice(request.voiceSoundId, 1.0f, 0.0f, 0.0f, 0, false);
  } else {
    currentLine.voiceSoundId = -1;
    Post(EV_CLOSE_SPEECH_BAR).After(kSilentLineSeconds);
  }
  iGUIComponent* light = hasLight ? uihelp::Find(request.lightMenuId, request.lightComponentId) : nullptr;
  if (light != nullptr) {
    light->SetAlpha(1.0f);
    Blink(light);
    Blink(Bar(CMP_SPEECH_RADIO_LIGHT));
    Blink(Bar(CMP_SPEECH_RADIO_LIGHT + SPEECH_COLLAPSED));
  } else {
    for (int id : {int(CMP_SPEECH_RADIO_LIGHT), CMP_SPEECH_RADIO_LIGHT + SPEECH_COLLAPSED})
      if (iGUIComponent* c = Bar(id)) c->SetVisible(false);
  }
  Post(profile != nullptr && profile->collapseSpeech ? EV_COLLAPSE_SPEECH_BAR : EV_EXPAND_SPEECH_BAR);
  for (int id = CMP_SPEECH_GRAIN_FIRST; id <= CMP_SPEECH_GRAIN_LAST; ++id) {
    iGUIComponent* strip = Bar(id);
    if (strip == nullptr) continue;
    HideAndStop(strip);
    if (hasLight) Post(EV_SPEECH_GRAIN_FLASH).Data(strip).Desc(kGrainFlickers).After(RandomFloat(0.0f, 0.25f));
  }
}

// The voice of the line on the bar stops (0.5 s fade) and its light goes
// out; the bar reports the line when it has closed.
void cUICartridge::StopCurrentVoice() {
  if (currentLine.voiceSoundId < 1 || !cSoundEngine::GetInstance().IsVoicePlaying(currentLine.voiceSoundId)) return;
  endedLineId = currentLine.lineId;
  cSoundEngine::GetInstance().StopVoice(currentLine.voiceSoundId, kVoiceFadeOut);
  currentLine.voiceSoundId = -1;
  currentLine.lineId = -1;
  HideRadioLight();
}

void cUICartridge::HideRadioLight() {
  if (iGUIComponent* light = uihelp::Find(currentLine.lightMenuId, currentLine.lightComponentId))
    light->SetVisible(false);
}

// A click on the bar; also opening the journal or a puzzle's help. It
// closes the bar also for a line without voice.
void cUICartridge::OnStopRadioLine() {
  StopCurrentVoice();
  cEventManager::GetInstance().CancelQueued(EV_CLOSE_SPEECH_BAR);
  Post(EV_CLOSE_SPEECH_BAR);
}

void cUICartridge::OnCloseSpeechBar() {
  if (speechState == 0) speechState = 1;
  for (int shift : {0, int(SPEECH_COLLAPSED)}) {
    if (iGUIComponent* band = Bar(CMP_SPEECH_BACK + shift)) band->SetEnabled(false);
    for (int id : kFormPieces)
      if (iGUIComponent* c = Bar(id + shift))
        c->GetTransform()->Fade(-1.0f, 0.0f, kBarFade, id == CMP_SPEECH_BACK ? EV_SPEECH_BAR_CLOSED : -1);
  }
}

// Both forms' fade-outs end here. After a normal close the second finds
// the bar idle and changes nothing; when a waiting line has opened the bar
// again, the other fade-out was replaced by its fade-in and never ends.
void cUICartridge::OnSpeechBarClosed() {
  if (speechState >= 0) Post(EV_RADIO_LINE_ENDED).Desc(endedLineId);
  cGUIManager::GetInstance()->HideMenu(MENU_SPEECH_BAR);
  GrantLineJournalEntry();
  cEventManager& events = cEventManager::GetInstance();
  events.CancelQueued(EV_SPEECH_GRAIN_FLASH);
  events.ConsumeFromLog(EV_SPEECH_GRAIN_FLASH);
  for (int id = CMP_SPEECH_GRAIN_FIRST; id <= CMP_SPEECH_GRAIN_LAST; ++id)
    if (iGUIComponent* strip = Bar(id)) HideAndStop(strip);
  if (speechState == 2) {
    Post(EV_PLAY_RADIO_LINE).Data(&queuedLine);
  } else {
    speechState = -1;
  }
}

// The journal entry of the line on the bar (an entry the journal holds
// already changes nothing there).
void cUICartridge::GrantLineJournalEntry() {
  if (currentLine.journalEntry < 0) return;
  Post(EV_ADD_JOURNAL_ENTRY).Desc(currentLine.journalEntry);
  if (cPlayerProfile* profile = Profile()) profile->waitingJournalEntry = -1;
}

// The collapsed form is drawn at 85 %, the expanded one fully; the radio
// light of the form not shown shows a clear picture. The band of the new
// form takes clicks from the next queue pass.
void cUICartridge::SetSpeechForm(bool collapsed) {
  if (cPlayerProfile* profile = Profile()) profile->collapseSpeech = collapsed;
  const int shown = collapsed ? SPEECH_COLLAPSED : 0;
  const int hidden = collapsed ? 0 : SPEECH_COLLAPSED;
  for (int id : kFormPieces) {
    if (iGUIComponent* c = Bar(id + shown)) {
      c->ClearAlphaModifiers();
      if (collapsed) c->PushAlphaModifier(kCollapsedAlpha);
    }
  }
  SetPicture(CMP_SPEECH_RADIO_LIGHT + shown, kRadioLightPicture);
  if (iGUIComponent* band = Bar(CMP_SPEECH_BACK + hidden)) band->SetEnabled(false);
  for (int id : kFormPieces)
    if (iGUIComponent* c = Bar(id + hidden)) c->PushAlphaModifier(0.0f);
  SetPicture(CMP_SPEECH_RADIO_LIGHT + hidden, kClearPicture);
  Post(collapsed ? EV_ENABLE_COLLAPSED_SPEECH_BAR : EV_ENABLE_EXPANDED_SPEECH_BAR).NextPass();
}

// One step of a grain strip's flicker: on odd steps it shows at a random
// height and fades in over 10 s, on even ones it hides for 0.2 s. With the
// film-grain option off it stays invisible.
void cUICartridge::OnSpeechGrainFlash(iGUIComponent* strip, int stepsLeft) {
  if (!BarShown()) return;
  if (strip == nullptr) {
    uihelp::LogError(uicartridge_log::kNoGrainStrip);
    return;
  }
  strip->ClearAlphaModifiers();
  if (!cGameSettings::GetInstance().filmgrain) strip->PushAlphaModifier(0.0f);
  if (stepsLeft <= 0) {
    strip->SetVisible(false);
    if (cGUITransform* tweens = strip->PeekTransform()) tweens->StopAll();
  } else if (stepsLeft % 2 == 0) {
    strip->SetVisible(false);
    Post(EV_SPEECH_GRAIN_FLASH).Data(strip).Desc(stepsLeft - 1).After(0.2f);
  } else {
    strip->SetVisible(true);
    Vec2 centre;
    strip->GetCenter(&centre);
    strip->SetCenter(Vec2(centre.x, RandomFloat(0.1f, 0.42f)));
    strip->SetAlpha(0.0f);
    strip->GetTransform()->Fade(0.0f, 1.0f, 10.0f, -1, kEaseGrain, 0.03f);
    Post(EV_SPEECH_GRAIN_FLASH).Data(strip).Desc(stepsLeft - 1).After(RandomFloat(1.0f, 1.2f));
  }
}

// A right click on the bar switches its form, besides the band's own
// right-click event.
void cUICartridge::OnSpeechBarRightUp() {
  if (!BarShown()) return;
  Vec2 p;
  GetMouseWorldPos(&p);
  iGUIComponent* expanded = Bar(CMP_SPEECH_BACK);
  iGUIComponent* collapsed = Bar(CMP_SPEECH_BACK + SPEECH_COLLAPSED);
  if (expanded != nullptr && expanded->IsEnabled() && expanded->HitTest(p.x, p.y)) {
    Post(EV_COLLAPSE_SPEECH_BAR);
  } else if (collapsed != nullptr && collapsed->IsEnabled() && collapsed->HitTest(p.x, p.y)) {
    Post(EV_EXPAND_SPEECH_BAR);
  }
}

// Once per frame: the end of the voice, the bar under the top bar, and
// the grain.
void cUICartridge::UpdateSpeechBar() {
  cSoundEngine& sound = cSoundEngine::GetInstance();
  const bool shown = BarShown();
  const bool voiceSet = currentLine.voiceSoundId > 0;
  const bool playing = voiceSet && sound.IsVoicePlaying(currentLine.voiceSoundId);
  if (shown && voiceSet && !playing) {
    // The line has ended: reported now with -1, and with its id once the
    // bar has closed.
    Post(EV_RADIO_LINE_ENDED);
    GrantLineJournalEntry();
    endedLineId = currentLine.lineId;
    sound.StopVoice(currentLine.voiceSoundId, kVoiceFadeOut);
    currentLine.voiceSoundId = -1;
    currentLine.lineId = -1;
    Post(EV_CLOSE_SPEECH_BAR).After(kVoiceFadeOut);
    HideRadioLight();
  } else if (!shown && playing) {
    // The bar went with a scene change: the voice ends here.
    Post(EV_RADIO_LINE_ENDED);
    GrantLineJournalEntry();
    sound.StopVoice(currentLine.voiceSoundId, kVoiceFadeOut);
    currentLine.voiceSoundId = -1;
    HideRadioLight();
  }
  if (!shown) return;
  cGUIManager* gui = cGUIManager::GetInstance();
  if (cGUIMenu* bar = gui->GetMenu(MENU_SPEECH_BAR))
    bar->SetOffsetAll(gui->IsMenuShown(MENU_TOP_BAR) ? Vec2(0, -PixelsToWorldSize(0, 105).y) : Vec2(0, 0), false);
}

void cUICartridge::UpdateSpeechGrain() {
  if (!BarShown()) return;
  for (int id = CMP_SPEECH_GRAIN_FIRST; id <= CMP_SPEECH_GRAIN_LAST; ++id) {
    iGUIComponent* strip = Bar(id);
    if (strip != nullptr && strip->IsVisible()) {
      grainEffect.Update();
      return;
    }
  }
}
