// Where FLOX.CFG and the index files live: the directory the environment
// variable FLOX names, else the directory of the program file that was
// started, as DOS passed the program's full path.
#pragma once

#include <string>

// The program's directory, ending in "/": the directory part of programPath
// (argv[0]) when it holds a "/"; otherwise the first entry of searchPath (the
// PATH variable, ":"-separated, an empty entry meaning the current directory)
// that holds an executable regular file of that name, as the shell found it
// (a symbolic link is not followed); failing that, the directory of
// selfExe (what /proc/self/exe names). A relative result is taken against
// currentDirectory, so it stays right when the current directory changes.
// The texts are the system's own: nothing in them is read DOS-style.
std::string FindProgramDirectory(const char* programPath, const char* searchPath,
                                 const std::string& currentDirectory, const std::string& selfExe);
// The directory of FLOX.CFG and the index files, ending in "/": the value of
// the environment variable FLOX (floxVariable) when set and not empty, taken
// against currentDirectory when relative and used exactly as it stands
// otherwise; else programDirectory.
std::string ChooseSettingsDirectory(const char* floxVariable, const std::string& programDirectory,
                                    const std::string& currentDirectory);
// ChooseSettingsDirectory with the environment's FLOX and FindProgramDirectory
// with the environment's PATH, the current directory and /proc/self/exe.
std::string ProgramDirectoryOf(const char* programPath);
