/*
 * Pins the byte order that the writers produce and checks that the readers undo it, also for bytes
 * with the top bit set.
 */
#include "common/coding.h"

#include <gtest/gtest.h>

TEST(Coding, WritesLittleEndianBytes) {
  std::string out;
  PutU16(out, 0x1234);
  PutU32(out, 0x89ABCDEF);
  PutU16(out, 0xFFFF);
  EXPECT_EQ(out, std::string("\x34\x12\xEF\xCD\xAB\x89\xFF\xFF", 8));
}

TEST(Coding, ReadsWhatWasWritten) {
  const uint32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x8000, 0xFFFF, 0x10000,
                             0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  for (uint32_t value : values) {
    std::string out;
    PutU32(out, value);
    PutU16(out, uint16_t(value));
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.data());
    EXPECT_EQ(GetU32(bytes), value);
    // The two-byte field starts after the four-byte one, and holds only the low half: 0x10000
    // comes back as 0.
    EXPECT_EQ(GetU16(bytes + 4), uint16_t(value));
  }
}

TEST(Coding, HighBytesAreNotSignExtended) {
  const unsigned char bytes[] = {0x80, 0xFF, 0xFE, 0x90};
  EXPECT_EQ(GetU16(bytes), 0xFF80u);
  EXPECT_EQ(GetU32(bytes), 0x90FEFF80u);
}
