/*
 * Checks the two ways of putting text into a fixed buffer: copyCut shortens what does not fit and
 * returns the length kept, while copyWhole and appendWhole refuse it and leave the buffer alone.
 */
#include "TextBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct CutCase {
  const char* source;
  size_t size;
  const char* expected;
};

TEST(TextBuffer, CopyCutKeepsWhatFitsAndAlwaysTerminates) {
  const CutCase cases[] = {
      {"Vox 1", 32, "Vox 1"},
      {"abcdefghijklmnopqrstuvwxyz0123456789", 32, "abcdefghijklmnopqrstuvwxyz01234"},
      {"abc", 4, "abc"},
      {"abcd", 4, "abc"},
      {"abc", 1, ""},
      {"", 8, ""},
  };
  for (const CutCase& c : cases) {
    char buffer[64];
    // The real buffer is larger than the size passed on, so the byte just behind that size must
    // still be 'Z' afterwards.
    std::memset(buffer, 'Z', sizeof buffer);
    size_t kept = TextBuffer::copyCut(buffer, c.size, c.source);
    EXPECT_STREQ(buffer, c.expected) << c.source << " into " << c.size;
    EXPECT_EQ(kept, std::strlen(c.expected));
    EXPECT_EQ(buffer[c.size], 'Z') << "wrote past the buffer";
  }
}

TEST(TextBuffer, WholeCopiesAndAppendsFailWithoutTouchingTheBuffer) {
  struct Case {
    const char* start;
    const char* added;
    size_t size;
    bool fits;
  };
  // 7 characters plus 9 plus the terminator make 17 bytes, so size 17 is the smallest that works.
  // The size covers the whole buffer, not the room left behind the start text.
  const Case cases[] = {
      {"/home/u", "/Tarnwell", 17, true},
      {"/home/u", "/Tarnwell", 16, false},  // one short for the terminator
      {"", "/abc", 5, true},
      {"", "/abc", 4, false},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.start);
    EXPECT_EQ(TextBuffer::appendWhole(buffer, c.size, c.added), c.fits) << c.start << c.added;
    EXPECT_EQ(std::string(buffer), c.fits ? std::string(c.start) + c.added : std::string(c.start));

    std::strcpy(buffer, "untouched");
    std::string whole = std::string(c.start) + c.added;
    EXPECT_EQ(TextBuffer::copyWhole(buffer, c.size, whole.c_str()), c.fits);
    EXPECT_STREQ(buffer, c.fits ? whole.c_str() : "untouched");
  }
}

}  // namespace
