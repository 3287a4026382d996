#pragma once

class cHOList;
class iGUIComponent;

// The hint in a hidden-object scene points at an object still to find.
// With one object left it goes there at once; otherwise the screen darkens,
// a prompt shows, and the entries of the list become clickable and light
// up under the pointer: the entry clicked is the object the hint shows.
// Any other click, or a right click, leaves the pick without a hint.
class cHOHintPick {
 public:
  explicit cHOHintPick(const cHOList& list) : list(list) {}

  // The shade and the prompt in the bottom panel (at their place in its
  // drawing order), disabled and transparent, states saved.
  static void BuildShade();
  static void BuildPrompt();

  // Handles the pick's events; false for any other id. hintEffectPlaying:
  // a hint effect runs (the shade's fade end then leaves the input alone).
  bool OnEvent(int id, void* extraData, int extraDesc, bool hintEffectPlaying);
  // Mouse releases end the pick on the queue's next pass.
  void OnMouseUp(bool left);
  // Once per frame: entries that lost the pointer go back to their look.
  void UpdateHighlights();
  // A scene start clears both flags without the fades.
  void OnActivate() { hintPickOn = hoListHoverOn = false; }

  bool IsOn() const { return hintPickOn; }
  bool IsHoverUpkeepOn() const { return hoListHoverOn; }

 private:
  void OnPick(int masterId);
  void Start();
  void End();
  void OnEntryHover(iGUIComponent* entry);
  void OnEntryHeld(iGUIComponent* entry);

  const cHOList& list;
  bool hintPickOn = false;     // pick mode on
  bool hoListHoverOn = false;  // the entries' highlight upkeep runs (from the first pick to the next scene start)
};
