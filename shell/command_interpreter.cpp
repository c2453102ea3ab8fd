// The command interpreter: the shell of the main menu.
#include "shell/command_interpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/terminal.h"

extern char** environ;

namespace {

// The signals whose handling FLOX may have changed; the interpreter gets them
// back in their default state, as any program started from a shell does.
constexpr int kDefaultSignals[] = {SIGINT,  SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU,
                                   SIGHUP,  SIGTERM, SIGXFSZ, SIGWINCH, SIGCHLD};

// While the interpreter runs, Ctrl-C and Ctrl-\ at its prompt are meant for it,
// not for FLOX waiting behind it (as system() does it).
struct IgnoredInterrupts {
  struct sigaction oldInterrupt, oldQuit;
  IgnoredInterrupts() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInterrupt);
    sigaction(SIGQUIT, &ignore, &oldQuit);
  }
  ~IgnoredInterrupts() {
    sigaction(SIGINT, &oldInterrupt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
  }
};

// A shell with job control takes the terminal for its own process group; if
// it did not hand it back, FLOX takes it back so its reads are not stopped.
void ReclaimTerminal() {
  if (!isatty(STDIN_FILENO)) return;
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  if (foreground == -1 || foreground == getpgrp()) return;
  struct sigaction ignore = {}, old;
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGTTOU, &ignore, &old);
  tcsetpgrp(STDIN_FILENO, getpgrp());
  sigaction(SIGTTOU, &old, nullptr);
}

// Sets up spawn attributes that give the child the default disposition of
// kDefaultSignals and an empty signal mask; false when any step fails.
bool SetChildSignals(posix_spawnattr_t& attributes) {
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int signal : kDefaultSignals) sigaddset(&defaults, signal);
  sigemptyset(&none);
  return posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
         posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
}

// Starts the interpreter with argv and waits for it; its exit status, or -1.
int SpawnAndWait(const std::string& interpreter, std::vector<char*>& argv) {
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return -1;
  pid_t child;
  int failed = SetChildSignals(attributes)
                   ? posix_spawnp(&child, interpreter.c_str(), nullptr, &attributes, argv.data(),
                                  environ)
                   : -1;
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

const char* CommandInterpreterPath() {
  const char* comspec = getenv("COMSPEC");
  if (comspec != nullptr && *comspec != '\0') return comspec;
  const char* shell = getenv("SHELL");
  if (shell != nullptr && *shell != '\0') return shell;
  return "/bin/sh";
}

int RunCommandInterpreter(const char* command) {
  const std::string commandText = command != nullptr ? command : "";
  if (commandText.empty()) return RunInterpreterWith({});
  return RunInterpreterWith({"-c", commandText});
}

int RunInterpreterWith(const std::vector<std::string>& arguments) {
  std::string interpreter = CommandInterpreterPath();
  std::vector<std::string> texts = arguments;
  std::vector<char*> argv = {interpreter.data()};
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  IgnoredInterrupts interrupts;
  SuspendTerminal();
  int result = SpawnAndWait(interpreter, argv);
  ReclaimTerminal();
  ResumeTerminal();
  return result;
}
