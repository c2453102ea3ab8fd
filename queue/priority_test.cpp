// The table of priorities.
#include "queue/priority.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// The word a lookup gives, nullptr for none.
const char* WordOf(const Priority* priority) { return priority != nullptr ? priority->word : nullptr; }

// Compares two words that may be nullptr.
void ExpectWord(const char* actual, const char* expected) {
  if (expected == nullptr) {
    EXPECT_EQ(actual, nullptr);
  } else {
    EXPECT_STREQ(actual, expected);
  }
}

TEST(PriorityTest, EveryLetterInEveryReading) {
  const struct {
    char letter;
    const char* settable;  // a request list key or a letter FLOX writes
    const char* queued;    // a D'Bridge queue line's letter
    const char* flow;      // a flow file's first extension letter
    char written;          // the letter FLOX writes for it
  } cases[] = {
      {'I', "Immediate", "Immediate", "Immediate", 'I'},
      {'C', "Crash    ", "Crash    ", "Crash    ", 'C'},
      {'N', "Normal   ", "Normal   ", nullptr, 'N'},
      {'H', nullptr, "Hold     ", "Hold     ", 'N'},
      {'D', nullptr, nullptr, "Direct   ", 'N'},
      {'F', nullptr, nullptr, "Normal   ", 'N'},
      // Lower case, other letters and the zero byte are none of them.
      {'i', nullptr, nullptr, nullptr, 'N'},
      {'c', nullptr, nullptr, nullptr, 'N'},
      {'P', nullptr, nullptr, nullptr, 'N'},
      {' ', nullptr, nullptr, nullptr, 'N'},
      {'\0', nullptr, nullptr, nullptr, 'N'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.letter));
    ExpectWord(WordOf(SettablePriority(c.letter)), c.settable);
    ExpectWord(WordOf(QueuePriority(c.letter)), c.queued);
    ExpectWord(WordOf(FlowPriority(c.letter)), c.flow);
    EXPECT_EQ(WrittenLetter(c.letter), c.written);
  }
}

TEST(PriorityTest, FlavoursFlowFilesAndTheMailersOrder) {
  const struct {
    Flavour flavour;
    char letter;
    const char* extension;
    const char* word;
  } cases[] = {
      {Flavour::kImmediate, 'I', "ilo", "Immediate"},
      {Flavour::kCrash, 'C', "clo", "Crash    "},
      {Flavour::kNormal, 'N', "flo", "Normal   "},
      {Flavour::kNone, 'N', "flo", "Normal   "},  // no flow file needed: shown as Normal
  };
  for (const auto& c : cases) {
    const Priority& priority = PriorityOfFlavour(c.flavour);
    EXPECT_EQ(priority.letter, c.letter);
    EXPECT_STREQ(priority.flowExtension, c.extension);
    EXPECT_STREQ(priority.word, c.word);
  }
  // Strongest first, as the outbound listing ranks its flow files.
  const char* order[] = {"ilo", "clo", "dlo", "flo", "hlo"};
  ASSERT_EQ(kPriorityCount, 5);
  for (int i = 0; i < kPriorityCount; ++i) {
    EXPECT_STREQ(kPriorities[i].flowExtension, order[i]);
    EXPECT_EQ(PriorityRank(kPriorities[i]), i);
    EXPECT_EQ(std::strlen(kPriorities[i].word), size_t(kPriorityWordChars)) << kPriorities[i].word;
  }
}

}  // namespace
