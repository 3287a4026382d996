/*
 * Opens a list of sound files ahead through a queue with the given number of workers; LoadInto
 * hands each opened file to cSoundEngine::LoadSound, and a sound not found in the list is loaded
 * the ordinary way.
 */
#include "engine/sound/cSoundPrefetch.h"

#include "engine/core/cPAKFileManager.h"
#include "engine/sound/cSoundEngine.h"

cSoundPrefetch::cSoundPrefetch(std::vector<cRequest> list, int workers)
    : requests(std::move(list)),
      // An archive's entries are read by the load itself, on its thread; a
      // game without sound output loads nothing.
      openAhead(cPAKFileManager::GetInstance().GetCurrent() == nullptr && cSoundEngine::GetInstance().HasEngine()),
      queue(requests.size(),
            [this](size_t i) {
              if (!openAhead) return cFMODPlayer::cOpenedSound();
              return cFMODPlayer::cOpenedSound::Open(requests[i].path.c_str(), requests[i].stream);
            },
            workers) {}

bool cSoundPrefetch::LoadInto(const wchar_t* path, int id, bool strictId, bool stream) {
  cSoundEngine& engine = cSoundEngine::GetInstance();
  if (path == nullptr) return engine.LoadSound(path, id, strictId, stream);
  // Searches forward only, from the queue's next request, so loads should come in list order. Path
  // and stream flag must both match.
  size_t found = queue.Next();
  while (found < requests.size() && (requests[found].path != path || requests[found].stream != stream)) ++found;
  if (found >= requests.size()) return engine.LoadSound(path, id, strictId, stream);
  cFMODPlayer::cOpenedSound opened = queue.Take(found);
  return engine.LoadSound(path, id, strictId, stream, &opened);
}
