// The command interpreter: the shell of the main menu.
#pragma once

#include <string>
#include <vector>

// Runs the command interpreter (COMSPEC, else SHELL, else /bin/sh) with
// "-c command", or interactively for an empty command, and waits for it. The
// terminal leaves full-screen mode meanwhile and is repainted afterwards.
// Returns its exit status, or -1 when it could not be started.
int RunCommandInterpreter(const char* command);
// Runs the interpreter interactively with the arguments given (options of the
// interpreter itself), in the same way.
int RunInterpreterWith(const std::vector<std::string>& arguments);
// The interpreter RunCommandInterpreter starts: COMSPEC when set and not
// empty, else SHELL, else /bin/sh. A name without "/" is looked for in PATH.
const char* CommandInterpreterPath();
