#pragma once

#include <string>
#include <vector>

#include "engine/core/cPrefetchQueue.h"
#include "engine/sound/cFMODPlayer.h"

// Opens and decodes a known list of sounds on worker threads, a few sounds
// ahead of the thread that loads them into the sound engine, in the list's
// order: streams opened (their first page read; their decoder opens at
// their first use), samples loaded (their headers read; they decode at
// their first play). The engine's records are only ever made on the thread that
// calls LoadInto, so loading through it makes exactly the records, the log
// lines and the order of loading without it; only the waiting is shorter.
// While a data archive is open, sounds come from it and load as usual.
class cSoundPrefetch {
 public:
  struct cRequest {
    std::wstring path;
    bool stream = false;
  };

  explicit cSoundPrefetch(std::vector<cRequest> requests, int workers = 0);

  // As cSoundEngine::LoadSound(path, id, strictId, stream): when `path` (as
  // a stream or not) is the next sound of the list (sounds skipped on the
  // way are dropped), the engine takes the file opened ahead; any other
  // sound loads as usual.
  bool LoadInto(const wchar_t* path, int id, bool strictId, bool stream);

  int GetWorkerCount() const { return queue.GetWorkerCount(); }

 private:
  const std::vector<cRequest> requests;
  const bool openAhead;
  cPrefetchQueue<cFMODPlayer::cOpenedSound> queue;  // last: its workers read the two above
};
