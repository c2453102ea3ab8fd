// What the tests of the queue and the screens above it share: request rows
// put straight into the RequestList.
#pragma once

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "queue/request_list.h"

// Puts an 80-character text into RequestList[row].
inline void SetRequestRow(int row, const std::string& text) {
  ASSERT_EQ(text.size(), 80u);
  std::memcpy(RequestList[row], text.data(), 80);
  RequestList[row][80] = '\0';
}

// Makes every row of the RequestList 80 blanks.
inline void BlankRequestList() {
  for (int row = 0; row < kRequestRows; ++row) SetRequestRow(row, std::string(80, ' '));
}
