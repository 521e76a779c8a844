// The editor base of the legacy plug-ins: the skin's background, the
// program menu, the file menu (init, program and bank files), the next and
// previous buttons and the about-and-links menu, and one control for each
// of the plug-in's parameters 2 to P - 2.
//
// Control tags, with P the effect's parameter count: 2 .. P - 2 the
// parameter controls, P - 1 the program menu, P + 1 the file menu, P + 2
// next, P + 3 previous, P + 4 the about menu.
//
// It is built on the kit without an editor timer: its idle runs only when
// the host calls it (effEditIdle) or, under AAX, the view's wake-up does.
//
// A plug-in's editor derives from this and writes open (CTarnwellEditor::
// open first, then its bitmaps and controls, the framework's through the
// add* helpers and its parameter controls through addParameterControl),
// close (its own pointers, then CTarnwellEditor::close), idle
// (CTarnwellEditor::idle, then its meters), setParameter where a parameter
// has more than its control (value displays; then CTarnwellEditor::
// setParameter) and, where it differs, controlUnderMouse.
//
// Threads: the editor lives on the thread that opens it (the host's user
// interface). Parameter changes and program-menu refills reported from any
// other thread are only recorded, without a lock, and reach the controls
// at the next idle.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

#include "AEffGUIEditor.h"
#include "CBitmap.h"
#include "CControlListener.h"
#include "CPoint.h"
#include "CRect.h"
#include "ReportedValues.h"

class CButtonMenu;
class CControl;
class CKickButton;
class COptionMenu;
class CTarnwell;

class CTarnwellEditor : public AEffGUIEditor, public CControlListener {
 public:
  static constexpr long kNoControlUnderMouse = 24000;
  static constexpr int kPathSize = 256;
  static constexpr long kBackgroundBitmap = 128;

  // File menu entries, question and about texts.
  static const char* const kInitEntry;
  static const char* const kSaveProgramEntry;
  static const char* const kSaveBankEntry;
  static const char* const kLoadProgramEntry;
  static const char* const kLoadBankEntry;
  static const char* const kInitQuestionTitle;
  static const char* const kInitQuestion;

  // Loads the background bitmap, whose size is the editor's rectangle.
  explicit CTarnwellEditor(CTarnwell* effect, long backgroundBitmap = kBackgroundBitmap);
  ~CTarnwellEditor() override;

  // --- the kit ---------------------------------------------------------------
  // Keeps the window, sets the kit's knob mode to linear, marks the editor
  // open in the effect, makes the frame on the background and empties the
  // two dialog paths. The plug-in adds its controls after this.
  bool open(void* ptr) override;
  // Deletes the frame and its controls, clears every pointer and the flag.
  void close() override;
  // What other threads reported, then the kit's redraw.
  void idle() override;
  // The framework's handling of every tag above.
  void valueChanged(CControl* control) override;
  // Nothing while there is no frame. A parameter control takes its value,
  // the program menu its entry for P - 1; the frame is marked for redrawing.
  void setParameter(VstInt32 index, float value) override;

  // --- the legacy operations ------------------------------------------------------
  // The parameter index of the parameter control the frame reports under the
  // mouse; noControlUnderMouse for any other view or while closed.
  virtual long controlUnderMouse();
  // Renames the program menu's entries after the records; nothing while closed.
  virtual void fillPresetMenu();
  // A message box with the question icon and no owner; with yesNo true only
  // for Yes, without it true.
  virtual bool askQuestion(const char* title, const char* text, bool yesNo);

  // The effect's report of a parameter change, from any thread.
  void parameterChanged(VstInt32 index, float value);

  // --- read access for tests and plug-ins --------------------------------------
  CTarnwell* getTarnwellEffect() const { return tarnwellEffect; }
  COptionMenu* getProgramMenu() const { return programMenu; }
  CButtonMenu* getFileMenu() const { return fileMenu; }
  CButtonMenu* getAboutMenu() const { return aboutMenu; }
  CKickButton* getNextButton() const { return nextButton; }
  CKickButton* getPreviousButton() const { return previousButton; }
  CBitmap* getBackgroundBitmap() const { return backgroundBitmap; }
  CControl* getParameterControl(VstInt32 tag) const;
  const char* getLoadPath() const { return loadPath; }
  const char* getSavePath() const { return savePath; }
  VstInt32 programMenuTag() const { return numParams() - 1; }
  VstInt32 fileMenuTag() const { return numParams() + 1; }
  VstInt32 nextButtonTag() const { return numParams() + 2; }
  VstInt32 previousButtonTag() const { return numParams() + 3; }
  VstInt32 aboutMenuTag() const { return numParams() + 4; }

 protected:
  // The framework's controls with their tags and entries, added to the frame.
  // The program menu lists the M record names, checks the current one and
  // starts at getParameter(P - 1) x M.
  COptionMenu* addProgramMenu(const CRect& rect, CBitmap* background = nullptr);
  CButtonMenu* addFileMenu(const CRect& rect);
  CButtonMenu* addAboutMenu(const CRect& rect);
  CKickButton* addNextButton(const CRect& rect, CBitmap* bitmap, const CPoint& offset = CPoint(0, 0));
  CKickButton* addPreviousButton(const CRect& rect, CBitmap* bitmap, const CPoint& offset = CPoint(0, 0));
  // A control of a parameter 2 .. P - 2 (its tag): it starts at the
  // parameter's value, also as its default value, follows setParameter, is
  // found by controlUnderMouse and is added to the frame.
  CControl* addParameterControl(CControl* control);

  // The about box's text: "About <product>", an empty line, the version
  // and the maker's notice.
  virtual void aboutText(char* text, size_t size);
  virtual const char* aboutVersion() const;
  void redrawFrame();
  VstInt32 numParams() const;
  VstInt32 numPrograms() const;

  CTarnwell* tarnwellEffect;
  BitmapHandle backgroundBitmap;
  COptionMenu* programMenu = nullptr;
  CButtonMenu* fileMenu = nullptr;
  CButtonMenu* aboutMenu = nullptr;
  CKickButton* nextButton = nullptr;
  CKickButton* previousButton = nullptr;
  std::vector<CControl*> parameterControls;
  // The load dialogs start here; the save dialogs put this in front of the
  // name they propose. Emptied by open; a plug-in may fill them after it.
  char loadPath[kPathSize];
  char savePath[kPathSize];
  // What controlUnderMouse answers when no parameter control is under the mouse.
  long noControlUnderMouse = kNoControlUnderMouse;

 private:
  bool onEditorThread() const { return std::this_thread::get_id() == editorThread; }
  void clearFrameworkPointers();
  void applyReportedChanges();
  void chooseFromFileMenu(const char* entry);
  void chooseFromAboutMenu(const char* entry);
  void stepProgram(bool next);
  // Runs one file dialog; true with the chosen path in chosen.
  bool askForFile(const char* action, const char* extension, bool save, const char* proposedName, char* chosen);

  ReportedValues reportedValues;
  std::atomic<bool> presetMenuPending{false};
  std::thread::id editorThread;
};
