// The outbound's operations on the RequestList, with their messages.
#include "queue/outbound_entry.h"

#include <algorithm>
#include <cstring>

#include "common/globals.h"
#include "common/text.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "queue/outbound_flow.h"
#include "queue/outbound_node.h"
#include "queue/outbound_path.h"
#include "queue/outbound_request.h"
#include "queue/outbound_save.h"
#include "queue/request_row.h"
#include "queue/stale_lock.h"
#include "queue/try_again.h"

namespace {

// Places the TargetAddress in the outbound at path outbound (OutboundPath of
// the setting); false when it cannot stand there.
bool LocateTarget(const std::string& outbound, NodeLocation& where) {
  return LocateNode(outbound, OutboundOwnZone(), TargetAddress.zone, TargetAddress.net,
                    TargetAddress.node, where);
}

void ShowInvalidAddress() {
  ShowMessageAndWait(
      Cp437Text("Adresse %s passt nicht ins Outbound (Zone 0-4095, Netz/Node 0-65535)!"),
      TargetAddress.text);
}

// Writes the flavour's priority word into request row `row`.
void PutPriority(int row, Flavour flavour) {
  SetRowPriority(RequestList[row], PriorityWordOfFlavour(flavour));
}

// Fills request row `row` with a word and the flavour's priority word.
void PutRequestRow(int row, const std::string& word, Flavour flavour) {
  FillRequestRow(RequestList[row], word.data(), word.size(), PriorityWordOfFlavour(flavour));
}

// The word of a request row (RequestWordLength characters from column 0).
std::string RowWord(int row) {
  return std::string(RequestList[row], size_t(RequestWordLength(RequestList[row])));
}

// Puts a name into QueueEntryName, cut to its 12 characters.
void PutEntryName(const std::string& name) {
  memset(QueueEntryName, 0, sizeof QueueEntryName);
  memcpy(QueueEntryName, name.data(), std::min(name.size(), sizeof QueueEntryName - 1));
}

bool RowIsBlank(int row) { return RequestList[row][0] == ' ' || RequestList[row][0] == '\0'; }

// What the RequestList and KeptRequestLines ask of the node: the poll row
// when column 0 of row 0 holds "P", the request rows up to the first blank one.
NodeRequest RequestOfList() {
  NodeRequest request;
  request.poll = RequestList[0][0] == 'P';
  request.pollFlavour = FlavourOfLetter(RequestList[0][kPriorityColumn]);
  for (int row = 1; row <= kMaxRequests && !RowIsBlank(row); ++row) {
    request.words.push_back(RowWord(row));
    request.flavours.push_back(FlavourOfLetter(RequestList[row][kPriorityColumn]));
  }
  request.kept = KeptRequestLines;
  return request;
}

// Shows a failure and asks whether to try again; true for J.
bool AskToRetry(const char* format, const std::string& value) {
  SetTextColor(12);
  WriteText(format, value.c_str());
  WriteText("\r\n");
  return AskToTryAgain();
}

// The message of a failed save.
const char* FailureFormat(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::kBusy: return Cp437Text("%s ist gerade beim Mailer in Arbeit (BSY)");
    case SaveFailure::kRead: return Cp437Text("Fehler beim Lesen von %s");
    case SaveFailure::kRemove: return Cp437Text("Fehler beim Löschen von %s");
    case SaveFailure::kOpen:
    case SaveFailure::kNone: break;
  }
  return Cp437Text("Fehler beim Öffnen von %s");
}

// Saves the request for the TargetAddress, offering to try again after a
// failure until it succeeds or the user declines.
int SaveWithRetry(const NodeRequest& request) {
  if (!OutboundActive()) return 1;  // no outbound: nothing FLOX may write here
  const std::string outbound = OutboundPath(OutboundDirectory);
  NodeLocation where;
  if (!LocateTarget(outbound, where)) {
    ShowInvalidAddress();
    return 1;
  }
  for (;;) {
    SaveResult result = SaveNodeRequest(outbound, where, request);
    if (result.failure == SaveFailure::kNone) return 0;
    // A .bsy left over from a crash: J removes it and writes at once.
    if (result.failure == SaveFailure::kBusy &&
        OfferToRemoveStaleLock(where.directory, where.base)) {
      continue;
    }
    std::string value =
        result.failure == SaveFailure::kBusy ? std::string(TargetAddress.text) : result.name;
    if (!AskToRetry(FailureFormat(result.failure), value)) return 1;
  }
}

// True when a row word asks for the node's filelist (with or without a
// password; the magic name in any case).
bool IsFileListWord(const std::string& word) {
  std::string name = RequestNameOfWord(word);
  if (name.size() != strlen(kFileListWord)) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (UpperCaseAtoZ(name[i]) != kFileListWord[i]) return false;
  }
  return true;
}

}  // namespace

bool OutboundActive() { return !OutboundDirectory.empty(); }

int OutboundOwnZone() { return ReadNumber(BossAddressText).value; }

void MakeOutboundEntryName(int16_t zone, int16_t net, int16_t node) {
  std::string base;
  std::string suffix;
  bool valid = MakeOutboundBaseName(net, node, base) &&
               (zone == OutboundOwnZone() || MakeZoneSuffix(zone, suffix));
  PutEntryName(valid ? base + ".req" : std::string(Cp437Text("(ungültig)")));
}

int ReadOutboundEntry() {
  KeptRequestLines.clear();
  if (!OutboundActive()) return 0;
  NodeLocation where;
  if (!LocateTarget(OutboundPath(OutboundDirectory), where)) {
    ShowInvalidAddress();
    return 0;
  }
  NodeFiles files = ScanNodeFiles(where.directory, where.base);
  PutEntryName(RequestFileName(files, where.base));
  FlowFiles flow = FlowStateOf(files);
  Flavour shown = ShownFlavour(flow);
  if (PollShown(flow)) {
    FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, PriorityWordOfFlavour(shown));
  }
  ParsedRequestFile parsed;
  if (Exists(files.request)) {
    std::string text;
    if (ReadRequestText(InDirectory(where.directory, files.request.name), text)) {
      parsed = ParseRequestFile(text);
    } else {
      ShowMessageAndWait(Cp437Text("Fehler beim Lesen von %s"), files.request.name.c_str());
    }
  }
  int placed = 0;
  for (const std::string& word : parsed.words) PutRequestRow(++placed, word, shown);
  KeptRequestLines = parsed.kept;
  if (parsed.overflowed) ShowMessageAndWait(Cp437Text("Zu viele Einträge!"), "");
  return placed;
}

int WriteOutboundEntry() { return SaveWithRetry(RequestOfList()); }

int RemoveOutboundEntry() {
  NodeRequest request;
  request.kept = KeptRequestLines;
  return SaveWithRetry(request);
}

int RequestFilesFromOutbound() {
  BlankRequestRows();
  NodeLocation where;
  if (OutboundActive() && !LocateTarget(OutboundPath(OutboundDirectory), where)) {
    ShowInvalidAddress();  // once, not again for the reading and the writing
    KeptRequestLines.clear();
    RequestCount = 0;
    return 1;
  }
  int rows = ReadOutboundEntry();
  bool inRows = false;
  for (int row = 1; row <= rows; ++row) {
    if (!IsFileListWord(RowWord(row))) continue;
    PutPriority(row, Flavour::kImmediate);
    inRows = true;
  }
  bool inKept = std::any_of(KeptRequestLines.begin(), KeptRequestLines.end(),
                            [](const std::string& line) {
                              std::string word;
                              return RequestWordOfLine(line, word) && IsFileListWord(word);
                            });
  if (!inRows && !inKept && rows < kMaxRequests) {
    PutRequestRow(++rows, kFileListWord, Flavour::kImmediate);
  } else if (!inRows) {
    // The list is full: FILES stays (or goes) among the kept lines, and the
    // first row carries the node's one flavour, Immediate.
    if (!inKept) KeptRequestLines.insert(KeptRequestLines.begin(), kFileListWord);
    PutPriority(1, Flavour::kImmediate);
  }
  RequestCount = int16_t(rows);
  return WriteOutboundEntry();
}
