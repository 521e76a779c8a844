/*
 * Checks how the documents and program folders are located and how folders are listed, created and
 * measured, using real files below a temporary folder. The lookups are tested first with
 * overrides, which bypass the system, and then with environment variables and a small
 * configuration file. ScopedEnv and the fixture's TearDown undo these settings, because the
 * environment and the overrides are shared by the whole process. Failing documents lookups are
 * also checked to leave the caller's buffer as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FileSystem.h"
#include "SystemFolders.h"
#include "TempFolder.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // A null value removes the variable, which lets a test run without HOME. The old value has to be
  // remembered before it is changed.
  void set(const char* name, const char* value) {
    remember(name);
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // Goes backwards so that the oldest value wins when a name was set twice: with A=1 set to 2
    // and then to 3, the saved values are 1 and 2, and restoring 2 and then 1 ends at the
    // original.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
      if (it->had)
        setenv(it->name.c_str(), it->value.c_str(), 1);
      else
        unsetenv(it->name.c_str());
    }
  }

 private:
  struct Saved {
    std::string name, value;
    // Tells a variable that was not set from one set to empty text; the first must be removed
    // again, not set to "".
    bool had;
  };
  void remember(const char* name) {
    const char* old = std::getenv(name);
    // getenv returns null for a missing variable, which a std::string can't be built from, so ""
    // is stored and the flag keeps the difference.
    saved.push_back({name, old ? old : "", old != nullptr});
  }
  std::vector<Saved> saved;
};

class SystemFoldersTest : public ::testing::Test {
 protected:
  // The environment test below needs the real lookup, so no override may remain in force after a
  // test.
  void TearDown() override { SystemFolders::useSystemFolders(); }
  TempFolder temp;
};

TEST_F(SystemFoldersTest, OverrideGivesTheFolderOrReportsItMissing) {
  char path[256] = "unchanged";
  SystemFolders::overrideDocumentsFolder(temp.path().c_str());
  ASSERT_TRUE(SystemFolders::getDocumentsFolder(path, sizeof path));
  EXPECT_EQ(std::string(path), temp.path());

  // Overriding with null simulates a system that has no such folder, which is different from
  // removing the override.
  SystemFolders::overrideDocumentsFolder(nullptr);
  // The successful call above wrote the temporary path here, so the marker is put back before the
  // failing call is checked.
  std::strcpy(path, "unchanged");
  EXPECT_FALSE(SystemFolders::getDocumentsFolder(path, sizeof path));
  EXPECT_STREQ(path, "unchanged");

  SystemFolders::overrideProgramFilesFolder(nullptr);
  EXPECT_FALSE(SystemFolders::getProgramFilesFolder(path, sizeof path));
  SystemFolders::overrideProgramFilesFolder("/opt/programs");
  ASSERT_TRUE(SystemFolders::getProgramFilesFolder(path, sizeof path));
  EXPECT_STREQ(path, "/opt/programs");
}

TEST_F(SystemFoldersTest, PathThatDoesNotFitIsAnErrorNotACut) {
  // 301 characters, too long for the 256-byte buffer. A shortened path would name a different
  // folder, so the lookup has to fail.
  std::string longFolder = "/" + std::string(300, 'd');
  SystemFolders::overrideDocumentsFolder(longFolder.c_str());
  char path[256] = "unchanged";
  EXPECT_FALSE(SystemFolders::getDocumentsFolder(path, sizeof path));
  EXPECT_STREQ(path, "unchanged");

  // Exactly 255 characters still fits a 256-byte buffer.
  std::string fits = "/" + std::string(254, 'd');
  SystemFolders::overrideDocumentsFolder(fits.c_str());
  EXPECT_TRUE(SystemFolders::getDocumentsFolder(path, sizeof path));
  EXPECT_EQ(std::string(path), fits);
}

TEST_F(SystemFoldersTest, SystemLookupFollowsTheXdgRulesOfTheEnvironment) {
  std::string config = temp / "config";
  ASSERT_TRUE(FileSystem::createFolder(config.c_str()));
  // To find the documents entry, the reader has to pass over the comment and the desktop line and
  // replace $HOME with the variable's value.
  TempFolder::writeFile(config + "/user-dirs.dirs",
                        "# written by a test\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  std::string emptyConfig = temp / "empty-config";
  ASSERT_TRUE(FileSystem::createFolder(emptyConfig.c_str()));
  // None of the documents folders exists yet: the first lookup creates each,
  // with the folders above it. Below a plain file none can be made.
  const std::string home = temp / "home";
  const std::string direct = temp / "data/docs";
  // The trailing slash is there to be removed: the expected result is the path without it.
  const std::string directNamed = direct + "/";
  TempFolder::writeFile(temp / "plain", "x");
  const std::string blocked = temp / "plain/docs";

  struct Case {
    const char* what;
    const char* documentsDir;
    const char* home;
    std::string configHome;
    bool found;
    std::string expected;
  };
  // The sources are tried in the order of the first three rows: variable, user-dirs file, then
  // Documents below home. "found again" repeats its predecessor because that folder now exists and
  // must be accepted as it is. The blocked row fails although config names a usable folder, so a
  // variable that is set but unusable does not fall through to the next source.
  const Case cases[] = {
      {"direct variable wins", directNamed.c_str(), home.c_str(), config, true, direct},
      {"user-dirs file", nullptr, home.c_str(), config, true, home + "/Papers"},
      {"home fallback", nullptr, home.c_str(), emptyConfig, true, home + "/Documents"},
      {"found again", nullptr, home.c_str(), emptyConfig, true, home + "/Documents"},
      {"cannot be created", blocked.c_str(), home.c_str(), config, false, ""},
      {"no home at all", nullptr, nullptr, emptyConfig, false, ""},
  };
  for (const Case& c : cases) {
    // Lives for one pass only, so each case starts from the original environment.
    ScopedEnv env;
    env.set("XDG_DOCUMENTS_DIR", c.documentsDir);
    env.set("HOME", c.home);
    env.set("XDG_CONFIG_HOME", c.configHome.c_str());
    char path[256] = "unchanged";
    EXPECT_EQ(SystemFolders::getDocumentsFolder(path, sizeof path), c.found) << c.what;
    EXPECT_EQ(std::string(path), c.found ? c.expected : "unchanged") << c.what;
    if (c.found) {
      EXPECT_TRUE(FileSystem::folderExists(path)) << c.what;
    }
  }
  EXPECT_FALSE(FileSystem::folderExists(blocked.c_str()));

  // The program folder follows the same pattern: without XDG_DATA_HOME it is .local/share below
  // HOME, and without HOME as well there is none.
  ScopedEnv env;
  env.set("XDG_DATA_HOME", nullptr);
  env.set("HOME", home.c_str());
  char path[256];
  ASSERT_TRUE(SystemFolders::getProgramFilesFolder(path, sizeof path));
  EXPECT_EQ(std::string(path), home + "/.local/share");
  env.set("HOME", nullptr);
  EXPECT_FALSE(SystemFolders::getProgramFilesFolder(path, sizeof path));
}

TEST(FileSystem, ListingIsSortedByNameWithDirectoryFlags) {
  TempFolder temp;
  TempFolder::writeFile(temp / "b.prg", "x");
  // Differs from b.prg only in case, so the test needs a file system that keeps the two apart.
  TempFolder::writeFile(temp / "B.prg", "x");
  TempFolder::writeFile(temp / ".hidden", "x");
  ASSERT_TRUE(FileSystem::createFolder((temp / "00-User Presets").c_str()));
  ASSERT_TRUE(FileSystem::createFolder((temp / "a").c_str()));

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(FileSystem::listFolder(temp.path().c_str(), entries));
  // The order is by character code, not alphabetical: '.' (46), '0' (48), 'B' (66), 'a' (97), 'b'
  // (98). Hidden files and the two dot entries are listed too, so callers that want neither must
  // skip them.
  const std::vector<std::pair<std::string, bool>> expected = {
      {".", true}, {"..", true}, {".hidden", false}, {"00-User Presets", true},
      {"B.prg", false}, {"a", true}, {"b.prg", false},
  };
  // Stops the test on a mismatch, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first) << i;
    EXPECT_EQ(entries[i].isDirectory, expected[i].second) << entries[i].name;
  }
}

TEST(FileSystem, MissingOrUnlistableFoldersAreReported) {
  TempFolder temp;
  TempFolder::writeFile(temp / "file", "12345");
  const std::string cases[] = {temp / "missing", temp / "file", ""};
  for (const std::string& folder : cases) {
    // Starts with three entries to show that a failed listing empties the vector instead of
    // leaving old content.
    std::vector<DirectoryEntry> entries(3);
    EXPECT_FALSE(FileSystem::listFolder(folder.c_str(), entries)) << folder;
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(FileSystem::folderExists(folder.c_str())) << folder;
  }
  std::vector<DirectoryEntry> entries;
  EXPECT_FALSE(FileSystem::listFolder(nullptr, entries));
}

TEST(FileSystem, CreatesOneLevelAndMeasuresFiles) {
  TempFolder temp;
  const std::string level = temp / "Tarnwell";
  EXPECT_FALSE(FileSystem::folderExists(level.c_str()));
  EXPECT_TRUE(FileSystem::createFolder(level.c_str()));
  EXPECT_TRUE(FileSystem::folderExists(level.c_str()));
  EXPECT_FALSE(FileSystem::createFolder(level.c_str())) << "already there";
  // Only the last level is created; missing parents make the call fail, unlike the documents
  // lookup, which creates them.
  EXPECT_FALSE(FileSystem::createFolder((temp / "no/such/parent").c_str()));
  TempFolder::writeFile(temp / "taken", "");
  EXPECT_FALSE(FileSystem::createFolder((temp / "taken").c_str()));

  // The count is given explicitly, so the file really holds 104 zero bytes.
  TempFolder::writeFile(temp / "104.prg", std::string(104, '\0'));
  struct Case {
    std::string path;
    long long length;
  };
  // An empty file measures 0, while -1 means that there is no file to measure: a folder, a missing
  // path or an empty name.
  const Case cases[] = {
      {temp / "104.prg", 104}, {temp / "taken", 0}, {level, -1}, {temp / "missing", -1}, {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSystem::fileLength(c.path.c_str()), c.length) << c.path;
}

}  // namespace
