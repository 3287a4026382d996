#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/cGameSettings.h"
#include "game/state/cInvAmount.h"
#include "game/state/cObjectState.h"
#include "game/state/cSceneState.h"

class iGUIComponent;

class cInventoryObject;
struct cRecordingEntry;
struct cJournalEntry;

// One player's whole game state. Every part of the game reads and writes the
// current profile (cPlayerProfileDB::GetCurrentProfile) through the
// accessors below and its plain public fields. The four item lists point to
// objects of the inventory object manager, which outlive every profile.
class cPlayerProfile {
 public:
  static constexpr int kSceneCount = 100;
  static constexpr size_t kMaxNameChars = 127;
  static constexpr const wchar_t* kCorruptedName = L"_corrupted";
  static constexpr const wchar_t* kDefaultName = L"tw__";

  cPlayerProfile();

  int gameDifficulty = 0;  // 0: not chosen yet, 1: casual, 2: the other mode
  float hintRechargeTime = 35.0f;  // not saved
  int waitingInvItem = -1;
  std::vector<cInventoryObject*> heldItems;  // in the order obtained
  std::vector<cInventoryObject*> barItems;   // held items shown in the bar
  std::vector<cInventoryObject*> heldItemsBackup;
  std::vector<cInventoryObject*> barItemsBackup;
  std::array<cSceneState, kSceneCount> sceneStates;
  std::vector<int> map_discoveredScenesTimeline;
  float hintRechargeAmount = 35.0f;
  std::array<float, kSceneCount> skipLockTime;
  int hints = 1;
  int chapterindex = 0;  // 0 main story, 1 bonus chapter, 2 both finished
  int chapterExtraDesc = 0;
  cInventoryObject* selectedInvObject = nullptr;  // the item on the cursor
  std::vector<int> foundInvObjects;
  std::vector<int> usedInvObjects;
  std::vector<cObjectState> objectState;
  int lastSceneEvent = -1;
  int prevLastSceneEvent = -1;
  int lastScene = -1;
  int prevLastScene = -1;
  int lastChapter = -1;
  int tutbits = 0;
  std::wstring playerName = kCorruptedName;
  cGameSettings options;
  std::vector<cInvAmount> invAmount;
  std::vector<int> discoveredJournalEntries;
  int waitingJournalEntry = -1;
  int currentJournalPagePair = 0;
  std::vector<int> discoveredRecordings;
  int unreadJournalEntryFlag = 0;
  bool collapseSpeech = false;
  int strategyGuidePage = 0;

  // The file this profile was read from or last written to; empty for a new
  // profile, whose first save names the file after the player.
  std::wstring sourceFile;

  // Scene numbers outside 0..99 are logged: GetSceneState returns null, the
  // others do nothing (false).
  cSceneState* GetSceneState(int sceneNumber);
  void SetScenePassed(int sceneNumber);
  bool IsScenePassed(int sceneNumber);

  bool IsInvObjectFound(int id) const;
  void AddFoundInvObject(int id);
  bool IsInvObjectUsed(int id) const;
  void AddUsedInvObject(int id);
  void AddInvAmount(int id, int delta);
  int GetInvAmount(int id) const;
  void RemoveInvAmount(int id);

  void AddInventoryItem(cInventoryObject* object, bool showInBar);
  void RemoveInventoryItem(int id);
  void RemoveFromInventoryBar(int id);
  bool IsInInventoryBar(int id) const;
  bool IsIconInInventoryBar(const wchar_t* iconPath) const;
  cInventoryObject* GetFirstHeldItem() const;
  void SyncInventory();
  void SelectInvObjectByIcon(const wchar_t* iconPath);
  void RestoreHeldLists();
  void ClearSelectedInvObject() { selectedInvObject = nullptr; }
  cInventoryObject* GetSelectedInvObject() const { return selectedInvObject; }

  void SetObjectState(int menuId, int componentId, bool visible, bool enabled, float alpha);
  // The component's current look, under its menu's id (-1 outside a menu); null: nothing.
  void StoreObjectState(iGUIComponent* component);

  void AddRecording(int id);
  int GetRecordingCount() const { return static_cast<int>(discoveredRecordings.size()); }
  const cRecordingEntry* GetRecording(int i) const;
  void AddJournalEntry(int id);
  bool HasJournalEntry(int id) const;
  int GetJournalEntryCount() const { return static_cast<int>(discoveredJournalEntries.size()); }
  const cJournalEntry* GetJournalEntry(int i) const;

  float GetHintRechargeTime() const { return hintRechargeTime; }
  void ResetHintRecharge() { hintRechargeAmount = hintRechargeTime; }
  bool IsCasualMode() const { return gameDifficulty == 1; }

  void Reset();
  void RebuildMapMarkers();

  // The save file (see cPlayerProfileFile.cpp). Save writes the file this
  // profile came from, or folder + name + ".pro" for a new one; false when
  // nothing was written. Both refuse a name cPlayerProfileDB::IsValidName
  // refuses: such a name would become part of a file path.
  bool Save(const wchar_t* folder);
  bool Load(const wchar_t* path);
  // The file Save writes.
  std::wstring SaveFile(const wchar_t* folder) const;
  // Sets playerName, cut to 127 characters (logged).
  void SetPlayerName(const wchar_t* name);

  // Applies a profile-state script (see cPlayerProfileScript.cpp).
  void ApplyProfileState(const wchar_t* path);

 private:
  void HideInWorld(const cInventoryObject* object) const;
  void DeliverItem(int id);
};
