#include "ZeroedSamples.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZeroedSamples, StartsSilent) {
    ZeroedSamples s(1 << 20);
    for (size_t i = 0; i < (1u << 20); i += 4093) ASSERT_EQ(s[i], 0.f);
    ZeroedSamples later;
    EXPECT_EQ(later.get(), nullptr);
    later.allocate(16);
    EXPECT_EQ(later[15], 0.f);
}

// A ring of 10 written from `from` for `writes` samples, then silenced: every
// position written is 0 again and no other is touched. The writes are
// recorded one at a time, or `batch` at a time.
TEST(ZeroedSamples, RingWritesSilenceExactlyWhatWasWritten) {
    struct Case {
        int32_t from, writes, batch;
    };
    const Case cases[] = {{0, 0, 1}, {0, 3, 1}, {4, 6, 1}, {7, 5, 1},  {9, 1, 1},  {3, 10, 1}, {6, 25, 1},
                          {0, 3, 3}, {4, 6, 4}, {7, 5, 2}, {3, 10, 7}, {6, 25, 4}, {2, 24, 12}};
    const int32_t length = 10;
    for (const Case& c : cases) {
        std::vector<float> ring(length, -1.f);  // -1: untouched since
        RingWrites written;
        written.restart(c.from);
        int32_t at = c.from;
        for (int32_t i = 0; i < c.writes; ++i) {
            ring[at] = 5.f;
            if (c.batch == 1) {
                written.wrote(length);
            } else if ((i + 1) % c.batch == 0 || i + 1 == c.writes) {
                written.wrote(length, i % c.batch + 1);
            }
            if (++at >= length) at = 0;
        }
        written.silenceIn(ring.data(), length);
        for (int32_t p = 0; p < length; ++p) {
            const int32_t offset = (p - c.from + length) % length;
            const bool wasWritten = c.writes >= length || offset < c.writes;
            EXPECT_EQ(ring[p], wasWritten ? 0.f : -1.f) << "from " << c.from << " writes " << c.writes << " at " << p;
        }
    }
}

}  // namespace
