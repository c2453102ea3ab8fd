/*
 * Checks the way of a request file from text to row words and kept lines, and back to text. Single
 * lines are tried first, then whole files, which are written out and parsed again to show that the
 * second pass finds the same rows and kept lines. The limits on word length and row count are
 * tested right at their edges, and the masking of passwords is checked apart from the parsing.
 */
#include "queue/outbound_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// n request lines FILEnn.ZIP with CR LF.
std::string Requests(int first, int count) {
  // The numbers have two digits at least, so FILE01.ZIP and FILE22.ZIP have the same length. A
  // first number other than 1 lets a test continue the series after another line.
  std::string text;
  for (int i = first; i < first + count; ++i) {
    char line[32];
    snprintf(line, sizeof line, "FILE%02d.ZIP\r\n", i);
    text += line;
  }
  return text;
}

TEST(OutboundRequest, LinesAndRowWords) {
  struct Case {
    const char* line;
    const char* word;  // nullptr: the line is kept
  };
  // Only the first "!" is the mark, so "!!X" leaves "!X" as the password. A comma is allowed in a
  // password but not in a name, because a row word is split at its first comma. The length limit
  // counts the word and not the line: 22 letters, the comma and 6 digits make 29 and fit, while a
  // seventh digit makes 30.
  const Case cases[] = {
      {"FIRST.ZIP", "FIRST.ZIP"},
      {"SECOND.ZIP !GEHEIM", "SECOND.ZIP,GEHEIM"},
      {"  spaced.zip \t !pw  ", "spaced.zip,pw"},
      {"FILES", "FILES"},
      {"*.TXT !a,b", "*.TXT,a,b"},
      {"NAME !!X", "NAME,!X"},
      {"UPDATE.ZIP +1234567", nullptr},     // update request
      {"UPDATE.ZIP -1234567", nullptr},
      {"UPDATE.ZIP !PW +1234567", nullptr},
      {"NAME !", nullptr},                  // a "!" without a password
      {"NAME PW", nullptr},                 // a second word that is no password
      {"A,B.ZIP", nullptr},                 // a comma would read as the password mark
      {"!NAME", nullptr},
      {"+NAME", nullptr},
      {"-NAME", nullptr},
      {"CTRL\x01.ZIP", nullptr},
      {"NAME !P\x7fW", nullptr},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ123"},  // 29 characters
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", nullptr},                        // 30
      {"ABCDEFGHIJKLMNOPQRSTUV !123456", "ABCDEFGHIJKLMNOPQRSTUV,123456"},  // 29 as a word
      {"ABCDEFGHIJKLMNOPQRSTUV !1234567", nullptr},
  };
  for (const Case& c : cases) {
    // The marker shows that a refused line leaves the caller's word as it was.
    std::string word = "untouched";
    EXPECT_EQ(RequestWordOfLine(c.line, word), c.word != nullptr) << c.line;
    EXPECT_EQ(word, c.word != nullptr ? c.word : "untouched") << c.line;
  }
}

TEST(OutboundRequest, WordsBecomeLines) {
  // A word splits at its first comma only, so B,C stays together as a password. With nothing
  // before or after the comma there is no name and password pair to write, and the word goes out
  // unchanged.
  const struct {
    const char* word;
    const char* line;
  } cases[] = {
      {"SECOND.ZIP,GEHEIM", "SECOND.ZIP !GEHEIM"},
      {"FIRST.ZIP", "FIRST.ZIP"},
      {"A,B,C", "A !B,C"},
      {"NAME,", "NAME,"},
      {",PW", ",PW"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestLineOfWord(c.word), c.line) << c.word;
  EXPECT_EQ(BuildRequestFile({"FIRST.ZIP", "SECOND.ZIP,GEHEIM"}, {"OLD.ZIP +1234"}),
            "FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\nOLD.ZIP +1234\r\n");
  EXPECT_EQ(BuildRequestFile({}, {}), "");
}

TEST(OutboundRequest, ParsesRowsAndKeepsTheRest) {
  // The text mixes CR LF with a bare LF and has no line end after the last request. The line of
  // four words is kept, since a row has room for a name and a password only.
  ParsedRequestFile parsed = ParseRequestFile(
      "FIRST.ZIP\r\nUPDATE.ZIP +1700000000\r\nSECOND.ZIP !GEHEIM\n\r\n   \r\n"
      "weird line with words\r\nlast !pw");
  EXPECT_EQ(parsed.words, (Lines{"FIRST.ZIP", "SECOND.ZIP,GEHEIM", "last,pw"}));
  EXPECT_EQ(parsed.kept, (Lines{"UPDATE.ZIP +1700000000", "weird line with words"}));
  EXPECT_FALSE(parsed.overflowed);
}

TEST(OutboundRequest, RoundTrips) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // Rows are rebuilt from their words, which tidies their blanks, but a kept line goes back with
  // its tab and trailing blanks. A control character, such as a Ctrl-Z or CR inside a line, makes
  // it a kept line. That is why B.ZIP moves ahead of the line with the inner Ctrl-Z.
  const Case cases[] = {
      {"rows and a password", "FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\n",
       "FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\n"},
      {"kept lines come after the rows, unchanged",
       "A.ZIP +123\r\nB.ZIP\r\n\tstrange\x01 line  \r\nC.ZIP !X\r\n",
       "B.ZIP\r\nC.ZIP !X\r\nA.ZIP +123\r\n\tstrange\x01 line  \r\n"},
      {"LF line ends and a last line without one", "A.ZIP\nB.ZIP !PW", "A.ZIP\r\nB.ZIP !PW\r\n"},
      {"blank lines vanish", "\r\n  \r\nA.ZIP\r\n\r\n", "A.ZIP\r\n"},
      {"blanks around the parts are tidied", "  A.ZIP   !PW \r\n", "A.ZIP !PW\r\n"},
      {"Ctrl-Z at the end is dropped", "A.ZIP\r\n\x1a\x1a", "A.ZIP\r\n"},
      {"a Ctrl-Z inside stays", "A\x1a.ZIP\r\nB.ZIP\r\n", "B.ZIP\r\nA\x1a.ZIP\r\n"},
      {"a CR inside a line stays", "A.ZIP\rB.ZIP\r\n", "A.ZIP\rB.ZIP\r\n"},
      {"nothing", "", ""},
      {"only blank lines", "\r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    ParsedRequestFile parsed = ParseRequestFile(c.in);
    std::string written = BuildRequestFile(parsed.words, parsed.kept);
    EXPECT_EQ(written, c.out) << c.what;
    // Kept lines may move behind the rows on the first writing; reading that result must then
    // change nothing more.
    ParsedRequestFile again = ParseRequestFile(written);
    EXPECT_EQ(again.words, parsed.words) << c.what;
    EXPECT_EQ(again.kept, parsed.kept) << c.what;
  }
}

TEST(OutboundRequest, MoreThan22RequestsAreKept) {
  // FILE23.ZIP is the first request without a free row. It is kept ahead of ODD.ZIP, since
  // overflow and unusual lines share one list in file order.
  const std::string text = Requests(1, 23) + "ODD.ZIP +5\r\n" + Requests(24, 2);
  ParsedRequestFile parsed = ParseRequestFile(text);
  ASSERT_EQ(parsed.words.size(), 22u);
  EXPECT_EQ(parsed.words.front(), "FILE01.ZIP");
  EXPECT_EQ(parsed.words.back(), "FILE22.ZIP");
  EXPECT_EQ(parsed.kept, (Lines{"FILE23.ZIP", "ODD.ZIP +5", "FILE24.ZIP", "FILE25.ZIP"}));
  EXPECT_TRUE(parsed.overflowed);
  // Written back, nothing is lost and the order of the overflow stays.
  EXPECT_EQ(BuildRequestFile(parsed.words, parsed.kept), text);
  // Exactly 22 requests fill the rows without overflow; the flag needs one more usable line.
  EXPECT_FALSE(ParseRequestFile(Requests(1, 22)).overflowed);
}

TEST(OutboundRequest, MasksPasswords) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {
      {"SECOND.ZIP !GEHEIM", "SECOND.ZIP !******"},
      {"A.ZIP !PW +1234", "A.ZIP !** +1234"},
      {"A!B.ZIP", "A!B.ZIP"},
      {"!X Y", "!* Y"},
      {"FIRST.ZIP", "FIRST.ZIP"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskRequestLine(c.line), c.shown) << c.line;
}

}  // namespace
