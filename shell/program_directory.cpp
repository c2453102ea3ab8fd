// Where FLOX.CFG and the index files live.
#include "shell/program_directory.h"

std::string ProgramDirectoryOf(const char* programPath) {
  if (programPath == nullptr) return std::string();
  std::string path(programPath);
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
