// A view with a value: range, default and old value, tag, listener, and the
// begin/end edit that the frame passes on to the effect's host.
#pragma once

#include "CControlListener.h"
#include "CView.h"

class CControl : public CView {
 public:
  CControl(const CRect& size, CControlListener* listener = nullptr, long tag = 0, CBitmap* background = nullptr);
  ~CControl() override;

  virtual void setValue(float val) { value = val; }
  virtual float getValue() const { return value; }
  virtual void setMin(float val) { vmin = val; }
  virtual float getMin() const { return vmin; }
  virtual void setMax(float val) { vmax = val; }
  virtual float getMax() const { return vmax; }
  virtual void setOldValue(float val) { oldValue = val; }
  virtual float getOldValue() const { return oldValue; }
  virtual void setDefaultValue(float val) { defaultValue = val; }
  virtual float getDefaultValue() const { return defaultValue; }
  // Keeps the value within minimum and maximum.
  virtual void bounceValue();

  virtual void setTag(long val) { tag = val; }
  long getTag() const { return tag; }
  virtual void setListener(CControlListener* l) { listener = l; }
  CControlListener* getListener() const { return listener; }

  virtual void beginEdit();
  virtual void endEdit();

  // Dirty when marked so or when the value moved since it was last drawn.
  bool isDirty() const override;
  // Setting forces the value to count as changed (old value -1, or 0 when
  // the value is -1); clearing makes the old value the value.
  void setDirty(bool val = true) override;

  virtual void setWheelInc(float val) { wheelInc = val; }
  virtual float getWheelInc() const { return wheelInc; }

  bool isTypeOf(const char* name) const override;

 protected:
  // Tells the listener when the value differs from what it was before an
  // interaction step.
  void notifyIfChanged(float before);

  CControlListener* listener;
  long tag;
  float oldValue = 1.f;
  float defaultValue = 0.5f;
  float value = 0.f;
  float vmin = 0.f;
  float vmax = 1.f;
  float wheelInc = 0.1f;
};
