/*
 * Checks how node addresses become names and directories of the outbound, and how names are read
 * back. The name functions run over tables of plain values, while locating a node and resolving
 * the setting work in a real temporary directory, because their results depend on what is on disk
 * and how it is spelled. Where an address is refused, a marker text put in beforehand shows that
 * the output was not touched.
 */
#include "queue/outbound_path.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/test_support.h"

namespace {

TEST(OutboundPath, BaseNames) {
  struct Case {
    int net, node;
    const char* base;  // nullptr: the address cannot be written
  };
  // The values sit on both sides of the limits: 65535 is the last that fits four hex digits.
  // 10/171 shows the zero padding, 000a and 00ab.
  const Case cases[] = {
      {2448, 1, "09900001"},  {0, 0, "00000000"},         {65535, 65535, "ffffffff"},
      {10, 171, "000a00ab"},  {65535, 0, "ffff0000"},     {0, 65535, "0000ffff"},
      {-1, 1, nullptr},       {1, -1, nullptr},           {65536, 1, nullptr},
      {1, 65536, nullptr},    {-32768, -32768, nullptr},
  };
  for (const Case& c : cases) {
    std::string base = "untouched";
    bool made = MakeOutboundBaseName(c.net, c.node, base);
    EXPECT_EQ(made, c.base != nullptr) << c.net << "/" << c.node;
    EXPECT_EQ(base, c.base != nullptr ? c.base : "untouched") << c.net << "/" << c.node;
    if (!made) continue;
    // Starting from -1, which no decoded name can give, the comparison cannot pass on values left
    // over from before.
    int net = -1, node = -1;
    ASSERT_TRUE(DecodeOutboundBaseName(base, net, node));
    EXPECT_EQ(net, c.net);
    EXPECT_EQ(node, c.node);
  }
}

TEST(OutboundPath, ZoneSuffixes) {
  struct Case {
    int zone;
    const char* suffix;
  };
  // 4095 is fff, the largest three-digit value; 4096 would need a fourth digit.
  const Case cases[] = {{1, ".001"}, {0, ".000"}, {2, ".002"}, {255, ".0ff"},
                        {4095, ".fff"}, {4096, nullptr}, {-1, nullptr}, {32767, nullptr}};
  for (const Case& c : cases) {
    std::string suffix = "untouched";
    EXPECT_EQ(MakeZoneSuffix(c.zone, suffix), c.suffix != nullptr) << c.zone;
    EXPECT_EQ(suffix, c.suffix != nullptr ? c.suffix : "untouched") << c.zone;
  }
}

TEST(OutboundPath, DecodesNamesWhateverTheirCase) {
  int net = 0, node = 0, zone = 0;
  EXPECT_TRUE(DecodeOutboundBaseName("0990000A", net, node));
  EXPECT_EQ(node, 10);
  EXPECT_TRUE(DecodeOutboundBaseName("FFFFffff", net, node));
  EXPECT_EQ(net, 65535);
  // Seven and nine digits fail on length; the others of eight characters fail on a letter past f,
  // a minus sign or a leading blank.
  for (const char* bad : {"0990001", "099000011", "0990000g", "0990-001", "", " 9900001"}) {
    EXPECT_FALSE(DecodeOutboundBaseName(bad, net, node)) << bad;
  }
  EXPECT_TRUE(DecodeZoneDirectoryName("outb", "OUTB.00A", zone));
  EXPECT_EQ(zone, 10);
  EXPECT_TRUE(DecodeZoneDirectoryName("Outbound", "outbound.fff", zone));
  EXPECT_EQ(zone, 4095);
  // The suffix must have exactly three digits. "xoutb.001" ends in a good name but is one
  // character too long, so it fails before the names are compared.
  for (const char* bad : {"outb", "outb.01", "outb.0001", "outb.00g", "outc.001", "outb-001",
                          "xoutb.001"}) {
    EXPECT_FALSE(DecodeZoneDirectoryName("outb", bad, zone)) << bad;
  }
}

// Gives a test its own temporary directory with an outbound named outb in it. A failed mkdir is
// fatal in SetUp, so the test body does not run without the directory.
class LocateNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(dir.File("outb").c_str(), 0755), 0);
    outbound = dir.File("outb");
  }
  TempDir dir;
  std::string outbound;
};

TEST_F(LocateNodeTest, OwnZoneLiesInTheOutbound) {
  NodeLocation where;
  ASSERT_TRUE(LocateNode(outbound, 2, 2, 2448, 1, where));
  EXPECT_EQ(where.directory, outbound);
  EXPECT_EQ(where.zoneDirectory, "");
  EXPECT_EQ(where.base, "09900001");
  // The own zone needs no digits of its own, even where it has none.
  ASSERT_TRUE(LocateNode(outbound, 5000, 5000, 0, 65535, where));
  EXPECT_EQ(where.directory, outbound);
  EXPECT_EQ(where.base, "0000ffff");
}

TEST_F(LocateNodeTest, OtherZonesLieBesideIt) {
  NodeLocation where;
  // outb.001 does not exist here: the path is only worked out, not made. 100 is 0064 and 36 is
  // 0024 in hex.
  ASSERT_TRUE(LocateNode(outbound, 2, 1, 100, 36, where));
  EXPECT_EQ(where.directory, dir.File("outb.001"));
  EXPECT_EQ(where.zoneDirectory, "outb.001");
  EXPECT_EQ(where.base, "00640024");
  // An existing zone directory in other case is the one used.
  ASSERT_EQ(mkdir(dir.File("OUTB.0FF").c_str(), 0755), 0);
  ASSERT_TRUE(LocateNode(outbound, 2, 255, 1, 1, where));
  EXPECT_EQ(where.directory, dir.File("OUTB.0FF"));
  // The zone directory follows the outbound's real name on disk.
  ASSERT_EQ(mkdir(dir.File("Fido").c_str(), 0755), 0);
  // OutboundPath counts a relative setting from this global, so it must be set before the call.
  StartDirectory = dir.path;
  std::string real = OutboundPath("FIDO\\");
  EXPECT_EQ(real, dir.File("Fido"));
  // Zone 0 is an ordinary other zone here, as the own zone is 2; the result keeps the capital F of
  // the real name.
  ASSERT_TRUE(LocateNode(real, 2, 0, 1, 1, where));
  EXPECT_EQ(where.directory, dir.File("Fido.000"));
}

TEST_F(LocateNodeTest, AddressesThatCannotBeWritten) {
  struct Case {
    int zone, net, node;
  };
  // Net and node are refused while the base name is made, even in the own zone 2. Zones 4096 and
  // -1 pass that step and fail at the suffix.
  const Case cases[] = {{2, -1, 1}, {2, 1, -1}, {2, 65536, 0}, {4096, 1, 1}, {-1, 1, 1},
                        {-32768, -32768, -32768}};
  for (const Case& c : cases) {
    NodeLocation where{"untouched", "", ""};
    EXPECT_FALSE(LocateNode(outbound, 2, c.zone, c.net, c.node, where))
        << c.zone << ":" << c.net << "/" << c.node;
    EXPECT_EQ(where.directory, "untouched");
  }
  NodeLocation where;
  // Zone 1 differs from the own zone, so the call gets as far as needing a name to put the suffix
  // on.
  EXPECT_FALSE(LocateNode("/", 2, 1, 1, 1, where)) << "the root has no name for zone directories";
}

TEST_F(LocateNodeTest, OutboundSettingCountsFromTheStartDirectory) {
  StartDirectory = dir.path;
  EXPECT_EQ(OutboundPath("outb"), outbound);
  EXPECT_EQ(OutboundPath("OUTB/"), outbound);
  // A drive letter before a full Linux path must lead to the same directory.
  EXPECT_EQ(OutboundPath("C:" + outbound), outbound);
  EXPECT_EQ(OutboundPath(""), "");
  EXPECT_EQ(OutboundPath("NEW"), dir.File("NEW")) << "a missing outbound keeps its spelling";
}

}  // namespace
