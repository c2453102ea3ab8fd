#include "queue/stale_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/outbound_entry.h"
#include "queue/outbound_lock.h"
#include "queue/outbound_test_fixture.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

namespace {

using Contents = std::map<std::string, std::string>;

constexpr time_t kHour = 3600;

// The id of a process that ran and has ended: no process of this machine
// holds it (until the system hands it out again, far later).
long EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return long(child);
}

// A running process that is not FLOX: init.
constexpr long kRunningProcess = 1;

std::string PidText(long pid) { return std::to_string(pid) + "\n"; }

// Every test has the outbound of OutboundTest.
class StaleLockTest : public OutboundTest {
 protected:
  // A .bsy with that text, last touched age seconds ago.
  void PutLock(const std::string& text, time_t age, const std::string& name = "09900001.bsy") {
    WriteFileBytes(Outb(name), text);
    SetModifiedTime(Outb(name), time(nullptr) - age);
  }
};

TEST_F(StaleLockTest, WhichLockIsStale) {
  const long ended = EndedProcessId();
  struct Case {
    const char* what;
    std::string text;
    time_t age;
    bool stale;
    bool processGone;
  };
  const Case cases[] = {
      {"a running mailer's", PidText(kRunningProcess), 1 * kHour, false, false},
      {"a running mailer's, untouched for 12 hours", PidText(kRunningProcess), 12 * kHour, true,
       false},
      {"a running mailer's, touched in the future", PidText(kRunningProcess), -kHour, false, false},
      {"an ended process's", PidText(ended), 60, true, true},
      {"an ended process's, blanks and CR LF around", " " + std::to_string(ended) + " \r\n", 60,
       true, true},
      {"FLOX's own, left over", PidText(long(getpid())), 60, true, true},
      {"an empty one", "", 11 * kHour, false, false},
      {"an empty one, 12 hours old", "", 12 * kHour + 5, true, false},
      {"text that is no process id", "binkd\n", 60, false, false},
      {"process id 0", "0\n", 60, false, false},
      {"a number too long for a process id", "12345678901\n", 60, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutLock(c.text, c.age);
    StaleLock stale;
    EXPECT_EQ(FindStaleLock(Outb(), "09900001", time(nullptr), stale), c.stale);
    if (!c.stale) continue;
    EXPECT_EQ(stale.path, Outb("09900001.bsy"));
    EXPECT_EQ(stale.processGone, c.processGone);
    EXPECT_NEAR(double(stale.age), double(c.age), 5.0);
  }
  unlink(Outb("09900001.bsy").c_str());
  StaleLock none;
  EXPECT_FALSE(FindStaleLock(Outb(), "09900001", time(nullptr), none)) << "no .bsy at all";
  // A lock in other letter case is the node's lock too.
  PutLock(PidText(ended), 60, "09900001.BSY");
  StaleLock upper;
  ASSERT_TRUE(FindStaleLock(Outb(), "09900001", time(nullptr), upper));
  EXPECT_EQ(upper.path, Outb("09900001.BSY"));
  EXPECT_EQ(upper.pid, ended);
}

TEST_F(StaleLockTest, AnUnreadableYoungLockIsLive) {
  ASSERT_EQ(mkfifo(Outb("09900001.bsy").c_str(), 0644), 0);  // cannot be read as a file
  StaleLock stale;
  EXPECT_FALSE(FindStaleLock(Outb(), "09900001", time(nullptr), stale));
  EXPECT_TRUE(FindStaleLock(Outb(), "09900001", time(nullptr) + 13 * kHour, stale))
      << "untouched for 12 hours it is stale all the same";
}

TEST_F(StaleLockTest, AgeTexts) {
  const std::pair<time_t, const char*> cases[] = {
      {-5, "0 Sek."},
      {42, "42 Sek."},
      {60, "1 Min."},
      {17 * 60 + 59, "17 Min."},
      {kHour, "1 Std. 0 Min."},
      {13 * kHour + 5 * 60, "13 Std. 5 Min."},
      {47 * kHour + 59 * 60, "47 Std. 59 Min."},
      {3 * 24 * kHour + 2 * kHour + 7, "3 Tage 2 Std."},
  };
  for (const auto& c : cases) EXPECT_EQ(LockAgeText(c.first), c.second) << c.first;
}

TEST_F(StaleLockTest, TheQuestionAndItsAnswers) {
  const long ended = EndedProcessId();
  // J: the lock is removed.
  PutLock(PidText(ended), 13 * kHour + 5 * 60);
  ScriptKeys({Key('x'), Key('j')});  // other keys do not answer
  EXPECT_TRUE(OfferToRemoveStaleLock(Outb(), "09900001"));
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_FALSE(FileExists(Outb("09900001.bsy")));
  EXPECT_EQ(TrimmedRow(1), "Verwaiste Sperre " + Outb("09900001.bsy"));
  EXPECT_EQ(ScreenAttribute(1, 1), 12);
  EXPECT_EQ(TrimmedRow(2), Cp437Text("(13 Std. 5 Min. alt, der Prozess ") + std::to_string(ended) +
                               Cp437Text(" läuft nicht mehr)."));
  EXPECT_EQ(TrimmedRow(3), "Sperre entfernen und schreiben? (J/N) Ja");
  // N: the lock stays.
  ResetConsole();
  PutLock(PidText(kRunningProcess), 20 * kHour);
  ScriptKeys({Key('n')});
  EXPECT_FALSE(OfferToRemoveStaleLock(Outb(), "09900001"));
  EXPECT_EQ(ReadFileBytes(Outb("09900001.bsy")), PidText(kRunningProcess));
  EXPECT_EQ(TrimmedRow(2), "(20 Std. 0 Min. alt, seit mindestens 12 Stunden nicht mehr erneuert).");
  EXPECT_EQ(TrimmedRow(3), "Sperre entfernen und schreiben? (J/N) Nein");
  // A live lock: no word, no key taken, nothing touched.
  ResetConsole();
  PutLock("", 60);
  ScriptKeys({Key('j')});
  EXPECT_FALSE(OfferToRemoveStaleLock(Outb(), "09900001"));
  EXPECT_EQ(ScriptedKeysLeft(), 1u);
  EXPECT_EQ(TrimmedRow(1), "");
  EXPECT_TRUE(FileExists(Outb("09900001.bsy")));
  ClearScriptedKeys();
}

TEST_F(StaleLockTest, ALockTouchedMeanwhileLivesAgain) {
  PutLock(PidText(kRunningProcess), 13 * kHour);
  StaleLock stale;
  ASSERT_TRUE(FindStaleLock(Outb(), "09900001", time(nullptr), stale));
  SetModifiedTime(Outb("09900001.bsy"), time(nullptr));  // the mailer touches it
  errno = 0;
  EXPECT_FALSE(RemoveStaleLock(stale));
  EXPECT_EQ(errno, EAGAIN);
  EXPECT_TRUE(FileExists(Outb("09900001.bsy")));
  // Another lock under the same name (made anew meanwhile) is not that file.
  PutLock(PidText(kRunningProcess), 13 * kHour);
  ASSERT_TRUE(FindStaleLock(Outb(), "09900001", time(nullptr), stale));
  // The old file stays elsewhere, so its inode is not handed out again.
  rename(Outb("09900001.bsy").c_str(), Outb("old.keep").c_str());
  WriteFileBytes(Outb("09900001.tmp"), PidText(kRunningProcess));
  rename(Outb("09900001.tmp").c_str(), Outb("09900001.bsy").c_str());
  SetModifiedTime(Outb("09900001.bsy"), stale.modified);
  EXPECT_FALSE(RemoveStaleLock(stale));
  EXPECT_TRUE(FileExists(Outb("09900001.bsy")));
}

TEST_F(StaleLockTest, ALockThatCannotBeRemovedIsReported) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  // Root's outbound: the unprivileged user nobody may read but not remove.
  ASSERT_EQ(chmod(root.path.c_str(), 0755), 0);
  PutLock(PidText(EndedProcessId()), 60);
  const std::string path = Outb("09900001.bsy");
  const int code = ExitCodeAsNobody([&] {
    ScriptKeys({Key('j')});
    const bool removed = OfferToRemoveStaleLock(Outb(), "09900001");
    const bool reported =
        TrimmedRow(4) == Cp437Text("Fehler beim Löschen von ") + path &&
        TrimmedRow(5) == Cp437Text("Keine Berechtigung für die Datei oder ihr Verzeichnis.");
    return !removed && reported ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(FileExists(path));
}

TEST_F(StaleLockTest, SavingPastAStaleLock) {
  const long ended = EndedProcessId();
  const Contents old = {{"09900001.req", "OLD.ZIP\r\n"}};
  SetRequestRow(1, RequestRow("NEW.ZIP", "Immediate"));
  // J: the stale lock goes, the node's files are written at once.
  WriteFileBytes(Outb("09900001.req"), "OLD.ZIP\r\n");
  PutLock(PidText(ended), 60);
  ScriptKeys({Key('j')});
  EXPECT_EQ(WriteQueueEntry(), 0);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.req", "NEW.ZIP\r\n"}, {"09900001.ilo", ""}}));
  EXPECT_EQ(TrimmedRow(3), "Sperre entfernen und schreiben? (J/N) Ja");
  // N: as for a busy node, the question to try again; N there writes nothing.
  ResetConsole();
  for (const auto& file : DirectoryContents(Outb())) unlink(Outb(file.first).c_str());
  WriteFileBytes(Outb("09900001.req"), "OLD.ZIP\r\n");
  PutLock(PidText(ended), 60);
  ScriptKeys({Key('n'), Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(TrimmedRow(3), "Sperre entfernen und schreiben? (J/N) Nein");
  EXPECT_EQ(TrimmedRow(4), "2:2448/1 ist gerade beim Mailer in Arbeit (BSY)");
  EXPECT_EQ(TrimmedRow(5), "Nochmal versuchen? (J/N) Nein");
  EXPECT_EQ(DirectoryContents(Outb()),
            (Contents{{"09900001.bsy", PidText(ended)}, {"09900001.req", "OLD.ZIP\r\n"}}));
  // A live lock asks nothing but whether to try again.
  ResetConsole();
  PutLock(PidText(kRunningProcess), 60);
  ScriptKeys({Key('n')});
  EXPECT_EQ(WriteQueueEntry(), 1);
  EXPECT_EQ(ScriptedKeysLeft(), 0u);
  EXPECT_EQ(TrimmedRow(1), "2:2448/1 ist gerade beim Mailer in Arbeit (BSY)");
  EXPECT_EQ(ReadFileBytes(Outb("09900001.bsy")), PidText(kRunningProcess));
}

}  // namespace
