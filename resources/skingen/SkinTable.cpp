/*
 * Turns the text of a skin table into a list of items, reading it line by line and stopping at the
 * first line it cannot accept. The first word of a line decides whether it starts a new item or
 * adds detail to the item read last. Detail lines therefore depend on order: a label, panel,
 * control or title needs a background as the latest item, a scale needs a control on it, and a
 * plot needs a curve. The helpers return false on bad words, and the parser turns that into a
 * message with the line number.
 */
#include "SkinTable.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// First words that start a new item. The parser looks here after it has ruled out the detail
// lines, and compares the same strings again where an option belongs to one kind, such as "waves"
// to a switch.
const std::set<std::string> kKinds = {"background", "knob",  "switch",  "button", "meter", "bar",  "needle", "lamp",
                                      "handle",     "track", "picture", "about",  "curve", "reels", "field"};

// Splits a line into words; double quotes group words, "#" outside quotes
// ends the line.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // A carriage return counts as a blank, so a table with CRLF line ends splits like one with LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // The "#" may touch a word: knob#1 gives the word knob and drops the rest. That is why a key
      // colour is written without a leading "#".
      break;
    } else if (c == '"') {
      // The quotes themselves are dropped, so callers cannot tell a quoted word from a bare one.
      // An empty pair of quotes still gives a word, an empty one.
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // A bare word also ends at a quote, so ab"cd" gives two words, ab and cd.
      size_t end = line.find_first_of(" \t\r#\"", i);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// True when the number runs to the end of the word: "12" and "+6" pass, "12px" does not. v is
// overwritten even on failure ("knob1.png" leaves 0), so callers must test the result before using
// it.
bool toInt(const std::string& s, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

// Splits at the first "x": 67x201 gives 67 and 201, while 10x20x3 fails because "20x3" is no
// number. The limits are tested on the long values, before they are narrowed to int. w and h are
// left alone on failure.
bool toSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  long a = 0, b = 0;
  if (x == std::string::npos || !toInt(s.substr(0, x), a) || !toInt(s.substr(x + 1), b)) return false;
  if (a <= 0 || b <= 0 || a > 16384 || b > 65536) return false;
  w = int(a);
  h = int(b);
  return true;
}

// Takes a colour name or exactly six hex digits, red first: 00ff80 gives 0, 255, 128. The digit
// check comes before strtoul because strtoul would also accept a sign or an "0x" prefix. On
// failure key keeps its old value.
bool toKey(const std::string& s, unsigned char key[3]) {
  if (s == "white") {
    key[0] = key[1] = key[2] = 255;
  } else if (s == "green") {
    key[0] = 0, key[1] = 255, key[2] = 0;
  } else if (s.size() == 6 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
    unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
    key[0] = (v >> 16) & 255, key[1] = (v >> 8) & 255, key[2] = v & 255;
  } else {
    return false;
  }
  return true;
}

// Reads count numbers starting at word from. The length test comes first, so callers may pass an
// index past the last word and just get false. A failure part way leaves the earlier entries of
// out overwritten.
bool toInts(const std::vector<std::string>& w, size_t from, size_t count, long* out) {
  if (w.size() < from + count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!toInt(w[from + i], out[i])) return false;
  return true;
}

// Leaves side untouched when the word names no side. parseScale relies on this to try each word as
// a side before it goes on to other meanings.
bool toSide(const std::string& s, SkinScale::Side& side) {
  static const struct {
    const char* name;
    SkinScale::Side side;
  } kSides[] = {{"left", SkinScale::Side::Left},
                {"right", SkinScale::Side::Right},
                {"above", SkinScale::Side::Above},
                {"below", SkinScale::Side::Below},
                {"inside", SkinScale::Side::Inside}};
  for (const auto& k : kSides)
    if (s == k.name) {
      side = k.side;
      return true;
    }
  return false;
}

// "control X Y W H CAPTION [PLACE] [small]"
bool parseControl(std::vector<std::string> w, SkinControl& c, std::string& why) {
  // The trailing "small" is taken off first so that the word counts below hold with or without it.
  // The test for more than six words keeps a control whose caption is itself "small": there the
  // word is the sixth and stays.
  if (w.size() > 6 && w.back() == "small") {
    c.small = true;
    w.pop_back();
  }
  long v[4];
  if (!toInts(w, 1, 4, v) || w.size() < 6 || v[2] <= 0 || v[3] <= 0) {
    why = "control takes x, y, width, height and a caption";
    return false;
  }
  c.x = int(v[0]), c.y = int(v[1]), c.w = int(v[2]), c.h = int(v[3]);
  // "-" is the way to ask for no caption. An empty pair of quotes is refused just below, so a
  // caption is not left out by accident.
  c.caption = w[5] == "-" ? "" : w[5];
  if (w[5].empty()) {
    why = "a control's caption is empty";
    return false;
  }
  static const struct {
    const char* name;
    SkinControl::Place place;
  } kPlaces[] = {{"above", SkinControl::Place::Above}, {"below", SkinControl::Place::Below},
                 {"left", SkinControl::Place::Left},   {"right", SkinControl::Place::Right},
                 {"inside", SkinControl::Place::Inside}, {"base", SkinControl::Place::Base}};
  // Without a place word the caption keeps the default place, Above.
  if (w.size() == 6) return true;
  for (const auto& k : kPlaces)
    if (w.size() == 7 && w[6] == k.name) {
      c.place = k.place;
      return true;
    }
  long at[2];
  // Nine words are the six fixed ones plus "at", X and Y. "at" is not in the table above because
  // it carries two numbers.
  if (w.size() == 9 && w[6] == "at" && toInts(w, 7, 2, at)) {
    c.place = SkinControl::Place::At;
    c.atX = int(at[0]), c.atY = int(at[1]);
    return true;
  }
  why = "a caption goes above, below, left, right, inside, base or at x y";
  return false;
}

// "scale KIND [steps] [SIDE] [travel A B] [param N] TEXT..."
bool parseScale(const std::vector<std::string>& w, SkinScale& s, std::string& why) {
  static const struct {
    const char* name;
    SkinScale::Kind kind;
  } kKindsOfScale[] = {{"knob", SkinScale::Kind::Knob},
                       {"slider", SkinScale::Kind::Slider},
                       {"positions", SkinScale::Kind::Positions},
                       {"states", SkinScale::Kind::States}};
  if (w.size() >= 2)
    for (const auto& k : kKindsOfScale)
      if (w[1] == k.name) s.kind = k.kind;
  // None doubles as the mark of a control without a scale, so an unknown word must not get past
  // this point.
  if (s.kind == SkinScale::Kind::None) {
    why = "a scale is knob, slider, positions or states";
    return false;
  }
  // Options come before the texts, in any order, and the first word that is not an option starts
  // the texts. In "scale slider left travel 10 90 -24 0 +24", travel is word 3, i moves on to 5,
  // and the loop stops at word 6, "-24". An option of another kind, such as "row" on a slider, or
  // one without its numbers also ends the loop and counts as a text.
  size_t i = 2;
  for (; i < w.size(); ++i) {
    long v[2];
    if (w[i] == "steps") {
      s.steps = true;
    } else if (w[i] == "small") {
      s.small = true;
    } else if (w[i] == "row" && s.kind == SkinScale::Kind::Knob) {
      s.row = true;
    } else if (w[i] == "staggered" && s.kind == SkinScale::Kind::Positions) {
      s.staggered = true;
    } else if (w[i] == "marks" && s.kind == SkinScale::Kind::Slider) {
      s.marksOnly = true;
    } else if (toSide(w[i], s.side)) {
    } else if (w[i] == "travel" && toInts(w, i + 1, 2, v)) {
      s.hasTravel = true;
      s.travelFrom = int(v[0]), s.travelTo = int(v[1]);
      i += 2;
    } else if (w[i] == "param" && toInts(w, i + 1, 1, v) && v[0] >= 0) {
      s.param = int(v[0]);
      i += 1;
    } else {
      break;
    }
  }
  s.texts.assign(w.begin() + long(i), w.end());
  if (s.marksOnly) {
    if (s.texts.empty() && !s.steps) return true;
    why = "a scale of marks takes no texts";
    return false;
  }
  // These two kinds are stepped without the word "steps". The flag has to be set before the texts
  // are counted, as it chooses the rule: two or more texts when stepped, three for a plain knob or
  // slider.
  if (s.kind == SkinScale::Kind::Positions || s.kind == SkinScale::Kind::States) s.steps = true;
  const size_t want = s.kind == SkinScale::Kind::States ? 2 : 3;
  if ((s.steps && s.texts.size() < 2) || (!s.steps && s.texts.size() != want) ||
      (s.kind == SkinScale::Kind::States && s.texts.size() != 2)) {
    why = s.steps ? "a stepped scale takes a text per step" : "a scale takes its minimum, middle and maximum";
    return false;
  }
  return true;
}

// "plot N flat" or "plot N SECTION F [DB]..."
bool parsePlot(const std::vector<std::string>& w, SkinItem& curve, std::string& why) {
  long frame;
  // The frame must exist in the strip as declared on the curve's own line; with "frames 7" the
  // valid numbers are 0 to 6.
  if (w.size() < 3 || !toInt(w[1], frame) || frame < 0 || frame >= curve.frames) {
    why = "plot takes a frame of the curve and its sections";
    return false;
  }
  std::vector<SkinPlotSection> sections;
  static const std::set<std::string> kWords = {"flat", "lowshelf", "highshelf", "highpass", "lowpass"};
  size_t first = 2;
  std::string name;
  // Any word that is not a section word is taken as the frame's name, and the sections then start
  // one word later.
  if (!kWords.count(w[2])) name = w[first++];
  for (size_t i = first; i < w.size();) {
    // "flat" has to stand alone. Next to other sections it falls through and is reported as an
    // unknown section.
    if (w[i] == "flat" && w.size() == first + 1) break;
    SkinPlotSection section;
    const bool shelf = w[i] == "lowshelf" || w[i] == "highshelf";
    if (w[i] == "lowshelf")
      section.type = SkinPlotSection::Type::LowShelf;
    else if (w[i] == "highshelf")
      section.type = SkinPlotSection::Type::HighShelf;
    else if (w[i] == "highpass")
      section.type = SkinPlotSection::Type::HighPass;
    else if (w[i] == "lowpass")
      section.type = SkinPlotSection::Type::LowPass;
    else {
      why = "unknown section \"" + w[i] + "\"";
      return false;
    }
    long f, g = 0;
    // The gain is read for shelves alone; a pass filter keeps g at 0, and its next word is already
    // the next section.
    if (!toInts(w, i + 1, 1, &f) || f <= 0 || (shelf && !toInts(w, i + 2, 1, &g))) {
      why = "a section takes its frequency, and a shelf its gain";
      return false;
    }
    section.frequency = double(f);
    section.gainDb = double(g);
    sections.push_back(section);
    // Steps over the words just used. In "plot 2 Rock lowshelf 100 6 highpass 40" the shelf starts
    // at word 3 and takes three words, the highpass at word 6 takes two, and i ends at 8, the word
    // count.
    i += shelf ? 3 : 2;
  }
  // Both lists grow to one entry per frame with the first plot line, so frames without a line have
  // an empty list and name. A curve with no plot lines keeps both vectors empty. A second line for
  // the same frame replaces the first.
  if (curve.plots.size() < size_t(curve.frames)) curve.plots.resize(size_t(curve.frames));
  if (curve.plotNames.size() < size_t(curve.frames)) curve.plotNames.resize(size_t(curve.frames));
  curve.plots[size_t(frame)] = sections;
  curve.plotNames[size_t(frame)] = name;
  return true;
}

}  // namespace

bool SkinTable::parse(const std::string& text, SkinTable& out, std::string& error) {
  // Starts from an empty table, so nothing of an earlier one remains. After a failure out holds
  // what was read before the bad line.
  out = SkinTable();
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> w;
  int lineNo = 0;
  std::set<long> ids;
  std::set<std::string> names;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the number in a message matches the file.
    ++lineNo;
    if (!splitWords(line, w)) return fail("unterminated quote");
    if (w.empty()) continue;
    if (w[0] == "product") {
      if (w.size() != 2) return fail("product takes one name");
      out.product = w[1];
      continue;
    }
    if (w[0] == "label") {
      long x, y;
      if (w.size() != 4 || !toInt(w[1], x) || !toInt(w[2], y)) return fail("label takes x, y and a text");
      // The background must be the latest item, not just an earlier one: once another item follows
      // it, it can take no more detail lines.
      if (out.items.empty() || out.items.back().kind != "background") return fail("label without a background");
      out.items.back().labels.push_back(SkinLabel{int(x), int(y), w[3]});
      continue;
    }
    if (w[0] == "panel" || w[0] == "plate" || w[0] == "graph" || w[0] == "pad") {
      if (out.items.empty() || out.items.back().kind != "background") return fail(w[0] + " without a background");
      long v[4];
      SkinPanel panel;
      const size_t words = w[0] == "panel" ? 6 : 5;
      if (w.size() != words || !toInts(w, 1, 4, v) || v[2] <= 0 || v[3] <= 0)
        return fail(w[0] == "panel" ? "panel takes x, y, width, height and a heading"
                                    : w[0] + " takes x, y, width and height");
      panel.x = int(v[0]), panel.y = int(v[1]), panel.w = int(v[2]), panel.h = int(v[3]);
      // A graph and a pad are plates as well, so plate is set for them along with their own flag.
      panel.plate = w[0] != "panel";
      panel.graph = w[0] == "graph";
      panel.pad = w[0] == "pad";
      if (!panel.plate) panel.heading = w[5] == "-" ? "" : w[5];
      out.items.back().panels.push_back(panel);
      continue;
    }
    if (w[0] == "control") {
      if (out.items.empty() || out.items.back().kind != "background") return fail("control without a background");
      SkinControl control;
      control.line = lineNo;
      std::string why;
      if (!parseControl(w, control, why)) return fail(why);
      out.items.back().controls.push_back(control);
      continue;
    }
    if (w[0] == "scale") {
      // Testing for controls is enough here, as the parser adds them to backgrounds alone. Labels
      // or panels may stand between a control and its scale.
      if (out.items.empty() || out.items.back().controls.empty()) return fail("scale without a control");
      SkinControl& control = out.items.back().controls.back();
      if (control.scale.kind != SkinScale::Kind::None) return fail("a control has one scale");
      std::string why;
      if (!parseScale(w, control.scale, why)) return fail(why);
      continue;
    }
    if (w[0] == "plot") {
      if (out.items.empty() || out.items.back().kind != "curve") return fail("plot without a curve");
      std::string why;
      if (!parsePlot(w, out.items.back(), why)) return fail(why);
      continue;
    }
    if (w[0] == "title") {
      if (out.items.empty() || out.items.back().kind != "background") return fail("title without a background");
      SkinItem& background = out.items.back();
      long x, y;
      if (w.size() == 2 && w[1] == "none") {
        background.title = SkinItem::Title::None;
      } else if ((w.size() == 3 || w.size() == 4) && toInt(w[1], x) && toInt(w[2], y)) {
        background.title = SkinItem::Title::At;
        background.titleX = int(x);
        background.titleY = int(y);
        long size = 0;
        if (w.size() == 4 && (!toInt(w[3], size) || size < 8 || size > 40)) return fail("a title's size is 8 to 40");
        background.titleSize = int(size);
      } else {
        return fail("title takes x and y, or none");
      }
      continue;
    }
    if (!kKinds.count(w[0])) return fail("unknown kind \"" + w[0] + "\"");
    if (w.size() < 3) return fail("expected a resource and a size");
    SkinItem item;
    item.kind = w[0];
    // Kept so that a later step, such as encoding in main, can still point to the line in the
    // table.
    item.line = lineNo;
    long id;
    // A word that reads as a number is a resource number, anything else a file name. The two have
    // separate sets for duplicates; main names its output files after the number or name, so a
    // repeat would overwrite a picture.
    if (toInt(w[1], id)) {
      if (id < 0) return fail("negative resource number");
      if (!ids.insert(id).second) return fail("resource " + w[1] + " given twice");
      item.id = id;
    } else {
      // Five characters is the shortest possible name: one character and ".png".
      if (w[1].size() < 5 || w[1].compare(w[1].size() - 4, 4, ".png") != 0)
        return fail("a named resource must be a .png file");
      if (!names.insert(w[1]).second) return fail("resource " + w[1] + " given twice");
      item.name = w[1];
    }
    if (!toSize(w[2], item.frameWidth, item.frameHeight)) return fail("bad size \"" + w[2] + "\"");
    // Each branch checks that its values are there and in range, and steps i over them. A known
    // option with a bad value matches no branch and is reported as unknown.
    for (size_t i = 3; i < w.size(); ++i) {
      long v, art[4];
      if (w[i] == "frames" && i + 1 < w.size() && toInt(w[i + 1], v) && v >= 1 && v <= 1000) {
        item.frames = int(v);
        ++i;
      } else if (w[i] == "key" && i + 1 < w.size() && toKey(w[i + 1], item.key)) {
        item.hasKey = true;
        ++i;
      } else if (w[i] == "bits" && i + 1 < w.size() && toInt(w[i + 1], v) && (v == 16 || v == 24)) {
        item.bits = int(v);
        ++i;
      } else if (w[i] == "art" && toInts(w, i + 1, 4, art) && art[2] > 0 && art[3] > 0) {
        item.hasArt = true;
        item.artX = int(art[0]), item.artY = int(art[1]), item.artW = int(art[2]), item.artH = int(art[3]);
        i += 4;
      } else if (w[i] == "ticks" && i + 1 < w.size() && toInt(w[i + 1], v) && v >= 0 && v <= 64) {
        item.ticks = int(v);
        ++i;
      } else if (w[i] == "arrow" && i + 1 < w.size() &&
                 (w[i + 1] == "left" || w[i + 1] == "right" || w[i + 1] == "up" || w[i + 1] == "down")) {
        item.arrow = w[i + 1];
        ++i;
      } else if (w[i] == "waves" && item.kind == "switch" && w.size() >= i + 1 + size_t(item.frames)) {
        // Reads one wave per frame, so "frames" has to come before "waves" on the line; until then
        // item.frames is 1. "switch 10 20x20 frames 3 waves sine square sawup" takes words 6 to 8.
        static const std::set<std::string> kWaves = {"sine", "triangle", "square", "sawdown", "sawup"};
        for (int f = 0; f < item.frames; ++f) {
          if (!kWaves.count(w[i + 1 + size_t(f)])) return fail("unknown wave \"" + w[i + 1 + size_t(f)] + "\"");
          item.waves.push_back(w[i + 1 + size_t(f)]);
        }
        i += size_t(item.frames);
      } else if (w[i] == "on" && toInts(w, i + 1, 2, art)) {
        // Tested before the meter's bare "on" below: with two numbers after it the word gives a
        // position, and without them a meter falls through to the lit picture.
        item.hasOn = true;
        item.onX = int(art[0]), item.onY = int(art[1]);
        i += 2;
      } else if (w[i] == "bar" && item.kind == "handle") {
        item.bar = true;
      } else if (w[i] == "cap" && item.kind == "handle") {
        item.cap = true;
      } else if (w[i] == "lamps" && item.kind == "switch") {
        item.lamps = true;
      } else if (w[i] == "alpha") {
        item.alpha = true;
      } else if (item.kind == "meter" && (w[i] == "on" || w[i] == "off")) {
        item.lit = w[i] == "on";
      } else {
        return fail("unknown option \"" + w[i] + "\"");
      }
    }
    if (item.alpha && !item.isNamed()) return fail("alpha needs a PNG resource");
    // Frame height and frame count can each be within their limits and still be too much together:
    // 67 high with 1000 frames makes 67000 rows. It is checked after the loop because the count is
    // an option.
    if (uint64_t(item.frameHeight) * uint64_t(item.frames) > 65536) return fail("film strip too tall");
    // The art is measured within one frame, not within the whole strip.
    if (item.hasArt && (item.artX < 0 || item.artY < 0 || item.artX + item.artW > item.frameWidth ||
                        item.artY + item.artH > item.frameHeight))
      return fail("art outside the frame");
    // Any earlier background will do here, unlike for detail lines. The item itself is not in the
    // list yet, so a background cannot refer to itself.
    if (item.hasOn) {
      const SkinItem* background = nullptr;
      for (const SkinItem& i : out.items)
        if (i.kind == "background") background = &i;
      if (!background) return fail("on without a background before it");
    }
    out.items.push_back(item);
  }
  return true;
}

// Tells an unreadable file, named in the error, from a malformed one, where the error starts with
// the line number. An empty file gives a table without items and succeeds.
bool SkinTable::load(const std::string& path, SkinTable& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), out, error);
}
