// The listing of the outbound.
#include "queue/outbound_viewer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "common/address.h"
#include "common/directory.h"
#include "common/file_stamp.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/linux_path.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/messages.h"
#include "queue/listing.h"
#include "queue/outbound_entry.h"
#include "queue/outbound_path.h"
#include "queue/outbound_request.h"
#include "queue/outbound_save.h"
#include "queue/priority.h"
#include "queue/request_row.h"

namespace {

constexpr char kRequestKind = 'R', kHoldKind = 'W', kTryKind = 'T';
constexpr char kWaitingLabel[] = "Wartet auf die nächste Sitzung mit dem Node (kein Anruf)";
constexpr char kNoCallWord[] = "ohne Anruf";
constexpr size_t kLargestStatusFile = 4096;  // a .hld or .try is a line

// The upper-cased extension of a name <8 hex digits>.<3 characters>, empty
// for any other name; base receives the base name.
std::string ExtensionOf(const std::string& name, std::string& base) {
  int net, node;
  if (name.size() != 12 || name[8] != '.' || !DecodeOutboundBaseName(name.substr(0, 8), net, node)) {
    return "";
  }
  std::string ext;
  for (size_t i = 9; i < 12; ++i) ext += char(UpperCaseAtoZ(name[i]));
  base = name.substr(0, 8);
  return ext;
}

// The kind of a file name in the outbound: 'R' for <base>.req, 'W' for
// .hld, 'T' for .try, the flow letter for <base>.?lo, 0 for anything else;
// base receives the base name.
char KindOfName(const std::string& name, std::string& base) {
  const std::string ext = ExtensionOf(name, base);
  if (ext.empty()) return 0;
  if (ext == "REQ") return kRequestKind;
  if (ext == "HLD") return kHoldKind;
  if (ext == "TRY") return kTryKind;
  if (ext[1] == 'L' && ext[2] == 'O' && FlowPriority(ext[0]) != nullptr) return ext[0];
  return 0;
}

bool IsFlowKind(char kind) { return kind != 0 && FlowPriority(kind) != nullptr; }

// The rank of a file in a node's block: the .req first, then the flow files,
// strongest first, then the .hld and the .try.
int KindRank(char kind) {
  if (kind == kRequestKind) return -1;
  if (kind == kHoldKind) return 10;
  if (kind == kTryKind) return 11;
  const Priority* flow = FlowPriority(kind);
  return flow != nullptr ? PriorityRank(*flow) : kPriorityCount;
}

const char* FlavourWord(char letter) {
  const Priority* priority = FlowPriority(letter);
  return priority != nullptr ? priority->word : kNormalWord;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  }
  return text;
}

// A directory whose node files are scanned: the outbound, a zone directory
// or a point directory.
struct ScanPlace {
  std::string directory;
  int zone = 0;
  int net = 0;                  // a point directory's node
  int node = 0;
  std::string pointDirectory;   // its name; empty for a directory of nodes
  std::string label;            // its name for a message: zone directory, "/", point directory
};

// The address of a base name in a place: net and node, or for a point
// directory the place's node and the base's eight digits as the point.
void PlaceAddress(const ScanPlace& place, const std::string& base, ListedNode& node) {
  int high = 0, low = 0;
  DecodeOutboundBaseName(base, high, low);
  if (place.pointDirectory.empty()) {
    node.net = high;
    node.node = low;
    node.point = 0;
  } else {
    node.net = place.net;
    node.node = place.node;
    node.point = long(high) * 65536 + low;
  }
}

// Adds the node files of one place to the nodes found, and the point
// directories found in it to points; false when the directory cannot be read.
bool ScanDirectory(const ScanPlace& place, std::vector<ListedNode>& nodes,
                   std::vector<ScanPlace>& points) {
  std::vector<std::string> names;
  if (place.directory.empty() || !ListDirectory(place.directory, names)) return false;
  std::map<std::string, size_t> byBase;  // lower-case base name -> index in nodes
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string base;
    const std::string path = JoinLinuxPath(place.directory, name);
    if (place.pointDirectory.empty() && ExtensionOf(name, base) == "PNT" && IsDirectory(path)) {
      ScanPlace point{path, place.zone, 0, 0, name, place.label + "/" + name};
      DecodeOutboundBaseName(base, point.net, point.node);
      points.push_back(point);
      continue;
    }
    char kind = KindOfName(name, base);
    struct stat st;
    if (kind == 0 || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    auto found = byBase.find(Lower(base));
    if (found == byBase.end()) {
      ListedNode node{place.zone, 0, 0, 0, place.directory, place.pointDirectory, base, {},
                      st.st_mtime};
      PlaceAddress(place, base, node);
      found = byBase.emplace(Lower(base), nodes.size()).first;
      nodes.push_back(node);
    }
    ListedNode& node = nodes[found->second];
    node.files.push_back({name, kind, int64_t(st.st_size), st.st_mtime});
    node.newest = std::max(node.newest, st.st_mtime);
  }
  return true;
}

// True when the node has something for binkd to send or ask for: a .req or
// a flow file (a .hld or .try alone is no work).
bool HasWork(const ListedNode& node) {
  return std::any_of(node.files.begin(), node.files.end(), [](const ListedFile& file) {
    return file.kind == kRequestKind || IsFlowKind(file.kind);
  });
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

// Counts the entries of a flow file, read as every text file is (CR dropped,
// Ctrl-Z ends the text); -1 when it cannot be opened.
int CountFlowFile(const std::string& path) {
  TextFile file;
  if (!OpenTextFile(file, path)) return -1;
  char piece[kListLineChars + 1];
  bool lineStart = true;
  int count = 0;
  int length;
  while ((length = ReadTextLine(file, piece, kListLineChars)) > 0) {
    count += CountEntries(piece, size_t(length), lineStart);
  }
  return count;
}

// Shows a line of the listing cut to one row, so that no long name wraps.
bool ShowRow(const std::string& line, int color) {
  return ShowListingLine(line.substr(0, kListingWidth), color);
}

// Shows the lines of a node's .req; false when the listing has ended.
bool ListRequestFile(const ListedNode& node, const ListedFile& file) {
  std::string text;
  if (!ReadRequestText(JoinLinuxPath(node.directory, file.name), text)) {
    return ShowListingLine(kFileUnreadable, 12);
  }
  ParsedRequestFile parsed = ParseRequestFile(text);
  for (const std::string& word : parsed.words) {
    if (!ShowRow(BuildOutboundRequestLine(NodeFlavourLetter(node), RequestLineOfWord(word)), 11)) {
      return false;
    }
  }
  for (const std::string& line : parsed.kept) {
    if (!ShowRow(BuildOutboundRequestLine(NodeFlavourLetter(node), line), 11)) return false;
  }
  return true;
}

// The bytes of a .hld or .try; empty when it cannot be read.
std::string StatusFileBytes(const ListedNode& node, const ListedFile& file) {
  std::string bytes;
  ReadRegularFileBytes(JoinLinuxPath(node.directory, file.name), kLargestStatusFile, bytes);
  return bytes;
}

// Shows the line of one of the node's files; false when the listing has ended.
bool ListFile(const ListedNode& node, const ListedFile& file) {
  if (file.kind == kRequestKind) return ListRequestFile(node, file);
  if (file.kind == kHoldKind) {
    return ShowRow(BuildHoldLine(StatusFileBytes(node, file), time(nullptr)), 11);
  }
  if (file.kind == kTryKind) return ShowRow(BuildTryLine(StatusFileBytes(node, file)), 11);
  const int count = CountFlowFile(JoinLinuxPath(node.directory, file.name));
  return ShowRow(BuildFlowFileLine(file, count), 11);
}

// Shows a node's header, requests, flow files and binkd's notes, then an
// empty row.
void ListNode(const ListedNode& node) {
  if (!ShowRow(BuildOutboundHeaderLine(node), 14)) return;
  if (NodeFlavourLetter(node) == 0 &&
      !ShowRow(EntryLineStart(Cp437Text(kWaitingLabel), nullptr), 11)) {
    return;
  }
  for (const ListedFile& file : node.files) {
    if (!ListFile(node, file)) return;
  }
  ShowListingGap();
}

// Date and time of a moment in local time: dd.mm.yy hh:mm.
std::string MomentText(time_t when) {
  struct tm local;
  if (localtime_r(&when, &local) == nullptr) return "??.??.?? ??:??";
  return TwoDigits(local.tm_mday) + "." + TwoDigits(local.tm_mon + 1) + "." +
         TwoDigits(local.tm_year + 1900) + " " + TwoDigits(local.tm_hour) + ":" +
         TwoDigits(local.tm_min);
}

}  // namespace

int CountFlowFileEntries(const std::string& text) {
  bool lineStart = true;
  return CountEntries(text.data(), text.size(), lineStart);
}

OutboundScan ScanOutbound(const std::string& outbound, int ownZone) {
  OutboundScan scan;
  std::vector<ScanPlace> points;
  std::string parent, name;
  SplitLinuxPath(outbound, parent, name);
  ScanPlace own{outbound, ownZone, 0, 0, "", name};
  scan.readable = ScanDirectory(own, scan.nodes, points);
  std::vector<std::string> siblings;
  ListDirectory(parent, siblings);
  std::sort(siblings.begin(), siblings.end());
  for (const std::string& sibling : siblings) {
    ScanPlace zone{parent + sibling, 0, 0, 0, "", sibling};
    if (!DecodeZoneDirectoryName(name, sibling, zone.zone) || !IsDirectory(zone.directory)) {
      continue;
    }
    if (!ScanDirectory(zone, scan.nodes, points)) scan.unreadable.push_back(sibling);
  }
  std::vector<ScanPlace> none;  // a point directory holds no point directories
  for (const ScanPlace& point : points) {
    if (!ScanDirectory(point, scan.nodes, none)) scan.unreadable.push_back(point.label);
  }
  scan.nodes.erase(std::remove_if(scan.nodes.begin(), scan.nodes.end(),
                                  [](const ListedNode& node) { return !HasWork(node); }),
                   scan.nodes.end());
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
                     if (a.node != b.node) return a.node < b.node;
                     return a.point < b.point;
                   });
  return scan;
}

char NodeFlavourLetter(const ListedNode& node) {
  char best = 0;
  for (const ListedFile& file : node.files) {
    if (!IsFlowKind(file.kind)) continue;
    if (best == 0 || KindRank(file.kind) < KindRank(best)) best = file.kind;
  }
  return best;
}

std::string BuildOutboundHeaderLine(const ListedNode& node) {
  std::string line(kListingWidth, ' ');
  std::string address = AddressText(node.zone, node.net, node.node);
  if (!node.pointDirectory.empty()) address += "." + std::to_string(node.point);
  PutField(line, 0, address);
  PutStampFields(line, MakeFileStamp(node.newest, 0));
  const char letter = NodeFlavourLetter(node);
  const char* flavour = letter == 0 ? kNoCallWord : FlavourWord(letter);
  PutField(line, kListingFieldEnd - strlen(flavour), flavour);
  PutField(line, kListingName,
           node.pointDirectory.empty() ? node.base : node.pointDirectory + "/" + node.base);
  return line;
}

std::string BuildOutboundRequestLine(char flavourLetter, const std::string& line) {
  return WithParameter(
      EntryLineStart(flavourLetter == 0 ? nullptr : FlavourWord(flavourLetter), kFileRequestWord),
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

std::string BuildHoldLine(const std::string& text, time_t now) {
  // As binkd reads it: blanks, then the decimal number.
  size_t at = text.find_first_not_of(" \t\r\n");
  long long until = 0;
  size_t digits = 0;
  for (; at != std::string::npos && at < text.size() && text[at] >= '0' && text[at] <= '9' &&
         digits < 18;
       ++at, ++digits) {
    until = until * 10 + (text[at] - '0');
  }
  if (digits == 0) return EntryLineStart(Cp437Text("Keine Anrufe (Zeitpunkt nicht lesbar)"), nullptr);
  std::string words = "Keine Anrufe bis " + MomentText(time_t(until));
  if (time_t(until) <= now) words += " (abgelaufen)";
  return EntryLineStart(words.c_str(), nullptr);
}

std::string BuildTryLine(const std::string& bytes) {
  constexpr size_t kTextStart = 5;  // two 16-bit counters and the length byte
  if (bytes.size() < kTextStart) return EntryLineStart("Letzter Versuch: (nicht lesbar)", nullptr);
  const size_t length = static_cast<uint8_t>(bytes[4]);
  std::string text = bytes.substr(kTextStart, length);
  std::string line = EntryLineStart(nullptr, nullptr);
  line.resize(kListingPriority);
  return line + "Letzter Versuch: " + text;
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
