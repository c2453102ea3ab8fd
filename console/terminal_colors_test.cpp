// PC colours on terminals of 16, 8 and no colours.
#include <gtest/gtest.h>

#include "console/terminal.h"

namespace {

TEST(TerminalColorsTest, PcColoursInAnsiOrder) {
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColorOfPc(pc), ansi[pc]) << pc;
}

struct LookCase {
  int attribute;
  CellLook sixteen, eight, monochrome;
};

TEST(TerminalColorsTest, AttributesOnEachDepth) {
  const LookCase cases[] = {
      // light grey on black: the plain screen
      {0x07, {7, 0, false, false}, {7, 0, false, false}, {-1, -1, false, false}},
      // yellow on red (prompts over the file view)
      {0x4E, {11, 1, false, false}, {3, 1, true, false}, {-1, -1, true, true}},
      // yellow on blue (prompts over the list view)
      {0x1E, {11, 4, false, false}, {3, 4, true, false}, {-1, -1, true, true}},
      // light red on black (errors)
      {0x0C, {9, 0, false, false}, {1, 0, true, false}, {-1, -1, true, false}},
      // light red on cyan (the poll row in colour)
      {0x3C, {9, 6, false, false}, {1, 6, true, false}, {-1, -1, true, true}},
      // black on light grey (the poll row in monochrome)
      {0x70, {0, 7, false, false}, {0, 7, false, false}, {-1, -1, false, true}},
      // light cyan on brown
      {0x6B, {14, 3, false, false}, {6, 3, true, false}, {-1, -1, true, true}},
      // blue on black, white on magenta
      {0x01, {4, 0, false, false}, {4, 0, false, false}, {-1, -1, false, false}},
      {0x5F, {15, 5, false, false}, {7, 5, true, false}, {-1, -1, true, true}},
      // the blink bit does not change the background
      {0x9F, {15, 4, false, false}, {7, 4, true, false}, {-1, -1, true, true}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(LookOfAttribute(c.attribute, ColorDepth::kSixteenColors), c.sixteen);
    EXPECT_EQ(LookOfAttribute(c.attribute, ColorDepth::kEightColors), c.eight);
    EXPECT_EQ(LookOfAttribute(c.attribute, ColorDepth::kMonochrome), c.monochrome);
  }
}

TEST(TerminalColorsTest, EightColoursStayInTheBasicPalette) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    CellLook look = LookOfAttribute(attribute, ColorDepth::kEightColors);
    EXPECT_GE(look.foreground, 0);
    EXPECT_LT(look.foreground, 8);
    EXPECT_LT(look.background, 8);
    EXPECT_EQ(look.bold, (attribute & 8) != 0);
  }
}

}  // namespace
