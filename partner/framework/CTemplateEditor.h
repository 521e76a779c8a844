// The editor base of the partner framework. It owns the background bitmap
// "bmp10000.png" and a 75 ms timer for the editor's whole life, builds the
// frame with one view container (the background) that holds every control,
// keeps one control per parameter and follows parameter changes, turns
// control moves into automated parameter changes, and carries the preset
// files and the preset, save and step commands every product shares.
//
// A product's editor derives from this and writes:
//   open: CTemplateEditor::open, then its controls, added to viewContainer
//     (each parameter control valued and defaulted from the effect, stored
//     in parameterControls and marked in controlShown), then finishOpen();
//   setParameter: CTemplateEditor::setParameter, then controls that show a
//     parameter in another form;
//   idle: CTemplateEditor::idle, then its meters;
//   valueChanged: CTemplateEditor::valueChanged, then presetCommands with
//     its tags (return when it answers false), its own tags, and last
//     updateStatusTexts.
//
// Threads: the editor lives on the thread that created it (the effect's),
// where the timer fires and the host opens and closes it. What the effect
// reports from any thread (parameter values, the program name) is only
// recorded, without a lock, and reaches the controls on the next idle, so a
// host automating from its own thread never touches a control.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "AEffGUIEditor.h"
#include "CBaseObject.h"
#include "CBitmap.h"
#include "CControlListener.h"
#include "TemplateEditorLink.h"
#include "TemplatePresetList.h"
#include "TemplateProgram.h"

class CButtonMenu;
class CControl;
class CStaticText;
class CTemplateEffect;
class CVSTGUITimer;
class CViewContainer;

class CTemplateEditor : public AEffGUIEditor,
                        public CControlListener,
                        public CBaseObject,
                        public TemplateEditorLink {
 public:
  static constexpr int kTimerPeriodMs = 75;
  static constexpr long kSubMenuFirstTag = 6000;
  static constexpr long kSubMenuLastTag = 6999;
  static constexpr long kMenuStyle = 512;
  static constexpr int kMeters = 4;
  static const char* const kBackgroundName;

  // The tags of a product's preset controls.
  struct PresetTags {
    long reset;
    long saveMenu;
    long presetMenu;
    long next;
    long previous;
  };

  explicit CTemplateEditor(CTemplateEffect* effect);
  ~CTemplateEditor() override;

  // --- the kit ------------------------------------------------------------------
  // The frame on the parent window and the view container; every control
  // pointer cleared. The calling thread becomes the editor's.
  bool open(void* parentWindow) override;
  // Deletes the frame with the container and every control.
  void close() override;
  // While open: what the effect reported since the last idle reaches the
  // controls, then the kit's redraw.
  void idle() override;
  // While open and for a parameter index: the parameter's controls take
  // value and its value label the display text; the frame is redrawn.
  void setParameter(VstInt32 index, float value) override;
  // A parameter control automates its parameter; every change redraws.
  void valueChanged(CControl* control) override;
  // The timer runs idle while the editor is open.
  CMessageResult notify(CBaseObject* sender, const char* message) override;

  // --- presets --------------------------------------------------------------------
  // The documents folder and the folders "Tarnwell", "Plug-In Settings",
  // the product and "00-User Presets" in it, each created when missing.
  virtual bool ensurePresetFolders();
  // Rebuilds the preset menu: "Factory Setting", "-", one sub-menu per group.
  virtual void showPresetMenu();
  // Writes the current program as "<name>.brelkprg" into "00-User
  // Presets", through a temporary file that replaces it only when complete;
  // then the program takes the name and the menu is rebuilt. False, with the
  // user told why, for a name that cannot be a file there, a path that does
  // not fit, or a failed write; false without a word when the user keeps an
  // existing file.
  virtual bool savePresetFile(const char* name);
  // Reads one preset file into the effect. False for another extension, a
  // file that cannot be read or (with a message) one larger than the block.
  virtual bool loadPresetFile(const char* path);
  // The "Save Preset As" dialog, owned by the frame's window. True with the
  // cleaned name in programNameBuffer; Cancel answers false and changes
  // nothing; an empty or unusable name is refused with a message.
  virtual bool askPresetName();
  // A message box with the question icon; with askYesNo true for Yes.
  virtual bool showMessage(const char* caption, const char* text, bool askYesNo);
  // The preset part of a product's valueChanged. False when a preset could
  // not be loaded: valueChanged then ends.
  bool presetCommands(CControl* control, const PresetTags& tags);
  // Takes a parameter's value label out of the view container; the editor
  // keeps it, so it can be added again.
  void hideValueLabel(long tag);

  // --- what the effect tells the editor --------------------------------------------------
  void parameterChanged(VstInt32 index, float value) override;
  void programNameChanged(const char* name) override;
  VstInt32 getCurrentPresetIndex() const override { return currentPresetIndex.load(); }
  void setCurrentPresetIndex(VstInt32 index) override { currentPresetIndex.store(index); }

  // --- read access ------------------------------------------------------------------------
  CTemplateEffect* getTemplateEffect() const { return templateEffect; }
  CViewContainer* getViewContainer() const { return viewContainer; }
  CBitmap* getBackgroundBitmap() const { return backgroundBitmap; }
  CVSTGUITimer* getTimer() const { return timer; }
  const TemplatePresetList& getPresets() const { return *presets; }
  const char* getProgramNameBuffer() const { return programNameBuffer; }
  const char* getDocumentsFolder() const { return documentsFolder; }
  CButtonMenu* getPresetMenu() const { return presetMenu; }
  CButtonMenu* getSaveMenu() const { return saveMenu; }
  CButtonMenu* getPresetSubMenu(int group) const;
  CControl* getParameterControl(VstInt32 index) const;
  CStaticText* getValueLabel(VstInt32 index) const;
  bool isEditorOpen() const { return editorOpen.load(); }

  // Message texts.
  static const char* const kSavingErrorCaption;
  static const char* const kNoNameText;
  static const char* const kBadNameText;
  static const char* const kDiskErrorCaption;
  static const char* const kDiskErrorText;
  static const char* const kLoadErrorCaption;
  static const char* const kLoadErrorText;
  static const char* const kSaveNewEntry;
  static const char* const kSaveCurrentEntry;

 protected:
  // The end of a product's open: the preset menu when the folders are
  // there, the status texts, and the editor counts as open.
  void finishOpen();
  // The product's status texts (the program name among them).
  virtual void updateStatusTexts() {}
  // The save menu's two entries, for a product's open.
  void addSaveEntries(CButtonMenu* menu);
  VstInt32 numParams() const;
  void productName(char* text) const;

  CTemplateEffect* templateEffect;
  std::atomic<VstInt32> currentPresetIndex{0};
  std::unique_ptr<TemplatePresetList> presets;
  char documentsFolder[TemplatePresetList::kPathSize];
  char programNameBuffer[TemplateProgram::kNameSize];

  CButtonMenu* aboutMenu = nullptr;
  CButtonMenu* saveMenu = nullptr;
  CButtonMenu* presetMenu = nullptr;
  std::vector<CButtonMenu*> presetSubMenus;
  // One entry per parameter, null where the product has none.
  std::vector<CControl*> parameterControls;
  std::vector<CControl*> secondaryControls;
  std::vector<CStaticText*> valueLabels;
  std::vector<bool> controlShown;
  CControl* levelMeters[kMeters] = {};

  std::atomic<bool> editorOpen{false};
  BitmapHandle backgroundBitmap;
  CViewContainer* viewContainer = nullptr;
  CVSTGUITimer* timer = nullptr;

 private:
  void clearControlPointers();
  // The preset menu's first two entries, "Factory Setting" and "-", alone.
  void startPresetMenu();
  void applyReported();
  void applyReportedName();
  bool onEditorThread() const { return std::this_thread::get_id() == editorThread; }
  // One step of next or previous.
  bool stepPreset(bool forward);

  struct Reported {
    std::atomic<float> value{0.f};
    std::atomic<bool> pending{false};
  };
  std::unique_ptr<Reported[]> reported;
  std::atomic<bool> namePending{false};
  std::thread::id editorThread;
};
