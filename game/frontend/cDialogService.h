#pragma once

#include <utility>
#include <vector>

#include "game/state/cDialogFrameDesc.h"
#include "game/state/SharedIds.h"

class cFont;
class cGUITransform;

// The dialog service every cartridge uses through events while the main
// menu (which holds it for the whole run and hands it its events) is
// active: the ornamental border frame around dialogs and close-up panels,
// opening and closing dialog menus in two steps, the interface's open and
// close sounds, and hiding a component at the end of its fade.
//
// Opening shows the menu on top, hidden and without input, then posts
// EV_ENABLE_DIALOG, whose handler makes it visible with input in the same
// frame. Closing takes the input away at once and hides the menu two queue
// passes later, so the dialog stays drawn while its close sound starts.
class cDialogService {
 public:
  enum : int {
    EV_OPEN_DIALOG = 107104,          // extra desc: the dialog's menu id
    EV_ENABLE_DIALOG = 107108,        // extra data: the dialog's first component's controller
    EV_CLOSE_DIALOG = 107109,         // extra desc: the dialog's menu id
    EV_HIDE_CLOSED_DIALOG = 107110,   // extra data: as EV_ENABLE_DIALOG; desc 1 = hide now
    EV_HIDE_FADED_COMPONENT = ::EV_HIDE_FADED_COMPONENT,  // extra data: the faded component's controller
    EV_DIALOG_FRAME_CLOSE_CLICKED = 108156,
    EV_CLOSE_BONUS_NOTICE = 108329,   // the bonus notice's close button
  };
  enum : int {
    MENU_BONUS_NOTICE = 103225,
    SND_DIALOG_OPEN = 8,   // "data/audio/sfx/8.ogg"
    SND_DIALOG_CLOSE = 9,  // "data/audio/sfx/9.ogg"
  };
  // The pieces of a frame, as offsets from its first component id.
  enum : int {
    PIECE_TOP_LEFT = 0, PIECE_TOP, PIECE_LEFT, PIECE_BOTTOM, PIECE_RIGHT, PIECE_TOP_RIGHT,
    PIECE_BOTTOM_RIGHT, PIECE_BOTTOM_LEFT, PIECE_CLOSE, PIECE_DECOR_UPPER, PIECE_DECOR_TOP_LEFT,
    PIECE_DECOR_TOP_RIGHT, PIECE_DECOR_BOTTOM_LEFT, PIECE_DECOR_BOTTOM_RIGHT, PIECE_TITLE,
    PIECE_COUNT
  };

  // Builds the frame the record describes into its (existing) menu: the
  // eight border pieces and the optional close button, ornaments and title
  // plate, all in group 0, placed around the record's centre. The close
  // button posts EV_DIALOG_FRAME_CLOSE_CLICKED and keeps the record's close
  // event as its input channel. Nothing is built (logged) without a record
  // or for a menu id that no menu has.
  static void BuildDialogFrame(const cDialogFrameDesc* desc);

  // Builds MENU_BONUS_NOTICE (created here, not shown): a shade, the
  // notice picture, the text in the given face and a close button posting
  // EV_CLOSE_BONUS_NOTICE. The text is the "bonusna0" entry of the main
  // menu's text table.
  static void BuildBonusNotice(cFont* font, const wchar_t* text);

  // Handles the service's events; false for any other id.
  bool OnEvent(int id, void* extraData, int extraDesc);

 private:
  void OpenDialog(int menuId);
  void CloseDialog(int menuId);
  void HideClosedDialog(void* extraData, int extraDesc);

  // Dialogs closed and not yet hidden: menu id and the controller their
  // hide event carries. Opening a dialog again takes it off this list, so
  // that its earlier close cannot hide it; the hide is resolved through the
  // menu id, never through the carried pointer, which may have died with
  // its menu in between.
  std::vector<std::pair<int, const cGUITransform*>> pendingHides;
};
