// The runtime's text operations. Texts are strings of 16-bit code units; positions count from 1.
#pragma once

#include <string>
#include <string_view>

namespace plovex {

using Text = std::u16string;
using TextView = std::u16string_view;

// The count code units that start at 1-based position pos; whatever of them lies outside the text
// is left out, so a pos below 1 takes fewer units and a count below 1 takes none. Defined for every
// pos and count.
Text Mid(TextView text, int pos, int count);

// The 1-based position of the first occurrence of sub in text at or after position start, or 0.
// A start below 1 counts as 1. Code units are compared exactly.
int Instr(TextView text, TextView sub, int start = 1);

// The first count code units of text, or all of it when it is shorter; "" for a count below 1.
Text Left(TextView text, int count);

// Each code unit upper-cased on its own: a-z, and from U+00B5 up Unicode 5.1's simple upper-case
// mapping (the digraphs U+01C4..U+01CC and U+01F1..U+01F3 to their title case). The length never
// changes; surrogates and units without a mapping stay as they are.
char16_t UpperUnit(char16_t unit);
Text Upper(TextView text);

}  // namespace plovex
