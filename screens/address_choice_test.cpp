// Reading the chosen address.
#include "nodelist/node_index.h"
#include "screens/address_choice.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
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

TEST(AddressChoiceTest, ReadsZoneNetAndNode) {
  const struct {
    const char* text;
    int16_t zone, net, node;
  } cases[] = {
      {"2:246/100", 2, 246, 100},
      {"1:105/42", 1, 105, 42},
      {"2:24/0", 2, 24, 0},
      {"2:2410/0100", 2, 2410, 100},
      {"2:246", 2, 246, 0},           // no "/": node 0
      {"2:/5", 2, 0, 5},
      {"2", 2, 0, 0},                 // no ":": the zone alone
      {"", 0, 0, 0},
      // A number ends at its first character that is not a digit.
      {"2:2448/4242.1", 2, 2448, 4242},
      {"2:240/5000.7", 2, 240, 5000},
      {"2:240/5000@fidonet", 2, 240, 5000},
      {"2:21:1/100", 2, 21, 100},
      {"246/100", 246, 0, 0},
      {"2:24A/7", 2, 24, 7},
      {"2:24-1/7", 2, 24, 7},
      {"x2:24/7", 0, 24, 7},
      // A leading "-" makes a number negative.
      {"-1:2/3", -1, 2, 3},
      {"2:-5/-7", 2, -5, -7},
      {"-:1/1", 0, 1, 1},
      // Beyond 16 bits the arithmetic wraps.
      {"2:40000/65537", 2, -25536, 1},
      {"2:32767/1", 2, 32767, 1},
      {"-32768:1/1", -32768, 1, 1},
  };
  for (const auto& c : cases) {
    const AddressNumbers numbers = ReadAddressNumbers(c.text);
    EXPECT_EQ(numbers.zone, c.zone) << c.text;
    EXPECT_EQ(numbers.net, c.net) << c.text;
    EXPECT_EQ(numbers.node, c.node) << c.text;
  }
}

TEST(AddressChoiceTest, OnlyAnAddressOfItsNumbersAloneIsValid) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"2:246/100", true},      {"1:105/42", true},      {"2:2410/0100", true},
      {"-1:2/3", true},         {"2:-5/-7", true},       {"2:32767/-32768", true},
      {"-32768:0/0", true},     {"2:246", true},         {"2", true},
      {"2:2448/4242.1", false}, {"2:240/5000.7", false}, {"2:240/5000@fidonet", false},
      {"2:240/5000.", false},   {"2:24A/7", false},      {"BOSS", false},
      {"", false},              {":1/1", false},         {"2:/5", false},
      {"2:5/", false},          {"2:", false},           {"2:21:1/100", false},
      {"246/100", false},       {"2:1/1/1", false},      {"2:40000/1", false},
      {"2:1/32768", false},     {"2:1/-32769", false},   {"2:1/99999", false},
      {"2:1/000000000000", true}, {"-:1/1", false},     {"--1:1/1", false},
      {"2 :1/1", false},        {"2:1/1 ", false},       {"+2:1/1", false},
      {"2:1\x07/1", false},
  };
  for (const auto& c : cases) {
    AddressNumbers numbers{9, 9, 9};
    EXPECT_EQ(ReadValidAddress(c.text, numbers), c.valid) << c.text;
    const AddressNumbers expected = ReadAddressNumbers(c.text);
    EXPECT_EQ(numbers.zone, expected.zone) << c.text;
    EXPECT_EQ(numbers.net, expected.net) << c.text;
    EXPECT_EQ(numbers.node, expected.node) << c.text;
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
