/*
 * Supplies bitmaps with shared pixels and lays them over a context's surface. The resource
 * constructors go through load, which reuses a surface that is still alive or decodes the entry.
 * The three draws move their rectangles into surface pixels and meet in blitTo, differing only in
 * blend mode. The surface pointer is set on each construction path, if need be to an empty
 * surface, because the size getters dereference it unchecked.
 */
#include "CBitmap.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "BmpCodec.h"
#include "CDrawContext.h"
#include "PngIO.h"
#include "ResourceTable.h"

namespace {

// Bytes with neither signature give a surface of size 0.
std::shared_ptr<const CSurface> decodeResource(const ResourceEntry& e) {
  auto pixels = std::make_shared<CSurface>();
  // Decided by content, not by how the resource was asked for.
  if (PngIO::hasSignature(e.bytes, e.size))
    PngIO::decode(e.bytes, e.size, *pixels);
  else if (BmpCodec::hasSignature(e.bytes, e.size))
    BmpCodec::decode(e.bytes, e.size, *pixels);
  return pixels;
}

// Decoded resources by their entry, held while some bitmap uses them.
// Editors are made on a host's threads, never the audio thread: a lock is
// fine here.
std::shared_ptr<const CSurface> sharedPixels(const ResourceEntry& e) {
  static std::mutex lock;
  static std::map<const ResourceEntry*, std::weak_ptr<const CSurface>> decoded;
  // Held during decoding too, so two threads asking for the same entry cannot both decode it.
  std::lock_guard<std::mutex> hold(lock);
  // Weak, so the map does not keep pixels alive; an expired slot is refilled by the next request.
  // The key is the entry's address, so entries must not move.
  std::weak_ptr<const CSurface>& slot = decoded[&e];
  std::shared_ptr<const CSurface> pixels = slot.lock();
  if (!pixels) {
    pixels = decodeResource(e);
    slot = pixels;
  }
  return pixels;
}

const std::shared_ptr<const CSurface>& emptySurface() {
  static const std::shared_ptr<const CSurface> empty = std::make_shared<CSurface>();
  return empty;
}

}  // namespace

CBitmap::CBitmap(long id) : resourceID(id) { load(ResourceTable::instance().find(id)); }

CBitmap::CBitmap(const char* name) { load(ResourceTable::instance().find(name)); }

CBitmap::CBitmap(const CSurface& pixels) : surface(std::make_shared<CSurface>(pixels)) {}

void CBitmap::load(const ResourceEntry* entry) { surface = entry ? sharedPixels(*entry) : emptySurface(); }

namespace {

uint8_t mix(uint8_t dst, uint8_t src, unsigned alpha) {
  // The 127 rounds to nearest: 200 over 100 at alpha 128 is (25600 + 12700 + 127) / 255 = 150.
  return static_cast<uint8_t>((src * alpha + dst * (255 - alpha) + 127) / 255);
}

}  // namespace

void CBitmap::blitTo(CSurface& target, const CRect& clip, const CRect& dest, const CPoint& offset,
                     BlendMode mode, unsigned char alpha) const {
  if (!isLoaded()) return;
  // Cut down to what dest, clip, target and bitmap have in common, so the loops can index both
  // surfaces without checks. A 20-wide bitmap drawn at dest.left 10 from offset 4 covers x from 6
  // up to 26, and dest cuts off the part before 10.
  CRect area = dest;
  area.bound(clip);
  area.bound(CRect(0, 0, target.getWidth(), target.getHeight()));
  // Only the part of dest that the bitmap covers from offset.
  area.bound(CRect(dest.left - offset.x, dest.top - offset.y, dest.left - offset.x + surface->getWidth(),
                   dest.top - offset.y + surface->getHeight()));
  if (area.isEmpty()) return;
  const unsigned scale = mode == BlendMode::kAlpha ? alpha : 255;
  if (scale == 0) return;
  const CPixel key = transparentColor.toPixel();
  for (CCoord y = area.top; y < area.bottom; ++y) {
    const CPixel* src = surface->row(int(y - dest.top + offset.y));
    CPixel* dst = target.row(int(y));
    for (CCoord x = area.left; x < area.right; ++x) {
      const CPixel& s = src[x - dest.left + offset.x];
      if (mode == BlendMode::kTransparent && s.r == key.r && s.g == key.g && s.b == key.b) continue;
      // Combines the pixel's own alpha with the overall one: 200 at scale 128 gives 100.
      const unsigned a = s.a * scale / 255;
      CPixel& d = dst[x];
      if (a == 255) {
        d = s;
      } else if (a != 0) {
        d.r = mix(d.r, s.r, a);
        d.g = mix(d.g, s.g, a);
        d.b = mix(d.b, s.b, a);
        // An opaque target stays opaque: with a = 128 over 255 this is 128 + 127 = 255.
        d.a = static_cast<uint8_t>(a + d.a * (255 - a) / 255);
      }
    }
  }
}

namespace {

// The context's clip and destination in surface pixels.
bool surfaceArea(CDrawContext* context, const CRect& dest, CRect& clip, CRect& target) {
  if (!context || !context->getSurface()) return false;
  context->getClipRect(clip);
  const CPoint& o = context->getOffset();
  // Clip and destination arrive in context coordinates, so both need the same shift.
  clip.offset(o.x, o.y);
  target = dest;
  target.offset(o.x, o.y);
  return true;
}

}  // namespace

void CBitmap::draw(CDrawContext* context, CRect& dest, const CPoint& offset) {
  CRect clip, target;
  if (surfaceArea(context, dest, clip, target))
    blitTo(*context->getSurface(), clip, target, offset, BlendMode::kCopy);
}

void CBitmap::drawTransparent(CDrawContext* context, CRect& dest, const CPoint& offset) {
  CRect clip, target;
  if (surfaceArea(context, dest, clip, target))
    blitTo(*context->getSurface(), clip, target, offset, BlendMode::kTransparent);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, CRect& dest, const CPoint& offset, unsigned char alpha) {
  CRect clip, target;
  if (surfaceArea(context, dest, clip, target))
    blitTo(*context->getSurface(), clip, target, offset, BlendMode::kAlpha, alpha);
}
