// Start-up of the whole program: the time from starting flox in a terminal of
// 80x25 until its main menu stands on the screen ("E) Ende" has been drawn),
// on prepared setups. Each setup is a directory that holds the program itself
// (DIR/flox), its FLOX.CFG and what that names (nodelist, filelists, queue
// directory); flox runs there as ./flox, so DIR is its program directory.
//
//   startup_bench [benchmark flags] DIR...
//
// Per setup two figures:
//   StartToMenu/NAME            the index files are current (one untimed start
//                               makes them so): start-up reads them and not
//                               the nodelist or the filelist;
//   StartToMenuRebuilding/NAME  every *.IDX of DIR is deleted before each start,
//                               so FLOXNODE.IDX and the filelist's index are
//                               built again.
// The time is wall-clock (manual time), from before the fork to the menu's
// last bytes; the counter cpu_ms is the processor time flox itself used up to
// that moment (from /proc/PID/schedstat). After each start the bench types E
// and waits for flox to end.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr char kMenuEnd[] = "E) Ende";
constexpr int kDeadlineMs = 30000;

using Clock = std::chrono::steady_clock;

// The environment for flox: ours, with a known terminal type and locale.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string kv = *e;
    if (kv.rfind("TERM=", 0) == 0 || kv.rfind("LANG=", 0) == 0 || kv.rfind("LC_", 0) == 0 ||
        kv.rfind("LINES=", 0) == 0 || kv.rfind("COLUMNS=", 0) == 0) {
      continue;
    }
    env.push_back(kv);
  }
  env.push_back("TERM=xterm");
  env.push_back("LANG=C.UTF-8");
  env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// Processor time a process has used so far, in ns; -1 when unknown.
int64_t ProcessorNs(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/schedstat";
  FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) return -1;
  long long ns = -1;
  if (std::fscanf(in, "%lld", &ns) != 1) ns = -1;
  std::fclose(in);
  return ns;
}

// A started flox on the master side of its terminal.
struct Run {
  pid_t pid = -1;
  int master = -1;
};

// Starts ./flox in dir on a new 80x25 terminal; false when it cannot.
bool StartFlox(const std::string& dir, const std::vector<std::string>& env, Run& run) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    if (master >= 0) close(master);
    return false;
  }
  const char* slaveName = ptsname(master);
  if (slaveName == nullptr) {
    close(master);
    return false;
  }
  std::string slave = slaveName;
  struct winsize size = {};
  size.ws_row = 25;
  size.ws_col = 80;
  // Everything the child needs is made before the fork.
  std::vector<char*> envp;
  for (const std::string& kv : env) envp.push_back(const_cast<char*>(kv.c_str()));
  envp.push_back(nullptr);
  char program[] = "./flox";
  char* argv[] = {program, nullptr};
  pid_t pid = fork();
  if (pid < 0) {
    close(master);
    return false;
  }
  if (pid == 0) {
    setsid();
    int tty = open(slave.c_str(), O_RDWR);
    if (tty < 0) _exit(126);
    ioctl(tty, TIOCSCTTY, 0);
    ioctl(tty, TIOCSWINSZ, &size);
    dup2(tty, 0);
    dup2(tty, 1);
    dup2(tty, 2);
    if (tty > 2) close(tty);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execve(program, argv, envp.data());
    _exit(127);
  }
  run.pid = pid;
  run.master = master;
  return true;
}

// Reads what flox writes until the text appears; false at the deadline or
// when the terminal closes first.
bool WaitForText(const Run& run, const char* text, Clock::time_point deadline) {
  std::string seen;
  const size_t keep = std::strlen(text);
  char buffer[8192];
  for (;;) {
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return false;
    struct pollfd p = {run.master, POLLIN, 0};
    int ready = poll(&p, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t got = read(run.master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    seen.append(buffer, size_t(got));
    if (seen.find(text) != std::string::npos) return true;
    if (seen.size() > keep) seen.erase(0, seen.size() - keep);
  }
}

// Types E, reads the terminal until it closes and waits for flox; kills it
// when it does not end by the deadline. Returns its exit status.
int EndFlox(Run& run, Clock::time_point deadline) {
  ssize_t put;
  do {
    put = write(run.master, "E", 1);
  } while (put < 0 && errno == EINTR);
  char buffer[8192];
  for (;;) {
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) {
      kill(run.pid, SIGKILL);
      break;
    }
    struct pollfd p = {run.master, POLLIN, 0};
    int ready = poll(&p, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    ssize_t got = read(run.master, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // the last holder of the terminal has closed it
  }
  int status = 0;
  while (waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
  }
  close(run.master);
  run.master = -1;
  return status;
}

// Deletes every *.IDX file of dir.
void DeleteIndexFiles(const std::string& dir) {
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return;
  std::vector<std::string> doomed;
  while (const dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".IDX") == 0) doomed.push_back(name);
  }
  closedir(handle);
  for (const std::string& name : doomed) unlink((dir + "/" + name).c_str());
}

// One start of flox to its menu and its end; the wall-clock seconds to the
// menu, or a negative value on failure (with the reason in error).
double StartOnce(const std::string& dir, const std::vector<std::string>& env, double* cpuMs,
                 std::string& error) {
  Run run;
  Clock::time_point start = Clock::now();
  if (!StartFlox(dir, env, run)) {
    error = "cannot start flox on a terminal";
    return -1;
  }
  Clock::time_point deadline = start + std::chrono::milliseconds(kDeadlineMs);
  bool menu = WaitForText(run, kMenuEnd, deadline);
  Clock::time_point shown = Clock::now();
  int64_t ns = ProcessorNs(run.pid);
  int status = EndFlox(run, Clock::now() + std::chrono::milliseconds(kDeadlineMs));
  if (!menu) {
    error = "no main menu from flox in " + dir;
    return -1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "flox did not end with exit code 0 in " + dir;
    return -1;
  }
  *cpuMs = ns >= 0 ? double(ns) / 1e6 : 0;
  return std::chrono::duration<double>(shown - start).count();
}

void StartToMenu(benchmark::State& state, const std::string& dir, bool rebuild) {
  const std::vector<std::string> env = ChildEnvironment();
  std::string error;
  double cpuMs = 0;
  if (!rebuild && StartOnce(dir, env, &cpuMs, error) < 0) {  // makes the indexes current
    state.SkipWithError(error.c_str());
    return;
  }
  double cpuTotal = 0;
  for (auto _ : state) {
    if (rebuild) DeleteIndexFiles(dir);
    double seconds = StartOnce(dir, env, &cpuMs, error);
    if (seconds < 0) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.SetIterationTime(seconds);
    cpuTotal += cpuMs;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuTotal, benchmark::Counter::kAvgIterations);
}

std::string BaseName(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> dirs;
  for (int i = 1; i < argc; ++i) dirs.push_back(argv[i]);
  if (dirs.empty()) {
    std::fputs("usage: startup_bench [benchmark flags] DIR...  (DIR holds flox and FLOX.CFG)\n", stderr);
    return 2;
  }
  for (const std::string& dir : dirs) {
    if (access((dir + "/flox").c_str(), X_OK) != 0 || access((dir + "/FLOX.CFG").c_str(), R_OK) != 0) {
      std::fprintf(stderr, "%s: no flox or FLOX.CFG there\n", dir.c_str());
      return 2;
    }
    std::string name = BaseName(dir);
    benchmark::RegisterBenchmark(("StartToMenu/" + name).c_str(), StartToMenu, dir, false)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("StartToMenuRebuilding/" + name).c_str(), StartToMenu, dir, true)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
