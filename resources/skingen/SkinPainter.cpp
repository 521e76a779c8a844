#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

#include "CDrawContext.h"
#include "CFontDesc.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const CPixel kPanel{48, 52, 58, 255};
const CPixel kPanelLight{72, 78, 88, 255};
const CPixel kEdge{20, 22, 26, 255};
const CPixel kBody{78, 82, 92, 255};
const CPixel kBodyRim{140, 146, 158, 255};
const CPixel kPointer{245, 200, 70, 255};
const CPixel kLedOff{40, 70, 40, 255};
const CPixel kLedOn{90, 255, 110, 255};
const CPixel kLabel{215, 220, 228, 255};

CPixel mixPixel(const CPixel& a, const CPixel& b, double t) {
  t = std::min(1.0, std::max(0.0, t));
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return CPixel{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Set while painting a picture with a key colour: a pixel blended with the
// key would be neither transparent nor part of the picture, so edges are hard.
bool hardEdges = false;

// Lays colour over the pixel by coverage 0..1.
void cover(CSurface& s, int x, int y, const CPixel& c, double coverage) {
  if (hardEdges) coverage = coverage >= 0.5 ? 1 : 0;
  if (!s.contains(x, y) || coverage <= 0) return;
  CPixel& d = s.at(x, y);
  d = coverage >= 1 ? c : mixPixel(d, c, coverage);
}

// One frame's box in the strip.
struct Box {
  int left, top, width, height;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

void fill(CSurface& s, const Box& b, const CPixel& c) {
  for (int y = b.top; y < b.bottom(); ++y)
    for (int x = b.left; x < b.right(); ++x)
      if (s.contains(x, y)) s.at(x, y) = c;
}

void outline(CSurface& s, const Box& b, const CPixel& c) {
  for (int x = b.left; x < b.right(); ++x) {
    cover(s, x, b.top, c, 1);
    cover(s, x, b.bottom() - 1, c, 1);
  }
  for (int y = b.top; y < b.bottom(); ++y) {
    cover(s, b.left, y, c, 1);
    cover(s, b.right() - 1, y, c, 1);
  }
}

// Coverage of a shape by 4x4 samples per pixel, inside a frame's box only;
// inside() gets coordinates relative to the box's top left. Only pixels
// within the shape's bounds (relative too) are sampled.
template <typename Inside>
void paintShape(CSurface& s, const Box& b, double x0, double y0, double x1, double y1, const CPixel& c,
                Inside inside) {
  const int left = std::max(b.left, b.left + int(std::floor(x0))), right = std::min(b.right(), b.left + int(std::ceil(x1)));
  const int top = std::max(b.top, b.top + int(std::floor(y0))), bottom = std::min(b.bottom(), b.top + int(std::ceil(y1)));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside(x - b.left + (sx + 0.5) / 4.0, y - b.top + (sy + 0.5) / 4.0) ? 1 : 0;
      if (hits) cover(s, x, y, c, hits / 16.0);
    }
}

template <typename Inside>
void paintShape(CSurface& s, const Box& b, const CPixel& c, Inside inside) {
  paintShape(s, b, 0, 0, b.width, b.height, c, inside);
}

void disc(CSurface& s, const Box& b, double cx, double cy, double r, const CPixel& c) {
  paintShape(s, b, cx - r, cy - r, cx + r, cy + r, c,
             [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

// A stroke from (x0, y0) to (x1, y1) with round ends.
void stroke(CSurface& s, const Box& b, double x0, double y0, double x1, double y1, double halfWidth,
            const CPixel& c) {
  paintShape(s, b, std::min(x0, x1) - halfWidth, std::min(y0, y1) - halfWidth, std::max(x0, x1) + halfWidth,
             std::max(y0, y1) + halfWidth, c, [=](double x, double y) {
               const double dx = x1 - x0, dy = y1 - y0;
               const double len2 = dx * dx + dy * dy;
               double t = len2 > 0 ? ((x - x0) * dx + (y - y0) * dy) / len2 : 0;
               t = std::min(1.0, std::max(0.0, t));
               const double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
               return ex * ex + ey * ey <= halfWidth * halfWidth;
             });
}

void roundedBody(CSurface& s, const Box& b, const CPixel& c, double radius) {
  const double w = b.width, h = b.height;
  paintShape(s, b, c, [=](double x, double y) {
    const double qx = std::max(std::max(radius - x, x - (w - radius)), 0.0);
    const double qy = std::max(std::max(radius - y, y - (h - radius)), 0.0);
    return qx * qx + qy * qy <= radius * radius;
  });
}

void text(CSurface& s, const char* str, const CRect& rect, CCoord size, long face, const CPixel& colour,
          CHoriTxtAlign align) {
  CDrawContext context(nullptr, &s);
  CFontDesc font("Arial", size, face);
  context.setFont(&font, size, face);
  context.setFontColor(CColor::fromPixel(colour));
  context.drawString(str, rect, false, align);
}

CPixel surroundings(const SkinItem& item) {
  if (item.alpha) return CPixel{0, 0, 0, 0};
  if (item.hasKey) return CPixel{item.key[0], item.key[1], item.key[2], 255};
  return kPanel;
}

double progress(int frame, int frames) { return frames > 1 ? double(frame) / (frames - 1) : 0.0; }

void paintBackground(CSurface& s, const SkinItem& item, const std::string& product) {
  const int w = s.getWidth(), h = s.getHeight();
  for (int y = 0; y < h; ++y) {
    const CPixel row = mixPixel(kPanelLight, kPanel, h > 1 ? double(y) / (h - 1) : 0);
    for (int x = 0; x < w; ++x) s.at(x, y) = row;
  }
  outline(s, Box{0, 0, w, h}, kEdge);
  const CCoord titleSize = std::max<CCoord>(10, std::min<CCoord>(20, h / 12));
  const CPixel white{255, 255, 255, 255};
  if (item.title == SkinItem::Title::Centred)
    text(s, product.c_str(), CRect(0, 4, w, 4 + titleSize + 6), titleSize, kBoldFace, white, kCenterText);
  else if (item.title == SkinItem::Title::At)
    text(s, product.c_str(), CRect(item.titleX, item.titleY, w, item.titleY + titleSize + 6), titleSize, kBoldFace,
         white, kLeftText);
  for (const SkinLabel& label : item.labels)
    text(s, label.text.c_str(), CRect(label.x, label.y, w, label.y + 14), 11, kNormalFace, kLabel, kLeftText);
}

void paintKnob(CSurface& s, const Box& b, int frame, int frames) {
  const double cx = b.width / 2.0, cy = b.height / 2.0;
  const double r = std::max(1.0, std::min(b.width, b.height) / 2.0 - 1);
  disc(s, b, cx, cy, r, kBodyRim);
  disc(s, b, cx, cy, std::max(0.5, r - std::max(1.0, r / 10)), kBody);
  const double a = SkinPainter::knobAngle(frame, frames) * kPi / 180;
  const double tip = r * 0.85;
  stroke(s, b, cx + std::sin(a) * r * 0.2, cy - std::cos(a) * r * 0.2, cx + std::sin(a) * tip, cy - std::cos(a) * tip,
         std::max(0.7, r / 9), kPointer);
}

void paintSwitch(CSurface& s, const Box& b, int frame, int frames) {
  roundedBody(s, b, kBodyRim, std::min(b.width, b.height) / 5.0);
  Box inner{b.left + 1, b.top + 1, std::max(0, b.width - 2), std::max(0, b.height - 2)};
  roundedBody(s, inner, kBody, std::min(inner.width, inner.height) / 5.0);
  if (frames <= 2) {
    // One lamp, lit in the "on" frame.
    const double r = std::max(1.0, std::min(b.width, b.height) / 4.0);
    disc(s, b, b.width / 2.0, b.height / 2.0, r, frame > 0 ? kLedOn : kLedOff);
    return;
  }
  // One lamp per position along the longer side, the current one lit.
  const bool across = b.width >= b.height;
  const double len = across ? b.width : b.height;
  const double r = std::max(1.0, std::min(len / (2.5 * frames), (across ? b.height : b.width) / 4.0));
  for (int i = 0; i < frames; ++i) {
    const double along = (i + 0.5) * len / frames;
    disc(s, b, across ? along : b.width / 2.0, across ? b.height / 2.0 : along, r, i == frame ? kLedOn : kLedOff);
  }
}

void paintButton(CSurface& s, const Box& b, int frame) {
  const bool pressed = frame > 0;
  fill(s, b, pressed ? kBody : kBodyRim);
  Box inner{b.left + 1, b.top + 1, std::max(0, b.width - 2), std::max(0, b.height - 2)};
  fill(s, inner, pressed ? mixPixel(kBody, kEdge, 0.4) : kBody);
  // A bevel: light on the top-left when raised, on the bottom-right when pressed.
  const CPixel light = CPixel{190, 196, 206, 255};
  for (int x = b.left; x < b.right(); ++x) cover(s, x, pressed ? b.bottom() - 1 : b.top, light, 1);
  for (int y = b.top; y < b.bottom(); ++y) cover(s, pressed ? b.right() - 1 : b.left, y, light, 1);
}

// Meter colour at a point of its travel, 0 (quiet) to 1 (loud).
CPixel meterColour(double t) {
  const CPixel green{60, 220, 80, 255}, yellow{240, 220, 60, 255}, red{240, 60, 50, 255};
  return t < 0.7 ? mixPixel(green, yellow, t / 0.7) : mixPixel(yellow, red, (t - 0.7) / 0.3);
}

// Fills a meter's box up to level (0..1), segmented every four pixels.
void paintLevel(CSurface& s, const Box& b, double level) {
  const bool vertical = b.height >= b.width;
  const int len = vertical ? b.height : b.width;
  const int litCount = int(std::lround(level * len));
  for (int i = 0; i < len; ++i) {
    const double t = len > 1 ? double(i) / (len - 1) : 0;
    const bool gap = len >= 12 && i % 4 == 3;
    const bool lit = i < litCount;
    CPixel c = gap ? kEdge : (lit ? meterColour(t) : mixPixel(meterColour(t), kEdge, 0.8));
    for (int j = 0; j < (vertical ? b.width : b.height); ++j) {
      if (vertical)
        cover(s, b.left + j, b.bottom() - 1 - i, c, 1);
      else
        cover(s, b.left + i, b.top + j, c, 1);
    }
  }
}

void paintNeedle(CSurface& s, const Box& b, int frame, int frames) {
  fill(s, b, CPixel{232, 222, 190, 255});
  outline(s, b, kEdge);
  const double px = b.width / 2.0, py = b.height * 0.95;
  const double len = std::min(b.height * 0.85, b.width * 0.7);
  // Scale ticks and the red end.
  for (int i = 0; i <= 10; ++i) {
    const double a = SkinPainter::needleAngle(i, 11) * kPi / 180;
    const CPixel c = i >= 8 ? CPixel{200, 40, 30, 255} : CPixel{40, 40, 40, 255};
    stroke(s, b, px + std::sin(a) * len * 0.88, py - std::cos(a) * len * 0.88, px + std::sin(a) * len,
           py - std::cos(a) * len, 0.6, c);
  }
  const double a = SkinPainter::needleAngle(frame, frames) * kPi / 180;
  stroke(s, b, px, py, px + std::sin(a) * len * 0.95, py - std::cos(a) * len * 0.95, std::max(0.6, b.width / 120.0),
         CPixel{20, 20, 20, 255});
}

void paintLamp(CSurface& s, const Box& b, int frame, int frames) {
  const CPixel glow = mixPixel(CPixel{60, 30, 20, 255}, CPixel{255, 170, 60, 255}, progress(frame, frames));
  roundedBody(s, b, glow, std::min(b.width, b.height) / 4.0);
}

void paintHandle(CSurface& s, const Box& b, bool shaped) {
  // A shaped handle leaves its surroundings in the key colour.
  const Box body = shaped && b.width > 2 && b.height > 2 ? Box{b.left + 1, b.top + 1, b.width - 2, b.height - 2} : b;
  fill(s, body, kBodyRim);
  outline(s, body, kEdge);
  const CPixel mark{250, 250, 250, 255};
  if (b.width >= b.height) {
    for (int y = body.top + 1; y < body.bottom() - 1; ++y) cover(s, b.left + b.width / 2, y, mark, 1);
  } else {
    for (int x = body.left + 1; x < body.right() - 1; ++x) cover(s, x, b.top + b.height / 2, mark, 1);
  }
}

void paintTrack(CSurface& s, const Box& b) {
  const bool vertical = b.height >= b.width;
  const int thickness = std::max(1, (vertical ? b.width : b.height) / 3);
  Box groove = vertical ? Box{b.left + (b.width - thickness) / 2, b.top, thickness, b.height}
                        : Box{b.left, b.top + (b.height - thickness) / 2, b.width, thickness};
  fill(s, groove, kEdge);
}

void paintPicture(CSurface& s, const Box& b, int frame, int frames) {
  fill(s, b, mixPixel(kPanel, kPanelLight, progress(frame, frames)));
  outline(s, b, kBodyRim);
}

void paintAbout(CSurface& s, const Box& b, const std::string& product) {
  fill(s, b, CPixel{30, 34, 40, 255});
  outline(s, b, kBodyRim);
  const CCoord size = std::max<CCoord>(10, std::min<CCoord>(28, b.height / 10));
  text(s, product.c_str(), CRect(b.left, b.top + b.height / 2 - size, b.right(), b.top + b.height / 2), size,
       kBoldFace, CPixel{255, 255, 255, 255}, kCenterText);
}

}  // namespace

double SkinPainter::knobAngle(int frame, int frames) { return -135.0 + 270.0 * progress(frame, frames); }

double SkinPainter::needleAngle(int frame, int frames) { return -50.0 + 100.0 * progress(frame, frames); }

CSurface SkinPainter::paint(const SkinItem& item, const std::string& product) {
  CSurface s(item.width(), item.height(), surroundings(item));
  hardEdges = item.hasKey;
  if (item.kind == "background") {
    paintBackground(s, item, product);
    return s;
  }
  for (int f = 0; f < item.frames; ++f) {
    const Box b{0, f * item.frameHeight, item.frameWidth, item.frameHeight};
    if (item.kind == "knob")
      paintKnob(s, b, f, item.frames);
    else if (item.kind == "switch")
      paintSwitch(s, b, f, item.frames);
    else if (item.kind == "button")
      paintButton(s, b, f);
    else if (item.kind == "meter")
      paintLevel(s, b, item.lit ? 1.0 : 0.0);
    else if (item.kind == "bar")
      paintLevel(s, b, progress(f, item.frames));
    else if (item.kind == "needle")
      paintNeedle(s, b, f, item.frames);
    else if (item.kind == "lamp")
      paintLamp(s, b, f, item.frames);
    else if (item.kind == "handle")
      paintHandle(s, b, item.hasKey || item.alpha);
    else if (item.kind == "track")
      paintTrack(s, b);
    else if (item.kind == "about")
      paintAbout(s, b, product);
    else
      paintPicture(s, b, f, item.frames);
  }
  return s;
}
