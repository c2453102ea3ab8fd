// The questions the address screen asks over its status row.
#pragma once

#include <cstdint>

#include "console/key_source.h"

constexpr int kAnswerCapacity = 81;  // up to 80 characters and a zero byte

// Where a question stands and in which colours its answer is typed.
struct AddressQuestion {
  const char* text;       // CP437 prompt text
  uint8_t rowAttribute;   // attribute of the prompt (and of the cleared cells)
  bool clearRow;          // true: cells 1-74 blanked, the text from column 1
  int textColumn;         // 1-based column of the text when the row is not cleared
  int inputColumn;        // 1-based column where the answer is typed
  int inputForeground;    // text colour of the answer
  int inputBackground;    // background colour of the answer
  TypedCharacterFilter accepts = nullptr;  // printable characters the answer takes
};

// Shows the question over row 25 (cells 1-74 blanked first when it clears
// the row; cells 75-80 always keep the status number), reads the answer with
// the line input (control keys and characters the question does not accept
// ring the bell; the answer stays within column 74) and sets the background
// back to black.
void AskAddressQuestion(const AddressQuestion& question, char answer[kAnswerCapacity]);
// Paints a note in light red over cells 1-74 of row 25.
void ShowAddressNote(const char* text);
