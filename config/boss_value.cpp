// The BOSS value of FLOX.CFG.
#include "config/boss_value.h"

#include <algorithm>
#include <string>

#include "common/text.h"

namespace {

// True when text is an optional "-" followed by at least one digit.
bool IsNumberText(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Takes the characters of one number while the shared budget lasts; the sign
// is one of those characters. Arithmetic wraps as 16-bit signed numbers do.
int16_t TakeNumber(std::string_view text, int& budget) {
  const size_t taken = std::min(text.size(), size_t(budget));
  budget -= int(taken);
  return ReadNumber(std::string(text.substr(0, taken)).c_str()).value;
}

}  // namespace

bool ParseBossValue(std::string_view value, int16_t& zone, int16_t& net, int16_t& node) {
  size_t colon = value.find(':');
  if (colon == std::string_view::npos) return false;
  size_t slash = value.find('/', colon + 1);
  if (slash == std::string_view::npos) return false;
  std::string_view zoneText = value.substr(0, colon);
  std::string_view netText = value.substr(colon + 1, slash - colon - 1);
  std::string_view nodeText = value.substr(slash + 1);
  if (!IsNumberText(zoneText) || !IsNumberText(netText) || !IsNumberText(nodeText)) return false;
  int budget = kBossValueChars;
  zone = TakeNumber(zoneText, budget);
  net = TakeNumber(netText, budget);
  node = TakeNumber(nodeText, budget);
  return true;
}
