// Reading the chosen address.
#include "screens/address_choice.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "nodelist/node_index.h"
#include "nodelist/node_line.h"

namespace {

// One net, 2:24/, from line 0 on.
void SetNets() {
  static NetRecord table[kMaxNetRecords];
  table[0] = NetRecord{0, "2:24/", 0};
  NodeIndex = NodeIndexRecord{};
  NodeIndex.NetTable = table;
  NodeIndex.NetCount = 1;
  BoxCount = 0;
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

TEST(AddressChoiceTest, NodeRowsAreDataRowsThatBeginWithADigit) {
  SetNets();
  const struct {
    const char* line;
    bool node;
  } cases[] = {
      {",246,Box,Town,Sysop,1-2-3,300,CM", true},
      {"Host,246,Net,Town,Sysop,1-2-3,300,CM", true},
      {",7", true},
      {";A 12345 comment", false},
      {" ,246,Box,Town", false},
      {"12345 stray text without any comma", false},
      {"12345 stray text,with a comma", true},  // a data row: 2:24/with a c
      {"2:246/100", false},
      {"", false},
  };
  for (const auto& c : cases) {
    char row[207];
    std::memcpy(row, FormatNodeLine(c.line, 5, 0), sizeof row);
    EXPECT_EQ(IsNodeRow(row), c.node) << c.line;
  }
  // A TextWindow row before any line was shown: blanks.
  char blank[207] = {};
  std::memset(blank, ' ', 80);
  EXPECT_FALSE(IsNodeRow(blank));
}

}  // namespace
