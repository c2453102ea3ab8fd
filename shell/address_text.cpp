// The TargetAddress as text.
#include "shell/address_text.h"

#include <cstdio>

#include "common/globals.h"

// The field has room for the longest text three signed 16-bit numbers give
// (-32768:-32768/-32768), so no address is ever cut into another one here;
// the places with narrower fields (the title rows) show its beginning.
const char* MakeAddressText(int16_t zone, int16_t net, int16_t node) {
  snprintf(TargetAddress.text, sizeof TargetAddress.text, "%d:%d/%d", zone, net, node);
  return TargetAddress.text;
}
