// The Windows forms of the OS layer and the kit's PNG codec against the real
// system (run under Wine by the cross build): folders from the registry,
// folder creation, listing and file lengths, a PNG round trip through GDI+,
// and the message box and the text dialog from the program's resource, each
// answered by a thread that acts as the user (Wine's null display driver
// lets the windows exist without a screen). Prints
// "os-layer: N passed, N failed" and fails when any check does.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "FileSystem.h"
#include "PngIO.h"
#include "SystemFolders.h"

namespace {

// Plain ints are enough: check() runs on the main thread only, and the functions handed to User
// never call it.
int passed = 0;
int failed = 0;

void check(bool ok, const char* what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAIL %s\n", what);
  }
}

// A folder path as the layer hands them out: '/' only, no trailing '/'.
bool layerForm(const std::string& path) {
  // The size of 3 lets a drive root keep its slash: "C:/" passes, while "C:/Users/" fails for its
  // trailing one.
  return !path.empty() && path.find('\\') == std::string::npos && (path.back() != '/' || path.size() == 3);
}

void checkSystemFolders() {
  char documents[1024] = {0};
  check(SystemFolders::getDocumentsFolder(documents, sizeof documents), "documents folder from the registry");
  check(layerForm(documents), "documents folder in the layer's form");
  check(FileSystem::folderExists(documents), "documents folder exists");
  // "abc" and its terminator fill all four bytes, so a cut path or an emptied buffer would both
  // show in the comparison.
  char tiny[4] = "abc";
  check(!SystemFolders::getDocumentsFolder(tiny, sizeof tiny) && std::string(tiny) == "abc",
        "a documents folder that does not fit leaves the buffer alone");
  char programs[1024] = {0};
  check(SystemFolders::getProgramFilesFolder(programs, sizeof programs), "program files folder from the registry");
  check(layerForm(programs) && FileSystem::folderExists(programs), "program files folder exists in the layer's form");
}

void checkFiles() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // GetTempPathA ends its path with a backslash, so the name is appended directly. The process id
  // keeps runs at the same time out of each other's folder.
  std::string root = std::string(temp) + "tarnwell-os-check-" + std::to_string(GetCurrentProcessId());
  for (char& c : root)
    if (c == '\\') c = '/';
  check(!FileSystem::folderExists(root.c_str()), "a fresh folder does not exist yet");
  check(FileSystem::createFolder(root.c_str()), "creates a folder");
  check(FileSystem::folderExists(root.c_str()), "the created folder exists");
  check(!FileSystem::createFolder(root.c_str()), "creating an existing folder fails");
  check(!FileSystem::createFolder((root + "/missing/child").c_str()), "creating below a missing folder fails");
  check(FileSystem::createFolder((root + "/sub").c_str()), "creates a sub-folder");

  const std::string file = root + "/b.prg";
  std::FILE* f = std::fopen(file.c_str(), "wb");
  // The five bytes may sit in the stdio buffer until fclose, so the length is asked for only after
  // the close.
  check(f && std::fwrite("12345", 1, 5, f) == 5 && std::fclose(f) == 0, "writes a file");
  check(FileSystem::fileLength(file.c_str()) == 5, "length of a file");
  check(FileSystem::fileLength(root.c_str()) == -1, "a folder has no length");
  check(FileSystem::fileLength((root + "/none.prg").c_str()) == -1, "a missing file has no length");

  std::vector<DirectoryEntry> entries;
  check(FileSystem::listFolder(root.c_str(), entries), "lists a folder");
  const char* names[] = {".", "..", "b.prg", "sub"};
  const bool folders[] = {true, true, false, true};
  // The count comes first because it also guards the loop: with fewer than four entries,
  // entries[i] would run past the end.
  bool listed = entries.size() == 4;
  for (size_t i = 0; listed && i < 4; ++i)
    listed = entries[i].name == names[i] && entries[i].isDirectory == folders[i];
  check(listed, "listing holds . .. b.prg sub in order, folders marked");
  // entries still holds the four names from the listing above, so finding it empty proves that a
  // failed call clears it.
  check(!FileSystem::listFolder((root + "/none").c_str(), entries) && entries.empty(),
        "a missing folder cannot be listed");

  // RemoveDirectoryA takes only empty folders, so the file and the sub-folder go before the root.
  DeleteFileA(file.c_str());
  RemoveDirectoryA((root + "/sub").c_str());
  RemoveDirectoryA(root.c_str());
}

void checkPng() {
  CSurface picture(3, 2);
  picture.at(0, 0) = {255, 0, 0, 255};
  picture.at(1, 0) = {0, 255, 0, 128};
  // Colour under zero alpha is lost if the codec premultiplies on the way. The low alpha below
  // shows rounding too: 10 at alpha 40 would become 2 and come back as 13.
  picture.at(2, 0) = {0, 0, 255, 0};
  picture.at(0, 1) = {10, 20, 30, 40};
  picture.at(2, 1) = {250, 251, 252, 253};
  std::vector<uint8_t> bytes;
  check(PngIO::encode(picture, bytes) && PngIO::hasSignature(bytes.data(), bytes.size()), "encodes a PNG");
  CSurface back;
  bool same = PngIO::decode(bytes.data(), bytes.size(), back) && back.getWidth() == 3 && back.getHeight() == 2;
  for (int y = 0; same && y < 2; ++y)
    for (int x = 0; same && x < 3; ++x) same = back.at(x, y) == picture.at(x, y);
  check(same, "decodes what it encoded, alpha included, pixel for pixel");
  CSurface cut;
  // Half the bytes still include the whole eight-byte signature, so the refusal has to come from
  // decoding the cut data.
  check(!PngIO::decode(bytes.data(), bytes.size() / 2, cut) && cut.getWidth() == 0,
        "a cut PNG is refused and leaves the surface empty");
  // Ten bytes are more than a PNG signature needs, so the content is what gets refused, not the
  // length.
  const uint8_t bmp[] = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
  check(!PngIO::decode(bmp, sizeof bmp, cut), "no PNG signature, no picture");
}

// Runs act on the top-level window with that caption once it is shown, from
// another thread, while this one sits in the modal loop.
class User {
 public:
  // The thread starts in the body, after all members are initialised, because run() uses them at
  // once. It holds this and the bare caption pointer, so both must stay valid until done()
  // returns.
  User(const char* caption, std::function<void(HWND)> act) : caption(caption), act(std::move(act)) {
    thread = CreateThread(nullptr, 0, run, this, 0, nullptr);
  }
  // True when the window showed up and was acted on.
  bool done() {
    // found has no lock; it is read only once the thread has ended. Call this once for each User,
    // as the handle is closed here.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return found;
  }

 private:
  static DWORD WINAPI run(void* self) {
    User* user = static_cast<User*>(self);
    // A thousand tries with 10 ms sleeps give the window about ten seconds; after that found stays
    // false and done() reports it.
    for (int i = 0; i < 1000 && !user->found; ++i) {
      // Visible only once its controls are made and initialised.
      HWND window = FindWindowA(nullptr, user->caption);
      if (window && IsWindowVisible(window)) {
        user->act(window);
        user->found = true;
      } else {
        Sleep(10);
      }
    }
    return 0;
  }

  const char* caption;
  std::function<void(HWND)> act;
  HANDLE thread = nullptr;
  bool found = false;
};

std::string itemText(HWND dialog, int id) {
  char text[256] = {0};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void typeAndPress(HWND dialog, const char* typed, int button) {
  // Setting the text returns once the control has it, while the button press is only queued, so
  // the dialog sees the name before the press. A bare id in WM_COMMAND reads as a click, since the
  // high word is 0.
  SetDlgItemTextA(dialog, 100, typed);
  PostMessageA(dialog, WM_COMMAND, button, 0);
}

// In each case the User is made before the dialog call, which blocks this thread until the window
// is answered.
void checkDialogs() {
  char name[32] = "old";
  User typing("Save Preset As", [](HWND d) { typeAndPress(d, "My Preset", IDOK); });
  check(Dialogs::askPresetName(name, sizeof name) && std::string(name) == "My Preset",
        "OK in the preset name dialog hands over the typed name");
  check(typing.done(), "the preset name dialog shows with its caption");

  char shortName[8] = "old";
  User longName("Save Preset As", [](HWND d) { typeAndPress(d, "A much longer name", IDOK); });
  // Eight bytes hold seven characters and the terminator, so the cut falls after the space in "A
  // much ".
  check(Dialogs::askPresetName(shortName, sizeof shortName) && std::string(shortName) == "A much ",
        "a typed name is cut to the buffer");
  check(longName.done(), "the dialog shows again");

  char kept[32] = "old";
  User cancelling("Save Preset As", [](HWND d) { typeAndPress(d, "Ignored", IDCANCEL); });
  // The buffer started as "old", so Cancel has to empty it, not merely leave it.
  check(!Dialogs::askPresetName(kept, sizeof kept) && kept[0] == 0, "Cancel answers no name");
  check(cancelling.done(), "the dialog shows for Cancel");

  std::string prompt;
  char other[32] = "";
  User reading("Rename", [&prompt](HWND d) {
    // The prompt is read before the press, while the dialog still exists.
    prompt = itemText(d, -1);
    typeAndPress(d, "x", IDOK);
  });
  check(Dialogs::askText("Rename", "New name:", other, sizeof other) && std::string(other) == "x",
        "the dialog takes another caption");
  // done() must stand first: it waits for the thread that writes prompt.
  check(reading.done() && prompt == "New name:", "the dialog shows the prompt it is given");

  // Both buttons are tried, so an answer that never varies fails one round.
  for (int button : {IDYES, IDNO}) {
    User answering("Warning", [button](HWND box) { PostMessageA(box, WM_COMMAND, button, 0); });
    const DialogAnswer answer = Dialogs::messageBox("Warning", "Overwrite?", kButtonsYesNo, kIconNone);
    check(answering.done() && answer == (button == IDYES ? kAnswerYes : kAnswerNo),
          "a Yes/No message box answers the button pressed");
  }
}

}  // namespace

int main() {
  checkSystemFolders();
  checkFiles();
  checkPng();
  checkDialogs();
  std::printf("os-layer: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
