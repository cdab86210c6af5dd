// The ten hidden modes, reached by typing their codes into the password field and by picking them in
// the hidden-mode list, and what the window shows afterwards.
#include "tests/window_fixture.h"

namespace plovex::testing_support {
namespace {

// Keys 1 to 3, triple jump, feather and wall grip.
constexpr const char* Challenge = "0000000000000000000011101000110";
constexpr const char* WallGripOnly = "0000000000000000000000000000010";

// What the window shows before every case: boss 1, key 2 and the map ticked, Easy, room 20, as the
// encoder wrote it. Double jump is ticked too, so that the modes that write it clear are seen to.
constexpr const char* BaseBoxes = "1000000000000000000001010000001";

void TypeKeys(const QString& keys) {
  for (QChar key : keys) {
    TypeCharacters(key);
    Settle();
  }
}

class HiddenModeTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ShowEasy(BaseBoxes, 20);
    base = WindowShows();
  }
  Shown base;
};

// A hidden mode: its entry in the list, its code, its status text, the boxes it leaves ticked, and the
// password that a click on the map box writes afterwards (Normal, room 01).
struct ModeCase {
  const char* name;
  int entry;
  const char* code;
  const char* status;
  const char* boxes;
  const char* withMap;
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

const ModeCase Modes[] = {
    {"SoundTest", 1, "HARPWELLOQ", "Sound Test Menu", AllClear, "DWJ03ANWBH"},
    {"Challenge1", 2, "CLIFFGLAVE", "Challenge Level 1", Challenge, "MWZ0CAN1BH"},
    {"Challenge1SavePoint", 3, "BRUTEX!!!!", "Challenge Level 1 Save Point", Challenge, "MWZ0CAN1BH"},
    {"BossRush", 4, "MERIDAVLUN", "Boss Rush", WallGripOnly, "DWJ0CANWBH"},
    {"Challenge2", 5, "TULIPCRYPT", "Challenge Level 2", Challenge, "MWZ0CAN1BH"},
    {"Challenge2SavePoint", 6, "WRAITHMOLD", "Challenge Level 2 Save Point", Challenge, "MWZ0CAN1BH"},
    {"Challenge3", 7, "LATTICEBOX", "Challenge Level 3", Challenge, "MWZ0CAN1BH"},
    {"Challenge3SavePoint", 8, "ROSEWICKED", "Challenge Level 3 Save Point", Challenge, "MWZ0CAN1BH"},
    {"DebugMode", 9, "TRACEPOD!!", "Debug Mode", AllClear, "DWJ03ANWBH"},
    {"DialogFaceViewer", 10, "MASKGLANCE", "Dialog Face Viewer", AllClear, "DWJ03ANWBH"},
};

Shown ModeWindow(const ModeCase& mode) { return {mode.code, mode.status, mode.boxes, 1, 0, mode.entry}; }

enum class Way { Typed, TypedInLowerCase, Picked };

void PrintTo(Way way, std::ostream* os) {
  *os << (way == Way::Typed ? "Typed" : way == Way::TypedInLowerCase ? "TypedInLowerCase" : "Picked");
}

class Reached : public HiddenModeTest, public testing::WithParamInterface<std::tuple<ModeCase, Way>> {};

TEST_P(Reached, ShowsTheMode) {
  const auto& [mode, way] = GetParam();
  if (way == Way::Picked) {
    Pick(cobSpecial, mode.entry);
    Settle();
  } else {
    QString code = QString::fromLatin1(mode.code);
    if (way == Way::TypedInLowerCase) code = code.toLower();
    Press(Qt::Key_A, Qt::ControlModifier);
    TypeKeys(code.left(9));
    Shown shorter = base;
    shorter.field = QString::fromLatin1(mode.code).left(9).toStdString();
    shorter.status = EnterTen;
    EXPECT_EQ(WindowShows(), shorter);
    TypeKeys(code.mid(9));
  }
  EXPECT_EQ(WindowShows(), ModeWindow(mode));
}

INSTANTIATE_TEST_SUITE_P(HiddenMode, Reached,
                         testing::Combine(testing::ValuesIn(Modes),
                                          testing::Values(Way::Typed, Way::TypedInLowerCase, Way::Picked)),
                         [](const testing::TestParamInfo<std::tuple<ModeCase, Way>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  testing::PrintToString(std::get<1>(info.param));
                         });

class ModeThenBoxClick : public HiddenModeTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeThenBoxClick, GivesTheNormalPasswordAndTheModeCanBePickedAgain) {
  const ModeCase& mode = GetParam();
  Pick(cobSpecial, mode.entry);
  Settle();
  Click(chbMap);
  Settle();
  std::string boxes = mode.boxes;
  boxes[30] = '1';
  EXPECT_EQ(WindowShows(), (Shown{mode.withMap, "", boxes, 1, 1, 0}));

  Pick(cobSpecial, mode.entry);
  Settle();
  EXPECT_EQ(WindowShows(), ModeWindow(mode));
}

INSTANTIATE_TEST_SUITE_P(HiddenMode, ModeThenBoxClick, testing::ValuesIn(Modes),
                         [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// Texts pasted over the whole field that hold a code, or nearly.
struct PastedCase {
  const char* name;
  const char* text;
  Shown expected;
  friend void PrintTo(const PastedCase& c, std::ostream* os) { *os << c.name; }
};

class PastedText : public HiddenModeTest, public testing::WithParamInterface<PastedCase> {};

TEST_P(PastedText, IsRecognisedOnlyAsAWholeCode) {
  Press(Qt::Key_A, Qt::ControlModifier);
  Paste(QString::fromLatin1(GetParam().text));
  Settle();
  EXPECT_EQ(WindowShows(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HiddenMode, PastedText, testing::Values(
    PastedCase{"CodeWithMoreBehind", "tracepod!!DWJ03ANWBY", {"TRACEPOD!!", "Debug Mode", AllClear, 1, 0, 9}},
    PastedCase{"CodeWithOneCharacterBehind", "BRUTEX!!!!!",
               {"BRUTEX!!!!", "Challenge Level 1 Save Point", Challenge, 1, 0, 3}},
    PastedCase{"LastCharacterDiffers", "HARPWELLOX", {"HARPWELLOX", Invalid, AllClear, 1, 0, 0}},
    PastedCase{"FirstCharacterDiffers", "NERIDAVLUN", {"NERIDAVLUN", Invalid, AllClear, 1, 0, 0}},
    PastedCase{"CodeBehindALeadingSpace", " HARPWELLOQ", {" HARPWELLO", Invalid, AllClear, 1, 0, 0}},
    PastedCase{"NineCharactersOfACode", "ROSEWICKE",
               {"ROSEWICKE", EnterTen, BaseBoxes, 0, 20, 0}}),
    [](const testing::TestParamInfo<PastedCase>& info) { return info.param.name; });

TEST_F(HiddenModeTest, EleventhCharacterTypedBehindACodeKeepsTheMode) {
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeKeys("latticebox");
  TypeKeys("q");
  EXPECT_EQ(WindowShows(), ModeWindow(Modes[6]));
}

TEST_F(HiddenModeTest, DashLinePickAfterAModeChangesNothingButTheList) {
  Pick(cobSpecial, 4);
  Settle();
  Pick(cobSpecial, 0);
  Settle();
  Shown expected = ModeWindow(Modes[3]);
  expected.special = 0;
  EXPECT_EQ(WindowShows(), expected);
}

// Where every opening of a list counts as a pick, the dash line can be picked while the room list shows
// a room.
TEST_F(HiddenModeTest, DashLinePickMovesOnlyTheRoomListToItsDashLine) {
  SetBehaviour(Behaviour::MacOS);
  Pick(cobSpecial, 0);
  Settle();
  Shown expected = base;
  expected.room = 0;
  EXPECT_EQ(WindowShows(), expected);
}

}  // namespace
}  // namespace plovex::testing_support
