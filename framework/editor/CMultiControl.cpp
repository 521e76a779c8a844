/*
 * Keeps parallel vectors of tags, values, old values, defaults and limits, in which one index
 * describes one parameter. Methods that take a tag resolve it through indexOfTag and then touch a
 * single element, while those that take an index check it first and ignore a bad one or answer 0.
 * Change detection rests on two vectors: setDirty rewrites oldValues, and anyValueChanged compares
 * them with values.
 */
#include "CMultiControl.h"

#include <algorithm>

#include "CVSTEditor.h"

namespace {
// The clamp comes before the cast, since a negative count would otherwise become a huge size;
// counts of 0 and -3 both give 1 element.
size_t storageFor(long count) { return static_cast<size_t>(std::max(count, 1L)); }
}  // namespace

// Values start at 0 and old values at 1, so with a count above 0 anyValueChanged reports a change
// until the old values are brought into line.
CMultiControl::CMultiControl(const CRect& size, CControlListener* listener, long count, const long* tagList,
                             CBitmap* background)
    : CControl(size, listener, 0, background),
      count(count),
      tags(storageFor(count), 0),
      values(storageFor(count), 0.f),
      oldValues(storageFor(count), 1.f),
      defaultValues(storageFor(count), 0.5f),
      minValues(storageFor(count), 0.f),
      maxValues(storageFor(count), 1.f),
      editor(dynamic_cast<CVSTEditor*>(listener)) {
  if (tagList) {
    for (long i = 0; i < count; ++i) tags[static_cast<size_t>(i)] = tagList[i];
    // With a count of 0 the loop reads nothing from tagList, and this takes the spare element's 0.
    tag = tags[0];
  }
}

long CMultiControl::indexOfTag(long wanted) const {
  for (long i = 0; i < count; ++i)
    if (tags[static_cast<size_t>(i)] == wanted) return i;
  // The result can be used as a subscript for any tag, so callers do not check it. A write with an
  // unknown tag therefore lands on element 0, and of several elements with the same tag only the
  // first is reached.
  return 0;
}

// Stored without clamping: a value outside its limits stays there until bounceValue or
// bounceValueOfTag is called.
void CMultiControl::setValue(float val) { values[0] = val; }
void CMultiControl::setMin(float val) { minValues[0] = val; }
void CMultiControl::setMax(float val) { maxValues[0] = val; }
void CMultiControl::setOldValue(float val) { oldValues[0] = val; }
void CMultiControl::setDefaultValue(float val) { defaultValues[0] = val; }
void CMultiControl::bounceValue() { bounceValueOfTag(tags[0]); }

void CMultiControl::setTag(long val) {
  tags[0] = val;
  tag = val;
}

void CMultiControl::setDirty(bool val) {
  CView::setDirty(val);
  for (size_t i = 0; i < values.size(); ++i) {
    // The old value only has to differ from the value. -1 serves as the marker, except where the
    // value is itself -1 and 0 is used: 0.3 gets -1, and -1 gets 0.
    if (val)
      oldValues[i] = values[i] != -1.f ? -1.f : 0.f;
    else
      oldValues[i] = values[i];
  }
}

void CMultiControl::setValueOfTag(long t, float val) { values[static_cast<size_t>(indexOfTag(t))] = val; }
void CMultiControl::setValueAt(long index, float val) {
  if (validIndex(index)) values[static_cast<size_t>(index)] = val;
}
float CMultiControl::getFirstValue() const { return values[0]; }
float CMultiControl::getValueOfTag(long t) const { return values[static_cast<size_t>(indexOfTag(t))]; }
float CMultiControl::getValueAt(long index) const {
  return validIndex(index) ? values[static_cast<size_t>(index)] : 0.f;
}

void CMultiControl::setMinOfTag(long t, float val) { minValues[static_cast<size_t>(indexOfTag(t))] = val; }
float CMultiControl::getFirstMin() const { return minValues[0]; }
float CMultiControl::getMinOfTag(long t) const { return minValues[static_cast<size_t>(indexOfTag(t))]; }

void CMultiControl::setMaxOfTag(long t, float val) { maxValues[static_cast<size_t>(indexOfTag(t))] = val; }
float CMultiControl::getFirstMax() const { return maxValues[0]; }
float CMultiControl::getMaxOfTag(long t) const { return maxValues[static_cast<size_t>(indexOfTag(t))]; }

void CMultiControl::setOldValueOfTag(long t, float val) { oldValues[static_cast<size_t>(indexOfTag(t))] = val; }
float CMultiControl::getFirstOldValue() const { return oldValues[0]; }
float CMultiControl::getOldValueOfTag(long t) const { return oldValues[static_cast<size_t>(indexOfTag(t))]; }

void CMultiControl::setDefaultValueOfTag(long t, float val) { defaultValues[static_cast<size_t>(indexOfTag(t))] = val; }
float CMultiControl::getFirstDefaultValue() const { return defaultValues[0]; }
float CMultiControl::getDefaultValueOfTag(long t) const { return defaultValues[static_cast<size_t>(indexOfTag(t))]; }

// Renaming the first element this way leaves tag and tags[0] different until setTag or setTagAt
// with index 0 brings them together.
void CMultiControl::setTagOfTag(long t, long newTag) { tags[static_cast<size_t>(indexOfTag(t))] = newTag; }

void CMultiControl::setTagAt(long index, long newTag) {
  if (!validIndex(index)) return;
  tags[static_cast<size_t>(index)] = newTag;
  if (index == 0) tag = newTag;
}

long CMultiControl::getTagAt(long index) const { return validIndex(index) ? tags[static_cast<size_t>(index)] : 0; }
const long* CMultiControl::getTags() const { return tags.data(); }
long CMultiControl::getCount() const { return count; }

bool CMultiControl::anyValueChanged() const {
  if (CView::isDirty()) return true;
  // Runs to count and not to the vector size, so the spare element of an empty control is not
  // compared.
  for (long i = 0; i < count; ++i)
    if (values[static_cast<size_t>(i)] != oldValues[static_cast<size_t>(i)]) return true;
  return false;
}

void CMultiControl::bounceValueOfTag(long t) {
  const size_t i = static_cast<size_t>(indexOfTag(t));
  if (values[i] > maxValues[i])
    values[i] = maxValues[i];
  else if (values[i] < minValues[i])
    values[i] = minValues[i];
}
