#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"

class cTestDriver;
class iGUIComponent;

// Where a click on the component lands, in world units: the middle of its
// hit rectangle when it has one (a hot spot has no size of its own, and a
// rectangle may reach beyond the picture or lie beside its centre), the
// middle of its hit polygon, else its centre.
Vec2 WorldClickPoint(iGUIComponent* component);

// A playthrough script over the test driver: a player's road through the
// game as lines of simple steps, played through window messages exactly as
// a player's clicks would be. One step a line; '#' starts a comment; ids
// are numbers (write the name in a comment beside them); seconds are game
// time and default to 10.
//
//   player <name>                       a new player, made current
//   fixture <file> <name>               a new player who has what the file beside the script
//                                       says (items, used items, bits, passed scenes, reward
//                                       ids, where the game resumes), made current
//   new-game casual|normal              the main screen's play button and the difficulty
//   goto <scene>                        the scene's go-to event, as the map would post it
//   click <menu> <component>            a click on the component's centre
//   click-if-enabled <menu> <component>
//                                       a click on the component's centre when the game lets it
//                                       take one; passed over when the game has disabled it (the
//                                       step of an object a hidden-object game did not draw)
//   click-at <menu> <component> <dx> <dy>
//                                       a click (dx, dy) design pixels from the component's
//                                       centre, where no component of its own lies (a carried
//                                       piece let go over a spot of the picture)
//   hover <menu> <component> [seconds]  the pointer rests on the component's centre, no button
//                                       held (it may be hidden: a door drawn open only while
//                                       hovered)
//   hover-at <menu> <component> <dx> <dy> [seconds]
//                                       the pointer rests (dx, dy) design pixels from the
//                                       component's centre, no button held (a part of the
//                                       picture that follows the pointer, such as a crane over
//                                       the pan below it, moves there before the next click)
//   use <item> <menu> <component>       the item taken from the bar, then the target clicked
//   drag <menu> <component> <dx> <dy> <seconds>
//                                       the left button held on the component while the
//                                       pointer moves by (dx, dy) design pixels
//   drag-path <menu> <component> <speed> <dx> <dy> [<dx> <dy>...]
//                                       the left button held on the component while the
//                                       pointer runs through the waypoints (design pixels
//                                       from its centre) at `speed` pixels a second, resting
//                                       a moment on each (a block dragged round corners)
//   drag-from <menu> <component> <speed> <dx> <dy> [<dx> <dy>...]
//                                       drag-path pressed on its first waypoint instead of the
//                                       centre (a stick taken near one end turns about the other)
//   drag-onto <menu> <component> <onto> <seconds>
//                                       a drag from the component's click point to that of
//                                       component <onto> of the same menu (a piece onto a
//                                       slot drawn on the board)
//   drag-around <menu> <component> <radius> <degrees> <seconds>
//                                       the left button held on the point `radius` design pixels
//                                       right of the component's centre while the pointer turns
//                                       about that centre by `degrees` (positive: anticlockwise)
//   drag-turn <menu> <component> <dx> <dy> <degrees> <seconds>
//                                       the left button held on the point (dx, dy) design pixels
//                                       from the component's centre, where that point is drawn
//                                       on the turned component (a picture turned about a pivot
//                                       of its own, like a leaf of a ring), while the pointer
//                                       turns about that pivot, the shorter way, until the
//                                       component stands at `degrees` (anticlockwise from its
//                                       unturned place); the step fails unless it does
//   back                                a click on the panel's strip where it leads back
//   sound on|off                        sounds play on and end (radio lines end, their
//                                       answers follow) or stay silent and never end
//   wait <seconds>
//   wait-event <event> [seconds]        until the event is delivered (since the last action)
//   wait-bit <scene> <bit> [seconds]    until the bit of the scene's record is set
//   wait-scene <scene> [seconds]        until the scene's cartridge is active
//   wait-shown <menu> [seconds]         until the menu is shown
//   wait-enabled <menu> <component> [seconds]
//   close-closeup [seconds]             a click beside the open close-up (on the shade behind it); fails when it stays open
//   skip-puzzle [seconds]               the interface's skip button once it is enabled, confirmed
//   expect-item <item> found|used|bar
//   expect-bit <scene> <bit> set|clear
//   expect-scene <scene>                its cartridge is the active scene
//   expect-goto <scene>                 its go-to event was posted since the last action
//   resume                              the main screen's play button for a player who has
//                                       played before: the game goes on where it was saved
//   click-until <menu> <component> <shown> [tries]
//                                       the component clicked, each time once it takes a click
//                                       again, until component <shown> of the same menu shows
//                                       (a tile turned until it shows the picture asked for, or
//                                       until the puzzle is solved;
//                                       at most `tries` clicks, 3 unless told)
//   aim <menu> <sight> <component> <dx> <dy>
//                                       the pointer steered until the sight (a component that
//                                       follows it, swaying) rests (dx, dy) design pixels from
//                                       the component's centre, then a click there (a shot)
//   swap-into <menu> <first-cell> <first-piece> <per-kind> <kind>...
//                                       a grid sorted by swaps as the player sees it: cell k
//                                       (component first-cell + k) shows the piece lying
//                                       nearest its middle, a piece's kind is (piece -
//                                       first-piece) / per-kind; two cells clicked in turn
//                                       swap, until cell k shows the k-th kind given (or the
//                                       puzzle is solved on the way)
//   part <name>                         where a stretch of the script begins (the road plays
//                                       scripts stretch by stretch); nothing when played
//
// On the road (SetRoad) the scripts play one after another on one user
// folder, each handed the last one's saved profile: a fixture step is then
// passed over, and what a player cannot do (goto, skip-puzzle) fails.
//
// A scene that is not part of the build yet is reached by expect-goto: the
// go-to event was asked for, and the scene host keeps the player where he
// is.
class cPlaythrough {
 public:
  struct cStep {
    int line = 0;
    std::string command;
    std::vector<std::string> words;  // the arguments
  };
  struct cResult {
    bool ok = true;
    int line = 0;  // of the step that failed (0: the script as a whole)
    std::string message;
  };

  // The steps of a script; a malformed line fails with its line number.
  static cResult Parse(std::string_view script, std::vector<cStep>* steps);

  // How the runner plays a script besides its steps.
  struct cOptions {
    // Closes the game and starts it again on the same user folder (the
    // saved profile only) after every change of scene and once in the
    // middle of every timed sequence (the scene's input locked, a found
    // object in flight), then resumes through the main screen's play
    // button and goes on with the script.
    bool restarts = false;
    // Called after every step that passed, with the game in the state the
    // step left it in (a check that looks at every state a script visits).
    std::function<void(const cStep&)> afterStep;
  };

  // `folder`: where the script's fixture files lie.
  cPlaythrough(cTestDriver& driver, std::string folder);
  cPlaythrough(cTestDriver& driver, std::string folder, const cOptions& options);

  // How many times the game was closed and started again (cOptions::restarts).
  int Restarts() const { return restarts.count; }
  // Where each restart came: the script's line, the scene and why.
  const std::vector<std::string>& RestartLog() const { return restarts.log; }

  // Starts the program when it does not run yet, then plays the steps in
  // order and stops at the first that fails.
  cResult Run(std::string_view script);

  // On the road: fixtures are passed over; goto and skip-puzzle fail.
  void SetRoad(bool on) { road = on; }

 private:
  cResult Play(const cStep& step);
  cResult Resume(const cStep& step);
  cResult ClickUntil(const cStep& step);
  size_t ClickUntilRunStart(const cStep& step);
  cResult HoverAt(const cStep& step);
  cResult Aim(const cStep& step);
  cResult SwapInto(const cStep& step);
  cResult ClickIfEnabled(const cStep& step);
  bool WaitFor(const std::function<bool()>& condition, float seconds);
  // Hidden but enabled components take the click, as the game routes it.
  bool ClickCentre(int menu, int component);
  void RaiseBar();
  bool HoldItem(int item, std::string* why);
  bool DragPath(const cStep& step, bool pressAtFirst);
  bool DragTurn(const cStep& step);
  std::string dragWhy;  // why the last drag-path, drag-from or drag-turn failed
  bool road = false;

  // The run with restarts (cPlaythroughRestarts.cpp).
  struct cRestarts {
    int count = 0;
    int sceneCartridge = -1;    // the scene active at the last look
    bool sceneChanged = false;  // since the last restart
    long sceneSince = 0;        // the tick it became active
    long lockedSince = -1;      // the tick the running sequence began (-1: none runs)
    bool sequenceRestarted = false;  // the running sequence had its restart
    size_t flightsSeen = 0;     // events looked at for found-object flights
    int flights = 0;            // found-object flights in the air
    // Where in the delivered events a restart closed a one-time pop-up
    // (none: npos). The game marks such a pop-up seen as it shows, so it does
    // not come back: a wait for its close since then is met by the restart.
    size_t popupClosedAt = std::string::npos;
    // Where a restart cut a timed sequence (none: npos). The resumed scene
    // restores the sequence's end from the record and posts none of its
    // events: the wait of the step that was playing is met by the restart.
    size_t sequenceCutAt = std::string::npos;
    // A restart closed the reward tip: its object waits in the profile and
    // comes to the bar on loading, so the script's wait for the tip and its
    // closing click are met by the restart.
    bool rewardClosed = false;
    // The click that opened the close-up standing open at the last step's
    // end (-1: none open): a restart closes it, and the runner opens it
    // again as a player would before the script goes on.
    int lastClickMenu = -1, lastClickComponent = -1;
    int openerMenu = -1, openerComponent = -1;
    // The close-up menu open at the restart when a sequence was cut in it
    // (-1: none): if nothing in it takes a click after the resume, the
    // sequence's end closed it for good, and it stays shut.
    int cutCloseUpMenu = -1;
    // The clicks made in a close-up whose room lays its puzzle out anew on
    // every entry, since the room was entered (its cartridge): a restart
    // inside the close-up undoes them, and the runner makes them again.
    int freshScene = -1;
    std::vector<std::pair<int, int>> freshClicks;
    std::string failure;        // why the last restart failed
    std::vector<std::string> log;
    int line = 0;               // of the step playing
  };
  // Looks at the game after a tick and restarts it when due; false when a
  // restart failed (restarts.failure says why). `between`: between two
  // steps, where a change of scene restarts at once.
  bool WatchForRestart(bool between);
  void NoteCloseUpOpener(const cStep& step);
  void ReopenCloseUp(bool wasOpen);
  void NoteFreshPuzzleClick(const cStep& step);
  void ReplayFreshPuzzle();
  bool Restart(const char* why);
  bool RunWatching(int ticks);
  bool WaitWatching(const std::function<bool()>& condition, float seconds);
  bool InSequence();
  bool RewardClosedByRestart(int menu);
  bool StartCutSequenceAgain(const std::function<bool()>& met, float seconds);
  cOptions options;
  cRestarts restarts;

  cTestDriver& driver;
  std::string folder;
  size_t mark = 0;  // events delivered before the last action
  // The run of `click-until` lines on consecutive lines in one menu being
  // played: the events delivered before its first line, its last line so
  // far and its menu.
  size_t clickUntilFrom = 0;
  int clickUntilLine = -2;
  std::string clickUntilMenu;
};
