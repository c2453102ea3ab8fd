// Where a node's files lie in the Binkley-style outbound (FTS-5005).
//
// The nodes of the outbound's own zone (the zone of BOSS) have their files in
// the outbound directory itself; every other zone has a directory beside it,
// named after the outbound's real name on disk, "." and the zone as three
// lower-case hex digits (outb, zone 1: outb.001). A node's files share a base
// name: net and node as four lower-case hex digits each (2:2448/1 is
// 09900001), followed by the extension of their kind (.req, .ilo, .bsy ...).
// Existing files are found whatever their letter case; new ones are made in
// lower case, as the mailer makes them.
#pragma once

#include <string>

constexpr int kMaxOutboundZone = 4095;     // three hex digits
constexpr int kMaxOutboundNumber = 65535;  // four hex digits

// The base name of a node: net and node as four lower-case hex digits each.
// False (base unchanged) when either is outside 0-65535.
bool MakeOutboundBaseName(int net, int node, std::string& base);
// "." and the zone as three lower-case hex digits; false when the zone is
// outside 0-4095.
bool MakeZoneSuffix(int zone, std::string& suffix);
// Net and node of a base name of exactly eight hex digits (either case);
// false for anything else.
bool DecodeOutboundBaseName(const std::string& base, int& net, int& node);
// The zone of a directory beside the outbound: the outbound's name, "." and
// three hex digits, compared without case; false for any other name.
bool DecodeZoneDirectoryName(const std::string& outboundName, const std::string& name,
                             int& zone);

// The OUTBOUND setting as a whole path: a relative setting counts from
// StartDirectory, a DOS spelling is resolved and every component that exists
// is taken in its real case; no trailing "/". Empty for an empty setting.
std::string OutboundPath(const std::string& setting);

// Where the files of one node lie.
struct NodeLocation {
  std::string directory;      // the node's directory: the outbound or a zone directory
  std::string zoneDirectory;  // the zone directory's name; empty for the outbound's own zone
  std::string base;           // eight lower-case hex digits
};
// Places a node of the outbound at path outbound (as OutboundPath gives it)
// whose own zone is ownZone: an existing zone directory is found whatever its
// case, a missing one gets the lower-case suffix (it is made when first
// needed, not here). False when the address cannot be written so (a negative
// number, net or node above 65535, another zone outside 0-4095, or an
// outbound without a name of its own for the zone directories).
bool LocateNode(const std::string& outbound, int ownZone, int zone, int net, int node,
                NodeLocation& where);
