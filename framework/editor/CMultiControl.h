// A control that carries several values, each with its own tag, range, old
// value and default, so that one control on a skin drives several
// parameters. It draws nothing; derived controls do.
//
// The kit's value operations that this replaces act on value 0. The kit's
// getters and dirty test are not replaced and answer from the control's own
// single fields, as the controls built on this expect.
#pragma once

#include <vector>

#include "CControl.h"

class CVSTEditor;

class CMultiControl : public CControl {
 public:
  // tags may be null (every tag 0); otherwise it holds count tags and the
  // control's own tag is the first.
  CMultiControl(const CRect& size, CControlListener* listener, long count, const long* tags = nullptr,
                CBitmap* background = nullptr);

  void setValue(float val) override;
  void setMin(float val) override;
  void setMax(float val) override;
  void setOldValue(float val) override;
  void setDefaultValue(float val) override;
  void bounceValue() override;
  void setTag(long val) override;
  // Setting makes every value count as changed; clearing makes each old
  // value its value.
  void setDirty(bool val = true) override;

  virtual void setValueOfTag(long tag, float val);
  virtual void setValueAt(long index, float val);
  virtual float getFirstValue() const;
  virtual float getValueOfTag(long tag) const;
  virtual float getValueAt(long index) const;
  virtual void setMinOfTag(long tag, float val);
  virtual float getFirstMin() const;
  virtual float getMinOfTag(long tag) const;
  virtual void setMaxOfTag(long tag, float val);
  virtual float getFirstMax() const;
  virtual float getMaxOfTag(long tag) const;
  virtual void setOldValueOfTag(long tag, float val);
  virtual float getFirstOldValue() const;
  virtual float getOldValueOfTag(long tag) const;
  virtual void setDefaultValueOfTag(long tag, float val);
  virtual float getFirstDefaultValue() const;
  virtual float getDefaultValueOfTag(long tag) const;
  // Replaces a tag; the control's own tag is left as it is.
  virtual void setTagOfTag(long tag, long newTag);
  // Index 0 also sets the control's own tag.
  virtual void setTagAt(long index, long newTag);
  virtual long getTagAt(long index) const;
  virtual const long* getTags() const;
  virtual long getCount() const;
  virtual bool anyValueChanged() const;
  virtual void bounceValueOfTag(long tag);

  // The element a tag selects: the first carrying it, else element 0.
  long indexOfTag(long tag) const;
  CVSTEditor* getEditor() const { return editor; }

 protected:
  bool validIndex(long index) const { return index >= 0 && index < count; }

  long count;
  // At least one element each, so element 0 exists even for a count of 0.
  std::vector<long> tags;
  std::vector<float> values;
  std::vector<float> oldValues;
  std::vector<float> defaultValues;
  std::vector<float> minValues;
  std::vector<float> maxValues;
  CVSTEditor* editor;
};
