/*
 * Checks the flavour decisions on values alone, without touching an outbound on disk. Most tests
 * walk a table of cases and print the case's text when one fails, so a row can be added without
 * new code. Flow file states are written as three-letter strings, which Files turns into the
 * FlowFiles that the planning and reading-back functions take. The last test pins down the
 * extensions, letters and padded words that come from the priority table.
 */
#include "queue/outbound_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Flavour N = Flavour::kNormal, C = Flavour::kCrash, I = Flavour::kImmediate,
                  kNone = Flavour::kNone;

TEST(OutboundFlow, NeededFlavour) {
  struct Case {
    const char* what;
    bool poll;
    Flavour pollFlavour;
    std::vector<Flavour> requests;
    Flavour needed;
  };
  const Case cases[] = {
      {"nothing", false, N, {}, kNone},
      {"a poll only", true, I, {}, I},
      {"a Normal poll only", true, N, {}, N},
      {"a Crash request", false, N, {N, C, N}, C},
      {"all Normal: the next session", false, N, {N, N}, kNone},
      {"a Normal poll with Normal requests", true, N, {N, N}, N},
      {"the request outranks the poll", true, C, {I}, I},
      {"the poll outranks the requests", true, I, {C, N}, I},
      {"Immediate over Crash", false, N, {C, I}, I},
      {"without a poll its priority does not count", false, I, {N}, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NeededFlavour(c.poll, c.pollFlavour, c.requests), c.needed) << c.what;
  }
}

// Flow files as letters: "-" none, "e" empty, "x" holds files; in the order
// .flo .clo .ilo.
FlowFiles Files(const char* state) {
  // The position in the string is the flavour index, so a state needs one character per flavour.
  // Only 'e' sets empty; 'x' gives a file that is present but not empty.
  FlowFiles files;
  for (int i = 0; i < kFlowFlavours; ++i) {
    files[i].present = state[i] != '-';
    files[i].empty = state[i] == 'e';
  }
  return files;
}

TEST(OutboundFlow, Plans) {
  struct Case {
    const char* what;
    Flavour needed;
    const char* present;  // .flo .clo .ilo
    Flavour create;
    const char* removed;  // "r" where an empty file goes
  };
  const Case cases[] = {
      {"poll only on an empty outbound", I, "---", I, "---"},
      {"the needed file is there", C, "-e-", kNone, "---"},
      {"the needed file holds files", N, "x--", kNone, "---"},
      {"downgrade I to N with an empty .ilo", N, "--e", N, "--r"},
      {"upgrade N to I with an empty .flo", I, "e--", I, "r--"},
      {"nothing needed: empty ones go", kNone, "eee", kNone, "rrr"},
      {"a .flo with content is never touched", kNone, "x--", kNone, "---"},
      {"nor when another flavour is needed", I, "xe-", I, "-r-"},
      {"full files of every flavour", C, "xxx", kNone, "---"},
  };
  for (const Case& c : cases) {
    // The plan is only computed, never carried out, so a case shows what would be made and removed
    // from one starting state.
    FlowPlan plan = PlanFlowFiles(c.needed, Files(c.present));
    EXPECT_EQ(plan.create, c.create) << c.what;
    for (int i = 0; i < kFlowFlavours; ++i) {
      // Each flavour is compared by itself, so an unwanted removal fails as surely as a missing
      // one.
      EXPECT_EQ(plan.remove[i], c.removed[i] == 'r') << c.what << " flavour " << i;
    }
  }
}

TEST(OutboundFlow, ReadingBack) {
  struct Case {
    const char* present;
    Flavour shown;
    bool poll;
  };
  // Flavour and poll are read independently: in "e-x" the filled .ilo gives Immediate while the
  // empty .flo alone makes the poll show.
  const Case cases[] = {
      {"---", N, false}, {"e--", N, true},  {"x--", N, false}, {"-e-", C, true},
      {"--x", I, false}, {"e-x", I, true},  {"xe-", C, true},  {"xxx", I, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownFlavour(Files(c.present)), c.shown) << c.present;
    EXPECT_EQ(PollShown(Files(c.present)), c.poll) << c.present;
  }
}

TEST(OutboundFlow, Words) {
  EXPECT_STREQ(FlowExtension(I), "ilo");
  EXPECT_STREQ(FlowExtension(C), "clo");
  EXPECT_STREQ(FlowExtension(N), "flo");
  EXPECT_EQ(FlavourOfLetter('I'), I);
  EXPECT_EQ(FlavourOfLetter('C'), C);
  EXPECT_EQ(FlavourOfLetter('N'), N);
  EXPECT_EQ(FlavourOfLetter('H'), N);
  // The letter's case matters: a small i is not taken for Immediate and falls back to Normal.
  EXPECT_EQ(FlavourOfLetter('i'), N);
  EXPECT_STREQ(PriorityWordOfFlavour(C), "Crash    ");
  // kNone has a word but no flow file, so it shares the one of Normal, blanks included.
  EXPECT_STREQ(PriorityWordOfFlavour(kNone), "Normal   ");
}

}  // namespace
