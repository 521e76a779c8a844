// The few primitives that differ per operating system. SystemPosix.cpp
// holds the Linux forms; the Windows forms (registry value "Personal" and
// "ProgramFilesDir", FindFirstFile, CreateDirectory, ShellExecute,
// GetAsyncKeyState, GetTickCount) belong in SystemWin32.cpp with the Windows
// build. Everything above them (overrides, responders, host forwarding,
// buffer sizes) is shared.
#pragma once

#include <string>
#include <vector>

#include "FileSystem.h"

namespace systemcalls {

// False when the system names no such folder (as a missing registry value).
bool documentsFolder(std::string& path);
bool programFilesFolder(std::string& path);

// Entries in the order the system gives them; false when the folder cannot be listed.
bool listFolder(const char* folder, std::vector<DirectoryEntry>& entries);
bool isFolder(const char* path);
bool createFolder(const char* path);
long long fileLength(const char* path);

// Hands address to the desktop's opener when there is a desktop; never waits for it.
void launchDocument(const char* address);

unsigned tickCount();

// The hooks table another module of this process exports, or null.
const void* findExportedSymbol(const char* name);

}  // namespace systemcalls
