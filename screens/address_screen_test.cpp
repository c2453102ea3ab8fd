// The address screen driven by scripted keys: the memory screen and the box
// table show what it did.
#include "screens/address_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "console/cp437.h"
#include "screens/address_test_fixture.h"

namespace {

// ---- The box list

TEST_F(AddressScreenTest, EmptyTableIgnoresEnterAndEntfAndEinfAsksForAnAddress) {
  ScriptKeys({kEnter, kDelete, kInsert});
  At([] {
    EXPECT_EQ(Cells(25, 1, 13), "Zieladresse: ");
    ExpectAttribute(25, 1, 74, 0x1E);
    EXPECT_EQ(StatusNumber(), "1");
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(TrimmedRow(row), "") << row;
    ExpectAttribute(2, 1, 80, 0x4E);  // the cursor stands on the empty row 0
    ScriptKeys({kEnter, kEsc});       // an empty answer changes nothing
  });
  AddressScreen();
  EXPECT_EQ(BoxCount, 0);
  EXPECT_EQ(TargetAddress.node, 100);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(AddressScreenTest, CursorOnTheEmptyRowAfterManyEntries) {
  for (int count : {23, 30}) {
    SCOPED_TRACE(count);
    BoxCount = 0;
    for (int i = 0; i < count; ++i) AddEntry(("2:246/" + std::to_string(100 + i)).c_str(), "F.LST");
    ScriptKeys({kEnd, kEsc});
    AddressScreen();
    EXPECT_EQ(StatusNumber(), std::to_string(count + 1));
    EXPECT_EQ(TrimmedRow(24), "");
    ExpectAttribute(24, 1, 80, 0x4E);
    // The last entry stands in the row above the empty one.
    EXPECT_EQ(Trimmed(Cells(23, 1, 13)), "2:246/" + std::to_string(100 + count - 1));
    ExpectAttribute(2, 1, 80, 0x70);
  }
}

TEST_F(AddressScreenTest, TypedAddressesAndFileListNames) {
  struct Case {
    const char* address;
    const char* fileList;
    const char* storedAddress;
    const char* storedFileList;
  };
  const Case cases[] = {
      {"246/100", "files.lst", "2:246/100", "FILES.LST"},
      {"1:105/42", "verylongname.txt", "1:105/42", "VERYLONGNAME"},
      {"21:1/100", "a", "21:1/100", "A"},  // a zone of two digits stays as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    BoxCount = 0;
    ScriptKeys({kInsert});
    ScriptAnswer(c.address);
    ScriptAnswer(c.fileList);
    ScriptKeys({kEsc});
    AddressScreen();
    ASSERT_EQ(BoxCount, 1);
    ExpectEntry(0, c.storedAddress, c.storedFileList, "");  // no nodelist: no box name
  }
}

TEST_F(AddressScreenTest, SecondQuestionStandsBesideTheFirstAnswer) {
  ScriptKeys({kInsert});
  ScriptAnswer("246/100");
  ScriptText("files.lst");
  At([] {
    EXPECT_EQ(Cells(25, 1, 13), "Zieladresse: ");
    EXPECT_EQ(Cells(25, 16, 7), "246/100");
    EXPECT_EQ(Cells(25, 41, 11), "Fileliste: ");
    ExpectAttribute(25, 41, 51, 0x1E);
    EXPECT_EQ(Cells(25, 56, 9), "files.lst");
    ExpectAttribute(25, 56, 64, 0x1E);
    ScriptKeys({kEnter, kEsc});
  });
  AddressScreen();
  ASSERT_EQ(BoxCount, 1);
  EXPECT_STREQ(BoxTable[0].fileList, "FILES.LST");
}

TEST_F(AddressScreenTest, EmptyAnswersLeaveTheTable) {
  AddEntry("2:246/100", "OLD.LST");
  ScriptKeys({kInsert, kEnter});  // Fileliste: (empty)
  ScriptKeys({kEnd, kInsert});
  ScriptAnswer("2:1/1");
  ScriptKeys({kEnter});  // second question left empty: the address is dropped
  ScriptKeys({kEsc});
  AddressScreen();
  ASSERT_EQ(BoxCount, 1);
  ExpectEntry(0, "2:246/100", "OLD.LST", nullptr);
}

TEST_F(AddressScreenTest, NewEntrySortsIntoPlaceAndTheCursorKeepsItsIndex) {
  AddEntry("2:246/100", "A.LST");
  AddEntry("2:246/200", "B.LST");
  ScriptKeys({kEnd, kInsert});
  ScriptAnswer("1:1/1");
  ScriptAnswer("c.lst");
  At([] {
    EXPECT_EQ(Trimmed(Cells(2, 1, 13)), "1:1/1");
    EXPECT_EQ(Trimmed(Cells(2, 58, 12)), "C.LST");
    EXPECT_EQ(StatusNumber(), "3");
    EXPECT_EQ(Trimmed(Cells(4, 1, 13)), "2:246/200");  // row of index 2, the cursor row
    ExpectAttribute(4, 1, 80, 0x4E);
    ScriptKeys({kEsc});
  });
  AddressScreen();
  ExpectAddresses({"1:1/1", "2:246/100", "2:246/200"});
}

TEST_F(AddressScreenTest, EinfOnAnEntryChangesOnlyItsFileList) {
  AddEntry("2:246/100", "A.LST", "kept name");
  AddEntry("2:246/200", "B.LST", "other name");
  ScriptKeys({kDown, kInsert});
  ScriptAnswer("new.lst");
  ScriptKeys({kEsc});
  AddressScreen();
  ASSERT_EQ(BoxCount, 2);
  ExpectEntry(0, nullptr, "A.LST", nullptr);
  ExpectEntry(1, nullptr, "NEW.LST", "other name");
}

TEST_F(AddressScreenTest, EntfRemovesTheEntryUnderTheCursor) {
  AddEntry("2:246/100", "A.LST");
  AddEntry("2:246/200", "B.LST");
  AddEntry("2:246/300", "C.LST");
  ScriptKeys({kDown, kDelete, kEnd, kDelete, kEsc});  // Entf on the empty row does nothing
  AddressScreen();
  ExpectAddresses({"2:246/100", "2:246/300"});
}

TEST_F(AddressScreenTest, EnterChoosesTheEntryAndEndsAtOnce) {
  AddEntry("2:246/12", "A.LST");
  AddEntry("1:105/42", "B.LST");
  ScriptKeys({kDown, kEnter, Key('x')});
  AddressScreen();
  ExpectTarget(2, 246, 12);
  EXPECT_STREQ(TargetAddress.text, "2:2410/100");  // rebuilt by the caller
  EXPECT_EQ(ScriptedKeysLeft(), 1u);               // no keys discarded after a choice
}

TEST_F(AddressScreenTest, EnterOnAnInvalidAddressSaysSoAndKeepsTheDestination) {
  // Entries as a hand-written FLOX.CFG or a typed answer may hold them; the
  // arithmetic would once have read the first as node 30965.
  const char* invalid[] = {"2:2448/4242.1", "2:240/5000.7", "2:240/5000@fi", "2:24A/7",
                           "2:21:1/100",    "2:1/99999",    "2:/5"};
  for (const char* address : invalid) {
    SCOPED_TRACE(address);
    BoxCount = 0;
    AddEntry(address, "A.LST");
    AddEntry("9:9/9", "B.LST");  // sorts after every one of them
    ResetConsole();
    ScriptKeys({kEnter});
    At([address] {
      // The entry is shown as it stands; the message and the key wait follow.
      ExpectInvalidAddressShown(address);
      ScriptKeys({Key('x')});  // the key wait takes it
    });
    At([address] {
      // The box list again, the entry unchanged under the cursor.
      EXPECT_EQ(Trimmed(Cells(2, 1, 14)), address);
      ExpectAttribute(2, 1, 80, 0x4E);
      ScriptKeys({kEsc});
    });
    AddressScreen();
    ExpectTarget(2, 2410, 100);
    EXPECT_EQ(BoxCount, 2);
  }

  // A valid entry beside them is still chosen.
  ScriptKeys({kDown, kEnter});
  AddressScreen();
  ExpectTarget(9, 9, 9);
}

TEST_F(AddressScreenTest, MovementKeysAndWindowOfTheBoxList) {
  for (int i = 0; i < 50; ++i) AddEntry(("2:246/" + std::to_string(100 + i)).c_str(), "F.LST");
  struct Step {
    KeyPair key;
    int cursor;     // box cursor afterwards
    int screenRow;  // screen row of the cursor afterwards
  };
  static const Step steps[] = {
      {kPageDown, 23, 13}, {kPageDown, 46, 20}, {kPageDown, 50, 24}, {kDown, 50, 24},
      {kUp, 49, 23},       {kPageUp, 26, 13},   {kPageUp, 3, 5},     {kPageUp, 0, 2},
      {kUp, 0, 2},         {kEnd, 50, 24},      {kHome, 0, 2}};
  ScriptKeys({steps[0].key});
  for (size_t i = 0; i < std::size(steps); ++i) {
    At([i] {
      SCOPED_TRACE(i);
      const Step& step = steps[i];
      EXPECT_EQ(StatusNumber(), std::to_string(step.cursor + 1));
      ExpectAttribute(step.screenRow, 1, 80, 0x4E);
      const std::string want = step.cursor < 50 ? "2:246/" + std::to_string(100 + step.cursor) : "";
      EXPECT_EQ(Trimmed(Cells(step.screenRow, 1, 13)), want);
      ScriptKeys({i + 1 < std::size(steps) ? steps[i + 1].key : kEsc});
    });
  }
  AddressScreen();
}

TEST_F(AddressScreenTest, F6WithoutNodelistGoesToTheFirstEntry) {
  AddEntry("2:246/100", "A.LST");
  AddEntry("2:246/200", "B.LST");
  AddEntry("2:246/300", "C.LST");
  ScriptKeys({kDown, kDown, kF6});
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(TrimmedRow(1).substr(0, 38), "Fido-Adressen, Boxnamen und Filelisten");
    ExpectAttribute(2, 1, 80, 0x4E);
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

TEST_F(AddressScreenTest, TwoHundredAndFirstEntryIsRefused) {
  for (int i = 0; i < kMaxBoxEntries; ++i)
    AddEntry(("2:246/" + std::to_string(1000 + i)).c_str(), "F.LST");
  const BoxEntry last = BoxTable[kMaxBoxEntries - 1];
  ScriptKeys({kEnd, kInsert});
  At([] {
    const std::string note = Cp437Text("Zu viele Einträge!");
    EXPECT_EQ(Cells(25, 1, note.size()), note);
    ExpectAttribute(25, 1, 74, 0x0C);
    EXPECT_EQ(StatusNumber(), "201");
    ScriptKeys({Key('x')});
  });
  At([] {
    EXPECT_EQ(StatusText(), HelpHint());  // the note is gone after the next key
    ScriptKeys({kEsc});
  });
  AddressScreen();
  EXPECT_EQ(BoxCount, kMaxBoxEntries);
  EXPECT_STREQ(BoxTable[kMaxBoxEntries - 1].address, last.address);
}

TEST_F(AddressScreenTest, KeysTypedAheadAreDiscardedAfterEachKey) {
  for (int i = 0; i < 5; ++i) AddEntry(("2:246/" + std::to_string(100 + i)).c_str(), "F.LST");
  At([] { TypeAheadKeys({kDown, kDown, kDown}); });
  At([] {
    EXPECT_EQ(StatusNumber(), "2");  // one Down acted on, the two behind it dropped
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

}  // namespace
