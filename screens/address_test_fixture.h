// Test fixture of the address screen: a small nodelist with its index in a
// temporary program directory, a box table, and checkpoints that run while
// the screen waits for a key.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "common/text.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "nodelist/node_index.h"
#include "nodelist/node_index_fixture.h"
#include "screens/address_screen.h"

// ---- Keys and screen cells

inline void Script(const std::vector<KeyPair>& keys) {
  for (KeyPair key : keys) ScriptKeys({key});
}

// A text typed and Enter.
inline void ScriptAnswer(const char* text) {
  ScriptText(text);
  ScriptKeys({kEnter});
}

inline void ScriptDowns(int count) {
  for (int i = 0; i < count; ++i) ScriptKeys({kDown});
}

// count cells of a screen row from a 1-based column.
inline std::string Cells(int row, int column, int count) {
  return ScreenRowText(row).substr(column - 1, count);
}

// The counter of the status line (columns 75-80).
inline std::string StatusNumber() { return Trimmed(Cells(25, 75, 6)); }

// The status text from column 21.
inline std::string StatusText() { return Trimmed(Cells(25, 21, 54)); }

inline void ExpectAttribute(int row, int first, int last, uint8_t attribute) {
  for (int c = first; c <= last; ++c)
    EXPECT_EQ(ScreenAttribute(row, c), attribute) << "row " << row << " column " << c;
}

// The message for an address that cannot be chosen: on a row of its own, in
// light red, the key wait's line under it.
inline void ExpectInvalidAddressShown(const std::string& address) {
  const std::string message = Cp437Text("Ungültige Adresse: ") + address;
  const int row = RowHolding(message);
  ASSERT_TRUE(row >= 1 && row < 25) << "no message for " << address;
  EXPECT_EQ(TrimmedRow(row), message);
  EXPECT_EQ(ScreenAttribute(row, 1), 12);
  EXPECT_EQ(TrimmedRow(row + 1), "Weiter mit Taste...");
}

inline std::string HelpHint() { return Cp437Text("Für Hilfe <F1> drücken"); }

// ---- Nodelists

// A nodelist of twelve lines (0 to 11), CR LF and a closing Ctrl-Z:
//  0 comment          4 Region 2:24/0     8 node 2:246/31
//  1 empty comment    5 Host 2:246/0      9 Host 2:2410/0
//  2 Zone 2:2/0       6 node 2:246/12    10 node 2:2410/100
//  3 comment          7 Hub 2:246/30     11 Pvt 2:2410/101 (the last line)
inline const char* kSmallNodelist =
    ";A FidoNet Nodelist for Friday, May 2, 2014 -- Day number 122 : 22374\r\n"
    ";\r\n"
    "Zone,2,Europe,Somewhere,Zone_Coordinator,-Unpublished-,300,CM\r\n"
    ";S Region comment\r\n"
    "Region,24,Germany,Berlin,Region_Coord,49-30-1,300,CM\r\n"
    "Host,246,Net_246_Host,Berlin,Host_Sysop,49-30-2,300,CM\r\n"
    ",12,Example_Box,Some_Town,Sysop_Name,49-30-999,300,XA\r\n"
    "Hub,30,Hub_Thirty,Other_Town,Hub_Sysop,49-30-3,300,CM\r\n"
    ",31,Second_Box,Fernstadt,Another_Sysop,49-30-4,300,CM\r\n"
    "Host,2410,Net_2410,Hamburg,Host_Two,49-40-1,300,CM\r\n"
    ",100,Boss_Box,Hamburg,Boss_Sysop,49-40-2,300,CM\r\n"
    "Pvt,101,Private_Box,Lastville,Last_Sysop,-Unpublished-,300,CM\r\n"
    "\x1a";

// A nodelist of `lines` lines: a comment, a Zone line, a Host line for net
// 100 and then the nodes 3, 4, ... of net 100, named Box_<n> in Town_<n>.
inline std::string MakeLongNodelist(int lines) {
  std::string text = ";A long nodelist\r\nZone,2,Europe,Here,Coord,-Unpublished-,300,CM\r\n"
                     "Host,100,Net_Hundred,There,Host_Sysop,1-2-3,300,CM\r\n";
  for (int n = 3; n < lines; ++n) {
    const std::string number = std::to_string(n);
    text += "," + number + ",Box_" + number + ",Town_" + number + ",Sysop_" + number +
            ",1-2-" + number + ",300,CM\r\n";
  }
  return text;
}

// Everything the address screen reads, set up afresh for each test.
class AddressScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(dir_.path);
    FileListDirectory = dir_.path + "/";
    QueueDirectory = dir_.path + "/";
    NoNodelistYet("");
    BoxCount = 0;
    for (auto& entry : BoxTable) entry = BoxEntry{};
    TargetAddress = TargetAddressRecord{2, 2410, 100, "2:2410/100"};
    SetTitle(NodelistTitle, "NODELIST.122");
    SetTitle(BoxListTitle, "Fido-Adressen, Boxnamen und Filelisten");
  }

  void TearDown() override { EXPECT_EQ(KeyWaitStepsLeft(), 0u) << "checkpoints left unreached"; }

  // Writes the nodelist as NODELIST.122 and loads (builds) its index.
  void UseNodelist(const std::string& text) {
    nodelistPath_ = dir_.File("NODELIST.122");
    WriteFileBytes(nodelistPath_, text);
    NodelistPath = dir_.path + "/NODELIST.*";
    NodelistAvailable = false;
    LoadNodeIndex();
    ASSERT_TRUE(NodelistAvailable);
    ResetConsole();
  }

  // Appends an entry to the box table.
  void AddEntry(const char* address, const char* fileList, const char* boxName = "") {
    BoxEntry& entry = BoxTable[BoxCount++];
    CopyText(entry.address, address, sizeof entry.address - 1);
    CopyText(entry.fileList, fileList, sizeof entry.fileList - 1);
    CopyText(entry.boxName, boxName, sizeof entry.boxName - 1);
  }

  // The box table holds one entry for each address, with that address, in
  // this order.
  static void ExpectAddresses(std::initializer_list<const char*> addresses) {
    ASSERT_EQ(BoxCount, static_cast<int>(addresses.size()));
    int index = 0;
    for (const char* address : addresses) {
      EXPECT_STREQ(BoxTable[index].address, address) << "entry " << index;
      ++index;
    }
  }

  // The TargetAddress holds these three numbers.
  static void ExpectTarget(int zone, int net, int node) {
    EXPECT_EQ(TargetAddress.zone, zone);
    EXPECT_EQ(TargetAddress.net, net);
    EXPECT_EQ(TargetAddress.node, node);
  }

  // The entry at index holds these fields (nullptr: that field is not looked at).
  static void ExpectEntry(int index, const char* address, const char* fileList, const char* boxName) {
    const BoxEntry& entry = BoxTable[index];
    if (address != nullptr) {
      EXPECT_STREQ(entry.address, address) << "entry " << index;
    }
    if (fileList != nullptr) {
      EXPECT_STREQ(entry.fileList, fileList) << "entry " << index;
    }
    if (boxName != nullptr) {
      EXPECT_STREQ(entry.boxName, boxName) << "entry " << index;
    }
  }

  // Runs when the scripted keys run out while the screen waits for a key: the
  // next checkpoint looks at the screen and scripts the keys that follow.
  void At(std::function<void()> checkpoint) { AtKeyWait(std::move(checkpoint)); }

  // The 80 characters of a title row: a text from column 1, "Zieladresse: "
  // from column 53 and the TargetAddress text from column 66.
  static void SetTitle(char* title, const char* left) {
    std::memset(title, ' ', 80);
    title[80] = '\0';
    std::memcpy(title, left, std::min<size_t>(std::strlen(left), 52));
    std::memcpy(title + 52, "Zieladresse: ", 13);
    std::memcpy(title + 65, "2:2410/100", 10);
  }

  // True when this process holds the file open.
  static bool FileHeldOpen(const std::string& path) {
    char wanted[PATH_MAX];
    if (realpath(path.c_str(), wanted) == nullptr) return false;
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(fds)) {
      char target[PATH_MAX];
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      ssize_t got = readlink(link.c_str(), target, sizeof target - 1);
      if (got <= 0) continue;
      target[got] = '\0';
      if (std::strcmp(target, wanted) == 0) found = true;
    }
    closedir(fds);
    return found;
  }

  TempDir dir_;
  std::string nodelistPath_;
  EmptyNodeIndex index_;
  KeyWaitHarness waits_;
};
