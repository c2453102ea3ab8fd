// The prompt of the command shell of menu 4: "[FLOX-Shell]" in bright red, a
// blank, the current directory and ">".
#pragma once

#include <string>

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
