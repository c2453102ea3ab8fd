// --help and --version.
#include "shell/command_line.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#ifndef FLOX_VERSION
// Stands in when the build defines no version; it must be a string literal, because VersionText
// joins it to its neighbours at compile time.
#define FLOX_VERSION "unknown"
#endif

// Compares whole arguments and starts at index 1: "-hV" matches nothing, and in "x -V --help" the
// -V returns before --help is looked at.
CommandLineRequest RequestOf(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    const std::string_view argument = argv[i];
    if (argument == "-h" || argument == "--help") return CommandLineRequest::kHelp;
    if (argument == "-V" || argument == "--version") return CommandLineRequest::kVersion;
  }
  return CommandLineRequest::kRun;
}

std::string UsageText() {
  return "Usage: flox [-h | --help] [-V | --version]\n"
         "\n"
         "FLOX builds FidoNet file requests: pick a node, mark files in its filelist,\n"
         "and FLOX queues them for the mailer (a D'Bridge queue directory or a\n"
         "Binkley-style outbound that binkd calls from). Without options it runs\n"
         "full-screen in the terminal, which needs at least 80x24 characters.\n"
         "\n"
         "  -h, --help     print this text and end\n"
         "  -V, --version  print the version and end\n"
         "\n"
         "Other arguments are ignored. FLOX reads FLOX.CFG from the directory the\n"
         "environment variable FLOX names, else from the directory of the program\n"
         "file, and keeps its index files there. Keys, settings and files: man flox\n";
}

std::string VersionText() { return "flox " FLOX_VERSION "\n"; }

int PrintAnswer(const std::string& text, FILE* stream) {
  // fwrite may only fill the stream's buffer, so a full disk can first show in fflush. The chain
  // stops at the first failure, before another call can replace its errno.
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                       std::fflush(stream) == 0 && !std::ferror(stream);
  if (written) return 0;
  // Kept before fprintf, which may change errno itself.
  const int error = errno;
  std::fprintf(stderr, "flox: cannot write to standard output: %s\n", std::strerror(error));
  return 1;
}

int AnswerCommandLine(int argc, const char* const* argv) {
  switch (RequestOf(argc, argv)) {
    case CommandLineRequest::kHelp:
      return PrintAnswer(UsageText(), stdout);
    case CommandLineRequest::kVersion:
      return PrintAnswer(VersionText(), stdout);
    case CommandLineRequest::kRun:
      break;
  }
  // Not an exit code: main returns any answer from 0 up and goes on to RunFlox only for a negative
  // one.
  return -1;
}
