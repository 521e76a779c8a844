// Our deliverables in another maker's host: Ardour's VST 2.4 scanner must
// accept each one, and a headless Ardour session on its dummy engine must run
// audio through each with finite output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TempFolder.h"
#include "VstHost.h"

namespace {

const char kScanner[] = "/usr/lib/ardour7/ardour-vst-scanner";
const char kLuaSession[] = "/usr/lib/ardour7/luasession";

struct Deliverable {
  std::string path;  // the copy Ardour sees
  VstInt32 uniqueId = 0;
  bool isGainEffect = false;
};

std::vector<std::string> deliverablesToTry() {
  std::vector<std::string> found = {std::string(TARNWELL_TEST_EFFECTS_DIR) + "/TestGain.so"};
  std::error_code ignored;
  std::vector<std::string> bundle;
  for (const auto& entry : std::filesystem::directory_iterator(TARNWELL_BUNDLE_DIR, ignored))
    if (entry.path().extension() == ".so") bundle.push_back(entry.path().string());
  std::sort(bundle.begin(), bundle.end());
  found.insert(found.end(), bundle.begin(), bundle.end());
  return found;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ArdourHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef TARNWELL_SANITIZE_BUILD
    GTEST_SKIP() << "the sanitizer build's plug-ins carry AddressSanitizer, which only an instrumented "
                    "program can load; Ardour's tools are not instrumented";
#endif
    if (access(kScanner, X_OK) != 0 || access(kLuaSession, X_OK) != 0)
      GTEST_SKIP() << "Debian's ardour package is not installed";
    ASSERT_FALSE(temp.path().empty());
    // ':' separates Ardour's search paths.
    ASSERT_EQ(temp.path().find(':'), std::string::npos);
    plugins = temp / "plugins";
    std::filesystem::create_directories(plugins);
    std::filesystem::create_directories(temp / "cache");
    std::filesystem::create_directories(temp / "config");
    environment = {
        {"HOME", temp.path()},
        {"XDG_CONFIG_HOME", temp / "config"},
        {"XDG_CACHE_HOME", temp / "cache"},
        {"XDG_DATA_HOME", temp / "data"},
        {"LXVST_PATH", plugins},
        {"VST_PATH", plugins},
        {"LD_LIBRARY_PATH", "/usr/lib/ardour7"},
        {"ARDOUR_DATA_PATH", "/usr/share/ardour7"},
        {"ARDOUR_CONFIG_PATH", "/etc/ardour7"},
        {"ARDOUR_DLL_PATH", "/usr/lib/ardour7"},
        {"VAMP_PATH", "/usr/lib/ardour7/vamp"},
        {"DISPLAY", "", true},
    };
  }

  // Copies each library where Ardour looks, dated in the past: Ardour drops a
  // cached scan whose library is not older than the cache in whole seconds.
  void stage(const std::vector<std::string>& sources) {
    for (const std::string& source : sources) {
      Deliverable d;
      d.path = plugins + "/" + std::filesystem::path(source).filename().string();
      std::filesystem::copy_file(source, d.path, std::filesystem::copy_options::overwrite_existing);
      struct timespec times[2];
      clock_gettime(CLOCK_REALTIME, &times[0]);
      times[0].tv_sec -= 60;
      times[1] = times[0];
      ASSERT_EQ(utimensat(AT_FDCWD, d.path.c_str(), times, 0), 0);
      VstHost host;
      std::string error;
      ASSERT_TRUE(host.load(d.path, error)) << error;
      d.uniqueId = host.getEffect()->uniqueID;
      d.isGainEffect = host.getEffectName() == "Test Gain" && host.getVendorString() == "Tarnwell";
      deliverables.push_back(d);
    }
  }

  std::string cachedScans() {
    std::string all;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp / "cache", ignored))
      if (entry.path().extension() == ".v2i") all += readText(entry.path().string());
    return all;
  }

  std::string sessionScript() {
    std::ostringstream lua;
    lua << "local backend = AudioEngine:set_backend(\"None (Dummy)\", \"\", \"\")\n"
           "assert(backend, \"no dummy engine\")\n"
           "AudioEngine:start(false)\n"
           "local s = create_session(\"" << temp / "session" << "\", \"check\", 48000)\n"
           "assert(s, \"no session\")\n"
           "local function track(name, id)\n"
           "  local t = Session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,\n"
           "                                    ARDOUR.TrackMode.Normal, true):front()\n"
           "  t:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)\n"
           "  if id then\n"
           "    local p = ARDOUR.LuaAPI.new_plugin(Session, id, ARDOUR.PluginType.LXVST, \"\")\n"
           "    if p:isnil() then print(\"missing \" .. name) return nil end\n"
           "    t:add_processor_by_index(p, 0, nil, true)\n"
           "  end\n"
           "  t:add_processor_by_index(ARDOUR.LuaAPI.new_luaproc(Session, \"SinGen\"), 0, nil, true)\n"
           "  return t\n"
           "end\n"
           "local tracks = { reference = track(\"reference\", nil) }\n";
    for (size_t i = 0; i < deliverables.size(); ++i)
      lua << "tracks[\"p" << i << "\"] = track(\"p" << i << "\", \"" << deliverables[i].uniqueId << "\")\n";
    lua << "for i = 1, 20 do ARDOUR.LuaAPI.usleep(100000) end\n"
           "for name, t in pairs(tracks) do\n"
           "  local m = t:peak_meter()\n"
           "  print(string.format(\"level %s %f %f\", name, m:meter_level(0, ARDOUR.MeterType.MeterPeak),\n"
           "                      m:meter_level(1, ARDOUR.MeterType.MeterPeak)))\n"
           "end\n"
           "close_session()\n";
    return lua.str();
  }

  TempFolder temp;
  std::string plugins;
  std::vector<EnvChange> environment;
  std::vector<Deliverable> deliverables;
};

TEST_F(ArdourHostTest, ScannerAcceptsAndSessionRunsAudioThroughEveryDeliverable) {
  stage(deliverablesToTry());
  ASSERT_FALSE(HasFatalFailure());
  for (const Deliverable& d : deliverables) {
    ProcessResult scan = runProcess({kScanner, "-f", d.path}, environment, 120);
    EXPECT_EQ(scan.exitCode, 0) << d.path << ": " << scan.out << scan.err;
  }
  std::string scans = cachedScans();
  for (const Deliverable& d : deliverables) {
    EXPECT_NE(scans.find("binary=\"" + d.path + "\""), std::string::npos) << "no scan result for " << d.path;
    EXPECT_NE(scans.find("id=\"" + std::to_string(d.uniqueId) + "\""), std::string::npos) << d.path;
  }

  std::ofstream(temp / "session.lua") << sessionScript();
  ProcessResult session = runProcess({kLuaSession, temp / "session.lua"}, environment, 240);
  ASSERT_EQ(session.exitCode, 0) << session.out << session.err;
  std::map<std::string, std::pair<double, double>> levels;
  for (const std::string& line : splitLines(session.out)) {
    EXPECT_EQ(line.rfind("missing ", 0), std::string::npos) << "Ardour could not create " << line;
    char name[64];
    char left[64], right[64];
    if (std::sscanf(line.c_str(), "level %63s %63s %63s", name, left, right) == 3)
      levels[name] = {std::strtod(left, nullptr), std::strtod(right, nullptr)};
  }
  ASSERT_TRUE(levels.count("reference")) << session.out;
  const double reference = levels["reference"].first;
  ASSERT_TRUE(std::isfinite(reference)) << "the generator track is silent: no audio ran";
  for (size_t i = 0; i < deliverables.size(); ++i) {
    const std::string name = "p" + std::to_string(i);
    ASSERT_TRUE(levels.count(name)) << deliverables[i].path << "\n" << session.out << session.err;
    for (double level : {levels[name].first, levels[name].second}) {
      EXPECT_FALSE(std::isnan(level)) << deliverables[i].path;
      EXPECT_NE(level, HUGE_VAL) << deliverables[i].path;
    }
    if (deliverables[i].isGainEffect) {
      // The gain effect's default 0.5 takes 20 log10(0.5) dB off the generator's level.
      const double expected = reference + 20.0 * std::log10(0.5);
      EXPECT_NEAR(levels[name].first, expected, 0.05);
      EXPECT_NEAR(levels[name].second, expected, 0.05);
    }
  }
}

}  // namespace
