// The questions the address screen asks over its status row.
#include "screens/address_prompt.h"

#include "console/console.h"
#include "console/key_source.h"
#include "screens/view_renderers.h"

namespace {

constexpr int kPromptColumns = 74;      // cells 75-80 hold the status number
constexpr uint8_t kNoteAttribute = 0x0C;  // light red on black

}  // namespace

void AskAddressQuestion(const AddressQuestion& question, char answer[kAnswerCapacity]) {
  if (question.clearRow) {
    ShowPrompt(question.text, question.rowAttribute);
  } else {
    int column = question.textColumn;
    for (const char* p = question.text; *p != '\0' && column <= kPromptColumns; ++p, ++column)
      PutCell(kScreenRows, column, static_cast<uint8_t>(*p), question.rowAttribute);
  }
  MoveCursor(question.inputColumn, kScreenRows);
  SetTextColor(question.inputForeground);
  SetBackgroundColor(question.inputBackground);
  answer[0] = '\0';
  ReadLine(answer, kAnswerCapacity, question.accepts);
  SetBackgroundColor(0);
}

void ShowAddressNote(const char* text) { ShowPrompt(text, kNoteAttribute); }
