// The decoder as the user runs it: typing, deleting and pasting in the password field, each key
// handled before the next one, then the field, the caret, the status bar, the boxes and the lists read
// back.
#include <functional>

#include "tests/window_fixture.h"

namespace plovex::testing_support {
namespace {


// What the window shows before every case: boss 1, key 2 and the map ticked, Easy, room 20, as the
// encoder wrote it.
constexpr const char* BaseBoxes = "1000000000000000000001000000001";
// The state that SetUp asserts before each case; edits that the field refuses, such as an eleventh
// character typed or pasted at the end, expect exactly this again.
const Shown Base{"M62H3ANWZH", "", BaseBoxes, 0, 20, 0};

// Each character typed as its own key press, and handled by the program before the next.
void TypeKeys(const QString& keys) {
  // A character beyond the basic plane is one key press of two code units, so the index jumps over
  // its low surrogate: for "DWJ03A😀W" this loop sends eight key presses for nine units.
  for (qsizetype i = 0; i < keys.size(); ++i) {
    // A high surrogate is taken with the unit after it, so the pair is never sent as two halves;
    // mid clips the count should the text end on a lone high surrogate.
    const qsizetype units = keys.at(i).isHighSurrogate() ? 2 : 1;
    TypeCharacters(keys.mid(i, units));
    Settle();
    i += units - 1;
  }
}

// Each press is settled before the next; a times of 0 presses nothing, which the deletion loop
// relies on at place 0.
void Key(Qt::Key key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    Press(key);
    Settle();
  }
}

class DecoderTest : public WindowTest {
 protected:
  // An ASSERT here ends the case at once, so no expectation below is ever compared against a
  // window that did not start from Base.
  void SetUp() override {
    WindowTest::SetUp();
    ShowEasy(BaseBoxes, 20);
    ASSERT_EQ(WindowShows(), Base);
  }
};

// A text typed over the whole field, key by key, and what the window shows after its last key.
struct TypedCase {
  const char* name;
  QString keys;
  Shown expected;
  // gtest prints a failing parameter through this, so the report names the case instead of dumping
  // its bytes.
  friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class TypedText : public DecoderTest, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedText, LeavesTheWindowOfItsOutcome) {
  // Ctrl+A selects the whole field first, so the typed keys replace the password rather than being
  // inserted into it.
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeKeys(GetParam().keys);
  EXPECT_EQ(WindowShows(), GetParam().expected);
}

// The lambda makes each case's name its test name; gtest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Decoder, TypedText, testing::Values(
    // Too short: the field upper-cased, nothing else changed.
    TypedCase{"NineCharacters", "dwj03anwb", {"DWJ03ANWB", EnterTen, BaseBoxes, 0, 20, 0}},
    TypedCase{"SurrogatePairMakesNineUnits",
              QString::fromUtf8("DWJ03A\xF0\x9F\x98\x80W"),
              {"DWJ03A\xF0\x9F\x98\x80W", EnterTen, BaseBoxes, 0, 20, 0}},
    // Hidden mode.
    TypedCase{"HiddenModeCode", "Maskglance", {"MASKGLANCE", "Dialog Face Viewer", AllClear, 1, 0, 10}},
    // Invalid: the reset state.
    TypedCase{"Space", "DWJ03A WBY", {"DWJ03A WBY", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"LeadingSpace", " WJ03ANWBY", {" WJ03ANWBY", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"HashOutsidePosition3", "#WJ03ANWBY", {"#WJ03ANWBY", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"RoomCharactersFormNoCode", "dwjb3anw0y", {"DWJB3ANW0Y", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"CommaAtPosition4", "DWJ,3ANWBY", {"DWJ,3ANWBY", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"FullWidthLetterBecomesFullWidthCapital", QString::fromUtf8("\xEF\xBD\x84WJ03ANWBY"),
              {"\xEF\xBC\xA4WJ03ANWBY", Invalid, AllClear, 1, 0, 0}},
    TypedCase{"SurrogatePairMakesTenUnits", QString::fromUtf8("DWJ03AN\xF0\x9F\x98\x80W"),
              {"DWJ03AN\xF0\x9F\x98\x80W", Invalid, AllClear, 1, 0, 0}},
    // Valid.
    TypedCase{"UpperCase", "DWJ03ANWBY", {"DWJ03ANWBY", "", AllClear, 1, 1, 0}},
    TypedCase{"LowerCase", "dwj03anwby", {"DWJ03ANWBY", "", AllClear, 1, 1, 0}},
    TypedCase{"MixedCaseEasyRoom38", "dG9?3aI4?4", {"DG9?3AI4?4", "", "0100001001000000101000100100100", 0, 38, 0}},
    TypedCase{"AllFlagsRoom47", "g96s7htudl", {"G96S7HTUDL", "", "1111111111111111111111111111111", 1, 47, 0}},
    TypedCase{"DotlessIAndLongSReadAsIAndS", QString::fromUtf8("\xC4\xB1WJ\xC5\xBF" "3ANW1Y"),
              {"IWJS3ANW1Y", "", "0001000000010001000000000000000", 1, 10, 0}}),
    [](const testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

using FreshWindow = WindowTest;

// FreshWindow skips DecoderTest's SetUp, so the status bar still holds the version line that a
// valid password must clear.
TEST_F(FreshWindow, ValidPasswordReplacesTheVersionLine) {
  ASSERT_EQ(StatusText(), Narrow(VersionString));
  Press(Qt::Key_A, Qt::ControlModifier);
  Paste("dg9?3ai4?4");
  Settle();
  EXPECT_EQ(WindowShows(), (Shown{"DG9?3AI4?4", "", "0100001001000000101000100100100", 0, 38, 0}));
}

// Emptying the field only shows EnterTen: the boxes and the three numbers keep Base's values.
TEST_F(DecoderTest, EmptyingTheFieldChangesNoControl) {
  Press(Qt::Key_A, Qt::ControlModifier);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(WindowShows(), (Shown{"", EnterTen, BaseBoxes, 0, 20, 0}));
}

// An edit of the password that the encoder has written, and what the window and the caret show after it.
struct EditCase {
  const char* name;
  std::function<void()> edit;
  Shown expected;
  // The expected caret as an offset in code units from the field's start, so 10 means after the
  // last character.
  int caret;
  friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class EditedPassword : public DecoderTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditedPassword, LeavesTheWindowOfItsOutcome) {
  GetParam().edit();
  EXPECT_EQ(WindowShows(), GetParam().expected);
  EXPECT_EQ(Caret(), GetParam().caret);
}

INSTANTIATE_TEST_SUITE_P(Decoder, EditedPassword, testing::Values(
    EditCase{"EleventhCharacterTypedAtTheEndDisappears", [] { Key(Qt::Key_End); TypeKeys("x"); }, Base, 10},
    EditCase{"CharacterTypedInsidePushesTheLastOut",
             [] { Key(Qt::Key_End); Key(Qt::Key_Left, 2); TypeKeys("q"); },
             {"M62H3ANWQZ", "", "1000000100000000000001000000001", 0, 21, 0}, 9},
    EditCase{"PasteInFrontKeepsTheFirstTen", [] { Key(Qt::Key_Home); Paste("dwj03anwby"); Settle(); },
             {"DWJ03ANWBY", "", AllClear, 1, 1, 0}, 10},
    EditCase{"PasteAtTheEndKeepsTheFirstTen", [] { Key(Qt::Key_End); Paste("abc"); Settle(); }, Base, 10},
    EditCase{"BackspaceAtTheEnd", [] { Key(Qt::Key_End); Key(Qt::Key_Backspace); },
             {"M62H3ANWZ", EnterTen, BaseBoxes, 0, 20, 0}, 9},
    EditCase{"DeleteInside", [] { Key(Qt::Key_Home); Key(Qt::Key_Right, 4); Key(Qt::Key_Delete); },
             {"M62HANWZH", EnterTen, BaseBoxes, 0, 20, 0}, 4},
    EditCase{"LowerCaseTypedInsideKeepsTheCaretBehindIt",
             [] { Key(Qt::Key_Home); Key(Qt::Key_Right, 2); Key(Qt::Key_Delete); TypeKeys("x"); },
             {"M6XH3ANWZH", "", "0000000000100000000011000000001", 0, 20, 0}, 3},
    EditCase{"LowerCaseTypedInsideAShortTextKeepsTheCaretBehindIt",
             [] {
               // Select all, type "dwj" to get "DWJ", Home then Right puts the caret at 1, and "x"
               // lands there, giving "DXWJ" with the caret at 2.
               Press(Qt::Key_A, Qt::ControlModifier);
               TypeKeys("dwj");
               Key(Qt::Key_Home);
               Key(Qt::Key_Right);
               TypeKeys("x");
             },
             {"DXWJ", EnterTen, BaseBoxes, 0, 20, 0}, 2}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(DecoderTest, DeletingOneCharacterOfADecodedPasswordKeepsItsControls) {
  Press(Qt::Key_A, Qt::ControlModifier);
  TypeKeys("dg9?3ai4?4");
  const Shown decoded{"DG9?3AI4?4", "", "0100001001000000101000100100100", 0, 38, 0};
  ASSERT_EQ(WindowShows(), decoded);
  // Each of the ten positions is deleted and then retyped in lower case: at place 0 the field
  // becomes "G9?3AI4?4", and typing "d" must bring back the decoded state with the caret at 1.
  for (int place = 0; place < 10; ++place) {
    // The place is attached to any failure inside this iteration, since all ten share the same
    // expectations.
    SCOPED_TRACE(place);
    Key(Qt::Key_Home);
    Key(Qt::Key_Right, place);
    Key(Qt::Key_Delete);
    std::string shorter = decoded.field;
    // Erasing by byte index matches the field's code units only because the decoded password is
    // plain ASCII.
    shorter.erase(place, 1);
    EXPECT_EQ(WindowShows(), (Shown{shorter, EnterTen, decoded.boxes, 0, 38, 0}));
    TypeKeys(QString::fromStdString(decoded.field.substr(place, 1)).toLower());
    EXPECT_EQ(WindowShows(), decoded);
    // The caret stays right behind the character just typed, even though the program upper-cases
    // and rewrites the field.
    EXPECT_EQ(Caret(), place + 1);
  }
}

// Whatever is pasted over the field ends in one of the decoder's outcomes, and the window goes on
// answering.
struct PastedCase {
  const char* name;
  QString text;
  // The status line expected straight after the paste, before the box is clicked.
  const char* status;
  friend void PrintTo(const PastedCase& c, std::ostream* os) { *os << c.name; }
};

class PastedAnything : public DecoderTest, public testing::WithParamInterface<PastedCase> {};

TEST_P(PastedAnything, EndsInAnOutcomeAndTheWindowStillAnswers) {
  Press(Qt::Key_A, Qt::ControlModifier);
  Paste(GetParam().text);
  Settle();
  // A paste may leave at most ten units in the field, however long the pasted text was.
  EXPECT_LE(GadgetText(tfdPassword).size(), 10u);
  EXPECT_EQ(StatusText(), GetParam().status);
  const bool boss1 = CheckBoxOf(chbBoss1)->isChecked();
  // Clicking a box after the paste shows that the window still handles input, whatever the paste
  // left behind.
  Click(chbBoss1);
  Settle();
  EXPECT_NE(CheckBoxOf(chbBoss1)->isChecked(), boss1);
  // After the click the field must hold exactly ten units and the status must be empty, whatever
  // outcome the paste had.
  EXPECT_EQ(GadgetText(tfdPassword).size(), 10u);
  EXPECT_EQ(StatusText(), "");
}

// 1 << 20 is 1048576 units: a megabyte of 'q' in front of a valid password ends Invalid, a valid
// password with a megabyte after it ends valid, ten lone high surrogates end Invalid, and three
// lone low surrogates are too short and ask for ten.
INSTANTIATE_TEST_SUITE_P(Decoder, PastedAnything, testing::Values(
    PastedCase{"Megabyte", QString(1 << 20, u'q') + "DWJ03ANWBY", Invalid},
    PastedCase{"PasswordWithAMegabyteTail", "dwj03anwby" + QString(1 << 20, u'x'), ""},
    PastedCase{"CharactersBeyondTheBasicPlane", QString::fromUtf8("DWðð" "3ANW1Y"), Invalid},
    PastedCase{"LoneSurrogates", QString(10, QChar(0xD800)), Invalid},
    PastedCase{"LoneSurrogatesTooShort", QString(3, QChar(0xDC00)), EnterTen}),
    [](const testing::TestParamInfo<PastedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plovex::testing_support
