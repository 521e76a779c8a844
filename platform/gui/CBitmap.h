// A picture from the deliverable's own resources, by number (BMP) or by name
// (PNG). A resource's pixels are decoded once per process and shared, read
// only, by every bitmap made from it while any of them lives, so a second
// instance's editor costs no decoding and no copy of its skin. A resource
// that is missing or cannot be decoded leaves an empty bitmap of size 0 that
// draws nothing, so an editor with a broken skin still opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "CBaseObject.h"
#include "CColor.h"
#include "CRect.h"
#include "CSurface.h"

class CDrawContext;
struct ResourceEntry;

class CBitmap : public CBaseObject {
 public:
  explicit CBitmap(long resourceID);
  explicit CBitmap(const char* name);
  // Takes a copy of the pixels; for offscreen pictures and tests.
  explicit CBitmap(const CSurface& pixels);
  ~CBitmap() override = default;

  CCoord getWidth() const { return surface->getWidth(); }
  CCoord getHeight() const { return surface->getHeight(); }
  bool isLoaded() const { return surface->getWidth() > 0 && surface->getHeight() > 0; }
  long getResourceID() const { return resourceID; }

  // Copies the part of the bitmap that starts at offset into dest (clipped to
  // the context and to the bitmap). Pixels are laid over the target by their
  // own alpha, so opaque pictures are copied as they are. The transparent
  // form also skips pixels whose red, green and blue equal the transparent
  // colour; the alpha-blend form scales every pixel's alpha by alpha.
  void draw(CDrawContext* context, CRect& dest, const CPoint& offset = CPoint(0, 0));
  void drawTransparent(CDrawContext* context, CRect& dest, const CPoint& offset = CPoint(0, 0));
  void drawAlphaBlend(CDrawContext* context, CRect& dest, const CPoint& offset = CPoint(0, 0),
                      unsigned char alpha = 128);

  void setTransparentColor(const CColor& color) { transparentColor = color; }
  CColor getTransparentColor() const { return transparentColor; }

  const CSurface* getSurface() const { return surface.get(); }

 private:
  enum class BlendMode { kCopy, kTransparent, kAlpha };
  // What the three draws come down to, on the context's surface: clip and
  // dest in surface pixels.
  void blitTo(CSurface& target, const CRect& clip, const CRect& dest, const CPoint& offset, BlendMode mode,
              unsigned char alpha = 255) const;
  void load(const ResourceEntry* entry);

  long resourceID = -1;
  std::shared_ptr<const CSurface> surface;
  // White unless an editor sets another; skins paint white where a control's
  // surroundings must let the background through.
  CColor transparentColor = kWhiteCColor;
};

// One reference to a bitmap, given up when the handle goes: an editor makes
// its pictures through handles and hands them to its controls and frame,
// which remember references of their own.
class BitmapHandle {
 public:
  BitmapHandle() = default;
  explicit BitmapHandle(long resourceID) : bitmap(new CBitmap(resourceID)) {}
  explicit BitmapHandle(const char* name) : bitmap(new CBitmap(name)) {}
  // Takes over the first reference of a bitmap made elsewhere.
  explicit BitmapHandle(CBitmap* made) : bitmap(made) {}
  BitmapHandle(BitmapHandle&& other) noexcept : bitmap(other.release()) {}
  BitmapHandle& operator=(BitmapHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~BitmapHandle() { reset(); }

  CBitmap* get() const { return bitmap; }
  operator CBitmap*() const { return bitmap; }
  CBitmap* operator->() const { return bitmap; }

  // Gives up the bitmap held (if any) and holds made instead.
  void reset(CBitmap* made = nullptr) {
    CBitmap* old = bitmap;
    bitmap = made;
    if (old) old->forget();
  }
  // The bitmap with its reference, which the caller now holds.
  CBitmap* release() {
    CBitmap* held = bitmap;
    bitmap = nullptr;
    return held;
  }

 private:
  CBitmap* bitmap = nullptr;
};
