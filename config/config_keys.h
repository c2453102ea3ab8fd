// The keys of FLOX.CFG in one table: for each, how a line begins with it, how
// its value is taken into the setting and how the writer writes it back. A
// new key is one row of the table and its three small functions.
//
// A key stands in the very first column of its line, in any letter case;
// blanks (a TAB is a blank) may follow it, then the value. Paths keep the
// letter case they were written in; names and addresses are upper-cased.
#pragma once

#include <string>
#include <string_view>

// What taking a value did.
enum class TakeResult {
  kTaken,      // the setting holds the value now
  kUnusable,   // the value cannot be used; nothing changed
  kTableFull,  // a NODE line with 200 entries in the box table already
};

struct ConfigKey {
  const char* name;      // in capitals, as a line begins with it
  bool needsBlank;       // the key must be followed by a blank (NODE, not NODELIST)
  bool repeats;          // every line adds an entry (NODE); else the last line counts
  const char* written;   // the writer's spelling, in a field of 15 characters
  // Takes the value (the line after the key and its blanks) into the setting
  // and sets end to where the value's words end; the rest of the line is no
  // part of it.
  TakeResult (*take)(std::string_view value, size_t& end);
  // The value as the writer writes it (not used for NODE, whose value is
  // written per box: NodeValueText).
  std::string (*value)();
  // True when the setting differs from its default, so that the key is
  // written even where no line of FLOX.CFG held it.
  bool (*isSet)();
};

// Every key, in the writer's order for keys that stood in no line: BOSS,
// Filelisten, D'Bridge-Queue, OUTBOUND, INBOUND, NODELIST, DEFAULT, NODE.
extern const ConfigKey kConfigKeys[];
// The number of keys in kConfigKeys.
extern const int kConfigKeyCount;
// True for the blanks of FLOX.CFG: the blank and the TAB.
bool IsConfigBlank(char c);
// The key a line begins with, letter case aside; nullptr when none.
const ConfigKey* KeyOfLine(std::string_view line);
// The position after the blanks from position at on.
size_t SkipConfigBlanks(std::string_view text, size_t at);
// True when the key is NODE, the key of the box table.
bool IsNodeKey(const ConfigKey& key);
// A NODE line's value for box table entry index: address, a blank, filelist name.
std::string NodeValueText(int index);
