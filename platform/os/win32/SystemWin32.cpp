// Windows forms of the per-system primitives. Paths cross this layer with
// '/' as separator (the system takes either) and in the ANSI code page, as
// the C library's file functions expect them.
#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cstring>

#include "InputState.h"
#include "ModalOwner.h"
#include "PresetNameDialog.h"
#include "SystemCalls.h"

namespace systemcalls {

namespace {

const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";

// A text value of the registry; false when the key or value is missing,
// empty or not text.
bool registryText(HKEY root, const char* key, const char* name, std::string& value) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  char buffer[MAX_PATH * 4];
  DWORD type = 0, size = sizeof buffer - 1;
  const LONG result = RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(opened);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  buffer[size < sizeof buffer ? size : sizeof buffer - 1] = 0;
  if (type == REG_EXPAND_SZ) {
    char expanded[MAX_PATH * 4];
    const DWORD n = ExpandEnvironmentStringsA(buffer, expanded, sizeof expanded);
    if (n == 0 || n > sizeof expanded) return false;
    value = expanded;
  } else {
    value = buffer;
  }
  return !value.empty();
}

// '/' throughout and no trailing separator, except for a drive's root ("C:/").
std::string layerPath(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  while (path.size() > 1 && path.back() == '/' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
  return path;
}

HMODULE thisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&thisModule), &module);
  return module;
}

struct TextDialogState {
  const char* title;
  const char* prompt;
  char* text;
  size_t size;
};

// Initialisation is answered as not handled, so the system sets no focus.
INT_PTR CALLBACK textDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const auto* state = reinterpret_cast<const TextDialogState*>(lParam);
    SetWindowTextA(dialog, state->title);
    if (HWND prompt = GetDlgItem(dialog, kPresetNamePromptID)) SetWindowTextA(prompt, state->prompt);
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  auto* state = reinterpret_cast<TextDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (LOWORD(wParam)) {
    case IDOK:
      GetDlgItemTextA(dialog, kPresetNameEditID, state->text, int(state->size));
      EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      state->text[0] = 0;
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

bool held(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Boxes open over the editor in front: owned by its top-level window, which
// they disable while they are up. Without an editor window, no owner.
HWND dialogOwner() {
  HWND editor = static_cast<HWND>(ModalOwner::window());
  if (!editor || !IsWindow(editor)) return nullptr;
  HWND top = GetAncestor(editor, GA_ROOT);
  return top ? top : editor;
}

std::string systemPath(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// "Name (*.ext)", "*.ext", then "All files", each ended by a zero, the list
// by a second one.
std::string dialogFilter(const FileChoice& choice) {
  std::string filter;
  const std::string pattern = *choice.extension ? std::string("*.") + choice.extension : std::string("*.*");
  const std::string name = *choice.filterName ? std::string(choice.filterName) : std::string("Files");
  filter += name + " (" + pattern + ")";
  filter.push_back(0);
  filter += pattern;
  filter.push_back(0);
  filter += "All files (*.*)";
  filter.push_back(0);
  filter += "*.*";
  filter.push_back(0);
  return filter;
}

}  // namespace

bool documentsFolder(std::string& path) {
  std::string value;
  if (!registryText(HKEY_CURRENT_USER, kShellFoldersKey, "Personal", value)) return false;
  path = layerPath(value);
  return true;
}

bool programFilesFolder(std::string& path) {
  std::string value;
  if (!registryText(HKEY_LOCAL_MACHINE, kCurrentVersionKey, "ProgramFilesDir", value)) return false;
  path = layerPath(value);
  return true;
}

bool listFolder(const char* folder, std::vector<DirectoryEntry>& entries) {
  std::string pattern = folder;
  if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '/';
  pattern += '*';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    DirectoryEntry entry;
    entry.name = found.cFileName;
    entry.isDirectory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    entries.push_back(entry);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

bool isFolder(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool createFolder(const char* path) { return CreateDirectoryA(path, nullptr) != 0; }

long long fileLength(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  LARGE_INTEGER size;
  const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size);
  CloseHandle(file);
  return regular ? (long long)size.QuadPart : -1;
}

long long readRegularFile(const char* path, size_t maxSize, std::vector<unsigned char>& bytes) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  LARGE_INTEGER size;
  long long length = -1;
  // Only a disk file: a pipe or device of that name is never read.
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size)) {
    length = (long long)size.QuadPart;
    if ((unsigned long long)length > maxSize) {
      length = -2;
    } else {
      bytes.resize((size_t)length);
      size_t done = 0;
      while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file, bytes.data() + done, (DWORD)(bytes.size() - done), &got, nullptr) || got == 0) break;
        done += got;
      }
      if (done != bytes.size()) length = -1;
    }
  }
  CloseHandle(file);
  return length;
}

void launchDocument(const char* address) { ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL); }

unsigned tickCount() { return GetTickCount(); }

unsigned doubleClickTime() { return GetDoubleClickTime(); }

const void* findExportedSymbol(const char* name) {
  return reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleA(nullptr), name));
}

unsigned inputState() {
  // The logical buttons: with swapped buttons the physical right one is the left.
  const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
  unsigned bits = 0;
  if (held(swapped ? VK_RBUTTON : VK_LBUTTON)) bits |= kInputLeftButton;
  if (held(VK_MBUTTON)) bits |= kInputMiddleButton;
  if (held(swapped ? VK_LBUTTON : VK_RBUTTON)) bits |= kInputRightButton;
  if (held(VK_SHIFT)) bits |= kInputShift;
  if (held(VK_CONTROL)) bits |= kInputControl;
  if (held(VK_MENU)) bits |= kInputAlt;
  return bits;
}

DialogAnswer showMessageBox(const char* caption, const char* text, MessageBoxButtons buttons, MessageBoxIcon icon) {
  // The button and icon codes and the answers are the system's own numbers.
  return DialogAnswer(MessageBoxA(dialogOwner(), text, caption, UINT(buttons) | UINT(icon)));
}

bool showTextDialog(const char* title, const char* prompt, char* text, size_t size, const void* owner) {
  if (size == 0) return false;
  text[0] = 0;
  TextDialogState state = {title, prompt, text, size};
  // The window given (its top-level one), else the editor window in front,
  // else the active window.
  HWND ownerWindow = owner ? reinterpret_cast<HWND>(const_cast<void*>(owner)) : nullptr;
  if (ownerWindow && IsWindow(ownerWindow)) {
    if (HWND top = GetAncestor(ownerWindow, GA_ROOT)) ownerWindow = top;
  } else {
    ownerWindow = dialogOwner();
  }
  if (!ownerWindow) ownerWindow = GetActiveWindow();
  const INT_PTR result = DialogBoxParamA(thisModule(), MAKEINTRESOURCEA(kPresetNameDialogID), ownerWindow,
                                         textDialogProc, reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) {
    text[0] = 0;
    return false;
  }
  return true;
}

bool showFileDialog(const FileChoice& choice, char* path, size_t size) {
  if (size == 0) return false;
  path[0] = 0;
  // An initial path ending in a separator is a folder to start in; anything
  // else is the proposed file name, with or without its folder.
  std::string initial = systemPath(choice.initialPath);
  std::string folder;
  if (!initial.empty() && initial.back() == '\\') {
    folder = initial;
    initial.clear();
  }
  char file[MAX_PATH * 4] = {0};
  if (initial.size() < sizeof file) std::memcpy(file, initial.c_str(), initial.size());
  const std::string filter = dialogFilter(choice);
  OPENFILENAMEA dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = dialogOwner();
  if (!dialog.hwndOwner) dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = *choice.title ? choice.title : nullptr;
  // A typed name without an extension gets the dialog's own.
  dialog.lpstrDefExt = *choice.extension ? choice.extension : nullptr;
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (choice.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  const BOOL chosen = choice.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
  if (!chosen) return false;
  const std::string result = layerPath(file);
  if (result.size() + 1 > size) return false;
  std::memcpy(path, result.c_str(), result.size() + 1);
  return true;
}

}  // namespace systemcalls
