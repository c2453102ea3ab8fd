/*
 * Checks the address text against known results and through the one shared TargetAddress buffer,
 * whose earlier contents must not show through.
 */
#include "shell/address_text.h"

#include <cstring>

#include <gtest/gtest.h>

#include "common/globals.h"

namespace {

struct AddressCase {
  int16_t zone, net, node;
  const char* text;
};

TEST(AddressTextTest, NumbersBecomeTheirDecimalText) {
  const AddressCase cases[] = {
      {2, 2410, 100, "2:2410/100"},
      {0, 0, 0, "0:0/0"},
      {-1, -2, -3, "-1:-2/-3"},
      {1, 100, 36, "1:100/36"},
      // Longer than 14 characters: kept whole, never cut into another address.
      {32767, 32767, 32767, "32767:32767/32767"},
      {-32768, -32768, -32768, "-32768:-32768/-32768"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    // With 'x' in every byte the field holds no terminator, so the text compares equal only if the
    // call writes its own.
    memset(TargetAddress.text, 'x', sizeof TargetAddress.text);
    const char* result = MakeAddressText(c.zone, c.net, c.node);
    EXPECT_EQ(result, TargetAddress.text);
    EXPECT_STREQ(TargetAddress.text, c.text);
  }
}

TEST(AddressTextTest, EveryCallOverwritesTheOneBuffer) {
  // Twenty characters go in first, so leftovers behind the five of the second would show.
  MakeAddressText(-32768, -32768, -32768);
  MakeAddressText(1, 2, 3);
  EXPECT_STREQ(TargetAddress.text, "1:2/3");
}

}  // namespace
