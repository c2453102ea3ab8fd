// Nodelist diffs (NODEDIFF.ddd, plain or archived): the distribution nodediff
// format. Its first line is the old list's first line; then "A n" adds the n
// lines that follow, "C n" copies n lines of the old list, "D n" deletes n
// lines of it. The new list's first line ends in its CRC-16 (decimal), taken
// over the lines after the first, each ended by CR LF, up to the end-of-file
// byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/list_cache.h"

// The lines of a DOS text: LF or CR LF ends a line, a Ctrl-Z byte ends the
// text, a last line without a line end counts.
std::vector<std::string_view> SplitListLines(std::string_view text);
// Applies a diff to the old list's text; the new list (lines ended by CR LF,
// then a Ctrl-Z) goes to newList. False when the diff's first line differs
// from the old list's, a command is not A, C or D with a number, or the
// commands run past either text or leave old lines unused.
bool ApplyNodeDiff(std::string_view oldList, std::string_view diff, std::string& newList);
// CRC-16 (polynomial 1021h, start 0) of the lines after the first, each with
// CR LF, as the first line's CRC field counts it.
uint16_t NodelistCrc(std::string_view list);
// The CRC the first line names: the number after its last ":", or -1 when
// there is none.
int32_t HeaderCrc(std::string_view list);
// Applies every NODEDIFF file of the list's directory (the NODELIST pattern's
// directory) that fits the list in use, in turn: a diff fits when its first
// line equals the list's. Each new list is checked against its CRC and kept in
// FLOXLIST as NODELIST.ddd (its day number). A diff that does not apply or a
// CRC that does not match shows a message naming the diff, and the last good
// list stays. list becomes the newest list reached. Only for a pattern with
// * or ?: a NODELIST that names one file keeps that file as it is.
void ApplyNodeDiffs(const std::string& pattern, ListText& list);
