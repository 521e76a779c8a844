#include "SkinPainter.h"

#include <algorithm>
#include <cmath>

#include "CDrawContext.h"
#include "CFontDesc.h"
#include "SkinLayout.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

const CPixel kPanel{54, 58, 66, 255};
const CPixel kPanelLight{72, 78, 88, 255};
const CPixel kGroove{96, 102, 114, 255};
const CPixel kPlate{34, 37, 43, 255};
const CPixel kTick{196, 200, 210, 255};
const CPixel kScaleText{172, 178, 190, 255};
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

void drawText(CSurface& s, const SkinText& t, const CPixel& colour) {
  text(s, t.text.c_str(), CRect(t.box.x, t.box.y, t.box.right(), t.box.bottom()), t.size,
       t.bold ? kBoldFace : kNormalFace, colour, kLeftText);
}

// A framed group: a groove with rounded corners, broken where its heading sits.
void paintPanel(CSurface& s, const SkinPanel& panel, const SkinBox* heading) {
  const Box b{panel.x, panel.y, panel.w, panel.h};
  const double r = 5;
  auto onGroove = [&](double x, double y) {
    const double qx = std::max(std::max(r - x, x - (b.width - r)), 0.0);
    const double qy = std::max(std::max(r - y, y - (b.height - r)), 0.0);
    const double d = std::sqrt(qx * qx + qy * qy);
    const bool edge = (qx > 0 || qy > 0) ? (d <= r && d > r - 1.2)
                                          : (x < 1.2 || y < 1.2 || x > b.width - 1.2 || y > b.height - 1.2);
    if (!edge) return false;
    if (heading) {
      const double ax = b.left + x, ay = b.top + y;
      if (ax >= heading->x - 4 && ax < heading->right() + 4 && ay >= heading->y && ay < heading->bottom())
        return false;
    }
    return true;
  };
  paintShape(s, b, kGroove, onGroove);
}

// A recessed plate: darker, shaded on its top and left edges.
void paintPlate(CSurface& s, const SkinPanel& plate) {
  const Box b{plate.x, plate.y, plate.w, plate.h};
  fill(s, b, kPlate);
  for (int x = b.left; x < b.right(); ++x) {
    cover(s, x, b.top, kEdge, 1);
    cover(s, x, b.bottom() - 1, kGroove, 1);
  }
  for (int y = b.top; y < b.bottom(); ++y) {
    cover(s, b.left, y, kEdge, 1);
    cover(s, b.right() - 1, y, kGroove, 1);
  }
}

// A grid of quarters; a transfer display also draws the unity line (input
// rising to the right, output upwards) that a curve leaves at its threshold.
void paintGraph(CSurface& s, const SkinPanel& g) {
  paintPlate(s, g);
  const Box b{g.x, g.y, g.w, g.h};
  const CPixel grid{62, 68, 78, 255};
  for (int k = 1; k < 4; ++k) {
    const double x = 2 + (g.w - 4) * k / 4.0, y = 2 + (g.h - 4) * k / 4.0;
    stroke(s, b, x, 2, x, g.h - 2, 0.4, grid);
    stroke(s, b, 2, y, g.w - 2, y, 0.4, grid);
  }
  if (g.graph) stroke(s, b, 3, g.h - 3, g.w - 3, 3, 0.6, kTick);
}

void paintBackground(CSurface& s, const SkinItem& item, const std::string& product) {
  const int w = s.getWidth(), h = s.getHeight();
  fill(s, Box{0, 0, w, h}, kPanel);
  outline(s, Box{0, 0, w, h}, kEdge);
  const SkinLayout layout = SkinLayout::of(item, product);
  for (const SkinPanel& panel : item.panels)
    if (panel.graph || panel.pad)
      paintGraph(s, panel);
    else if (panel.plate)
      paintPlate(s, panel);
  for (const SkinPanel& panel : item.panels) {
    if (panel.plate) continue;
    const SkinBox* heading = nullptr;
    for (const SkinText& t : layout.texts)
      if (t.role == SkinText::Role::Heading && t.text == panel.heading && t.box.x == panel.x + 10) heading = &t.box;
    paintPanel(s, panel, heading);
  }
  const Box whole{0, 0, w, h};
  for (const SkinTick& t : layout.ticks) stroke(s, whole, t.x0, t.y0, t.x1, t.y1, t.major ? 0.6 : 0.45, kTick);
  const CPixel white{255, 255, 255, 255};
  for (const SkinText& t : layout.texts) {
    switch (t.role) {
      case SkinText::Role::Title:
        drawText(s, t, white);
        break;
      case SkinText::Role::Scale:
        drawText(s, t, kScaleText);
        break;
      default:
        drawText(s, t, kLabel);
        break;
    }
  }
}

// The part of a frame a picture takes: the table's art box, or all of it.
Box artOf(const SkinItem& item, const Box& frame) {
  if (!item.hasArt) return frame;
  return Box{frame.left + item.artX, frame.top + item.artY, item.artW, item.artH};
}

int knobTicks(const SkinItem& item) {
  if (item.ticks >= 0) return item.ticks;
  return item.frames >= 2 && item.frames <= 12 ? item.frames : 11;
}

// A knob with its ring of marks: one per step of a stepped knob; else the
// tenths, with the ends and the middle longer.
void paintKnob(CSurface& s, const Box& b, int frame, int frames, int ticks) {
  const double cx = b.width / 2.0, cy = b.height / 2.0;
  const double outer = std::max(1.0, std::min(b.width, b.height) / 2.0 - 1);
  const double ring = ticks > 0 && outer >= 10 ? std::max(3.0, outer / 6) : 0;
  const double r = outer - (ring > 0 ? ring + 1.5 : 0);
  const bool stepped = ticks != 11;
  for (int i = 0; ring > 0 && i < ticks; ++i) {
    const double a = SkinPainter::knobAngle(i, ticks) * kPi / 180;
    const bool major = stepped || i == 0 || i == ticks - 1 || 2 * i == ticks - 1;
    const double inner = outer - (major ? ring : ring * 0.55);
    stroke(s, b, cx + std::sin(a) * inner, cy - std::cos(a) * inner, cx + std::sin(a) * outer,
           cy - std::cos(a) * outer, std::max(0.5, outer / 40), kTick);
  }
  disc(s, b, cx, cy, r, kBodyRim);
  disc(s, b, cx, cy, std::max(0.5, r - std::max(1.0, r / 10)), kBody);
  const double a = SkinPainter::knobAngle(frame, frames) * kPi / 180;
  const double tip = r * 0.85;
  stroke(s, b, cx + std::sin(a) * r * 0.2, cy - std::cos(a) * r * 0.2, cx + std::sin(a) * tip, cy - std::cos(a) * tip,
         std::max(0.7, r / 9), kPointer);
}

void paintSwitch(CSurface& s, const Box& b, int frame, int frames, bool lamps = false) {
  roundedBody(s, b, kBodyRim, std::min(b.width, b.height) / 5.0);
  Box inner{b.left + 1, b.top + 1, std::max(0, b.width - 2), std::max(0, b.height - 2)};
  roundedBody(s, inner, kBody, std::min(inner.width, inner.height) / 5.0);
  if (frames <= 2 && !lamps) {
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

// A triangle pointing the arrow's way, on a button's cap.
void paintArrow(CSurface& s, const Box& b, const std::string& arrow, bool pressed) {
  const double cx = b.width / 2.0 + (pressed ? 0.5 : 0), cy = b.height / 2.0 + (pressed ? 0.5 : 0);
  const double r = std::max(2.0, std::min(b.width, b.height) * 0.28);
  double dx = 0, dy = 0;
  if (arrow == "left") dx = -1;
  if (arrow == "right") dx = 1;
  if (arrow == "up") dy = -1;
  if (arrow == "down") dy = 1;
  // Tip at the centre plus r along the arrow, base r behind it.
  const double tx = cx + dx * r, ty = cy + dy * r;
  const double bx = cx - dx * r * 0.7, by = cy - dy * r * 0.7;
  const double px = -dy, py = dx;  // across the arrow
  const double half = r * 0.9;
  paintShape(s, b, kLabel, [=](double x, double y) {
    // Inside when on the tip's side of the base and within the widening span.
    const double along = (x - bx) * dx + (y - by) * dy;
    const double len = (tx - bx) * dx + (ty - by) * dy;
    if (along < 0 || along > len) return false;
    const double across = std::fabs((x - bx) * px + (y - by) * py);
    return across <= half * (1 - along / len);
  });
}

// One period of a wave drawn across a switch's cap.
void paintWave(CSurface& s, const Box& b, const std::string& wave) {
  const double left = 4, right = b.width - 4, mid = b.height / 2.0, amp = std::max(1.5, b.height / 2.0 - 3);
  auto at = [&](double t) {
    if (wave == "sine") return std::sin(2 * kPi * t);
    if (wave == "triangle") return t < 0.25 ? 4 * t : (t < 0.75 ? 2 - 4 * t : 4 * t - 4);
    if (wave == "square") return t < 0.5 ? 1.0 : -1.0;
    if (wave == "sawdown") return 1 - 2 * t;
    return 2 * t - 1;
  };
  double px = left, py = mid - amp * at(0);
  for (int i = 1; i <= 48; ++i) {
    const double t = i / 48.0;
    const double x = left + (right - left) * t, y = mid - amp * at(t);
    stroke(s, b, px, py, x, y, 0.6, kLedOn);
    px = x, py = y;
  }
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

// A lamp film: a column of LEDs lit from the bottom, one more per frame, when
// the lamp is tall and narrow; else a valve whose filament glows brighter.
void paintLamp(CSurface& s, const Box& b, int frame, int frames) {
  const double t = progress(frame, frames);
  if (b.height >= 2.5 * b.width && frames >= 3) {
    fill(s, b, kPlate);
    const int leds = frames - 1;
    const double pitch = double(b.height - 2) / leds;
    for (int i = 0; i < leds; ++i) {
      const double top = b.height - 1 - (i + 1) * pitch + 1;
      const double level = leds > 1 ? double(i) / (leds - 1) : 0;
      const CPixel on = level < 0.6 ? kLedOn : (level < 0.85 ? CPixel{240, 220, 60, 255} : CPixel{240, 70, 50, 255});
      const CPixel c = i < frame ? on : mixPixel(on, kEdge, 0.75);
      const Box led{b.left + 2, b.top + int(std::lround(top)), std::max(1, b.width - 4),
                    std::max(1, int(std::lround(pitch)) - 2)};
      fill(s, led, c);
    }
    return;
  }
  if (b.width >= b.height || frames <= 2) {
    // A lens that lights up: green for a two-state lamp, from amber to red
    // for a flat one that shows how far over a level went.
    const CPixel lit = frames <= 2 ? kLedOn : mixPixel(CPixel{240, 180, 60, 255}, CPixel{250, 50, 40, 255}, t);
    roundedBody(s, b, kEdge, std::min(b.width, b.height) / 2.0);
    const Box lens{b.left + 1, b.top + 1, std::max(1, b.width - 2), std::max(1, b.height - 2)};
    roundedBody(s, lens, frame > 0 ? lit : mixPixel(lit, kEdge, 0.8), std::min(lens.width, lens.height) / 2.0);
    return;
  }
  const double w = b.width, h = b.height;
  // Glass envelope, then the glow around the filament, then the filament.
  paintShape(s, b, CPixel{70, 76, 86, 255}, [=](double x, double y) {
    const double rx = w / 2 - 1, top = rx + 1;
    if (y < top) return (x - w / 2) * (x - w / 2) + (y - top) * (y - top) <= rx * rx;
    return y < h - 2 && std::fabs(x - w / 2) <= rx;
  });
  const CPixel glow = mixPixel(CPixel{80, 50, 40, 255}, CPixel{255, 170, 60, 255}, t);
  const double gr = std::max(2.0, w * (0.18 + 0.2 * t));
  disc(s, b, w / 2, h * 0.5, gr, glow);
  const CPixel filament = mixPixel(CPixel{120, 60, 40, 255}, CPixel{255, 235, 170, 255}, t);
  stroke(s, b, w / 2, h * 0.3, w / 2, h * 0.75, std::max(0.6, w / 30), filament);
  for (int x = b.left; x < b.right(); ++x) cover(s, x, b.bottom() - 1, kEdge, 1);
}

void paintHandle(CSurface& s, const Box& b, bool shaped) {
  const CPixel mark{250, 250, 250, 255};
  if (b.width >= 4 * b.height || b.height >= 4 * b.width) {
    // A marker across a display: a line through it with a grip at its end.
    const bool across = b.width >= b.height;
    const Box line = across ? Box{b.left, b.top + b.height / 2 - 1, b.width, 2}
                            : Box{b.left + b.width / 2 - 1, b.top, 2, b.height};
    fill(s, line, mark);
    const int grip = std::min(across ? b.width : b.height, 12);
    const Box tab = across ? Box{b.right() - grip, b.top + 1, grip, std::max(1, b.height - 2)}
                           : Box{b.left + 1, b.bottom() - grip, std::max(1, b.width - 2), grip};
    fill(s, tab, kBodyRim);
    outline(s, tab, kEdge);
    return;
  }
  // A shaped handle leaves its surroundings in the key colour.
  const Box body = shaped && b.width > 2 && b.height > 2 ? Box{b.left + 1, b.top + 1, b.width - 2, b.height - 2} : b;
  fill(s, body, kBodyRim);
  outline(s, body, kEdge);
  if (b.width >= b.height) {
    for (int y = body.top + 1; y < body.bottom() - 1; ++y) cover(s, b.left + b.width / 2, y, mark, 1);
  } else {
    for (int x = body.left + 1; x < body.right() - 1; ++x) cover(s, x, b.top + b.height / 2, mark, 1);
  }
}

// A bar handle: the slider shows it from the value's place onwards, so its
// top (or left end, for a horizontal one) is the value; a bright cap marks it.
void paintBar(CSurface& s, const Box& b) {
  const bool across = b.width > b.height;
  const int len = across ? b.width : b.height;
  for (int i = 0; i < len; ++i) {
    const CPixel c = mixPixel(CPixel{230, 150, 50, 255}, CPixel{150, 80, 30, 255}, double(i) / std::max(1, len - 1));
    fill(s, across ? Box{b.left + i, b.top, 1, b.height} : Box{b.left, b.top + i, b.width, 1}, c);
  }
  const CPixel cap{255, 230, 160, 255};
  const Box top = across ? Box{b.left, b.top, std::min(3, b.width), b.height}
                         : Box{b.left, b.top, b.width, std::min(3, b.height)};
  fill(s, top, cap);
}

void paintTrack(CSurface& s, const Box& b) {
  const bool vertical = b.height >= b.width;
  const int thickness = std::max(1, (vertical ? b.width : b.height) / 3);
  Box groove = vertical ? Box{b.left + (b.width - thickness) / 2, b.top, thickness, b.height}
                        : Box{b.left, b.top + (b.height - thickness) / 2, b.width, thickness};
  fill(s, groove, kEdge);
}

// A handle as long as its slider, drawn from the value's place onwards: a
// cap there and the groove beyond, so the slider reads as groove and cap.
void paintCap(CSurface& s, const Box& b) {
  paintTrack(s, b);
  const bool across = b.width > b.height;
  const Box cap = across ? Box{b.left, b.top, std::min(6, b.width), b.height}
                         : Box{b.left, b.top, b.width, std::min(6, b.height)};
  fill(s, cap, kBodyRim);
  outline(s, cap, kEdge);
  const CPixel mark{250, 250, 250, 255};
  if (across)
    fill(s, Box{cap.left + cap.width / 2, cap.top + 1, 1, std::max(1, cap.height - 2)}, mark);
  else
    fill(s, Box{cap.left + 1, cap.top + cap.height / 2, std::max(1, cap.width - 2), 1}, mark);
}

// Magnitude in dB of a filter section at f (Hz), from the analogue prototype
// of a second-order shelf or pass filter.
double sectionDb(const SkinPlotSection& sec, double f) {
  const double w = f / sec.frequency;
  switch (sec.type) {
    case SkinPlotSection::Type::HighPass: {
      const double w2 = w * w;
      return 10 * std::log10(w2 * w2 / ((1 - w2) * (1 - w2) + 2 * w2));
    }
    case SkinPlotSection::Type::LowPass: {
      const double w2 = w * w;
      return 10 * std::log10(1 / ((1 - w2) * (1 - w2) + 2 * w2));
    }
    case SkinPlotSection::Type::LowShelf:
      return sec.gainDb / (1 + std::pow(w, 2.5));
    case SkinPlotSection::Type::HighShelf:
      return sec.gainDb / (1 + std::pow(w, -2.5));
  }
  return 0;
}

// A frequency-response plot, 20 Hz to 20 kHz across, +-6 dB up and down,
// with the 0 dB line and the 100 Hz, 1 kHz and 10 kHz lines, and its name.
void paintCurve(CSurface& s, const Box& b, const std::vector<SkinPlotSection>& sections, const std::string& name) {
  fill(s, b, kPlate);
  outline(s, b, kEdge);
  const double left = 2, right = b.width - 2, top = 2, bottom = b.height - 2;
  const double range = 6;
  auto xOf = [&](double f) { return left + (right - left) * std::log10(f / 20) / 3; };
  auto yOf = [&](double db) {
    return (top + bottom) / 2 - (bottom - top) / 2 * std::max(-1.0, std::min(1.0, db / range));
  };
  const CPixel grid{62, 68, 78, 255};
  for (double f : {100.0, 1000.0, 10000.0}) stroke(s, b, xOf(f), top, xOf(f), bottom, 0.4, grid);
  stroke(s, b, left, yOf(0), right, yOf(0), 0.4, grid);
  double px = 0, py = 0;
  for (int i = 0; i <= 120; ++i) {
    const double f = 20 * std::pow(1000.0, i / 120.0);
    double db = 0;
    for (const SkinPlotSection& sec : sections) db += sectionDb(sec, f);
    const double x = xOf(f), y = yOf(db);
    if (i > 0) stroke(s, b, px, py, x, y, 0.8, kPointer);
    px = x, py = y;
  }
  if (!name.empty())
    text(s, name.c_str(), CRect(b.left + 4, b.top + 2, b.right() - 4, b.top + 13), 9, kNormalFace, kScaleText,
         kLeftText);
}

// Two tape reels side by side with the tape between them. Three spokes
// each: over the film they turn a third of a turn, where their pattern
// repeats, so the film loops without a jump.
void paintReels(CSurface& s, const Box& b, int frame, int frames) {
  const double r = std::min(b.height / 2.0 - 1, b.width / 4.0 - 2);
  const double cy = b.height / 2.0;
  const double turn = (120.0 * progress(frame, frames + 1)) * kPi / 180;
  for (int side = 0; side < 2; ++side) {
    const double cx = side == 0 ? b.width / 4.0 : b.width * 3 / 4.0;
    disc(s, b, cx, cy, r, CPixel{150, 120, 80, 255});
    disc(s, b, cx, cy, r * 0.92, CPixel{190, 194, 202, 255});
    for (int k = 0; k < 3; ++k) {
      const double a = turn + k * 2 * kPi / 3;
      // Window between spokes.
      paintShape(s, b, kBody, [=](double x, double y) {
        const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        if (d < r * 0.35 || d > r * 0.8) return false;
        double rel = std::atan2(dx, -dy) - a;
        while (rel < -kPi) rel += 2 * kPi;
        while (rel > kPi) rel -= 2 * kPi;
        return std::fabs(rel) < 0.6;
      });
    }
    disc(s, b, cx, cy, r * 0.18, kEdge);
  }
  stroke(s, b, b.width / 4.0, cy + r, b.width * 3 / 4.0, cy + r, 0.8, CPixel{110, 80, 50, 255});
}

// The stereo field as a wedge from the listener up: a line at mono, a
// quarter circle at normal width, the whole half circle at twice that.
void paintField(CSurface& s, const Box& b, int frame, int frames) {
  fill(s, b, kPlate);
  outline(s, b, kEdge);
  const double cx = b.width / 2.0, cy = b.height - 4;
  const double r = std::min(b.width / 2.0 - 6, b.height - 10.0);
  const CPixel grid{62, 68, 78, 255};
  paintShape(s, b, grid, [=](double x, double y) {
    const double d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return y <= cy && d <= r && d > r - 1;
  });
  const double half = std::min(90.0, 45.0 * 2 * progress(frame, frames)) * kPi / 180;
  paintShape(s, b, CPixel{90, 150, 110, 255}, [=](double x, double y) {
    const double dx = x - cx, dy = cy - y;
    if (dy < 0 || dx * dx + dy * dy > (r - 2) * (r - 2)) return false;
    return std::fabs(std::atan2(dx, dy)) <= half;
  });
  stroke(s, b, cx, cy, cx, cy - r + 2, 0.6, kPointer);
  for (int side : {-1, 1})
    stroke(s, b, cx, cy, cx + side * (r - 2) * std::sin(kPi / 4), cy - (r - 2) * std::cos(kPi / 4), 0.4, kTick);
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

CPixel SkinPainter::panelColour() { return kPanel; }

CSurface SkinPainter::paint(const SkinItem& item, const std::string& product, const SkinItem* background) {
  CSurface s(item.width(), item.height(), surroundings(item));
  hardEdges = item.hasKey;
  if (item.kind == "background") {
    paintBackground(s, item, product);
    return s;
  }
  if (item.hasOn && background && !item.hasKey && !item.alpha) {
    // Surroundings as the background shows where the picture stands.
    const CSurface under = paint(*background, product);
    for (int f = 0; f < item.frames; ++f)
      for (int y = 0; y < item.frameHeight; ++y)
        for (int x = 0; x < item.frameWidth; ++x) {
          const int bx = item.onX + x, by = item.onY + y;
          if (under.contains(bx, by)) s.at(x, f * item.frameHeight + y) = under.at(bx, by);
        }
  }
  for (int f = 0; f < item.frames; ++f) {
    const Box frame{0, f * item.frameHeight, item.frameWidth, item.frameHeight};
    const Box b = artOf(item, frame);
    if (item.kind == "knob")
      paintKnob(s, b, f, item.frames, knobTicks(item));
    else if (item.kind == "switch") {
      if (!item.waves.empty()) {
        paintSwitch(s, b, 0, 1);
        fill(s, Box{b.left + 2, b.top + 2, b.width - 4, b.height - 4}, kPlate);
        paintWave(s, b, item.waves[size_t(f)]);
      } else {
        paintSwitch(s, b, f, item.frames, item.lamps);
      }
    } else if (item.kind == "button") {
      paintButton(s, b, f);
      if (!item.arrow.empty()) paintArrow(s, b, item.arrow, f > 0);
    } else if (item.kind == "meter")
      paintLevel(s, b, item.lit ? 1.0 : 0.0);
    else if (item.kind == "bar")
      paintLevel(s, b, progress(f, item.frames));
    else if (item.kind == "needle")
      paintNeedle(s, b, f, item.frames);
    else if (item.kind == "lamp")
      paintLamp(s, b, f, item.frames);
    else if (item.kind == "handle" && item.bar)
      paintBar(s, b);
    else if (item.kind == "handle" && item.cap)
      paintCap(s, b);
    else if (item.kind == "handle")
      paintHandle(s, b, item.hasKey || item.alpha);
    else if (item.kind == "track")
      paintTrack(s, b);
    else if (item.kind == "about")
      paintAbout(s, b, product);
    else if (item.kind == "curve")
      paintCurve(s, b, size_t(f) < item.plots.size() ? item.plots[size_t(f)] : std::vector<SkinPlotSection>(),
                 size_t(f) < item.plotNames.size() ? item.plotNames[size_t(f)] : std::string());
    else if (item.kind == "reels")
      paintReels(s, b, f, item.frames);
    else if (item.kind == "field")
      paintField(s, b, f, item.frames);
    else
      paintPicture(s, b, f, item.frames);
  }
  return s;
}
