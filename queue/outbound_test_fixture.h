// Test fixture of the outbound: every test has an outbound of its own
// (OUTBOUND "outb", relative to the start directory, which is a temporary
// directory), BOSS 2:2448/1 and that node as destination.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/address.h"
#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/key_source.h"
#include "queue/outbound_entry.h"
#include "queue/queue.h"
#include "queue/request_list.h"
#include "queue/request_list_fixture.h"

class OutboundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ClearScriptedKeys();
    StartDirectory = root.path;
    StartDrive = StartDirectory.substr(0, 2);
    ASSERT_EQ(mkdir(Outb().c_str(), 0755), 0);
    OutboundDirectory = "outb";
    OutboundZone = 0;
    strcpy(BossAddressText, "2:2448/1");
    Target(2, 2448, 1);
    MakeQueueEntryName(2, 2448, 1);  // a new destination: no entry read yet
    BlankRequestList();
    RequestCount = 0;
    KeptQueueLines.clear();
  }
  void TearDown() override {
    ClearScriptedKeys();
    OutboundDirectory.clear();
  }

  // Makes zone:net/node the TargetAddress.
  void Target(int zone, int net, int node) {
    TargetAddress.zone = int16_t(zone);
    TargetAddress.net = int16_t(net);
    TargetAddress.node = int16_t(node);
    MakeAddressText(int16_t(zone), int16_t(net), int16_t(node));
  }

  // The outbound directory, or a name in it.
  std::string Outb(const std::string& name = "") const {
    return name.empty() ? root.File("outb") : root.File("outb/" + name);
  }

  // Reads as the request screen does.
  void Load() {
    BlankRequestList();
    RequestCount = int16_t(ReadQueueEntry());
  }

  // Removes every file of the outbound directory itself.
  void EmptyOutbound() {
    for (const auto& entry : DirectoryContents(Outb())) unlink(Outb(entry.first).c_str());
  }

  TempDir root;
  KeepCurrentDirectory keepDirectory;  // after root: the old directory is current before root goes
};
