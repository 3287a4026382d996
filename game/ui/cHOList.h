#pragma once

#include "game/state/cHOPanelDesc.h"

class cHiddenObject;
class cHiddenObjectManager;
class cText;

// The list of objects to find during a hidden-object round: up to twelve
// texts in the bottom panel (four columns, three rows), each in its
// object's list colour, dimmed and struck through by an animated pen
// stroke once found. Objects registered several times under one name form
// a set, whose entry shows the set's name with the number still to find
// (the text of the key "<name>(<count>)" in the loaded text tables, which
// hold the scene's own table) and cross-fades as the set shrinks.
//
// An entry's input channel is the id of the object it shows: the
// found-object flight finds its target entry by it, and the hint pick maps
// a clicked entry back to its object through GetEntryObject.
class cHOList {
 public:
  // Adds the entries, the cross-fade text and the strokes to the bottom
  // panel at their place in its drawing order, hidden, states saved.
  static void Build();

  // Handles the list's events; false for any other id.
  bool OnEvent(int id, void* extraData, int extraDesc);

  // Every scene start forgets the last scene's manager; the list keeps
  // what it shows until a request changes it.
  void OnActivate() { manager = nullptr; }

  cHiddenObjectManager* GetManager() const { return manager; }
  // The object entry i shows (for a set: its object still to find while
  // one is left), null when none.
  cHiddenObject* GetEntryObject(int i) const;
  const cHOPanelDesc& GetRequest() const { return request; }

 private:
  void SetManager(void* extraData);
  void Show(const cHOPanelDesc* r);
  void ShowFoundMark(int i, cText* entry, const cHOPanelDesc& r);
  void ShowEntry(int i, cText* entry, const cHOPanelDesc& r);
  void RefreshSets(const cHOPanelDesc* r, int extraDesc);
  void RefreshSet(int i, cHiddenObject* o, cHiddenObjectManager* m, bool atOnce);
  void Strike(const cHOPanelDesc* r);
  void Reveal(int componentId);
  void Reset();
  // The round's manager of a request, or null (logged); n = the entries used.
  cHiddenObjectManager* RoundOf(const cHOPanelDesc* r, int line, int* n) const;

  cHiddenObjectManager* manager = nullptr;  // the current hidden-object scene's
  cHOPanelDesc request;                     // the last show request
  cHiddenObject* entryObjects[12] = {};
};
