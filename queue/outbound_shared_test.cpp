// The outbound shared with a mailer of another user: what FLOX makes there
// belongs to the outbound's group and stays usable for the mailer.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "queue/outbound_entry.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

namespace {

using Contents = std::map<std::string, std::string>;

constexpr gid_t kShared = 4343;  // the group the mailer shares with the user
constexpr uid_t kUser = 65534;   // the user of FLOX, a member of kShared

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(OutboundShared, AZoneDirectoryAndTheFilesInItBelongToTheOutboundsGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  TempDir root;
  KeepCurrentDirectory keepDirectory;
  ResetConsole();
  // The outbound: setgid 2770 in the shared group. Its parent lets the group
  // make directories but gives them no group of its own.
  ASSERT_EQ(chown(root.path.c_str(), 0, kShared), 0);
  ASSERT_EQ(chmod(root.path.c_str(), 0770), 0);
  const std::string outb = root.File("outb");
  ASSERT_EQ(mkdir(outb.c_str(), 0700), 0);
  ASSERT_EQ(chown(outb.c_str(), 0, kShared), 0);
  ASSERT_EQ(chmod(outb.c_str(), 02770), 0);
  StartDirectory = root.path;
  StartDrive = StartDirectory.substr(0, 2);
  OutboundDirectory = "outb";
  strcpy(BossAddressText, "2:2448/1");
  TargetAddress = {1, 100, 36, "1:100/36"};  // another zone: outb.001
  MakeQueueEntryName(1, 100, 36);
  BlankRequestList();
  SetRequestRow(1, RequestRow("A.ZIP,Pw", "Crash    "));
  KeptQueueLines.clear();
  const int code = ExitCodeAsUser(kUser, kUser, int(kShared), [] {
    umask(022);
    return WriteQueueEntry();
  });
  OutboundDirectory.clear();
  ASSERT_EQ(code, 0);
  const std::string zone = root.File("outb.001");
  EXPECT_EQ(DirectoryContents(zone),
            (Contents{{"00640024.req", "A.ZIP !Pw\r\n"}, {"00640024.clo", ""}}));
  const struct stat dir = StatOf(zone);
  EXPECT_EQ(dir.st_mode & 07777, 02770u) << "the outbound's bits, not the user's umask";
  EXPECT_EQ(dir.st_gid, kShared);
  EXPECT_EQ(dir.st_uid, kUser);
  // The files take the directory's group and its read and write bits, so
  // the mailer reads the .req and marks what it sent in the flow file.
  for (const char* name : {"00640024.req", "00640024.clo"}) {
    const struct stat file = StatOf(zone + "/" + name);
    EXPECT_EQ(file.st_gid, kShared) << name;
    EXPECT_EQ(file.st_mode & 07777, 0660u) << name;
  }
}

}  // namespace
