// Drafting aid for skin tables: opens a deliverable's editor through the
// host and prints a control line for every control that needs a caption,
// with the parameter's name as the caption and a scale from its texts at
// 0, 0.5 and 1 (or at each of its steps when it has few), shortened.
//
//   skin-draft DELIVERABLE
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EditorSurvey.h"

namespace {

// "-18.0 dB" -> "-18", "0.80" -> "0.8", "154.92 Hz" -> "155", "2.12 KHz"
// -> "2.1k": the number without its unit, to as many digits as a scale needs.
std::string shortened(const std::string& text, bool signedScale) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  if (end == begin) return text;
  std::string rest(end);
  while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  if (!rest.empty() && rest[0] == '/') return text;
  if (!rest.empty() && (rest[0] == ':' || rest[0] == 'x')) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", value);
    return b + rest;
  }
  const bool kilo = !rest.empty() && (rest[0] == 'K' || rest[0] == 'k');
  if (kilo) value *= 1000;
  char b[32];
  if ((kilo || rest == "Hz") && value >= 1000) {
    std::snprintf(b, sizeof b, "%.2f", value / 1000);
    std::string s = b;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + "k";
  }
  if (std::fabs(value) >= 100) {
    std::snprintf(b, sizeof b, "%.0f", value);
  } else {
    std::snprintf(b, sizeof b, "%.2f", value);
    std::string s = b;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    std::snprintf(b, sizeof b, "%s", s.c_str());
  }
  std::string out = b;
  if (out == "-0") out = "0";
  if (signedScale && value > 0) out = "+" + out;
  return out;
}

// What the editor's own display says of the parameter at x (the part after
// " : " of a status line), else what the host shows.
std::string valueText(EditorSurvey& survey, int tag, float x) {
  const std::vector<std::string> here = survey.readoutsAt(tag, x);
  const std::vector<std::string> there = survey.readoutsAt(tag, x < 0.5f ? 1.f : 0.f);
  for (size_t i = 0; i < here.size(); ++i)
    if (i >= there.size() || here[i] != there[i]) {
      const size_t colon = here[i].rfind(" : ");
      return colon == std::string::npos ? here[i] : here[i].substr(colon + 3);
    }
  return survey.textAt(tag, x);
}

bool isSlider(const SurveyedView& v) {
  return v.kitType == "CSlider" || v.className.find("Slider") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: skin-draft DELIVERABLE\n");
    return 2;
  }
  char dir[] = "/tmp/skin-draft-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  EditorSurvey::keepFilesIn(dir);
  EditorSurvey survey;
  std::string error;
  if (!survey.open(argv[1], error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  VstHost& host = survey.getHost();
  std::printf("# editor %dx%d\n", survey.getWidth(), survey.getHeight());
  for (const SurveyedView& v : survey.getViews()) {
    std::printf("# %s %s tag %d\n", v.className.c_str(), v.kitType.c_str(), v.tag);
    const bool param = v.tag >= 0 && v.tag < host.getNumParams();
    std::string caption = param ? host.getParameterName(v.tag) : v.className;
    if (v.kitType == "CParamDisplay") continue;
    std::printf("control %d %d %d %d \"%s\"\n", v.left, v.top, v.width(), v.height(), caption.c_str());
    if (!param) continue;
    std::vector<std::string> steps;
    for (int i = 0; i <= 1000 && steps.size() <= 16; ++i) {
      const std::string t = survey.textAt(v.tag, i / 1000.f);
      if (steps.empty() || steps.back() != t) steps.push_back(t);
    }
    // Step names as the editor shows them, at each step's value.
    if (steps.size() <= 12) {
      const size_t n = steps.size();
      for (size_t i = 0; i < n; ++i) steps[i] = valueText(survey, v.tag, n > 1 ? float(i) / float(n - 1) : 0.f);
    }
    const bool stepped = steps.size() <= 12;
    std::printf("#   [%s | %s | %s]", survey.textAt(v.tag, 0).c_str(), survey.textAt(v.tag, 0.5f).c_str(),
                survey.textAt(v.tag, 1).c_str());
    // What the editor's own displays say where they follow the parameter.
    for (float x : {0.f, 0.5f, 1.f}) {
      const std::vector<std::string> here = survey.readoutsAt(v.tag, x);
      const std::vector<std::string> there = survey.readoutsAt(v.tag, x < 0.5f ? 1.f : 0.f);
      for (size_t i = 0; i < here.size(); ++i)
        if (i >= there.size() || here[i] != there[i]) std::printf("  {%s}", here[i].c_str());
    }
    std::printf("\n");
    std::string kind;
    if (v.kitType == "CAnimKnob" || v.kitType == "CKnob")
      kind = "knob";
    else if (isSlider(v))
      kind = "slider";
    else if (v.kitType == "CHorizontalSwitch" || v.kitType == "CVerticalSwitch" || v.kitType == "CAutoAnimation")
      kind = "positions";
    else if (v.kitType == "COnOffButton" && steps.size() == 2 && steps[0] != "Off")
      kind = "states";
    if (kind.empty()) continue;
    std::printf("scale %s%s", kind.c_str(), stepped && (kind == "knob" || kind == "slider") ? " steps" : "");
    const bool signedScale = std::strtod(valueText(survey, v.tag, 0).c_str(), nullptr) < 0 ||
                             std::strtod(valueText(survey, v.tag, 1).c_str(), nullptr) < 0;
    if (stepped || kind == "positions" || kind == "states") {
      for (const std::string& s : steps) std::printf(" \"%s\"", shortened(s, signedScale).c_str());
    } else {
      for (float x : {0.f, 0.5f, 1.f})
        std::printf(" \"%s\"", shortened(valueText(survey, v.tag, x), signedScale).c_str());
    }
    std::printf("\n");
  }
  return 0;
}
