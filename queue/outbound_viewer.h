// The listing of the outbound (menu key 3 when OUTBOUND is set): every node
// and point that has a .req or a flow file in the outbound, its zone
// directories or their point directories (<base>.pnt/0000pppp.*), newest
// first. Per node one yellow header line and light-cyan lines below it, in
// the columns of the queue directory listing, each cut to the row:
//
// Header (columns 1-based): address from 1 (zone:net/node, a point with
// ".point"), the newest file's date dd.mm.yy at 20-27 and time hh:mm at
// 32-36, the node's flavour word ending at 50 ("ohne Anruf" without a flow
// file), the base name at 53-60 (a point: its directory, "/" and base name).
// Without a flow file: "Wartet auf die nächste Sitzung mit dem Node (kein
// Anruf)" from 20, since binkd sends the .req only in a session that
// something else starts.
// Request line: ditto mark at 5, the node's flavour word at 20-28 (blank
// without a flow file), "File-Request" at 32, the request line from 53 with
// passwords as asterisks.
// Flow file line: ditto mark at 5, the file's flavour word at 20-28,
// "Pollen   " (empty) or "File-Transfer" at 32, from 53 the file's name and
// how many files it lists.
// binkd's own files from 20: the .hld "Keine Anrufe bis dd.mm.yy hh:mm"
// ("(abgelaufen)" once the time has passed), the .try "Letzter Versuch: "
// and the text binkd wrote about the last attempt.
// Nothing on disk changes.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// One file of a listed node.
struct ListedFile {
  std::string name;    // real name
  char kind;           // 'R' .req, 'W' .hld, 'T' .try, else the flow file's letter: I C D F H
  int64_t size;
  time_t modified;
};

// One node (or point) of the outbound with the files FLOX lists.
struct ListedNode {
  int zone;
  int net;
  int node;
  long point;                     // 0 for a node
  std::string directory;          // the directory its files lie in
  std::string pointDirectory;     // the <base>.pnt directory's name; empty for a node
  std::string base;               // the base name as the first file found spells it
  std::vector<ListedFile> files;  // .req first, then flow files (strongest first), .hld, .try
  time_t newest;                  // the newest file's modification time
};

// What a scan of the outbound found.
struct OutboundScan {
  bool readable = false;                 // the outbound itself could be read
  std::vector<ListedNode> nodes;         // newest first, then by address
  std::vector<std::string> unreadable;   // zone or point directories that could not be read
};

// Finds every node and point with a .req or a flow file (.ilo .clo .dlo .flo
// .hlo, any case, regular files only) in the outbound (zone ownZone), in the
// zone directories beside it and in the point directories of both, with
// their .hld and .try.
OutboundScan ScanOutbound(const std::string& outbound, int ownZone);
// How many files a flow file's text lists: its lines that are not blank and do
// not begin (after blanks) with "~" (sent) or "!" (a comment).
int CountFlowFileEntries(const std::string& text);
// The header line of a node (79 characters).
std::string BuildOutboundHeaderLine(const ListedNode& node);
// The line of one request line of a .req under a node of that flavour letter
// (0: no flow file).
std::string BuildOutboundRequestLine(char flavourLetter, const std::string& line);
// The line of one flow file; count -1 when it cannot be read.
std::string BuildFlowFileLine(const ListedFile& file, int count);
// The line of a .hld from its text (binkd's: the time until which it makes
// no calls, in seconds since 1970) at time now.
std::string BuildHoldLine(const std::string& text, time_t now);
// The line of a .try from its bytes (binkd's: two 16-bit counters, a length
// byte and the text about the last attempt).
std::string BuildTryLine(const std::string& bytes);
// The node's flavour letter: that of its strongest flow file (I C D F H), 0
// when it has none.
char NodeFlavourLetter(const ListedNode& node);
// Lists the outbound named by OUTBOUND on the screen (running text).
void OutboundViewer();
