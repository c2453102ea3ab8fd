// The FidoNet address: its text and every reading of it.
#include "common/address.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"

namespace {

// The address holds these three numbers.
void ExpectNumbers(const FidoAddress& address, int zone, int net, int node) {
  // Compares only the numbers, never the text, so callers can use it on records whose text is
  // empty or stale. The checks are EXPECT, so a wrong zone still lets net and node be reported.
  EXPECT_EQ(address.zone, zone);
  EXPECT_EQ(address.net, net);
  EXPECT_EQ(address.node, node);
}

// ---- Every reading side by side

struct ReadingCase {
  // Goes to all four readings as a C string and must not be nullptr, because ReadExactAddress
  // builds a string_view from it directly.
  const char* text;
  // Also expected from ReadExactAddress, which fills the record with the lenient reading even when
  // it returns false.
  const char* lenient;  // ReadAddressLeniently's text
  bool exact;           // ReadExactAddress
  bool typed;           // IsTypedAddress
  const char* made;     // MakeTypedAddress; nullptr: refused
  // Differs from the lenient text where the 14-character budget cuts a number short.
  const char* boss;     // ParseBossValue's text; nullptr: refused
};

TEST(AddressTest, EveryReadingOfTheSameTexts) {
  // One row shows where the readings part. In "2:2448/2290000000" the lenient node is 2290000000
  // modulo 65536 = 41088, which as a signed number is -24448. The BOSS reading has spent 1 + 4
  // characters on zone and net, so the node gets 9 more, and 229000000 modulo 65536 is 17216.
  const ReadingCase cases[] = {
      {"2:2448/229", "2:2448/229", true, true, "2:2448/229", "2:2448/229"},
      {"0:0/0", "0:0/0", true, true, "0:0/0", "0:0/0"},
      // 16-bit limits: the largest numbers fit every reading but the budgets.
      {"32767:32767/32767", "32767:32767/32767", true, true, nullptr, "32767:32767/3276"},
      {"10:32767/32767", "10:32767/32767", true, true, "10:32767/32767", "10:32767/32767"},
      {"-32768:-32768/-32768", "-32768:-32768/-32768", true, false, nullptr, "-32768:-32768/-3"},
      {"2:32768/1", "2:-32768/1", false, false, nullptr, "2:-32768/1"},
      {"2:-32769/1", "2:32767/1", false, false, nullptr, "2:32767/1"},
      {"2:65536/1", "2:0/1", false, false, nullptr, "2:0/1"},
      // Leading zeros: the same numbers, never the text a typed address keeps.
      {"02:0246/007", "2:246/7", true, false, nullptr, "2:246/7"},
      {"2:2448/0", "2:2448/0", true, true, "2:2448/0", "2:2448/0"},
      // Negative numbers.
      {"-2:246/1", "-2:246/1", true, false, nullptr, "-2:246/1"},
      {"-:1/1", "0:1/1", false, false, nullptr, nullptr},
      {"2:246/1-", "2:246/1", false, false, nullptr, nullptr},
      // Missing parts.
      {"2", "2:0/0", true, true, "2:2", nullptr},
      {"2:246", "2:246/0", true, true, "2:246", nullptr},
      {"246/1", "246:0/0", false, false, "2:246/1", nullptr},
      {"2:246/", "2:246/0", false, false, nullptr, nullptr},
      {":246/1", "0:246/1", false, false, nullptr, nullptr},
      {"2:/1", "2:0/1", false, false, nullptr, nullptr},
      {"", "0:0/0", false, false, nullptr, nullptr},
      // Overlong: numbers wrap in 16 bits, BOSS stops after 14 characters.
      {"2:2448/2290000000", "2:2448/-24448", false, false, nullptr, "2:2448/17216"},
      {"12345678901234567890:1/1", "2770:1/1", false, false, nullptr, "12274:0/0"},
      {"1:23456/789012345", "1:23456/24441", false, false, nullptr, "1:23456/-4110"},
      // A point, a domain, a further "/", a blank: other nodes.
      {"2:2448/229.7", "2:2448/229", false, false, nullptr, nullptr},
      {"2:2448/229@fidonet", "2:2448/229", false, false, nullptr, nullptr},
      {"2:2448/229/1", "2:2448/229", false, false, nullptr, nullptr},
      {"2:24 48/1", "2:24/1", false, false, nullptr, nullptr},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The text is built from the three wrapped numbers, so comparing it checks all of them at
    // once.
    EXPECT_STREQ(ReadAddressLeniently(c.text).text, c.lenient);
    // The starting values occur in no row, so a record left untouched by a refusal would show up
    // in the text comparison below.
    FidoAddress exact{9, 9, 9, "unchanged"};
    EXPECT_EQ(ReadExactAddress(c.text, exact), c.exact);
    EXPECT_STREQ(exact.text, c.lenient);
    EXPECT_EQ(IsTypedAddress(c.text), c.typed);
    // The filler shows that a refusal really empties the buffer: MakeTypedAddress writes the
    // terminator before any check.
    char made[kBoxAddressChars + 1] = "unchanged";
    EXPECT_EQ(MakeTypedAddress(c.text, made), c.made != nullptr);
    EXPECT_STREQ(made, c.made != nullptr ? c.made : "");
    // Here the filler must survive a refusal, the opposite of the two cases above: ParseBossValue
    // assigns the record only after both separators and all three numbers have passed.
    FidoAddress boss{7, 8, 9, "unchanged"};
    EXPECT_EQ(ParseBossValue(c.text, boss), c.boss != nullptr);
    EXPECT_STREQ(boss.text, c.boss != nullptr ? c.boss : "unchanged");
  }
}

TEST(AddressTest, TheTextIsTheDecimalNumbers) {
  const struct {
    // Plain int, as in AddressText's parameters. With int16_t the 65535 in the last row would turn
    // into -1.
    int zone, net, node;
    const char* text;
  } cases[] = {
      {2, 2410, 100, "2:2410/100"},
      {0, 0, 0, "0:0/0"},
      {-1, -2, -3, "-1:-2/-3"},
      {1, 100, 36, "1:100/36"},
      // Longer than 14 characters: kept whole, never cut into another address.
      {32767, 32767, 32767, "32767:32767/32767"},
      {-32768, -32768, -32768, "-32768:-32768/-32768"},
      // The listings' numbers need not fit 16 bits.
      {4095, 65535, 46655, "4095:65535/46655"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AddressText(c.zone, c.net, c.node), c.text);
  }
}

// The "/" is searched only behind the first ":", so in "1/2:3/4" the earlier "/" stays in the
// zone. In "2:21:1/100" the second ":" stays in the net, which becomes "21:1"; reading that as a
// number later gives 21.
TEST(AddressTest, SplitsAtTheFirstColonAndTheNextSlash) {
  const struct {
    const char* text;
    const char *zone, *net, *node;
  } cases[] = {
      {"2:246/100", "2", "246", "100"},   {"2:246", "2", "246", ""},
      {"2", "2", "", ""},                 {"246/100", "246/100", "", ""},
      {"2:21:1/100", "2", "21:1", "100"}, {"2:246/12/3", "2", "246", "12/3"},
      {"", "", "", ""},                   {"1/2:3/4", "1/2", "3", "4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The parts are views into c.text and copy nothing; the string literals of the table outlive
    // them.
    const AddressParts parts = SplitAddressText(c.text);
    EXPECT_EQ(parts.zone, c.zone);
    EXPECT_EQ(parts.net, c.net);
    EXPECT_EQ(parts.node, c.node);
  }
  const AddressParts none = SplitAddressText(nullptr);
  EXPECT_TRUE(none.zone.empty() && none.net.empty() && none.node.empty());
}

// ---- MakeAddressText

TEST(AddressTest, MakeAddressTextWritesTheTargetAddress) {
  const struct {
    int16_t zone, net, node;
    const char* text;
  } cases[] = {
      {2, 2410, 100, "2:2410/100"},
      {-1, -2, -3, "-1:-2/-3"},
      {-32768, -32768, -32768, "-32768:-32768/-32768"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Overwrites every byte, the terminator included, so the string comparison passes only if
    // MakeAddressText writes its own end of text.
    memset(TargetAddress.text, 'x', sizeof TargetAddress.text);
    const char* result = MakeAddressText(c.zone, c.net, c.node);
    // Compares pointers, not characters: the result is the shared field itself.
    EXPECT_EQ(result, TargetAddress.text);
    EXPECT_STREQ(TargetAddress.text, c.text);
  }
}

// The 20-character text comes first, so that leftovers of it would show behind the short one. A
// caller that needs an earlier result must copy it before the next call.
TEST(AddressTest, EveryCallOverwritesTheOneBuffer) {
  MakeAddressText(-32768, -32768, -32768);
  MakeAddressText(1, 2, 3);
  EXPECT_STREQ(TargetAddress.text, "1:2/3");
}

// ---- The lenient reading and the choice

TEST(AddressTest, LenientReadingOfZoneNetAndNode) {
  // Wrapped values can be worked out by subtracting 65536: 40000 becomes -25536 and 65537 becomes
  // 1. A "-" counts as a sign only at the start of a number, so "24-1" reads as 24.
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
    SCOPED_TRACE(c.text);
    ExpectNumbers(ReadAddressLeniently(c.text), c.zone, c.net, c.node);
  }
}

// The range is checked on the unwrapped value, so 40000 is refused although it wraps to a valid
// number. Leading zeros add nothing to that value, which is why twelve zeros pass. The negative
// side reaches one further: -32768 is exact, 32768 is not.
TEST(AddressTest, OnlyAnAddressOfItsNumbersAloneIsExact) {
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
    SCOPED_TRACE(c.text);
    FidoAddress address{9, 9, 9, ""};
    EXPECT_EQ(ReadExactAddress(c.text, address), c.valid);
    // Ties the exact reading to the lenient one for accepted and refused texts alike; the lenient
    // test pins the numbers themselves.
    const FidoAddress expected = ReadAddressLeniently(c.text);
    ExpectNumbers(address, expected.zone, expected.net, expected.node);
  }
}

// ---- A typed address

TEST(AddressTest, TypedAddressIsKeptAsTypedOrRefused) {
  // The length is checked after the zone has been put in front: "24680/1234567890" has 16
  // characters and becomes 18 with "2:", over the limit of 14.
  const struct {
    const char* answer;
    const char* address;  // nullptr: refused
  } cases[] = {
      {"246/100", "2:246/100"},
      {"1:105/42", "1:105/42"},
      {"2:2448/229", "2:2448/229"},
      {"2:2448", "2:2448"},                // zone:net
      {"2", "2:2"},                        // no zone: zone 2 first
      {"21:1/100", "21:1/100"},            // a zone of two digits
      {"2:32767/32767", "2:32767/32767"},  // the largest numbers
      {"10:32767/32767", "10:32767/32767"},  // 14 characters fill the field
      {"2:2448/229.7", nullptr},           // a point: 2:2448/2297 would be another node
      {"2:2448/229@fidonet", nullptr},     // a domain
      {"1:23456/789012345", nullptr},      // too long for the field: cut, another node
      {"24680/1234567890", nullptr},
      {"100:32767/32767", nullptr},        // 15 characters
      {"2:40000/1", nullptr},              // beyond 16 bits
      {"2:1/32768", nullptr},
      {"2:-5/7", nullptr},                 // no sign
      {"2:24 48/1", nullptr},              // a blank
      {"2:2448/", nullptr},
      {"2:/229", nullptr},
      {"2:", nullptr},
      {":1/1", nullptr},
      {"2:2448/229/1", nullptr},
      {"boss", nullptr},
      {"2:24a8/1", nullptr},
      {"2:02448/229", nullptr},            // never the text of 2:2448/229
      {"02:2448/229", nullptr},
      {"2:2448/0229", nullptr},
      {"2:0/0", "2:0/0"},
  };
  for (const auto& c : cases) {
    char address[kBoxAddressChars + 1] = "unchanged";
    EXPECT_EQ(MakeTypedAddress(c.answer, address), c.address != nullptr) << c.answer;
    EXPECT_STREQ(address, c.address != nullptr ? c.address : "") << c.answer;
  }
}

// ---- The BOSS value

struct BossCase {
  const char* value;
  int zone, net, node;
};

// The separators do not count against the budget. "12345:12345/12345" spends 5 + 5 characters,
// leaving 4 for the node, hence 1234. "-32768:-32768/-32768" spends 6 + 6 with the signs, leaving
// "-3".
TEST(AddressTest, BossNumbersAndTheFourteenCharacterLimit) {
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
    // No row expects 99, so each expected 0 must really have been written.
    FidoAddress address{99, 99, 99, ""};
    // ASSERT, because the numbers mean nothing after a refusal; a failure here ends the whole
    // test, not just this row.
    ASSERT_TRUE(ParseBossValue(c.value, address));
    ExpectNumbers(address, c.zone, c.net, c.node);
  }
}

TEST(AddressTest, MalformedBossValuesLeaveTheNumbersAlone) {
  // "2/2410:1" has both separators but in the wrong order: no "/" follows the ":". In "2:2410/1/2"
  // the node text is "1/2", and its "/" is not a digit.
  const char* malformed[] = {"",          "2",          "2:2410",      "2/2410:1",  "2:2410/",
                             ":2410/1",   "2:/1",       "2:24x0/1",    "2:2410/1.0", "2:2410/1/2",
                             "-:1/1",     "2:2410/1-",  "\t2:2410/1",  "2:2410/1@fidonet"};
  for (const char* value : malformed) {
    SCOPED_TRACE(value);
    FidoAddress address{7, 8, 9, ""};
    EXPECT_FALSE(ParseBossValue(value, address));
    ExpectNumbers(address, 7, 8, 9);
  }
}

TEST(AddressTest, BossValueNeverLooksPastTheValue) {
  // The view ends before the "/" and the digits that follow in memory.
  const std::string text = "2:2410/100";
  FidoAddress address{7, 8, 9, ""};
  // Six characters give "2:2410", which has no "/" inside the view.
  EXPECT_FALSE(ParseBossValue(std::string_view(text).substr(0, 6), address));
  // Eight characters give "2:2410/1", so the node is 1; reading on in memory would make it 100.
  EXPECT_TRUE(ParseBossValue(std::string_view(text).substr(0, 8), address));
  EXPECT_EQ(address.node, 1);
}

// Within 14 characters the two separators leave at most 12 for the numbers, so the BOSS budget of
// 14 never cuts a box address. Leading zeros are accepted here, unlike in a typed address.
TEST(AddressTest, ABoxAddressIsABossValueThatFitsTheField) {
  EXPECT_TRUE(IsBoxAddressValue("10:32767/32767"));
  EXPECT_FALSE(IsBoxAddressValue("100:32767/32767"));  // 15 characters
  EXPECT_TRUE(IsBoxAddressValue("2:0246/7"));
  EXPECT_FALSE(IsBoxAddressValue("2:246"));
  EXPECT_FALSE(IsBoxAddressValue("2:246/7.1"));
}

}  // namespace
