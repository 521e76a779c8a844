// Every deliverable carries its own copy of this layer, so a host that wants
// to answer a plug-in's dialogs, report key state or redirect its folders
// exports this table under kOsHostHooksSymbol; each copy of the layer looks
// it up once and forwards to it when it is another module's table.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct TarnwellOsHostHooks {
  int size;  // sizeof the table the host was built with, so fields can be added at the end
  int (*getDocumentsFolder)(char* path, int size);
  int (*getProgramFilesFolder)(char* path, int size);
  int (*messageBox)(const char* caption, const char* text, int buttons, int icon);
  int (*askText)(const char* title, const char* prompt, char* text, int size);
  void (*openDocument)(const char* address);
  unsigned (*getInputState)(void);
  unsigned (*getTickCount)(void);
  int (*isHeadlessWindow)(const void* window);
  // 1 with the chosen file's path in path, 0 for Cancel.
  int (*chooseFile)(int save, const char* title, const char* filterName, const char* extension,
                    const char* initialPath, char* path, int size);
};

typedef const struct TarnwellOsHostHooks* (*TarnwellOsHostHooksProc)(void);

#ifdef __cplusplus
}
#endif

#define kOsHostHooksSymbol "tarnwellOsHostHooks"

// This module's own table (what a host exports) and the one to forward to:
// another module's table, or null when this module is the host or none
// exports one.
const TarnwellOsHostHooks* localOsHostHooks();
const TarnwellOsHostHooks* foreignOsHostHooks();
