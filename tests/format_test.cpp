// The password format: every value of every position, every room, a random sample of whole
// selections, and the texts that are no password.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codec/format.h"
#include "codec/hidden_modes.h"

namespace plovex {
namespace {

// Turns each UTF-16 unit into one char, so encoded passwords compare against ASCII literals and
// print readably.
std::string Narrow(TextView text) { return std::string(text.begin(), text.end()); }

// No flag, Easy, room 01: every value position at value 0.
Progress Empty() {
  Progress progress;
  // Clears Normal explicitly, so every position's value is 0 whatever a default Progress holds.
  progress.Set(Entry::Normal, false);
  return progress;
}

TEST(Format, InitialSelectionGivesTheWindowsFirstPassword) {
  Progress initial;  // no flag, Normal, room 01
  initial.Set(Entry::Normal);
  EXPECT_EQ(Narrow(PasswordFromProgress(initial)), "DWJ03ANWBY");
}

TEST(Format, EveryValueOfEveryPositionEncodesToItsCharacterAndBack) {
  const Text base = PasswordFromProgress(Empty());
  for (const SetPosition& position : BitTable) {
    for (int value = 0; value < static_cast<int>(position.chars.size()); ++value) {
      Progress progress = Empty();
      // Bit b of value sets owners[b]. Value 5 (binary 101) sets owners[0] and owners[2] and
      // clears the rest.
      for (int bit = 0; bit < position.Weights(); ++bit) progress.Set(position.owners[bit], value & (1 << bit));
      const Text password = PasswordFromProgress(progress);
      Text expected = base;
      // Only this position's character may differ from the all-zero password; it must be
      // chars[value].
      expected[position.place - 1] = position.chars[value];
      ASSERT_EQ(Narrow(password), Narrow(expected)) << "position " << position.place << " value " << value;
      // ProgressFromPassword returns an optional. Comparing it with progress also fails when
      // decoding gave nothing.
      ASSERT_EQ(ProgressFromPassword(password), progress) << Narrow(password);
    }
  }
}

TEST(Format, EveryRoomEncodesToItsCodeAndBack) {
  const Text base = PasswordFromProgress(Empty());
  for (int room = 1; room <= RoomCount; ++room) {
    Progress progress = Empty();
    progress.room = room;
    const Text password = PasswordFromProgress(progress);
    Text expected = base;
    // Codes are three apart in NormalRooms, counted from 0 here. Room 2 uses indices 3 and 4, and
    // they land at password indices 3 and 8, positions 4 and 9.
    expected[3] = NormalRooms[3 * (room - 1)];
    expected[8] = NormalRooms[3 * (room - 1) + 1];
    ASSERT_EQ(Narrow(password), Narrow(expected)) << "room " << room;
    ASSERT_EQ(ProgressFromPassword(password), progress) << Narrow(password);
  }
}

TEST(Format, KnownRoomCodes) {
  Progress progress = Empty();
  for (auto [room, code] : {std::pair{1, "0B"}, {6, "MC"}, {26, "CM"}, {38, "??"}, {47, "SD"}}) {
    progress.room = room;
    const std::string password = Narrow(PasswordFromProgress(progress));
    EXPECT_EQ(password.substr(3, 1) + password.substr(8, 1), code) << "room " << room;
  }
}

TEST(Format, AllFlagsSetGiveEachSetsLastCharacter) {
  Progress all;
  // Sets every flag, Normal included. The room stays at Progress's default.
  all.entries.set();
  EXPECT_EQ(Narrow(PasswordFromProgress(all)), "G9607HTUBL");
}

TEST(Format, RandomSelectionsRoundTrip) {
  // A fixed seed makes any failing selection reproducible.
  std::mt19937 random(20261214);
  for (int i = 0; i < 20000; ++i) {
    Progress progress;
    progress.entries = std::bitset<EntryCount>(random());
    // Modulo gives 0 to RoomCount - 1, so rooms run from 1 to RoomCount.
    progress.room = static_cast<int>(random() % RoomCount) + 1;
    const Text password = PasswordFromProgress(progress);
    ASSERT_EQ(ProgressFromPassword(password), progress) << Narrow(password);
    // Decoding and encoding again returns the same text, so each selection has exactly one
    // password.
    ASSERT_EQ(PasswordFromProgress(*ProgressFromPassword(password)), password);
  }
}

TEST(Format, SwappingTheRoomCharactersOfRooms6And26SwapsTheRoom) {
  Progress progress;
  progress.Set(Entry::chbBoss3);
  progress.room = 6;
  Text password = PasswordFromProgress(progress);
  // Room 6's code "MC" becomes "CM", room 26's code. Decoding must give room 26 with Boss3 still
  // set.
  std::swap(password[3], password[8]);
  progress.room = 26;
  EXPECT_EQ(ProgressFromPassword(password), progress);
}

struct InvalidCase {
  const char* name;
  const char16_t* text;
  friend void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }
};

class InvalidText : public testing::TestWithParam<InvalidCase> {};

// Each case must decode to no value at all, not to some other progress.
TEST_P(InvalidText, IsNoPassword) { EXPECT_FALSE(ProgressFromPassword(GetParam().text).has_value()); }

// Variations of the valid "DWJ03ANWBY" (no flag, Normal, room 01).
INSTANTIATE_TEST_SUITE_P(Format, InvalidText, testing::Values(
    InvalidCase{"HashOutsidePosition3", u"#WJ03ANWBY"},
    InvalidCase{"BangOutsidePosition3", u"DWJ03ANWB!"},
    InvalidCase{"QuestionMarkAtPosition1", u"?WJ03ANWBY"},
    InvalidCase{"LetterNotInPosition7Set", u"DWJ03AZWBY"},
    InvalidCase{"LowerCaseLetter", u"dWJ03ANWBY"},
    InvalidCase{"LowerCaseRoomLetter", u"DWJ03ANWbY"},
    InvalidCase{"Space", u"DWJ03A WBY"},
    InvalidCase{"CommaAtPosition4", u"DWJ,3ANWBY"},
    InvalidCase{"CommaAtPosition9", u"DWJ03ANW,Y"},
    InvalidCase{"RoomCharactersFormNoCode", u"DWJB3ANW0Y"},  // "B0": each occurs in a code, no code is "B0"
    InvalidCase{"RoomPairAcrossTwoCodes", u"DWJB3ANWZY"},    // "B,Z" stands in the list across a comma
    InvalidCase{"FullWidthLetter", u"D\uFF37J03ANWBY"},
    InvalidCase{"TooShort", u"DWJ03ANWB"},
    InvalidCase{"TooLong", u"DWJ03ANWBYY"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST(Format, NoHiddenModeCodeIsAPassword) {
  // No hidden-mode code decodes as a password, so a typed code cannot be mistaken for a selection.
  for (int k = 1; k <= HiddenModeCount; ++k)
    EXPECT_FALSE(ProgressFromPassword(SpecialCode(k)).has_value()) << Narrow(SpecialCode(k));
}

}  // namespace
}  // namespace plovex
