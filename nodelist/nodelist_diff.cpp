// Nodelist diffs: applying them, the CRC check, and the chain of diffs that
// brings the list in use up to date.
#include "nodelist/nodelist_diff.h"

#include <charconv>
#include <cstring>

#include "common/atomic_file.h"
#include "common/dos_path.h"
#include "common/file_stamp.h"
#include "common/line_reader.h"
#include "console/archive_message.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/messages.h"
#include "nodelist/nodelist_file.h"

namespace {

// Brings a nodelist up to date by running line-based diff commands over it. ApplyNodeDiffs gathers
// the diffs, picks one whose first line equals that of the list in use, and hands it to
// ApplyOneDiff. That builds the new text in memory, checks its CRC and stores it under a name
// taken from its day number before the caller's list changes. The next round then compares first
// lines with the list just built, so several diffs can follow one another. SplitListLines sits
// under both the diff and the CRC code, which is why LF and CR LF texts give equal results.
constexpr char kCtrlZ = '\x1A';
// FirstLineOf, BuiltListName and HeaderCrc look no further than this, so a long list is not split
// just for its first line. A longer first line is cut here, alike for both sides of the comparison
// in ApplyNodeDiffs.
constexpr size_t kFirstLineBytes = 4096;

// The number of a diff command ("A20"), or -1 when it is not a plain number.
int64_t CommandCount(std::string_view command) {
  // The caller must not pass an empty command, because the number is taken to start at the second
  // character. "C4 " gives 4; "C", "C4x" and "C-1" all give -1.
  int64_t count = -1;
  const char* begin = command.data() + 1;
  const char* end = command.data() + command.size();
  while (end > begin && end[-1] == ' ') --end;
  auto [rest, error] = std::from_chars(begin, end, count);
  if (error != std::errc() || rest != end || count < 0) return -1;
  return count;
}

// The caller checks that from + count stays within lines; there is no check here.
void AppendLines(std::string& out, const std::vector<std::string_view>& lines, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    out.append(lines[i]);
    out += "\r\n";
  }
}

// The first line of a text file, without its line end; empty when unreadable.
std::string FirstLineOf(const std::string& path) {
  std::string bytes;
  ReadRegularFileBytes(ResolvePath(path), kFirstLineBytes, bytes);
  std::vector<std::string_view> lines = SplitListLines(bytes);
  // Copied into a string because the views in lines point into bytes, which ends with this
  // function.
  return lines.empty() ? std::string() : std::string(lines[0]);
}

// The name a built list is kept under: NODELIST and the day number of its
// first line ("... Day number 003 : 02616"), NODELIST.DIF without one.
std::string BuiltListName(std::string_view list) {
  std::vector<std::string_view> lines = SplitListLines(list.substr(0, kFirstLineBytes));
  std::string_view first = lines.empty() ? std::string_view() : lines[0];
  size_t at = first.find("number ");
  // "number " has 7 characters and the day 3, hence 10: "Day number 003 : 02616" gives
  // NODELIST.003. A shorter or non-numeric day falls through to NODELIST.DIF.
  if (at != std::string_view::npos && at + 10 <= first.size()) {
    std::string_view day = first.substr(at + 7, 3);
    if (day.find_first_not_of("0123456789") == std::string_view::npos) return "NODELIST." + std::string(day);
  }
  return "NODELIST.DIF";
}

// format needs exactly one %s, which takes the name.
void ReportDiff(const char* format, const std::string& name) {
  MoveCursor(1, 25);
  ShowMessageAndWait(format, name.c_str());
}

// The texts of the diffs in the directory, newest first; archives that are
// refused are reported and left out.
std::vector<ListText> DiffTexts(const std::string& directory) {
  std::vector<ListText> texts;
  for (const FoundFile& file : FindFiles(directory + "NODEDIFF.*")) {
    const std::string path = ResolvePath(directory + file.name);
    std::string head;
    ReadRegularFileBytes(path, 8, head);
    if (BeginsLikeUnreadableArchive(reinterpret_cast<const unsigned char*>(head.data()), head.size())) continue;
    ListText text;
    ArchiveStatus status = TextOfListFile(path, file, ChooseNodelistMember, "NODEDIFF.*", text);
    // kNotArchive is no failure here: a plain NODEDIFF file is kept just like one unpacked from an
    // archive.
    if (status != ArchiveStatus::kOk && status != ArchiveStatus::kNotArchive) {
      ShowRefusedArchive(status, file.name);
      continue;
    }
    text.found.name = file.name;  // the diff as the user knows it
    texts.push_back(text);
  }
  return texts;
}

// Builds the list that one diff makes of list, keeps it in FLOXLIST and makes
// list describe it; false (after the message) when it does not apply.
bool ApplyOneDiff(const ListText& diff, ListText& list) {
  std::string oldList, diffText, newList;
  bool read = ReadWholeRegularFile(ResolvePath(list.path), size_t(kLargestMember), oldList) &&
              ReadWholeRegularFile(ResolvePath(diff.path), size_t(kLargestMember), diffText);
  // A text that could not be read gets the same message as a diff that does not apply.
  if (!read || !ApplyNodeDiff(oldList, diffText, newList)) {
    ReportDiff(Cp437Text("Nodediff %s passt nicht zur Nodeliste, übergangen."), diff.found.name);
    return false;
  }
  // A new list whose first line names no CRC is refused too: HeaderCrc then gives -1, which no
  // 16-bit CRC equals.
  if (HeaderCrc(newList) != NodelistCrc(newList)) {
    ReportDiff(Cp437Text("Nodediff %s ergibt eine Nodeliste mit falscher CRC, übergangen."), diff.found.name);
    return false;
  }
  const std::string name = BuiltListName(newList);
  // The built list is tied to the stamps of both its inputs, so that a change to either one makes
  // it be written again, while an unchanged pair reuses the stored file.
  const std::vector<FileStamp> sources = {list.found.stamp, diff.found.stamp};
  ListText built;
  if (!CachedTextIsCurrent(name, sources, built)) {
    if (!MakeListCacheFolder() || !ReplaceFileAtomically(ListCachePath(name), newList) ||
        !RecordCachedText(name, sources) || !CachedTextExists(name, built)) {
      ReportDiff(Cp437Text(kWriteFailedFormat), name);
      return false;
    }
  }
  // Assigned only after every step has succeeded; on the failure paths above, the caller keeps the
  // list it had.
  list = built;
  return true;
}

}  // namespace

// The views point into the caller's text, which must outlive them. Empty lines are kept, but a
// final line end adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitListLines(std::string_view text) {
  size_t end = text.find(kCtrlZ);
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    text = feed == std::string_view::npos ? std::string_view() : text.substr(feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

// Both texts are held as views while newList is written, so newList must not be the string behind
// either of them. After a false return it may hold a partly built list.
bool ApplyNodeDiff(std::string_view oldList, std::string_view diff, std::string& newList) {
  const std::vector<std::string_view> old = SplitListLines(oldList);
  const std::vector<std::string_view> commands = SplitListLines(diff);
  if (old.empty() || commands.empty() || commands[0] != old[0]) return false;
  newList.clear();
  // Starts at 0, not 1: the commands must account for the old first line as well, usually with
  // "D1" followed by an "A" that brings the new one.
  size_t at = 0;  // next line of the old list
  for (size_t i = 1; i < commands.size(); ++i) {
    std::string_view command = commands[i];
    int64_t count = command.empty() ? -1 : CommandCount(command);
    if (count < 0) return false;
    size_t n = size_t(count);
    switch (command[0]) {
      case 'A':
        // i is below commands.size(), so the subtraction cannot wrap, and a huge n is caught
        // without adding it to an index.
        if (n > commands.size() - i - 1) return false;
        AppendLines(newList, commands, i + 1, n);
        i += n;
        break;
      case 'C':
        if (n > old.size() - at) return false;
        AppendLines(newList, old, at, n);
        at += n;
        break;
      case 'D':
        if (n > old.size() - at) return false;
        at += n;
        break;
      default: return false;
    }
  }
  // Old lines left over mean the diff was cut short or belongs to another list; "D4" on a list of
  // four lines uses them all but leaves nothing.
  if (at != old.size() || newList.empty()) return false;
  newList += kCtrlZ;
  return true;
}

uint16_t NodelistCrc(std::string_view list) {
  std::vector<std::string_view> lines = SplitListLines(list);
  uint16_t crc = 0;
  auto add = [&crc](unsigned char byte) {
    crc ^= uint16_t(byte << 8);
    // Works from the top bit down: a set top bit is shifted out and the polynomial folded in.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  };
  // The first line is left out because it carries the CRC itself. A list with no further lines
  // gives 0.
  for (size_t i = 1; i < lines.size(); ++i) {
    for (char c : lines[i]) add(static_cast<unsigned char>(c));
    add('\r');
    add('\n');
  }
  return crc;
}

int32_t HeaderCrc(std::string_view list) {
  std::vector<std::string_view> lines = SplitListLines(list.substr(0, kFirstLineBytes));
  if (lines.empty()) return -1;
  std::string_view first = lines[0];
  // The last colon counts, since the text before the number may hold others. Leading zeros do no
  // harm: ": 02616" gives 2616.
  size_t colon = first.rfind(':');
  if (colon == std::string_view::npos) return -1;
  std::string_view digits = first.substr(colon + 1);
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  int32_t value = -1;
  auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() || value > 65535) return -1;
  return value;
}

void ApplyNodeDiffs(const std::string& pattern, ListText& list) {
  // A NODELIST that names one file pins that file.
  if (DosNamePart(pattern).find_first_of("*?") == std::string::npos) return;
  std::vector<ListText> diffs = DiffTexts(DosDirectoryPart(pattern));
  std::vector<bool> used(diffs.size(), false);
  // Each round uses up one diff, so the chain ends after at most diffs.size() rounds even if first
  // lines were to repeat.
  for (size_t step = 0; step < diffs.size(); ++step) {
    const std::string first = FirstLineOf(list.path);
    // diffs.size() stands for "none found"; the inner loop stops at the first unused diff that
    // fits.
    size_t fits = diffs.size();
    for (size_t i = 0; i < diffs.size() && fits == diffs.size(); ++i) {
      // FirstLineOf gives an empty string for an unreadable file, so without the empty check two
      // unreadable files would count as a match.
      if (!used[i] && !first.empty() && FirstLineOf(diffs[i].path) == first) fits = i;
    }
    if (fits == diffs.size()) return;
    used[fits] = true;
    // A diff that fails ends the whole chain, and list stays at the last one built.
    if (!ApplyOneDiff(diffs[fits], list)) return;
  }
}
