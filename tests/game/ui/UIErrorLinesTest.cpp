// The interface's failures are reported as "cUICartridge" with a fixed
// number each, whichever of its files reports them.
#include <gtest/gtest.h>

#include <string>

#include "game/state/HOEvents.h"
#include "game/state/SceneEvents.h"
#include "game/state/SceneRegistry.h"
#include "game/state/cJournalTable.h"
#include "game/state/cRecordingTable.h"
#include "game/state/cSparkleDesc.h"
#include "game/ui/UIInventoryIds.h"
#include "game/ui/UIItemEffect.h"
#include "game/ui/UIJournalIds.h"
#include "game/ui/UIRewardIds.h"
#include "game/ui/UISpeechIds.h"
#include "game/ui/UITopBarIds.h"
#include "tests/game/ui/HOTestFixture.h"
#include "tests/game/ui/UIStoryFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

using testsupport::ExpectErrorLines;

// Fixture for failures outside the hidden-object list: it starts the interface with three items
// held and adds a small scene menu. The helpers bring the interface to the state just before a
// failure, so that a case differs from a working call in one detail.
class UIErrorLines : public uitest::UIStoryFixture {
 protected:
  void SetUp() override {
    UIStoryFixture::SetUp();
    Hold(3);
    Start();
    gui->CreateMenu(kSceneMenu);
    // Component 1 of this menu is the window that Sparkle() passes as image and as target.
    gui->AddWindow(kSceneMenu)->Create(0, 1, nullptr, Vec2(0, 0), Vec2(0.1f, 0.1f));
  }

  static cInventoryObject* Item(int id) { return cInventoryObjectManager::GetInstance().FindById(id); }
  // A taken item's fly-in as its sender starts it: the lock and the layer
  // shown, the picture at the slot, the item at the back of the held list.
  void FlyIn(int itemId) {
    // The flight works on the last held item, so the item has to join the list before the event is
    // sent.
    Profile().AddInventoryItem(Item(itemId), true);
    gui->ShowMenu(MENU_FLAG_ITEM_EFFECT);
    gui->ShowMenu(MENU_ITEM_EFFECT, false, true);
    iGUIComponent* image = Component(MENU_ITEM_EFFECT, uiitemfx::kImage);
    image->SetVisible(true);
    image->SetCenter(CenterOf(Slot(0)));
    // Called on the interface directly, so the event does not pass through the event manager or
    // reach its other listeners.
    ui.OnEvent(EV_FLY_ITEM_TO_BAR, nullptr, -1);
  }
  // The flags decide which pointers are null. One window serves for both, as these cases turn on
  // presence alone.
  void Sparkle(bool withWindow, bool withTarget) {
    cSparkleDesc desc;
    desc.sparkleImage = withWindow ? Component(kSceneMenu, 1) : nullptr;
    desc.target = withTarget ? Component(kSceneMenu, 1) : nullptr;
    // The record is a local, so the event must be handled before this function returns.
    Post(EV_ADD_SPARKLE, -1, &desc);
  }
  void PlayLine(int line) {
    cDialogueRequest request;
    request.lineId = line;
    Post(EV_PLAY_RADIO_LINE, -1, &request);
  }
  // The recordings tab opened on one heard line.
  void Hear(int line) {
    // Replaces the list instead of adding to it, which makes the line the first and only row. It
    // is set before the tab opens because the rows are made from it.
    Profile().discoveredRecordings = {line};
    Post(EV_OPEN_JOURNAL);
    Post(EV_SHOW_RECORDINGS_TAB);
  }
  // Only the index and the right stain vary; the left stain stays 1, so a stain failure can come
  // from the right page alone.
  static std::string JournalEntry(int index, int rightStain) {
    const std::string n = std::to_string(index);
    return "<entry><index>" + n + "</index><img0tex>nothing</img0tex><img0tex_hires>nothing</img0tex_hires>" +
           "<img0pos>200,300</img0pos><text0id>nothing</text0id><text0pos>100,420</text0pos><leftgrunge>1" +
           "</leftgrunge><rightgrunge>" + std::to_string(rightStain) + "</rightgrunge></entry>";
  }
  // A table of one entry of its own, read in place of the story's.
  void WriteAndLoad(const std::string& table, const std::string& xml) {
    const std::string path = "data/scripts/" + table + ".xml";
    testsupport::WriteFileBytes(folder.File(path), xml);
    // Any name other than "journal_one" is loaded as a recordings table.
    if (table == "journal_one")
      cJournalTable::GetInstance().Load(folder.WFile(path).c_str());
    else
      cRecordingTable::GetInstance().Load(folder.WFile(path).c_str());
  }

  static constexpr int kSceneMenu = 777002;
};

TEST_F(UIErrorLines, SparklesPuzzlesAndRemarks) {
  // The cases share one fixture, so state left by one is there for the next. The sparkle with
  // neither pointer expects 4201, the number of the missing window, which pins the window check
  // ahead of the target check.
  ExpectErrorLines({
      {"a sparkle without its record", [this] { Post(EV_ADD_SPARKLE); }, "cUICartridge", 4196},
      {"a sparkle without its own window", [this] { Sparkle(false, true); }, "cUICartridge", 4201},
      {"a sparkle without its target", [this] { Sparkle(true, false); }, "cUICartridge", 4206},
      {"a sparkle with neither names the window first", [this] { Sparkle(false, false); }, "cUICartridge", 4201},
      {"a confirmed skip with no puzzle current", [this] { Post(EV_SKIP_CONFIRMED); }, "cUICartridge", 5899},
      {"a remark step without its record", [this] { Post(EV_REMARK_STEP); }, "cUICartridge", 2704},
  });
}

TEST_F(UIErrorLines, FlightsIntoTheBar) {
  ExpectErrorLines({
      {"the first empty slot is reserved already",
       [this] {
         // Three held items fill slots 0 to 2, so slot 3 is the first empty one. Channel 2 marks
         // it as kept for item 2, and the flight of item 4 finds it taken.
         Slot(3)->SetInputChannel(2);
         FlyIn(4);
       },
       "cUICartridge", 7557},
      {"a landing back in its slot with no item held",
       [this] {
         // Empties the list itself, since the flight case before it added item 4.
         Profile().heldItems.clear();
         ui.OnEvent(EV_ITEM_BACK_IN_SLOT, nullptr, -1);
       },
       "cUICartridge", 7637},
      {"a landing in a new slot with no item held",
       [this] {
         Profile().heldItems.clear();
         ui.OnEvent(EV_ITEM_IN_NEW_SLOT, nullptr, -1);
       },
       "cUICartridge", 7610},
  });
}

TEST_F(UIErrorLines, SpeechBarJournalAndRecordings) {
  // Order matters here: the closed-journal case stands before those that open the journal, and the
  // case that replaces the recordings table comes last, as the others look up the story's lines.
  ExpectErrorLines({
      {"a line without text while the bar shows",
       [this] {
         // A good line first brings the bar up, so the second one fails while it shows.
         PlayLine(kFirstLine);
         PlayLine(5);  // in no table
       },
       "cUICartridge", 4741},
      {"a grain flash without its strip",
       [this] {
         PlayLine(kFirstLine);
         Post(EV_SPEECH_GRAIN_FLASH, 1);
       },
       "cUICartridge", 5078},
      {"a picture view while the journal is closed",
       [this] { Post(EV_SHOW_JOURNAL_PICTURE, -1, Component(MENU_JOURNAL, CMP_JOURNAL_LEFT_PICTURE)); },
       "cUICartridge", 2885},
      {"a picture view without its picture",
       [this] {
         // The reverse of the case before: the journal is open, and the event carries no picture.
         Post(EV_OPEN_JOURNAL);
         Post(EV_SHOW_JOURNAL_PICTURE);
       },
       "cUICartridge", 2845},
      {"a right page's stain that no page has",
       [this] {
         // Entry 0 has right stain 1 and entry 1 has 7, the one value without a picture.
         WriteAndLoad("journal_one", "<journal>" + JournalEntry(0, 1) + JournalEntry(1, 7) + "</journal>");
         Profile().AddJournalEntry(0);
         Profile().AddJournalEntry(1);
         Post(EV_SHOW_JOURNAL_PAGES, 0);
       },
       "cUICartridge", 2575},
      {"a row played past the end of the list",
       [this] {
         Hear(kFirstLine);
         // The row was built from one line and stays on screen; with the list now empty, its index
         // 0 lies past the end.
         Profile().discoveredRecordings.clear();
         Post(EV_RECORDING_ROW_CLICKED, -1, Component(MENU_JOURNAL, CMP_RECORDINGS_ROW_FIRST));
       },
       "cUICartridge", 1636},
      {"a row played whose line the table lacks",
       [this] {
         Hear(kFirstLine);
         Profile().discoveredRecordings[0] = 5;
         Post(EV_RECORDING_ROW_CLICKED, -1, Component(MENU_JOURNAL, CMP_RECORDINGS_ROW_FIRST));
       },
       "cUICartridge", 1645},
      {"a heard line the recordings table lacks", [this] { Hear(5); }, "cUICartridge", 1866},
      {"a recording whose title has no text",
       [this] {
         WriteAndLoad("rec_one",
                      "<rec><recording><soundfileindex>10500</soundfileindex><soundfilepath>nothing</soundfilepath>"
                      "<titleID>tnone</titleID><fullTextID>xnone</fullTextID></recording></rec>");
         // Matches the sound file index written above, so the recording is found and the missing
         // title is what fails.
         Hear(10500);
       },
       "cUICartridge", 1874},
  });
}

class UIHOErrorLines : public uitest::HOFixture {};

TEST_F(UIHOErrorLines, HintPicksAndFinds) {
  // Eleven objects, one more than the ten effect slots. Ids 1 to 11 also leave 77 free for the
  // hint case.
  for (int id = 1; id <= 11; ++id) AddObject(id, Vec2(0, 0), L"Object" + std::to_wstring(id), nullptr);
  // Draws all eleven, so that each can be found below.
  DrawRound(11);
  ShowList();
  gui->ShowMenu(MENU_UI_PANEL);
  gui->ShowMenu(MENU_FOUND_EFFECTS);
  auto find = [this](int id) {
    // The manager records the find before the interface hears of it, and the event carries the
    // object's window.
    manager.FoundObject(id);
    Post(EV_HO_OBJECT_FOUND, gui->GetMenu(kSceneMenu)->GetComponent(id), 0);
  };
  ExpectErrorLines({
      {"a hint pick for an object no entry names", [this] { Post(EV_HO_HINT_PICK, nullptr, 77); }, "cUICartridge",
       5818},
      {"a find while every slot is busy",
       [&] {
         // No frame runs between the finds, so no flight ends and frees its slot: finds 1 to 10
         // take the slots and the eleventh reports the error.
         for (int id = 1; id <= 11; ++id) find(id);  // ten slots
       },
       "cUICartridge", 6759},
  });
}

}  // namespace
