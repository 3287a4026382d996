#pragma once

#include <vector>

#include "engine/core/iFrameworkCartridge.h"

// The active flags of every cartridge at one moment, by id.
struct cCartridgeSnapshot {
  std::vector<int> activeIds;
  std::vector<int> inactiveIds;
  int tag = 0;
};

// Keeps the cartridges that have been added, in the order in which they were
// added; every update pass and every delivered event reach each active one in
// that order. Several are active at once; there is no current cartridge.
//
// Walks go over the live list and test each cartridge's flag when they come
// to it: a cartridge activated during a walk further down the list is called
// in that walk, one added and activated during it is reached at the back.
class cCartridgeManager {
 public:
  static cCartridgeManager& GetInstance();
  // Unloads every cartridge still in the list and forgets the manager.
  static void DestroyInstance();

  void Add(iFrameworkCartridge* cartridge, int id);  // ignored when already in the list
  bool Activate(int id);
  bool Deactivate(int id);
  void DeactivateAll();
  void Remove(int id);
  void Update();
  void BroadcastEvent(int id, void* extraData, int extraDesc);
  iFrameworkCartridge* Find(int id) const;
  int CountActive() const;
  int GetCount() const;

  // Flags only: no Activate or Deactivate is called on restore.
  void SaveActiveSet(int tag);
  void RestoreActiveSet(int tag);

 private:
  cCartridgeManager() = default;
  ~cCartridgeManager();
  void Compact();

  // Removed entries are nulled while a walk runs and dropped after it, so
  // that a handler may remove any cartridge, even the one being called.
  std::vector<iFrameworkCartridge*> cartridges;
  std::vector<cCartridgeSnapshot> snapshots;
  int walkDepth = 0;
};
