#include "PresetFile.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

#include "FileSystem.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#endif

namespace {

#if defined(_WIN32)
const char kSeparators[] = "/\\";
#else
const char kSeparators[] = "/";
#endif

// Puts the finished temporary file in place of the target in one step, also
// when a preset of that name exists (the C runtime's rename refuses that on
// Windows).
bool replaceWith(const std::string& from, const char* to) {
#if defined(_WIN32)
  return MoveFileExA(from.c_str(), to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
  return std::rename(from.c_str(), to) == 0;
#endif
}

// Creates path for writing only when nothing is there yet, so a temporary
// name never takes over someone else's file. The system C runtime of Windows
// knows no "x" mode.
FILE* createNew(const std::string& path) {
#if defined(_WIN32)
  const int descriptor = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  FILE* file = _fdopen(descriptor, "wb");
  if (!file) _close(descriptor);
  return file;
#else
  return std::fopen(path.c_str(), "wbx");
#endif
}

// A name no preset listing picks up: hidden, and without the preset extension.
std::string temporaryName(const std::string& folder, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const unsigned long long stamp =
      (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
  return folder + ".preset-save-" + std::to_string(stamp) + "-" + std::to_string(counter++) + "-" +
         std::to_string(attempt) + ".tmp";
}

}  // namespace

bool PresetFile::writeReplacing(const char* path, const void* data, size_t size) {
  if (!path || !*path) return false;
  const std::string target = path;
  const size_t slash = target.find_last_of(kSeparators);
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);

  std::string temporary;
  FILE* file = nullptr;
  for (unsigned attempt = 0; attempt < 8 && !file; ++attempt) {
    temporary = temporaryName(folder, attempt);
    file = createNew(temporary);
  }
  if (!file) return false;
  bool written = std::fwrite(data, 1, size, file) == size;
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (written && replaceWith(temporary, path)) return true;
  std::remove(temporary.c_str());
  return false;
}

long long PresetFile::read(const char* path, size_t maxSize, std::vector<unsigned char>& bytes) {
  return FileSystem::readRegularFile(path, maxSize, bytes);
}

void PresetFile::swapWords(void* words, size_t count) {
  unsigned char* p = static_cast<unsigned char*>(words);
  for (size_t i = 0; i < count; ++i, p += 4) {
    unsigned char t = p[0];
    p[0] = p[3];
    p[3] = t;
    t = p[1];
    p[1] = p[2];
    p[2] = t;
  }
}
