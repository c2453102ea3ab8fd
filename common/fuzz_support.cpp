// The fuzz targets' scratch directory: one per process, in memory, gone at exit.
#include "common/fuzz_support.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/coding.h"

namespace {

constexpr char kPrefix[] = "flox-fuzz-";

std::string madeDirectory;  // the scratch directory without its final "/"
int startDirectory = -1;    // the directory the target was started in, open

[[noreturn]] void Fail(const std::string& what) {
  std::perror(what.c_str());
  std::abort();
}

// /dev/shm keeps the files in memory; /tmp serves where it is missing.
std::string BaseDirectory() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : "/tmp";
}

void RemoveScratchDirectory() {
  std::error_code error;
  if (!madeDirectory.empty()) std::filesystem::remove_all(madeDirectory, error);
}

// A target that finds a fault ends without running its exit handlers; the
// directory it leaves ("flox-fuzz-<pid>-XXXXXX") goes once that process is
// gone.
void RemoveLeftDirectories(const std::string& base) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    char* end = nullptr;
    long pid = std::strtol(name.c_str() + sizeof kPrefix - 1, &end, 10);
    if (pid <= 0 || *end != '-' || pid == long(getpid())) continue;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
  }
}

std::string StartPath() {
  std::error_code error;
  std::string path = std::filesystem::current_path(error).string();
  if (error) Fail("getcwd");
  return path;
}

}  // namespace

// The sanitizer's settings for the targets that keep files here (ASAN_OPTIONS
// still overrides them): a quarantine of 16 MB instead of 256 MB still holds
// far more than one run frees, and spares the allocator fresh pages for the
// blocks each run's file reads allocate and free.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// A run works inside the scratch directory, and libFuzzer writes the input of
// a finding made during a run relative to the current directory. So unless the
// command line names their place, artifacts go to the directory the target was
// started in, as they would without the scratch directory; a relative place
// named on the command line is taken from there as well.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  const std::string start = StartPath() + "/";
  bool named = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
      size_t length = std::strlen(flag);
      if (arg.compare(0, length, flag) != 0) continue;
      named = true;
      if (arg.size() > length && arg[length] != '/') arg.insert(length, start);
    }
    texts.push_back(arg);
  }
  if (!named) texts.push_back("-artifact_prefix=" + start);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  *argc = int(texts.size());
  *argv = pointers.data();
  return 0;
}

const std::string& FuzzDirectory() {
  static const std::string directory = [] {
    startDirectory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (startDirectory < 0) Fail("current directory");
    const std::string base = BaseDirectory();
    RemoveLeftDirectories(base);
    std::string name = base + "/" + kPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) Fail(name);
    madeDirectory = name;
    std::atexit(RemoveScratchDirectory);
    return name + "/";
  }();
  return directory;
}

InFuzzDirectory::InFuzzDirectory() {
  if (chdir(FuzzDirectory().c_str()) != 0) Fail(FuzzDirectory());
}

InFuzzDirectory::~InFuzzDirectory() {
  if (fchdir(startDirectory) != 0) Fail("start directory");
}

void WriteFuzzFile(const std::string& path, const void* data, size_t size) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
    Fail(path);
  }
}

void PutRealStamp(std::string& index, const FoundFile& found) {
  std::string stamp;
  PutU16(stamp, found.stamp.date);
  PutU16(stamp, found.stamp.time);
  PutU32(stamp, found.stamp.size);
  index.replace(0, stamp.size(), stamp);
}

bool SplitListAndIndex(const uint8_t* data, size_t size, std::string& list, std::string& index) {
  if (size < 2) return false;
  const size_t listLength = std::min<size_t>(size - 2, data[0] | data[1] << 8);
  list.assign(reinterpret_cast<const char*>(data + 2), listLength);
  index.assign(reinterpret_cast<const char*>(data + 2 + listLength), size - 2 - listLength);
  return true;
}
