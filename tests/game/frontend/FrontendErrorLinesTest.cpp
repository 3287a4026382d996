// The front end's failures are reported under fixed names and numbers: the
// main menu's (with the services it carries for the whole game) as
// "cMainMenuCartridge", the extras' as "cExtras".
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/cExtras.h"
#include "game/state/SharedIds.h"
#include "tests/game/frontend/MainMenuFixture.h"
#include "tests/support/ErrorLineCases.h"

namespace {

using testsupport::ExpectErrorLines;

using MainMenuErrorLines = testsupport::MainMenuFixture;

TEST_F(MainMenuErrorLines, DialogFrames) {
  ExpectErrorLines({
      {"a dialog frame asked for without its description", [this] { Post(EV_BUILD_DIALOG_FRAME); },
       "cMainMenuCartridge", 2547},
  });
}

// The extras over tables whose first entries name pictures that are not
// there; a fixture below gives tables without them.
class ExtrasErrorLines : public testsupport::MainMenuFixture {
 protected:
  void SetUp() override {
    testsupport::MainMenuFixture::SetUp();
    WriteText("data/ce/extras/concepts.txt", FirstEntries() ? L"concept0A=data/ce/extras/none.png\n" : L"");
    WriteText("data/ce/extras/wallpapers.txt", FirstEntries() ? L"wallpaper0=data/ce/extras/none.png\n" : L"");
    WriteText("data/ce/extras/halvick.txt", FirstEntries() ? L"halvick0=data/ce/extras/none.png\n" : L"");
    Current()->chapterindex = 1;  // every page open
    testsupport::LogCapture quiet;  // the screen's pictures and sounds are missing here
    Post(EV_OPEN_EXTRAS);
    Seconds(1.0);
  }
  virtual bool FirstEntries() const { return true; }

  void WriteText(const std::string& path, const std::wstring& records) {
    WriteFile(path, testsupport::Utf16Le(L"\xFEFF" + records));
  }
  void Page(int button) { Post(cExtras::EV_EXTRAS_PAGE_BUTTON, -1, Component(cExtras::MENU_EXTRAS, button)); }
};

class ExtrasWithoutFirstEntries : public ExtrasErrorLines {
 protected:
  bool FirstEntries() const override { return false; }
};

TEST_F(ExtrasErrorLines, ClicksWithoutTheirComponent) {
  ExpectErrorLines({
      {"a page click without its button", [this] { Post(cExtras::EV_EXTRAS_PAGE_BUTTON); }, "cExtras", 2200},
      {"a link click without its button", [this] { Post(cExtras::EV_EXTRAS_LINK_CLICK); }, "cExtras", 2153},
      {"a soundtrack play click without its checkbox",
       [this] {
         Page(3);
         Post(cExtras::EV_EXTRAS_TRACK_CLICK);
       },
       "cExtras", 2136},
      {"a soundtrack hover without its checkbox", [this] { Post(cExtras::EV_EXTRAS_TRACK_HOVER); }, "cExtras", 2117},
      {"a soundtrack copy click without its button", [this] { Post(cExtras::EV_EXTRAS_TRACK_COPY); }, "cExtras",
       2054},
      {"a wallpaper size click without its button",
       [this] {
         Page(5);
         Post(cExtras::EV_EXTRAS_WALLPAPER_SIZE_CHOSEN);
       },
       "cExtras", 1781},
  });
}

TEST_F(ExtrasErrorLines, FirstPicturesThatDoNotLoad) {
  ExpectErrorLines({
      {"the first concept's picture", [this] { Page(4); }, "cExtras", 1338},
      {"the first wallpaper", [this] { Page(5); }, "cExtras", 1453},
      {"the first story paper", [this] { Page(6); }, "cExtras", 1396},
  });
}

TEST_F(ExtrasWithoutFirstEntries, FirstPicturesWithoutTheirKey) {
  ExpectErrorLines({
      {"the first concept", [this] { Page(4); }, "cExtras", 1353},
      {"the first wallpaper", [this] { Page(5); }, "cExtras", 1468},
      {"the first story paper", [this] { Page(6); }, "cExtras", 1411},
  });
}

}  // namespace
