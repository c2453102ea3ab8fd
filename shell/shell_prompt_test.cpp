#include "shell/shell_prompt.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(ShellPromptTest, PosixPromptForEachKindOfShell) {
  const std::string plain = "\x1b[1;31m[FLOX-Shell]\x1b[0m $PWD>";
  const struct {
    const char* interpreter;
    std::string prompt;
  } cases[] = {
      {"/bin/bash", "\\[\\e[1;31m\\][FLOX-Shell]\\[\\e[0m\\] $PWD>"},
      {"bash", "\\[\\e[1;31m\\][FLOX-Shell]\\[\\e[0m\\] $PWD>"},
      {"/usr/bin/zsh", "%{\x1b[1;31m%}[FLOX-Shell]%{\x1b[0m%} %/>"},
      {"/bin/sh", plain},
      {"/bin/dash", plain},
      {"/usr/bin/mksh", plain},
      {"/opt/bash-5/bin/sh", plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interpreter);
    EXPECT_EQ(PosixShellPrompt(c.interpreter), c.prompt);
  }
}

TEST(ShellPromptTest, PromptAndPs1GoIntoTheEnvironment) {
  setenv("COMSPEC", "/bin/sh", 1);
  setenv("PROMPT", "$P$G", 1);
  PutShellPrompt();
  EXPECT_STREQ(getenv("PROMPT"), "$e[1;31m[FLOX-Shell]$e[0m $P$G");
  EXPECT_STREQ(getenv("PS1"), "\x1b[1;31m[FLOX-Shell]\x1b[0m $PWD>");
  unsetenv("COMSPEC");
}

}  // namespace
