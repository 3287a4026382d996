#pragma once

#include <deque>

#include "game/state/cInventoryObject.h"

// Every inventory object of the run, in the order added. Objects are never
// removed during a run and never move, so profiles may keep pointers to
// them. Several objects may share an id; lookups by id find the first.
class cInventoryObjectManager {
 public:
  static cInventoryObjectManager& GetInstance();

  // Completes the first object with that id (logging when it was given to
  // another world menu before), or appends a new one.
  void AddObject(int menuId, int id, const wchar_t* text);
  // Appends a bare object, even when one with that id exists already.
  void AddById(int id);
  cInventoryObject* FindById(int id);
  cInventoryObject* FindByIconPath(const wchar_t* path);
  int GetCount() const { return static_cast<int>(objects.size()); }
  const cInventoryObject& GetAt(int index) const { return objects[static_cast<size_t>(index)]; }  // 0 .. GetCount() - 1
  void Clear() { objects.clear(); }

 private:
  std::deque<cInventoryObject> objects;
};
