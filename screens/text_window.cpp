// The TextWindow shared by the two screens.
#include "screens/text_window.h"

#include <cstring>

char TextWindow[kTextWindowRows][kTextWindowWidth];

void BlankTextWindow() {
  for (auto& row : TextWindow) {
    std::memset(row, ' ', kTextWindowWidth - 1);
    row[kTextWindowWidth - 1] = '\0';
  }
}
