// The queue interface: the one place that chooses the format, the entry as
// read at entry, the merge on leaving, and the messages of both formats.
#include "queue/queue.h"

#include <cerrno>
#include <string>

#include "common/atomic_file.h"
#include "common/globals.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "console/messages.h"
#include "queue/dbridge_entry.h"
#include "queue/outbound_entry.h"
#include "queue/queue_content.h"
#include "queue/queue_failure.h"
#include "queue/request_list.h"
#include "queue/request_row.h"

namespace {

constexpr char kRemoveFailedFormat[] = "Fehler beim Löschen von %s";

// The entry as the last ReadQueueEntry found it, with the name and format it
// belongs to; forgotten once the visit's write is done and when the
// destination changes.
struct RememberedEntry {
  bool known = false;
  QueueFormat format = QueueFormat::kDBridge;
  std::string name;
  QueueContent content;
};
RememberedEntry remembered;

// The QueueEntryName whose entry the last ReadQueueEntry found but could not
// read; empty when it read the entry or found none.
std::string unreadableEntry;

// How the last read of the entry ended.
EntryState lastReadState = EntryState::kNoEntry;

EntryRead ReadActiveEntry() {
  switch (ActiveQueueFormat()) {
    case QueueFormat::kOutbound: return ReadOutboundEntry();
    case QueueFormat::kDBridge: break;
  }
  return ReadDBridgeEntry();
}

QueueFailure SaveActiveEntry(const MergeStep& merge) {
  switch (ActiveQueueFormat()) {
    case QueueFormat::kOutbound: return SaveOutboundEntry(merge);
    case QueueFormat::kDBridge: break;
  }
  return SaveDBridgeEntry(merge);
}

void Remember(const QueueContent& content) {
  remembered = {true, ActiveQueueFormat(), QueueEntryName, content};
}

// The entry as read at entry, when it belongs to the current name; otherwise
// the entry as it is now, so that the caller's list replaces it.
const QueueContent& EntryAsRead(const QueueContent& now) {
  const bool same = remembered.known && remembered.format == ActiveQueueFormat() &&
                    remembered.name == QueueEntryName;
  return same ? remembered.content : now;
}

// Why a file could not be read or written, in CP437: a file that is no
// regular file (a FIFO, a device) has a cause of its own.
const char* CauseText(int cause) {
  if (cause == EINVAL) return Cp437Text("Unter diesem Namen steht keine gewöhnliche Datei.");
  return Cp437Text(FileErrorText(cause));
}

// Writes, in light red on rows of their own, a message with a whole path for
// its %s and, when there is one, the cause.
void SayWithPath(const char* format, const std::string& path, int cause) {
  BeginOwnRow();
  SetTextColor(12);
  WriteText(Cp437Text(format), path.c_str());
  WriteText("\r\n");
  if (cause != 0) WriteText("%s\r\n", CauseText(cause));
}

// The message of a node the outbound cannot hold, with its key wait.
void SayInvalidAddress() {
  BeginOwnRow();
  ShowMessageAndWait(
      Cp437Text("Adresse %s passt nicht ins Outbound (Zone 0-4095, Netz/Node 0-65535)!"),
      TargetAddress.text);
}

// Says why the entry could not be written and asks whether to try again;
// true for J.
bool AskAfterFailure(const QueueFailure& failure) {
  switch (failure.problem) {
    case QueueProblem::kBusy:
      BeginOwnRow();
      SetTextColor(12);
      WriteText(Cp437Text("%s ist gerade beim Mailer in Arbeit (BSY)\r\n"), TargetAddress.text);
      break;
    case QueueProblem::kRead: SayWithPath(kReadFailedFormat, failure.path, failure.cause); break;
    case QueueProblem::kRemove: SayWithPath(kRemoveFailedFormat, failure.path, failure.cause); break;
    case QueueProblem::kInvalidAddress: SayInvalidAddress(); return false;
    case QueueProblem::kOpen:
    case QueueProblem::kNone: SayWithPath(kOpenFailedFormat, failure.path, failure.cause); break;
  }
  return AskToTryAgain();
}

// Says what reading the entry found amiss, each with its key wait.
void SayReadProblem(const EntryRead& read) {
  switch (read.state) {
    case EntryState::kUnreadable:
      SayWithPath(kReadFailedFormat, read.path, 0);
      ShowMessageAndWait("%s", CauseText(read.cause));
      break;
    case EntryState::kNoDirectory:
      BeginOwnRow();
      ShowMessageAndWait(ActiveQueueFormat() == QueueFormat::kOutbound
                             ? "Outbound nicht gefunden: %s"
                             : "Queue-Verzeichnis nicht gefunden: %s",
                         read.path.c_str());
      break;
    case EntryState::kInvalidAddress: SayInvalidAddress(); break;
    case EntryState::kRead:
    case EntryState::kNoEntry: break;
  }
  if (read.overflowed) {
    BeginOwnRow();
    ShowMessageAndWait(Cp437Text(kTooManyEntries), "");
  }
}

// Fills the RequestList (blanked by the caller) and KeptQueueLines from an
// entry; returns the request rows placed.
int PutIntoList(const QueueContent& content) {
  if (content.poll) {
    FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, PriorityWord(content.pollPriority));
  }
  int placed = 0;
  for (const QueuedRequest& request : content.requests) {
    if (placed == kMaxRequests) break;
    ++placed;
    FillRequestRow(RequestList[placed], request.word.data(), request.word.size(),
                   PriorityWord(request.priority));
  }
  KeptQueueLines = content.kept;
  return placed;
}

// What the RequestList and KeptQueueLines ask: the poll row when column 0 of
// row 0 holds "P", the request rows up to the first blank one.
QueueContent ContentOfList() {
  QueueContent content;
  content.poll = RequestList[0][0] == 'P';
  content.pollPriority = PriorityLetter(RequestList[0]);
  for (int row = 1; row <= kMaxRequests; ++row) {
    const char* text = RequestList[row];
    if (IsBlankRequestRow(text)) break;
    content.requests.push_back({std::string(text, size_t(RequestWordLength(text))), PriorityLetter(text)});
  }
  content.kept = KeptQueueLines;
  return content;
}

// Reads the entry into the lists; quiet about a missing directory when the
// write that follows at once will say it.
int ReadIntoList(bool sayMissingDirectory) {
  KeptQueueLines.clear();
  unreadableEntry.clear();
  remembered = RememberedEntry();
  EntryRead read = ReadActiveEntry();
  lastReadState = read.state;
  if (read.state != EntryState::kNoDirectory || sayMissingDirectory) SayReadProblem(read);
  if (read.state == EntryState::kUnreadable) {
    BlankRequestRows();
    unreadableEntry = QueueEntryName;
    return 0;
  }
  if (read.state != EntryState::kInvalidAddress) Remember(read.content);
  return PutIntoList(read.content);
}

// Writes the merge of the entry as read, the entry now and edited, asking
// again after each failure.
int SaveEdited(const QueueContent& edited) {
  if (QueueEntryUnreadable()) return 1;
  for (;;) {
    const MergeStep merge = [&edited](const QueueContent& now) {
      return MergeQueueContent(EntryAsRead(now), now, edited);
    };
    const QueueFailure failure = SaveActiveEntry(merge);
    if (failure.problem == QueueProblem::kNone) {
      remembered = RememberedEntry();
      return 0;
    }
    // A .bsy left over from a crash: J removes it and writes at once.
    if (failure.problem == QueueProblem::kBusy && ActiveQueueFormat() == QueueFormat::kOutbound &&
        OfferToRemoveTargetsStaleLock()) {
      continue;
    }
    if (!AskAfterFailure(failure)) return 1;
  }
}

// Raises an existing FILES request row to Immediate; false when there is none.
bool RaiseFileListRow(int rows) {
  bool found = false;
  for (int row = 1; row <= rows; ++row) {
    if (!IsFileListWord(std::string(RequestList[row], size_t(RequestWordLength(RequestList[row]))))) continue;
    SetRowPriority(RequestList[row], kImmediateWord);
    found = true;
  }
  return found;
}

// Raises a FILES request among the kept lines (one that did not fit the
// list); false when there is none. The outbound has no priority per line: its
// call becomes Immediate through the poll.
bool RaiseFileListKeptLine() {
  if (ActiveQueueFormat() == QueueFormat::kDBridge) return RaiseDBridgeFileListLine(KeptQueueLines);
  if (!OutboundKeptHasFileList(KeptQueueLines)) return false;
  FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, kImmediateWord);
  return true;
}

// Puts a FILES request that does not fit the full list among the kept lines,
// right after the request lines.
void KeepFileListLine() {
  if (ActiveQueueFormat() == QueueFormat::kDBridge) {
    KeptQueueLines.insert(KeptQueueLines.begin(), DBridgeFileListLine());
    return;
  }
  KeptQueueLines.insert(KeptQueueLines.begin(), OutboundFileListLine());
  FillRequestRow(RequestList[0], kPollWord, sizeof kPollWord - 1, kImmediateWord);
}

}  // namespace

QueueFormat ActiveQueueFormat() {
  return OutboundActive() ? QueueFormat::kOutbound : QueueFormat::kDBridge;
}

void MakeQueueEntryName(int16_t zone, int16_t net, int16_t node) {
  remembered = RememberedEntry();
  switch (ActiveQueueFormat()) {
    case QueueFormat::kOutbound: MakeOutboundEntryName(zone, net, node); return;
    case QueueFormat::kDBridge: MakeDBridgeEntryName(zone, net, node); return;
  }
}

int ReadQueueEntry() { return ReadIntoList(true); }

bool QueueEntryUnreadable() { return !unreadableEntry.empty() && unreadableEntry == QueueEntryName; }

int WriteQueueEntry() { return SaveEdited(ContentOfList()); }

int RemoveQueueEntry() {
  QueueContent nothing;
  nothing.kept = KeptQueueLines;
  return SaveEdited(nothing);
}

int WriteFileListRequest() {
  BlankRequestRows();
  int rows = ReadIntoList(false);
  // What cannot be read, or has no place in the outbound, was said once.
  if (QueueEntryUnreadable() || lastReadState == EntryState::kInvalidAddress) return 1;
  if (!RaiseFileListRow(rows) && !RaiseFileListKeptLine()) {
    if (rows < kMaxRequests) {
      ++rows;
      FillRequestRow(RequestList[rows], kFileListWord, sizeof kFileListWord - 1, kImmediateWord);
    } else {
      KeepFileListLine();
    }
  }
  RequestCount = int16_t(rows);
  return WriteQueueEntry();
}
