// Code page 437: the glyph of every byte, the way back for typed characters,
// and the conversion of the program's UTF-8 texts.
#include "console/cp437.h"

#include <string>
#include <unordered_map>

namespace {

// The PC's glyph for every byte. 0x00 is shown as a blank, 0xFF is the
// no-break space (a blank as well); 0x20-0x7E are ASCII.
constexpr char32_t kGlyphs[256] = {
    // 0x00
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    // 0x10
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};

// Characters people type for a glyph that code page 437 shares with another
// meaning (ß doubles as beta, µ as mu, and so on).
constexpr struct {
  char32_t codePoint;
  uint8_t byte;
} kTypedAliases[] = {
    {U'β', 0xE1}, {U'μ', 0xE6}, {U'Ω', 0xEA}, {U'∑', 0xE4}, {U'∈', 0xEE}, {U'ϕ', 0xED},
};

// Plain ASCII for every byte, for terminals that cannot show the glyphs.
constexpr char kAscii[257] =
    " oo*****#o#oo***><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "asGpSsutFTOd8fen=+><||/~o..vn2# ";

// The letters German writes in two where code page 437 has one.
constexpr struct {
  uint8_t byte;
  const char* spelling;
} kTwoLetterSpellings[] = {
    {0x84, "ae"}, {0x94, "oe"}, {0x81, "ue"}, {0x8E, "Ae"}, {0x99, "Oe"}, {0x9A, "Ue"}, {0xE1, "ss"},
};

// The ncurses line-drawing key (ACS_HLINE is 'q', ...) of a glyph, if any.
constexpr struct {
  uint8_t byte;
  char key;
} kLineDrawing[] = {
    {0xB3, 'x'}, {0xBA, 'x'}, {0xC4, 'q'}, {0xCD, 'q'},
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},
    {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDC, '0'}, {0xDD, '0'},
    {0xDE, '0'}, {0xDF, '0'}, {0xFE, '0'}, {0xF1, 'g'}, {0xF8, 'f'}, {0xF9, '~'},
    {0xFA, '~'}, {0x07, '~'}, {0xF3, 'y'}, {0xF2, 'z'}, {0xE3, '{'}, {0x9C, '}'},
    {0x04, '`'}, {0x18, '-'}, {0x1E, '-'}, {0x19, '.'}, {0x1F, '.'}, {0x1A, '+'},
    {0x10, '+'}, {0x1B, ','}, {0x11, ','},
};

const std::unordered_map<char32_t, uint8_t>& ReverseTable() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> built;
    for (int byte = 1; byte < 256; ++byte) {
      if (byte >= 0x20 && byte < 0x7F) continue;
      built.emplace(kGlyphs[byte], static_cast<uint8_t>(byte));
    }
    for (const auto& alias : kTypedAliases) built.emplace(alias.codePoint, alias.byte);
    return built;
  }();
  return table;
}

// Decodes one UTF-8 sequence at text[*position]; invalid input gives -1 and
// skips one byte.
long DecodeUtf8(std::string_view text, size_t* position) {
  const auto lead = static_cast<unsigned char>(text[*position]);
  int extra = 0;
  long value = 0;
  if (lead < 0x80) {
    ++*position;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    value = lead & 0x07;
  } else {
    ++*position;
    return -1;
  }
  if (*position + extra >= text.size()) {
    ++*position;
    return -1;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[*position + i]);
    if ((next & 0xC0) != 0x80) {
      ++*position;
      return -1;
    }
    value = (value << 6) | (next & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++*position;
    return -1;
  }
  *position += extra + 1;
  return value;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return kGlyphs[byte]; }

int UnicodeToCp437(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  const auto& table = ReverseTable();
  auto found = table.find(codePoint);
  return found == table.end() ? -1 : found->second;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  size_t position = 0;
  while (position < utf8.size()) {
    long codePoint = DecodeUtf8(utf8, &position);
    int byte = codePoint < 0 ? -1 : UnicodeToCp437(static_cast<char32_t>(codePoint));
    bytes += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return bytes;
}

const char* Cp437Text(const char* utf8Literal) {
  // Node-based: a stored text never moves, so the pointers handed out stay valid.
  static std::unordered_map<std::string, std::string> converted;
  if (utf8Literal == nullptr) return "";
  auto found = converted.find(utf8Literal);
  if (found == converted.end()) {
    found = converted.emplace(utf8Literal, Utf8ToCp437(utf8Literal)).first;
  }
  return found->second.c_str();
}

char Cp437AsciiFallback(uint8_t byte) { return kAscii[byte]; }

std::string_view Cp437AsciiSpelling(uint8_t byte) {
  for (const auto& entry : kTwoLetterSpellings) {
    if (entry.byte == byte) return entry.spelling;
  }
  return std::string_view(&kAscii[byte], 1);
}

std::string Cp437PlainText(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (char c : cp437) text += Cp437AsciiSpelling(static_cast<uint8_t>(c));
  return text;
}

char Cp437LineDrawingKey(uint8_t byte) {
  for (const auto& entry : kLineDrawing) {
    if (entry.byte == byte) return entry.key;
  }
  return 0;
}
