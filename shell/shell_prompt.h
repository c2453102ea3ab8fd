// The prompt of the command shell of menu 4: "[FLOX-Shell]" in bright red, a
// blank, the current directory and ">".
#pragma once

#include <string>
#include <vector>

// The PROMPT entry in the command interpreter's own prompt syntax ($e escape,
// $P drive and directory, $G ">").
constexpr char kShellPrompt[] = "$e[1;31m[FLOX-Shell]$e[0m $P$G";

// PS1 with the same look for the interpreter at this path: bash and zsh get
// their own markers for the colour codes, every other POSIX shell the escape
// bytes and $PWD.
std::string PosixShellPrompt(const std::string& interpreterPath);
// Puts PROMPT (replacing any PROMPT entry) and PS1 for the command
// interpreter into the program's environment.
void PutShellPrompt();
// The start file bash reads in place of ~/.bashrc for the shell of menu 4,
// handed over on the descriptor given (which it closes first): it reads
// ~/.bashrc, so the user's settings apply, then sets PS1 to the prompt (the
// system's /etc/bash.bashrc, read before it, may have set its own) and keeps
// it so before every prompt (after the user's PROMPT_COMMAND).
std::string BashStartFile(int descriptor, const std::string& prompt);
// The start files zsh reads from the directory ZDOTDIR names for the shell
// of menu 4: its .zshenv reads the user's .zshenv (from userDirectory, the
// user's ZDOTDIR or HOME), its .zshrc the user's .zshrc, then sets PS1 to the
// prompt and keeps it so before every prompt (after the user's precmd
// functions).
struct ZshStartFiles {
  std::string zshenv;
  std::string zshrc;
};
ZshStartFiles MakeZshStartFiles(const std::string& userDirectory, const std::string& prompt);
// The interpreter's own options that keep the prompt: "--rcfile" and the
// start file for bash; none for every other shell, which takes PS1 from the
// environment.
std::vector<std::string> PromptOptions(const std::string& interpreterPath,
                                       const std::string& startFile);
// Menu 4: puts the prompt into the environment and runs the command
// interpreter interactively (bash with its start file through a pipe, so no
// file is left anywhere; zsh with its start files in a private temporary
// directory, removed when it ends), waiting until the user leaves it.
void RunPromptedShell();
