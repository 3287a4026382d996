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
#include "game/frontend/cCaptionList.h"
#include "game/frontend/cStrategyGuide.h"
#include "platform/system/Text.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cLog::GetInstance().SetPath(L"/dev/null");
  char name[] = "/tmp/fuzz_frontend_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) std::abort();
  close(fd);
  g_path = name;
  std::atexit([] { unlink(g_path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FILE* file = std::fopen(g_path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(data + 1, 1, size - 1, file);
  std::fclose(file);
  const std::wstring path = plat::FromUtf8(g_path);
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
    list.Load(path.c_str(), "subtitles");
    for (int frame = -2; frame < 300; frame += 7) list.Find(frame);
  }
  return 0;
}
