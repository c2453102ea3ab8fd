/*
 * Checks ParseBossValue with values it accepts, values it refuses and a view shorter than the text
 * behind it. The three numbers start with recognisable values, so a number wrongly left alone or
 * wrongly written shows up.
 */
#include "config/boss_value.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct BossCase {
  const char* value;
  int zone, net, node;
};

// In the last case the zone and net take 6 characters each of the 14, leaving 2 for the node:
// "-3". 40000 wraps to 40000 - 65536 = -25536, and 65537 to 1.
TEST(BossValueTest, NumbersAndTheFourteenCharacterLimit) {
  const BossCase cases[] = {
      {"2:2410/100", 2, 2410, 100},
      {"2:2410/0100", 2, 2410, 100},
      {"0:0/0", 0, 0, 0},
      {"12345:12345/12345", 12345, 12345, 1234},      // 15th digit dropped
      {"32767:32767/32767", 32767, 32767, 3276},      // a value with 15 digits
      {"12345678901234:5/6", 12274, 0, 0},            // numbers not begun stay 0
      {"2:40000/1", 2, -25536, 1},                    // 16-bit signed arithmetic
      {"2:65537/1", 2, 1, 1},
      {"-2:-2410/-100", -2, -2410, -100},
      {"-32768:-32768/-32768", -32768, -32768, -3},   // the sign counts as a character
  };
  for (const BossCase& c : cases) {
    SCOPED_TRACE(c.value);
    int16_t zone = 99, net = 99, node = 99;
    ASSERT_TRUE(ParseBossValue(c.value, zone, net, node));
    EXPECT_EQ(zone, c.zone);
    EXPECT_EQ(net, c.net);
    EXPECT_EQ(node, c.node);
  }
}

// Several values fail only in the node, after a good zone and net; those two must stay unwritten
// as well.
TEST(BossValueTest, MalformedValuesLeaveTheNumbersAlone) {
  const char* malformed[] = {"",          "2",          "2:2410",      "2/2410:1",  "2:2410/",
                             ":2410/1",   "2:/1",       "2:24x0/1",    "2:2410/1.0", "2:2410/1/2",
                             "-:1/1",     "2:2410/1-",  "\t2:2410/1",  "2:2410/1@fidonet"};
  for (const char* value : malformed) {
    SCOPED_TRACE(value);
    int16_t zone = 7, net = 8, node = 9;
    EXPECT_FALSE(ParseBossValue(value, zone, net, node));
    EXPECT_EQ(zone, 7);
    EXPECT_EQ(net, 8);
    EXPECT_EQ(node, 9);
  }
}

TEST(BossValueTest, NeverLooksPastTheValue) {
  // The view ends before the "/" and the digits that follow in memory.
  const std::string text = "2:2410/100";
  int16_t zone = 7, net = 8, node = 9;
  // The first 6 characters are "2:2410", with no "/" inside the view.
  EXPECT_FALSE(ParseBossValue(std::string_view(text).substr(0, 6), zone, net, node));
  // Eight characters give "2:2410/1", so the node is 1 and not 100.
  EXPECT_TRUE(ParseBossValue(std::string_view(text).substr(0, 8), zone, net, node));
  EXPECT_EQ(node, 1);
}

}  // namespace
