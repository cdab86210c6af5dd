// The runtime's text operations, and the upper-casing of the password field.
#include <gtest/gtest.h>

#include <climits>

#include "codec/format.h"
#include "platform/text.h"

namespace plovex {
namespace {

// Positions count from one, so 4 is the fifth unit's neighbour "Z", and a count that runs past the
// end is clipped: Mid("ABC", 3, 5) keeps only "C".
TEST(Text, MidCountsFromOne) {
  EXPECT_EQ(Mid(u"0B,Z0,M0,", 4, 2), u"Z0");
  EXPECT_EQ(Mid(u"ABC", 3, 5), u"C");
  EXPECT_EQ(Mid(u"ABC", 4, 1), u"");
}

// The search is case-sensitive and starts at `start`, so "B,Z" at position 2 is not found from 4.
TEST(Text, InstrGivesTheOneBasedPositionOrZero) {
  EXPECT_EQ(Instr(u"0B,Z0,M0,", u"M0,", 1), 7);
  EXPECT_EQ(Instr(u"0B,Z0,M0,", u"B,Z", 4), 0);
  EXPECT_EQ(Instr(u"ABC", u"c", 1), 0);
}

TEST(Text, LeftKeepsTheFirstUnits) {
  EXPECT_EQ(Left(u"ABCDEFGHIJKL", 10), u"ABCDEFGHIJ");
  EXPECT_EQ(Left(u"AB", 10), u"AB");
}

// Mid, Instr and Left at the ends of int's range, where a careless position sum overflows.
struct MidCase {
  const char* name;
  int pos;
  int count;
  const char16_t* result;  // of Mid(u"ABC", pos, count)
  // Lets gtest print a failing case by its name rather than by its bytes.
  friend void PrintTo(const MidCase& c, std::ostream* os) { *os << c.name; }
};

class MidBounds : public testing::TestWithParam<MidCase> {};

TEST_P(MidBounds, TakesOnlyWhatLiesInsideTheText) {
  EXPECT_EQ(Mid(u"ABC", GetParam().pos, GetParam().count), GetParam().result);
}

// Mid keeps the part of the span from pos to pos + count - 1 that lies inside the text, without
// first moving pos to 1: pos -1 with count 3 covers -1, 0 and 1, and only 1 is in the text, giving
// "A". With INT_MIN and INT_MAX the span ends at -2, before the text. Pos 2 with count INT_MAX
// must give "BC" although pos + count exceeds int.
INSTANTIATE_TEST_SUITE_P(Text, MidBounds, testing::Values(
    MidCase{"PosZeroLosesItsFirstUnit", 0, 2, u"A"},
    MidCase{"PosMinusOneLosesTwo", -1, 3, u"A"},
    MidCase{"PosBeforeTheTextReachingPastIt", -5, 10, u"ABC"},
    MidCase{"PosIntMaxCountTwo", INT_MAX, 2, u""},
    MidCase{"PosIntMaxCountIntMax", INT_MAX, INT_MAX, u""},
    MidCase{"PosIntMinCountTwo", INT_MIN, 2, u""},
    MidCase{"PosIntMinCountIntMaxEndsBeforeTheText", INT_MIN, INT_MAX, u""},
    MidCase{"PosIntMinCountIntMin", INT_MIN, INT_MIN, u""},
    MidCase{"PosZeroCountIntMax", 0, INT_MAX, u"ABC"},
    MidCase{"PosTwoCountIntMax", 2, INT_MAX, u"BC"},
    MidCase{"CountZero", 1, 0, u""},
    MidCase{"CountMinusOne", 2, -1, u""},
    MidCase{"CountIntMin", 1, INT_MIN, u""}),
    [](const testing::TestParamInfo<MidCase>& info) { return info.param.name; });

struct InstrCase {
  const char* name;
  int start;
  int result;  // of Instr(u"ABCABC", u"BC", start)
  friend void PrintTo(const InstrCase& c, std::ostream* os) { *os << c.name; }
};

class InstrBounds : public testing::TestWithParam<InstrCase> {};

TEST_P(InstrBounds, SearchesFromStartOrFromTheFirstUnit) {
  EXPECT_EQ(Instr(u"ABCABC", u"BC", GetParam().start), GetParam().result);
}

// A start of zero or below searches from the first unit; a start of 7, one past the six units,
// finds nothing.
INSTANTIATE_TEST_SUITE_P(Text, InstrBounds, testing::Values(
    InstrCase{"StartIntMinCountsAsOne", INT_MIN, 2},
    InstrCase{"StartMinusOneCountsAsOne", -1, 2},
    InstrCase{"StartZeroCountsAsOne", 0, 2},
    InstrCase{"StartPastTheFirstOccurrence", 3, 5},
    InstrCase{"StartJustAfterTheText", 7, 0},
    InstrCase{"StartIntMax", INT_MAX, 0}),
    [](const testing::TestParamInfo<InstrCase>& info) { return info.param.name; });

struct LeftCase {
  const char* name;
  int count;
  const char16_t* result;  // of Left(u"ABC", count)
  friend void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }
};

class LeftBounds : public testing::TestWithParam<LeftCase> {};

TEST_P(LeftBounds, TakesAtMostTheWholeText) { EXPECT_EQ(Left(u"ABC", GetParam().count), GetParam().result); }

// A negative count gives an empty text, and a count beyond the length gives the whole text.
INSTANTIATE_TEST_SUITE_P(Text, LeftBounds, testing::Values(
    LeftCase{"CountIntMin", INT_MIN, u""},
    LeftCase{"CountMinusOne", -1, u""},
    LeftCase{"CountZero", 0, u""},
    LeftCase{"CountIntMax", INT_MAX, u"ABC"}),
    [](const testing::TestParamInfo<LeftCase>& info) { return info.param.name; });

struct UpperCase {
  const char* name;
  char16_t from;
  char16_t to;
  friend void PrintTo(const UpperCase& c, std::ostream* os) { *os << c.name; }
};

class UpperUnitCase : public testing::TestWithParam<UpperCase> {};

TEST_P(UpperUnitCase, Maps) { EXPECT_EQ(UpperUnit(GetParam().from), GetParam().to); }

// UpperUnit maps one UTF-16 unit to one unit: the three-letter digraphs map to their title-case
// form, 0x0250 maps while 0x023F and 0x0265 stay, and a lone surrogate is left as it is.
INSTANTIATE_TEST_SUITE_P(Upper, UpperUnitCase, testing::Values(
    UpperCase{"LowerA", u'a', u'A'},
    UpperCase{"LowerZ", u'z', u'Z'},
    UpperCase{"AcuteAccentB4Unchanged", 0x00B4, 0x00B4},
    UpperCase{"NbspUnchanged", 0x00A0, 0x00A0},
    UpperCase{"MicroSign", 0x00B5, 0x039C},
    UpperCase{"YWithDiaeresis", 0x00FF, 0x0178},
    UpperCase{"DotlessI", 0x0131, u'I'},
    UpperCase{"LongS", 0x017F, u'S'},
    UpperCase{"DigraphUpperToTitle", 0x01C4, 0x01C5},
    UpperCase{"DigraphTitleStays", 0x01C5, 0x01C5},
    UpperCase{"DigraphLowerToTitle", 0x01C6, 0x01C5},
    UpperCase{"DigraphDzLowerToTitle", 0x01F3, 0x01F2},
    UpperCase{"TurnedAAddedIn51", 0x0250, 0x2C6F},
    UpperCase{"SwashTailSAddedIn52Unchanged", 0x023F, 0x023F},
    UpperCase{"TurnedHAddedIn60Unchanged", 0x0265, 0x0265},
    UpperCase{"GeorgianUnchanged", 0x10D0, 0x10D0},
    UpperCase{"FullWidthA", 0xFF41, 0xFF21},
    UpperCase{"LoneHighSurrogate", 0xD83D, 0xD83D},
    UpperCase{"LoneLowSurrogate", 0xDE00, 0xDE00}),
    [](const testing::TestParamInfo<UpperCase>& info) { return info.param.name; });

// Below 0xB5 the only change is a to z moving down by 0x20 to A to Z.
TEST(Upper, BelowB5OnlyLowerCaseLettersChange) {
  for (char16_t unit = 0; unit < 0x00B5; ++unit) {
    const bool lower = unit >= u'a' && unit <= u'z';
    EXPECT_EQ(UpperUnit(unit), lower ? unit - 0x20 : unit) << std::hex << int(unit);
  }
}

TEST(Upper, OnlyDotlessIAndLongSBecomePasswordCharacters) {
  // The characters that any position of a password can hold.
  Text used(NormalRooms);
  for (const SetPosition& position : BitTable) used += position.chars;
  for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
    const auto from = static_cast<char16_t>(unit);
    const char16_t to = UpperUnit(from);
    if (to == from || (from >= u'a' && from <= u'z') || used.find(to) == Text::npos) continue;
    EXPECT_TRUE(from == 0x0131 || from == 0x017F) << std::hex << int(from) << " becomes " << int(to);
  }
}

// Four units in, four out: the pair for U+1F600 stays whole and 0x0131 becomes I.
TEST(Upper, KeepsLengthAndSurrogatePairs) {
  const Text text = u"ab\U0001F600\u0131";
  EXPECT_EQ(Upper(text), u"AB\U0001F600I");
}

}  // namespace
}  // namespace plovex
