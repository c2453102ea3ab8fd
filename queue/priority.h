// The priorities of a request or a poll, in one table: the letter a D'Bridge
// queue line begins with (and the request list's key that sets it), the
// outbound's flavour and flow file, and the 9-character word the request list
// and both listings show. FLOX sets Immediate, Crash and Normal; Direct and
// Hold are the mailers' own, only listed.
#pragma once

// The flavours FLOX writes, weakest first; kNone where no flow file is needed.
enum class Flavour { kNone = -1, kNormal = 0, kCrash = 1, kImmediate = 2 };
// The number of flavours with a flow file of their own (kNone aside).
constexpr int kFlowFlavours = 3;

// A priority word's width: the request row's columns 30-38.
constexpr int kPriorityWordChars = 9;
// The priority words, kPriorityWordChars each.
constexpr char kImmediateWord[] = "Immediate";
constexpr char kCrashWord[] = "Crash    ";
constexpr char kNormalWord[] = "Normal   ";
constexpr char kHoldWord[] = "Hold     ";
constexpr char kDirectWord[] = "Direct   ";

// One priority.
struct Priority {
  char letter;                // of a D'Bridge queue line; 0 where D'Bridge has none
  const char* flowExtension;  // of its flow file in the outbound ("ilo" ...)
  const char* word;           // as the request list and the listings show it
  Flavour flavour;            // kNone for those FLOX never sets
};
// Strongest first, as the mailer calls: Immediate, Crash, Direct, Normal,
// Hold.
inline constexpr Priority kPriorities[] = {
    {'I', "ilo", kImmediateWord, Flavour::kImmediate},
    {'C', "clo", kCrashWord, Flavour::kCrash},
    {0, "dlo", kDirectWord, Flavour::kNone},
    {'N', "flo", kNormalWord, Flavour::kNormal},
    {'H', "hlo", kHoldWord, Flavour::kNone},
};
// The number of rows in kPriorities.
constexpr int kPriorityCount = int(sizeof kPriorities / sizeof kPriorities[0]);

// The priority FLOX sets for a letter (I, C or N; also as the request list's
// key, upper-cased by the caller); nullptr for any other.
const Priority* SettablePriority(char letter);
// The priority of a D'Bridge queue line's letter (I, C, N or H); nullptr for
// any other.
const Priority* QueuePriority(char letter);
// The priority of a flow file's first extension letter, upper-cased (I, C,
// D, F or H); nullptr for any other.
const Priority* FlowPriority(char letter);
// The priority of a flavour FLOX writes; Normal for kNone.
const Priority& PriorityOfFlavour(Flavour flavour);
// The letter FLOX writes for a letter read: I or C as it stands, N for any
// other.
char WrittenLetter(char letter);
// The rank of a priority in kPriorities, 0 the strongest.
int PriorityRank(const Priority& priority);
