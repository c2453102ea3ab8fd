// Reading the chosen address.
#include "screens/address_choice.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(AddressChoiceTest, ReadsZoneNetAndNode) {
  const struct {
    const char* text;
    int16_t zone, net, node;
  } cases[] = {
      {"2:246/100", 2, 246, 100},
      {"1:105/42", 1, 105, 42},
      {"2:24/0", 2, 24, 0},
      {"2:246", 2, 246, 0},           // no "/": node 0
      {"2:/5", 2, 0, 5},
      {"2", 2, 0, 0},                 // no ":": all of it is the zone
      {"", 0, 0, 0},
      {"2:21:1/100", 2, 2201, 100},   // ":" counts as 10: 21 * 10 + 10, then 1
      {"246/100", -31268, 0, 0},      // no ":": "/" counts as -1, 2459100 wraps in 16 bits
      {"2:40000/65537", 2, -25536, 1},
      {"2:32767/1", 2, 32767, 1},
  };
  for (const auto& c : cases) {
    const AddressNumbers numbers = ReadAddressNumbers(c.text);
    EXPECT_EQ(numbers.zone, c.zone) << c.text;
    EXPECT_EQ(numbers.net, c.net) << c.text;
    EXPECT_EQ(numbers.node, c.node) << c.text;
  }
}

TEST(AddressChoiceTest, RowAddressEndsAtTheFirstBlankOrAfter14Characters) {
  const struct {
    const char* row;
    const char* address;
  } cases[] = {
      {"2:246/12     Hub      Example", "2:246/12"},
      {"2:24680/123456 Host", "2:24680/123456"},
      {"2:24680/1234567Host", "2:24680/123456"},  // a 15-character address is cut
      {"2:1/1", "2:1/1"},                         // the text ends before a blank
      {" 2:1/1", ""},
  };
  for (const auto& c : cases) {
    char address[15];
    TakeRowAddress(c.row, address);
    EXPECT_STREQ(address, c.address) << c.row;
  }
}

TEST(AddressChoiceTest, NodeRowsBeginWithADigit) {
  EXPECT_TRUE(IsNodeRow("0:0/0"));
  EXPECT_TRUE(IsNodeRow("9"));
  EXPECT_FALSE(IsNodeRow(";comment"));
  EXPECT_FALSE(IsNodeRow(" 2:1/1"));
  EXPECT_FALSE(IsNodeRow(""));
}

}  // namespace
