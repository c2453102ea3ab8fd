/*
 * Checks the three-way merge of a queue entry: what was read, what stands there now and what the
 * user left are combined, and the result is compared with an expected entry. C turns compact text
 * into a QueueContent and Text turns the merged content back, so a case is four short strings and
 * a mismatch shows up as readable text. Because whole strings are compared, the order of requests
 * and of kept lines counts too.
 */
#include "queue/queue_content.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A content from a compact text: "P:C" for a poll of that priority, "NAME:L"
// for a request, "=line" for a kept line, blank-separated.
QueueContent C(const std::string& text) {
  QueueContent content;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    // The last part has no blank after it; it ends with the text, and the step past its end then
    // stops the loop.
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    // Tested before the other forms, so a kept line may hold a colon or begin with "P:". Only the
    // first "=" is dropped: "=+D.ZIP" keeps "+D.ZIP".
    if (part[0] == '=') {
      content.kept.push_back(part.substr(1));
    } else if (part.rfind("P:", 0) == 0) {
      content.poll = true;
      content.pollPriority = part[2];
    } else {
      // A request part must hold a colon. The last one splits it: "A,PW1:N" gives the word "A,PW1"
      // and the priority N.
      const size_t colon = part.rfind(':');
      content.requests.push_back({part.substr(0, colon), part[colon + 1]});
    }
  }
  return content;
}

// The compact text of a content, in the order it is written.
std::string Text(const QueueContent& content) {
  std::string text;
  // The blank goes only between parts, so an empty content gives "", which the cases with nothing
  // written expect.
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (content.poll) add(std::string("P:") + content.pollPriority);
  for (const QueuedRequest& request : content.requests) add(request.word + ":" + request.priority);
  for (const std::string& line : content.kept) add("=" + line);
  return text;
}

TEST(MergeQueueContent, AppliesTheVisitToTheEntryAsItIsNow) {
  struct Case {
    const char* what;
    const char* entry;   // as read when the screen opened
    const char* now;     // as it is when the screen is left
    const char* edited;  // as the user left the list
    const char* written;
  };
  const Case cases[] = {
      {"nothing changed anywhere", "P:C A:N B:I =k", "P:C A:N B:I =k", "P:C A:N B:I =k",
       "P:C A:N B:I =k"},
      {"lines another program appended are kept", "A:N B:N =k", "A:N B:N C:N =k =+D.ZIP",
       "A:N B:N =k", "A:N B:N C:N =k =+D.ZIP"},
      {"what the mailer sent meanwhile is not requested again", "P:C A:N B:N =k", "",
       "P:C A:N B:N =k", ""},
      {"sent meanwhile, and the user added one: only that one", "P:C A:N B:N", "",
       "P:C A:N B:N D:I", "D:I"},
      {"a request the user removed stays removed", "A:N B:N", "A:N B:N", "B:N", "B:N"},
      {"a priority the user changed is written although the mailer took the line", "A:N B:N",
       "B:N", "A:C B:N", "A:C B:N"},
      {"a priority the user changed wins over the file's", "A:N", "A:N", "A:I", "A:I"},
      {"an untouched request takes the file's priority now", "A:N", "A:C", "A:N", "A:C"},
      {"a new password is the old request removed and a new one added", "A,PW1:N",
       "A,PW1:N", "A,PW2:N", "A,PW2:N"},
      {"the same file added here and by another program is written once", "", "A:N",
       "A:I", "A:I"},
      {"of a file twice, the one the user removed goes", "A:N A:N", "A:N A:N", "A:N", "A:N"},
      {"an untouched poll the mailer carried out is not written", "P:C A:N", "A:N", "P:C A:N",
       "A:N"},
      {"a poll the user deleted stays deleted", "P:C", "P:C", "", ""},
      {"a poll another program made stays", "A:N", "P:I A:N", "A:N", "P:I A:N"},
      {"a poll the user raised is written as raised", "P:C", "", "P:I", "P:I"},
      {"kept lines are as they stand now", "=x =y", "=y =z", "=x =y", "=y =z"},
      {"a kept line the program changed replaces the one read", "=C-FILES =XYZ",
       "=C-FILES =XYZ", "=I-FILES =XYZ", "=I-FILES =XYZ"},
      {"no entry at entry (directory missing): all that is there now stays",
       "", "P:N A:N B:N =k", "C:I", "P:N C:I A:N B:N =k"},
      {"the file gone and nothing added: nothing written", "A:N =k", "", "A:N =k", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(MergeQueueContent(C(c.entry), C(c.now), C(c.edited))), c.written) << c.what;
  }
}

// Each non-empty content fills a single field, so a check that overlooked the poll, the requests
// or the kept lines would fail here.
TEST(MergeQueueContent, EmptyContent) {
  EXPECT_TRUE(IsEmptyContent(C("")));
  EXPECT_FALSE(IsEmptyContent(C("P:N")));
  EXPECT_FALSE(IsEmptyContent(C("A:N")));
  EXPECT_FALSE(IsEmptyContent(C("=k")));
}

}  // namespace
