// The layout of a RequestList row: what the queue entry file, the request
// screen and the queue viewer all build on.
#include "queue/request_row.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(RequestRow, FilledRowKeepsColumn29BlankAndThePriorityAt30) {
  char row[81];
  // Fills the terminator's place too, so any byte that FillRequestRow fails to write shows up as
  // an x.
  std::memset(row, 'x', sizeof row);
  const std::string longWord(35, 'A');
  FillRequestRow(row, longWord.data(), longWord.size(), kCrashWord);
  // The 35 letters are cut to 29, then come one blank, 9 priority characters and 41 blanks: 80 in
  // all.
  EXPECT_EQ(std::string(row), std::string(29, 'A') + " Crash    " + std::string(41, ' '));
  EXPECT_EQ(RequestWordLength(row), 29);
  EXPECT_EQ(PriorityLetter(row), 'C');

  FillRequestRow(row, "FILES,PW", 8, PriorityWord('I'));
  EXPECT_EQ(std::string(row), "FILES,PW" + std::string(22, ' ') + "Immediate" + std::string(41, ' '));
  EXPECT_EQ(RequestWordLength(row), 8);
  // Changing the priority alone must leave the word in front of it untouched.
  SetRowPriority(row, kNormalWord);
  EXPECT_EQ(std::string(row, 30, 9), "Normal   ");
  EXPECT_EQ(PriorityLetter(row), 'N');
}

TEST(RequestRow, PriorityWordsAndLetters) {
  struct Case {
    char letter;
    const char* word;
    char writtenAs;
  } cases[] = {{'I', "Immediate", 'I'}, {'C', "Crash    ", 'C'}, {'N', "Normal   ", 'N'},
               {'H', "Normal   ", 'N'}, {'i', "Normal   ", 'N'}, {' ', "Normal   ", 'N'}};
  for (const Case& c : cases) {
    EXPECT_STREQ(PriorityWord(c.letter), c.word) << c.letter;
    char row[81];
    FillRequestRow(row, "A", 1, kNormalWord);
    // Only the first letter of the priority word is replaced, since PriorityLetter judges by that
    // column alone. H and a lower-case i are therefore written as N.
    row[kPriorityColumn] = c.letter;
    EXPECT_EQ(PriorityLetter(row), c.writtenAs) << c.letter;
  }
}

TEST(RequestRow, WordEndsAtTheFirstBlankZeroOrThePriority) {
  char row[81];
  std::memset(row, 'B', 80);
  row[80] = '\0';
  // With no blank in the row the count stops at the priority column, one more than the 29
  // characters FillRequestRow would store. The later steps each put a stop further left, and the
  // leftmost one decides.
  EXPECT_EQ(RequestWordLength(row), 30);
  row[12] = '\0';
  EXPECT_EQ(RequestWordLength(row), 12);
  row[3] = ' ';
  EXPECT_EQ(RequestWordLength(row), 3);
  row[0] = ' ';
  EXPECT_EQ(RequestWordLength(row), 0);
}

TEST(RequestRow, BlankRowHoldsNoRequest) {
  char row[81];
  FillRequestRow(row, "FILES", 5, kImmediateWord);
  EXPECT_FALSE(IsBlankRequestRow(row));
  FillRequestRow(row, kPollWord, sizeof kPollWord - 1, kCrashWord);
  EXPECT_FALSE(IsBlankRequestRow(row));
  std::memset(row, ' ', 80);
  EXPECT_TRUE(IsBlankRequestRow(row));
  row[30] = 'N';  // a priority word without a request word is still blank
  EXPECT_TRUE(IsBlankRequestRow(row));
  // An empty string counts as blank because its first byte is the terminator.
  EXPECT_TRUE(IsBlankRequestRow(""));
}

}  // namespace
