// FLOX: file requests from a filelist for the mailer D'Bridge.
#include <csignal>

#include "shell/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  // --help and --version are answered before anything touches the terminal.
  const int answered = AnswerCommandLine(argc, argv);
  if (answered >= 0) return answered;
  // A file-size limit (ulimit -f) makes a write fail with EFBIG, reported and
  // survived like a full disk, instead of ending the program half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  RunFlox(argc, argv);
}
