// What the unit tests of every folder share.
#include "common/test_support.h"

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "common/current_directory.h"
#include "common/directory.h"
#include "common/globals.h"

namespace {

// Called by nftw for each entry. The result of remove is dropped and 0 returned, because any other
// value would stop the walk and leave the rest of the tree behind.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

// The project's source directory: FLOX_SOURCE_DIR, else two levels above the
// test program (build-dir/folder/program).
std::string SourceDirectory() {
  const char* fromEnvironment = getenv("FLOX_SOURCE_DIR");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  std::vector<char> buffer(PATH_MAX + 1);
  ssize_t got = readlink("/proc/self/exe", buffer.data(), PATH_MAX);
  if (got <= 0) return std::string();
  // readlink writes no terminating NUL, so the length it returned bounds the text.
  std::string program(buffer.data(), size_t(got));
  // Cuts the program's name, then two directories: /p/build/common/t becomes /p/build/common,
  // /p/build and at last /p.
  for (int level = 0; level < 3; ++level) {
    size_t slash = program.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    program.erase(slash);
  }
  return program;
}

// path when something exists there, else an empty text.
std::string IfPresent(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? path : std::string();
}

}  // namespace

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") +
                        "/flox-test-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable copy with its own NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // On failure path stays empty, which tells the destructor that there is nothing to remove.
  if (mkdtemp(name.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
    return;
  }
  path = name.data();
}

TempDir::~TempDir() {
  // FTW_DEPTH visits a directory after its content, since remove takes only an empty one. FTW_PHYS
  // reports symbolic links themselves, so the walk never leaves the tree through one.
  if (!path.empty()) nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::File(const std::string& name) const { return path + "/" + name; }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing writes out what is still buffered, so the check comes after it and sees a late failure
  // as well.
  out.close();
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads the same as an empty one; use FileExists to tell them
  // apart.
  if (!in) return std::string();
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool FileExists(const std::string& path) {
  struct stat st;
  // lstat looks at a link itself, so a dangling symbolic link exists here, while IfPresent, which
  // uses stat, takes it for absent.
  return lstat(path.c_str(), &st) == 0;
}

void SetModifiedTime(const std::string& path, time_t when) {
  struct timespec times[2];
  // times[0] is the access time and times[1] the modification time; both get the same whole
  // second.
  times[0].tv_sec = when;
  times[0].tv_nsec = 0;
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    ADD_FAILURE() << "cannot set the modification time of " << path;
  }
}

std::string SourcePath(const std::string& relative) {
  std::string source = SourceDirectory();
  if (source.empty()) return std::string();
  return IfPresent(source + "/" + relative);
}

bool SamplesRequired() {
  const char* required = getenv("FLOX_REQUIRE_SAMPLES");
  return required != nullptr && required[0] != '\0';
}

std::string SamplePath(const std::string& relative) {
  std::string source = SourceDirectory();
  if (source.empty()) return std::string();
  return IfPresent(source + "/../shared/samples/" + relative);
}

TimeZone::TimeZone(const char* zone) {
  const char* old = getenv("TZ");
  // The old text is copied because setenv may invalidate the pointer from getenv. hadOld keeps an
  // unset TZ apart from an empty one, so that the destructor restores the right state.
  hadOld = old != nullptr;
  if (hadOld) saved = old;
  setenv("TZ", zone, 1);
  tzset();
}

TimeZone::~TimeZone() {
  if (hadOld) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

bool UseQueueAndStartDirectories(const std::string& queue, const std::string& start) {
  // The four globals are set before chdir is tried and stay set when it fails; nothing here puts
  // the old values back. For a Linux path such as /tmp/q the drive is simply "/t".
  QueueDirectory = queue;
  QueueDrive = QueueDirectory.substr(0, 2);
  StartDirectory = start;
  StartDrive = StartDirectory.substr(0, 2);
  return chdir(start.c_str()) == 0;
}

KeepCurrentDirectory::KeepCurrentDirectory() : saved(CurrentDirectory()) {}

KeepCurrentDirectory::~KeepCurrentDirectory() { EXPECT_EQ(chdir(saved.c_str()), 0); }

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  getrlimit(RLIMIT_FSIZE, &saved);
  // The default action of SIGXFSZ ends the process, so it is ignored before the limit takes
  // effect.
  oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved;
  // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise the
  // soft one again without privileges.
  limit.rlim_cur = bytes;
  active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (active) setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
}

int ExitCodeAsNobody(const std::function<int()>& body) {
  return ExitCodeAsUser(65534, 65534, -1, body);
}

// The body runs in a forked child, so its changes to memory and to the user never reach the test
// process; only the exit code comes back.
int ExitCodeAsUser(uid_t uid, gid_t gid, int extra, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    const gid_t groups[1] = {gid_t(extra)};
    // The groups go first and the user last: once the root uid is given up, the process may no
    // longer change its groups. With extra below 0 the count is 0, which clears the inherited
    // supplementary groups.
    if (setgroups(extra < 0 ? 0 : 1, groups) != 0 || setresgid(gid, gid, gid) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      _exit(255);
    }
    // _exit skips the exit handlers and the flushing of stdio buffers copied from the parent,
    // which would otherwise be printed twice. Only the low 8 bits of the result arrive, so 256
    // would read as 0.
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  int code = WEXITSTATUS(status);
  // 255 is the child's sign for a failed change of user, so a body must not return it as a result
  // of its own.
  return code == 255 ? -1 : code;
}

// ASSERT_EQ leaves only this function, so the calling test runs on after a failure.
void MakeDirectory(const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0755), 0) << path; }

std::string DosSpelling(const std::string& path) {
  // For example, /srv/q becomes C:\srv\q.
  std::string dos = "C:" + path;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  return dos;
}

std::set<std::string> DirectoryEntries(const std::string& path) {
  std::vector<std::string> names;
  ListDirectory(path, names);
  return std::set<std::string>(names.begin(), names.end());
}

// The listing may count the descriptor it is itself reading through, so compare two calls instead
// of relying on a single number.
int OpenDescriptors() {
  std::vector<std::string> names;
  ListDirectory("/proc/self/fd", names);
  return int(names.size());
}

// Descriptor 1 stays redirected for the rest of the process, which suits the child of a death
// test.
void ScreenToStandardError() { dup2(2, 1); }

std::string Trimmed(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  // A text of blanks only has no last other character and gives an empty text. Tabs and line ends
  // are not cut.
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::string Padded(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

std::string CrLfLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

std::map<std::string, std::string> DirectoryContents(const std::string& path) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : DirectoryEntries(path)) {
    struct stat st;
    const std::string full = path + "/" + name;
    // stat follows links, so a link to a directory shows as "<dir>" too. An entry that stat cannot
    // reach is treated as a file and gets empty bytes.
    const bool directory = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    contents[name] = directory ? "<dir>" : ReadFileBytes(full);
  }
  return contents;
}

std::string RequestRow(const std::string& word, const char* priority) {
  std::string row = word;
  // resize cuts as well as fills: a 4-letter word gets 26 blanks, and a word beyond 30 characters
  // loses its end, so the priority starts at index 30 either way.
  row.resize(30, ' ');
  row += priority;
  row.resize(80, ' ');
  return row;
}

std::string BlankRow() { return std::string(80, ' '); }
