#include "engine/core/cFileWriter.h"

#include <algorithm>
#include <new>

#include "engine/core/FileWriterLog.h"
#include "engine/core/cLog.h"
#include "platform/system/Files.h"

namespace {

// The folder part of a path ("." when it names none).
std::wstring FolderOf(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"/\\");
  if (cut == std::wstring::npos) return L".";
  if (cut == 0) return L"/";
  return path.substr(0, cut);
}

}  // namespace

cFileWriter::cFileWriter() { Reserve(kInitialCapacity); }

cFileWriter::~cFileWriter() {
  if (open) Close();
}

void cFileWriter::Open(const wchar_t* newPath, bool append, int mode) {
  if (newPath == nullptr || open) return;
  cipherMode = mode;
  path = newPath;
  flushed.clear();
  if (plat::IsFolder(FolderOf(path))) {
    open = true;
    // Appending keeps what the file holds; a missing file starts empty.
    if (append && !plat::ReadWholeFile(path, flushed, plat::FileKind::UserFile)) flushed.clear();
  } else {
    plat::NoteWriteOutcome(path, false);  // this save fails as surely as a failed write
  }
  // A new file starts with exactly one mark: units left over from an earlier
  // failed Open are dropped so that they cannot end up in the text.
  count = 0;
  Put(0xFEFF);
}

bool cFileWriter::Close() {
  if (!open) return false;
  open = false;
  const bool written = plat::WriteFileAtomic(path, flushed.data(), flushed.size());
  if (!written) {
    LogError(filewriter_log::kShortWrite);
    LogDataFile(path);
  }
  flushed.clear();
  flushed.shrink_to_fit();
  return written;
}

void cFileWriter::Put(wchar_t unit) {
  if (count >= capacity) return;  // only after a failed Reserve
  buffer[count++] = static_cast<unsigned short>(unit);
  if (count == capacity) Reserve(capacity + kGrowth);
}

void cFileWriter::Reserve(int newCapacity) {
  if (newCapacity < 1) return;
  try {
    std::vector<unsigned short> grown(static_cast<size_t>(newCapacity));
    count = std::min(count, newCapacity);
    std::copy(buffer.begin(), buffer.begin() + count, grown.begin());
    buffer.swap(grown);
    capacity = newCapacity;
  } catch (const std::bad_alloc&) {
    LogError(filewriter_log::kNoMemory);  // keep the old buffer and its units
  }
}

bool cFileWriter::Flush() {
  if (!open) return false;
  if (count > 0) {
    cipher.Encode(buffer.data(), count, cipherMode);
    try {
      const size_t start = flushed.size();
      flushed.resize(start + 2 * static_cast<size_t>(count));
      unsigned char* out = flushed.data() + start;
      for (int i = 0; i < count; ++i) {
        *out++ = static_cast<unsigned char>(buffer[i] & 0xFF);
        *out++ = static_cast<unsigned char>(buffer[i] >> 8);
      }
    } catch (const std::bad_alloc&) {
      LogError(filewriter_log::kShortWrite);  // a short write: the units are lost, the writer goes on
    }
    count = 0;
  }
  return true;
}
