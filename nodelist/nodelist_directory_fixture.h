// Test fixture of a nodelist directory: the directory, a program directory
// for FLOXLIST, every key wait answered with a blank and its screen kept.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/globals.h"
#include "common/test_support.h"
#include "console/console.h"
#include "console/console_test_support.h"
#include "console/key_source.h"

// The screen text at each key wait, rows joined by blanks.
inline std::vector<std::string> WaitTexts() {
  std::vector<std::string> texts;
  for (const ScreenSnapshot& s : KeyWaitSnapshots) {
    std::string text;
    for (int row = 1; row <= kScreenRows; ++row) text += Trimmed(RowOf(s, row)) + " ";
    texts.push_back(text);
  }
  return texts;
}

class NodelistDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartFreshIn(program.path);
    AnswerEveryKeyWait(Key(' '));
  }
  void TearDown() override { ClearScriptedKeys(); }
  // Runs a shell command in the nodelist directory; fails the test when it fails.
  void Run(const std::string& command) {
    ASSERT_EQ(std::system(("cd '" + dir.path + "' && { " + command + "; } >/dev/null 2>&1").c_str()), 0) << command;
  }
  TempDir dir;
  TempDir program;
  KeyWaitHarness waits;
};
