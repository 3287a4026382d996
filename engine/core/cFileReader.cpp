#include "engine/core/cFileReader.h"

#include <climits>
#include <cstdio>
#include <new>
#include <string>

#include "engine/core/FileReaderLog.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "engine/core/cPAKFileManager.h"
#include "platform/system/Files.h"

namespace {

constexpr unsigned short kLineFeed = 10;
constexpr unsigned short kCarriageReturn = 13;

// The file-name part of a path: archives name their entries without folders.
std::wstring FileNamePart(const wchar_t* path) {
  wchar_t name[kMaxPathChars] = {};
  SplitPathW(path, nullptr, 0, name, kMaxPathChars);
  return name;
}

}  // namespace

void cFileReader::Free() {
  units.clear();
  units.shrink_to_fit();
  loaded = false;
  count = 0;
  position = 0;
}

// The error line, then the line naming the file when there is one.
void cFileReader::ReportError(const cLogLine& at) const {
  LogError(at);
  LogDataFile(source);
}

bool cFileReader::Load(const wchar_t* path, int mode) {
  Free();
  cipherMode = mode;
  source.clear();
  if (path == nullptr) {
    LogError(filereader_log::kNullPath);
    return false;
  }
  source = path;
  if (cPAKFile* archive = cPAKFileManager::GetInstance().GetCurrent()) {
    const int size = archive->ReadEntry(FileNamePart(path).c_str());
    // An archive entry of an odd size is named, as it is not whole; its last
    // byte is ignored as on disk. One of a single byte is then also empty.
    if (size % 2 != 0) ReportError(filereader_log::kOddSize);
    if (size / 2 < 1) {
      ReportError(filereader_log::kEmptyEntry);
      return false;
    }
    return Decode(archive->GetEntryData(), static_cast<size_t>(size), mode, filereader_log::kNoMemoryArchive);
  }
  std::vector<unsigned char> bytes;
  bool readFailed = false;
  if (!plat::ReadWholeFile(path, bytes, plat::FileKind::Text, &readFailed)) {
    // A file that opened but could not be read to its end loads nothing:
    // the callers would otherwise take part of a file for the whole of it
    // (and write the missing settings back as defaults).
    ReportError(readFailed ? filereader_log::kShortRead : filereader_log::kCannotOpen);
    return false;
  }
  return Decode(bytes.data(), bytes.size(), mode, filereader_log::kNoMemory);
}

bool cFileReader::LoadBytes(const unsigned char* bytes, size_t size, int mode) {
  source.clear();
  return Decode(bytes, size, mode, filereader_log::kNoMemory);
}

bool cFileReader::Decode(const unsigned char* bytes, size_t size, int mode, const cLogLine& noMemory) {
  Free();
  cipherMode = mode;
  const size_t unitCount = size / 2;
  if (bytes == nullptr || unitCount < 1) return false;
  // An odd last byte is ignored: the whole units before it load.
  if (unitCount > static_cast<size_t>(INT_MAX)) {
    ReportError(noMemory);
    return false;
  }
  try {
    units.resize(unitCount);
  } catch (const std::bad_alloc&) {
    ReportError(noMemory);
    Free();
    return false;
  }
  for (size_t i = 0; i < unitCount; ++i) {
    units[i] = static_cast<unsigned short>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  count = static_cast<int>(unitCount);
  // A byte-order mark of either order becomes a line feed; the record reader
  // skips it as an empty line. Tested before deciphering, as the writer
  // scrambles its mark together with the text.
  if (units[0] == 0xFEFF || units[0] == 0xFFFE) units[0] = kLineFeed;
  decipher.Decode(units.data(), count, cipherMode);
  for (unsigned short& unit : units) {
    if (unit == kCarriageReturn) unit = kLineFeed;
  }
  position = 0;
  loaded = true;
  return true;
}

bool cFileReader::ReadUnit(wchar_t* out) {
  if (!loaded || count < 1 || position >= count || position < 0) return false;
  if (out != nullptr) *out = static_cast<wchar_t>(units[position]);
  ++position;
  return true;
}

void cFileReader::Seek(int newPosition) {
  if (loaded) position = newPosition;
}

bool cFileReader::HasMore() const { return loaded && position >= 0 && position < count; }

bool FileExists(const wchar_t* path) {
  if (path == nullptr) return false;
  if (cPAKFile* archive = cPAKFileManager::GetInstance().GetCurrent()) {
    return archive->Exists(FileNamePart(path).c_str());
  }
  return plat::CanReadFile(path);
}
