// Linux forms of the per-system primitives.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "SystemCalls.h"

extern char** environ;

namespace systemcalls {

namespace {

const char* nonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Reads XDG_DOCUMENTS_DIR from the user-dirs file, the form
// XDG_DOCUMENTS_DIR="$HOME/Documents" (a relative or empty value is ignored).
bool documentsFromUserDirs(const char* home, std::string& path) {
  std::string file;
  if (const char* config = nonEmptyEnv("XDG_CONFIG_HOME"))
    file = std::string(config) + "/user-dirs.dirs";
  else if (home)
    file = std::string(home) + "/.config/user-dirs.dirs";
  else
    return false;
  FILE* f = std::fopen(file.c_str(), "r");
  if (!f) return false;
  char line[1024];
  bool found = false;
  const char key[] = "XDG_DOCUMENTS_DIR=\"";
  while (!found && std::fgets(line, sizeof line, f)) {
    const char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (std::strncmp(p, key, sizeof key - 1) != 0) continue;
    p += sizeof key - 1;
    const char* end = std::strchr(p, '"');
    if (!end) continue;
    std::string value(p, end);
    if (value.compare(0, 5, "$HOME") == 0) {
      if (!home) continue;
      value = home + value.substr(5);
    }
    if (value.empty() || value[0] != '/') continue;
    path = value;
    found = true;
  }
  std::fclose(f);
  return found;
}

void trimTrailingSlashes(std::string& path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
}

// Creates the folder and any missing folder above it. True when it is a
// folder afterwards, also when another process made it meanwhile.
bool makeFolders(const std::string& path) {
  if (isFolder(path.c_str())) return true;
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash))) return false;
  createFolder(path.c_str());
  return isFolder(path.c_str());
}

}  // namespace

bool documentsFolder(std::string& path) {
  const char* home = nonEmptyEnv("HOME");
  if (const char* direct = nonEmptyEnv("XDG_DOCUMENTS_DIR")) {
    path = direct;
  } else if (!documentsFromUserDirs(home, path)) {
    if (!home) return false;
    path = std::string(home) + "/Documents";
  }
  trimTrailingSlashes(path);
  // A fresh account or a container may have none yet; the desktop's own
  // tools create it when missing, and so the preset folders can be made.
  // A relative value names no place of its own and is never created.
  if (path[0] != '/') return isFolder(path.c_str());
  return makeFolders(path);
}

bool programFilesFolder(std::string& path) {
  // Where a user installs data of programs without root: the XDG data home.
  if (const char* data = nonEmptyEnv("XDG_DATA_HOME")) {
    path = data;
  } else if (const char* home = nonEmptyEnv("HOME")) {
    path = std::string(home) + "/.local/share";
  } else {
    return false;
  }
  trimTrailingSlashes(path);
  return true;
}

bool listFolder(const char* folder, std::vector<DirectoryEntry>& entries) {
  DIR* dir = opendir(folder);
  if (!dir) return false;
  int fd = dirfd(dir);
  while (struct dirent* e = readdir(dir)) {
    DirectoryEntry entry;
    entry.name = e->d_name;
    if (e->d_type == DT_DIR) {
      entry.isDirectory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      entry.isDirectory = fstatat(fd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back(entry);
  }
  closedir(dir);
  return true;
}

bool isFolder(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool createFolder(const char* path) { return mkdir(path, 0777) == 0; }

long long fileLength(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  if (access(path, R_OK) != 0) return -1;
  return (long long)st.st_size;
}

long long readRegularFile(const char* path, size_t maxSize, std::vector<unsigned char>& bytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  long long length = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    length = (long long)st.st_size;
    if ((unsigned long long)length > maxSize) {
      length = -2;
    } else {
      bytes.resize((size_t)length);
      size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += (size_t)got;
      }
      if (done != bytes.size()) length = -1;
    }
  }
  close(fd);
  return length;
}

void launchDocument(const char* address) {
  if (!nonEmptyEnv("DISPLAY") && !nonEmptyEnv("WAYLAND_DISPLAY")) return;
  // Reap openers started earlier; none is waited for.
  static pid_t pending[16];
  static int pendingCount = 0;
  for (int i = 0; i < pendingCount;) {
    if (waitpid(pending[i], nullptr, WNOHANG) != 0)
      pending[i] = pending[--pendingCount];
    else
      ++i;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(address), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program, &actions, nullptr, argv, environ) == 0 &&
      pendingCount < (int)(sizeof pending / sizeof pending[0]))
    pending[pendingCount++] = pid;
  posix_spawn_file_actions_destroy(&actions);
}

unsigned tickCount() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Milliseconds since boot, wrapping at 2^32 as the system tick count does.
  return (unsigned)((unsigned long long)ts.tv_sec * 1000u + (unsigned long long)ts.tv_nsec / 1000000u);
}

// The desktops' common default; no setting is shared between them.
unsigned doubleClickTime() { return 400; }

const void* findExportedSymbol(const char* name) { return dlsym(RTLD_DEFAULT, name); }

unsigned inputState() { return 0; }

DialogAnswer showMessageBox(const char* caption, const char* text, MessageBoxButtons buttons, MessageBoxIcon icon) {
  std::fprintf(stderr, "[message] %s: %s\n", caption, text);
  return buttons == kButtonsYesNo ? kAnswerNo : kAnswerOk;
}

bool showTextDialog(const char* title, const char* prompt, char* text, size_t size, const void*) {
  std::fprintf(stderr, "[dialog] %s: %s (cancelled)\n", title, prompt);
  if (size) text[0] = 0;
  return false;
}

// No desktop file dialog is shown yet: a native one (the window system's,
// once the kit has windows of its own) goes here. Until then the choice is
// Cancel, which changes nothing, and hosts and tests answer through a
// responder.
bool showFileDialog(const FileChoice& choice, char* path, size_t size) {
  std::fprintf(stderr, "[file dialog] %s %s (cancelled)\n", choice.save ? "save" : "open", choice.filterName);
  if (size) path[0] = 0;
  return false;
}

}  // namespace systemcalls
