/*
 * Drives the outbound through the queue's own calls and checks the files, the screen and the
 * request list that result. A typical test lays files in the outbound, has Load read them into
 * RequestList and KeptQueueLines, changes the rows, writes, and compares the whole directory, so a
 * lock left behind or a stray file fails it too. Questions are answered by keys scripted before
 * the call, and a check that no key is left shows that the question was asked. The list, the kept
 * lines and the target address are shared globals, so loops over cases set them again for each
 * case.
 */
#include "queue/outbound_entry.h"
#include "queue/queue.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/address.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/outbound_path.h"
#include "queue/outbound_test_fixture.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

namespace {

using Names = std::set<std::string>;
using Contents = std::map<std::string, std::string>;

// The screen is searched as one run of characters without row breaks, so text that wraps into the
// next row is found too.
bool OnScreen(const std::string& what) { return ScreenText().find(what) != std::string::npos; }

// Removes this file when the key script runs dry, then answers J: the mailer
// ended its session while FLOX asked.
std::string vanishingBusyFile;
// The lock goes first, so it is already gone when the J makes FLOX try again.
void MailerLeavesThenJ() {
  unlink(vanishingBusyFile.c_str());
  ScriptKeys({Key('J')});
}

// Every test has the outbound of OutboundTest.
class OutboundEntryTest : public OutboundTest {};

// A base name is net and node as four hexadecimal digits each: 2448 is 0990 and 1 is 0001. The
// zone does not appear in it, so 1:0/32767 gives 00007fff although zone 1 is not the outbound's
// own.
TEST_F(OutboundEntryTest, EntryNames) {
  MakeOutboundEntryName(2, 2448, 1);
  EXPECT_STREQ(QueueEntryName, "09900001.req");
  MakeOutboundEntryName(1, 0, 32767);
  EXPECT_STREQ(QueueEntryName, "00007fff.req");
  MakeOutboundEntryName(2, -1, 1);
  EXPECT_STREQ(QueueEntryName, Cp437Text("(ungültig)"));
  // Zone 5000 lies above 4095, the highest a zone directory can stand for, so the name is refused
  // while BOSS is in another zone. Once BOSS is in zone 5000 itself, no zone directory is needed
  // and the same address is accepted.
  MakeOutboundEntryName(5000, 1, 1);
  EXPECT_STREQ(QueueEntryName, Cp437Text("(ungültig)"));
  strcpy(BossAddressText, "5000:1/1");
  MakeOutboundEntryName(5000, 1, 1);
  EXPECT_STREQ(QueueEntryName, "00010001.req");
}

// These cases hold while OutboundZone is 0, since any other value is returned before BOSS is
// looked at. A negative zone comes back as it is; an empty or unreadable address counts as zone 0.
TEST_F(OutboundEntryTest, OwnZoneIsThatOfBoss) {
  struct Case {
    const char* boss;
    int zone;
  };
  const Case cases[] = {{"2:2448/1", 2}, {"21:1/100", 21}, {"-3:1/1", -3}, {"", 0}, {"x", 0}};
  for (const Case& c : cases) {
    strcpy(BossAddressText, c.boss);
    EXPECT_EQ(OutboundOwnZone(), c.zone) << c.boss;
  }
}

// OUTBOUND's second word names the outbound's zone, whatever BOSS says: the
// nodes of that zone lie in the outbound itself, BOSS's zone in outb.002.
TEST_F(OutboundEntryTest, OwnZoneGivenWithTheOutbound) {
  strcpy(BossAddressText, "2:2448/1");
  OutboundZone = 21;
  EXPECT_EQ(OutboundOwnZone(), 21);
  // Node 100 is 64 in hexadecimal, hence 00010064. The names alone do not tell the two zones
  // apart; that shows in the zoneDirectory checked below, which is empty for the own zone.
  MakeOutboundEntryName(21, 1, 100);
  EXPECT_STREQ(QueueEntryName, "00010064.req");
  MakeOutboundEntryName(2, 2448, 1);
  EXPECT_STREQ(QueueEntryName, "09900001.req");
  NodeLocation where;
  ASSERT_TRUE(LocateNode(OutboundPath(OutboundDirectory), OutboundOwnZone(), 2, 2448, 1, where));
  EXPECT_EQ(where.zoneDirectory, "outb.002");
  ASSERT_TRUE(LocateNode(OutboundPath(OutboundDirectory), OutboundOwnZone(), 21, 1, 100, where));
  EXPECT_EQ(where.zoneDirectory, "");
}

// Read back, a request carries no flavour (the .req has none): every row is
// Normal, and the poll row shows the flavour of the empty flow file present.
TEST_F(OutboundEntryTest, ReadShowsRowsAndThePoll) {
  WriteFileBytes(Outb("09900001.req"),
                 "FIRST.ZIP\r\nOLD.ZIP +1700000000\r\nSECOND.ZIP !GEHEIM\r\n");
  WriteFileBytes(Outb("09900001.clo"), "");
  WriteFileBytes(Outb("09900001.flo"), "^/var/spool/a.pkt\r\n");
  Load();
  // Row 0 belongs to the poll and is not counted, so two requests give 2 with three rows filled.
  // The .clo makes the poll Crash because it is empty; the .flo lists a file and so is no poll.
  // The password changes its mark on the way in, from " !GEHEIM" in the .req to ",GEHEIM" in the
  // row.
  EXPECT_EQ(RequestCount, 2);
  EXPECT_EQ(std::string(RequestList[0]), RequestRow("Pollen", "Crash    "));
  EXPECT_EQ(std::string(RequestList[1]), RequestRow("FIRST.ZIP", "Normal   "));
  EXPECT_EQ(std::string(RequestList[2]), RequestRow("SECOND.ZIP,GEHEIM", "Normal   "));
  EXPECT_EQ(std::string(RequestList[3]), BlankRow());
  // The line with a "+" word is not shown as a row. It is held here so that a later write can put
  // it back unchanged.
  EXPECT_EQ(KeptQueueLines, std::vector<std::string>{"OLD.ZIP +1700000000"});
  // 2000 blanks are the whole screen of 25 rows of 80 columns, so this says that nothing at all
  // was shown.
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(OutboundEntryTest, ReadingBackFlavours) {
  struct Case {
    const char* what;
    Contents files;
    std::string poll;  // row 0
  };
  // Being empty is what counts, then strength. With an empty .flo beside an .ilo that lists files
  // the poll is Normal, since the .ilo takes no part; with .flo and .clo both empty, Crash wins.
  const Case cases[] = {
      {"no flow file: no poll", {}, BlankRow()},
      {"a .ilo that lists files: no poll", {{"09900001.ilo", "a\r\n"}}, BlankRow()},
      {"an empty .flo is a poll", {{"09900001.flo", ""}}, RequestRow("Pollen", "Normal   ")},
      {"only an empty flow file is a poll",
       {{"09900001.flo", ""}, {"09900001.ilo", "x\r\n"}},
       RequestRow("Pollen", "Normal   ")},
      {"the strongest empty one decides",
       {{"09900001.flo", ""}, {"09900001.clo", ""}},
       RequestRow("Pollen", "Crash    ")},
      {"any case", {{"09900001.CLO", ""}}, RequestRow("Pollen", "Crash    ")},
  };
  for (const Case& c : cases) {
    // A flow file left from the case before would change the poll of this one.
    EmptyOutbound();
    WriteFileBytes(Outb("09900001.req"), "A.ZIP\r\n");
    for (const auto& file : c.files) WriteFileBytes(Outb(file.first), file.second);
    Load();
    EXPECT_EQ(std::string(RequestList[0]), c.poll) << c.what;
    EXPECT_EQ(std::string(RequestList[1]), RequestRow("A.ZIP", "Normal   ")) << c.what;
  }
}

TEST_F(OutboundEntryTest, NothingQueued) {
  // Planted before the read to show that Load replaces the kept lines even when the node has no
  // files, instead of adding to them. A leftover would otherwise be written into this node's .req.
  KeptQueueLines = {"stale"};
  Load();
  EXPECT_EQ(RequestCount, 0);
  for (int row = 0; row < kRequestRows; ++row) EXPECT_EQ(std::string(RequestList[row]), BlankRow());
  EXPECT_TRUE(KeptQueueLines.empty());
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
  // A missing outbound is said, with its whole path: it is no empty queue.
  OutboundDirectory = "missing";
  // Answers the "Weiter mit Taste..." pause. That no key is left at the end proves the message
  // waited for the user.
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 0);
  const std::string said = "Outbound nicht gefunden: " + root.File("missing");
  EXPECT_EQ(ScreenRowText(1).substr(0, said.size()), said);
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_TRUE(OnScreen("Weiter mit Taste..."));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(OutboundEntryTest, WritesRequestsAndPoll) {
  // Both requests that get written are Normal, so the .ilo expected below comes from the poll row
  // alone. Row 3 stays blank and ends the list, which is why NEVER.ZIP does not reach the file.
  // The kept line follows the requests.
  SetRequestRow(0, RequestRow("Pollen", "Immediate"));
  SetRequestRow(1, RequestRow("FIRST.ZIP", "Normal   "));
  SetRequestRow(2, RequestRow("SECOND.ZIP,GEHEIM", "Normal   "));
  SetRequestRow(4, RequestRow("NEVER.ZIP", "Immediate"));  // after the first blank row
  KeptQueueLines = {"OLD.ZIP +5"};
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.req", "FIRST.ZIP\r\nSECOND.ZIP !GEHEIM\r\nOLD.ZIP +5\r\n"},
                      {"09900001.ilo", ""}}));
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
  // Read back, the poll carries the node's one flavour.
  Load();
  EXPECT_EQ(std::string(RequestList[0]), RequestRow("Pollen", "Immediate"));
  EXPECT_EQ(std::string(RequestList[2]), RequestRow("SECOND.ZIP,GEHEIM", "Normal   "));
}

// Leaving the request screen, as files on disk: before, the list, after.
TEST_F(OutboundEntryTest, FlavourAndPollOnDisk) {
  // Files of node 2, laid beside those of node 1 in each case and expected back unchanged, so a
  // write that touches a neighbour is caught.
  const Contents other = {{"09900002.req", "X.ZIP\r\n"}, {"09900002.ilo", ""}};
  struct Case {
    const char* what;
    Contents before;
    std::string poll;
    std::vector<std::string> rows;
    Contents after;  // besides the other node's files
  };
  // A node gets one flavour, the strongest among its poll and requests: a Normal A.ZIP and a Crash
  // B.ZIP give one empty .clo. Normal requests without a poll need no flow file, while a Normal
  // poll makes an empty .flo. Old empty flow files of another flavour go; those with content stay,
  // even beside the new one.
  const Case cases[] = {
      {"poll only", {}, RequestRow("Pollen", "Immediate"), {}, {{"09900001.ilo", ""}}},
      {"a Crash request",
       {},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("B.ZIP", "Crash    ")},
       {{"09900001.req", "A.ZIP\r\nB.ZIP\r\n"}, {"09900001.clo", ""}}},
      {"all Normal: no flow file",
       {},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"}}},
      {"downgrade I to N with an empty .ilo",
       {{"09900001.ilo", ""}, {"09900001.req", "A.ZIP\r\n"}},
       RequestRow("Pollen", "Normal   "),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.flo", ""}}},
      {"a .flo with content is never touched",
       {{"09900001.flo", "^/spool/a.pkt\r\n"}},
       RequestRow("Pollen", "Immediate"),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"},
        {"09900001.flo", "^/spool/a.pkt\r\n"},
        {"09900001.ilo", ""}}},
      {"deleting the poll removes the empty flow files, not the full ones",
       {{"09900001.flo", ""}, {"09900001.clo", ""}, {"09900001.ilo", "x\r\n"}},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.ilo", "x\r\n"}}},
      {"nothing left: the .req goes",
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.ilo", ""}},
       BlankRow(),
       {},
       {}},
      {"an existing flow file in other case is the one kept",
       {{"09900001.CLO", ""}},
       RequestRow("Pollen", "Crash    "),
       {},
       {{"09900001.CLO", ""}}},
  };
  for (const Case& c : cases) {
    EmptyOutbound();
    for (const auto& file : other) WriteFileBytes(Outb(file.first), file.second);
    for (const auto& file : c.before) WriteFileBytes(Outb(file.first), file.second);
    // No Load comes before the write in these cases, and the list alone decides what stands
    // afterwards: in "nothing left" the A.ZIP on disk goes although it was never read. How lines
    // that were read, or that turned up later, are treated is shown by MergeOnLeaving.
    BlankRequestList();
    SetRequestRow(0, c.poll);
    // Requests begin at row 1, because row 0 is the poll's.
    for (size_t i = 0; i < c.rows.size(); ++i) SetRequestRow(int(i) + 1, c.rows[i]);
    KeptQueueLines.clear();
    EXPECT_EQ(WriteQueueEntry(), 0) << c.what;
    Contents expected = c.after;
    expected.insert(other.begin(), other.end());
    EXPECT_EQ(DirectoryContents(Outb()), expected) << c.what;
  }
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

TEST_F(OutboundEntryTest, ExistingRequestFileInOtherCaseIsReplaced) {
  WriteFileBytes(Outb("09900001.REQ"), "A.ZIP\r\n");
  // Narrower than the usual permissions, so a replacement that did not take over the old file's
  // mode would be noticed. The name must last as well: a new .req beside the .REQ would show up in
  // the directory's contents.
  ASSERT_EQ(chmod(Outb("09900001.REQ").c_str(), 0600), 0);
  Load();
  // Row 1 holds the A.ZIP that Load has just read, so row 2 is the next free one.
  SetRequestRow(2, RequestRow("B.ZIP,PW", "Normal   "));
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()), (Contents{{"09900001.REQ", "A.ZIP\r\nB.ZIP !PW\r\n"}}));
  struct stat st;
  ASSERT_EQ(stat(Outb("09900001.REQ").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a file with passwords keeps its permissions";
}

TEST_F(OutboundEntryTest, OtherZonesGetTheirDirectoryWhenFirstNeeded) {
  // Zone 1 is not the own zone, so its files belong in outb.001; net 100 and node 36 are 0064 and
  // 0024 in hexadecimal.
  Target(1, 100, 36);
  // Nothing to write: no directory is made.
  EXPECT_EQ(RemoveQueueEntry(), 0);
  EXPECT_EQ(DirectoryEntries(root.path), (Names{"outb"}));
  SetRequestRow(1, RequestRow("A.ZIP", "Crash    "));
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(root.File("outb.001")),
            (Contents{{"00640024.req", "A.ZIP\r\n"}, {"00640024.clo", ""}}));
  EXPECT_TRUE(DirectoryContents(Outb()).empty());
  // An existing zone directory in other case is used as it is.
  ASSERT_EQ(mkdir(root.File("OUTB.003").c_str(), 0755), 0);
  // The Crash request set for the former target still stands in the list, so a change of target is
  // enough to have the same two kinds of file written for 3:1/2. No outb.003 may appear beside the
  // existing OUTB.003.
  Target(3, 1, 2);
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryEntries(root.File("OUTB.003")), (Names{"00010002.req", "00010002.clo"}));
  EXPECT_EQ(DirectoryEntries(root.path), (Names{"outb", "outb.001", "OUTB.003"}));
}

TEST_F(OutboundEntryTest, AddressThatTheOutboundCannotHold) {
  for (int zone : {2, 4096}) {
    ResetConsole();
    Target(zone, -1, 1);
    // Each pass fails for one reason of its own. With zone 2 it is the net of -1; with zone 4096,
    // one above the highest, net and node are made valid so that the zone alone is at fault.
    if (zone == 4096) Target(4096, 1, 1);
    SetRequestRow(1, RequestRow("A.ZIP", "Immediate"));
    // One key is enough, since the message ends in a plain pause and not in the J/N question:
    // trying again could not make the address fit.
    ScriptKeys({Key(' ')});
    EXPECT_EQ(WriteQueueEntry(), 1);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    std::string message = std::string("Adresse ") + TargetAddress.text +
                          Cp437Text(" passt nicht ins Outbound (Zone 0-4095, Netz/Node 0-65535)!");
    EXPECT_EQ(ScreenRowText(1).substr(0, message.size()), message);
    EXPECT_EQ(ScreenAttribute(1, 1), 12);
    EXPECT_TRUE(OnScreen("Weiter mit Taste..."));
    EXPECT_EQ(DirectoryEntries(root.path), (Names{"outb"}));
    EXPECT_TRUE(DirectoryEntries(Outb()).empty());
    // The filelist request says so once.
    ResetConsole();
    ScriptKeys({Key(' ')});
    EXPECT_EQ(WriteFileListRequest(), 1);
    EXPECT_EQ(ScriptedKeysLeft(), 0u);
    EXPECT_EQ(ScreenRowText(1).substr(0, message.size()), message);
    // Message in row 1, pause in row 2 and nothing in row 3: a second report from the writing half
    // of the request would have landed there.
    EXPECT_EQ(ScreenRowText(2).substr(0, 19), "Weiter mit Taste...");
    EXPECT_EQ(ScreenRowText(3), std::string(80, ' '));
    EXPECT_TRUE(DirectoryEntries(Outb()).empty());
  }
}

// Without OUTBOUND the queue is D'Bridge's: the outbound is not looked at.
TEST_F(OutboundEntryTest, WithoutOutboundNothingIsTouched) {
  OutboundDirectory.clear();
  QueueDirectory = root.File("queue");
  ASSERT_EQ(mkdir(QueueDirectory.c_str(), 0755), 0);
  // The working directory is moved into the outbound on purpose. If the empty OutboundDirectory
  // were taken for the current directory, the .req planted here would be read into the list or
  // changed by the write.
  ASSERT_EQ(chdir(Outb().c_str()), 0);
  WriteFileBytes(Outb("09900001.req"), "A.ZIP\r\n");
  MakeQueueEntryName(2, 2448, 1);
  EXPECT_STREQ(QueueEntryName, "Q-0021W0.001");
  Load();
  EXPECT_EQ(RequestCount, 0);
  SetRequestRow(1, RequestRow("B.ZIP", "Immediate"));
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()), (Contents{{"09900001.req", "A.ZIP\r\n"}}));
  // The same Immediate request, in D'Bridge's form: the flavour stands in the line itself, so no
  // flow file is needed.
  EXPECT_EQ(DirectoryContents(QueueDirectory), (Contents{{"Q-0021W0.001", "I F B.ZIP\r\n"}}));
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
  // A global that outlives the test, so it is emptied again.
  QueueDirectory.clear();
}

// The failure as the D'Bridge queue says it: the message with the whole
// path, the cause on a row of its own (when there is one), then the
// question, all in light red.
void ExpectRetryPrompt(const std::string& message, const std::string& path = "",
                       const char* cause = nullptr) {
  // Fills a line up to the end of its last row, with a line break counted in: 50 characters become
  // 80 and 100 become 160. A line of exactly 80 becomes 160 as well, because the break after a
  // full row leaves an empty one.
  auto padded = [](const std::string& line) {
    std::string text = line;
    text.resize((text.size() / 80 + 1) * 80, ' ');
    return text;
  };
  // The message is turned into the screen's character set, while the path is expected byte for
  // byte as it was built.
  std::string want = padded(Cp437Text(message.c_str()) + path);
  if (cause != nullptr) want += padded(Cp437Text(cause));
  want += "Nochmal versuchen? (J/N)";
  EXPECT_EQ(ScreenText().substr(0, want.size()), want);
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
}

TEST_F(OutboundEntryTest, MailerAtWorkWritesNothing) {
  // A .bsy in either case and a .csy each keep FLOX away from the node.
  for (const char* lock : {"09900001.bsy", "09900001.BSY", "09900001.csy"}) {
    ResetConsole();
    EmptyOutbound();
    // A running mailer's lock: process 1 always runs.
    const Contents before = {{lock, "1\n"}, {"09900001.req", "OLD.ZIP\r\n"},
                             {"09900001.flo", ""}};
    for (const auto& file : before) WriteFileBytes(Outb(file.first), file.second);
    BlankRequestList();
    SetRequestRow(0, RequestRow("Pollen", "Immediate"));
    SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
    // The x is passed over and the n ends the question. ExpectRetryPrompt checks that both were
    // taken.
    ScriptKeys({Key('x'), Key('n')});  // other keys do not answer
    EXPECT_EQ(WriteQueueEntry(), 1) << lock;
    ExpectRetryPrompt("2:2448/1 ist gerade beim Mailer in Arbeit (BSY)");
    EXPECT_EQ(DirectoryContents(Outb()), before) << lock;
    // Leaving with nothing does not touch the node either.
    BlankRequestList();
    // Esc counts as a no. With an empty list this call would otherwise delete the .req and the
    // empty .flo, so unchanged contents show that the lock is respected for deleting too.
    ScriptKeys({Key(kKeyEsc)});
    EXPECT_EQ(RemoveQueueEntry(), 1) << lock;
    EXPECT_EQ(DirectoryContents(Outb()), before) << lock;
  }
}

TEST_F(OutboundEntryTest, TryingAgainAfterTheMailerLeft) {
  WriteFileBytes(Outb("09900001.bsy"), "1\n");  // a running mailer's lock
  vanishingBusyFile = Outb("09900001.bsy");
  auto savedHandler = ScriptExhaustedHandler;
  // No key is scripted, so the first wait for an answer finds the script dry and calls this
  // handler. That places the end of the mailer's session between the failed try and the second
  // one.
  ScriptExhaustedHandler = MailerLeavesThenJ;
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  int result = WriteQueueEntry();
  // Put back before the checks, so that later tests do not run into this handler.
  ScriptExhaustedHandler = savedHandler;
  EXPECT_EQ(result, 0);
  ExpectRetryPrompt("2:2448/1 ist gerade beim Mailer in Arbeit (BSY)");
  // FLOX's own .bsy is gone again.
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.req", "NEW.ZIP\r\n"}, {"09900001.ilo", ""}}));
}

TEST_F(OutboundEntryTest, FailedWriteKeepsTheOldFilesAndRemovesFloxsLock) {
  const std::string old = "OLD.ZIP !PW\r\n";
  WriteFileBytes(Outb("09900001.req"), old);
  Load();
  SetRequestRow(0, RequestRow("Pollen", "Crash    "));
  SetRequestRow(2, RequestRow("A-LONG-NAME-FOR-A-FILE.ZIP", "Crash    "));
  ScriptKeys({Key('N')});
  int result;
  {
    // The new .req would need 41 bytes, 13 for the old line and 28 for the long name, so its write
    // fails at 12 while the short lock file still fits. The limit ends with this block, which lets
    // the second write below succeed.
    FileSizeLimit limit(12);  // room for the .bsy, not for the new .req
    result = WriteQueueEntry();
  }
  EXPECT_EQ(result, 1);
  ExpectRetryPrompt("Fehler beim Öffnen von ", Outb("09900001.req"),
                    "Die Datei überschreitet die erlaubte Dateigröße.");
  // The old text is whole, no .bsy is left, and there is no .clo either: the poll is not set up
  // for requests that could not be written.
  EXPECT_EQ(DirectoryContents(Outb()), (Contents{{"09900001.req", old}}));
  // And the same write goes through once the disk has room again.
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.req", "OLD.ZIP !PW\r\nA-LONG-NAME-FOR-A-FILE.ZIP\r\n"},
                      {"09900001.clo", ""}}));
}

TEST_F(OutboundEntryTest, ThingsInTheWay) {
  // A directory of the needed flow file's name (any case): FLOX makes no flow
  // file beside it and leaves it alone.
  ASSERT_EQ(mkdir(Outb("09900001.ILO").c_str(), 0755), 0);
  SetRequestRow(0, RequestRow("Pollen", "Immediate"));
  SetRequestRow(1, RequestRow("A.ZIP", "Normal   "));
  // The write counts as done although no poll could be made; the requests are in the .req.
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.ILO", "<dir>"}, {"09900001.req", "A.ZIP\r\n"}}));
  // Out of the way before the second half, which reuses the two rows for a node in zone 1. There
  // the obstacle is the zone directory itself, and that is a failure with a question.
  rmdir(Outb("09900001.ILO").c_str());
  // A plain file where the zone directory should be.
  Target(1, 1, 1);
  WriteFileBytes(root.File("outb.001"), "not a directory");
  ScriptKeys({Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  ExpectRetryPrompt("Fehler beim Öffnen von ", root.File("outb.001"),
                    "Ein Teil des Pfades ist kein Verzeichnis.");
  EXPECT_EQ(ReadFileBytes(root.File("outb.001")), "not a directory");
}

TEST_F(OutboundEntryTest, UnreadableRequestFileIsNeverReplaced) {
  // A directory under the .req's name cannot be read as a file by any user, root included, which
  // taking away read permission would not ensure. The file inside it shows at the end that nothing
  // was cleared out or replaced.
  ASSERT_EQ(mkdir(Outb("09900001.req").c_str(), 0755), 0);
  WriteFileBytes(Outb("09900001.req/inside"), "x");
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 0);
  std::string message = "Fehler beim Lesen von " + Outb("09900001.req");
  EXPECT_EQ(ScreenText().substr(0, message.size()), message);
  EXPECT_TRUE(OnScreen("Unter diesem Namen steht ein Verzeichnis."));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_TRUE(QueueEntryUnreadable());
  // Leaving the visit writes nothing and asks nothing.
  ResetConsole();
  SetRequestRow(0, RequestRow("Pollen", "Immediate"));
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  // No key is scripted here: after a failed read both calls give up at once, since what the .req
  // holds is unknown and writing the list would lose it.
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(RemoveQueueEntry(), 1);
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
  // A .req that turns unreadable after a good read is not merged into.
  ASSERT_EQ(rename(Outb("09900001.req").c_str(), Outb("away").c_str()), 0);
  // With the directory moved away this read succeeds and finds nothing queued, which lifts the
  // block on writing. The directory then comes back, so the failure is met by the second read that
  // the write itself makes, and this time the user is asked.
  Load();
  ASSERT_EQ(rename(Outb("away").c_str(), Outb("09900001.req").c_str()), 0);
  ScriptKeys({Key('N')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  ExpectRetryPrompt("Fehler beim Lesen von ", Outb("09900001.req"),
                    "Unter diesem Namen steht ein Verzeichnis.");
  EXPECT_EQ(DirectoryContents(Outb()), (Contents{{"09900001.req", "<dir>"}}));
  EXPECT_EQ(ReadFileBytes(Outb("09900001.req/inside")), "x");
}

TEST_F(OutboundEntryTest, MissingOutbound) {
  OutboundDirectory = "nowhere";
  SetRequestRow(1, RequestRow("A.ZIP", "Immediate"));
  // The outbound itself is not made when it is missing, unlike a zone directory. A wrong setting
  // thus leads to a question and not to a new directory that no mailer looks into.
  ScriptKeys({Key('N')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  ExpectRetryPrompt("Fehler beim Öffnen von ", root.File("nowhere"), "Das Verzeichnis gibt es nicht.");
  EXPECT_EQ(DirectoryEntries(root.path), (Names{"outb"}));
}

TEST_F(OutboundEntryTest, MoreThan22RequestsAreKept) {
  std::string text;
  // Two more than the 22 request rows. FILE101 to FILE122 fill the list, and the last two become
  // kept lines. As kept lines are written behind the rows, the file comes back in its old order,
  // byte for byte.
  for (int i = 1; i <= 24; ++i) text += "FILE" + std::to_string(100 + i) + ".ZIP\r\n";
  WriteFileBytes(Outb("09900001.req"), text);
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 22);
  EXPECT_TRUE(OnScreen(Cp437Text("Zu viele Einträge!")));
  EXPECT_EQ(KeptQueueLines, (std::vector<std::string>{"FILE123.ZIP", "FILE124.ZIP"}));
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ReadFileBytes(Outb("09900001.req")), text);
}

TEST_F(OutboundEntryTest, RemoveKeepsForeignLines) {
  WriteFileBytes(Outb("09900001.req"), "A.ZIP\r\nB.ZIP +77\r\n");
  WriteFileBytes(Outb("09900001.ilo"), "");
  Load();
  // Stands for the user deleting everything on the screen. A.ZIP and the empty .ilo go with it;
  // the "+77" line was never shown as a row, so it stays.
  BlankRequestList();
  EXPECT_EQ(RemoveQueueEntry(), 0);
  EXPECT_EQ(DirectoryContents(Outb()), (Contents{{"09900001.req", "B.ZIP +77\r\n"}}));
  Load();
  // The line was read by the Load above and is now dropped from the kept lines, so the merge takes
  // it as deleted. With no line left, the .req itself is removed.
  KeptQueueLines.clear();
  EXPECT_EQ(RemoveQueueEntry(), 0);
  EXPECT_TRUE(DirectoryContents(Outb()).empty());
}

// Leaving the request screen while binkd or another program changed the
// node's files: the files at entry, the files when leaving, the list the user
// left, and the node's files then.
TEST_F(OutboundEntryTest, MergeOnLeaving) {
  struct Case {
    const char* what;
    Contents entry, now;
    std::string poll;
    std::vector<std::string> rows;
    Contents written;
  };
  // What was read at entry decides each line and the poll. Read and still in the list but gone
  // from disk means sent, so it is not written again; read but no longer in the list means deleted
  // by the user; on disk but never read means added meanwhile, so it stays. In the first case
  // C.ZIP is the visit's addition and goes before B.ZIP and OLD.ZIP, which came from outside.
  const Case cases[] = {
      {"lines appended meanwhile stay",
       {{"09900001.req", "A.ZIP\r\n"}},
       {{"09900001.req", "A.ZIP\r\nB.ZIP\r\nOLD.ZIP +5\r\n"}},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("C.ZIP", "Immediate")},
       {{"09900001.req", "A.ZIP\r\nC.ZIP\r\nB.ZIP\r\nOLD.ZIP +5\r\n"}, {"09900001.ilo", ""}}},
      {"sent and removed by binkd: only the visit's additions",
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.clo", ""}},
       {},
       RequestRow("Pollen", "Crash    "),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("C.ZIP", "Normal   ")},
       {{"09900001.req", "C.ZIP\r\n"}}},
      {"sent and removed, nothing added: nothing written",
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.ilo", ""}},
       {},
       RequestRow("Pollen", "Immediate"),
       {RequestRow("A.ZIP", "Normal   ")},
       {}},
      {"a poll another program made meanwhile stays",
       {{"09900001.req", "A.ZIP\r\n"}},
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.clo", ""}},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.clo", ""}}},
      {"the poll deleted after a Crash visit: no flow file left",
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.clo", ""}},
       {{"09900001.req", "A.ZIP\r\n"}, {"09900001.clo", ""}},
       BlankRow(),
       {RequestRow("A.ZIP", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\n"}}},
      {"nothing changed: the same files",
       {{"09900001.req", "A.ZIP\r\nB.ZIP !PW\r\n"}, {"09900001.clo", ""}, {"09900001.flo", "x\r\n"}},
       {{"09900001.req", "A.ZIP\r\nB.ZIP !PW\r\n"}, {"09900001.clo", ""}, {"09900001.flo", "x\r\n"}},
       RequestRow("Pollen", "Crash    "),
       {RequestRow("A.ZIP", "Normal   "), RequestRow("B.ZIP,PW", "Normal   ")},
       {{"09900001.req", "A.ZIP\r\nB.ZIP !PW\r\n"}, {"09900001.clo", ""}, {"09900001.flo", "x\r\n"}}},
  };
  for (const Case& c : cases) {
    EmptyOutbound();
    for (const auto& file : c.entry) WriteFileBytes(Outb(file.first), file.second);
    // Must run between the two sets of files: it records the entry as the user saw it, and the
    // write later compares that with the files of "now".
    Load();
    EmptyOutbound();
    for (const auto& file : c.now) WriteFileBytes(Outb(file.first), file.second);
    // Clears the rows but leaves KeptQueueLines as Load filled it, since a user cannot change
    // those lines on the screen.
    BlankRequestList();
    SetRequestRow(0, c.poll);
    for (size_t i = 0; i < c.rows.size(); ++i) SetRequestRow(int(i) + 1, c.rows[i]);
    EXPECT_EQ(WriteQueueEntry(), 0) << c.what;
    EXPECT_EQ(DirectoryContents(Outb()), c.written) << c.what;
  }
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

// Each try resolves the outbound anew: one moved away and back while FLOX
// asked is found again (in its real case: the setting says OUTB, the
// directory is outb), and the entry read before it went keeps its lines.
TEST_F(OutboundEntryTest, OutboundMissingAtEntryAndBackOnRetry) {
  OutboundDirectory = "OUTB";
  WriteFileBytes(Outb("09900001.req"), "A.ZIP\r\nB.ZIP\r\n");
  const std::string away = root.File("away");
  ASSERT_EQ(rename(Outb().c_str(), away.c_str()), 0);
  ScriptKeys({Key(' ')});
  // Reads while the outbound is away, so nothing is known of A.ZIP and B.ZIP. At the write they
  // therefore count as lines added by others and are kept behind NEW.ZIP.
  Load();
  EXPECT_EQ(RequestCount, 0);
  SetRequestRow(1, RequestRow("NEW.ZIP", "Crash    "));
  int result;
  {
    KeyWaitHarness waits;
    // Runs when the write waits for its answer, that is after the first try has failed, so the j
    // leads to a second try that finds the directory again.
    AtKeyWait([this, &away] {
      ASSERT_EQ(rename(away.c_str(), Outb().c_str()), 0);
      ScriptKeys({Key('j')});
    });
    ResetConsole();
    result = WriteQueueEntry();
  }
  EXPECT_EQ(result, 0);
  // While no directory matches, the path is named as the setting spells it. The directory check
  // after it shows that no OUTB was made beside outb.
  ExpectRetryPrompt("Fehler beim Öffnen von ", root.File("OUTB"), "Das Verzeichnis gibt es nicht.");
  EXPECT_EQ(DirectoryEntries(root.path), (Names{"outb"}));
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.req", "NEW.ZIP\r\nA.ZIP\r\nB.ZIP\r\n"}, {"09900001.clo", ""}}));
}

TEST_F(OutboundEntryTest, FileListRequest) {
  std::string full;
  // 22 requests fill the list to its last row, so FILES has to go in as a kept line in the last
  // case.
  for (int i = 1; i <= 22; ++i) full += "FILE" + std::to_string(100 + i) + ".ZIP\r\n";
  struct Case {
    const char* what;
    Contents before, after;
  };
  // A filelist request always leaves an empty .ilo, whatever poll was there before. An existing
  // request is recognised in small letters and with a password, and is then left as it stands.
  const Case cases[] = {
      {"nothing queued", {}, {{"09900001.req", "FILES\r\n"}, {"09900001.ilo", ""}}},
      {"merged with the requests and kept lines",
       {{"09900001.req", "A.ZIP !PW\r\nOLD.ZIP +5\r\n"}},
       {{"09900001.req", "A.ZIP !PW\r\nFILES\r\nOLD.ZIP +5\r\n"}, {"09900001.ilo", ""}}},
      {"an existing FILES request is not repeated",
       {{"09900001.req", "files !pw\r\n"}},
       {{"09900001.req", "files !pw\r\n"}, {"09900001.ilo", ""}}},
      {"a Crash poll becomes Immediate",
       {{"09900001.clo", ""}},
       {{"09900001.req", "FILES\r\n"}, {"09900001.ilo", ""}}},
      {"a .flo that lists files stays",
       {{"09900001.flo", "a.pkt\r\n"}},
       {{"09900001.req", "FILES\r\n"}, {"09900001.flo", "a.pkt\r\n"}, {"09900001.ilo", ""}}},
      {"a full list takes it as a line of its own",
       {{"09900001.req", full}},
       {{"09900001.req", full + "FILES\r\n"}, {"09900001.ilo", ""}}},
  };
  for (const Case& c : cases) {
    EmptyOutbound();
    for (const auto& file : c.before) WriteFileBytes(Outb(file.first), file.second);
    // Kept lines of an earlier visit must not get into this node's .req; the call reads the node's
    // own entry first.
    KeptQueueLines = {"left over"};
    EXPECT_EQ(WriteFileListRequest(), 0) << c.what;
    EXPECT_EQ(DirectoryContents(Outb()), c.after) << c.what;
  }
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
}

}  // namespace

namespace {

// 1 MiB is the largest .req read: one of exactly that size comes back byte for
// byte behind its request, one a byte larger is reported and left alone.
TEST_F(OutboundEntryTest, RequestFileOfOneMebibyteIsReadAndOneByteMoreIsNot) {
  std::string content = "A.ZIP\r\n";
  while (content.size() < (1 << 20) - 9) content += "+OLD.ZIP 0\r\n";
  content.resize((1 << 20) - 2, '+');  // a line of '+' is no request
  content += "\r\n";
  ASSERT_EQ(content.size(), size_t(1) << 20);
  WriteFileBytes(Outb("09900001.req"), content);
  Load();
  EXPECT_FALSE(QueueEntryUnreadable());
  EXPECT_EQ(RequestCount, 1);
  EXPECT_EQ(ScreenText(), std::string(2000, ' '));
  // Goes into the row after A.ZIP. The expected text therefore has both requests first and then
  // the old content from byte 7 on, behind its "A.ZIP" line.
  SetRequestRow(2, RequestRow("B.ZIP", "Immediate"));
  ASSERT_EQ(WriteQueueEntry(), 0);
  // The requests, then every kept line as it was.
  EXPECT_EQ(ReadFileBytes(Outb("09900001.req")), "A.ZIP\r\nB.ZIP\r\n" + content.substr(7));

  ResetConsole();
  MakeQueueEntryName(2, 2448, 1);
  // One byte more, 1048577 in all, and the read fails as a whole: no part of the file is taken
  // over, not even the request at its start.
  WriteFileBytes(Outb("09900001.req"), content + "x");
  ScriptKeys({Key(' ')});
  Load();
  EXPECT_EQ(RequestCount, 0);
  EXPECT_TRUE(QueueEntryUnreadable());
  const std::string message = "Fehler beim Lesen von " + Outb("09900001.req");
  EXPECT_EQ(ScreenText().substr(0, message.size()), message);
  EXPECT_TRUE(OnScreen(Cp437Text("Die Datei überschreitet die erlaubte Dateigröße.")));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  // The earlier read failed, so this returns without a question, and the large file stays as it
  // is.
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(ReadFileBytes(Outb("09900001.req")), content + "x");
  // Once the file is back within the size, it reads again.
  WriteFileBytes(Outb("09900001.req"), content);
  Load();
  // The block on writing lasts until the next good read and needs no other reset.
  EXPECT_FALSE(QueueEntryUnreadable());
  EXPECT_EQ(RequestCount, 1);
}

}  // namespace
