// Speed of the filelist page index and the filelist search on large lists:
// building the index of a whole list, and a search through the whole list
// that finds nothing; and, to tell reading from writing, the index file's
// write alone. bench/filelist_figures.sh sets these figures beside
// `wc -l` and `grep -c -i -F` on the same files.
//
//   filelist_bench --generate=PATH [--lines=N]
//                                       writes the generated list of N lines
//                                       (default 39950; 640000 make 50 MB)
//   filelist_bench [--text=T] [benchmark flags] [FILE...]
//
// Without files it generates the list in a temporary directory and adds the
// large sample filelists (FLOX_SAMPLES, or ../shared/samples/filelists beside
// the project).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/text.h"
#include "console/console.h"
#include "filelist/file_list_index.h"
#include "filelist/file_list_search.h"

namespace {

constexpr int kDefaultLines = 39950;
constexpr off_t kLargeSampleBytes = 500 * 1024;

std::string searchText = "ZQXJ NOWHERE";
std::string indexDirectory;

// A small deterministic generator, so every run indexes the same bytes.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// A filelist of real-world shape: "NAME.EXT  size  date  description" lines of
// 60 to 100 characters, now and then an indented continuation line or a
// blank line between areas, CR LF line ends; about 78 bytes a line (3 MB for
// 39950 lines, 50 MB for 640000).
std::string GeneratedList(int lines) {
  static const char* const kWords[] = {
      "Utility", "for",     "DOS",      "Fido",    "nodelist", "update",  "archive",
      "viewer",  "the",     "mailer",   "version", "German",   "English", "files",
      "with",    "source",  "games",    "editor",  "terminal", "BBS",     "door",
      "network", "program", "shareware", "freeware", "new",    "fixed",   "Windows"};
  static const char* const kExtensions[] = {"ZIP", "ARJ", "LZH", "TXT", "EXE", "RAR"};
  uint32_t state = 12345;
  std::string list;
  list.reserve(size_t(lines) * 82);
  char head[64];
  for (int line = 0; line < lines; ++line) {
    uint32_t kind = NextRandom(state) % 20;
    if (kind == 0) {
      list += "\r\n";
      continue;
    }
    std::string text;
    if (kind < 4) {
      text = std::string(31, ' ') + "| ";
    } else {
      char name[9];
      int length = 3 + int(NextRandom(state) % 6);
      for (int c = 0; c < length; ++c) name[c] = char('A' + NextRandom(state) % 26);
      name[length] = '\0';
      std::snprintf(head, sizeof head, "%-12s %8u  %02u-%02u-%02u  ",
                    (std::string(name) + "." + kExtensions[NextRandom(state) % 6]).c_str(),
                    NextRandom(state) % 2000000u, 1 + NextRandom(state) % 12,
                    1 + NextRandom(state) % 28, 90 + NextRandom(state) % 9);
      text = head;
    }
    size_t target = 60 + NextRandom(state) % 41;
    while (text.size() < target) {
      text += kWords[NextRandom(state) % (sizeof kWords / sizeof kWords[0])];
      text += ' ';
    }
    text.resize(target);
    list += text;
    list += "\r\n";
  }
  return list;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

// The sample filelists directory; empty when there is none.
std::string SampleDirectory() {
  const char* fromEnvironment = std::getenv("FLOX_SAMPLES");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  std::string source = __FILE__;
  return DosDirectoryPart(source) + "../../shared/samples/filelists";
}

std::vector<std::string> LargeSamples() {
  std::vector<std::string> paths;
  std::string directory = SampleDirectory();
  DIR* handle = opendir(directory.c_str());
  if (handle == nullptr) return paths;
  while (const dirent* entry = readdir(handle)) {
    std::string path = directory + "/" + entry->d_name;
    struct stat st;
    if (entry->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        st.st_size >= kLargeSampleBytes) {
      paths.push_back(path);
    }
  }
  closedir(handle);
  return paths;
}

// Makes path the chosen filelist, as the choice does before building.
bool ChooseList(const std::string& path) {
  FoundFile found;
  if (!FindFirstFile(path, found)) return false;
  FileListPath = path;
  FileListStamp = found.stamp;
  ProgramDirectory = indexDirectory;
  CopyText(IndexName, "BENCH.IDX", 12);
  return true;
}

void BuildIndex(benchmark::State& state, const std::string& path) {
  if (!ChooseList(path)) {
    state.SkipWithError("list not found");
    return;
  }
  for (auto _ : state) {
    BuildFileListIndex();
    benchmark::DoNotOptimize(FileListIndex.pages.LastLine);
  }
  state.counters["lines"] = FileListIndex.pages.LastLine + 1;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FileListStamp.size));
}

// The index file alone: written through a temporary file, flushed to disk and
// renamed, as every build ends; this is the wall-clock share of the build
// that reading the list does not explain.
void WriteIndexFile(benchmark::State& state, const std::string& path) {
  if (!ChooseList(path)) {
    state.SkipWithError("list not found");
    return;
  }
  BuildFileListIndex();
  std::string bytes = EncodeFileListIndex(FileListIndex);
  std::string target = indexDirectory + IndexName;
  for (auto _ : state) {
    if (!ReplaceFileAtomically(target, bytes)) state.SkipWithError("cannot write the index file");
  }
  // Every benchmark here sets the same counters: the CSV output wants them
  // in every row, whatever order the repetitions run in.
  state.counters["lines"] = FileListIndex.pages.LastLine + 1;
}

void SearchWithoutHit(benchmark::State& state, const std::string& path) {
  if (!ChooseList(path)) {
    state.SkipWithError("list not found");
    return;
  }
  BuildFileListIndex();
  int32_t hit = 0;
  for (auto _ : state) {
    hit = SearchFileList(searchText.c_str(), 0);
    benchmark::DoNotOptimize(hit);
  }
  if (hit != 0) state.SkipWithError("the search text occurs in the list");
  state.counters["lines"] = FileListIndex.pages.LastLine + 1;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(FileListStamp.size));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> files;
  std::string generate;
  int lines = kDefaultLines;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--generate=", 0) == 0) {
      generate = arg.substr(11);
    } else if (arg.rfind("--lines=", 0) == 0) {
      lines = std::atoi(arg.c_str() + 8);
    } else if (arg.rfind("--text=", 0) == 0) {
      searchText = arg.substr(7);
    } else {
      files.push_back(arg);
    }
  }
  if (!generate.empty()) return lines > 0 && WriteWhole(generate, GeneratedList(lines)) ? 0 : 1;
  char scratch[] = "/tmp/flox-bench-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  indexDirectory = std::string(scratch) + "/";
  if (files.empty()) {
    std::string generated = indexDirectory + "GEN39950.TXT";
    if (!WriteWhole(generated, GeneratedList(kDefaultLines))) return 1;
    files.push_back(generated);
    for (const std::string& sample : LargeSamples()) files.push_back(sample);
  }
  ResetConsole();
  for (const std::string& path : files) {
    std::string name = DosNamePart(path);
    benchmark::RegisterBenchmark(("BuildIndex/" + name).c_str(), BuildIndex, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("WriteIndexFile/" + name).c_str(), WriteIndexFile, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("SearchNoHit/" + name).c_str(), SearchWithoutHit, path)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::string cleanup = indexDirectory + "BENCH.IDX";
  unlink(cleanup.c_str());
  unlink((indexDirectory + "GEN39950.TXT").c_str());
  rmdir(scratch);
  return 0;
}
