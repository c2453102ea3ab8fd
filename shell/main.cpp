// FLOX: file requests from a filelist for the mailer D'Bridge.
#include "shell/startup.h"

int main(int argc, char** argv) { RunFlox(argc, argv); }
