/*
 * Basic-style helpers on UTF-16 units: Mid, Instr and Left take 1-based positions and clamp
 * out-of-range arguments instead of failing; Upper maps each unit alone through a table that
 * lower_bound needs sorted by first column.
 */
#include "platform/text.h"

#include <algorithm>

#include "platform/upper_table.h"

namespace plovex {

// Positions are worked out in long long, where pos - 1 + count cannot overflow for any two ints.
Text Mid(TextView text, int pos, int count) {
  const auto length = static_cast<long long>(text.size());
  const long long first = std::clamp(static_cast<long long>(pos) - 1, 0LL, length);
  // For example, Mid(u"abcdef", 0, 3) gives first 0 and last 2, so "ab".
  const long long last = std::clamp(static_cast<long long>(pos) - 1 + std::max(count, 0), first, length);
  return Text(text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
}

int Instr(TextView text, TextView sub, int start) {
  const auto from = static_cast<std::size_t>(std::max(start, 1)) - 1;
  // A start of 0 or less searches from the first unit; a start past the end finds nothing.
  if (from > text.size()) return 0;
  const std::size_t found = text.find(sub, from);
  return found == TextView::npos ? 0 : static_cast<int>(found) + 1;
}

Text Left(TextView text, int count) {
  return Text(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

char16_t UpperUnit(char16_t unit) {
  if (unit >= u'a' && unit <= u'z') return static_cast<char16_t>(unit - u'a' + u'A');
  if (unit < 0x00B5) return unit;
  // Each pair holds a unit and its upper case; units not in the table stay unchanged.
  const auto* it = std::lower_bound(UpperTable.begin(), UpperTable.end(), unit,
                                    [](const auto& pair, char16_t u) { return pair[0] < u; });
  return it != UpperTable.end() && (*it)[0] == unit ? (*it)[1] : unit;
}

Text Upper(TextView text) {
  Text result(text);
  std::transform(result.begin(), result.end(), result.begin(), UpperUnit);
  return result;
}

}  // namespace plovex
