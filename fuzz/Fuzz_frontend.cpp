// Fuzzes the front end's XML readers: the strategy guide (its strict walk
// over the parsed file and its page queries) and the interview's caption
// lists with their lookup by frame. The first byte picks the reader; the
// rest is the file, written to a private temporary file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/cLog.h"
#include "fuzz/FuzzScratchFile.h"
#include "game/frontend/cCaptionList.h"
#include "game/frontend/cStrategyGuide.h"
#include "platform/system/Text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::MakeScratchFile("fuzz_frontend");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzsupport::WriteScratchFile(data + 1, size - 1);
  const std::wstring path = plat::FromUtf8(fuzzsupport::ScratchPath());
  if (data[0] % 2 == 0) {
    cStrategyGuide guide;
    guide.Load(path.c_str());
    const int pages = guide.GetPageCount();
    for (int n = -1; n <= pages + 1; ++n) {
      guide.GetPage(n);
      guide.GetChapterOfPage(n);
    }
    for (int i = -1; i <= static_cast<int>(guide.GetChapters().size()); ++i) guide.GetFirstPageOfChapter(i);
  } else {
    cCaptionList list;
    list.LoadSubtitles(path.c_str());
    for (int frame = -2; frame < 300; frame += 7) list.Find(frame);
  }
  return 0;
}
