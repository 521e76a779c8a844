/*
 * Exercises a control that holds several values, with a tag, limits, a default and an old value
 * for each. The tests write by one route (tag, index or the plain single-value setters) and read
 * back by another, so a mix-up between elements shows. A control is built afresh in each test with
 * a null listener and without a frame, so nothing depends on drawing, events or test order.
 */
#include <vector>

#include "CMultiControl.h"
#include "controls_test_support.h"

namespace {

using namespace controls_test;

const CRect kRect(10, 10, 50, 50);
const long kTags[] = {10, 20, 30};

TEST(MultiControlTest, StartsWithTheKitDefaultsPerValue) {
  CMultiControl c(kRect, nullptr, 3, kTags);
  EXPECT_EQ(c.getTag(), 10);
  EXPECT_EQ(c.getCount(), 3);
  for (long i = 0; i < 3; ++i) {
    const long tag = kTags[i];
    EXPECT_EQ(c.getTagAt(i), tag);
    EXPECT_FLOAT_EQ(c.getValueOfTag(tag), 0.f);
    EXPECT_FLOAT_EQ(c.getOldValueOfTag(tag), 1.f);
    EXPECT_FLOAT_EQ(c.getDefaultValueOfTag(tag), 0.5f);
    EXPECT_FLOAT_EQ(c.getMinOfTag(tag), 0.f);
    EXPECT_FLOAT_EQ(c.getMaxOfTag(tag), 1.f);
  }
  CMultiControl untagged(kRect, nullptr, 2);
  EXPECT_EQ(untagged.getTag(), 0);
  EXPECT_EQ(untagged.getTagAt(1), 0);
}

struct ByTagCase {
  const char* name;
  long tag;
  long index;  // the element the tag selects
};

// A tag that no element carries falls back to index 0. A write with tag 99 therefore lands in the
// first value instead of being dropped.
const ByTagCase kByTag[] = {
    {"first", 10, 0}, {"middle", 20, 1}, {"last", 30, 2}, {"unknown selects the first", 99, 0}, {"zero", 0, 0},
};

TEST(MultiControlTest, EveryFieldByTagReachesItsElement) {
  for (const ByTagCase& t : kByTag) {
    SCOPED_TRACE(t.name);
    CMultiControl c(kRect, nullptr, 3, kTags);
    c.setValueOfTag(t.tag, 0.25f);
    c.setMinOfTag(t.tag, 0.1f);
    c.setMaxOfTag(t.tag, 0.9f);
    c.setOldValueOfTag(t.tag, 0.3f);
    c.setDefaultValueOfTag(t.tag, 0.7f);
    // The elements not chosen must still hold what the constructor gave them: value 0, limits 0
    // and 1, old value 1, default 0.5.
    for (long i = 0; i < 3; ++i) {
      const bool chosen = i == t.index;
      EXPECT_FLOAT_EQ(c.getValueAt(i), chosen ? 0.25f : 0.f);
      EXPECT_FLOAT_EQ(c.getMinOfTag(kTags[i]), chosen ? 0.1f : 0.f);
      EXPECT_FLOAT_EQ(c.getMaxOfTag(kTags[i]), chosen ? 0.9f : 1.f);
      EXPECT_FLOAT_EQ(c.getOldValueOfTag(kTags[i]), chosen ? 0.3f : 1.f);
      EXPECT_FLOAT_EQ(c.getDefaultValueOfTag(kTags[i]), chosen ? 0.7f : 0.5f);
    }
    EXPECT_FLOAT_EQ(c.getValueOfTag(t.tag), 0.25f);
    if (t.index == 0) {
      EXPECT_FLOAT_EQ(c.getFirstValue(), 0.25f);
      EXPECT_FLOAT_EQ(c.getFirstMin(), 0.1f);
      EXPECT_FLOAT_EQ(c.getFirstMax(), 0.9f);
      EXPECT_FLOAT_EQ(c.getFirstOldValue(), 0.3f);
      EXPECT_FLOAT_EQ(c.getFirstDefaultValue(), 0.7f);
    }
  }
}

TEST(MultiControlTest, KitOperationsActOnTheFirstValue) {
  CMultiControl c(kRect, nullptr, 2, kTags);
  // Setting stores the number as it is: 1.5 stays above the maximum of 1.2 until bounceValue pulls
  // it back.
  c.setValue(1.5f);
  c.setMax(1.2f);
  c.setMin(0.2f);
  c.setDefaultValue(0.6f);
  c.setOldValue(0.4f);
  EXPECT_FLOAT_EQ(c.getValueAt(0), 1.5f);
  EXPECT_FLOAT_EQ(c.getFirstMax(), 1.2f);
  EXPECT_FLOAT_EQ(c.getFirstMin(), 0.2f);
  EXPECT_FLOAT_EQ(c.getFirstDefaultValue(), 0.6f);
  EXPECT_FLOAT_EQ(c.getFirstOldValue(), 0.4f);
  // The kit's getters still answer from the control's own fields.
  EXPECT_FLOAT_EQ(c.getValue(), 0.f);
  EXPECT_FLOAT_EQ(c.getMax(), 1.f);
  EXPECT_FLOAT_EQ(c.getDefaultValue(), 0.5f);
  c.bounceValue();
  EXPECT_FLOAT_EQ(c.getValueAt(0), 1.2f);
  // The second value keeps its own limits of 0 and 1, so -3 becomes 0 and not the first value's
  // minimum of 0.2.
  c.setValueAt(1, -3.f);
  c.bounceValueOfTag(20);
  EXPECT_FLOAT_EQ(c.getValueAt(1), 0.f);
  EXPECT_FLOAT_EQ(c.getValueAt(0), 1.2f);
}

TEST(MultiControlTest, TagsChangeByTagOrByIndex) {
  CMultiControl c(kRect, nullptr, 3, kTags);
  c.setTagOfTag(10, 11);  // the control's own tag stays
  EXPECT_EQ(c.getTagAt(0), 11);
  EXPECT_EQ(c.getTag(), 10);
  c.setTagAt(0, 12);  // index 0 moves it too
  EXPECT_EQ(c.getTag(), 12);
  c.setTagAt(2, 33);
  EXPECT_EQ(c.getTag(), 12);
  // setTag writes both the control's own tag and that of element 0, unlike setTagOfTag above,
  // which moves the element alone.
  c.setTag(14);
  EXPECT_EQ(c.getTagAt(0), 14);
  EXPECT_EQ(c.getTag(), 14);
  const long* tags = c.getTags();
  EXPECT_EQ(tags[0], 14);
  EXPECT_EQ(tags[1], 20);
  EXPECT_EQ(tags[2], 33);
  // Indices outside the elements change and answer nothing.
  c.setTagAt(3, 40);
  c.setValueAt(-1, 0.9f);
  EXPECT_EQ(c.getTagAt(3), 0);
  EXPECT_FLOAT_EQ(c.getValueAt(5), 0.f);
  EXPECT_FLOAT_EQ(c.getValueAt(0), 0.f);
}

TEST(MultiControlTest, DirtyMarksEveryValueChanged) {
  CMultiControl c(kRect, nullptr, 3, kTags);
  c.setValueAt(0, 0.2f);
  // The value -1 is the awkward one: an old value of -1 would equal it and hide the change, so
  // setDirty(true) has to choose another number there.
  c.setValueAt(1, -1.f);
  c.setValueAt(2, 0.7f);
  c.setDirty(false);
  EXPECT_FALSE(c.anyValueChanged());
  for (long i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(c.getOldValueOfTag(kTags[i]), c.getValueAt(i));
  c.setValueAt(2, 0.8f);
  EXPECT_TRUE(c.anyValueChanged());
  c.setDirty(false);
  c.setDirty(true);
  EXPECT_TRUE(c.anyValueChanged());
  // Old values that cannot equal the values: -1, or 0 where the value is -1.
  EXPECT_FLOAT_EQ(c.getOldValueOfTag(10), -1.f);
  EXPECT_FLOAT_EQ(c.getOldValueOfTag(20), 0.f);
  EXPECT_FLOAT_EQ(c.getOldValueOfTag(30), -1.f);
  c.setDirty(false);
  EXPECT_FALSE(c.anyValueChanged());
}

TEST(MultiControlTest, NoValuesStillAnswers) {
  CMultiControl c(kRect, nullptr, 0, nullptr);
  EXPECT_EQ(c.getCount(), 0);
  // With a count of 0 there is still somewhere to store a value: the unknown tag 5 reaches the
  // same place that getFirstValue reads.
  c.setValueOfTag(5, 0.4f);
  EXPECT_FLOAT_EQ(c.getValueOfTag(5), 0.4f);
  EXPECT_FLOAT_EQ(c.getFirstValue(), 0.4f);
  c.setDirty(false);
  EXPECT_FALSE(c.anyValueChanged());
}

}  // namespace
