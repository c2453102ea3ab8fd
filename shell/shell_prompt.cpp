// The prompt of the command shell of menu 4.
#include "shell/shell_prompt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/paths.h"
#include "shell/command_interpreter.h"

std::string PosixShellPrompt(const std::string& interpreterPath) {
  const std::string name = NamePart(interpreterPath);
  // bash and zsh must be told which bytes take no room on the line, or their
  // line editing loses its place.
  if (name == "bash") return "\\[\\e[1;31m\\][FLOX-Shell]\\[\\e[0m\\] $PWD>";
  if (name == "zsh") return "%{\x1b[1;31m%}[FLOX-Shell]%{\x1b[0m%} %/>";
  return "\x1b[1;31m[FLOX-Shell]\x1b[0m $PWD>";
}

void PutShellPrompt() {
  setenv("PROMPT", kShellPrompt, 1);
  setenv("PS1", PosixShellPrompt(CommandInterpreterPath()).c_str(), 1);
}

std::string BashStartFile(int descriptor, const std::string& prompt) {
  const std::string fd = std::to_string(descriptor);
  std::string quoted = "'";
  for (char c : prompt) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  return "exec " + fd + "<&-\n"
         "__flox_ps1=" + quoted + "\n"
         "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n"
         "PS1=$__flox_ps1\n"
         "__flox_keep_prompt() { PS1=$__flox_ps1; }\n"
         "if [[ $(declare -p PROMPT_COMMAND 2>/dev/null) == 'declare -a'* ]]; then\n"
         "  PROMPT_COMMAND+=(__flox_keep_prompt)\n"
         "else\n"
         "  PROMPT_COMMAND=${PROMPT_COMMAND:+$PROMPT_COMMAND$'\\n'}__flox_keep_prompt\n"
         "fi\n";
}

std::vector<std::string> PromptOptions(const std::string& interpreterPath,
                                       const std::string& startFile) {
  if (NamePart(interpreterPath) != "bash") return {};
  return {"--rcfile", startFile};
}

namespace {

// Writes the whole text to the descriptor.
bool WriteWhole(int descriptor, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    ssize_t got = write(descriptor, text.data() + written, text.size() - written);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    written += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

void RunPromptedShell() {
  PutShellPrompt();
  const std::string interpreter = CommandInterpreterPath();
  int pipeEnds[2];
  if (PromptOptions(interpreter, "-").empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
    RunCommandInterpreter("");
    return;
  }
  // The start file is far smaller than a pipe holds: written whole before
  // bash starts, read by bash from /dev/fd.
  const bool written =
      WriteWhole(pipeEnds[1], BashStartFile(pipeEnds[0], PosixShellPrompt(interpreter)));
  const bool closed = close(pipeEnds[1]) == 0;
  const bool ready = written && closed && fcntl(pipeEnds[0], F_SETFD, 0) == 0;
  if (ready) {
    RunInterpreterWith(PromptOptions(interpreter, "/dev/fd/" + std::to_string(pipeEnds[0])));
  } else {
    RunCommandInterpreter("");
  }
  close(pipeEnds[0]);
}
