// Fuzzes the UTF-16 file reader and the key=value record reader with the
// parsers that run over record values (number lists, float lists, vectors),
// and the text table built from the records.
//
// The first byte picks the cipher mode (-1..2); the rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Utils.h"
#include "engine/core/cIniFileReader.h"
#include "engine/core/cLog.h"
#include "engine/core/cTextTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cLog::GetInstance().SetPath(L"/dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 4 - 1;
  cIniFileReader reader;
  if (!reader.OpenBytes(data + 1, size - 1, mode)) return 0;
  cTextTable table;
  table.Unregister();
  int records = 0;
  while (cIniFileReader* record = reader.NextRecord()) {
    table.Add(record->GetValue(), record->GetKey());
    std::vector<int> numbers;
    ParseNumberVector(record->GetValue(), &numbers);
    float point[2];
    ParseFloats(point, 2, record->GetValue(), L';');
    Vec3 vector;
    ParseVec3(&vector, record->GetValue(), L';');
    if (++records > 100000) break;  // a reader that never ends would be a finding
  }
  reader.Rewind();
  if (reader.NextRecord() != nullptr) table.Get(reader.GetKey());
  return 0;
}
