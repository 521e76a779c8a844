// Every deliverable of the bundle, loaded through the host with its editor
// open, against the skin table its pictures were painted from: its controls
// lie inside the editor and apart from each other, each has a caption, no
// word the skin paints lies under a control or another word, and each scale
// says what the parameter's own texts say at those values.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "EditorSurvey.h"
#include "SkinLayout.h"
#include "SkinPainter.h"
#include "SkinTable.h"

namespace {

struct Deliverable {
  std::string path, table, product;
};

void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.product; }

std::vector<Deliverable> readManifest() {
  std::vector<Deliverable> out;
  std::ifstream in(BUNDLE_EDITORS);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Deliverable d;
    if (std::getline(fields, d.path, '\t') && std::getline(fields, d.table, '\t') && std::getline(fields, d.product))
      out.push_back(d);
  }
  return out;
}

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Where the Parts put two controls on top of each other, or a control past
// the editor's edge. The positions are binding; the skins draw around them.
struct PartsOverlap {
  const char* product;
  Rect a, b;
  const char* reason;
};
const PartsOverlap kPartsOverlaps[] = {
    // EQP1's knob frames are 100 x 115 and its two rows interleave: the
    // lower row starts at y 329/330, the upper one ends at 335.
    {"Hoven Tube EQs", {216, 220, 100, 115}, {272, 329, 100, 115}, "EQP1 Low Boost / Low Freq, 44 x 6 pixels"},
    {"Hoven Tube EQs", {272, 329, 100, 115}, {330, 220, 100, 115}, "EQP1 Low Freq / Low Atten, 42 x 6 pixels"},
    {"Hoven Tube EQs", {330, 220, 100, 115}, {404, 330, 100, 115}, "EQP1 Low Atten / Bandwidth, 26 x 5 pixels"},
    {"Hoven Tube EQs", {404, 330, 100, 115}, {476, 220, 100, 115}, "EQP1 Bandwidth / High Boost, 28 x 5 pixels"},
    {"Hoven Tube EQs", {476, 220, 100, 115}, {534, 329, 100, 115}, "EQP1 High Boost / High Freq, 42 x 6 pixels"},
    {"Hoven Tube EQs", {534, 329, 100, 115}, {591, 220, 100, 115}, "EQP1 High Freq / High Atten, 43 x 6 pixels"},
    {"Hoven Tube EQs",
     {170, 333, 85, 112},
     {216, 220, 100, 115},
     "the EQP1 Vintage switch (85 x 112 at 170, 333) reaches 2 pixels into the Low Boost knob's frame"},
    {"Hoven Tube EQs",
     {716, 219, 100, 115},
     {700, 302, 104, 136},
     "the EQP1 In switch (104 x 136 at 700, 302) covers the bottom 32 pixels of the Atten Sel knob's frame"},
    {"Hoven Tube EQs",
     {675, 61, 100, 115},
     {765, 33, 72, 151},
     "the MEQ5 In switch (72 x 151 at 765, 33) covers the right 10 pixels of the High Boost knob's frame"},
    {"Hoven Tube EQs",
     {668, 496, 100, 115},
     {766, 462, 71, 151},
     "the Power switch (71 x 151 at 766, 462) covers the right 2 pixels of the Output knob's frame"},
    {"Caddow Console", {326, 173, 66, 66}, {296, 160, 36, 15},
     "the Compressor switch (36 x 15 at 296, 160) reaches 2 pixels into the Compression knob's frame"},
    {"Caddow Console", {326, 173, 66, 66}, {386, 160, 36, 15},
     "the Peak/RMS switch (36 x 15 at 386, 160) reaches 2 pixels into the Compression knob's frame"},
    {"VESSARY", {15, 10, 155, 16}, {168, 10, 69, 19}, "the version text (15, 10)-(170, 26) runs 2 pixels into the save menu"},
    {"VESSARY",
     {249, 10, 190, 19},
     {249, 10, 190, 18},
     "the preset menu (249, 10)-(439, 28) lies over the preset name (249, 10)-(439, 29), one pixel shorter"},
    {"FERRIN", {15, 10, 155, 16}, {168, 10, 69, 19}, "the version text (15, 10)-(170, 26) runs 2 pixels under the save menu"},
    // TOLLEN's preset bar: the version text, the program name and the
    // preset menu reach under their neighbours.
    {"TOLLEN", {15, 10, 155, 16}, {168, 10, 69, 19}, "the version text (15, 10)-(170, 26) under the save menu's left 2 pixels"},
    {"TOLLEN", {245, 10, 218, 19}, {253, 10, 191, 18}, "the program name (245, 10)-(463, 29) under the preset menu"},
    {"TOLLEN", {245, 10, 218, 19}, {441, 11, 9, 18}, "the program name under the previous button"},
    {"TOLLEN", {245, 10, 218, 19}, {450, 11, 9, 18}, "the program name under the next button"},
    {"TOLLEN", {253, 10, 191, 18}, {441, 11, 9, 18}, "the preset menu (to 444) over the previous button (from 441)"},
    // FERRIN II: the tone row's switches stand 2 pixels into their knobs'
    // frames and under the corners of their model pictures, the about area
    // reaches into the power switch, and the preset list lies 4 pixels
    // inside the program name's box.
    {"FERRIN II", {173, 305, 30, 33}, {187, 336, 80, 80}, "Lows On/Off / Lows knob, 16 x 2 pixels"},
    {"FERRIN II", {288, 305, 30, 33}, {302, 336, 80, 80}, "Highs On/Off / Highs knob, 16 x 2 pixels"},
    {"FERRIN II", {518, 305, 30, 33}, {532, 336, 80, 80}, "Saturation On/Off / Saturation knob, 16 x 2 pixels"},
    {"FERRIN II", {633, 305, 30, 33}, {647, 336, 80, 80}, "TapeColor On/Off / TapeColor knob, 16 x 2 pixels"},
    {"FERRIN II", {173, 305, 30, 33}, {191, 294, 56, 17}, "Lows On/Off / Lows-Model picture, 12 x 6 pixels"},
    {"FERRIN II", {288, 305, 30, 33}, {306, 294, 56, 17}, "Highs On/Off / Highs-Model picture, 12 x 6 pixels"},
    {"FERRIN II", {518, 305, 30, 33}, {536, 294, 56, 17}, "Saturation On/Off / its model picture, 12 x 6 pixels"},
    {"FERRIN II", {633, 305, 30, 33}, {651, 294, 56, 17}, "TapeColor On/Off / its model picture, 12 x 6 pixels"},
    {"FERRIN II", {170, 196, 81, 67}, {156, 244, 263, 27}, "Power switch / about area, 81 x 19 pixels"},
    {"FERRIN II", {346, 10, 195, 19}, {350, 10, 191, 18}, "program name / preset list over it"},
};
struct PartsOutside {
  const char* product;
  Rect rect;
  const char* reason;
};
const PartsOutside kPartsOutside[] = {
    {"Skarn Compressor Type 1", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
    {"Skarn Compressor Type 2", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
    {"Skarn De-Esser", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
    {"Skarn Limiter", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
    {"Skarn Equalizer Type 4", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
    {"Skarn Graphic Equalizer", {485, 5, 183, 21}, "status display (485, 5)-(668, 26) on a 660-pixel background"},
};

Rect rectOf(const SurveyedView& v) { return Rect{v.left, v.top, v.width(), v.height()}; }
Rect rectOf(const SkinBox& b) { return Rect{b.x, b.y, b.w, b.h}; }
Rect rectOf(const SkinControl& c) { return Rect{c.x, c.y, c.w, c.h}; }
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
std::string str(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}
std::string str(const SurveyedView& v) {
  return v.className + " (tag " + std::to_string(v.tag) + ") at " + str(rectOf(v));
}

bool isControl(const SurveyedView& v) {
  return v.kitType != "CView" && v.kitType != "CViewContainer" && v.kitType != "CFrame";
}
// Read-outs (value texts, program names, status lines) show their own text.
bool isReadout(const SurveyedView& v) { return v.kitType == "CParamDisplay"; }

// The leading number of a text, its decimals and what follows it.
bool splitNumber(const std::string& text, double& value, int& decimals, std::string& rest) {
  const char* begin = text.c_str();
  char* end = nullptr;
  value = std::strtod(begin, &end);
  if (end == begin || !(std::isdigit(static_cast<unsigned char>(end[-1])) || end[-1] == '.')) return false;
  const std::string number(begin, static_cast<const char*>(end));
  const size_t dot = number.find('.');
  decimals = dot == std::string::npos ? 0 : int(number.size() - dot - 1);
  rest = std::string(end);
  while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  return true;
}

// A scale text says what the parameter shows when it is that text, the
// text without its unit, or its number to fewer decimals ("-18" for
// "-18.0 dB"), a "k" standing for a thousand ("2.5k" for "2.50 KHz" or
// "2500.0 Hz").
bool saysTheSame(const std::string& scale, const std::string& shown) {
  if (scale == shown) return true;
  double want, got;
  int wantDecimals, gotDecimals;
  std::string wantRest, gotRest;
  if (!splitNumber(shown, want, wantDecimals, wantRest) || !splitNumber(scale, got, gotDecimals, gotRest)) return false;
  const bool thousands = !gotRest.empty() && gotRest[0] == 'k';
  if (thousands) {
    gotRest.erase(0, 1);
    got *= 1000;
    gotDecimals -= 3;
    if (!wantRest.empty() && (wantRest[0] == 'k' || wantRest[0] == 'K')) want *= 1000, wantDecimals -= 3;
  }
  const bool unitKept =
      gotRest.empty() || gotRest == wantRest || (thousands && wantRest.size() > 1 && gotRest == wantRest.substr(1));
  if (!unitKept || gotDecimals > wantDecimals) return false;
  // Rounded to the scale's decimals; a tie would read either way, so none is taken.
  return std::fabs(got - want) < 0.5 * std::pow(10.0, -gotDecimals) * (1 - 1e-9);
}

std::string testName(const ::testing::TestParamInfo<Deliverable>& info) {
  std::string name;
  for (char c : info.param.product)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

class EditorSkin : public ::testing::TestWithParam<Deliverable> {
 protected:
  static void SetUpTestSuite() {
    static const std::string dir = ::testing::TempDir() + "editor_skins_files";
    mkdir(dir.c_str(), 0700);
    EditorSurvey::keepFilesIn(dir);
  }

  void SetUp() override {
    const Deliverable& d = GetParam();
    std::string error;
    survey.reset(new EditorSurvey);
    ASSERT_TRUE(survey->open(d.path, error)) << d.product << ": " << error;
    ASSERT_FALSE(d.table.empty()) << d.product << " is built without a skin table";
    ASSERT_TRUE(SkinTable::load(d.table, table, error)) << d.table << ": " << error;
    for (const SkinItem& item : table.items)
      if (item.kind == "background" && item.width() == survey->getWidth() && item.height() == survey->getHeight()) {
        background = &item;
        break;
      }
    ASSERT_NE(background, nullptr) << d.table << " has no background of the editor's size";
    product = table.product.empty() ? d.product : table.product;
    layout = SkinLayout::of(*background, product);
    for (const SurveyedView& v : survey->getViews())
      if (isControl(v)) controls.push_back(v);
  }

  bool listedOverlap(const Rect& a, const Rect& b) const {
    for (const PartsOverlap& o : kPartsOverlaps)
      if (GetParam().product == o.product && ((o.a == a && o.b == b) || (o.a == b && o.b == a))) return true;
    return false;
  }

  // The control line of the table at a view's rectangle.
  const SkinControl* lineFor(const SurveyedView& v) const {
    for (const SkinControl& c : background->controls)
      if (rectOf(c) == rectOf(v)) return &c;
    return nullptr;
  }
  bool hasOwnCaption(const SurveyedView& v) const {
    const SkinControl* c = lineFor(v);
    return c && !c->caption.empty();
  }

  // A menu laid over a read-out (within its rectangle) opens from the text the read-out
  // shows (the preset list over the program name).
  bool menuOverReadout(const SurveyedView& v) const {
    if (v.kitType != "COptionMenu") return false;
    for (const SurveyedView& o : controls)
      if (isReadout(o) && v.left >= o.left && v.top >= o.top && v.right <= o.right && v.bottom <= o.bottom)
        return true;
    return false;
  }

  // A caption the editor writes itself: a fixed text just under the
  // control, across its centre (a label plate under a knob).
  bool captionedByEditor(const SurveyedView& v) const {
    const int centre = (v.left + v.right) / 2;
    for (const SurveyedView& o : controls)
      if (isReadout(o) && !o.text.empty() && o.top >= v.bottom && o.top - v.bottom <= kEditorCaptionGap &&
          o.left <= centre && centre <= o.right)
        return true;
    return false;
  }
  static constexpr int kEditorCaptionGap = 8;

  // The editor's displays that follow the parameter: what they show at value
  // where it differs from what they show at the other end.
  std::vector<std::string> readoutsFollowing(int param, float value) {
    const std::vector<std::string> here = survey->readoutsAt(param, value);
    const std::vector<std::string> there = survey->readoutsAt(param, value < 0.5f ? 1.f : 0.f);
    std::vector<std::string> out;
    for (size_t i = 0; i < here.size(); ++i)
      if (i >= there.size() || here[i] != there[i]) out.push_back(here[i]);
    return out;
  }

  std::unique_ptr<EditorSurvey> survey;
  SkinTable table;
  const SkinItem* background = nullptr;
  std::string product;
  SkinLayout layout;
  std::vector<SurveyedView> controls;
};

TEST_P(EditorSkin, ControlsLieInsideTheEditorAndApart) {
  const Rect editor{0, 0, survey->getWidth(), survey->getHeight()};
  for (size_t i = 0; i < controls.size(); ++i) {
    const SurveyedView& a = controls[i];
    const Rect ra = rectOf(a);
    bool listedOutside = false;
    for (const PartsOutside& o : kPartsOutside) listedOutside |= GetParam().product == o.product && o.rect == ra;
    const bool inside = ra.x >= 0 && ra.y >= 0 && ra.x + ra.w <= editor.w && ra.y + ra.h <= editor.h;
    EXPECT_TRUE(inside || listedOutside) << str(a) << " reaches past the editor's " << editor.w << "x" << editor.h;
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const SurveyedView& b = controls[j];
      if (!overlap(ra, rectOf(b)) || listedOverlap(ra, rectOf(b))) continue;
      if (menuOverReadout(a) || menuOverReadout(b)) continue;
      ADD_FAILURE() << str(a) << " overlaps " << str(b);
    }
  }
  // The list names only what the editor really has.
  auto has = [&](const Rect& r) {
    for (const SurveyedView& v : controls)
      if (rectOf(v) == r) return true;
    return false;
  };
  for (const PartsOverlap& o : kPartsOverlaps)
    if (GetParam().product == o.product) {
      EXPECT_TRUE(has(o.a) && has(o.b) && overlap(o.a, o.b)) << "listed overlap " << str(o.a) << " / " << str(o.b);
    }
  for (const PartsOutside& o : kPartsOutside)
    if (GetParam().product == o.product) {
      EXPECT_TRUE(has(o.rect)) << "listed control " << str(o.rect);
    }
}

bool isMeterLike(const SurveyedView& v) { return v.kitType == "CVuMeter" || v.kitType == "CMovieBitmap"; }

TEST_P(EditorSkin, EveryControlHasACaption) {
  // Parameters whose knob, slider, switch or button has a caption.
  std::set<int> captionedTags;
  for (const SurveyedView& v : controls)
    if ((hasOwnCaption(v) || captionedByEditor(v)) && !isMeterLike(v)) captionedTags.insert(v.tag);
  const int params = survey->getHost().getNumParams();
  for (const SurveyedView& v : controls) {
    if (isReadout(v) || menuOverReadout(v) || hasOwnCaption(v) || captionedByEditor(v)) continue;
    // A second control of a parameter (a number box beside its slider, a
    // picture showing a selector's choice) shares its caption; a meter
    // never does.
    if (v.kitType != "CVuMeter" && v.tag >= 0 && v.tag < params && captionedTags.count(v.tag)) continue;
    ADD_FAILURE() << str(v) << " has no caption in " << GetParam().table;
  }
  // And every control line names a control the editor has.
  for (const SkinControl& c : background->controls) {
    bool found = false;
    for (const SurveyedView& v : controls) found |= rectOf(c) == rectOf(v);
    EXPECT_TRUE(found) << GetParam().table << ":" << c.line << ": no control at " << str(rectOf(c));
  }
}

TEST_P(EditorSkin, WordsAndScalesLieClearOfControlsAndEachOther) {
  const Rect editor{0, 0, survey->getWidth(), survey->getHeight()};
  auto describe = [&](const SkinText& t) {
    static const char* const kRoles[] = {"title", "label", "heading", "caption", "scale text"};
    return std::string(kRoles[int(t.role)]) + " \"" + t.text + "\" at " + str(rectOf(t.box));
  };
  CSurface shot;
  ASSERT_TRUE(survey->snapshot(shot));
  const CSurface painted = SkinPainter::paint(*background, product);
  for (size_t i = 0; i < layout.texts.size(); ++i) {
    const SkinText& t = layout.texts[i];
    const Rect r = rectOf(t.box);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= editor.w && r.y + r.h <= editor.h)
        << describe(t) << " reaches past the editor";
    const SkinControl* own = t.control >= 0 ? &background->controls[size_t(t.control)] : nullptr;
    const bool inside = own && ((t.role == SkinText::Role::Caption && (own->place == SkinControl::Place::Inside ||
                                                                       own->place == SkinControl::Place::Base)) ||
                                (t.role == SkinText::Role::Scale && own->scale.side == SkinScale::Side::Inside));
    for (const SurveyedView& v : controls) {
      if (!overlap(r, rectOf(v))) continue;
      if (inside && rectOf(v) == rectOf(*own)) continue;
      ADD_FAILURE() << describe(t) << " lies under " << str(v);
    }
    for (size_t j = i + 1; j < layout.texts.size(); ++j)
      if (overlap(r, rectOf(layout.texts[j].box)))
        ADD_FAILURE() << describe(t) << " runs into " << describe(layout.texts[j]);
    for (const SkinTick& k : layout.ticks)
      if (overlap(r, rectOf(k.box))) ADD_FAILURE() << describe(t) << " runs into a tick at " << str(rectOf(k.box));
    if (inside) {
      // A word on a control's own face shows only where the control draws
      // nothing over it: the window shows the background there.
      int hidden = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (shot.contains(x, y) && !(shot.at(x, y) == painted.at(x, y))) ++hidden;
      EXPECT_EQ(hidden, 0) << describe(t) << " is drawn over by its control";
    }
  }
  for (const SkinTick& k : layout.ticks)
    for (const SurveyedView& v : controls)
      if (overlap(rectOf(k.box), rectOf(v)))
        ADD_FAILURE() << "a tick at " << str(rectOf(k.box)) << " lies under " << str(v);
}

TEST_P(EditorSkin, ScalesSayWhatTheParametersShow) {
  const int params = survey->getHost().getNumParams();
  for (const SkinControl& c : background->controls) {
    if (c.scale.kind == SkinScale::Kind::None) continue;
    int param = c.scale.param;
    for (const SurveyedView& v : controls)
      if (param < 0 && rectOf(v) == rectOf(c) && v.tag >= 0 && v.tag < params) param = v.tag;
    ASSERT_GE(param, 0) << GetParam().table << ":" << c.line << ": the scale's control has no parameter";
    ASSERT_LT(param, params) << GetParam().table << ":" << c.line;
    const size_t n = c.scale.texts.size();
    for (size_t i = 0; i < n; ++i) {
      // A switch's position is the value it sends; a stepped knob or slider
      // step is read a quarter step in, clear of the rounding at its edge.
      const bool positions = c.scale.kind == SkinScale::Kind::Positions || c.scale.kind == SkinScale::Kind::States;
      const float value = !c.scale.steps ? float(i) * 0.5f
                          : positions    ? float(i) / float(n - 1)
                                         : std::min(1.f, (float(i) + 0.25f) / float(n - 1));
      const std::string shown = survey->textAt(param, value);
      // The host's text, or what the editor's own displays show then (a
      // status line's "Name : text" or a value text beside the control).
      bool same = saysTheSame(c.scale.texts[i], shown);
      for (const std::string& readout : readoutsFollowing(param, value)) {
        const size_t colon = readout.rfind(" : ");
        same |= saysTheSame(c.scale.texts[i], colon == std::string::npos ? readout : readout.substr(colon + 3));
      }
      EXPECT_TRUE(same) << GetParam().table << ":" << c.line << ": the scale says \"" << c.scale.texts[i]
                        << "\" where parameter " << param << " shows \"" << shown << "\" at " << value;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Bundle, EditorSkin, ::testing::ValuesIn(readManifest()), testName);

TEST(EditorSkinScaleTexts, AShortenedTextStillSaysTheSame) {
  struct Case {
    const char* scale;
    const char* shown;
    bool same;
  };
  const Case cases[] = {
      {"-18.0 dB", "-18.0 dB", true},
      {"-18", "-18.0 dB", true},
      {"-18 dB", "-18.0 dB", true},
      {"-17", "-18.0 dB", false},
      {"-18 ms", "-18.0 dB", false},
      {"155", "154.92 Hz", true},
      {"154.9", "154.92 Hz", true},
      {"154.90", "154.92 Hz", false},
      {"2.5k", "2.50 KHz", true},
      {"2.5 KHz", "2.50 KHz", true},
      {"20k", "20000.0 Hz", true},
      {"2k", "2.50 KHz", false},
      {"oo", "oo", true},
      {"Off", "On", false},
      {"1:1", "1.0:1", true},
      {"+15", "15.0 dB", true},
      {"0", "0.0 %", true},
      {"3k", "2.50 KHz", false},
  };
  for (const Case& c : cases) EXPECT_EQ(saysTheSame(c.scale, c.shown), c.same) << c.scale << " / " << c.shown;
}

}  // namespace
