#pragma once

// The readers under fuzzing take a path, so every input is written to one
// scratch file first. The file is made once per run and removed at exit; the
// game's log goes nowhere meanwhile.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/cLog.h"

namespace fuzzsupport {

inline std::string& ScratchPath() {
  static std::string path;
  return path;
}

// Call from LLVMFuzzerInitialize; `name` prefixes the file in /dev/shm (or
// /tmp).
inline void MakeScratchFile(const char* name) {
  cLog::GetInstance().SetPath(L"/dev/null");
  // Memory-backed when the system has it: every input is written once.
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
  std::string pattern = std::string(folder) + name + "_XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) std::abort();
  close(fd);
  ScratchPath() = pattern;
  std::atexit([] { unlink(ScratchPath().c_str()); });
}

// Replaces the scratch file's bytes with these.
inline void WriteScratchFile(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(ScratchPath().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
}

}  // namespace fuzzsupport
