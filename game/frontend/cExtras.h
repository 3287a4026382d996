#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"
#include "engine/core/cTimer.h"
#include "engine/core/iFrameworkCartridge.h"
#include "engine/render/cTextureList.h"
#include "game/frontend/cCaptionEntry.h"
#include "game/frontend/cCaptionList.h"

class cLibtheoraPlayer;
class iGUIComponent;

// The collector's extras: one page at a time beside a column of six page
// buttons (links to other games, the soundtrack, concept art, wallpapers,
// story papers and an interview video with captions). The five pages after
// the links stay locked until the current player has finished the story.
//
// The main menu holds the screen for the whole run but adds it (Load builds
// every menu anew) only while it is open, and removes it (Unload deletes
// them) when the player leaves, so no page remembers a position between two
// visits. Pages lie between the screen's menu and its frame; both pass mouse
// input through, so the page buttons stay usable under every page.
class cExtras : public iFrameworkCartridge {
 public:
  enum : int {
    MENU_EXTRAS = 103046,
    MENU_EXTRAS_FRAME = 103231,
    MENU_EXTRAS_MORE_GAMES = 103232,
    MENU_EXTRAS_SOUNDTRACK = 103233,
    MENU_EXTRAS_CONCEPT_ART = 103234,
    MENU_EXTRAS_WALLPAPERS = 103235,
    MENU_EXTRAS_STORY_PAPERS = 103236,
    MENU_EXTRAS_INTERVIEW = 103237,
    MENU_EXTRAS_COPY_DONE = 103238,
    MENU_EXTRAS_COPY_FAILED = 103239,
    MENU_EXTRAS_WALLPAPER_SIZE = 103240,
    MENU_EXTRAS_WALLPAPER_FAILED = 103241,
    MENU_EXTRAS_WALLPAPER_SET = 103242,
    MENU_EXTRAS_VIDEO_WARNING = 103244,
    MENU_EXTRAS_LOCKED = 103245,
  };
  enum : int {
    EV_EXTRAS_BACK = 108544,
    EV_EXTRAS_PAGE_BUTTON = 108548,  // extra data: the page button; desc EXTRAS_NO_PAGE_SOUND: silent
    EV_EXTRAS_LINK_CLICK = 108551,
    EV_EXTRAS_TRACK_CLICK = 108552,
    EV_EXTRAS_TRACK_COPY = 108553,
    EV_EXTRAS_TRACK_HOVER = 108554,
    EV_EXTRAS_SHOW_COPY_DONE = 108555,
    EV_EXTRAS_CLOSE_COPY_DONE = 108556,
    EV_EXTRAS_SHOW_COPY_FAILED = 108557,
    EV_EXTRAS_CLOSE_COPY_FAILED = 108558,
    EV_EXTRAS_COPY_FAILED_CLOSED = 108559,
    EV_EXTRAS_COPY_DONE_CLOSED = 108560,
    EV_EXTRAS_CONCEPT_NEXT = 108561,
    EV_EXTRAS_CONCEPT_PREV = 108562,
    EV_EXTRAS_MORPH = 108563,
    EV_EXTRAS_OPENED = 108564,
    EV_EXTRAS_PAPER_NEXT = 108565,
    EV_EXTRAS_PAPER_PREV = 108566,
    EV_EXTRAS_WALLPAPER_NEXT = 108567,
    EV_EXTRAS_WALLPAPER_PREV = 108568,
    EV_EXTRAS_SHOW_WALLPAPER_SIZE = 108569,
    EV_EXTRAS_CLOSE_WALLPAPER_SIZE = 108570,
    EV_EXTRAS_WALLPAPER_SIZE_CLOSED = 108571,
    EV_EXTRAS_SHOW_WALLPAPER_FAILED = 108572,
    EV_EXTRAS_CLOSE_WALLPAPER_FAILED = 108573,
    EV_EXTRAS_WALLPAPER_FAILED_CLOSED = 108574,
    EV_EXTRAS_SHOW_WALLPAPER_SET = 108575,
    EV_EXTRAS_CLOSE_WALLPAPER_SET = 108576,
    EV_EXTRAS_WALLPAPER_SET_CLOSED = 108577,
    EV_EXTRAS_SET_WALLPAPER = 108578,
    EV_EXTRAS_WALLPAPER_SIZE_CHOSEN = 108579,  // extra data: the size button
    EV_EXTRAS_SHOW_VIDEO_WARNING = 108580,
    EV_EXTRAS_CLOSE_VIDEO_WARNING = 108581,
    EV_EXTRAS_VIDEO_WARNING_CLOSED = 108582,
    EV_EXTRAS_VIDEO_PLAY_CLICK = 108583,
    EV_EXTRAS_VIDEO_PLAY = 108584,
    EV_EXTRAS_VIDEO_PAUSE = 108587,
    EV_EXTRAS_VIDEO_STOP = 108588,
    EV_EXTRAS_ENABLE_PAUSE = 108589,
    EV_EXTRAS_ENABLE_PLAY = 108590,
    EV_EXTRAS_SHOW_LOCKED = 108591,
    EV_EXTRAS_CLOSE_LOCKED = 108592,
    EV_EXTRAS_LOCKED_CLOSED = 108593,
    EV_EXTRAS_LINK_HOVER = 108666,
    EV_EXTRAS_LINK_HOVER_GUARD = 108667,  // only queued, never handled
  };
  enum : int {
    SND_EXTRAS_LINK_HOVER = 335,
    SND_EXTRAS_PAGE_OPEN = 336,
    SND_EXTRAS_MORPH = 337,
    SND_EXTRAS_THEME_0 = 900,  // themes 900 + page; 903 is never loaded
    SND_EXTRAS_INTERVIEW = 999,
    SND_UI_CLICK = 80,
    SND_UI_EXTRAS = 81,
    SND_TRACK_FIRST = 105050,  // the soundtrack's twelve pieces
  };
  // Components of MENU_EXTRAS.
  enum : int {
    CMP_BACK = 1,
    CMP_LINKS_BUTTON = 2,
    CMP_LAST_PAGE_BUTTON = 7,
    CMP_SET_WALLPAPER = 10,
    CMP_MORPH = 11,
    CMP_PREVIOUS = 12,
    CMP_NEXT = 13,
  };
  static constexpr int EXTRAS_NO_PAGE_SOUND = 10000;
  static constexpr int kTrackCount = 12;
  static constexpr const wchar_t* kUrlsFile = L"data/scripts/urls.txt";

  cExtras() = default;
  ~cExtras() override = default;

  void Load() override;
  void Activate() override;
  void Deactivate() override {}
  void Update() override;
  void OnEvent(int id, void* extraData, int extraDesc) override;
  void Unload() override;

  // Puts the screen back to no page shown: the page buttons lose their
  // selected look, the page controls are hidden, the interview pauses.
  void HideAllPages();
  // The page's background music; -1 fades every theme out.
  void PlayPageTheme(int page);
  // 3 once the current player has finished the story, else 0; pages other
  // than the links are locked at 2 or less.
  int GetUnlockLevel() const;
  // Locked pages' buttons at half alpha with their locks showing.
  void ShowLocks();
  void ResetTracksIfShown();

  // The picture pages.
  void ShowConceptArtPage();
  void ShowWallpapersPage();
  void ShowStoryPapersPage();
  // The soundtrack: plays row k's piece, or stops it when it plays.
  void SelectTrack(int row);
  void ResetTracks();

  // The interview's captions at a video frame.
  const cCaptionEntry* FindSubtitle(int frame) const { return subtitleList.Find(frame); }
  const cCaptionEntry* FindQuestion(int frame) const { return questionList.Find(frame); }
  const cCaptionEntry* FindName(int frame) const { return nameList.Find(frame); }

  int GetConceptCount() const { return conceptCount; }
  int GetWallpaperCount() const { return wallpaperCount; }
  int GetPaperCount() const { return paperCount; }
  int GetConceptIndex() const { return conceptIndex; }
  int GetWallpaperIndex() const { return wallpaperIndex; }
  int GetPaperIndex() const { return paperIndex; }
  int GetCurrentTrack() const { return currentTrack; }
  bool IsVideoOpened() const { return videoOpened; }
  bool IsVideoPlaying() const { return videoPlaying; }
  const std::wstring& GetTimeText() const { return timeText; }
  const std::wstring& GetTrackFile(int row) const { return trackFiles[size_t(row)]; }

 private:
  // Building (cExtras.cpp and the page files).
  void LoadScreenTextures();
  void BuildMainMenu();
  void BuildFrame();
  void BuildLinksPage();
  void BuildNotice(int menuId, const wchar_t* text, int closeEvent, bool closeButton);
  void BuildSoundtrackPage();
  void BuildConceptArtPage();
  void BuildWallpapersPage();
  void BuildWallpaperSizeDialog();
  void BuildStoryPapersPage();
  void BuildInterviewPage();
  int CountEntries(const cTextTable& table, const wchar_t* format) const;

  // Events.
  void OpenPage(void* button, int extraDesc);
  void OpenLink(void* button);
  void HoverLink();
  bool OnNoticeEvent(int id);
  bool OnPictureEvent(int id, void* extraData);
  bool OnSoundtrackEvent(int id, void* extraData);
  bool OnInterviewEvent(int id, void* extraData);
  void Morph();
  void SetWallpaper(void* sizeButton);
  void CopyTrack(void* copyButton);
  void PlayVideo();
  void PauseVideo(bool withClick);
  void StopVideo(bool withClick);
  void OpenInterviewPage();
  void HideVideoAndCaptions();
  void UpdateSoundtrack();
  void UpdateInterview();
  void UpdateTimeLeft();
  void UpdateCaption(int componentId, const cCaptionEntry* found, const cCaptionEntry*& shown);
  // The page operations' common end: the key missing or its picture not
  // loading logs and starts over at the first entry.
  bool ShowPicture(int menuId, cTextureList& textures, const cTextTable* table, const std::wstring& key, int& index,
                   const cLogLine& missing, const cLogLine& failed);
  const wchar_t* PageText(const wchar_t* key) const;
  const wchar_t* ExtrasText(const wchar_t* key) const;

  // The time left of the interview, refreshed about once a second.
  std::wstring timeText;
  float timeHours = 0, timeMinutes = 0, timeSeconds = 0;
  float timeLeft = 0;
  int shownMinutes = 0, shownSeconds = 0;
  cTimer refreshTimer{0};
  // The captions last put on screen and those found this frame.
  const cCaptionEntry* shownName = nullptr;
  const cCaptionEntry* currentName = nullptr;
  cCaptionList nameList;
  const cCaptionEntry* shownSubtitle = nullptr;
  const cCaptionEntry* currentSubtitle = nullptr;
  cCaptionList subtitleList;
  const cCaptionEntry* shownQuestion = nullptr;
  const cCaptionEntry* currentQuestion = nullptr;
  cCaptionList questionList;
  cLibtheoraPlayer* videoPlayer = nullptr;
  bool videoOpened = false;
  bool videoPlaying = false;
  // The picture tables and pages; each page holds at most ten entries.
  std::optional<cTextTable> wallpaperTable;
  int wallpaperCount = 0, wallpaperIndex = 0;
  std::optional<cTextTable> conceptTable;
  int conceptCount = 0, conceptIndex = 0;
  std::optional<cTextTable> paperTable;
  int paperCount = 0, paperIndex = 0;
  std::array<std::wstring, kTrackCount> trackFiles;
  cTextureList wallpaperPageTextures;
  cTextureList conceptPageTextures;
  cTextureList paperPageTextures;
  cTextureList screenTextures;
  // Tables are made at Load and dropped at Unload, so a new visit reads
  // them afresh and nothing piles up.
  std::optional<cTextTable> extrasTexts;
  std::optional<cTextTable> pageTexts;
  int currentTrack = -1;
};
