// The TextWindow: the 23 rows of a long list that the FileView of either
// screen shows (filelist lines in the request screen, NodeRows in the address
// screen).
#pragma once

// 23 rows; a row holds a NodeRow of 206 characters and its zero byte, of
// which the FileView shows the first 80.
constexpr int kTextWindowRows = 23;
constexpr int kTextWindowWidth = 207;
extern char TextWindow[kTextWindowRows][kTextWindowWidth];

// Blanks every row over its whole width and ends it with a zero byte: a row
// that shows nothing and is no node row.
void BlankTextWindow();
