// What a control tells its owner: a changed value, and a click with a
// modifier key, which the owner may take for itself.
#pragma once

class CControl;

class CControlListener {
 public:
  virtual ~CControlListener() = default;
  virtual void valueChanged(CControl* pControl) = 0;
  // Non-zero when the listener took the click; the control then ignores it.
  virtual long controlModifierClicked(CControl* pControl, long button) { return 0; }
};
