// The editor base of every main-framework plug-in: the background bitmap, a
// 75 ms timer that drives idle only while the editor is open, the program
// name display, the preset, save and about menus with the "Save Preset As"
// dialog, next and previous, and (fourth generation on) the knob and switch
// helpers and the preset menu with one section per preset sub-folder.
//
// A plug-in's editor derives from this and writes open (the kit's frame and
// controls, then finishOpen), close (CVSTEditor::close, then its own
// pointers), idle (CVSTEditor::idle, then its meters) and setParameter.
//
// Threads: the editor lives on the thread that created it (the effect's),
// which is also where the timer fires and the host opens and closes it. A
// parameter change or program name change reported from any other thread is
// only recorded, without a lock, and reaches the controls on the next idle,
// so a host automating from its own thread never touches controls that a
// close is deleting.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "AEffGUIEditor.h"
#include "CBaseObject.h"
#include "CBitmap.h"
#include "CControlListener.h"
#include "CRect.h"
#include "EditorLink.h"
#include "OsResponder.h"
#include "ReportedValues.h"

class CAnimKnob;
class CButtonMenu;
class CControl;
class CKickButton;
class COnOffButton;
class COptionMenu;
class CStaticText;
class CTarnwellVST;
class CVSTGUITimer;

class CVSTEditor : public AEffGUIEditor, public CControlListener, public CBaseObject, public EditorLink {
 public:
  static constexpr int kTimerPeriodMs = 75;
  static constexpr int kNameBufferSize = 256;
  // The dialog keeps this many characters of what is typed.
  static constexpr int kTypedNameLength = 31;
  static constexpr int kMaxFolders = 128;
  static constexpr int kMaxSections = 127;
  static constexpr long kSectionTagBase = 5000;
  static constexpr long kMenuStyle = 512;

  explicit CVSTEditor(CTarnwellVST* effect);
  ~CVSTEditor() override;

  // --- the kit ---------------------------------------------------------------
  // Keeps the window and makes the calling thread the editor's.
  bool open(void* ptr) override;
  // Deletes the frame and its controls and clears every framework pointer.
  void close() override;
  // While open: what other threads reported, then the kit's redraw.
  void idle() override;
  // The timer's message calls idle while open; anything else is not handled.
  CMessageResult notify(CBaseObject* sender, const char* message) override;
  // The framework's command and parameter handling for the generation.
  void valueChanged(CControl* control) override;

  // --- what the effect tells the editor ---------------------------------------
  void parameterChanged(VstInt32 index, float value) override;
  bool editorIsOpen() override { return editorOpen; }
  void showProgramName() override;
  void addPresetToSection(VstInt32 section, const char* name) override;

  // --- the editor's own operations --------------------------------------------
  // Any mouse button or Shift, Ctrl or Alt held at this moment.
  virtual bool isMouseOrModifierDown();
  // Fourth generation on: save true writes the current program into the
  // user presets folder as fileName; save false rebuilds the preset menu.
  virtual void showPresetMenu(bool save, const char* fileName);
  // The "Save Preset As" dialog; true when a usable name was typed. The name
  // is left in typedPresetName, cut to kTypedNameLength characters; a name
  // that cannot be a preset file (blank, ".", "..", a device name) is
  // refused with the "SAVING ERROR!" box and leaves typedPresetName empty.
  virtual bool askPresetName();
  virtual bool getUserSettingsFolder(const char* product, char* path);

  // A message box without an owner; with yesNo true for Yes, else true.
  bool askQuestion(const char* caption, const char* text, bool yesNo);
  static void openDocument(const char* address);

  // --- read access for tests and plug-ins ---------------------------------
  CTarnwellVST* getTarnwellEffect() const { return tarnwellEffect; }
  CButtonMenu* getPresetMenu() const { return presetMenu; }
  CButtonMenu* getManageMenu() const { return manageMenu; }
  CButtonMenu* getAboutMenu() const { return aboutMenu; }
  CStaticText* getProgramNameText() const { return programNameText; }
  CKickButton* getNextButton() const { return nextButton; }
  CKickButton* getPreviousButton() const { return previousButton; }
  CVSTGUITimer* getTimer() const { return timer; }
  CBitmap* getBackgroundBitmap() const { return backgroundBitmap; }
  const char* getTypedPresetName() const { return typedPresetName; }
  CControl* getParameterControl(VstInt32 tag) const;
  bool isControlAdded(VstInt32 tag) const;
  COptionMenu* getSectionMenu(int section) const;
  int getSectionCount() const { return sectionsBuilt; }
  VstInt32 getCumulativeSectionCount(int section) const;

  // Menu texts.
  static const char* const kFactorySettingEntry;
  static const char* const kSaveNewEntry;
  static const char* const kSaveCurrentEntry;
  static const char* const kWebsiteEntry;
  static const char* const kSupportEntry;
  static const char* const kStoreEntry;
  static const char* const kUpdatesEntry;
  // Message boxes.
  static const char* const kSavingErrorCaption;
  static const char* const kSavingErrorText;
  static const char* const kInvalidNameText;
  static const char* const kWarningCaption;
  static const char* const kOverwriteQuestion;
  static const char* const kAboutVersion;
  static const char* const kAboutNotice;

 protected:
  // Fourth generation on: a film-strip knob of frames images at (x, y) for
  // parameter tag, valued and defaulted from the effect, stored in
  // parameterControls and, with add, added to the frame.
  CAnimKnob* makeKnob(CCoord x, CCoord y, VstInt32 tag, long frames, CBitmap* bitmap, bool transparent, bool add);
  // The same for a two-image on/off button.
  COnOffButton* makeSwitch(CCoord x, CCoord y, VstInt32 tag, CBitmap* bitmap, bool transparent, bool add);

  // The framework's controls, created with their tags and entries and added
  // to the frame; a plug-in's open calls these with its own rectangles.
  CButtonMenu* addPresetMenu(const CRect& rect);
  CButtonMenu* addManageMenu(const CRect& rect);
  CButtonMenu* addAboutMenu(const CRect& rect);
  CStaticText* addProgramNameText(const CRect& rect, CBitmap* background = nullptr, long style = 0);
  CKickButton* addNextButton(const CRect& rect, CBitmap* bitmap, const CPoint& offset = CPoint(0, 0));
  CKickButton* addPreviousButton(const CRect& rect, CBitmap* bitmap, const CPoint& offset = CPoint(0, 0));
  // The end of every open: reads the preset folder into the preset menu,
  // shows the program name and marks the editor open (in the order each
  // generation does it).
  void finishOpen();

  // The about box: "About <product>" with the version and maker notice.
  virtual void showAboutBox();
  // Second generation: choosing an entry of the save menu.
  void saveFromManageMenu(long position);
  // Second generation: the preset menu from the product folder.
  void rebuildClassicPresetMenu();
  // Section k's menu, made when first asked for; null past kMaxSections.
  COptionMenu* sectionMenu(int k);
  // "Save Current Preset": the current program's name as a file name; false
  // when it is "Untitled" or cannot name a file, and a name must be asked.
  bool currentProgramFileName(char* name);
  void showSavingError();
  void redrawFrame();
  VstInt32 numParams() const;
  int generation() const;
  void productName(char* text) const;

  CTarnwellVST* tarnwellEffect;
  CVSTGUITimer* timer = nullptr;
  char typedPresetName[kNameBufferSize];
  std::atomic<bool> editorOpen{false};
  CButtonMenu* aboutMenu = nullptr;
  CButtonMenu* presetMenu = nullptr;
  CButtonMenu* manageMenu = nullptr;
  CStaticText* programNameText = nullptr;
  CKickButton* previousButton = nullptr;
  CKickButton* nextButton = nullptr;
  BitmapHandle backgroundBitmap;
  std::vector<CControl*> parameterControls;
  std::vector<bool> controlAdded;
  COptionMenu* sectionMenus[kMaxFolders];
  VstInt32 sectionCounts[kMaxFolders];
  int sectionsBuilt = 0;
  // The one plug-in that steps on the press of next and previous sets this.
  bool stepOnPress = false;

 private:
  bool onEditorThread() const { return std::this_thread::get_id() == editorThread.load(std::memory_order_acquire); }
  void clearFrameworkPointers();
  void applyReportedChanges();

  std::unique_ptr<ReportedValues> reportedValues;
  std::atomic<bool> programNamePending{false};
  bool readingSections = false;
  // Asked from any thread that reports a change; set when the editor opens.
  std::atomic<std::thread::id> editorThread;
};
