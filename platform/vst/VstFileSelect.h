// The VST 2.4 records that describe a file dialog: one VstFileType per kind
// of file offered and the VstFileSelect request. Layout and values match
// what VST 2.4 hosts speak (audioMasterOpenFileSelector takes the same
// record), so a request can cross to a host unchanged.
#pragma once

#include <cstddef>

#include "aeffect.h"

enum VstFileSelectCommand {
  kVstFileLoad = 0,
  kVstFileSave,
  kVstMultipleFilesLoad,
  kVstDirectorySelect,
};

enum VstFileSelectType { kVstFileType = 0 };

struct VstFileType {
  char name[128];       // what the dialog calls this kind of file
  char macType[8];      // the extension with its dot, ".svp"
  char dosType[8];      // the extension without the dot, "svp"
  char unixType[8];
  char mimeType1[128];
  char mimeType2[128];
};

struct VstFileSelect {
  VstInt32 command;      // VstFileSelectCommand
  VstInt32 type;         // VstFileSelectType
  VstInt32 macCreator;
  VstInt32 nbFileTypes;
  VstFileType* fileTypes;
  char title[1024];
  char* initialPath;
  char* returnPath;      // the caller's buffer of sizeReturnPath bytes
  VstInt32 sizeReturnPath;
  char** returnMultiplePaths;
  VstInt32 nbReturnPath;
  VstIntPtr reserved;
  char future[116];
};

static_assert(sizeof(VstFileType) == 408, "VstFileType layout");
static_assert(offsetof(VstFileSelect, fileTypes) == 16, "VstFileSelect layout");
static_assert(offsetof(VstFileSelect, title) == 16 + sizeof(void*), "VstFileSelect layout");
#if defined(__x86_64__) || defined(_WIN64)
static_assert(offsetof(VstFileSelect, sizeReturnPath) == 1064, "VstFileSelect layout");
static_assert(offsetof(VstFileSelect, future) == 1096, "VstFileSelect layout");
static_assert(sizeof(VstFileSelect) == 1216, "VstFileSelect layout");
#elif defined(__i386__) || defined(_WIN32)
static_assert(offsetof(VstFileSelect, sizeReturnPath) == 1052, "VstFileSelect layout");
static_assert(offsetof(VstFileSelect, future) == 1068, "VstFileSelect layout");
static_assert(sizeof(VstFileSelect) == 1184, "VstFileSelect layout");
#endif
