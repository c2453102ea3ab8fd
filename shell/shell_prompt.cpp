// The prompt of the command shell of menu 4.
#include "shell/shell_prompt.h"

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
