// The listing of the outbound (menu key 3 when OUTBOUND is set): every node
// that has a .req or a flow file in the outbound or its zone directories,
// newest first. Per node one yellow header line and one light-cyan line per
// request and per flow file, in the columns of the queue directory listing:
//
// Header (columns 1-based): address from 1, the newest file's date dd.mm.yy
// at 20-27 and time hh:mm at 32-36, the node's flavour word ending at 50, the
// base name at 53-60.
// Request line: ditto mark at 5, the node's flavour word at 20-28,
// "File-Request" at 32, the request line from 53 with passwords as asterisks.
// Flow file line: ditto mark at 5, the file's flavour word at 20-28,
// "Pollen   " (empty) or "File-Transfer" at 32, from 53 the file's name and
// how many files it lists.
// Nothing on disk changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One .req or flow file of a listed node.
struct ListedFile {
  std::string name;    // real name
  char kind;           // 'R' for the .req, else the flow file's letter: I C D F H
  int64_t size;
  time_t modified;
};

// One node of the outbound with the files FLOX lists.
struct ListedNode {
  int zone;
  int net;
  int node;
  std::string directory;          // the directory its files lie in
  std::string base;               // the base name as the first file found spells it
  std::vector<ListedFile> files;  // .req first, then flow files, strongest first
  time_t newest;                  // the newest file's modification time
};

// What a scan of the outbound found.
struct OutboundScan {
  bool readable = false;                 // the outbound itself could be read
  std::vector<ListedNode> nodes;         // newest first, then by address
  std::vector<std::string> unreadable;   // zone directories that could not be read
};

// Finds every node with a .req or a flow file (.ilo .clo .dlo .flo .hlo, any
// case, regular files only) in the outbound (zone ownZone) and in the zone
// directories beside it.
OutboundScan ScanOutbound(const std::string& outbound, int ownZone);
// How many files a flow file's text lists: its lines that are not blank and do
// not begin (after blanks) with "~" (sent) or "!" (a comment).
int CountFlowFileEntries(const std::string& text);
// The header line of a node (79 characters).
std::string BuildOutboundHeaderLine(const ListedNode& node);
// The line of one request line of a .req under a node of that flavour letter.
std::string BuildOutboundRequestLine(char flavourLetter, const std::string& line);
// The line of one flow file; count -1 when it cannot be read.
std::string BuildFlowFileLine(const ListedFile& file, int count);
// The node's flavour letter: that of its strongest flow file (I C D F H), F
// when it has none.
char NodeFlavourLetter(const ListedNode& node);
// Lists the outbound named by OUTBOUND on the screen (running text).
void OutboundViewer();
