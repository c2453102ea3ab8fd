// The prompt of the command shell of menu 4.
#include "shell/shell_prompt.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/dos_path.h"
#include "shell/command_interpreter.h"

std::string PosixShellPrompt(const std::string& interpreterPath) {
  const std::string name = DosNamePart(interpreterPath);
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

namespace {

// A text in single quotes for the shell, a quote inside written as '\''.
std::string SingleQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string BashStartFile(int descriptor, const std::string& prompt) {
  const std::string fd = std::to_string(descriptor);
  const std::string quoted = SingleQuoted(prompt);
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

ZshStartFiles MakeZshStartFiles(const std::string& userDirectory, const std::string& prompt) {
  ZshStartFiles files;
  // The user's .zshenv may move ZDOTDIR itself: where it points afterwards is
  // where the user's .zshrc lies.
  files.zshenv = "__flox_own=$ZDOTDIR\n"
                 "ZDOTDIR=" + SingleQuoted(userDirectory) + "\n"
                 "if [[ -f $ZDOTDIR/.zshenv ]]; then . $ZDOTDIR/.zshenv; fi\n"
                 "__flox_user=$ZDOTDIR\n"
                 "ZDOTDIR=$__flox_own\n";
  files.zshrc = "__flox_ps1=" + SingleQuoted(prompt) + "\n"
                "ZDOTDIR=$__flox_user\n"
                "if [[ -f $ZDOTDIR/.zshrc ]]; then . $ZDOTDIR/.zshrc; fi\n"
                "PS1=$__flox_ps1\n"
                "__flox_keep_prompt() { PS1=$__flox_ps1; }\n"
                "precmd_functions+=(__flox_keep_prompt)\n";
  return files;
}

std::vector<std::string> PromptOptions(const std::string& interpreterPath,
                                       const std::string& startFile) {
  if (DosNamePart(interpreterPath) != "bash") return {};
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

// Writes a whole file, new, readable by its owner alone.
bool WriteNewFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool written = WriteWhole(fd, text);
  return close(fd) == 0 && written;
}

// Puts value into the environment under name, or takes name out for nullptr.
void PutEnvironment(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// zsh reads its start files from the directory ZDOTDIR names: a private
// temporary one holds FLOX's, which read the user's own.
void RunZshWithStartFiles(const std::string& prompt) {
  const char* userDirectory = getenv("ZDOTDIR");
  const char* home = getenv("HOME");
  const std::string user = userDirectory != nullptr ? userDirectory : home != nullptr ? home : "";
  const std::string savedZdotdir = userDirectory != nullptr ? userDirectory : "";
  const bool hadZdotdir = userDirectory != nullptr;
  const char* temporary = getenv("TMPDIR");
  std::string directory = std::string(temporary != nullptr && *temporary ? temporary : "/tmp") +
                          "/flox-zsh.XXXXXX";
  if (mkdtemp(directory.data()) == nullptr) {
    RunCommandInterpreter("");
    return;
  }
  const ZshStartFiles files = MakeZshStartFiles(user, prompt);
  const std::string zshenv = directory + "/.zshenv";
  const std::string zshrc = directory + "/.zshrc";
  if (WriteNewFile(zshenv, files.zshenv) && WriteNewFile(zshrc, files.zshrc)) {
    setenv("ZDOTDIR", directory.c_str(), 1);
    RunCommandInterpreter("");
    PutEnvironment("ZDOTDIR", hadZdotdir ? savedZdotdir.c_str() : nullptr);
  } else {
    RunCommandInterpreter("");
  }
  unlink(zshenv.c_str());
  unlink(zshrc.c_str());
  rmdir(directory.c_str());
}

}  // namespace

void RunPromptedShell() {
  PutShellPrompt();
  const std::string interpreter = CommandInterpreterPath();
  if (DosNamePart(interpreter) == "zsh") {
    RunZshWithStartFiles(PosixShellPrompt(interpreter));
    return;
  }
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
