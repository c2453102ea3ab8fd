// What the unit tests of every folder share: temporary directories, small
// files, the current directory, a file-size limit, the
// unprivileged user, open descriptors and texts compared with screen rows.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <ctime>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

// A fresh empty directory under $TMPDIR (or /tmp); removed with its content
// when the object goes out of scope.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;                                   // no trailing "/"
  std::string File(const std::string& name) const;    // path + "/" + name
};

// Sets TZ (and tzset) while it lives; the old TZ comes back afterwards.
struct TimeZone {
  explicit TimeZone(const char* zone);
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;
  bool hadOld;
  std::string saved;
};

// Makes queue the queue directory and start the start directory (each with
// its drive, the path's first two characters) and the current directory.
// False when the start directory cannot be made current.
bool UseQueueAndStartDirectories(const std::string& queue, const std::string& start);

// Keeps the current directory across a test that changes it: the old one is
// current again when the object goes out of scope.
struct KeepCurrentDirectory {
  KeepCurrentDirectory();
  ~KeepCurrentDirectory();
  KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
  KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;
  std::string saved;
};

// Limits the size of files this process writes, with SIGXFSZ ignored so that
// a write beyond the limit fails with EFBIG, as on a full disk; undone when it
// goes out of scope. active tells whether the limit was set.
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  struct rlimit saved;
  void (*oldHandler)(int);
  bool active;
};

// Runs body in a child process as the unprivileged user nobody (uid and gid
// 65534), since root may read and write any file. Returns the body's result
// (0 to 254) as the child's exit code, -1 when the child could not become
// nobody or did not end normally.
int ExitCodeAsNobody(const std::function<int()>& body);
// The same as the user uid with the group gid and the one supplementary group
// extra (the group a mailer shares with the user), or none when extra is -1.
int ExitCodeAsUser(uid_t uid, gid_t gid, int extra, const std::function<int()>& body);

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// Names of the entries of a directory, hidden ones included ("." and ".."
// not); empty when it cannot be read.
std::set<std::string> DirectoryEntries(const std::string& path);
// Makes a directory (mode 0755); the test fails when it cannot.
void MakeDirectory(const std::string& path);
// The DOS spelling of an absolute Linux path: a drive and backslashes.
std::string DosSpelling(const std::string& path);
// Every entry of a directory (hidden ones too) with its bytes; a directory
// shows as "<dir>". Empty when it cannot be read.
std::map<std::string, std::string> DirectoryContents(const std::string& path);
// A request row as the request screen keeps it: the word, blanks up to
// column 30, the priority word, blanks up to 80 characters.
std::string RequestRow(const std::string& word, const char* priority);
// 80 blanks: an empty request row.
std::string BlankRow();
// Open file descriptors of this process.
int OpenDescriptors();
// Sends what the program prints on standard output (the screen EndProgram
// prints) to standard error, where death tests match it.
void ScreenToStandardError();
// The text without its trailing blanks.
std::string Trimmed(const std::string& text);
// The text cut or filled with blanks to width characters.
std::string Padded(const std::string& text, size_t width = 80);
// The lines, each ended by CR LF.
std::string CrLfLines(std::initializer_list<const char*> lines);
// Sets a file's modification time.
void SetModifiedTime(const std::string& path, time_t when);
// A path inside the project's sources (FLOX_SOURCE_DIR) or the shared
// samples next to the project (../shared/samples); empty when absent.
std::string SourcePath(const std::string& relative);
std::string SamplePath(const std::string& relative);
// The reason given by a test that needs the shared samples and finds none.
inline constexpr const char* kSamplesMissing =
    "the shared samples are missing: the tests need ../shared/samples beside the project "
    "(nodelist/ and filelists/)";
// True when FLOX_REQUIRE_SAMPLES is set and not empty (as CI sets it): a test
// that finds no shared samples then fails instead of being skipped.
bool SamplesRequired();
// Ends a test that needs the shared samples and finds none: skipped with the
// reason, so a clone alone passes, or failed when SamplesRequired().
#define END_WITHOUT_SAMPLES()                                 \
  do {                                                        \
    if (SamplesRequired()) FAIL() << kSamplesMissing;         \
    GTEST_SKIP() << kSamplesMissing;                          \
  } while (0)
