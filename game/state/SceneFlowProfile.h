#pragma once

#include <string>

#include "game/state/SceneResume.h"

// What the scene host reads and writes of the current player profile: the
// last-scene and chapter fields, the scene records' bits and passed flags,
// and the inventory sync. The player-profile classes plug their own
// implementation in; until then a stand-in profile kept in memory answers,
// with no current profile unless a test says so.
class iSceneFlowProfile {
 public:
  virtual ~iSceneFlowProfile() = default;
  virtual bool HasCurrentProfile() = 0;
  virtual cResumeFields GetFields() = 0;
  virtual void SetFields(const cResumeFields& fields) = 0;
  virtual bool IsScenePassed(int scene) = 0;
  virtual bool TestSceneBit(int scene, int bit) = 0;
  virtual void SyncInventory() = 0;
  // The file the current profile was read from or last saved to, for log
  // lines about its fields; empty when there is none.
  virtual std::wstring ProfileFile() { return {}; }
};

// The in-memory stand-in.
class cStandInSceneProfile : public iSceneFlowProfile {
 public:
  bool HasCurrentProfile() override { return exists; }
  cResumeFields GetFields() override { return fields; }
  void SetFields(const cResumeFields& f) override { fields = f; }
  bool IsScenePassed(int scene) override { return scene >= 0 && scene < 100 && passed[scene]; }
  bool TestSceneBit(int scene, int bit) override {
    return scene >= 0 && scene < 100 && bit >= 0 && bit < 32 && (bits[scene] >> bit & 1u) != 0;
  }
  void SyncInventory() override { ++inventorySyncs; }

  bool exists = false;
  cResumeFields fields;
  bool passed[100] = {};
  unsigned bits[100] = {};
  int inventorySyncs = 0;
};

iSceneFlowProfile& SceneFlowProfile();
cStandInSceneProfile& StandInSceneProfile();
void SetSceneFlowProfile(iSceneFlowProfile* profile);  // not owned; nullptr restores the player profiles
