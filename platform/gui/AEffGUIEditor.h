// The kit's editor base: an AEffEditor that owns a frame while open, routes
// the editor opcodes (rect, idle, draw, keys, wheel, knob mode) to it and
// passes the frame's begin/end edit on to the effect's host.
#pragma once

#include "AEffEditor.h"

class CFrame;

class AEffGUIEditor : public AEffEditor {
 public:
  // Makes itself the effect's editor.
  explicit AEffGUIEditor(AudioEffect* effect);
  ~AEffGUIEditor() override;

  bool getRect(ERect** ppRect) override;
  // Keeps the parent window; the derived editor builds its frame on it.
  bool open(void* ptr) override;
  void close() override;
  // Open from open() to close(), with or without a parent window.
  bool isOpen() override { return opened; }
  // Redraws what is dirty in the frame.
  void idle() override;
  void draw(ERect* pRect) override;
  bool onKeyDown(VstKeyCode& keyCode) override;
  bool onKeyUp(VstKeyCode& keyCode) override;
  // A wheel turn at the frame's current mouse location.
  bool onWheel(float distance) override;
  bool setKnobMode(VstInt32 val) override;

  // The effect calls this with a parameter's normalised value.
  virtual void setParameter(VstInt32 index, float value) {}
  virtual bool beginEdit(VstInt32 index);
  virtual bool endEdit(VstInt32 index);
  // The kit's idle step while a control tracks the mouse: redraws the frame.
  virtual void doIdleStuff();

  // The older kit's build, for editors written without a timer: nothing of
  // the kit idles such an editor on a clock of its own; its idle runs only
  // when the host calls it (effEditIdle) or the AAX view's wake-up does. A
  // native window that pumps its events on a timer leaves idle to the host
  // while this is set.
  void setIdleFromHostOnly(bool on) { idleFromHostOnly = on; }
  bool isIdleFromHostOnly() const { return idleFromHostOnly; }

  static VstInt32 getKnobMode() { return knobMode; }
  CFrame* getFrame() const { return frame; }

 protected:
  ERect rect;
  CFrame* frame = nullptr;

 private:
  static VstInt32 knobMode;
  bool inIdleStuff = false;
  bool opened = false;
  bool idleFromHostOnly = false;
};
