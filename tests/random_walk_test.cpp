// A long seeded walk of user actions on one window: box clicks, picks in the three lists (their dash
// lines included), typing, deleting and pasting in the password field. After every action the window
// must show what that action's routine leaves, worked out from the window before it, and the lasting
// rules of the encoder, the decoder and the hidden modes must hold.
#include <algorithm>
#include <cstdlib>
#include <random>

#include "codec/format.h"
#include "codec/hidden_modes.h"
#include "tests/window_fixture.h"

namespace plovex::testing_support {
namespace {

constexpr int Steps = 3000;
constexpr unsigned DefaultSeed = 20240611;

// What an encoder run leaves after the user changed the controls to `shown`.
Shown Encoded(Shown shown) {
  shown.room = std::max(shown.room, 1);
  shown.special = 0;
  shown.status = "";
  shown.field = Narrow(PasswordFromProgress(ProgressOf(shown)));
  return shown;
}

// What a decode of the field's raw text leaves in a window that showed `before`.
Shown Decoded(const Shown& before, TextView raw) {
  const Text text = Left(Upper(raw), PasswordLength);
  Shown shown = before;
  shown.field = Narrow(text);
  if (text.size() < PasswordLength) {
    shown.status = EnterTen;
    return shown;
  }
  shown = {shown.field, Invalid, AllClear, 1, 0, 0};
  for (int k = 1; k <= HiddenModeCount; ++k) {
    if (text != SpecialCode(k)) continue;
    shown.status = Narrow(HiddenModes[k - 1].status);
    shown.special = k;
    for (Entry entry : HiddenModes[k - 1].ticked) shown.boxes[static_cast<int>(entry)] = '1';
    return shown;
  }
  if (const std::optional<Progress> progress = ProgressFromPassword(text)) {
    for (int flag = 0; flag < FlagCount; ++flag)
      shown.boxes[flag] = progress->Has(static_cast<Entry>(flag)) ? '1' : '0';
    shown.difficulty = progress->Has(Entry::Normal) ? 1 : 0;
    shown.room = progress->room;
    shown.status = "";
  }
  return shown;
}

// The rules that hold between the window's parts whatever the user did.
void ExpectLastingRules(const Shown& shown) {
  if (shown.status.empty()) {
    // The last routine was the encoder or a decode of a valid password: the controls encode to the field.
    EXPECT_EQ(shown.field, Narrow(PasswordFromProgress(ProgressOf(shown))));
    EXPECT_GE(shown.room, 1);
    EXPECT_EQ(shown.special, 0);
  }
  if (shown.status == Invalid) {
    EXPECT_EQ(shown, (Shown{shown.field, Invalid, AllClear, 1, 0, 0}));
  }
  if (shown.special != 0) {
    Shown mode = Decoded(shown, SpecialCode(shown.special));
    if (shown.status == EnterTen) mode.status = EnterTen;
    mode.field = shown.field;
    EXPECT_EQ(shown, mode);
  }
}

class Walker {
 public:
  explicit Walker(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // A text of the kind that a user types or pastes: a password, a hidden-mode code, or characters of
  // all kinds, in any case.
  QString SomeText() {
    QString text;
    switch (Between(0, 3)) {
      case 0: {
        Progress progress;
        for (int entry = 0; entry < EntryCount; ++entry) progress.Set(static_cast<Entry>(entry), OneIn(2));
        progress.room = Between(1, RoomCount);
        text = QString::fromStdU16String(PasswordFromProgress(progress));
        break;
      }
      case 1:
        text = QString::fromStdU16String(SpecialCode(Between(1, HiddenModeCount)));
        break;
      default:
        for (int n = Between(1, 12); n > 0; --n) text += SomeCharacter();
    }
    QString mixed;
    for (QChar c : text) mixed += OneIn(2) ? c.toLower() : c;
    if (OneIn(4)) mixed += SomeCharacter();
    return mixed;
  }

  // One character: mostly those of passwords, sometimes one that becomes one, or none at all.
  QString SomeCharacter() {
    static const QString Usual = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz?#!";
    static const QString Unusual = QString::fromUtf8(" ,\xC4\xB1\xC5\xBF\xEF\xBD\x84\xC3\xA9");  // ı ſ ｄ é
    if (!OneIn(8)) return Usual.at(Between(0, static_cast<int>(Usual.size()) - 1));
    if (OneIn(4)) return QString::fromUtf8("\xF0\x9F\x98\x80");  // a character above U+FFFF
    return Unusual.at(Between(0, static_cast<int>(Unusual.size()) - 1));
  }

  // Moves the caret to a random place with Home and the arrow keys, which also ends a selection.
  void MoveCaret() {
    Press(Qt::Key_Home);
    for (int n = Between(0, static_cast<int>(FieldOf(tfdPassword)->text().size())); n > 0; --n)
      Press(Qt::Key_Right);
  }

 private:
  std::mt19937 random_;
};

unsigned Seed() {
  const char* given = std::getenv("PLOVEX_WALK_SEED");
  return given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : DefaultSeed;
}

// As Settle(), and names the events that it handed to the program.
std::string SettleNamingEvents() {
  std::string names;
  while (PollEvent() != 0) {
    TGadget* source = EventSource();
    names += EventID() == GadgetAction ? "action of " : "event " + std::to_string(EventID()) + " of ";
    names += source == tfdPassword     ? "the field"
             : source == cobDifficulty ? "the difficulty list"
             : source == cobRoom       ? "the room list"
             : source == cobSpecial    ? "the hidden-mode list"
             : source == EditWindow    ? "the window"
                                       : "box \"" + Narrow(GadgetText(source)) + "\"";
    names += "; ";
    Dispatch();
  }
  return names;
}

using RandomWalk = WindowTest;

TEST_F(RandomWalk, EveryActionLeavesWhatItsRoutineGives) {
  const unsigned seed = Seed();
  Walker walk(seed);
  const auto boxes = AllBoxes();
  QLineEdit* field = FieldOf(tfdPassword);
  int step = 0;
  Text textBefore;

  // Runs one user action; `predict` gives the window that it must leave, from the window before it and
  // the field's text right after the action, before the program has handled it.
  auto act = [&](const char* what, auto&& action, auto&& predict) {
    ++step;
    SCOPED_TRACE(testing::Message() << "seed " << seed << ", step " << step << ": " << what);
    const Shown before = WindowShows();
    textBefore = field->text().toStdU16String();
    action();
    const Text raw = field->text().toStdU16String();
    const std::string handled = SettleNamingEvents();
    const Shown after = WindowShows();
    EXPECT_EQ(after, predict(before, raw)) << "events handled: " << handled;
    ExpectLastingRules(after);
  };
  auto toggled = [](Shown shown, int box) {
    shown.boxes[box] = shown.boxes[box] == '1' ? '0' : '1';
    return Encoded(shown);
  };
  auto decoded = [](const Shown& before, const Text& raw) { return Decoded(before, raw); };
  // An edit that left the text as it was raises nothing.
  auto edited = [&](const Shown& before, const Text& raw) {
    return raw == textBefore ? before : Decoded(before, raw);
  };

  while (step < Steps && !HasFailure()) {
    const int choice = walk.Between(0, 99);
    if (choice < 30) {
      const int box = walk.Between(0, FlagCount - 1);
      act("box click", [&] { Click(boxes[box]); }, [&](const Shown& before, const Text&) {
        return toggled(before, box);
      });
    } else if (choice < 36) {
      const int entry = walk.Between(0, 1);
      act("difficulty pick", [&] { Pick(cobDifficulty, entry); }, [&](Shown before, const Text&) {
        if (entry == before.difficulty) return before;
        before.difficulty = entry;
        return Encoded(before);
      });
    } else if (choice < 45) {
      const int entry = walk.OneIn(6) ? 0 : walk.Between(1, RoomCount);
      act("room pick", [&] { Pick(cobRoom, entry); }, [&](Shown before, const Text&) {
        if (entry == before.room) return before;
        before.room = entry;
        return Encoded(before);
      });
    } else if (choice < 53) {
      const int entry = walk.OneIn(3) ? 0 : walk.Between(1, HiddenModeCount);
      act("hidden-mode pick", [&] { Pick(cobSpecial, entry); }, [&](Shown before, const Text&) {
        if (entry == before.special) return before;
        if (entry == 0) return Shown{before.field, before.status, before.boxes, before.difficulty, 0, 0};
        return Decoded(before, SpecialCode(entry));
      });
    } else if (choice < 69) {
      if (walk.OneIn(2)) walk.MoveCaret();
      const QString character = walk.SomeCharacter();
      act("typing", [&] { TypeCharacters(character); }, decoded);
    } else if (choice < 80) {
      if (walk.OneIn(2)) walk.MoveCaret();
      const Qt::Key key = walk.OneIn(2) ? Qt::Key_Backspace : Qt::Key_Delete;
      act(key == Qt::Key_Backspace ? "backspace" : "delete", [&] { Press(key); }, edited);
    } else if (choice < 89) {
      if (walk.OneIn(2)) walk.MoveCaret();
      const QString text = walk.SomeText();
      act("paste", [&] { Paste(text); }, edited);
    } else if (choice < 94) {
      act("select all", [&] { Press(Qt::Key_A, Qt::ControlModifier); },
          [](const Shown& before, const Text&) { return before; });
    } else {
      // A whole text typed over the field, key by key; a valid password is then checked by switching
      // a box twice.
      const QString text = walk.SomeText();
      Press(Qt::Key_A, Qt::ControlModifier);
      for (qsizetype i = 0; i < text.size() && !HasFailure(); ++i) {
        const qsizetype units = text.at(i).isHighSurrogate() ? 2 : 1;
        act("typing over", [&] { TypeCharacters(text.mid(i, units)); }, decoded);
        i += units - 1;
      }
      const Shown typed = WindowShows();
      if (typed.status.empty() && !HasFailure()) {
        const int box = walk.Between(0, FlagCount - 1);
        const auto click = [&] { Click(boxes[box]); };
        const auto clicked = [&](const Shown& before, const Text&) { return toggled(before, box); };
        act("box click", click, clicked);
        act("same box click", click, clicked);
        EXPECT_EQ(WindowShows(), typed) << "seed " << seed << ", step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace plovex::testing_support
