// FLOX.CFG: reading the settings and the box table at start-up, writing them
// back at the end.
//
// The file is a DOS text file of lines. A line beginning with ";" is a
// comment; a key line begins in its very first column with BOSS, DEFAULT,
// FILELISTEN, D'BRIDGE-QUEUE, OUTBOUND, "NODE " or NODELIST in any letter case, blanks
// (not tabs) may follow, and the value runs to the next blank. Every other
// line is ignored. The writer emits each key in a field of 15 characters.
//
// Every line is read whole, whatever its length, so a long directory is never
// cut and no piece of a long line counts as a line of its own. A line of more
// than kLongestLine characters (no path is that long) is read to its end but
// not taken: a key line of that length is reported and passed over.
#include "config/configuration.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/atomic_file.h"
#include "common/globals.h"
#include "common/line_reader.h"
#include "common/paths.h"
#include "common/text.h"
#include "config/boss_value.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_source.h"
#include "console/terminal.h"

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
constexpr int kLinePieceChars = 4096;    // one read of the line reader
constexpr size_t kLongestLine = 65536;   // characters of a line that are kept

enum class ConfigKey { Boss, Default, FileListen, Queue, Outbound, Node, Nodelist };

struct KeyText {
  ConfigKey key;
  const char* text;
};

// Tested in this order: NODELIST comes after "NODE " (with its blank), so a
// NODELIST line is never taken for a NODE line.
constexpr KeyText kKeys[] = {
    {ConfigKey::Boss, "BOSS"},         {ConfigKey::Default, "DEFAULT"},
    {ConfigKey::FileListen, "FILELISTEN"}, {ConfigKey::Queue, "D'BRIDGE-QUEUE"},
    {ConfigKey::Node, "NODE "},        {ConfigKey::Nodelist, "NODELIST"},
    {ConfigKey::Outbound, "OUTBOUND"},
};

const char* SkipBlanks(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

// Takes the characters up to the next blank or the end of the line into word;
// returns the position after them.
const char* TakeWord(const char* p, std::string& word) {
  const char* end = p;
  while (*end != ' ' && *end != '\0') ++end;
  word.assign(p, end);
  return end;
}

// A message about a line of FLOX.CFG and its key wait, then back to the light
// green of the reading.
void ShowLineMessage(const char* format, const char* value) {
  ShowMessageAndWait(format, value);
  SetTextColor(10);
}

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
  InboundDirectory.clear();
}

// A BOSS value that is not zone:net/node in digits is reported and passed
// over; the destination stays as it was.
void TakeBossValue(const std::string& value) {
  int16_t zone, net, node;
  if (ParseBossValue(value, zone, net, node)) {
    TargetAddress.zone = zone;
    TargetAddress.net = net;
    TargetAddress.node = node;
    return;
  }
  ShowLineMessage(Cp437Text("\r\nUngültige Adresse hinter BOSS: %s"), value.c_str());
}

// Appends one BoxEntry from the rest of a NODE line; false (after the message
// and a key) when the table is already full, which ends the reading.
bool TakeNodeLine(const char* p) {
  if (BoxCount >= kMaxBoxEntries) {
    ShowMessageAndWait(Cp437Text("Zu viele Einträge!"), "");
    ConfigurationReadingCut = true;
    return false;
  }
  BoxEntry& entry = BoxTable[BoxCount];
  std::string address, fileList;
  // An address longer than 14 characters is cut; its rest never becomes the
  // filelist name.
  p = TakeWord(p, address);
  TakeWord(SkipBlanks(p), fileList);
  CopyText(entry.address, address.c_str(), sizeof entry.address - 1);
  CopyText(entry.fileList, fileList.c_str(), sizeof entry.fileList - 1);
  ++BoxCount;
  return true;
}

// The key a line (already in capitals) begins with; nullptr when none.
const KeyText* KeyOfLine(const char* line) {
  for (const KeyText& key : kKeys) {
    if (strncmp(line, key.text, strlen(key.text)) == 0) return &key;
  }
  return nullptr;
}

// Reports a key line too long to be taken; the reading goes on.
void ReportLongLine(const KeyText& key) {
  ShowLineMessage(Cp437Text("\r\nZu lange Zeile in FLOX.CFG übergangen: %s"), key.text);
}

// INBOUND, read before the line is turned into capitals: its value keeps its
// letter case. True when the line was an INBOUND line.
bool TakeInboundLine(const char* line) {
  if (strncasecmp(line, "INBOUND", 7) != 0) return false;
  std::string value;
  TakeWord(SkipBlanks(line + 7), value);
  InboundDirectory = value;
  return true;
}

// Handles one whole line (line feed removed); false when reading must stop.
// A line that was too long to keep whole is never taken.
bool TakeLine(char* line, bool tooLong) {
  if (line[0] == ';') return true;
  if (!tooLong && TakeInboundLine(line)) return true;
  UpperCaseText(line);
  const KeyText* key = KeyOfLine(line);
  if (key == nullptr) return true;
  if (tooLong) {
    ReportLongLine(*key);
    return true;
  }
  const char* p = SkipBlanks(line + strlen(key->text));
  if (key->key == ConfigKey::Node) return TakeNodeLine(p);
  std::string value;
  TakeWord(p, value);
  switch (key->key) {
    case ConfigKey::Boss: TakeBossValue(value); break;
    case ConfigKey::Default: CopyText(DefaultFileList, value.c_str(), sizeof DefaultFileList - 1); break;
    case ConfigKey::FileListen: FileListDirectory = value; break;
    case ConfigKey::Queue:
      QueueDirectory = value;
      QueueDrive = value.substr(0, 2);
      break;
    case ConfigKey::Nodelist: NodelistPath = value; break;
    case ConfigKey::Outbound: OutboundDirectory = value; break;
    case ConfigKey::Node: break;
  }
  return true;
}

// Reads one whole line into line, its line feed dropped; false when nothing
// was left. Of a line longer than kLongestLine only the beginning is kept and
// tooLong is set; the rest is read and dropped.
bool ReadWholeLine(TextFile& file, std::string& line, bool& tooLong) {
  char piece[kLinePieceChars + 1];
  line.clear();
  tooLong = false;
  bool any = false;
  for (;;) {
    int got = ReadTextLine(file, piece, kLinePieceChars);
    if (got == 0) return any;
    any = true;
    bool ends = piece[got - 1] == '\n';
    size_t keep = size_t(ends ? got - 1 : got);
    if (line.size() + keep > kLongestLine) {
      tooLong = true;
      keep = kLongestLine - line.size();
    }
    line.append(piece, keep);
    if (ends || TextFileEndMet(file)) return true;
  }
}

std::string ConfigurationPath() { return ResolvePath(JoinPath(ProgramDirectory, kConfigurationName)); }

void AppendLine(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += value;
  out += "\r\n";
}

// The lines of the new FLOX.CFG, in the writer's fixed order.
std::string ConfigurationText() {
  std::string out;
  if (strcmp(BossAddressText, kDefaultAddressText) != 0) AppendLine(out, "BOSS           ", BossAddressText);
  if (FileListDirectory != StartDirectory) AppendLine(out, "Filelisten     ", FileListDirectory);
  if (QueueDirectory != StartDirectory) AppendLine(out, "D'Bridge-Queue ", QueueDirectory);
  if (!OutboundDirectory.empty()) AppendLine(out, "OUTBOUND       ", OutboundDirectory);
  if (!InboundDirectory.empty()) AppendLine(out, "INBOUND        ", InboundDirectory);
  if (!NodelistPath.empty()) AppendLine(out, "NODELIST       ", NodelistPath);
  if (DefaultFileList[0] != '\0') AppendLine(out, "DEFAULT        ", DefaultFileList);
  for (int i = 0; i < BoxEntryCount(); ++i) {
    AppendLine(out, "NODE           ", std::string(BoxTable[i].address) + " " + BoxTable[i].fileList);
  }
  return out;
}

// Reads a whole file into content; false with errno set when it cannot.
bool ReadWholeFile(const std::string& path, std::string& content) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char block[65536];
  for (;;) {
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int cause = errno;
      close(fd);
      errno = cause;
      return false;
    }
    if (got == 0) break;
    content.append(block, size_t(got));
  }
  close(fd);
  return true;
}

// Keeps the FLOX.CFG about to be replaced as FLOX.BAK beside it. Nothing to
// keep when it is gone; false when it cannot be read or the copy fails.
bool KeepBackup(const std::string& configurationPath) {
  std::string old;
  if (!ReadWholeFile(configurationPath, old)) return errno == ENOENT;
  return ReplaceFileAtomically(ResolvePath(JoinPath(ProgramDirectory, kBackupName)), old);
}

}  // namespace

void ReadConfiguration() {
  SetDefaults();
  SetTextColor(10);
  WriteText("\nLese Konfiguration...");
  TextFile file;
  if (!OpenTextFile(file, ConfigurationPath())) {
    SetTextColor(12);
    WriteText("Die Datei %s gibt es im angegebenen Verzeichnis nicht!", kConfigurationName);
    SetTextColor(7);
    EndProgram(1);
  }
  std::string line;
  bool tooLong = false;
  while (ReadWholeLine(file, line, tooLong)) {
    if (!TakeLine(line.data(), tooLong)) break;
  }
  CloseTextFile(file);
}

void WriteConfiguration() {
  std::string path = ConfigurationPath();
  bool written = !ConfigurationReadingCut || KeepBackup(path);
  written = written && ReplaceFileAtomically(path, ConfigurationText());
  if (!written) {
    MoveCursor(1, 25);
    SetTextColor(12);
    WriteText(Cp437Text("Fehler beim Öffnen von %s\r\n"), kConfigurationName);
    SetTextColor(7);
    EndProgram(1);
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
