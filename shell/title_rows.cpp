// The title rows of the address screen's two views.
#include "shell/title_rows.h"

#include <cstring>

#include "common/globals.h"
#include "nodelist/node_index.h"
#include "screens/address_screen.h"

namespace {

constexpr int kNameColumn = 1, kNameWidth = 52;
constexpr int kLabelColumn = 53, kLabelWidth = 13;
constexpr int kAddressColumn = 66, kAddressWidth = 15;

// Writes text into the field of row that begins at column (1-based) and is
// width characters wide: cut at the width, the rest blank.
void FillField(char* row, int column, int width, const char* text) {
  char* field = row + column - 1;
  int i = 0;
  for (; i < width && text[i] != '\0'; ++i) field[i] = text[i];
  for (; i < width; ++i) field[i] = ' ';
}

void BuildTitleRow(char* row, const char* name) {
  memset(row, ' ', 80);
  row[80] = '\0';
  FillField(row, kNameColumn, kNameWidth, name);
  FillField(row, kLabelColumn, kLabelWidth, "Zieladresse: ");
}

}  // namespace

void BuildTitleRows() {
  BuildTitleRow(NodelistTitle, NodelistAvailable ? NodelistFile.c_str() : "");
  BuildTitleRow(BoxListTitle, "Fido-Adressen, Boxnamen und Filelisten");
  SetTitleAddress(TargetAddress.text);
}

void SetTitleAddress(const char* addressText) {
  FillField(NodelistTitle, kAddressColumn, kAddressWidth, addressText);
  FillField(BoxListTitle, kAddressColumn, kAddressWidth, addressText);
}
