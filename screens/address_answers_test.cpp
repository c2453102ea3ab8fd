// What the address screen's questions take while the answer is typed: no
// control key ever reaches the box table or FLOX.CFG, Esc empties the answer,
// an address is taken as typed or refused, a filelist name takes no blank, no
// answer runs past column 74, and the end of the run stores nothing half
// answered.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "config/configuration.h"
#include "screens/address_screen.h"
#include "screens/address_test_fixture.h"

namespace {

// The NODE lines of FLOX.CFG as WriteConfiguration writes them now.
std::string NodeLinesOfWrittenConfiguration(const std::string& path) {
  WriteConfiguration();
  const std::string text = ReadFileBytes(path);
  std::string nodes;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    if (text.compare(at, 4, "NODE") == 0 && text.compare(at, 8, "NODELIST") != 0)
      nodes += text.substr(at, end - at);
    at = end;
  }
  return nodes;
}

// The keys that ring the bell at every question and are never stored.
const std::vector<int> kControlCodes = {1, 3, 9, 10, 26, 127};

TEST_F(AddressScreenTest, ControlKeysNeverReachTheBoxTableOrTheFile) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  const std::vector<KeyPair> toNode12 = {kF6, kDown, kDown, kDown, kDown, kDown, kDown, kInsert};
  for (int code : kControlCodes) {
    SCOPED_TRACE(code);
    const KeyPair control = Key(static_cast<char>(code));
    BoxCount = 0;
    AddEntry("2:2410/100", "OLD.LST");
    const int bells = BellsRung();
    // Einf on the entry: its filelist name, typed with the control key and
    // an Esc that empties what came before it.
    ScriptKeys({kInsert});
    ScriptText("wrong");
    ScriptKeys({kEsc, Key('a'), control, Key('.'), Key('l'), kEnter});
    // Einf on the empty row: an address and a filelist name.
    ScriptKeys({kEnd, kInsert, Key('1'), control, Key(':'), Key('2'), Key('/'), Key('3'), kEnter});
    ScriptKeys({Key('b'), control, kEnter});
    // Einf on a node row of the nodelist view.
    Script(toNode12);
    ScriptKeys({Key('x'), kEsc, Key('c'), control, Key('d'), kEnter, kEsc});
    AddressScreen();
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(BellsRung() - bells, 4);
    ASSERT_EQ(BoxCount, 3);
    ExpectEntry(0, "1:2/3", "B", nullptr);
    ExpectEntry(1, "2:2410/100", "A.L", nullptr);
    ExpectEntry(2, "2:246/12", "CD", nullptr);
    EXPECT_EQ(NodeLinesOfWrittenConfiguration(dir_.File("FLOX.CFG")),
              "NODE           1:2/3 B\r\n"
              "NODE           2:2410/100 A.L\r\n"
              "NODE           2:246/12 CD\r\n");
  }
}

TEST_F(AddressScreenTest, ControlKeysNeverReachTheSearchText) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  for (int code : kControlCodes) {
    SCOPED_TRACE(code);
    const int bells = BellsRung();
    ScriptKeys({kF6, Key('s'), Key('x'), kEsc, Key('t'), Key(static_cast<char>(code))});
    ScriptAnswer("own");  // the search reads waiting keys: nothing may follow
    At([] {
      EXPECT_STREQ(NodeSearchText, "TOWN");
      EXPECT_EQ(NodeSearchHit, 6);
      ScriptKeys({kEsc});
    });
    AddressScreen();
    EXPECT_EQ(BellsRung() - bells, 1);
  }
}

// Every printable key goes into the address answer as typed; Enter refuses a
// text that is no address with the message and the key wait, stores nothing
// and asks again. (Which texts are addresses: box_list_test.)
TEST_F(AddressScreenTest, AddressAnswerIsTakenAsTypedOrRefused) {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"2:2448/229.7", nullptr},
      {"2:2448/229@fidonet", nullptr},
      {"2:24 48/1", nullptr},
      {"246/100", "2:246/100"},
      {"1:105/42", "1:105/42"},
      {"21:1/100", "21:1/100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    BoxCount = 0;
    const int bells = BellsRung();
    ScriptKeys({kInsert});
    ScriptText(c.typed);
    At([&c] {
      EXPECT_EQ(Cells(25, 16, std::strlen(c.typed)), c.typed);  // every key as typed
      ScriptKeys({kEnter});
      if (c.stored != nullptr) {
        ScriptAnswer("a.lst");
        ScriptKeys({kEsc});
        return;
      }
      AtKeyWait([&c] {
        ExpectInvalidAddressShown(c.typed);
        ScriptKeys({Key(' ')});
        AtKeyWait([] {
          // Asked again, with an empty answer.
          EXPECT_EQ(Cells(25, 1, 30), "Zieladresse:                  ");
          ExpectAttribute(25, 1, 74, 0x1E);
          ScriptKeys({kEnter, kEsc});
        });
      });
    });
    AddressScreen();
    EXPECT_EQ(BellsRung() - bells, 0);
    if (c.stored == nullptr) {
      EXPECT_EQ(BoxCount, 0);
    } else {
      ASSERT_EQ(BoxCount, 1);
      ExpectEntry(0, c.stored, "A.LST", nullptr);
    }
  }
}

// A refused address is asked for again, and the answer then given is kept.
TEST_F(AddressScreenTest, AddressAskedAgainAfterARefusal) {
  ScriptKeys({kInsert});
  ScriptAnswer("2:2448/229.7");
  ScriptKeys({Key(' ')});
  ScriptAnswer("2:2448/229");
  ScriptAnswer("node.lst");
  ScriptKeys({kEsc});
  AddressScreen();
  ASSERT_EQ(BoxCount, 1);
  ExpectEntry(0, "2:2448/229", "NODE.LST", nullptr);
}

// The end of the run during the questions stores nothing half answered, and
// the screen leaves as on Esc, whatever question or message it was at; the
// box table keeps what was done before.
TEST_F(AddressScreenTest, EndOfRunStoresNothingHalfAnswered) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  const struct {
    const char* name;
    std::vector<KeyPair> keys;  // the end follows them
  } cases[] = {
      {"address half typed", {kEnd, kInsert, Key('1'), Key(':'), Key('2')}},
      {"filelist of a new entry", {kEnd, kInsert, Key('1'), Key(':'), Key('2'), Key('/'),
                                   Key('3'), kEnter, Key('x')}},
      {"refused address", {kEnd, kInsert, Key('x'), kEnter}},
      {"filelist of an entry", {kInsert, Key('n'), Key('e'), Key('w')}},
      {"filelist of a node row", {kF6, kDown, kDown, kDown, kDown, kDown, kDown, kInsert,
                                  Key('n')}},
      {"nodelist search", {kF6, Key('s'), Key('b'), Key('o')}},
      {"help page", {kF1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScriptedKeys();
    BoxCount = 0;
    AddEntry("2:2410/100", "OLD.LST");
    // One entry added before, which stays.
    ScriptKeys({kEnd, kInsert});
    ScriptAnswer("2:246/31");
    ScriptAnswer("kept.lst");
    ScriptKeys({kHome});
    Script(c.keys);
    ScriptKeys({kEndKey});
    AddressScreen();
    EXPECT_TRUE(EndRequested());
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    ASSERT_EQ(BoxCount, 2);
    ExpectEntry(0, "2:2410/100", "OLD.LST", nullptr);
    ExpectEntry(1, "2:246/31", "KEPT.LST", nullptr);
    EXPECT_STREQ(NodeSearchText, "");
    EXPECT_EQ(TargetAddress.node, 100);
  }
  ClearScriptedKeys();
}

TEST_F(AddressScreenTest, FileListAnswersTakeNoBlank) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  AddEntry("2:2410/100", "OLD.LST");
  const int bells = BellsRung();
  ScriptKeys({kInsert});
  ScriptAnswer("my list.txt");
  ScriptKeys({kEnd, kInsert});
  ScriptAnswer("1:2/3");
  ScriptAnswer(" new one");
  ScriptKeys({kF6, kDown, kDown, kDown, kDown, kDown, kDown, kInsert});
  ScriptAnswer("a b c");
  ScriptKeys({kEsc});
  AddressScreen();
  EXPECT_EQ(BellsRung() - bells, 5);  // one bell for every blank
  EXPECT_EQ(NodeLinesOfWrittenConfiguration(dir_.File("FLOX.CFG")),
            "NODE           1:2/3 NEWONE\r\n"
            "NODE           2:2410/100 MYLIST.TXT\r\n"
            "NODE           2:246/12 ABC\r\n");
}

TEST_F(AddressScreenTest, AnswersStopAtColumn74AndTheNumberStays) {
  AddEntry("2:2410/100", "OLD.LST");
  const int bells = BellsRung();
  // The second question types from column 56: 19 characters reach column 74.
  ScriptKeys({kEnd, kInsert});
  ScriptAnswer("1:2/3");
  ScriptText(std::string(30, '7').c_str());
  At([] {
    EXPECT_EQ(Cells(25, 56, 19), std::string(19, '7'));
    EXPECT_EQ(StatusNumber(), "2");
    ExpectAttribute(25, 75, 80, 0x1E);
    EXPECT_EQ(ScreenCursorRow(), 25);
    EXPECT_EQ(ScreenCursorColumn(), 75);
    EXPECT_EQ(Cells(1, 1, 38), "Fido-Adressen, Boxnamen und Filelisten");  // nothing scrolled
    ScriptKeys({kEnter, kEsc});
  });
  AddressScreen();
  EXPECT_EQ(BellsRung() - bells, 11);
  ASSERT_EQ(BoxCount, 2);
  EXPECT_STREQ(BoxTable[0].fileList, "777777777777");
}

}  // namespace
