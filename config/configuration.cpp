// FLOX.CFG: reading the settings and the box table at start-up, writing them
// back at the end.
//
// The file is a DOS text file of lines. A line beginning with ";" is a
// comment; a key line begins in its very first column with one of the keys of
// config/config_keys.h in any letter case. Every line is read whole, whatever
// its length, and kept: when FLOX writes the file, every line stays in its
// place as it was written, except the lines whose values FLOX took, which get
// the settings as they are then (in the writer's spelling, a key in a field of
// 15 characters); keys that stood in no line follow at the end. Lines FLOX
// cannot use (an unknown key, a value that does not fit) are named once, when
// the file is read.
//
// A line of more than kLongestLine characters (no path is that long) is kept
// but never taken: a key line of that length is reported and passed over.
#include "config/configuration.h"


#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/current_directory.h"
#include "common/dos_path.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "config/config_keys.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/key_wait.h"
#include "console/messages.h"
#include "console/program_end.h"

// 2:2410/0 is the host of net 2410 in region 24 (Germany) of zone 2: the net
// host is where a new point or node of the region first asks for files.
const int kDefaultZone = 2;
const int kDefaultNet = 2410;
const int kDefaultNode = 0;
const char kDefaultAddressText[] = "2:2410/0";

bool ConfigurationReadingCut = false;

namespace {

constexpr char kConfigurationName[] = "FLOX.CFG";
constexpr char kBackupName[] = "FLOX.BAK";
constexpr int kLinePieceChars = 4096;      // one read of the line reader
constexpr size_t kLongestLine = 65536;     // characters of a line that are looked at
constexpr size_t kShownLineChars = 160;    // of a line named in a message
constexpr size_t kShownReports = 20;       // lines named one by one; the rest counted
constexpr size_t kLargestConfiguration = size_t(1) << 30;  // copied whole into FLOX.BAK

// One line of FLOX.CFG as read.
struct ConfigLine {
  std::string text;                // as read, without its line end
  const ConfigKey* key = nullptr;  // the key whose value FLOX writes here; nullptr: kept as read
  std::string tail;                // what followed the value on the line, kept behind it
  std::string nodeValue;           // a NODE line's value as read, in the writer's spelling
  bool dropped = false;            // a key line past the 200th box: FLOX.BAK keeps it
};

// The lines of FLOX.CFG in file order, and the messages about lines that
// could not be used, shown once the file is read.
std::vector<ConfigLine> configLines;
std::vector<std::string> lineReports;
// For each key of the table, the line that counts (-1: none yet).
std::vector<int> countingLine;

void SetDefaults() {
  TargetAddress.zone = int16_t(kDefaultZone);
  TargetAddress.net = int16_t(kDefaultNet);
  TargetAddress.node = int16_t(kDefaultNode);
  NodelistPath.clear();
  BoxCount = 0;
  DefaultFileList[0] = '\0';
  ConfigurationReadingCut = false;
  StartDirectory = CurrentDirectory();
  StartDrive = StartDirectory.substr(0, 2);
  FileListDirectory = StartDirectory;
  QueueDrive = StartDrive;
  QueueDirectory = StartDirectory;
  OutboundDirectory.clear();
  OutboundZone = 0;
  InboundDirectory.clear();
  configLines.clear();
  lineReports.clear();
  countingLine.assign(size_t(kConfigKeyCount), -1);
}

// Notes a message about a line (format with its %s for value), shown after
// the reading.
void ReportLine(const std::string& format, std::string_view value) {
  std::string shown(value.substr(0, kShownLineChars));
  if (value.size() > kShownLineChars) shown += "...";
  lineReports.push_back(format);
  lineReports.push_back(shown);
}

void ReportNotUnderstood(int lineNumber, std::string_view text) {
  ReportLine("FLOX.CFG Zeile " + std::to_string(lineNumber) + " nicht verstanden: %s", text);
}

// Shows the notes of the reading, each on a row of its own in light red, with
// one key wait after the last; then back to the light green of the reading.
void ShowLineReports() {
  if (lineReports.empty()) return;
  const size_t more = lineReports.size() / 2 > kShownReports ? lineReports.size() / 2 - kShownReports : 0;
  if (more > 0) {
    lineReports.resize(2 * kShownReports);
    lineReports.push_back("FLOX.CFG: %s weitere Zeilen nicht verstanden");
    lineReports.push_back(std::to_string(more));
  }
  WriteText("\r\n");
  for (size_t i = 0; i + 2 < lineReports.size(); i += 2) {
    SetTextColor(12);
    WriteText(lineReports[i].c_str(), lineReports[i + 1].c_str());
    WriteText("\r\n");
  }
  const size_t last = lineReports.size() - 2;
  ShowMessageAndWait(lineReports[last].c_str(), lineReports[last + 1].c_str());
  SetTextColor(10);
}

// The line at index counts for its key from now on: an earlier line of the
// same key stays as it was written.
void LetLineCount(const ConfigKey* key, int index) {
  if (key->repeats) return;
  int& counting = countingLine[size_t(key - kConfigKeys)];
  if (counting >= 0) configLines[size_t(counting)].key = nullptr;
  counting = index;
}

// Looks at one whole line, the line number lineNumber (from 1) of the file,
// and takes its value when it is a key line FLOX can use. False when the
// reading must stop (a 201st box).
bool TakeLine(ConfigLine& line, int lineNumber, bool tooLong) {
  std::string_view text = line.text;
  // An editor may begin the file with a UTF-8 byte order mark.
  if (lineNumber == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (SkipConfigBlanks(text, 0) == text.size() || text[0] == ';') return true;
  const ConfigKey* key = KeyOfLine(text);
  if (key == nullptr) {
    ReportNotUnderstood(lineNumber, line.text);
    return true;
  }
  if (tooLong) {
    ReportLine(Cp437Text("Zu lange Zeile in FLOX.CFG übergangen: %s"), key->name);
    return true;
  }
  const std::string_view value = text.substr(SkipConfigBlanks(text, std::strlen(key->name)));
  size_t end = 0;
  switch (key->take(value, end)) {
    case TakeResult::kUnusable: ReportNotUnderstood(lineNumber, line.text); return true;
    case TakeResult::kTableFull:
      ShowMessageAndWait(Cp437Text(kTooManyEntries), "");
      ConfigurationReadingCut = true;
      line.dropped = true;
      return false;
    case TakeResult::kTaken: break;
  }
  LetLineCount(key, lineNumber - 1);
  line.key = key;
  if (SkipConfigBlanks(value, end) < value.size()) line.tail = std::string(value.substr(end));
  if (IsNodeKey(*key)) line.nodeValue = NodeValueText(BoxEntryCount() - 1);
  return true;
}

// A line after the reading stopped: a key line had no effect and goes (FLOX.BAK
// keeps the whole old file), any other line is kept as it is.
void KeepUnreadLine(ConfigLine& line) { line.dropped = KeyOfLine(line.text) != nullptr; }

// Reads one whole line into line, its line feed dropped; false when nothing
// was left. tooLong is set for a line of more than kLongestLine characters.
bool ReadWholeLine(TextFile& file, std::string& line, bool& tooLong) {
  char piece[kLinePieceChars + 1];
  line.clear();
  bool any = false;
  for (;;) {
    int got = ReadTextLine(file, piece, kLinePieceChars);
    if (got == 0) break;
    any = true;
    bool ends = piece[got - 1] == '\n';
    line.append(piece, size_t(ends ? got - 1 : got));
    if (ends || TextFileEndMet(file)) break;
  }
  tooLong = line.size() > kLongestLine;
  return any;
}

std::string ConfigurationPath() { return ResolvePath(JoinDosPath(ProgramDirectory, kConfigurationName)); }

// One line as the writer writes it: the key in its field, the value, and
// whatever followed the value on the user's line.
void AppendKeyLine(std::string& out, const ConfigKey& key, const std::string& value,
                   const std::string& tail) {
  std::string line = key.written + value + tail;
  if (!key.repeats && value.empty() && tail.empty()) line.erase(line.find_last_not_of(' ') + 1);
  out += line;
  out += "\r\n";
}

// The NODE lines that gave boxes, each with what followed its value; a tail
// goes with its box wherever the box table moved it, once.
struct BoxTails {
  std::vector<const ConfigLine*> lines;
  std::vector<bool> used;
};

BoxTails NodeLineTails() {
  BoxTails tails;
  for (const ConfigLine& line : configLines) {
    if (line.key != nullptr && IsNodeKey(*line.key) && !line.dropped) tails.lines.push_back(&line);
  }
  tails.used.assign(tails.lines.size(), false);
  return tails;
}

// What followed the value on the NODE line that gave this box; empty when no
// line gave it.
std::string TailOfBox(const std::string& value, BoxTails& tails) {
  for (size_t i = 0; i < tails.lines.size(); ++i) {
    if (tails.used[i] || tails.lines[i]->nodeValue != value) continue;
    tails.used[i] = true;
    return tails.lines[i]->tail;
  }
  return std::string();
}

// The box table from entry next on, as far as count entries go.
void AppendBoxes(std::string& out, const ConfigKey& node, int& next, int count, BoxTails& tails) {
  for (; next < count; ++next) {
    const std::string value = NodeValueText(next);
    AppendKeyLine(out, node, value, TailOfBox(value, tails));
  }
}

// The lines of the new FLOX.CFG: the old lines in their places, the settings
// on the lines they were read from (the box table on the NODE lines, in table
// order, more boxes after the last of them), then the keys that stood in no
// line, in the table's order.
std::string ConfigurationText() {
  std::string out;
  std::vector<bool> keyWritten(size_t(kConfigKeyCount), false);
  BoxTails tails = NodeLineTails();
  const int boxes = BoxEntryCount();
  int nextBox = 0;
  size_t nodeLinesLeft = tails.lines.size();
  for (const ConfigLine& line : configLines) {
    if (line.dropped) continue;
    if (line.key == nullptr) {
      out += line.text + "\r\n";
      continue;
    }
    keyWritten[size_t(line.key - kConfigKeys)] = true;
    if (!IsNodeKey(*line.key)) {
      AppendKeyLine(out, *line.key, line.key->value(), line.tail);
      continue;
    }
    // Each NODE line takes the next box; the last one also those left over.
    AppendBoxes(out, *line.key, nextBox, --nodeLinesLeft == 0 ? boxes : std::min(nextBox + 1, boxes),
                tails);
  }
  for (int k = 0; k < kConfigKeyCount; ++k) {
    const ConfigKey& key = kConfigKeys[k];
    if (keyWritten[size_t(k)] || !key.isSet()) continue;
    if (IsNodeKey(key))
      AppendBoxes(out, key, nextBox, boxes, tails);
    else
      AppendKeyLine(out, key, key.value(), std::string());
  }
  return out;
}

// Writes FLOX.BAK (a copy of the FLOX.CFG about to be replaced) when it is
// due, then FLOX.CFG. False with errno set and failed naming the file when
// either fails; the old files then stay as they were.
bool WriteFiles(const std::string& path, std::string& failed) {
  if (ConfigurationReadingCut) {
    std::string old;
    failed = path;
    if (!ReadWholeRegularFile(path, kLargestConfiguration, old) && errno != ENOENT) return false;
    failed = ResolvePath(JoinDosPath(ProgramDirectory, kBackupName));
    if (!old.empty() && !ReplaceFileAtomically(failed, old)) return false;
  }
  failed = path;
  return ReplaceFileAtomically(path, ConfigurationText());
}

// Says, on rows of its own, that a file could not be written, with its whole
// path and the cause, and asks whether to try again; true for J.
bool AskToWriteAgain(const std::string& path, int cause) {
  MoveCursor(1, kScreenRows);
  if (!ScreenRowBlank(kScreenRows)) WriteText("\r\n");
  SetTextColor(12);
  WriteText(Cp437Text(kOpenFailedFormat), path.c_str());
  WriteText("\r\n");
  WriteText("%s\r\n", Cp437Text(FileErrorText(cause)));
  return AskToTryAgain();
}

// A directory Linux names, as the screen shows it: its UTF-8 in CP437, a
// control character as "?".
std::string ShownDirectory(const std::string& directory) {
  std::string shown = Utf8ToCp437(directory);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return shown;
}

}  // namespace

void ReadConfiguration() {
  SetDefaults();
  SetTextColor(10);
  WriteText("\nLese Konfiguration...");
  TextFile file;
  if (!OpenTextFile(file, ConfigurationPath())) {
    const std::string format = std::string("Die Datei ") + kConfigurationName +
                               " gibt es im angegebenen Verzeichnis nicht!\r\nVerzeichnis: %s";
    EndWithMessage(format.c_str(), ShownDirectory(ProgramDirectory).c_str(), 1);
  }
  ConfigLine line;
  bool tooLong = false, reading = true;
  while (ReadWholeLine(file, line.text, tooLong)) {
    if (reading)
      reading = TakeLine(line, int(configLines.size()) + 1, tooLong);
    else
      KeepUnreadLine(line);
    configLines.push_back(std::move(line));
    line = ConfigLine();
  }
  ShowLineReports();
}

void WriteConfiguration() {
  const std::string path = ConfigurationPath();
  std::string failed;
  while (!WriteFiles(path, failed)) {
    // The message stands above the question answered N.
    if (!AskToWriteAgain(failed, errno)) EndWithMessage("", "", 1);
  }
  SetTextColor(7);
  WriteText("\nSchreibe Konfiguration...\r\n");
  if (ConfigurationReadingCut) {
    WriteText(Cp437Text("Die vorige FLOX.CFG mit allen Einträgen bleibt als FLOX.BAK erhalten.\r\n"));
    // The backup now holds the whole old table; a later write must not
    // replace it with the cut one.
    ConfigurationReadingCut = false;
  }
}
