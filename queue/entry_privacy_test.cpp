/*
 * Runs tables of whole file texts through the two password checks and compares the Readers value
 * each text yields. Every text is given as it would stand on disk, line breaks included, so the
 * splitting into lines is tested along with the scan of each line. No file is made.
 */
#include "queue/entry_privacy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// In the NAME REST,WORD case the scan starts at index 4 and stops at the blank at index 8, so it
// never gets to the comma.
TEST(EntryPrivacy, QueueEntriesWithAPassword) {
  const std::pair<const char*, Readers> cases[] = {
      {"", Readers::kAsUsual},
      {"I F FILES\r\n", Readers::kAsUsual},
      {"N F SECRET.ZIP,PW\r\n", Readers::kOwnerAndGroup},
      {"C P\r\nN F A.ZIP\r\nI F B.ZIP,GEHEIM\r\n", Readers::kOwnerAndGroup},
      {"H R AREAFIX,PASS -L\r\n", Readers::kOwnerAndGroup},  // an AREAFIX password
      {"N T OUT.PKT,X\n", Readers::kOwnerAndGroup},
      {"N T FILE.PKT\r\n", Readers::kAsUsual},
      {"N X A,B\r\n", Readers::kAsUsual},             // no kind that takes a password
      {"N F NAME REST,WORD\r\n", Readers::kAsUsual},  // the comma lies past the parameter
      {"N F\r\n", Readers::kAsUsual},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadersOfQueueEntry(c.first), c.second) << c.first;
}

TEST(EntryPrivacy, RequestFilesWithAPassword) {
  // In NAME!NOT the "!" follows a letter, so it begins no word; in !ODD it stands at index 0,
  // which counts as a word's start.
  const std::pair<const char*, Readers> cases[] = {
      {"", Readers::kAsUsual},
      {"FIRST.ZIP\r\n", Readers::kAsUsual},
      {"SECOND.ZIP !GEHEIM\r\n", Readers::kOwnerAndGroup},
      {"A.ZIP\r\nB.ZIP\t!pw +123\r\n", Readers::kOwnerAndGroup},
      {"NAME!NOT\r\n", Readers::kAsUsual},
      {"!ODD\r\n", Readers::kOwnerAndGroup},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadersOfRequestFile(c.first), c.second) << c.first;
}

}  // namespace
