// The few primitives that differ per operating system. SystemPosix.cpp
// holds the Linux forms; win32/SystemWin32.cpp the Windows forms (registry
// values "Personal" and "ProgramFilesDir", FindFirstFile, CreateDirectory,
// ShellExecute, MessageBox, the dialog resource, GetOpenFileName and
// GetSaveFileName, GetAsyncKeyState,
// GetTickCount, GetDoubleClickTime). Everything above them (overrides, responders, host
// forwarding, buffer sizes) is shared.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "OsResponder.h"

namespace systemcalls {

// False when the system names no such folder (as a missing registry value).
// The Linux form creates a missing documents folder, and is false when it cannot.
bool documentsFolder(std::string& path);
bool programFilesFolder(std::string& path);

// Entries in the order the system gives them; false when the folder cannot be listed.
bool listFolder(const char* folder, std::vector<DirectoryEntry>& entries);
bool isFolder(const char* path);
bool createFolder(const char* path);
long long fileLength(const char* path);
// Reads a regular file whole when it holds at most maxSize bytes; opening
// never waits (a FIFO or device named like the file is refused). The
// length, -1 when path is no readable regular file, -2 when it is longer.
long long readRegularFile(const char* path, size_t maxSize, std::vector<unsigned char>& bytes);

// Hands address to the desktop's opener when there is a desktop; never waits for it.
void launchDocument(const char* address);

unsigned tickCount();
// The longest time between the presses of a double click, in milliseconds.
unsigned doubleClickTime();

// The InputStateBits of the mouse buttons and modifier keys held now.
unsigned inputState();

// What the user answers when neither a responder nor a host does. The text
// dialog writes at most size - 1 characters and a terminator into text; it
// belongs to owner when that is a window, else to the active window.
DialogAnswer showMessageBox(const char* caption, const char* text, MessageBoxButtons buttons, MessageBoxIcon icon);
bool showTextDialog(const char* title, const char* prompt, char* text, size_t size, const void* owner);
// The system's open or save dialog; true with the chosen path (at most
// size - 1 characters and a terminator) in path.
bool showFileDialog(const FileChoice& choice, char* path, size_t size);

// The hooks table another module of this process exports, or null.
const void* findExportedSymbol(const char* name);

}  // namespace systemcalls
