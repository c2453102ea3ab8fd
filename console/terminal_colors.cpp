// How the PC's 16 colours and its attributes appear on a terminal.
#include "console/terminal.h"

int AnsiColorOfPc(int pcColor) {
  // PC order: black blue green cyan red magenta brown grey;
  // ANSI order: black red green yellow blue magenta cyan white.
  static constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfPc[pcColor & 7] + (pcColor & 8);
}

CellLook LookOfAttribute(int attribute, ColorDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = foreground >= 8;
  switch (depth) {
    case ColorDepth::kSixteenColors:
      return {AnsiColorOfPc(foreground), AnsiColorOfPc(background), false, false};
    case ColorDepth::kEightColors:
      return {AnsiColorOfPc(foreground & 7), AnsiColorOfPc(background), bright, false};
    case ColorDepth::kMonochrome:
      break;
  }
  return {-1, -1, bright, background != 0};
}
