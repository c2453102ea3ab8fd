// Menu key 2: pick files from the filelist and edit the request list.
#pragma once

#include <cstdint>

// The search of the FileView, kept across visits for the whole run: the text
// (upper-cased), whether one was given, and the line of the last hit (0 when
// there is none).
extern char FileSearchText[81];
extern bool FileSearchFlag;
extern int32_t FileSearchHit;
// Attribute of the request list's poll row: 0x3C in colour, 0x70 monochrome
// (the start-up chooses it).
extern uint8_t PollRowAttribute;

void RequestScreen();
