// The listing of the outbound.
#include "queue/outbound_viewer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "common/globals.h"
#include "common/line_reader.h"
#include "common/paths.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "queue/listing.h"
#include "queue/outbound_entry.h"
#include "queue/outbound_path.h"
#include "queue/outbound_request.h"
#include "queue/outbound_save.h"
#include "queue/request_row.h"

namespace {

constexpr char kFlowLetters[] = "ICDFH";  // strongest first

// The kind of a file name in the outbound: 'R' for <base>.req, the flow
// letter for <base>.?lo, 0 for anything else; base receives the base name.
char KindOfName(const std::string& name, std::string& base) {
  int net, node;
  if (name.size() != 12 || name[8] != '.' || !DecodeOutboundBaseName(name.substr(0, 8), net, node)) {
    return 0;
  }
  std::string ext;
  for (size_t i = 9; i < 12; ++i) ext += char(UpperCaseAtoZ(name[i]));
  base = name.substr(0, 8);
  if (ext == "REQ") return 'R';
  if (ext[1] == 'L' && ext[2] == 'O' && strchr(kFlowLetters, ext[0]) != nullptr) return ext[0];
  return 0;
}

// The rank of a file in a node's block: the .req first, then the flow files,
// strongest first.
int KindRank(char kind) {
  if (kind == 'R') return -1;
  return int(strchr(kFlowLetters, kind) - kFlowLetters);
}

const char* FlavourWord(char letter) {
  switch (letter) {
    case 'I': return kImmediateWord;
    case 'C': return kCrashWord;
    case 'D': return "Direct   ";
    case 'H': return kHoldWord;
    default: return kNormalWord;
  }
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  }
  return text;
}

// Adds the node files of one directory to the nodes found; false when the
// directory cannot be read.
bool ScanDirectory(const std::string& directory, int zone, std::vector<ListedNode>& nodes) {
  std::vector<std::string> names;
  if (directory.empty() || !ReadDirectoryNames(directory, names)) return false;
  std::map<std::string, size_t> byBase;  // lower-case base name -> index in nodes
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string base;
    char kind = KindOfName(name, base);
    struct stat st;
    if (kind == 0 || stat(InDirectory(directory, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    auto found = byBase.find(Lower(base));
    if (found == byBase.end()) {
      ListedNode node{zone, 0, 0, directory, base, {}, st.st_mtime};
      DecodeOutboundBaseName(base, node.net, node.node);
      found = byBase.emplace(Lower(base), nodes.size()).first;
      nodes.push_back(node);
    }
    ListedNode& node = nodes[found->second];
    node.files.push_back({name, kind, int64_t(st.st_size), st.st_mtime});
    node.newest = std::max(node.newest, st.st_mtime);
  }
  return true;
}

// Counts the listed files in a piece of a flow file; lineStart carries over
// from one piece to the next.
int CountEntries(const char* data, size_t size, bool& lineStart) {
  int count = 0;
  for (size_t i = 0; i < size; ++i) {
    char c = data[i];
    if (c == '\n') {
      lineStart = true;
    } else if (lineStart && c != ' ' && c != '\t' && c != '\r') {
      lineStart = false;
      if (c != '~' && c != '!') ++count;
    }
  }
  return count;
}

// Counts the entries of a flow file, reading it in blocks; -1 when it cannot
// be read.
int CountFlowFile(const std::string& path) {
  const int fd = OpenWithoutBlocking(path);
  if (fd < 0) return -1;
  char buffer[65536];
  bool lineStart = true;
  int count = 0;
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      count = -1;
      break;
    }
    count += CountEntries(buffer, size_t(n), lineStart);
  }
  close(fd);
  return count;
}

// Shows the lines of a node's .req; false when the listing has ended.
bool ListRequestFile(const ListedNode& node, const ListedFile& file) {
  std::string text;
  if (!ReadRequestText(InDirectory(node.directory, file.name), text)) {
    return ShowListingLine("Datei kann nicht gelesen werden!", 12);
  }
  ParsedRequestFile parsed = ParseRequestFile(text);
  for (const std::string& word : parsed.words) {
    if (!ShowListingLine(BuildOutboundRequestLine(NodeFlavourLetter(node), RequestLineOfWord(word)),
                         11)) {
      return false;
    }
  }
  for (const std::string& line : parsed.kept) {
    if (!ShowListingLine(BuildOutboundRequestLine(NodeFlavourLetter(node), line), 11)) return false;
  }
  return true;
}

// Shows a node's header, requests and flow files, then an empty row.
void ListNode(const ListedNode& node) {
  if (!ShowListingLine(BuildOutboundHeaderLine(node), 14)) return;
  for (const ListedFile& file : node.files) {
    if (file.kind == 'R') {
      if (!ListRequestFile(node, file)) return;
    } else {
      const int count = CountFlowFile(InDirectory(node.directory, file.name));
      if (!ShowListingLine(BuildFlowFileLine(file, count), 11)) return;
    }
  }
  ShowListingGap();
}

}  // namespace

int CountFlowFileEntries(const std::string& text) {
  bool lineStart = true;
  return CountEntries(text.data(), text.size(), lineStart);
}

OutboundScan ScanOutbound(const std::string& outbound, int ownZone) {
  OutboundScan scan;
  scan.readable = ScanDirectory(outbound, ownZone, scan.nodes);
  std::string parent, name;
  SplitAtLastSlash(outbound, parent, name);
  std::vector<std::string> siblings = ListDirectory(parent);
  std::sort(siblings.begin(), siblings.end());
  for (const std::string& sibling : siblings) {
    int zone;
    struct stat st;
    std::string path = parent + sibling;
    if (!DecodeZoneDirectoryName(name, sibling, zone) || stat(path.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode)) {
      continue;
    }
    if (!ScanDirectory(path, zone, scan.nodes)) scan.unreadable.push_back(sibling);
  }
  for (ListedNode& node : scan.nodes) {
    std::stable_sort(node.files.begin(), node.files.end(),
                     [](const ListedFile& a, const ListedFile& b) {
                       return KindRank(a.kind) < KindRank(b.kind);
                     });
  }
  std::stable_sort(scan.nodes.begin(), scan.nodes.end(),
                   [](const ListedNode& a, const ListedNode& b) {
                     if (a.newest != b.newest) return a.newest > b.newest;
                     if (a.zone != b.zone) return a.zone < b.zone;
                     if (a.net != b.net) return a.net < b.net;
                     return a.node < b.node;
                   });
  return scan;
}

char NodeFlavourLetter(const ListedNode& node) {
  char best = 0;
  for (const ListedFile& file : node.files) {
    if (file.kind == 'R') continue;
    if (best == 0 || KindRank(file.kind) < KindRank(best)) best = file.kind;
  }
  return best == 0 ? 'F' : best;
}

std::string BuildOutboundHeaderLine(const ListedNode& node) {
  std::string line(kListingWidth, ' ');
  PutField(line, 0, std::to_string(node.zone) + ":" + std::to_string(node.net) + "/" +
                        std::to_string(node.node));
  PutStampFields(line, MakeFileStamp(node.newest, 0));
  const char* flavour = FlavourWord(NodeFlavourLetter(node));
  PutField(line, kListingFieldEnd - strlen(flavour), flavour);
  PutField(line, kListingName, node.base);
  return line;
}

std::string BuildOutboundRequestLine(char flavourLetter, const std::string& line) {
  return WithParameter(EntryLineStart(FlavourWord(flavourLetter), kFileRequestWord),
                       MaskRequestLine(line));
}

std::string BuildFlowFileLine(const ListedFile& file, int count) {
  const std::string entry =
      EntryLineStart(FlavourWord(file.kind), file.size == 0 ? kPollWord : kFileTransferWord);
  std::string what = count < 0    ? std::string("nicht lesbar")
                     : count == 1 ? std::string("1 Datei")
                                  : std::to_string(count) + " Dateien";
  return WithParameter(entry, file.name + ", " + what);
}

void OutboundViewer() {
  SetFullScreenWindow();
  SetBackgroundColor(0);
  ClearWindow();
  SetTextColor(12);
  WriteText(Cp437Text("E I N T R Ä G E   I M   O U T B O U N D\r\n\r\n"));
  OutboundScan scan = ScanOutbound(OutboundPath(OutboundDirectory), OutboundOwnZone());
  if (!scan.readable) {
    WriteText(Cp437Text("Das Outbound-Verzeichnis kann nicht geöffnet werden!\r\n"));
  }
  BeginPagedListing(scan.readable ? 2 : 3);  // the heading, its empty row, the message
  for (const std::string& name : scan.unreadable) {
    if (!ShowListingLine(name + Cp437Text(" kann nicht gelesen werden!"), 12)) break;
  }
  for (const ListedNode& node : scan.nodes) {
    if (ListingStopped()) break;
    ListNode(node);
  }
  EndPagedListing();
}
