// Speed of the nodelist operations on large nodelists: building FLOXNODE.IDX,
// 200 box-name lookups (a full BoxTable) beside reading the whole nodelist
// once, and a search through the whole nodelist that finds nothing with a
// full BoxTable. The lookups run twice: the start-up way, all 200 within one
// BeginBoxNameLookups / EndBoxNameLookups on the one open nodelist, and the
// address screen's way, each lookup opening and closing the nodelist itself.
// bench/figures.sh and bench/nodelist_figures.sh set these figures beside
// `wc -l` and `grep -c -i -F` on the same files.
//
//   nodelist_bench --generate=PATH      writes the generated 39900-line nodelist
//   nodelist_bench --spread=PATH        prints 200 node addresses spread evenly
//                                       over that nodelist, one a line
//   nodelist_bench [--text=T] [benchmark flags] [FILE...]
//
// Without files it generates the nodelist in a temporary directory and adds
// the largest sample nodelist (FLOX_SAMPLES, or ../shared/samples/nodelist
// beside the project).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "console/console.h"
#include "nodelist/box_name.h"
#include "nodelist/node_index.h"
#include "nodelist/node_line.h"

namespace {

constexpr int kGeneratedLines = 39900;
constexpr int kLookups = 200;

std::string searchText = "ZQXJ NOWHERE";
std::string indexDirectory;
std::unique_ptr<NetRecord[]> netTable(new NetRecord[kMaxNetRecords]);

// A small deterministic generator, so every run indexes the same bytes.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

std::string Pick(uint32_t& state, std::initializer_list<const char*> words) {
  return *(words.begin() + NextRandom(state) % words.size());
}

// One node line of real-world shape: keyword, number, system, place, sysop,
// phone, speed and flags, 60 to 120 characters.
std::string NodeLine(uint32_t& state, const std::string& keyword, unsigned number) {
  std::string line = keyword + "," + std::to_string(number) + ",";
  line += Pick(state, {"The", "Fido", "Dark", "Blue", "Old", "Silicon", "Mail", "Byte"}) + "_" +
          Pick(state, {"Castle", "Point", "Board", "Line", "Harbour", "Gate", "Box", "Zone"}) +
          "_" + Pick(state, {"BBS", "Online", "Node", "System", "Mailbox", "II"});
  line += "," + Pick(state, {"Berlin", "Hamburg", "Koeln", "Surrey_BC", "Dearborn_MI", "Doveton",
                             "Lincoln_Park_MI", "Port_Elizabeth", "Brussels", "Wien"});
  line += "," + Pick(state, {"Karl", "Gary", "Anna", "Bob", "Detlef", "Ward", "Mike", "Eva"}) + "_" +
          Pick(state, {"Schmidt", "Gilmore", "Nugent", "Jackson", "Koester", "Meier", "Satti"});
  char phone[32];
  std::snprintf(phone, sizeof phone, ",%u-%u-%u-%04u", 1 + NextRandom(state) % 60,
                10 + NextRandom(state) % 900, 100 + NextRandom(state) % 900,
                NextRandom(state) % 10000);
  line += phone;
  line += "," + Pick(state, {"2400", "9600", "9600", "300"});
  int flags = 2 + int(NextRandom(state) % 7);
  for (int f = 0; f < flags; ++f) {
    line += "," + Pick(state, {"CM", "XA", "V32B", "V42B", "V34", "VFC", "MO", "U", "X75", "H16"});
  }
  return line;
}

// A nodelist of real-world shape and size: a comment prolog, zones of 13
// regions of 10 nets, 10 to 90 nodes a net with Hubs, Pvt, Hold and Down
// lines and a comment now and then, CR LF line ends and a Ctrl-Z at the end;
// cut after 39900 lines, in its sixth zone (850 Zone, Region and Host lines).
std::string GeneratedNodelist() {
  uint32_t state = 4711;
  std::string text;
  text.reserve(4000000);
  int lines = 0;
  auto add = [&](const std::string& line) {
    if (lines < kGeneratedLines) {
      text += line;
      text += "\r\n";
      ++lines;
    }
  };
  add(";A FidoNet Nodelist for Friday, December 27, 1996 -- Day number 362 : 21696");
  for (int i = 0; i < 40; ++i) add(";S " + std::string(20 + NextRandom(state) % 50, '-'));
  for (unsigned zone = 1; zone <= 6; ++zone) {
    add(NodeLine(state, "Zone", zone));
    for (unsigned region = 1; region <= 13; ++region) {
      add(NodeLine(state, "Region", zone * 10 + region));
      for (unsigned host = 0; host < 10; ++host) {
        unsigned net = 100 * zone + 20 * region + host;
        std::string prefix = std::to_string(zone) + ":" + std::to_string(net) + "/";
        add(NodeLine(state, "Host", net));
        unsigned count = 10 + NextRandom(state) % 81;
        for (unsigned n = 1; n <= count; ++n) {
          uint32_t kind = NextRandom(state) % 100;
          if (kind == 0) add(";S comment in net " + prefix);
          std::string keyword = n % 15 == 1 ? "Hub"
                                : kind < 5  ? "Pvt"
                                : kind < 8  ? "Hold"
                                : kind < 10 ? "Down"
                                            : "";
          unsigned number = n * 3 + (n % 15 == 1 ? 0 : 1);
          add(NodeLine(state, keyword, number));
        }
      }
    }
  }
  while (lines < kGeneratedLines) add(";S end of the generated nodelist");
  text += '\x1a';
  return text;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && ok;
}

std::string LargestSample() {
  const char* fromEnvironment = std::getenv("FLOX_SAMPLES");
  std::string directory = fromEnvironment != nullptr && *fromEnvironment != '\0'
                              ? std::string(fromEnvironment) + "/nodelist"
                              : DosDirectoryPart(std::string(__FILE__)) + "../../shared/samples/nodelist";
  std::string path = directory + "/NODELIST.362";
  return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

// The node addresses of a nodelist in file order, read with a plain scan.
std::vector<std::string> ScanNodes(const std::string& path) {
  std::vector<std::string> nodes;
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return nodes;
  char line[512];
  std::string zone = "0", net;
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (line[0] == ';' || line[0] == ' ') continue;
    char* comma = std::strchr(line, ',');
    if (comma == nullptr) continue;
    std::string keyword(line, size_t(comma - line));
    UpperCaseText(keyword.data());
    std::string number(comma + 1, std::strcspn(comma + 1, ",\r\n"));
    if (keyword == "ZONE") zone = number;
    if (keyword == "ZONE" || keyword == "REGION" || keyword == "HOST") {
      net = zone + ":" + number + "/";
      nodes.push_back(net + "0");
    } else if (!net.empty()) {
      nodes.push_back(net + number);
    }
  }
  std::fclose(in);
  return nodes;
}

// kLookups addresses spread evenly over the nodelist.
std::vector<std::string> Spread(const std::vector<std::string>& nodes) {
  std::vector<std::string> chosen;
  for (int i = 0; i < kLookups && !nodes.empty(); ++i) {
    chosen.push_back(nodes[size_t(i) * nodes.size() / kLookups]);
  }
  return chosen;
}

// Makes path the nodelist and loads (or builds) its index, as the start-up
// does, and fills the BoxTable with the chosen addresses.
bool UseNodelist(const std::string& path, const std::vector<std::string>& boxes) {
  NodeIndex.NetTable = netTable.get();
  ProgramDirectory = indexDirectory;
  NodelistPath = path;
  NodelistAvailable = false;
  LoadNodeIndex();
  BoxCount = 0;
  for (const std::string& address : boxes) {
    BoxEntry& entry = BoxTable[BoxCount++];
    CopyText(entry.address, address.c_str(), sizeof entry.address - 1);
    CopyText(entry.fileList, ("N" + std::to_string(BoxCount) + ".TXT").c_str(), 12);
  }
  return NodelistAvailable;
}

struct Input {
  std::string path;
  std::vector<std::string> boxes;
};

// Sets the counter "opens", the text files opened per iteration, when the
// benchmark ends; every benchmark here has it (the CSV output wants the same
// counters in every row).
struct CountOpens {
  explicit CountOpens(benchmark::State& state) : state_(state), before_(TextFilesOpened) {}
  ~CountOpens() {
    double runs = state_.iterations() > 0 ? double(state_.iterations()) : 1;
    state_.counters["opens"] = double(TextFilesOpened - before_) / runs;
  }
  benchmark::State& state_;
  uint64_t before_;
};

// Reading the nodelist and writing FLOXNODE.IDX (flushed to disk).
void BuildIndex(benchmark::State& state, const Input& input) {
  if (!UseNodelist(input.path, input.boxes)) {
    state.SkipWithError("nodelist not found");
    return;
  }
  CountOpens opens(state);
  for (auto _ : state) {
    BuildNodeIndex();
    benchmark::DoNotOptimize(NodeIndex.NetCount);
  }
  state.counters["lines"] = NodeIndex.NodelistPages.LastLine + 1;
  state.SetLabel(std::to_string(NodeIndex.NetCount) + " nets");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(NodeIndex.stamp.size));
}

// Writing an index file of FLOXNODE.IDX's size alone, as the build writes it
// (temporary file, flush to disk, rename): waiting for the disk, which wc
// never does.
void WriteIndexFile(benchmark::State& state, const Input& input) {
  if (!UseNodelist(input.path, input.boxes)) {
    state.SkipWithError("nodelist not found");
    return;
  }
  std::string path = ResolvePath(JoinDosPath(ProgramDirectory, "FLOXBENCH.IDX"));
  std::string bytes(16 + 4 * size_t(NodeIndex.NodelistPages.PageCount) + 18 * size_t(NodeIndex.NetCount),
                    '\0');
  CountOpens opens(state);
  for (auto _ : state) {
    if (!ReplaceFileAtomically(path, bytes)) {
      state.SkipWithError("cannot write the index file");
      return;
    }
  }
  unlink(path.c_str());
  state.counters["lines"] = NodeIndex.NodelistPages.LastLine + 1;
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

// Reading the whole nodelist once, line by line, as the program reads it.
void ReadOnce(benchmark::State& state, const Input& input) {
  char line[kListLineChars + 1];
  int64_t lines = 0;
  CountOpens opens(state);
  for (auto _ : state) {
    TextFile file;
    if (!OpenTextFile(file, ResolvePath(input.path))) {
      state.SkipWithError("nodelist not found");
      return;
    }
    lines = 0;
    while (ReadTextLine(file, line, kListLineChars) > 0) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = double(lines);
}

// 200 lookups for a full BoxTable of nodes spread over the list, the start-up
// way (held) or each opening the nodelist itself.
void LookUpAll(benchmark::State& state, const Input& input, bool held) {
  if (!UseNodelist(input.path, input.boxes)) {
    state.SkipWithError("nodelist not found");
    return;
  }
  int found = 0;
  uint64_t linesBefore = TextLinesRead;
  CountOpens opens(state);
  for (auto _ : state) {
    found = 0;
    if (held) BeginBoxNameLookups();
    for (const std::string& address : input.boxes) {
      if (*LookUpBoxName(address.c_str()) != '\0') ++found;
    }
    if (held) EndBoxNameLookups();
    benchmark::DoNotOptimize(found);
  }
  // Counted here: the lines the lookups read, not the nodelist's.
  state.counters["lines"] = double(TextLinesRead - linesBefore) / double(state.iterations());
  state.SetLabel(std::to_string(found) + " found");
}

// The start-up's lookups: the nodelist held open for all 200.
void BoxNames(benchmark::State& state, const Input& input) { LookUpAll(state, input, true); }

// The same lookups one by one, each opening and closing the nodelist, as the
// address screen looks up a single name.
void BoxNamesEachOpening(benchmark::State& state, const Input& input) {
  LookUpAll(state, input, false);
}

// A search from the first line that finds nothing, with a full BoxTable.
void SearchWithoutHit(benchmark::State& state, const Input& input) {
  if (!UseNodelist(input.path, input.boxes)) {
    state.SkipWithError("nodelist not found");
    return;
  }
  int32_t hit = 0;
  CountOpens opens(state);
  for (auto _ : state) {
    hit = SearchNodelist(searchText.c_str(), 0, 0);
    benchmark::DoNotOptimize(hit);
  }
  if (hit != 0) state.SkipWithError("the search text occurs in the nodelist");
  state.counters["lines"] = NodeIndex.NodelistPages.LastLine + 1;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(NodeIndex.stamp.size));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--generate=", 0) == 0) {
      return WriteWhole(arg.substr(11), GeneratedNodelist()) ? 0 : 1;
    }
    if (arg.rfind("--spread=", 0) == 0) {
      std::vector<std::string> spread = Spread(ScanNodes(arg.substr(9)));
      for (const std::string& address : spread) std::printf("%s\n", address.c_str());
      return spread.empty() ? 1 : 0;
    }
    if (arg.rfind("--text=", 0) == 0) {
      searchText = arg.substr(7);
    } else {
      files.push_back(arg);
    }
  }
  char scratch[] = "/tmp/flox-nodelist-bench-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  indexDirectory = std::string(scratch) + "/";
  std::string generated;
  if (files.empty()) {
    generated = indexDirectory + "NODELIST.GEN";
    if (!WriteWhole(generated, GeneratedNodelist())) return 1;
    files.push_back(generated);
    std::string sample = LargestSample();
    if (!sample.empty()) files.push_back(sample);
  }
  ResetConsole();
  static std::vector<Input> inputs;
  inputs.reserve(files.size());
  for (const std::string& path : files) inputs.push_back({path, Spread(ScanNodes(path))});
  for (const Input& input : inputs) {
    std::string name = DosNamePart(input.path);
    auto add = [&](const char* what, void (*run)(benchmark::State&, const Input&)) {
      benchmark::RegisterBenchmark((std::string(what) + "/" + name).c_str(), run, input)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    };
    add("BuildIndex", BuildIndex);
    add("WriteIndexFile", WriteIndexFile);
    add("ReadOnce", ReadOnce);
    add("BoxNames200", BoxNames);
    add("BoxNames200EachOpening", BoxNamesEachOpening);
    add("SearchNoHit", SearchWithoutHit);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  unlink((indexDirectory + "FLOXNODE.IDX").c_str());
  if (!generated.empty()) unlink(generated.c_str());
  rmdir(scratch);
  return 0;
}
