// Speed of a redraw of the request screen on a filelist of 39950 lines: one
// pass of its key loop after a move to a line (place the window, load the 23
// lines through the page index, build the titles, sort and render both views,
// copy one to the screen), and a pass after a move inside the window (no
// file access). A redraw at line 39000 costs the same as one at line 0, since
// any line is reached with one seek and at most 49 skipped lines. For scale,
// the same run reads the whole list once with the program's line reader and
// runs `wc -l` on it.
//
//   redraw_bench [--list=PATH] [benchmark flags]
//
// Without --list it writes its own list of 39950 lines; a given list needs at
// least that many (bench/figures.sh gives the filelist it times elsewhere).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/atomic_file.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "filelist/file_list_index.h"
#include "queue/request_list.h"
#include "screens/request_list_edit.h"
#include "screens/request_window.h"
#include "screens/view_renderers.h"
#include "screens/window_place.h"

extern char** environ;

namespace {

constexpr int kListLines = 39950;
std::string workDirectory;
std::string givenList;

// A filelist of common shape: "NAME.EXT  size  date  description" lines and
// now and then an indented continuation line, CR LF line ends.
std::string MakeList() {
  std::string list;
  char line[128];
  uint32_t state = 4711;
  for (int n = 0; n < kListLines; ++n) {
    state = state * 1664525u + 1013904223u;
    if (state % 7 == 0) {
      std::snprintf(line, sizeof line, "%31s| continued description of the file above\r\n", "");
    } else {
      std::snprintf(line, sizeof line, "FILE%04u.ZIP  %8u  12-%02u-95  Description of file %d, a useful program\r\n",
                    n % 10000, state % 2000000u, 1 + n % 28, n);
    }
    list += line;
  }
  return list;
}

bool SetUpList() {
  char pattern[] = "/tmp/flox-redraw-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return false;
  workDirectory = pattern;
  ProgramDirectory = workDirectory + "/";
  if (givenList.empty()) {
    FileListPath = workDirectory + "/BIGLIST.TXT";
    if (!ReplaceFileAtomically(FileListPath, MakeList())) return false;
  } else {
    FileListPath = givenList;
  }
  std::strcpy(IndexName, "BIGLIST.IDX");
  std::strcpy(SelectedList, "BIGLIST.TXT");
  std::strcpy(QueueEntryName, "Q-00201Y.02S");
  std::strcpy(TargetAddress.text, "2:2490/100");
  BuildFileListIndex();
  for (auto& row : RequestList) {
    std::memset(row, ' ', 80);
    row[80] = '\0';
  }
  const char* requests[] = {"ZOO.ZIP", "ARJ.EXE,SECRET", "MIDDLE.LZH"};
  for (const char* word : requests) AddTypedRequest(word);
  return givenList.empty() ? FileListIndex.pages.LastLine == kListLines - 1
                           : FileListIndex.pages.LastLine >= kListLines - 1;
}

// One pass of the request screen's key loop, drawing line `line`.
void RedrawAt(int32_t line, bool reload) {
  const WindowPlace place = PlaceWindow(FileListIndex.pages.LastLine, line);
  FileViewCursorRow = place.row;
  if (reload) LoadTextWindow(place.top);
  char fileTitle[81];
  char listTitle[81];
  BuildFileViewTitle(fileTitle, "ZOO.ZIP");
  BuildListViewTitle(listTitle);
  SortRequestRows();
  char shown[23][81];
  MaskPasswords(shown);
  RenderFileView(line, fileTitle, 0x70, false, "");
  RenderListView(ListViewCursorRow, listTitle, shown, 0x3C, 0);
  ShowCells(FileViewCells);
}

// A move to the line: the window top changed, so the lines are loaded.
void RedrawAfterMove(benchmark::State& state) {
  const int32_t line = static_cast<int32_t>(state.range(0));
  const uint64_t before = TextLinesRead;
  for (auto _ : state) {
    RedrawAt(line, true);
    benchmark::DoNotOptimize(ScreenCells);
  }
  state.counters["lines_read"] =
      double(TextLinesRead - before) / double(std::max<int64_t>(state.iterations(), 1));
}

// A move inside the window: nothing is read.
void RedrawInsideWindow(benchmark::State& state) {
  const int32_t line = static_cast<int32_t>(state.range(0));
  RedrawAt(line, true);
  const uint64_t before = TextLinesRead;
  for (auto _ : state) {
    RedrawAt(line + 1, false);
    benchmark::DoNotOptimize(ScreenCells);
  }
  state.counters["lines_read"] =
      double(TextLinesRead - before) / double(std::max<int64_t>(state.iterations(), 1));
}

// Without an index: every line read from the start of the list.
void ReadWholeList(benchmark::State& state) {
  char line[kListLineChars + 1];
  const uint64_t before = TextLinesRead;
  for (auto _ : state) {
    TextFile file;
    if (!OpenTextFile(file, FileListPath)) state.SkipWithError("cannot open the list");
    int64_t lines = 0;
    while (ReadTextLine(file, line, kListLineChars) > 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  // Every benchmark here sets lines_read: the CSV output wants the same
  // counters in every row, whatever order the repetitions run in.
  state.counters["lines_read"] =
      double(TextLinesRead - before) / double(std::max<int64_t>(state.iterations(), 1));
}

// `wc -l` on the same file, started and waited for.
void WcLines(benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char wc[] = "wc";
  char dashL[] = "-l";
  std::string path = FileListPath;
  char* argv[] = {wc, dashL, path.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, "wc", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot run wc");
      break;
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  state.counters["lines_read"] = 0;  // wc reads them, not FLOX
}

}  // namespace

BENCHMARK(RedrawAfterMove)->Arg(0)->Arg(11)->Arg(1000)->Arg(20049)->Arg(39000)->Arg(39949);
BENCHMARK(RedrawInsideWindow)->Arg(0)->Arg(39000);
BENCHMARK(ReadWholeList)->Unit(benchmark::kMillisecond);
BENCHMARK(WcLines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--list=", 7) == 0) {
      givenList = argv[i] + 7;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ResetConsole();
  const bool ready = SetUpList();
  if (ready) {
    benchmark::RunSpecifiedBenchmarks();
  } else {
    std::fputs("cannot set up a list of at least 39950 lines\n", stderr);
  }
  benchmark::Shutdown();
  if (!workDirectory.empty()) {
    if (givenList.empty()) std::remove((workDirectory + "/BIGLIST.TXT").c_str());
    std::remove((workDirectory + "/BIGLIST.IDX").c_str());
    rmdir(workDirectory.c_str());
  }
  return ready ? 0 : 1;
}
