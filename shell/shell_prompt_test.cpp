#include "shell/shell_prompt.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/test_support.h"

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

TEST(ShellPromptTest, OnlyBashIsGivenAStartFile) {
  using Options = std::vector<std::string>;
  EXPECT_EQ(PromptOptions("/bin/bash", "/dev/fd/5"), (Options{"--rcfile", "/dev/fd/5"}));
  EXPECT_EQ(PromptOptions("bash", "/dev/fd/7"), (Options{"--rcfile", "/dev/fd/7"}));
  // zsh takes its start files from ZDOTDIR, not from an option.
  for (const char* other : {"/bin/sh", "/bin/dash", "/usr/bin/zsh", "/opt/bash-5/bin/sh", "bashful"}) {
    EXPECT_EQ(PromptOptions(other, "/dev/fd/5"), Options{}) << other;
  }
}

// What a shell command line prints on its standard output.
std::string OutputOf(const std::string& line) {
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  char buffer[256];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

// Runs an interactive bash with the start file and HOME as given, the
// prompt FLOX puts in PS1, and the command; what it prints.
std::string RunBash(const TempDir& home, const std::string& command) {
  WriteFileBytes(home.File("start"), BashStartFile(9, "[FLOX-Shell] $PWD's>"));
  const std::string line = "cd '" + home.path + "' && env -i HOME='" + home.path +
                           "' PATH=/usr/bin:/bin bash --rcfile start -i -c '" + command +
                           "' 9</dev/null 2>/dev/null";
  return OutputOf(line);
}

TEST(ShellPromptTest, BashKeepsThePromptAndTheUsersOtherSettings) {
  if (system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  const struct {
    const char* bashrc;
    const char* trace;
  } cases[] = {
      {"PS1='user> '\nUSERVAR=mine\nalias hi='echo hello'\n", "PS1 set"},
      {"USERVAR=mine\nalias hi='echo hello'\nPROMPT_COMMAND='PS1=\"pc> \"'\n", "PROMPT_COMMAND sets PS1"},
      {"USERVAR=mine\nalias hi='echo hello'\nPROMPT_COMMAND=('PS1=\"pc> \"')\n", "as an array"},
      {"case $- in *i*) ;; *) return;; esac\nPS1='user> '\nUSERVAR=mine\nalias hi='echo hello'\n",
       "Debian's test for an interactive shell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    TempDir home;
    WriteFileBytes(home.File(".bashrc"), c.bashrc);
    // What a prompt shows: PROMPT_COMMAND runs first, then PS1 is drawn.
    const std::string shown = RunBash(
        home, "hi; echo \"$USERVAR\"; for c in \"${PROMPT_COMMAND[@]}\"; do eval \"$c\"; done; "
              "printf \"%s|\" \"$PS1\"; ls /proc/$$/fd | grep -qx 9 && echo open || echo closed");
    EXPECT_EQ(shown, "hello\nmine\n[FLOX-Shell] $PWD's>|closed\n");
  }
  // Without a ~/.bashrc the prompt stands as well (whatever the system's
  // /etc/bash.bashrc sets).
  TempDir bare;
  EXPECT_EQ(RunBash(bare, "printf \"%s\" \"$PS1\""), "[FLOX-Shell] $PWD's>");
}

// Runs an interactive zsh with FLOX's start files in a directory of their
// own, HOME as given (and ZDOTDIR of the user's when not empty) and the
// command; what it prints.
std::string RunZsh(const TempDir& home, const std::string& userZdotdir, const std::string& command) {
  TempDir start;
  const ZshStartFiles files =
      MakeZshStartFiles(userZdotdir.empty() ? home.path : userZdotdir, "[FLOX-Shell] %/'s>");
  WriteFileBytes(start.File(".zshenv"), files.zshenv);
  WriteFileBytes(start.File(".zshrc"), files.zshrc);
  const std::string line = "cd '" + home.path + "' && env -i HOME='" + home.path + "' ZDOTDIR='" +
                           start.path + "' PATH=/usr/bin:/bin zsh -i -c '" + command + "' 2>/dev/null";
  return OutputOf(line);
}

TEST(ShellPromptTest, ZshKeepsThePromptAndTheUsersOtherSettings) {
  if (system("command -v zsh >/dev/null 2>&1") != 0) GTEST_SKIP() << "zsh is not installed";
  // What a prompt shows: the precmd functions run first, then PS1 is drawn.
  const std::string command =
      "hi; print -r -- $USERVAR; for f in $precmd_functions; do $f; done; print -r -- \"$PS1|\"";
  const struct {
    const char* zshrc;
    const char* trace;
  } cases[] = {
      {"PS1=\"user> \"\nUSERVAR=mine\nalias hi=\"echo hello\"\n", "PS1 set"},
      {"PROMPT=\"user> \"\nUSERVAR=mine\nalias hi=\"echo hello\"\n", "PROMPT set"},
      {"USERVAR=mine\nalias hi=\"echo hello\"\nset_ps1() { PS1=\"pc> \"; }\n"
       "precmd_functions+=(set_ps1)\n",
       "a precmd function sets PS1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace);
    TempDir home;
    WriteFileBytes(home.File(".zshrc"), c.zshrc);
    EXPECT_EQ(RunZsh(home, "", command), "hello\nmine\n[FLOX-Shell] %/'s>|\n");
  }
  // A ZDOTDIR of the user's, and a .zshenv that moves it, are followed.
  TempDir home;
  TempDir own;
  TempDir moved;
  WriteFileBytes(own.File(".zshenv"), "ZDOTDIR='" + moved.path + "'\n");
  WriteFileBytes(moved.File(".zshrc"), "PS1=\"user> \"\nUSERVAR=mine\nalias hi=\"echo hello\"\n");
  EXPECT_EQ(RunZsh(home, own.path, command), "hello\nmine\n[FLOX-Shell] %/'s>|\n");
}

}  // namespace
