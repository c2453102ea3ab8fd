// Helpers for the unit tests: temporary directories and small files.
#pragma once

#include <ctime>
#include <string>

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

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
// Sets a file's modification time.
void SetModifiedTime(const std::string& path, time_t when);
// A path inside the project's sources (FLOX_SOURCE_DIR) or the shared
// samples next to the project (../shared/samples); empty when absent.
std::string SourcePath(const std::string& relative);
std::string SamplePath(const std::string& relative);
// The failure text of a test that needs the shared samples and finds none.
inline constexpr const char* kSamplesMissing =
    "the shared samples are missing: the tests need ../shared/samples beside the project "
    "(nodelist/ and filelists/)";
