// The window rule and the nodelist rows of the address screen.
#include "screens/address_view.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/line_reader.h"
#include "nodelist/node_index.h"
#include "screens/address_test_fixture.h"
#include "screens/text_window.h"

namespace {

using NodeRowsTest = AddressScreenTest;

TEST_F(NodeRowsTest, FillsTheRowsFromTheTopLineAndKeepsRowsAfterTheEnd) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  // The X fill tells rows the call leaves alone from rows it writes or blanks.
  for (auto& row : TextWindow) std::memset(row, 'X', kTextWindowWidth - 1);
  // Both counters keep running, so the test compares their growth over the call.
  const uint64_t opened = TextFilesOpened;
  const uint64_t read = TextLinesRead;
  EXPECT_EQ(FillNodeRows(0, 0), NodeRowsResult::kFilled);
  EXPECT_EQ(TextFilesOpened - opened, 1u);
  // Top 0 skips nothing and the list ends after 12 lines. The 11 further attempts for rows 12 to
  // 22 find no line and do not count.
  EXPECT_EQ(TextLinesRead - read, 12u);
  EXPECT_FALSE(FileHeldOpen(nodelistPath_));
  EXPECT_EQ(std::string(TextWindow[0], 10), ";A FidoNet");
  EXPECT_EQ(std::string(TextWindow[6], 9), "2:246/12 ");
  EXPECT_EQ(std::string(TextWindow[6] + 22, 11), "Example Box");
  EXPECT_EQ(std::string(TextWindow[11], 11), "2:2410/101 ");
  EXPECT_EQ(TextWindow[12][0], 'X');  // no line left for rows 12 to 22
  EXPECT_EQ(TextWindow[22][0], 'X');
}

TEST_F(NodeRowsTest, ReadsAtMost72LinesWhateverTheTop) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(MakeLongNodelist(200)));
  for (int32_t top : {0, 49, 50, 99, 177}) {
    SCOPED_TRACE(top);
    const uint64_t read = TextLinesRead;
    ASSERT_EQ(FillNodeRows(top, 0), NodeRowsResult::kFilled);
    EXPECT_LE(TextLinesRead - read, 72u);
    EXPECT_EQ(TextLinesRead - read, uint64_t(top % 50 + 23));
    const std::string first = top == 0 ? ";A long" : "2:100/" + std::to_string(top) + " ";
    EXPECT_EQ(std::string(TextWindow[0], first.size()), first);
    const std::string last = "2:100/" + std::to_string(top + 22) + " ";
    EXPECT_EQ(std::string(TextWindow[22], last.size()), last);
  }
}

TEST_F(NodeRowsTest, UnreadableNodelistBlanksEveryRow) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(MakeLongNodelist(200)));
  ASSERT_EQ(FillNodeRows(100, 0), NodeRowsResult::kFilled);

  // A page the index does not hold is never looked up.
  const uint16_t pages = NodeIndex.NodelistPages.PageCount;
  NodeIndex.NodelistPages.PageCount = 1;
  EXPECT_EQ(FillNodeRows(100, 0), NodeRowsResult::kCannotRead);
  EXPECT_EQ(std::string(TextWindow[0], 80), std::string(80, ' '));
  NodeIndex.NodelistPages.PageCount = pages;

  // The file cut short: lines the index promises are missing.
  const std::string text = MakeLongNodelist(200);
  // The index is not rebuilt, so its LastLine still counts the lines cut off.
  WriteFileBytes(nodelistPath_, text.substr(0, text.size() / 2));
  ASSERT_EQ(FillNodeRows(100, 0), NodeRowsResult::kCannotRead);
  EXPECT_EQ(FillNodeRows(0, 0), NodeRowsResult::kFilled);  // the first lines are still there
  EXPECT_FALSE(FileHeldOpen(nodelistPath_));

  // The call before filled the rows, so blanks found below must come from the failed open.
  ASSERT_EQ(unlink(nodelistPath_.c_str()), 0);
  EXPECT_EQ(FillNodeRows(0, 0), NodeRowsResult::kCannotOpen);
  for (auto& row : TextWindow) EXPECT_EQ(std::string(row, 80), std::string(80, ' '));
}

}  // namespace
