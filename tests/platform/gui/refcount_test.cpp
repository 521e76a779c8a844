// Reference counting: bitmaps shared by controls live until the last
// holder lets go, and are freed exactly once.
#include <gtest/gtest.h>

#include <utility>

#include "KitTestSupport.h"

namespace {

int bitmapsFreed = 0;

struct CountedBitmap : CBitmap {
  CountedBitmap() : CBitmap(CSurface(10, 40, CPixel{1, 2, 3, 255})) {}
  ~CountedBitmap() override { ++bitmapsFreed; }
};

TEST(KitReferences, SharedBitmapIsFreedOnceAfterTheLastControl) {
  bitmapsFreed = 0;
  RecordingListener listener;
  CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
  CountedBitmap* strip = new CountedBitmap;
  CAnimKnob* a = new CAnimKnob(CRect(0, 0, 10, 10), &listener, 1, 4, 10, strip);
  CMovieBitmap* b = new CMovieBitmap(CRect(20, 0, 30, 10), nullptr, 2, 4, 10, strip);
  COnOffButton* c = new COnOffButton(CRect(40, 0, 50, 20), &listener, 3, strip);
  frame->addView(a);
  frame->addView(b);
  frame->addView(c);
  EXPECT_EQ(strip->getNbReference(), 4);
  strip->forget();  // the editor lets go of its own reference after open
  EXPECT_EQ(bitmapsFreed, 0);
  frame->removeView(a);
  frame->removeView(b);
  EXPECT_EQ(bitmapsFreed, 0);
  EXPECT_EQ(strip->getNbReference(), 1);
  delete frame;  // takes the last control with it
  EXPECT_EQ(bitmapsFreed, 1);
}

TEST(KitReferences, ReplacedAndRemovedViewsReleaseWhatTheyHeld) {
  bitmapsFreed = 0;
  CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
  CountedBitmap* first = new CountedBitmap;
  CountedBitmap* second = new CountedBitmap;
  CountedBitmap* handle = new CountedBitmap;
  CVerticalSlider* slider = new CVerticalSlider(CRect(0, 0, 10, 80), nullptr, 1, 0, 40, handle, first);
  frame->setBackground(first);
  first->forget();
  handle->forget();
  slider->setBackground(second);  // drops its reference on first; the frame still has one
  second->forget();
  EXPECT_EQ(bitmapsFreed, 0);
  frame->setBackground(nullptr);
  EXPECT_EQ(bitmapsFreed, 1);
  frame->addView(slider);
  slider->remember();
  frame->removeView(slider, false);  // hands the container's reference back
  EXPECT_EQ(slider->getNbReference(), 2);
  slider->forget();
  slider->forget();  // the slider goes, with the second background and the handle
  EXPECT_EQ(bitmapsFreed, 3);
  delete frame;
}

TEST(KitReferences, SubMenusLiveAsLongAsTheMenuHoldingThem) {
  struct CountedMenu : COptionMenu {
    int* freed;
    CountedMenu(int* freed) : COptionMenu(CRect(0, 0, 10, 10), nullptr, 5000), freed(freed) {}
    ~CountedMenu() override { ++*freed; }
  };
  int freed = 0;
  COptionMenu* owner = new COptionMenu(CRect(0, 0, 10, 10), nullptr, 1);
  CountedMenu* sub = new CountedMenu(&freed);
  owner->addEntry(sub, "Section");
  sub->forget();
  EXPECT_EQ(freed, 0);
  owner->removeAllEntry();
  EXPECT_EQ(freed, 1);
  owner->forget();
}

// A handle holds one reference: controls made from it keep the bitmap after
// the handle goes, moves hand the reference on rather than share it, reset
// and release give it up or pass it out exactly once.
TEST(KitReferences, BitmapHandleHoldsOneReference) {
  bitmapsFreed = 0;
  RecordingListener listener;
  CFrame* frame = new CFrame(CRect(0, 0, 100, 100), nullptr, nullptr);
  {
    const BitmapHandle strip(new CountedBitmap);
    frame->addView(new CAnimKnob(CRect(0, 0, 10, 10), &listener, 1, 4, 10, strip));
    EXPECT_EQ(strip->getNbReference(), 2);
  }
  EXPECT_EQ(bitmapsFreed, 0);
  delete frame;
  EXPECT_EQ(bitmapsFreed, 1);

  BitmapHandle first(new CountedBitmap);
  BitmapHandle moved(std::move(first));
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_EQ(moved->getNbReference(), 1);
  BitmapHandle assigned(new CountedBitmap);
  assigned = std::move(moved);  // gives up the bitmap it held
  EXPECT_EQ(bitmapsFreed, 2);
  EXPECT_EQ(moved.get(), nullptr);
  CBitmap* out = assigned.release();
  EXPECT_EQ(assigned.get(), nullptr);
  EXPECT_EQ(bitmapsFreed, 2);
  assigned.reset(out);
  assigned.reset();
  EXPECT_EQ(bitmapsFreed, 3);
  assigned.reset();  // holding nothing, nothing more to give up
  EXPECT_EQ(bitmapsFreed, 3);
}

}  // namespace
