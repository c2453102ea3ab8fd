// The request file of a node in the outbound, <base>.req (FTS-0006): one
// request a line, CR LF, the file name or pattern and, when the file needs
// one, a blank, "!" and the password:
//
//   FIRST.ZIP
//   SECOND.ZIP !GEHEIM
//
// A request row of the RequestList holds the same as its word: the name, ","
// and the password (SECOND.ZIP,GEHEIM). Lines that a row cannot show (an
// update request with "+" or "-" and a time, a word over 29 characters, more
// than 22 requests, anything else) are kept as they are and written back
// after the rows' lines. Pure functions on texts, no files.
#pragma once

#include <string>
#include <vector>

// A request file taken apart.
struct ParsedRequestFile {
  std::vector<std::string> words;  // row words (name or name,password), at most 22
  std::vector<std::string> kept;   // other lines, without their line ends, in file order
  bool overflowed = false;         // more than 22 lines could have been rows
};

// The row word of one line (without its line end): the name alone, or name,
// "," and password for a line "name !password"; blanks and tabs around the
// parts do not count. False when a row cannot show the line.
bool RequestWordOfLine(const std::string& line, std::string& word);
// Splits the text of a request file into row words and kept lines. Lines end
// at LF (a CR before it is dropped); a line that holds only blanks is dropped;
// Ctrl-Z bytes at the very end are dropped.
ParsedRequestFile ParseRequestFile(const std::string& text);
// The line of a row word: "name" or "name !password" (the password is what
// follows the word's first comma); a word that begins with a comma, or ends
// in one, goes out as it is.
std::string RequestLineOfWord(const std::string& word);
// The whole file: one line per word, then the kept lines, each ended by CR LF;
// empty when there is neither.
std::string BuildRequestFile(const std::vector<std::string>& words,
                             const std::vector<std::string>& kept);
// The name part of a row word (up to its first comma).
std::string RequestNameOfWord(const std::string& word);
// A request line as the listing shows it: every character of a password (the
// word after a "!") as an asterisk.
std::string MaskRequestLine(const std::string& line);
