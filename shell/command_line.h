// The command line: FLOX takes no options but the two every Linux program
// answers, --help and --version, which it answers before the terminal is set
// up; every other argument is ignored.
#pragma once

#include <cstdio>
#include <string>

// What the arguments ask for: the full-screen program, or one of the texts.
enum class CommandLineRequest { kRun, kHelp, kVersion };
// The first of -h/--help and -V/--version among the arguments after the
// program's own path decides; without either FLOX runs.
CommandLineRequest RequestOf(int argc, const char* const* argv);
// The usage text --help prints.
std::string UsageText();
// The version line --version prints.
std::string VersionText();
// Prints the text to the stream and gives the exit code: 0, or 1 when it
// could not be written (said in one line on standard error).
int PrintAnswer(const std::string& text, FILE* stream);
// Answers --help or --version on standard output and gives the exit code;
// -1 when the arguments ask for the full-screen program.
int AnswerCommandLine(int argc, const char* const* argv);
