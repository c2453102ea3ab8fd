// The end of a run that cannot go on: the one way to end with a message.
#pragma once

// What is done between the message and the end.
enum class SaveOnEnd {
  kNothing,  // the cursor stays where the message ended
  kSave,     // SaveBeforeForcedEnd (FLOX.CFG), then the cursor to row 25
};

// Writes format with value for its %s (shown as glyphs, like every %s of
// WriteText) in light red at the cursor, restores light grey, saves when
// asked, sets the cursor and ends the program with exitCode through
// EndProgram (which prints the screen up to the cursor's row). An empty
// format ends after a message already shown.
[[noreturn]] void EndWithMessage(const char* format, const char* value, int exitCode,
                                 SaveOnEnd save = SaveOnEnd::kNothing);
