/*
 * Packs the files of one folder into a single archive and reads them back by name. An archive is a
 * plain header, a directory of 76-byte entries and the files' data; the directory and the data
 * have every byte shifted by an amount the header holds. Create scans the folder, works out the
 * offsets and then writes everything at once. OpenA loads only the header and the directory; the
 * data is fetched later, either entry by entry or in one block by Preload, after which ReadEntryA
 * answers from memory. The lookup lists point into the directory, and entryData points into one of
 * two buffers, so Reset drops them all together.
 */
#include "engine/core/cPAKFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include "engine/core/PAKFileLog.h"
#include "engine/core/Utils.h"
#include "engine/core/cLog.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/system/Text.h"

namespace {

constexpr uint32_t kLinkMark = 0x4B415021;  // any non-zero value marks a written entry

// Stores the lowest byte first whatever the byte order of the machine: 0x01020304 becomes 04 03 02
// 01. GetU32 must stay its exact inverse.
void PutU32(unsigned char* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t GetU32(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// The header is written unshifted, because a reader needs direction and amount from it before it
// can unshift anything else. The offsets here and in DecodeHeader must change together.
void EncodeHeader(const cPAKHeader& header, unsigned char* out) {
  std::memcpy(out, header.tag, 4);
  PutU32(out + 4, header.reserved);
  uint32_t version;
  // Copies the four bytes of the version as they stand, with no numeric conversion, so the bit
  // pattern survives the round trip.
  std::memcpy(&version, &header.version, 4);
  PutU32(out + 8, version);
  PutU32(out + 12, header.count);
  out[16] = header.direction;
  out[17] = header.amount;
  std::memcpy(out + 18, header.filler, 10);
  PutU32(out + 28, header.reserved2);
}

cPAKHeader DecodeHeader(const unsigned char* in) {
  cPAKHeader header;
  std::memcpy(header.tag, in, 4);
  header.reserved = GetU32(in + 4);
  const uint32_t version = GetU32(in + 8);
  std::memcpy(&header.version, &version, 4);
  header.count = GetU32(in + 12);
  header.direction = in[16];
  header.amount = in[17];
  std::memcpy(header.filler, in + 18, 10);
  header.reserved2 = GetU32(in + 28);
  return header;
}

// Fills 64 + 4 + 4 + 4 = 76 bytes, which is kBytes. The result is still plain; Create shifts it
// afterwards.
void EncodeEntry(const cPAKEntry& entry, unsigned char* out) {
  std::memcpy(out, entry.name, cPAKEntry::kNameBytes);
  PutU32(out + 64, entry.size);
  PutU32(out + 68, entry.offset);
  PutU32(out + 72, entry.link);
}

cPAKEntry DecodeEntry(const unsigned char* in) {
  cPAKEntry entry;
  std::memcpy(entry.name, in, cPAKEntry::kNameBytes);
  entry.name[cPAKEntry::kNameBytes - 1] = '\0';  // a damaged name still ends
  entry.size = GetU32(in + 64);
  entry.offset = GetU32(in + 68);
  entry.link = GetU32(in + 72);
  return entry;
}

// The size of an open file in bytes, -1 when it cannot be told.
long long FileSize(FILE* file) {
  // The rewind matters to OpenA, which reads the header straight after asking for the size. A
  // failed ftell also comes back as -1.
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::rewind(file);
  return size;
}

// A name that can be written as a file of the current folder: no folder part,
// no "." or "..". Archives hold plain file names only; anything else would
// let an archive write outside the folder it is extracted to.
bool IsPlainFileName(const char* name) {
  // Both slashes count as folder separators on every platform, so an archive gives the same answer
  // wherever it is extracted.
  const std::string_view text(name);
  return !text.empty() && text != "." && text != ".." && text.find_first_of("/\\") == text.npos;
}

}  // namespace

// The cast wraps the sum modulo 256. With direction 1 and amount 200, a plain 100 gives 300,
// stored as 44; Unshift computes 44 - 200 = -156, which wraps back to 100.
unsigned char cPAKFile::Shift(unsigned char plain) const {
  return static_cast<unsigned char>(header.direction == 1 ? plain + header.amount : plain - header.amount);
}

// Must undo Shift for every byte value. The result does not depend on the byte's position, so any
// range of the archive can be unshifted by itself.
unsigned char cPAKFile::Unshift(unsigned char stored) const {
  return static_cast<unsigned char>(header.direction == 1 ? stored - header.amount : stored + header.amount);
}

// Returns the object to its empty state. The lookup lists go before the directory they point into,
// and any entry data handed out earlier becomes invalid.
void cPAKFile::Reset() {
  FreeEntry();
  FreePreload();
  folder.clear();
  path.clear();
  pathW.clear();
  directory.clear();
  header = cPAKHeader();
}

// --- Writing ----------------------------------------------------------------

bool cPAKFile::Create(const char* sourceFolder, const char* pakPath) {
  // The order is fixed: ScanFolder chooses the shift and fills the directory, ComputeOffsets needs
  // the final number of entries, and only then is the size of the archive known. Whatever archive
  // was open before is dropped, even when a path is null.
  Reset();
  if (sourceFolder == nullptr || pakPath == nullptr) {
    LogError(pakfile_log::kCreateNullPath);
    return false;
  }
  folder = sourceFolder;
  path = pakPath;
  pathW = plat::FromUtf8(path);
  if (!ScanFolder()) {
    LogError(pakfile_log::kCreateScanFailed);
    return false;
  }
  if (!ComputeOffsets()) {
    LogError(pakfile_log::kCreateOffsetsFailed);
    return false;
  }
  // The archive is built in memory and written in one piece, so that a
  // failed copy never leaves a half-written archive behind.
  std::vector<unsigned char> bytes;
  try {
    // ComputeOffsets lays the data out in directory order, so the end of the last entry is the
    // size of the whole archive. The sum cannot overflow, since totals beyond 32 bits were refused
    // there. With no entries the archive is the header and one byte.
    const cPAKEntry* last = directory.empty() ? nullptr : &directory.back();
    bytes.assign(last != nullptr ? last->offset + last->size : cPAKHeader::kBytes + 1, 0);
  } catch (const std::bad_alloc&) {
    LOG_ERROR();
    return false;
  }
  EncodeHeader(header, bytes.data());
  unsigned char* at = bytes.data() + cPAKHeader::kBytes;
  for (const cPAKEntry& entry : directory) {
    EncodeEntry(entry, at);
    for (int i = 0; i < cPAKEntry::kBytes; ++i) at[i] = Shift(at[i]);
    at += cPAKEntry::kBytes;
  }
  for (const cPAKEntry& entry : directory) {
    std::vector<unsigned char> data;
    const std::wstring source = plat::FromUtf8(folder + "/" + entry.name);
    // The size is compared with the one seen during the scan: a file that grew since then would be
    // copied over its neighbour's data, or past the end of the buffer.
    if (!plat::ReadWholeFile(source, data, plat::FileKind::Archive) || data.size() != entry.size) {
      LogError(pakfile_log::kCreateSourceUnreadable);
      return false;
    }
    std::transform(data.begin(), data.end(), bytes.begin() + entry.offset, [this](unsigned char b) { return Shift(b); });
  }
  if (!plat::WriteFileAtomic(pathW, bytes.data(), bytes.size())) {
    LogError(pakfile_log::kCreateCannotWrite);
    return false;
  }
  return true;
}

bool cPAKFile::ScanFolder() {
  // The shift and filler come from the program's generator; it is not
  // reseeded here, so that runs stay repeatable.
  header = cPAKHeader();
  // The draws come in a fixed order: direction, amount, then the filler. Reordering them would
  // change the archive made from the same generator state.
  header.direction = plat::Rand() % 2 == 0 ? 1 : 0;
  header.amount = static_cast<uint8_t>(plat::Rand() % 256);
  for (uint8_t& byte : header.filler) byte = static_cast<uint8_t>(plat::Rand() % 256);
  directory.clear();
  if (folder.empty()) {
    LogError(pakfile_log::kScanNoFolder);
    return false;
  }
  std::error_code error;
  std::vector<std::filesystem::directory_entry> items;
  for (const auto& item : std::filesystem::directory_iterator(plat::NativePath(plat::FromUtf8(folder)), error)) {
    items.push_back(item);
  }
  // A folder that cannot be opened gives an empty range and sets the error, so the check has to
  // follow the loop; otherwise it would pass for an empty folder.
  if (error) {
    LogError(pakfile_log::kScanListFailed);
    return false;
  }
  std::sort(items.begin(), items.end());  // the same archive from the same folder
  for (const auto& item : items) {
    const std::string name = item.path().filename().string();
    if (item.is_directory(error)) {
      LogError(pakfile_log::kScanSubfolder);  // archives hold no folders
      directory.clear();
      return false;
    }
    // Counted in bytes, not characters: 63 at most, so that the copy below, which includes the
    // closing zero, fits the 64-byte field.
    if (name.size() > cPAKEntry::kNameBytes - 1) {
      LogError(pakfile_log::kScanNameTooLong);
      directory.clear();
      return false;
    }
    cPAKEntry entry;
    std::memcpy(entry.name, name.c_str(), name.size() + 1);
    entry.size = static_cast<uint32_t>(item.file_size(error));
    entry.link = kLinkMark;
    // Inserting in front leaves the directory in reverse name order: files a, b, c are stored as
    // c, b, a. OpenA turns the order round again when it reads them.
    directory.insert(directory.begin(), entry);
  }
  header.count = static_cast<uint32_t>(directory.size());
  return true;
}

// Data starts one byte after the directory. Two files of 10 and 20 bytes, with a 32-byte header,
// give 32 + 1 + 2 * 76 = 185 for the first, 195 for the second and an end at 215. The running sum
// is 64 bits wide so that passing the 32-bit limit is noticed rather than wrapped.
bool cPAKFile::ComputeOffsets() {
  uint64_t offset = cPAKHeader::kBytes + 1 + uint64_t{cPAKEntry::kBytes} * directory.size();
  for (cPAKEntry& entry : directory) {
    entry.offset = static_cast<uint32_t>(offset);
    offset += entry.size;
    if (offset > std::numeric_limits<uint32_t>::max()) return false;  // offsets are 32 bits
  }
  return true;
}

// --- Reading ----------------------------------------------------------------

bool cPAKFile::Open(const wchar_t* widePath) {
  if (widePath == nullptr) {
    LogError(pakfile_log::kOpenNullPath);
    return false;
  }
  return OpenA(plat::ToUtf8(widePath).c_str());
}

// Reads the header and the directory, then closes the file; later reads open it again by path.
// Each failure leaves the directory empty, so no name is found afterwards.
bool cPAKFile::OpenA(const char* narrowPath) {
  Reset();
  if (narrowPath == nullptr || narrowPath[0] == '\0') {
    LogError(pakfile_log::kOpenEmptyPath);
    return false;
  }
  path = narrowPath;
  pathW = plat::FromUtf8(path);
  FILE* file = plat::OpenForReading(pathW, plat::FileKind::Archive);
  if (file == nullptr) {
    LogError(pakfile_log::kOpenFailed);
    return false;
  }
  const long long fileSize = FileSize(file);
  unsigned char raw[cPAKHeader::kBytes];
  if (fileSize < cPAKHeader::kBytes || std::fread(raw, 1, sizeof(raw), file) != sizeof(raw)) {
    std::fclose(file);
    LOG_ERROR();
    return false;
  }
  header = DecodeHeader(raw);
  // The directory must fit in the file before anything is allocated for it.
  const uint64_t directoryEnd = cPAKHeader::kBytes + uint64_t{cPAKEntry::kBytes} * header.count;
  // With a 32-byte header, a file of 1000 bytes has room for 12 entries (32 + 912 = 944); a count
  // of 13 needs 1020 and is refused. The product is computed in 64 bits, so a huge count cannot
  // wrap to a small one.
  if (directoryEnd > static_cast<uint64_t>(fileSize)) {
    std::fclose(file);
    LOG_ERROR();
    directory.clear();
    return false;
  }
  std::vector<unsigned char> bytes(static_cast<size_t>(directoryEnd - cPAKHeader::kBytes));
  const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (got != bytes.size()) {
    LOG_ERROR();
    return false;
  }
  for (unsigned char& byte : bytes) byte = Unshift(byte);
  directory.reserve(header.count);
  for (uint32_t i = 0; i < header.count; ++i) {
    const cPAKEntry entry = DecodeEntry(bytes.data() + size_t{i} * cPAKEntry::kBytes);
    // The sum is taken in 64 bits for the same reason. Sizes above INT32_MAX are refused because
    // ReadEntryA reports the size as an int.
    if (uint64_t{entry.offset} + entry.size > static_cast<uint64_t>(fileSize) || entry.size > INT32_MAX) {
      LOG_ERROR();  // data outside the file: the archive is damaged
      directory.clear();
      return false;
    }
    directory.push_back(entry);
  }
  std::reverse(directory.begin(), directory.end());  // each entry went in front
  return true;
}

bool cPAKFile::ReadPlainBytes(uint32_t offset, uint32_t size, std::vector<unsigned char>& out,
                              const cReadLines& lines) const {
  // Each call opens and closes the file itself, so no handle is held between reads. The caller
  // supplies the log lines, so a report names the operation that failed. When the answer is false,
  // the output may hold partial, still shifted bytes and must be discarded.
  FILE* file = plat::OpenForReading(pathW, plat::FileKind::Archive);
  if (file == nullptr) {
    LogError(lines.cannotOpen);
    return false;
  }
  // The file may have changed since it was opened: check again.
  const long long fileSize = FileSize(file);
  if (fileSize < 0 || uint64_t{offset} + size > static_cast<uint64_t>(fileSize)) {
    std::fclose(file);
    LOG_ERROR();
    return false;
  }
  try {
    out.assign(size, 0);
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    if (lines.noMemory != nullptr)
      LogError(*lines.noMemory);
    else
      LOG_ERROR();
    return false;
  }
  const bool ok = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
                  std::fread(out.data(), 1, size, file) == size;
  std::fclose(file);
  if (!ok) {
    LOG_ERROR();
    return false;
  }
  for (unsigned char& byte : out) byte = Unshift(byte);
  return true;
}

// Reads the data of all entries as one block. Entries at 185 (10 bytes) and 195 (20 bytes) give
// start 185 and end 215, so 30 bytes are read and the second entry begins at index 10. The answer
// is the number of bytes held; 0 means failure, but also an archive whose files are all empty.
int cPAKFile::Preload() {
  if (path.empty()) {
    LogError(pakfile_log::kPreloadNoArchive);
    return 0;
  }
  FreePreload();
  // The data area runs from the smallest offset to the furthest end; for an
  // archive written by Create that is the sum of the entries' sizes.
  uint64_t start = std::numeric_limits<uint32_t>::max();
  uint64_t end = 0;
  for (const cPAKEntry& entry : directory) {
    start = std::min<uint64_t>(start, entry.offset);
    end = std::max<uint64_t>(end, uint64_t{entry.offset} + entry.size);
    // Both lists start out with every entry: ReadEntryA uses up the first and leaves the second
    // whole. They point into the directory, which must not change while they are in use.
    firstLookup.push_back(&entry);
    secondLookup.push_back(&entry);
  }
  if (directory.empty() || end <= start) {
    LogError(pakfile_log::kPreloadNothing);  // nothing to hold
    if (directory.empty()) return 0;
    // Reached only when all entries are empty and share one offset; it makes the length to read
    // zero.
    start = end;
  }
  preloadStart = static_cast<uint32_t>(start);
  if (!ReadPlainBytes(preloadStart, static_cast<uint32_t>(end - start), preloaded,
                      {pakfile_log::kPreloadCannotOpen, &pakfile_log::kPreloadNoMemory})) {
    // Clears the lists as well, so that ReadEntryA goes back to reading single entries from the
    // file.
    FreePreload();
    return 0;
  }
  // An archive of empty files is preloaded too, with nothing to read.
  return static_cast<int>(preloaded.size());
}

void cPAKFile::FreePreload() {
  // Entry data that lies in the preloaded block would dangle once the block is freed, so it is
  // forgotten first. Data held in entryBuffer is kept.
  if (!preloaded.empty() && entryData != nullptr && entryData != entryBuffer.data()) {
    entryData = nullptr;
    entrySize = 0;
  }
  preloaded.clear();
  preloaded.shrink_to_fit();
  firstLookup.clear();
  secondLookup.clear();
  preloadStart = 0;
}

void cPAKFile::FreeEntry() {
  entryBuffer.clear();
  entryBuffer.shrink_to_fit();
  entryData = nullptr;
  entrySize = 0;
}

// Ignores case and returns the first match in directory order. The pointer is good until the
// directory changes.
const cPAKEntry* cPAKFile::FindEntry(const char* name) const {
  for (const cPAKEntry& entry : directory) {
    if (plat::EqualNoCase(std::string_view(entry.name), std::string_view(name))) return &entry;
  }
  return nullptr;
}

const cPAKEntry* cPAKFile::FindInList(std::vector<const cPAKEntry*>& list, const char* name, bool take) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (plat::EqualNoCase(std::string_view((*it)->name), std::string_view(name))) {
      // The entry is copied out before the erase, which makes the iterator invalid.
      const cPAKEntry* entry = *it;
      if (take) list.erase(it);
      return entry;
    }
  }
  return nullptr;
}

bool cPAKFile::Exists(const wchar_t* name) const {
  if (name == nullptr) {
    LogError(pakfile_log::kExistsNullName);
    return false;
  }
  const std::string narrow = plat::ToUtf8(name);
  if (!secondLookup.empty() || !firstLookup.empty()) {
    // Searches the second list, because the first one loses entries as they are read and would
    // deny files that are still available.
    for (const cPAKEntry* entry : secondLookup) {
      if (plat::EqualNoCase(std::string_view(entry->name), narrow)) return true;
    }
    return false;
  }
  return FindEntry(narrow.c_str()) != nullptr;
}

int cPAKFile::ReadEntry(const wchar_t* name) {
  if (name == nullptr) {
    LogError(pakfile_log::kReadNullName);
    return 0;
  }
  return ReadEntryA(plat::ToUtf8(name).c_str());
}

// Leaves the entry in entryData and entrySize and returns its size. Since 0 stands for failure and
// for an empty file alike, the caller cannot tell them apart by the result.
int cPAKFile::ReadEntryA(const char* name) {
  if (name == nullptr) {
    LOG_ERROR();
    return 0;
  }
  if (!secondLookup.empty()) {
    // Each name is served once from the first list, then from the second.
    const cPAKEntry* entry = FindInList(firstLookup, name, true);
    // If two entries differ only in case, the first request gets the first one, the second request
    // the other, and from the third on it is the first again.
    if (entry == nullptr) entry = FindInList(secondLookup, name, false);
    if (entry == nullptr) {
      LogError(pakfile_log::kReadNotPreloaded);
      return 0;
    }
    // No copy is made: the pointer leads into the preloaded block and lasts until FreePreload.
    // Offsets count from the start of the archive, hence the subtraction.
    entryData = preloaded.data() + (entry->offset - preloadStart);
    entrySize = static_cast<int>(entry->size);
    return entrySize;
  }
  if (path.empty() || name[0] == '\0') {
    LogError(path.empty() ? pakfile_log::kReadNoArchive : pakfile_log::kReadEmptyName);
    return 0;
  }
  // The previous entry is released before the search, so its data is gone even when the new name
  // is not found.
  FreeEntry();
  const cPAKEntry* entry = FindEntry(name);
  if (entry == nullptr) {
    LogError(pakfile_log::kReadNotFound);
    return 0;
  }
  if (!ReadPlainBytes(entry->offset, entry->size, entryBuffer,
                      {pakfile_log::kReadCannotOpen, &pakfile_log::kReadNoMemory})) {
    FreeEntry();
    return 0;
  }
  entryData = entryBuffer.data();
  entrySize = static_cast<int>(entry->size);
  return entrySize;
}

// --- Extracting ---------------------------------------------------------------

bool cPAKFile::WriteEntryFile(const cPAKEntry& entry, const std::vector<unsigned char>& data,
                              const cLogLine& cannotWrite) const {
  // OpenA takes names as the archive holds them, so they are checked here, before one is used as a
  // path. The bare name puts the file in the current folder.
  if (!IsPlainFileName(entry.name)) {
    LOG_ERROR();
    return false;
  }
  if (!plat::WriteFileAtomic(plat::FromUtf8(entry.name), data.data(), data.size())) {
    LogError(cannotWrite);
    return false;
  }
  return true;
}

bool cPAKFile::Extract(const char* name) {
  if (path.empty()) {
    LogError(pakfile_log::kExtractNoArchive);
    return false;
  }
  if (name == nullptr || name[0] == '\0') {
    LogError(pakfile_log::kExtractEmptyName);
    return false;
  }
  // Unlike FindEntry, this comparison is case-sensitive: the name must match the stored one
  // exactly.
  const auto found = std::find_if(directory.begin(), directory.end(),
                                  [name](const cPAKEntry& entry) { return std::strcmp(entry.name, name) == 0; });
  if (found == directory.end()) {
    LogError(pakfile_log::kExtractNotFound);
    return false;
  }
  std::vector<unsigned char> data;
  return ReadPlainBytes(found->offset, found->size, data, {pakfile_log::kExtractCannotOpen, nullptr}) &&
         WriteEntryFile(*found, data, pakfile_log::kExtractCannotWrite);
}

// Stops at the first entry that cannot be read or written; files extracted before it stay on disk.
// It reads from the archive file even when the data is preloaded.
bool cPAKFile::ExtractAll() {
  if (path.empty()) {
    LogError(pakfile_log::kExtractAllNoArchive);
    return false;
  }
  for (const cPAKEntry& entry : directory) {
    std::vector<unsigned char> data;
    if (!ReadPlainBytes(entry.offset, entry.size, data, {pakfile_log::kExtractAllCannotOpen, nullptr}) ||
        !WriteEntryFile(entry, data, pakfile_log::kExtractAllCannotWrite))
      return false;
  }
  return true;
}
