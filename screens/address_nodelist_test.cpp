// The nodelist view of the address screen, its questions and help pages,
// driven by scripted keys over a small nodelist and its index.
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/line_reader.h"
#include "console/cp437.h"
#include "nodelist/node_index.h"
#include "screens/address_screen.h"
#include "screens/address_test_fixture.h"
#include "screens/text_window.h"

namespace {

// The screen row of a line of the small nodelist: its window starts at line 0.
int RowOfLine(int line) { return line + 2; }

TEST_F(AddressScreenTest, EnterChoosesTheAddressOfANodeRow) {
  struct Case {
    int line;
    int16_t zone, net, node;
  };
  const Case cases[] = {
      {2, 2, 2, 0}, {4, 2, 24, 0}, {5, 2, 246, 0}, {6, 2, 246, 12}, {7, 2, 246, 30}, {11, 2, 2410, 101},
  };
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A destination that is in none of the cases, so the result of the previous round cannot pass
    // for this one.
    TargetAddress = TargetAddressRecord{1, 1, 1, "1:1/1"};
    ScriptKeys({kF6, kEnter, kDown, kEnter, kDown, kDown, kEnter, kHome});  // comment rows 0, 1, 3
    ScriptDowns(c.line);
    ScriptKeys({kEnter});
    AddressScreen();
    ExpectTarget(c.zone, c.net, c.node);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
  }
}

// The entry starts with a name that is not the nodelist's. After Einf both fields must have
// changed: the list to the typed name in capitals, the box name to the one read from the nodelist,
// behind nine blanks. BoxCount stays 1, as the address is found and not added a second time.
TEST_F(AddressScreenTest, EinfOnANodeWithAnEntryUpdatesItAndLooksItsNameUpAgain) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  AddEntry("2:246/12", "OLD.LST", "stale name");
  ScriptKeys({kF6});
  ScriptDowns(6);
  ScriptKeys({kInsert});
  // The steps given to At look at the screen between key presses, and each scripts the keys that
  // lead on to the next one.
  At([] {
    EXPECT_EQ(Cells(25, 1, 11), "Fileliste: ");  // ten characters, then the cleared row
    ExpectAttribute(25, 1, 74, 0x4E);
    ScriptText("new.lst");
  });
  At([] {
    EXPECT_EQ(Cells(25, 13, 7), "new.lst");
    // Seven characters from column 13 end at column 19. Typed text has the blue background of the
    // input, while the question before it stands on red.
    ExpectAttribute(25, 13, 19, 0x1E);
    ScriptKeys({kEnter});
  });
  At([] {
    // The row shows the new filelist name in the marked field of the cursor row.
    EXPECT_EQ(Trimmed(Cells(RowOfLine(6), 68, 12)), "NEW.LST");
    ExpectAttribute(RowOfLine(6), 67, 80, 0x3E);
    ScriptKeys({kEsc});
  });
  AddressScreen();
  ASSERT_EQ(BoxCount, 1);
  ExpectEntry(0, "2:246/12", "NEW.LST", "         Example Box");
}

TEST_F(AddressScreenTest, EinfOnANodeWithoutAnEntryAddsOne) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  AddEntry("2:246/12", "A.LST");
  ScriptKeys({kF6, kInsert});  // a comment row: nothing
  ScriptDowns(5);
  ScriptKeys({kInsert});
  ScriptAnswer("");  // an empty answer changes nothing
  ScriptDowns(3);
  ScriptKeys({kInsert});
  ScriptAnswer("second.lst.txt");
  ScriptKeys({kEsc});
  AddressScreen();
  ASSERT_EQ(BoxCount, 2);
  ExpectEntry(1, "2:246/31", "SECOND.LST.T", "         Second Box");
}

TEST_F(AddressScreenTest, LineWithoutACommaIsACommentRowForEveryKey) {
  // At 75 characters the text runs into the columns where a node row shows its filelist, so a
  // field marked there by mistake would show up in the attributes.
  const std::string stray = "12345 stray text that runs on well past column sixty-seven of the row shown";
  ASSERT_NO_FATAL_FAILURE(UseNodelist(";A list\r\n"
                                      "Zone,2,Europe,Somewhere,Coordinator,-Unpublished-,300,CM\r\n"
                                      "Host,246,Net_246_Host,Berlin,Host_Sysop,49-30-2,300,CM\r\n" +
                                      stray + "\r\n"
                                      ",12,Example_Box,Some_Town,Sysop_Name,49-30-999,300,XA\r\n"));
  // The entry bears the very text that would be read as the address of the stray row. If the row
  // passed for a node, Entf would remove this entry and Einf would ask for its filelist.
  AddEntry("12345", "STRAY.LST");
  AddEntry("2:246/12", "A.LST");
  ScriptKeys({kF6, kDown, kDown, kDown});
  At([&stray] {
    // Shown as it stands, with nothing marked in its columns 66-79.
    EXPECT_EQ(TrimmedRow(5), stray);
    ExpectAttribute(5, 13, 80, 0x70);
    ScriptKeys({kEnter, kInsert, kDelete});
  });
  At([&stray] {
    // No choice, no question, no entry touched.
    EXPECT_EQ(TrimmedRow(5), stray);
    EXPECT_EQ(StatusText(), HelpHint());
    ScriptKeys({kDown});
  });
  At([] {
    // The node row below it has its filelist column marked.
    EXPECT_EQ(Cells(6, 68, 5), "A.LST");
    ExpectAttribute(6, 67, 80, 0x3E);
    ScriptKeys({kEsc});
  });
  AddressScreen();
  ExpectTarget(2, 2410, 100);
  ExpectAddresses({"12345", "2:246/12"});
  ExpectEntry(0, nullptr, "STRAY.LST", nullptr);
}

// The row passes as a node row since it begins with a digit, so the refusal has to come from
// reading its address. The blank ends the wait at the message; the Esc after it closes the screen
// with the old destination.
TEST_F(AddressScreenTest, EnterOnANodeRowWithAnInvalidAddressKeepsTheDestination) {
  // A node number with a point: the row shows 2:246/12.1, which is no node.
  ASSERT_NO_FATAL_FAILURE(UseNodelist("Zone,2,Europe,Somewhere,Coordinator,-Unpublished-,300,CM\r\n"
                                      "Host,246,Net_246_Host,Berlin,Host_Sysop,49-30-2,300,CM\r\n"
                                      ",12.1,Point_Box,Some_Town,Sysop_Name,49-30-999,300,XA\r\n"));
  ScriptKeys({kF6, kDown, kDown, kEnter});
  At([] {
    ExpectInvalidAddressShown("2:246/12.1");
    ScriptKeys({Key(' '), kEsc});
  });
  AddressScreen();
  EXPECT_EQ(TargetAddress.net, 2410);
  EXPECT_EQ(TargetAddress.node, 100);
}

// Entf is pressed on three rows: a comment, a node with an entry and a node without one. Just the
// second may change the table, and the entry of 2:2410/100, on none of these rows, has to survive.
TEST_F(AddressScreenTest, EntfRemovesTheEntryOfTheNodeRow) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  AddEntry("2:246/12", "A.LST");
  AddEntry("2:2410/100", "B.LST");
  ScriptKeys({kF6, kDelete});  // a comment row
  ScriptDowns(6);
  ScriptKeys({kDelete, kDown, kDelete, kEsc});  // 2:246/30 has no entry
  AddressScreen();
  ASSERT_EQ(BoxCount, 1);
  EXPECT_STREQ(BoxTable[0].address, "2:2410/100");
}

TEST_F(AddressScreenTest, TableFullRefusesANewNodeButUpdatesAnExistingOne) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  // One entry short of the limit, so that the entry of 2:246/12 fills the table. The fillers are
  // in zone 3, which the small nodelist rows used here do not show.
  for (int i = 0; i < kMaxBoxEntries - 1; ++i) AddEntry(("3:1/" + std::to_string(i)).c_str(), "F.LST");
  AddEntry("2:246/12", "OLD.LST");
  ScriptKeys({kF6});
  ScriptDowns(6);
  ScriptKeys({kInsert});
  ScriptAnswer("new.lst");
  ScriptKeys({kDown, kInsert});
  At([] {
    // The screen holds one CP437 byte for each cell. In UTF-8 the umlaut takes two bytes, so the
    // size of the unconverted text would be one cell too long.
    const std::string note = Cp437Text("Zu viele Einträge!");
    EXPECT_EQ(Cells(25, 1, note.size()), note);
    ExpectAttribute(25, 1, 74, 0x0C);
    ScriptKeys({kEsc});
  });
  AddressScreen();
  EXPECT_EQ(BoxCount, kMaxBoxEntries);
  bool found = false;
  // The place of the entry in the table is not assumed: the loop looks for the updated address
  // anywhere and makes sure that the refused one was not stored.
  for (int i = 0; i < BoxCount; ++i) {
    EXPECT_STRNE(BoxTable[i].address, "2:246/30");
    if (std::string(BoxTable[i].address) == "2:246/12") {
      found = true;
      EXPECT_STREQ(BoxTable[i].fileList, "NEW.LST");
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(AddressScreenTest, SearchesWithoutAHitAndWithAHitInLineZero) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6, kDown, kDown, Key('s')});
  ScriptAnswer("no such text");
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(StatusText(), HelpHint());
    EXPECT_STREQ(NodeSearchText, "NO SUCH TEXT");
    EXPECT_EQ(BellsRung(), 1) << "a search without a hit says so";
    ScriptKeys({kDown, kDown, kDown, Key('F')});
    ScriptAnswer("nodelist for");  // only in the comment of line 0
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(StatusText(), HelpHint());
    EXPECT_EQ(BellsRung(), 1) << "a hit, if in line 0";
    ScriptKeys({kF3});  // does nothing without a hit
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(BellsRung(), 1);
    ScriptKeys({Key('f')});
    ScriptAnswer("example box");
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "7");
    EXPECT_EQ(StatusText(), "Suchen nach \"EXAMPLE BOX\" mit <F3>");
    ExpectAttribute(RowOfLine(6), 1, 12, 0x1B);
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

TEST_F(AddressScreenTest, F3SearchesOnAndStopsAfterAHitInTheLastLine) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6, Key('S')});
  ScriptAnswer("town");
  At([] {
    EXPECT_EQ(StatusNumber(), "7");  // Some Town
    ScriptKeys({kF3});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "8");  // Other Town
    ScriptKeys({kF3});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "1");  // no more: back to the first line, search hidden
    EXPECT_EQ(StatusText(), HelpHint());
    EXPECT_EQ(BellsRung(), 1);
    ScriptKeys({Key('s')});
    ScriptAnswer("lastville");
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "12");  // the last line
    ScriptKeys({kF3});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "12");
    EXPECT_EQ(StatusText(), "Suchen nach \"LASTVILLE\" mit <F3>");
    EXPECT_EQ(NodeSearchHit, 11);
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

// A nodelist of more than 40,000 lines, nets to its end: Ende shows its last
// line with the address of its own net, a search finds a node in the tail,
// and a search without a hit rings the bell.
TEST_F(AddressScreenTest, NodelistBeyond40000Lines) {
  std::string text = MakeLongNodelist(40100);
  text += "Host,200,Net_Two_Hundred,Far,Host_Sysop,1-2-3,300,CM\r\n";
  for (int n = 1; n <= 5000; ++n) {
    const std::string number = std::to_string(n);
    text += "," + number + ",Tail_" + number + ",Tailtown,Sysop,1-2-3,300,CM\r\n";
  }
  ASSERT_NO_FATAL_FAILURE(UseNodelist(text));
  ASSERT_EQ(NodeIndex.NodelistPages.LastLine, 45100);
  ScriptKeys({kF6, kEnd});
  At([] {
    EXPECT_EQ(StatusNumber(), "45101");
    EXPECT_EQ(Trimmed(Cells(24, 1, 13)), "2:200/5000");
    EXPECT_EQ(Trimmed(Cells(24, 23, 42)), "Tail 5000");
    ExpectAttribute(24, 1, 12, 0x1B);
    ScriptKeys({Key('s')});
    ScriptAnswer("tail 4321");  // underscores show as blanks
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "44422");
    // Away from both ends of the list the cursor row is row 13, the middle of rows 2 to 24.
    EXPECT_EQ(Trimmed(Cells(13, 1, 13)), "2:200/4321");
    EXPECT_EQ(BellsRung(), 0);
    ScriptKeys({Key('s')});
    ScriptAnswer("2:200/4999");  // an address, made of digits and separators
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "45100");
    ScriptKeys({Key('s')});
    ScriptAnswer("nowhere at all");
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(BellsRung(), 1);
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

TEST_F(AddressScreenTest, F7TurnsTheDisplayModeRound) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  // What columns 23 to 64 show after one, two, three and four presses. The fourth press returns to
  // mode 0 and with it to the box name.
  const char* firstSlot[] = {"Some Town", "Sysop Name", "49-30-999,300,XA", "Example Box"};
  ScriptKeys({kF6});
  ScriptDowns(6);
  At([] {
    EXPECT_EQ(Trimmed(Cells(RowOfLine(6), 23, 42)), "Example Box");
    ScriptKeys({kF7});
  });
  for (int press = 0; press < 4; ++press) {
    // press is copied because the loop variable is gone when the step runs; firstSlot may be held
    // by reference, as it lives until AddressScreen has returned.
    At([press, &firstSlot] {
      SCOPED_TRACE(press);
      EXPECT_EQ(Trimmed(Cells(RowOfLine(6), 23, 42)), firstSlot[press]);
      EXPECT_EQ(NodeDisplayMode, (press + 1) % 4);
      ScriptKeys({press < 3 ? kF7 : kEsc});
    });
  }
  AddressScreen();
}

// Esc leaves the whole screen from here and does not go back to the box list. The ten downs reach
// 2:2410/100, whose new entry must outlast the screen.
TEST_F(AddressScreenTest, EscInTheNodelistViewEndsTheScreenAndKeepsTableChanges) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6});
  ScriptDowns(10);
  ScriptKeys({kInsert});
  ScriptAnswer("boss.lst");
  ScriptKeys({kEsc});
  AddressScreen();
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  ExpectTarget(2, 2410, 100);
  ASSERT_EQ(BoxCount, 1);
  ExpectEntry(0, "2:2410/100", "BOSS.LST", nullptr);
  // The screen still shows the nodelist view it drew last.
  EXPECT_EQ(Trimmed(Cells(RowOfLine(10), 1, 13)), "2:2410/100");
}

// LastLine is -1 here, so a cursor limited by it alone would end up before the first line and show
// the number 0. The movement keys are tried in both directions, and Enter, Einf and Entf then meet
// a blank row, which is no node row.
TEST_F(AddressScreenTest, NodelistWithoutLinesKeepsTheCursorAtTheFirstLine) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(""));
  ASSERT_EQ(NodeIndex.NodelistPages.LastLine, -1);
  ScriptKeys({kF6, kDown, kPageDown, kEnd, kUp, kPageUp, kHome, kDown, kEnter, kInsert, kDelete});
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(TrimmedRow(row), "") << row;
    ScriptKeys({kEsc});
  });
  AddressScreen();
  EXPECT_EQ(BoxCount, 0);
}

TEST_F(AddressScreenTest, NodelistRemovedWhileTheViewIsOpen) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6});
  ScriptDowns(6);
  At([this] {
    EXPECT_EQ(Trimmed(Cells(RowOfLine(6), 1, 13)), "2:246/12");
    // The file can go while the view is open because each redraw opens it again. The next key is
    // thus the first to meet the missing file, while the index in memory still describes its
    // lines.
    ASSERT_EQ(unlink(nodelistPath_.c_str()), 0);
    ScriptKeys({kDown});
  });
  At([] {
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(TrimmedRow(row), "") << row;
    const std::string note = Cp437Text("Fehler beim Öffnen von NODELIST.122");
    EXPECT_EQ(Trimmed(Cells(25, 1, 74)), note);
    ExpectAttribute(25, 1, 74, 0x0C);
    EXPECT_EQ(StatusNumber(), "8");
    ScriptKeys({kEnter, kInsert, kDelete, Key('s')});  // no node row: nothing happens
    ScriptAnswer("box");
  });
  At([] {
    // The search cannot open the file either and ends like one without a hit, at the first line,
    // but the message stays in the status row in place of the help hint.
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(Trimmed(Cells(25, 1, 74)), Cp437Text("Fehler beim Öffnen von NODELIST.122"));
    ScriptKeys({kF6});
  });
  At([] {
    EXPECT_EQ(StatusText(), HelpHint());  // the box list still works
    ScriptKeys({kF6, kEsc});
  });
  AddressScreen();
  EXPECT_EQ(TargetAddress.node, 100);
  EXPECT_EQ(BoxCount, 0);
}

// The file can still be opened but ends before the lines that the index promises, so the message
// speaks of reading and not of opening. The rows stay blank as a whole, even for lines that are
// still in the file, and Enter finds no address to choose.
TEST_F(AddressScreenTest, NodelistCutShorterWhileTheViewIsOpen) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6});
  At([this] {
    const std::string text = kSmallNodelist;
    WriteFileBytes(nodelistPath_, text.substr(0, text.find("Region")));
    ScriptKeys({kDown});
  });
  At([] {
    for (int row = 2; row <= 24; ++row) EXPECT_EQ(TrimmedRow(row), "") << row;
    EXPECT_EQ(Trimmed(Cells(25, 1, 74)), "Fehler beim Lesen von NODELIST.122");
    ScriptKeys({kEnter, kEsc});
  });
  AddressScreen();
  EXPECT_EQ(TargetAddress.node, 100);
}

TEST_F(AddressScreenTest, LongNodelistWindowReadsAtMost72LinesAndClosesTheFile) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(MakeLongNodelist(130)));
  ASSERT_EQ(NodeIndex.NodelistPages.LastLine, 129);
  // Static, so that one step can store the count and a later one compare it without a capture.
  static uint64_t linesBefore = 0;
  ScriptKeys({kF6, kPageDown, kPageDown});
  ScriptDowns(14);  // line 60: the window starts at line 49, the last line of page 0
  At([this] {
    EXPECT_EQ(StatusNumber(), "61");
    EXPECT_EQ(Trimmed(Cells(2, 1, 13)), "2:100/49");
    EXPECT_EQ(Trimmed(Cells(13, 1, 13)), "2:100/60");
    ExpectAttribute(13, 1, 12, 0x1B);
    EXPECT_FALSE(FileHeldOpen(nodelistPath_));
    linesBefore = TextLinesRead;
    ScriptKeys({Key('x')});  // a key without a function: one redraw
  });
  At([this] {
    EXPECT_EQ(TextLinesRead - linesBefore, 72u);
    EXPECT_FALSE(FileHeldOpen(nodelistPath_));
    ScriptKeys({kEnd});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "130");
    EXPECT_EQ(Trimmed(Cells(2, 1, 13)), "2:100/107");
    EXPECT_EQ(Trimmed(Cells(24, 1, 13)), "2:100/129");
    ExpectAttribute(24, 1, 12, 0x1B);
    ScriptKeys({kPageUp});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "107");
    EXPECT_EQ(Trimmed(Cells(2, 1, 13)), "2:100/95");
    EXPECT_EQ(Trimmed(Cells(13, 1, 13)), "2:100/106");
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

// A help line stands in row 3 plus its index in the table, so Entf, at index 11, is in row 14. The
// attributes join the page's background with its colours: 3 and 15 give 0x3F for the keys, 3 and 0
// give 0x30 for the text.
TEST_F(AddressScreenTest, BoxListHelpPage) {
  ScriptKeys({kF1});
  At([] {
    // The upper four bits of an attribute are the background. Row 1 lies above the table and thus
    // shows whether the whole width was cleared in the page's colour.
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(ScreenAttribute(1, c) >> 4, 3) << c;  // cyan page
    EXPECT_EQ(Trimmed(Cells(3, 10, 6)), "F1");
    ExpectAttribute(3, 10, 11, 0x3F);
    EXPECT_EQ(Trimmed(Cells(3, 18, 61)), "Hilfe");
    ExpectAttribute(3, 18, 22, 0x30);
    EXPECT_EQ(ScreenChar(4, 10), 0x19);  // ↓
    EXPECT_EQ(ScreenChar(5, 10), 0x18);  // ↑
    EXPECT_EQ(Trimmed(Cells(7, 10, 6)), "F6");
    EXPECT_EQ(Trimmed(Cells(8, 18, 61)), "(nur wirksam, wenn Nodeliste in");
    EXPECT_EQ(Trimmed(Cells(12, 18, 61)), "Cursor auf leerer Zeile:  Neue Zieladresse und Fileliste");
    EXPECT_EQ(Trimmed(Cells(14, 18, 61)), Cp437Text("Eintrag löschen"));
    EXPECT_EQ(Trimmed(Cells(18, 10, 6)), Cp437Text("Bild↓"));
    EXPECT_EQ(Trimmed(Cells(20, 10, 6)), "Esc");
    EXPECT_EQ(Trimmed(Cells(20, 18, 61)), Cp437Text("zurück zum Hauptmenü"));
    EXPECT_EQ(Trimmed(Cells(23, 18, 31)), "Weiter mit beliebiger Taste...");
    ExpectAttribute(23, 18, 47, 0x30);
    ScriptKeys({kF3});  // any key, an extended one too
  });
  At([] {
    EXPECT_EQ(StatusText(), HelpHint());
    ScriptKeys({kEsc});
  });
  AddressScreen();
  WriteText("Z");  // the help page left the whole screen as window, 7 on 0
  EXPECT_EQ(ScreenAttribute(25, 1), 0x07);
}

// Here the table begins in row 4, which puts Entf, at index 3, in row 7. The key that ends the
// help must lead back to the nodelist view it was called from, not to the box list.
TEST_F(AddressScreenTest, NodelistHelpPage) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  ScriptKeys({kF6, kF1});
  At([] {
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(ScreenAttribute(1, c) >> 4, 1) << c;  // blue page
    EXPECT_EQ(Trimmed(Cells(4, 15, 6)), "F1");
    ExpectAttribute(4, 15, 16, 0x1E);
    EXPECT_EQ(Trimmed(Cells(4, 23, 56)), "Hilfe");
    ExpectAttribute(4, 23, 27, 0x1B);
    EXPECT_EQ(Trimmed(Cells(6, 15, 6)), "Einf");
    EXPECT_EQ(Trimmed(Cells(7, 23, 56)), Cp437Text("Fileliste löschen"));
    EXPECT_EQ(ScreenChar(11, 15), 0x19);  // ↓
    EXPECT_EQ(Trimmed(Cells(15, 15, 6)), "F,S");
    EXPECT_EQ(Trimmed(Cells(16, 23, 56)), "weiter suchen");
    EXPECT_EQ(Trimmed(Cells(17, 23, 56)), Cp437Text("zurück zum Hauptmenü"));
    EXPECT_EQ(Trimmed(Cells(22, 23, 31)), "Weiter mit beliebiger Taste...");
    ExpectAttribute(22, 23, 52, 0x1B);
    ScriptKeys({Key('x')});
  });
  At([] {
    EXPECT_EQ(StatusText(), HelpHint());
    EXPECT_EQ(Trimmed(Cells(1, 1, 52)), "NODELIST.122");  // the nodelist view again
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

// Each case leads to one question, types 12 and compares the status row piece by piece: the
// question, the typed text, the rest up to column 74 and the number in columns 75 to 80.
TEST_F(AddressScreenTest, QuestionsShowTheirTextAttributesAndInputColours) {
  struct Case {
    const char* name;
    std::vector<KeyPair> toQuestion;
    const char* text;
    int textColumn;
    uint8_t rowAttribute;
    // False for the one question that follows another in the same row and must leave the address
    // answered there standing.
    bool cleared;
    int inputColumn;
    uint8_t inputAttribute;
    uint8_t statusAttribute;
    std::vector<KeyPair> afterAnswer;
  };
  const std::vector<KeyPair> toNode6 = {kF6, kDown, kDown, kDown, kDown, kDown, kDown};
  std::vector<KeyPair> nodeInsert = toNode6;
  nodeInsert.push_back(kInsert);
  // The text 12 is no address, so the case of the new address needs three more keys: one for the
  // wait at the message, Enter for an empty second answer and Esc to leave. For the other
  // questions Esc is enough.
  const std::vector<Case> cases = {
      {"search", {kF6, Key('s')}, "Suchen: ", 1, 0x4E, true, 11, 0x4E, 0x4E, {kEsc}},
      {"node filelist", nodeInsert, "Fileliste:", 1, 0x4E, true, 13, 0x1E, 0x4E, {kEsc}},
      {"entry filelist", {kInsert}, "Fileliste: ", 1, 0x1E, true, 13, 0x1E, 0x1E, {kEsc}},
      {"new address", {kEnd, kInsert}, "Zieladresse: ", 1, 0x1E, true, 16, 0x1E, 0x1E,
       {Key('x'), kEnter, kEsc}},
      {"new filelist", {kEnd, kInsert, Key('1'), Key(':'), Key('2'), kEnter}, "Fileliste: ", 41,
       0x1E, false, 56, 0x1E, 0x1E, {kEsc}},
  };
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCount = 0;
    AddEntry("2:246/100", "A.LST");
    Script(c.toQuestion);
    ScriptText("12");  // digits: every question takes them
    At([&c] {
      const std::string text = c.text;
      EXPECT_EQ(Cells(25, c.textColumn, text.size()), text);
      ExpectAttribute(25, c.textColumn, c.textColumn + text.size() - 1, c.rowAttribute);
      if (c.cleared) {
        EXPECT_EQ(Cells(25, 60, 15), std::string(15, ' '));
        ExpectAttribute(25, 1, c.inputColumn - 1, c.rowAttribute);
        ExpectAttribute(25, c.inputColumn + 2, 74, c.rowAttribute);
      } else {
        // The earlier question with its answer, typed from column 16 on.
        EXPECT_EQ(Cells(25, 1, 18), "Zieladresse:   1:2");
      }
      EXPECT_EQ(Cells(25, c.inputColumn, 2), "12");
      ExpectAttribute(25, c.inputColumn, c.inputColumn + 1, c.inputAttribute);
      EXPECT_NE(StatusNumber(), "");  // the renderer's number stays
      ExpectAttribute(25, 75, 80, c.statusAttribute);
      ScriptKeys({kEnter});  // a search reads waiting keys: the rest comes later
    });
    // A step of its own, so that these keys are not yet waiting when Enter starts the search.
    At([&c] { Script(c.afterAnswer); });
    AddressScreen();
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    WriteText("Z");  // the background is black again after the answer
    EXPECT_EQ(ScreenAttribute(25, 1) >> 4, 0);
  }
}

// The first opening leaves its mark on the cursor, the view, the display mode, the search text and
// the hit. The second must show none of it, neither in the box list nor after F6 in the nodelist
// view.
TEST_F(AddressScreenTest, EveryOpeningStartsAfresh) {
  ASSERT_NO_FATAL_FAILURE(UseNodelist(kSmallNodelist));
  AddEntry("2:246/12", "A.LST");
  ScriptKeys({kDown, kF6, kF7, kDown, Key('s')});
  ScriptAnswer("town");  // the search reads waiting keys: nothing may follow
  At([] {
    ASSERT_EQ(NodeSearchHit, 6);
    ScriptKeys({kEsc});
  });
  AddressScreen();
  // TextWindow is global and keeps its rows between openings. Filling them with X makes any row
  // that is not blanked on opening visible.
  for (auto& row : TextWindow) std::memset(row, 'X', kTextWindowWidth - 1);

  ScriptKeys({Key('x')});
  At([] {
    EXPECT_EQ(StatusNumber(), "1");  // the box list at its first entry
    EXPECT_EQ(Trimmed(Cells(1, 1, 52)), "Fido-Adressen, Boxnamen und Filelisten");
    EXPECT_EQ(NodeDisplayMode, 0);
    EXPECT_STREQ(NodeSearchText, "");
    EXPECT_EQ(NodeSearchHit, 0);
    for (auto& row : TextWindow) EXPECT_EQ(std::string(row, 80), std::string(80, ' '));
    ScriptKeys({kF6});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "1");
    EXPECT_EQ(StatusText(), HelpHint());
    // The box name in this column shows that the F7 of the first opening no longer counts.
    EXPECT_EQ(Trimmed(Cells(RowOfLine(6), 23, 42)), "Example Box");
    ScriptKeys({kEsc});
  });
  AddressScreen();
}

// Runs on a full nodelist from the samples and ends early when there is none. It takes the usual
// path from end to end: page, search, search on, enter a filelist and choose the node.
TEST_F(AddressScreenTest, RealNodelistPagesSearchesAndChoosesANode) {
  const std::string sample = SamplePath("nodelist/NODELIST.122");
  if (sample.empty()) END_WITHOUT_SAMPLES();
  NodelistPath = sample;
  LoadNodeIndex();
  ASSERT_TRUE(NodelistAvailable);
  ASSERT_EQ(NodeIndex.NodelistPages.LastLine, 3586);
  ResetConsole();
  static uint64_t linesBefore = 0;
  ScriptKeys({kF6, kEnd});
  At([] {
    EXPECT_EQ(StatusNumber(), "3587");
    EXPECT_EQ(TrimmedRow(24), ";S");  // the last line in the last row
    linesBefore = TextLinesRead;
    ScriptKeys({kPageUp});
  });
  At([] {
    // An upper limit, since the number of lines read depends on where the window begins within its
    // index page.
    EXPECT_LE(TextLinesRead - linesBefore, 72u);
    ScriptKeys({Key('s')});
    ScriptAnswer("berlin");
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "323");  // Host,2410,FidoNet-Berlin,Berlin,...
    EXPECT_EQ(Trimmed(Cells(13, 1, 13)), "2:2410/0");
    ScriptKeys({kF3});
  });
  At([] {
    EXPECT_EQ(StatusNumber(), "324");
    EXPECT_EQ(Trimmed(Cells(13, 1, 13)), "2:2410/1");
    ScriptKeys({kInsert});
    ScriptAnswer("berlin.lst");
  });
  At([] {
    EXPECT_EQ(Trimmed(Cells(13, 68, 12)), "BERLIN.LST");
    // Enter follows the new entry on the same row, so one node must end up both in the box table
    // and as the destination.
    ScriptKeys({kEnter});
  });
  AddressScreen();
  ExpectTarget(2, 2410, 1);
  ASSERT_EQ(BoxCount, 1);
  ExpectEntry(0, "2:2410/1", nullptr, "         NC");
}

}  // namespace
