// FLOX: file requests from a filelist for the mailer D'Bridge.
#include <csignal>

#include "shell/startup.h"

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) makes a write fail with EFBIG, reported and
  // survived like a full disk, instead of ending the program half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  RunFlox(argc, argv);
}
