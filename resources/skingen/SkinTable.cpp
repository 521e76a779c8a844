#include "SkinTable.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const std::set<std::string> kKinds = {"background", "knob",  "switch", "button", "meter", "bar", "needle",
                                      "lamp",       "handle", "track", "picture", "about"};

// Splits a line into words; double quotes group words, "#" outside quotes
// ends the line.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) return false;
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t\r#\"", i);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool toInt(const std::string& s, long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtol(s.c_str(), &end, 10);
  return *end == '\0';
}

bool toSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  long a, b;
  if (x == std::string::npos || !toInt(s.substr(0, x), a) || !toInt(s.substr(x + 1), b)) return false;
  if (a <= 0 || b <= 0 || a > 16384 || b > 65536) return false;
  w = int(a);
  h = int(b);
  return true;
}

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

}  // namespace

bool SkinTable::parse(const std::string& text, SkinTable& out, std::string& error) {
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
      if (out.items.empty() || out.items.back().kind != "background") return fail("label without a background");
      out.items.back().labels.push_back(SkinLabel{int(x), int(y), w[3]});
      continue;
    }
    if (w[0] == "title") {
      if (out.items.empty() || out.items.back().kind != "background") return fail("title without a background");
      SkinItem& background = out.items.back();
      long x, y;
      if (w.size() == 2 && w[1] == "none") {
        background.title = SkinItem::Title::None;
      } else if (w.size() == 3 && toInt(w[1], x) && toInt(w[2], y)) {
        background.title = SkinItem::Title::At;
        background.titleX = int(x);
        background.titleY = int(y);
      } else {
        return fail("title takes x and y, or none");
      }
      continue;
    }
    if (!kKinds.count(w[0])) return fail("unknown kind \"" + w[0] + "\"");
    if (w.size() < 3) return fail("expected a resource and a size");
    SkinItem item;
    item.kind = w[0];
    item.line = lineNo;
    long id;
    if (toInt(w[1], id)) {
      if (id < 0) return fail("negative resource number");
      if (!ids.insert(id).second) return fail("resource " + w[1] + " given twice");
      item.id = id;
    } else {
      if (w[1].size() < 5 || w[1].compare(w[1].size() - 4, 4, ".png") != 0)
        return fail("a named resource must be a .png file");
      if (!names.insert(w[1]).second) return fail("resource " + w[1] + " given twice");
      item.name = w[1];
    }
    if (!toSize(w[2], item.frameWidth, item.frameHeight)) return fail("bad size \"" + w[2] + "\"");
    for (size_t i = 3; i < w.size(); ++i) {
      long v;
      if (w[i] == "frames" && i + 1 < w.size() && toInt(w[i + 1], v) && v >= 1 && v <= 1000) {
        item.frames = int(v);
        ++i;
      } else if (w[i] == "key" && i + 1 < w.size() && toKey(w[i + 1], item.key)) {
        item.hasKey = true;
        ++i;
      } else if (w[i] == "bits" && i + 1 < w.size() && toInt(w[i + 1], v) && (v == 16 || v == 24)) {
        item.bits = int(v);
        ++i;
      } else if (w[i] == "alpha") {
        item.alpha = true;
      } else if (item.kind == "meter" && (w[i] == "on" || w[i] == "off")) {
        item.lit = w[i] == "on";
      } else {
        return fail("unknown option \"" + w[i] + "\"");
      }
    }
    if (item.alpha && !item.isNamed()) return fail("alpha needs a PNG resource");
    if (uint64_t(item.frameHeight) * uint64_t(item.frames) > 65536) return fail("film strip too tall");
    out.items.push_back(item);
  }
  return true;
}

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
