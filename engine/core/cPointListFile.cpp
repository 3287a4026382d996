#include "engine/core/cPointListFile.h"

#include "engine/core/Utils.h"
#include "platform/system/Text.h"

cPointListFile::OpenResult cPointListFile::Open(const wchar_t* file) {
  if (!file || !*file) return OpenResult::NoName;
  if (plat::EqualNoCase(file, fileName.c_str())) {
    reader.Rewind();
    return OpenResult::Opened;
  }
  if (!reader.Open(file, -1)) {
    fileName = L"noname";
    return OpenResult::Failed;
  }
  fileName = file;
  return OpenResult::Opened;
}

int cPointListFile::ReadSection(const wchar_t* beginName, const wchar_t* endName,
                                const std::function<void(const Vec2&)>& visit) {
  if (!beginName || !endName) return 0;
  bool inside = false;
  int count = 0;
  while (cIniFileReader* record = reader.NextRecord()) {
    const wchar_t* line = record->GetValue();
    if (!inside) {
      inside = plat::EqualNoCase(line, beginName);
      continue;
    }
    if (plat::EqualNoCase(line, endName)) break;
    // Bounded: a point has two components whatever the line holds.
    float xy[2] = {0, 0};
    ParseFloats(xy, 2, line, L';');
    if (visit) visit(Vec2{xy[0], xy[1]});
    ++count;
  }
  return count;
}
