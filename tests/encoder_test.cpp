// The encoder as the user runs it: clicks on the check boxes and picks in the difficulty and room
// lists, each followed by the password field, the lists and the status bar read back.
#include <algorithm>
#include <functional>

#include "codec/format.h"
#include "tests/window_fixture.h"

namespace plovex::testing_support {
namespace {

// One character per check box, in AllBoxes() order, as Shown::boxes holds them; every box ticked.
// Indexing it with a BoxCase's box, or with 30 for the map box, picks that box's character.
constexpr const char* AllTicked = "1111111111111111111111111111111";

// Only the characters at the given 1-based positions differ between the two passwords.
testing::AssertionResult DifferOnlyAt(const std::string& before, const std::string& after,
                                      std::initializer_list<int> positions) {
  // A password is exactly ten characters. Any other length fails here, so the loop below can index
  // both strings at every place.
  if (before.size() != 10 || after.size() != 10)
    return testing::AssertionFailure() << "\"" << before << "\" and \"" << after << "\" are no passwords";
  for (int place = 1; place <= 10; ++place) {
    // A listed place may differ but need not, so identical strings pass. That is why
    // ClearingItAmongAllOthersTicked adds EXPECT_NE.
    const bool may = std::find(positions.begin(), positions.end(), place) != positions.end();
    if (!may && before[place - 1] != after[place - 1])
      return testing::AssertionFailure() << "\"" << before << "\" and \"" << after << "\" differ at " << place;
  }
  return testing::AssertionSuccess();
}

// What every run of the encoder leaves: the password of what the controls now show, the room list on a
// room, the hidden-mode list on its dash line and an empty status bar.
void ExpectEncoded(const Shown& shown) {
  // Re-encoding whatever the controls read back gives the expected password, so callers need no
  // table of passwords for each state.
  EXPECT_EQ(shown.field, Narrow(PasswordFromProgress(ProgressOf(shown)))) << testing::PrintToString(shown);
  // A room list left on its dash line (0) fails here: after an encoder run it must stand on a real
  // room.
  EXPECT_GE(shown.room, 1);
  EXPECT_EQ(shown.special, 0);
  EXPECT_EQ(shown.status, "");
}

// One check box: where it sits in AllBoxes(), the password position that it changes, and the password
// that clicking it in a freshly opened window writes.
struct BoxCase {
  const char* name;
  int box;
  int position;
  const char* password;
  // Gives test output the case's name rather than the struct's bytes.
  friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

class BoxClick : public WindowTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(BoxClick, FirstClickAfterStartChangesOnlyItsPositionAndMovesTheRoomListToRoom01) {
  const BoxCase& c = GetParam();
  // The status bar still shows the version, so the click below is the window's first encoder run.
  ASSERT_EQ(StatusText(), Narrow(VersionString));
  Click(AllBoxes()[c.box]);
  Settle();
  std::string boxes = AllClear;
  boxes[c.box] = '1';
  // Shown's order is field, status, boxes, difficulty, room, special. The status is cleared,
  // difficulty is 1 and the room list is on room 1.
  EXPECT_EQ(WindowShows(), (Shown{c.password, "", boxes, 1, 1, 0}));
  // For Boss1 (box 0, position 3), "DWJ03ANWBY" becomes "DW203ANWBY": only the third character
  // changes, J to 2.
  EXPECT_TRUE(DifferOnlyAt(Narrow(InitialPassword), c.password, {c.position}));

  // Unticking the same box must restore the starting password exactly, so the box's contribution
  // is fully undone.
  Click(AllBoxes()[c.box]);
  Settle();
  EXPECT_EQ(WindowShows(), (Shown{Narrow(InitialPassword), "", AllClear, 1, 1, 0}));
}

TEST_P(BoxClick, ClearingItAmongAllOthersTickedChangesOnlyItsPosition) {
  const BoxCase& c = GetParam();
  Pick(cobRoom, 47);
  Settle();
  ClickTo(AllTicked);
  // Every later comparison is against this string, so the test stops if the all-ticked room-47
  // state was not reached. Its characters 4 and 9, 'S' and 'D', are room 47's code "SD" from
  // KnownRoomCodes.
  ASSERT_EQ(FieldText(), "G96S7HTUDL");
  Click(AllBoxes()[c.box]);
  Settle();
  const Shown shown = WindowShows();
  std::string boxes = AllTicked;
  boxes[c.box] = '0';
  EXPECT_EQ(shown.boxes, boxes);
  // A box click leaves a room that is already picked as it is.
  EXPECT_EQ(shown.room, 47);
  ExpectEncoded(shown);
  EXPECT_TRUE(DifferOnlyAt("G96S7HTUDL", shown.field, {c.position}));
  // Needed because DifferOnlyAt also passes when the password did not change at all.
  EXPECT_NE(shown.field, "G96S7HTUDL");
}

// Several boxes share a position, each giving its own character there. At position 1, Boss4 writes
// 'Z', PortalD '2', Orrexium3 '9' and Key2 'M'. The lambda names each test after the case's name.
INSTANTIATE_TEST_SUITE_P(Encoder, BoxClick, testing::Values(
    BoxCase{"Boss1", 0, 3, "DW203ANWBY"},
    BoxCase{"Boss2", 1, 7, "DWJ03A4WBY"},
    BoxCase{"Boss3", 2, 8, "DWJ03ANXBY"},
    BoxCase{"Boss4", 3, 1, "ZWJ03ANWBY"},
    BoxCase{"Boss5", 4, 5, "DWJ0JANWBY"},
    BoxCase{"Boss6", 5, 6, "DWJ038NWBY"},
    BoxCase{"Boss7", 6, 2, "D?J03ANWBY"},
    BoxCase{"Boss8", 7, 10, "DWJ03ANWB1"},
    BoxCase{"PortalA", 8, 5, "DWJ0FANWBY"},
    BoxCase{"PortalB", 9, 8, "DWJ03ANIBY"},
    BoxCase{"PortalC", 10, 3, "DWC03ANWBY"},
    BoxCase{"PortalD", 11, 1, "2WJ03ANWBY"},
    BoxCase{"PortalE", 12, 6, "DWJ03ZNWBY"},
    BoxCase{"Orrexium1", 13, 2, "D1J03ANWBY"},
    BoxCase{"Orrexium2", 14, 5, "DWJ0DANWBY"},
    BoxCase{"Orrexium3", 15, 1, "9WJ03ANWBY"},
    BoxCase{"Orrexium4", 16, 7, "DWJ03AHWBY"},
    BoxCase{"Orrexium5", 17, 3, "DWR03ANWBY"},
    BoxCase{"Orrexium6", 18, 10, "DWJ03ANWB4"},
    BoxCase{"Orrexium7", 19, 6, "DWJ03LNWBY"},
    BoxCase{"Key1", 20, 3, "DW?03ANWBY"},
    BoxCase{"Key2", 21, 1, "MWJ03ANWBY"},
    BoxCase{"Key3", 22, 8, "DWJ03ANFBY"},
    BoxCase{"DoubleJump", 23, 10, "DWJ03ANWBC"},
    BoxCase{"TripleJump", 24, 8, "DWJ03ANQBY"},
    BoxCase{"Location", 25, 2, "D7J03ANWBY"},
    BoxCase{"DamageAmp", 26, 6, "DWJ03TNWBY"},
    BoxCase{"XSludge", 27, 7, "DWJ03A5WBY"},
    BoxCase{"Feather", 28, 3, "DW903ANWBY"},
    BoxCase{"WallGrip", 29, 5, "DWJ0CANWBY"},
    BoxCase{"Map", 30, 10, "DWJ03ANWBH"}),
    [](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

using EncoderTest = WindowTest;

TEST_F(EncoderTest, DifficultyChangesOnlyPosition2) {
  Pick(cobDifficulty, 0);
  Settle();
  // From a fresh window, only character 2 changes, W to 6, and the room list moves to room 1.
  EXPECT_EQ(WindowShows(), (Shown{"D6J03ANWBY", "", AllClear, 0, 1, 0}));

  ClickTo(AllTicked);
  const std::string easy = FieldText();
  Pick(cobDifficulty, 1);
  Settle();
  // This is the same string as format_test's AllFlagsSet password. Against the easy all-ticked
  // password, only position 2 differs.
  EXPECT_EQ(WindowShows(), (Shown{"G9607HTUBL", "", AllTicked, 1, 1, 0}));
  EXPECT_TRUE(DifferOnlyAt(easy, FieldText(), {2}));
}

TEST_F(EncoderTest, EachRoomPickChangesOnlyPositions4And9) {
  ClickTo("1000000000000000000001000000001");
  Pick(cobDifficulty, 0);
  Settle();
  // Each pick starts from the previous room, not from a fresh state. The order mixes high and low
  // rooms and includes room 1.
  for (int room : {2, 47, 38, 6, 26, 1, 20, 10, 21, 46, 3}) {
    SCOPED_TRACE(room);
    const Shown before = WindowShows();
    Pick(cobRoom, room);
    Settle();
    const Shown after = WindowShows();
    EXPECT_EQ(after.room, room);
    EXPECT_EQ(after.boxes, before.boxes);
    EXPECT_EQ(after.difficulty, 0);
    ExpectEncoded(after);
    EXPECT_TRUE(DifferOnlyAt(before.field, after.field, {4, 9}));
    // NormalRooms holds each two-character code followed by a separator, so Mid's 1-based start is
    // 3 * room - 2. Room 1 starts at 1 and room 47 at 139.
    EXPECT_EQ(after.field.substr(3, 1) + after.field.substr(8, 1), Narrow(Mid(NormalRooms, 3 * room - 2, 2)));
  }
  // The password left after the last pick, room 3.
  EXPECT_EQ(FieldText(), "M62M3ANW0H");
}

TEST_F(EncoderTest, PickingTheRoomListsDashLineEndsOnRoom01) {
  ClickTo("1000000000000000000001000000001");
  Pick(cobDifficulty, 0);
  Pick(cobRoom, 20);
  Settle();
  ASSERT_EQ(FieldText(), "M62H3ANWZH");
  // Entry 0 is the dash line. The result carries room 1's code "0B" at positions 4 and 9, as in
  // "M6203ANWBH".
  Pick(cobRoom, 0);
  Settle();
  EXPECT_EQ(WindowShows(), (Shown{"M6203ANWBH", "", "1000000000000000000001000000001", 0, 1, 0}));
}

// A window that the user has brought into some state.
struct StartState {
  const char* name;
  // Drives the window from the fixture's fresh state into this state. It runs inside the test
  // body.
  std::function<void()> reach;
  friend void PrintTo(const StartState& s, std::ostream* os) { *os << s.name; }
};

void TypeOver(const QString& text) {
  // Ctrl+A selects the whole field, so the typed text replaces it rather than being inserted.
  Press(Qt::Key_A, Qt::ControlModifier);
  Type(text);
  Settle();
}

const StartState StartStates[] = {
    {"FreshWindow", [] {}},
    {"HiddenModePicked", [] { Pick(cobSpecial, 2); Settle(); }},
    {"InvalidText", [] { TypeOver("dwj03a wby"); }},
    {"TooShortText", [] { TypeOver("dg9?3ai4?4"); Press(Qt::Key_Backspace); Settle(); }},
    {"EasyRoom38Decoded", [] { TypeOver("dg9?3ai4?4"); }},
    {"Room20Picked", [] { Click(chbBoss1); Settle(); Pick(cobRoom, 20); Settle(); }},
};

// A user's change of a control that runs the encoder, and what it changes in the controls.
struct EncoderRun {
  const char* name;
  // run gets the state read before it, so PickOtherDifficulty can choose the entry not shown.
  // change applies the same edit to the expected Shown.
  std::function<void(const Shown&)> run;
  std::function<void(Shown&)> change;
  friend void PrintTo(const EncoderRun& r, std::ostream* os) { *os << r.name; }
};

const EncoderRun EncoderRuns[] = {
    {"ClickMap", [](const Shown&) { Click(chbMap); },
     [](Shown& s) { s.boxes[30] = s.boxes[30] == '1' ? '0' : '1'; }},
    {"PickOtherDifficulty", [](const Shown& before) { Pick(cobDifficulty, 1 - before.difficulty); },
     [](Shown& s) { s.difficulty = 1 - s.difficulty; }},
    {"PickRoom5", [](const Shown&) { Pick(cobRoom, 5); }, [](Shown& s) { s.room = 5; }},
};

class AfterAnyState : public WindowTest,
                      public testing::WithParamInterface<std::tuple<StartState, EncoderRun>> {};

TEST_P(AfterAnyState, EncoderRunLeavesThePasswordOfWhatTheControlsShow) {
  const auto& [start, run] = GetParam();
  start.reach();
  const Shown before = WindowShows();
  run.run(before);
  Settle();

  Shown expected = before;
  run.change(expected);
  // A room list on its dash line (0) is expected on room 1. A room already picked is kept.
  expected.room = std::max(expected.room, 1);
  expected.special = 0;
  expected.status = "";
  const Shown after = WindowShows();
  // The password is not listed for each combination. It is copied here so EXPECT_EQ checks every
  // other control, and ExpectEncoded then checks the password by re-encoding.
  expected.field = after.field;
  EXPECT_EQ(after, expected);
  ExpectEncoded(after);
}

// Every start state is combined with every run: six by three, 18 tests.
INSTANTIATE_TEST_SUITE_P(Encoder, AfterAnyState,
                         testing::Combine(testing::ValuesIn(StartStates), testing::ValuesIn(EncoderRuns)),
                         [](const testing::TestParamInfo<std::tuple<StartState, EncoderRun>>& info) {
                           // Gives names such as "FreshWindow_ClickMap".
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace plovex::testing_support
