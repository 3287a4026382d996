#pragma once

// The interface with the story's tables in a data folder of its own: the
// recordings table with its texts, the journal table with its texts, the
// game's faces standing in with fixed metrics (eight pixels a character),
// and the real sound engine on the headless mixer, where each recording's
// voice is a short tone.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/cSoundEngine.h"
#include "engine/sound/iSoundPlayer.h"
#include "game/state/SharedIds.h"
#include "game/state/cJournalTable.h"
#include "game/state/cRecordingTable.h"
#include "platform/sound/Sound.h"
#include "platform/system/Text.h"
#include "tests/game/ui/UIPlayFixture.h"
#include "tests/support/MediaTools.h"

namespace uitest {

// A face of fixed metrics under one of the game's font ids.
class UIStoryFixture : public UIPlayFixture {
 protected:
  static constexpr int kFirstLine = 10000;  // lines 10000 .. 10000 + kLines - 1
  static constexpr int kLines = 20;
  static constexpr double kVoiceSeconds = 0.5;

  void SetUp() override {
    WriteTables();  // before the interface loads its texts
    UIPlayFixture::SetUp();
    cRecordingTable::GetInstance().Load(folder.WFile("data/scripts/rec.xml").c_str());
    cJournalTable::GetInstance().Load(folder.WFile("data/scripts/journal.xml").c_str());
    cEventManager::GetInstance().AddListener(&ToSound);
    cTimer::ResyncAll();
  }
  void TearDown() override {
    cEventManager::GetInstance().RemoveListener(&ToSound);
    if (soundOn) {
      cSoundEngine::DestroyInstance();
      plat::sound::Close();
    }
    cRecordingTable::GetInstance().Load(L"");
    cJournalTable::GetInstance().Load(L"");
    UIPlayFixture::TearDown();
    fonts.clear();
  }

  void BeforeLoadUI() override {
    for (int id : {FONT_TIMES_22, FONT_TIMES_20_B, FONT_TIMES_18, FONT_ODSTEMPLIK_23})
      fonts.push_back(std::make_unique<cIdFont>(id));
  }

  // The recordings' voices as tones of the sound engine (sox makes them).
  bool StartSound() {
    if (!testsupport::ToolExists("sox")) return false;
    cSoundEngine& engine = cSoundEngine::GetInstance();
    engine.Init(1);
    soundOn = true;
    const std::string tone = testsupport::MakeTone(folder.Path(), "voice.ogg", kVoiceSeconds, 22050, 1, 0.5);
    if (tone.empty()) return false;
    for (int id = kFirstLine; id < kFirstLine + kLines; ++id)
      if (!engine.LoadSound(plat::FromUtf8(tone).c_str(), id, true, false)) return false;
    return true;
  }
  // The framework hands the sound engine its own events (the ends of sounds).
  static void ToSound(int id, void* data, int desc) { cSoundEngine::GetInstance().OnEvent(id, data, desc); }

  // A whole frame with the mixer pulled for it.
  void StoryFrame(double seconds = 1.0 / 60.0) {
    if (soundOn) {
      std::vector<int16_t> mix(size_t(2 * 735));
      plat::sound::MixFrames(mix.data(), 735);
      cSoundEngine::GetInstance().Update();
      iSoundPlayer::UpdateAll(&cEventManager::GetInstance());
    }
    Frame(false, seconds);
  }
  void StoryRun(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) StoryFrame();
  }

  static std::wstring LineText(int line) { return L"Line " + std::to_wstring(line) + L" over the radio."; }
  static std::wstring LineTitle(int line) { return L"Title " + std::to_wstring(line); }
  static std::wstring EntryText(int entry) { return L"Entry " + std::to_wstring(entry) + L" of the journal."; }

  std::vector<std::unique_ptr<cIdFont>> fonts;
  bool soundOn = false;

 private:
  void WriteText(const std::string& path, const std::wstring& records) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), "\xff\xfe" + testsupport::Utf16Le(records));
  }
  void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
    testsupport::WriteFileBytes(folder.File(path), text);
  }
  // Lines 10000.. with their title and text keys; journal entries 0..9,
  // entry 5 without a large picture and entry 6 with a stain that no page has.
  void WriteTables() {
    std::string rec = "<rec>";
    std::wstring recTexts;
    for (int line = kFirstLine; line < kFirstLine + kLines; ++line) {
      const std::string n = std::to_string(line);
      rec += "<recording><soundfileindex>" + n + "</soundfileindex><soundfilepath>nothing</soundfilepath><titleID>t" +
             n + "</titleID><fullTextID>x" + n + "</fullTextID></recording>";
      recTexts += L"t" + std::to_wstring(line) + L"=" + LineTitle(line) + L"\n";
      recTexts += L"x" + std::to_wstring(line) + L"=" + LineText(line) + L"\n";
    }
    recTexts += L"rechint0=Click a recording to play it\n";
    WriteFile("data/scripts/rec.xml", rec + "</rec>");
    WriteText("data/recordings/text.txt", recTexts);
    std::string journal = "<journal>";
    std::wstring journalTexts;
    for (int entry = 0; entry < 10; ++entry) {
      const std::string n = std::to_string(entry);
      journal += "<entry><index>" + n + "</index><img0tex>data/journal/" + n + ".png</img0tex><img0tex_hires>" +
                 (entry == 5 ? std::string("nothing") : "data/journal/" + n + "big.png") +
                 "</img0tex_hires><img0pos>200,300</img0pos><text0id>j" + n +
                 "</text0id><text0pos>100,420</text0pos><leftgrunge>" + (entry == 6 ? "7" : "1") +
                 "</leftgrunge><rightgrunge>2</rightgrunge></entry>";
      journalTexts += L"j" + std::to_wstring(entry) + L"=" + EntryText(entry) + L"\n";
    }
    WriteFile("data/scripts/journal.xml", journal + "</journal>");
    WriteText("data/journal/text.txt", journalTexts);
  }
};

}  // namespace uitest
