// Where a background's words and scale marks go: the title, labels, panel
// headings, each control's caption and the texts and ticks of its scale.
// The painter draws from it and the editor checks read it, so both see the
// same boxes.
#pragma once

#include <string>
#include <vector>

#include "SkinTable.h"

struct SkinBox {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  bool overlaps(const SkinBox& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
};

struct SkinText {
  enum class Role { Title, Label, Heading, Caption, Scale } role = Role::Label;
  std::string text;
  SkinBox box;  // what the glyphs take
  int size = 11;
  bool bold = false;
  int control = -1;  // captions and scale texts: index of their control
};

// A tick mark: a line on the background, its box covering it.
struct SkinTick {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool major = false;
  SkinBox box;
  int control = -1;
};

class SkinLayout {
 public:
  static constexpr int kLabelSize = 11;
  static constexpr int kScaleSize = 9;
  static constexpr int kSmallScaleSize = 8;

  static SkinLayout of(const SkinItem& background, const std::string& product);

  // Width and height of a text's glyph box at a pixel size.
  static SkinBox measure(const std::string& text, int size, bool bold);
  static int titleSize(const SkinItem& background);

  std::vector<SkinText> texts;
  std::vector<SkinTick> ticks;
};
