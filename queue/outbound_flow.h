// Flavour, poll and priority in the outbound. The outbound holds one flavour
// per node, not one per request: a flow file <base>.ilo (Immediate), .clo
// (Crash) or .flo (Normal) makes the mailer call the node, and the .req goes
// out in any session with it. A flow file lists files to send; an empty one
// is a poll.
//
// Leaving the request screen: the strongest priority among the poll row and
// the request rows (Immediate > Crash > Normal) names the flow file that must
// exist, where there is a poll row or an Immediate or Crash request; requests
// that are all Normal without a poll wait for the next session (no flow file
// of their own). A flow file that holds anything is never touched; an empty
// one that is not needed is removed. Pure decisions here, file actions in
// outbound_save.cpp.
#pragma once

#include <array>
#include <vector>

#include "queue/priority.h"

// The flow file extension of a flavour: "flo", "clo" or "ilo" ("" for kNone).
const char* FlowExtension(Flavour flavour);
// The flavour a priority word stands for by its first letter: I Immediate, C
// Crash, anything else Normal (as the queue entry writer reads column 30).
Flavour FlavourOfLetter(char letter);
// The 9-character priority word of a flavour: "Immediate", "Crash    ",
// "Normal   " (kNone gives "Normal   ").
const char* PriorityWordOfFlavour(Flavour flavour);

// What lies in the outbound for one flavour's flow file.
struct FlowFileState {
  bool present = false;  // a file (or anything else) of that name exists
  bool empty = false;    // it is a regular file of size 0
};
// Indexed by int(Flavour): [0] .flo, [1] .clo, [2] .ilo.
using FlowFiles = std::array<FlowFileState, kFlowFlavours>;

// The flavour whose flow file must exist: the strongest of the poll row (when
// there is one) and the requests, when there is a poll row or a request of
// Immediate or Crash; kNone otherwise.
Flavour NeededFlavour(bool pollRow, Flavour pollFlavour, const std::vector<Flavour>& requests);

// The file actions that make the outbound say what the user asked for.
struct FlowPlan {
  Flavour create = Flavour::kNone;           // an empty flow file to make (O_EXCL)
  std::array<bool, kFlowFlavours> remove{};  // empty flow files no longer needed
};
// Plans the actions for the needed flavour: make its flow file when none of
// that name exists, remove every other empty one; never touches a flow file
// that holds anything.
FlowPlan PlanFlowFiles(Flavour needed, const FlowFiles& present);

// Reading back: the flavour every request row shows, that of the strongest
// flow file present (Normal when there is none).
Flavour ShownFlavour(const FlowFiles& present);
// Reading back: the poll row stands when an empty flow file is present.
bool PollShown(const FlowFiles& present);
