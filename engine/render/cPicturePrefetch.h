#pragma once

#include <string>
#include <vector>

#include "engine/core/cPrefetchQueue.h"
#include "platform/gfx/TextureLoader.h"

class cTextureList;

// Reads and decodes a known list of pictures on worker threads, a few
// pictures ahead of the thread that makes the textures from them. The
// device is only ever called from the thread that calls LoadInto, in the
// list's order, so loading through it makes exactly the textures, the log
// lines and the order of loading without it; only the waiting is shorter.
class cPicturePrefetch {
 public:
  struct cRequest {
    std::wstring file;
    int format = 0;
    std::wstring atlas;  // the atlas description beside the picture; empty for a plain picture
    // Decoded at its first use (cTexture::LoadDeferred), not ahead: for a
    // plain picture that is loaded long before it is shown, if ever.
    bool atFirstUse = false;
  };

  // Starts decoding at once, for the resource manager's device. `workers`
  // 0 takes one thread fewer than the machine has (at least one, at most
  // four).
  explicit cPicturePrefetch(std::vector<cRequest> requests, int workers = 0);

  // As list.Load(file, format, atlas): when `file` (with this format and
  // atlas description) is the next picture of the list (pictures skipped on
  // the way are dropped), its texture is made from the prepared picture;
  // any other picture loads as usual. A picture decoded at its first use
  // is only read for its size here.
  bool LoadInto(cTextureList& list, const wchar_t* file, int format, const wchar_t* atlas = nullptr);
  // Every picture of the list not taken yet, in the list's order, as
  // LoadInto would load each. False when any of them failed to load.
  bool LoadAll(cTextureList& list);

  int GetWorkerCount() const { return queue.GetWorkerCount(); }

 private:
  const std::vector<cRequest> requests;
  const plat::DeviceCaps caps;
  cPrefetchQueue<plat::PreparedTexture> queue;  // last: its workers read the two above
};
