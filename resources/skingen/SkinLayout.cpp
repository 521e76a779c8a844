/*
 * Computes pixel boxes for a skin background's texts and tick marks; nothing is drawn here. The
 * static entry point places the title, the labels and the panel headings, then runs one
 * short-lived ControlLayout per control, all appending to the same result. Each control lays out
 * its scale first and its caption last, because the caption is placed against the space the scale
 * has taken. Controls don't look at one another, so overlaps between neighbours are neither
 * detected nor resolved.
 */
#include "SkinLayout.h"

#include <algorithm>
#include <cmath>

#include "FontRasterizer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Space between a control and its scale texts, and between those and the caption.
constexpr int kGap = 2;
constexpr int kTickMajor = 4, kTickMinor = 2;
// Labels keep the row height they were placed by: their top is the row's.
constexpr int kLabelRow = 14;

SkinBox boxAt(const std::string& text, int size, bool bold, int x, int y) {
  SkinBox b = SkinLayout::measure(text, size, bold);
  b.x = x, b.y = y;
  return b;
}

// Halves round away from zero: a box 9 wide centred on 50 starts at 46. Callers that need one axis
// only pass 0 for the other and overwrite it afterwards.
SkinBox centredOn(SkinBox b, double cx, double cy) {
  b.x = int(std::lround(cx - b.w / 2.0));
  b.y = int(std::lround(cy - b.h / 2.0));
  return b;
}

SkinBox unite(const SkinBox& a, const SkinBox& b) {
  SkinBox u;
  u.x = std::min(a.x, b.x), u.y = std::min(a.y, b.y);
  u.w = std::max(a.right(), b.right()) - u.x;
  u.h = std::max(a.bottom(), b.bottom()) - u.y;
  return u;
}

// Lays out one control's scale and caption and appends them to the shared result. It keeps
// references to the control and the result, so both must outlive it, and a second run would append
// everything twice.
class ControlLayout {
 public:
  ControlLayout(const SkinControl& c, int index, SkinLayout& out) : c(c), index(index), out(out) {
    rect = SkinBox{c.x, c.y, c.w, c.h};
    extent = rect;
  }

  void run() {
    switch (c.scale.kind) {
      case SkinScale::Kind::Knob:
        if (c.scale.row)
          knobRows();
        else
          c.scale.steps ? knobSteps() : knob();
        break;
      case SkinScale::Kind::Slider:
        slider();
        break;
      case SkinScale::Kind::Positions:
        positions();
        break;
      case SkinScale::Kind::States:
        states();
        break;
      case SkinScale::Kind::None:
        break;
    }
    // Must come after the scale, since the caption is placed against the extent that the scale's
    // texts and ticks have enlarged.
    caption();
  }

 private:
  void addText(const std::string& text, const SkinBox& box, SkinText::Role role, int size) {
    SkinText t;
    t.role = role;
    t.text = text;
    t.box = box;
    t.size = size;
    t.control = index;
    out.texts.push_back(t);
    // Growing the extent here is what pushes a later caption clear of this text.
    extent = unite(extent, box);
  }

  int scaleSize() const { return c.scale.small ? SkinLayout::kSmallScaleSize : SkinLayout::kScaleSize; }
  SkinBox scaleBox(size_t i) const { return SkinLayout::measure(c.scale.texts[i], scaleSize(), false); }

  void addTick(double x0, double y0, double x1, double y1, bool major) {
    SkinTick t;
    t.x0 = x0, t.y0 = y0, t.x1 = x1, t.y1 = y1;
    t.major = major;
    t.box.x = int(std::floor(std::min(x0, x1)));
    t.box.y = int(std::floor(std::min(y0, y1)));
    // A horizontal or vertical line has no thickness of its own: one at y = 40 would get height 0,
    // so each side is raised to at least 1 pixel.
    t.box.w = std::max(1, int(std::ceil(std::max(x0, x1))) - t.box.x);
    t.box.h = std::max(1, int(std::ceil(std::max(y0, y1))) - t.box.y);
    t.control = index;
    out.ticks.push_back(t);
    extent = unite(extent, t.box);
  }

  // Minimum at the lower left, maximum at the lower right, middle on top;
  // the knob's own film carries the marks.
  void knob() {
    // Needs three texts: minimum, middle and maximum. The middle one goes above the knob whatever
    // the side, its bottom one pixel short of the knob's top.
    SkinBox mid = scaleBox(1);
    mid = centredOn(mid, rect.x + rect.w / 2.0, 0);
    mid.y = rect.y - kGap + 1 - mid.h;
    addText(c.scale.texts[1], mid, SkinText::Role::Scale, scaleSize());
    SkinBox lo = scaleBox(0), hi = scaleBox(2);
    if (c.scale.side == SkinScale::Side::Above) {
      // All three in one row over the knob, the minimum left of the middle.
      lo.x = mid.x - 4 - lo.w;
      hi.x = mid.right() + 4;
      lo.y = hi.y = mid.y;
    } else if (c.scale.side == SkinScale::Side::Below) {
      // Centres the two end texts a quarter of the width in from each edge: under a knob 40 wide
      // they sit at 10 and 30.
      lo.x = rect.x + rect.w / 4 - lo.w / 2;
      hi.x = rect.right() - rect.w / 4 - hi.w / 2;
      lo.y = hi.y = rect.bottom() + 1;
    } else {
      lo.x = rect.x - 1 - lo.w;
      hi.x = rect.right() + 1;
      // The end texts stand beside the knob with their bottoms level with its own.
      lo.y = rect.bottom() - lo.h;
      hi.y = rect.bottom() - hi.h;
    }
    addText(c.scale.texts[0], lo, SkinText::Role::Scale, scaleSize());
    addText(c.scale.texts[2], hi, SkinText::Role::Scale, scaleSize());
  }

  // The texts in rows over (or under) a knob with no room beside it,
  // minimum first, each row as wide as the knob at most, the first row
  // nearest the knob.
  void knobRows() {
    const bool above = c.scale.side == SkinScale::Side::Above;
    const int gap = 4;
    std::vector<std::vector<size_t>> rows(1);
    int width = 0;
    for (size_t i = 0; i < c.scale.texts.size(); ++i) {
      const int w = scaleBox(i).w;
      // Starts a new row when the next text no longer fits. For a knob 40 wide and three texts of
      // 15, two take 15 + 4 + 15 = 34, and the third would make 53, so it wraps. An empty row
      // takes its text whatever the width, so a text wider than the knob still gets a row.
      if (!rows.back().empty() && width + gap + w > rect.w) {
        rows.emplace_back();
        width = 0;
      }
      width += (rows.back().empty() ? 0 : gap) + w;
      rows.back().push_back(i);
    }
    // One height serves all rows, because a box's height depends on the size and weight and not on
    // the words.
    const int h = scaleBox(0).h;
    for (size_t r = 0; r < rows.size(); ++r) {
      int total = 0;
      for (size_t i : rows[r]) total += scaleBox(i).w + (total ? gap : 0);
      int x = int(std::lround(rect.x + rect.w / 2.0 - total / 2.0));
      // Above the knob later rows climb: with the knob's top at 100 and a row height of 10, the
      // rows start at 89 and 79.
      const int y = above ? rect.y - 1 - h * int(r + 1) : rect.bottom() + 1 + h * int(r);
      for (size_t i : rows[r]) {
        SkinBox b = scaleBox(i);
        b.x = x, b.y = y;
        x += b.w + gap;
        addText(c.scale.texts[i], b, SkinText::Role::Scale, scaleSize());
      }
    }
  }

  // One text per step, out from the knob along the step's pointer angle.
  void knobSteps() {
    const size_t n = c.scale.texts.size();
    const double cx = rect.x + rect.w / 2.0, cy = rect.y + rect.h / 2.0;
    for (size_t i = 0; i < n; ++i) {
      // Needs at least two texts, as n - 1 divides. Five texts land at -135, -67.5, 0, 67.5 and
      // 135 degrees. Zero points straight up, and y grows downwards, hence the minus before the
      // cosine.
      const double a = (-135.0 + 270.0 * double(i) / double(n - 1)) * kPi / 180;
      const double dx = std::sin(a), dy = -std::cos(a);
      // Distance from the centre to the control's edge along this direction: the nearer of the
      // vertical and horizontal sides. A direction parallel to a pair of sides never meets them,
      // so 1e9 takes that pair out of the minimum.
      const double reach = std::min(std::fabs(dx) > 1e-9 ? rect.w / 2.0 / std::fabs(dx) : 1e9,
                                    std::fabs(dy) > 1e-9 ? rect.h / 2.0 / std::fabs(dy) : 1e9);
      const double px = cx + dx * (reach + 1), py = cy + dy * (reach + 1);
      // Dividing by the larger component makes it 1, so the text moves out by half its own width
      // or height and clears the edge. Straight up, the box's centre lies h / 2 + 1 above the
      // point.
      const double m = std::max(std::fabs(dx), std::fabs(dy));
      SkinBox b = scaleBox(i);
      b = centredOn(b, px + dx / m * (b.w / 2.0 + 1), py + dy / m * (b.h / 2.0 + 1));
      addText(c.scale.texts[i], b, SkinText::Role::Scale, scaleSize());
    }
  }

  void slider() {
    const bool vertical = rect.h > rect.w;
    SkinScale::Side side = c.scale.side;
    if (side == SkinScale::Side::Default) side = vertical ? SkinScale::Side::Left : SkinScale::Side::Below;
    // A vertical slider too narrow for texts beside it takes its marks on
    // the right and its texts in a row over it, minimum first, ending at its
    // right edge (the side a number box beside it leaves free).
    const bool row = vertical && side == SkinScale::Side::Above;
    const SkinScale::Side tickSide = row ? SkinScale::Side::Right : side;
    // Without a given travel the scale stops half the short side before each end: a slider 100
    // wide and 10 high is marked from 5 to 95.
    const int inset = std::min(rect.w, rect.h) / 2;
    double from, to;
    if (c.scale.hasTravel) {
      from = c.scale.travelFrom, to = c.scale.travelTo;
    } else if (vertical) {
      // A vertical travel starts at the bottom, so the first text, the minimum, is the lowest.
      from = rect.bottom() - inset, to = rect.y + inset;
    } else {
      from = rect.x + inset, to = rect.right() - inset;
    }
    const size_t n = c.scale.texts.size();
    // A stepped slider gets one mark per text and needs at least two, since marks - 1 divides
    // below. Otherwise 11 marks show the tenths.
    const int marks = c.scale.steps ? int(n) : 11;
    for (int k = 0; k < marks; ++k) {
      const double at = from + (to - from) * k / (marks - 1);
      // Of 11 marks, numbers 0, 5 and 10 are long; on a stepped slider all are.
      const bool major = c.scale.steps || k == 0 || k == marks - 1 || 2 * k == marks - 1;
      const int len = major ? kTickMajor : kTickMinor;
      if (tickSide == SkinScale::Side::Left)
        addTick(rect.x - kGap - len, at, rect.x - kGap, at, major);
      else if (tickSide == SkinScale::Side::Right)
        addTick(rect.right() + kGap, at, rect.right() + kGap + len, at, major);
      else if (tickSide == SkinScale::Side::Above)
        addTick(at, rect.y - kGap - len, at, rect.y - kGap, major);
      else
        addTick(at, rect.bottom() + kGap, at, rect.bottom() + kGap + len, major);
    }
    if (row) {
      int width = 0;
      for (size_t i = 0; i < n; ++i) width += scaleBox(i).w + (i ? 4 : 0);
      // Starts the row so that its last text ends kGap past the slider's right edge, level with
      // where the ticks begin.
      int x = rect.right() + kGap - width;
      for (size_t i = 0; i < n; ++i) {
        SkinBox b = scaleBox(i);
        b.x = x, b.y = rect.y - 1 - b.h;
        x += b.w + 4;
        addText(c.scale.texts[i], b, SkinText::Role::Scale, scaleSize());
      }
      return;
    }
    for (size_t i = 0; i < n; ++i) {
      // The texts spread over the same travel as the marks, so three texts on an 11-mark scale
      // stand at marks 0, 5 and 10. At least two texts are needed here.
      const double at = from + (to - from) * double(i) / double(n - 1);
      SkinBox b = scaleBox(i);
      // Leaves room for the longest tick, so the texts clear the marks.
      const int reach = kGap + kTickMajor;
      if (side == SkinScale::Side::Left)
        b = centredOn(b, rect.x - reach - b.w / 2.0, at);
      else if (side == SkinScale::Side::Right)
        b = centredOn(b, rect.right() + reach + b.w / 2.0, at);
      else if (side == SkinScale::Side::Above)
        b = centredOn(b, at, rect.y - reach - b.h / 2.0);
      else
        b = centredOn(b, at, rect.bottom() + reach + b.h / 2.0);
      addText(c.scale.texts[i], b, SkinText::Role::Scale, scaleSize());
    }
  }

  // A switch's positions in the order its frames give them, along its long side.
  void positions() {
    const bool across = rect.w >= rect.h;
    SkinScale::Side side = c.scale.side;
    if (side == SkinScale::Side::Default) side = across ? SkinScale::Side::Below : SkinScale::Side::Right;
    const size_t n = c.scale.texts.size();
    for (size_t i = 0; i < n; ++i) {
      SkinBox b = scaleBox(i);
      // Middle of the i-th of n equal cells: three positions on a switch 60 wide are centred at
      // 10, 30 and 50.
      const double along = (i + 0.5) / double(n);
      const double x = rect.x + rect.w * along, y = rect.y + rect.h * along;
      // Moves every second text one text height further out, so long neighbours don't collide.
      // Only the Below and Above placements use it.
      const int row = c.scale.staggered && i % 2 == 1 ? b.h : 0;
      if (side == SkinScale::Side::Inside)
        b = centredOn(b, x, rect.bottom() - 1 - b.h / 2.0);
      else if (side == SkinScale::Side::Below)
        b = centredOn(b, x, rect.bottom() + 1 + row + b.h / 2.0);
      else if (side == SkinScale::Side::Above)
        b = centredOn(b, x, rect.y - 1 - row - b.h / 2.0);
      else if (side == SkinScale::Side::Right)
        b = centredOn(b, rect.right() + kGap + b.w / 2.0, y);
      else
        b = centredOn(b, rect.x - kGap - b.w / 2.0, y);
      addText(c.scale.texts[i], b, SkinText::Role::Scale, scaleSize());
    }
  }

  // The off state's text on the left (or top), the on state's on the right (or bottom).
  void states() {
    SkinBox a = scaleBox(0), b = scaleBox(1);
    const double cy = rect.y + rect.h / 2.0, cx = rect.x + rect.w / 2.0;
    if (c.scale.side == SkinScale::Side::Above || c.scale.side == SkinScale::Side::Below) {
      const bool above = c.scale.side == SkinScale::Side::Above;
      a.x = rect.x, b.x = rect.right() - b.w;
      // With less than 3 pixels between them the two texts leave the edges and stand 2 pixels
      // either side of the centre, even if they then stick out. For a control 30 wide at 0 and
      // texts of 16, the first runs from -3 to 13 and the second starts at 17.
      if (a.right() + 3 > b.x) {
        a.x = int(cx) - 2 - a.w;
        b.x = int(cx) + 2;
      }
      a.y = b.y = above ? rect.y - 1 - a.h : rect.bottom() + 1;
    } else {
      a = centredOn(a, rect.x - kGap - a.w / 2.0, cy);
      b = centredOn(b, rect.right() + kGap + b.w / 2.0, cy);
    }
    addText(c.scale.texts[0], a, SkinText::Role::Scale, scaleSize());
    addText(c.scale.texts[1], b, SkinText::Role::Scale, scaleSize());
  }

  void caption() {
    if (c.caption.empty()) return;
    const int size = c.small ? SkinLayout::kScaleSize : SkinLayout::kLabelSize;
    SkinBox b = SkinLayout::measure(c.caption, size, false);
    const double cx = rect.x + rect.w / 2.0, cy = rect.y + rect.h / 2.0;
    // Above, Below, Left and Right are measured from the extent and so clear the scale. Inside and
    // Base lie on the control itself, and At takes the given coordinates as they are.
    switch (c.place) {
      case SkinControl::Place::Above:
        b = centredOn(b, cx, 0);
        b.y = extent.y - 1 - b.h;
        break;
      case SkinControl::Place::Below:
        b = centredOn(b, cx, 0);
        b.y = extent.bottom() + 1;
        break;
      case SkinControl::Place::Left:
        b = centredOn(b, 0, cy);
        b.x = extent.x - 3 - b.w;
        break;
      case SkinControl::Place::Right:
        b = centredOn(b, 0, cy);
        b.x = extent.right() + 3;
        break;
      case SkinControl::Place::Inside:
        b = centredOn(b, cx, cy);
        break;
      case SkinControl::Place::Base:
        b = centredOn(b, cx, 0);
        b.y = rect.bottom() - 1 - b.h;
        break;
      case SkinControl::Place::At:
        b.x = c.atX, b.y = c.atY;
        break;
    }
    addText(c.caption, b, SkinText::Role::Caption, size);
  }

  const SkinControl& c;
  int index;
  SkinLayout& out;
  // rect stays the control's own box, while extent starts equal to it and grows with each text and
  // tick added.
  SkinBox rect, extent;
};

}  // namespace

SkinBox SkinLayout::measure(const std::string& text, int size, bool bold) {
  FontRasterizer& fonts = FontRasterizer::instance();
  long ascent = 0, descent = 0;
  fonts.lineMetrics(size, bold, ascent, descent);
  SkinBox b;
  b.w = int(fonts.textWidth(text.c_str(), size, bold));
  // The height comes from the font's line metrics, so texts of one size and weight are equally
  // high, with or without descenders.
  b.h = int(ascent + descent);
  return b;
}

int SkinLayout::titleSize(const SkinItem& background) {
  if (background.titleSize > 0) return background.titleSize;
  // Without a size of its own the title takes a twelfth of the background's height, held to
  // 10..20: a height of 180 gives 15 and one of 264 gives 20.
  return std::max(10, std::min(20, background.height() / 12));
}

SkinLayout SkinLayout::of(const SkinItem& background, const std::string& product) {
  SkinLayout out;
  const int size = titleSize(background);
  if (background.title != SkinItem::Title::None && !product.empty()) {
    SkinText t;
    t.role = SkinText::Role::Title;
    t.text = product;
    t.size = size;
    t.bold = true;
    // The row the title was always drawn in: 4 pixels down, its size and 6 high.
    const int rowTop = background.title == SkinItem::Title::At ? background.titleY : 4;
    SkinBox b = measure(product, size, true);
    // Centres the glyph box in that row: size 20 with a box 24 high, in a row from 4, starts at 4
    // + (26 - 24) / 2 = 5.
    b.y = rowTop + (size + 6 - b.h) / 2;
    b.x = background.title == SkinItem::Title::At ? background.titleX : (background.width() - b.w) / 2;
    t.box = b;
    out.texts.push_back(t);
  }
  for (const SkinLabel& label : background.labels) {
    SkinText t;
    t.role = SkinText::Role::Label;
    t.text = label.text;
    // The y of 0 is a placeholder; the next line centres the box in the label's row, which needs
    // the measured height.
    t.box = boxAt(label.text, kLabelSize, false, label.x, 0);
    t.box.y = label.y + (kLabelRow - t.box.h) / 2;
    out.texts.push_back(t);
  }
  for (const SkinPanel& panel : background.panels) {
    if (panel.heading.empty()) continue;
    SkinText t;
    t.role = SkinText::Role::Heading;
    t.text = panel.heading;
    t.bold = true;
    // The painter finds a panel's heading by its text and this same offset of 10, so the two must
    // change together.
    t.box = boxAt(panel.heading, kLabelSize, true, panel.x + 10, 0);
    // Centres the heading on the panel's top edge, where the painter breaks the groove around it.
    t.box.y = panel.y - t.box.h / 2;
    out.texts.push_back(t);
  }
  // The position in the controls list is stored as the owner of each text and tick.
  for (size_t i = 0; i < background.controls.size(); ++i) ControlLayout(background.controls[i], int(i), out).run();
  return out;
}
