#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/GuiRenderSeam.h"
#include "engine/gui/cParticle.h"
#include "engine/gui/iGUIComponent.h"

// The base of the particle emitters: a component that owns a fixed pool of
// sprite records and, when its menu draws it, turns the particles queued
// for this frame into sprites for the batcher. Spawning (Simulate) and the
// particles themselves belong to the emitters built on it.
class iParticleEmitter : public iGUIComponent {
 public:
  iParticleEmitter() = default;
  ~iParticleEmitter() override = default;

  // Allocates n sprite records (n of 0 or less is ignored); at most that
  // many sprites are drawn per frame, draw copies included.
  void SetMaxParticles(int n);
  int GetMaxParticles() const { return maxParticles; }
  void Start() { running = true; }
  // Spawning stops and the two warm-up frames are armed again; live
  // particles go on living and are drawn.
  void Stop();
  bool IsRunning() const { return running; }
  int GetWarmUpFrames() const { return warmUpFrames; }
  int GetTextureFilter() const { return filter; }
  int GetSourceBlend() const { return srcBlend; }
  int GetDestBlend() const { return destBlend; }

  // The particle sprites queued since the last call; the count restarts.
  static int TakeDrawnCount();

  void Render() override;
  // Skips the warm-up frames of a started emitter, then spawns.
  void Update() override;
  using iGUIComponent::SetRenderStates;
  // Keeps the blend pair only: the emitter always draws clamped and
  // modulated.
  void SetRenderStates(int addressMode, int srcBlend, int destBlend, int colorOp, int colorArg1,
                       int colorArg2) override;
  void SetTextureFilter(int filter) override;
  iParticleEmitter* AsParticleEmitter() override { return this; }
  // The spawn step.
  virtual void Simulate() {}

  // The sprite record of draw slot i (tests and tools), or null.
  const cSprite* GetSpriteRecord(int i) const {
    return i >= 0 && i < maxParticles && sprites ? &sprites[size_t(i)] : nullptr;
  }
  int GetDrawListSize() const { return int(drawList.size()); }

 protected:
  // The particle behind a draw-list entry, or null when the entry no longer
  // names a live particle.
  virtual const cParticle* GetDrawnParticle(int index) const = 0;

  std::unique_ptr<cSprite[]> sprites;
  int maxParticles = 0;
  // Set when the particles or the draw list changed since the last Render
  // otherwise than by new ones at their ends (an update that moved them, a
  // clear): the next Render fills every record anew. Left clear, the
  // records the last Render filled still show the front of the draw list
  // and only the entries after them are filled.
  bool particlesChanged = true;
  bool running = false;
  int warmUpFrames = 2;
  int filter = 1;
  int srcBlend = 5;   // source alpha
  int destBlend = 2;  // one: additive by default
  // Positions in the emitter's particle list, in drawing order; one particle
  // may stand here several times (draw copies).
  std::vector<int> drawList;

 private:
  // What a Render filled the records with and how far it got: the settings
  // every record shares, the pictures of the emitter's textures, and the
  // draw-list entries walked, slots taken and records filled.
  struct cFill {
    Vec2 seen{0, 0};
    int layer = 0, srcBlend = 0, destBlend = 0, filter = 0;
    uint64_t pictures = 0;
    size_t entries = 0;
    int slots = 0, records = 0;
    // The blend pair, layer and filter: what every record is stamped with.
    bool SameStamp(const cFill& o) const;
    // Those, the seen size and the pictures: everything a record is filled
    // from besides its particle.
    bool SameSettings(const cFill& o) const;
  };
  // Fills the records from the draw list on from where `fill` stands and
  // moves it on. `find` answers the particle of a draw-list entry or null;
  // `findFour` sets the particles of four entries in a row and answers
  // whether all four are there.
  template <class Find, class FindFour>
  void Fill(cFill& fill, const Find& find, const FindFour& findFour);

  cFill lastFill;
  // The front records holding the blend pair, layer and filter of
  // `lastFill`: they are written once, not every frame.
  int stampedRecords = 0;
  static int drawnCount;
};
