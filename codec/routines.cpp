/*
 * Connects the password codec to the window's controls. GeneratePassword reads the check boxes and
 * the room and difficulty lists into a Progress and writes its password into the field.
 * ValidatePassword does the reverse, and Special_Password sends a hidden mode's code through
 * ValidatePassword. In the room and hidden-mode lists item 0 is a dash line, so item k stands for
 * room k or hidden mode k.
 */
#include "codec/routines.h"

#include "codec/format.h"
#include "codec/hidden_modes.h"
#include "window/controls.h"
#include "window/lists.h"

namespace plovex {

namespace {

// The check box that shows each flag, in the order of Entry.
TGadget* BoxOf(Entry entry) {
  // Holds pointers to the global gadget variables and dereferences them at each call, so it
  // returns whatever those globals hold at that moment.
  static TGadget** const boxes[] = {
      &chbBoss1,      &chbBoss2,      &chbBoss3,     &chbBoss4,     &chbBoss5,     &chbBoss6,
      &chbBoss7,      &chbBoss8,      &chbPortalA,   &chbPortalB,   &chbPortalC,   &chbPortalD,
      &chbPortalE,    &chbOrrexium1,  &chbOrrexium2, &chbOrrexium3, &chbOrrexium4, &chbOrrexium5,
      &chbOrrexium6,  &chbOrrexium7,  &chbKey1,      &chbKey2,      &chbKey3,      &chbDoubleJump,
      &chbTripleJump, &chbLocation,   &chb2xDamage,  &chbXSludge,   &chbFeather,   &chbWallGrip,
      &chbMap,
  };
  static_assert(std::size(boxes) == FlagCount);
  return *boxes[static_cast<int>(entry)];
}

constexpr int DashLineEntry = 0;
constexpr int FirstRoomEntry = 1;

// All boxes clear, Normal, and both dash lines.
void ResetSelection() {
  for (int flag = 0; flag < FlagCount; ++flag) SetButtonState(BoxOf(static_cast<Entry>(flag)), 0);
  SelectGadgetItem(cobDifficulty, NormalEntry);
  SelectGadgetItem(cobRoom, DashLineEntry);
  SelectGadgetItem(cobSpecial, DashLineEntry);
}

// Shows the hidden mode whose code the text is, if any; true when one matched.
bool ShowHiddenMode(TextView text) {
  // The codes are distinct, so at most one matches and the order only decides how many comparisons
  // run before it.
  for (int k : HiddenModeTestOrder) {
    if (text != SpecialCode(k)) continue;
    const HiddenMode& mode = HiddenModes[k - 1];
    SetStatusText(EditWindow, mode.status);
    SelectGadgetItem(cobSpecial, k);
    for (Entry entry : mode.ticked) SetButtonState(BoxOf(entry), 1);
    for (Entry entry : mode.cleared) SetButtonState(BoxOf(entry), 0);
    return true;
  }
  return false;
}

}  // namespace

int GeneratePassword() {
  // Item k of the room list is room k, so the dash line gives -1 here; for example, item 5 gives 4
  // here and room 5 in the Progress.
  int room = SelectedGadgetItem(cobRoom) - 1;
  SelectGadgetItem(cobSpecial, DashLineEntry);
  if (room < 0) {
    room = 0;
    SelectGadgetItem(cobRoom, FirstRoomEntry);
  }
  const int difficulty = SelectedGadgetItem(cobDifficulty);
  SetStatusText(EditWindow, u"");

  Progress progress;
  progress.room = room + 1;
  // Only the 31 flags come from boxes; any difficulty item other than 0 sets Entry::Normal.
  for (int flag = 0; flag < FlagCount; ++flag) {
    const auto entry = static_cast<Entry>(flag);
    progress.Set(entry, ButtonState(BoxOf(entry)) != 0);
  }
  progress.Set(Entry::Normal, difficulty != 0);

  // The field is emptied, then filled one character at a time.
  SetGadgetText(tfdPassword, u"");
  for (char16_t character : PasswordFromProgress(progress))
    SetGadgetText(tfdPassword, GadgetText(tfdPassword) + character);
  return 0;
}

int ValidatePassword() {
  SetGadgetText(tfdPassword, Upper(GadgetText(tfdPassword)));
  if (GadgetText(tfdPassword).size() > PasswordLength)
    SetGadgetText(tfdPassword, Left(GadgetText(tfdPassword), PasswordLength));
  const Text text = GadgetText(tfdPassword);
  // A shorter text leaves every other control as it was; only the status bar changes.
  if (text.size() != PasswordLength) {
    SetStatusText(EditWindow, u"Enter exactly 10 Characters");
    return 0;
  }

  // The selection is cleared first, so a hidden mode's ticks and clears, or a decoded selection,
  // land on empty boxes with both dash lines selected.
  ResetSelection();
  if (ShowHiddenMode(text)) return 0;
  const std::optional<Progress> progress = ProgressFromPassword(text);
  if (!progress) {
    SetStatusText(EditWindow, u"Invalid Password");
    return 0;
  }

  SelectGadgetItem(cobRoom, progress->room);
  // BitTableIsOneToOne guarantees that this walk visits each entry exactly once; the difficulty
  // entry goes to its list instead of a box.
  for (const SetPosition& position : BitTable) {
    for (int bit = 0; bit < position.Weights(); ++bit) {
      const Entry owner = position.owners[bit];
      if (owner == Entry::Normal)
        SelectGadgetItem(cobDifficulty, progress->Has(owner) ? NormalEntry : 0);
      else
        SetButtonState(BoxOf(owner), progress->Has(owner) ? 1 << bit : 0);
    }
  }
  SetStatusText(EditWindow, u"");
  return 0;
}

int Special_Password() {
  SelectGadgetItem(cobRoom, DashLineEntry);
  const int mode = SelectedGadgetItem(cobSpecial);
  // A mode below 1 means the dash line is picked, so the field is left untouched.
  if (mode < 1) return 0;
  SetGadgetText(tfdPassword, SpecialCode(mode));
  ValidatePassword();
  return 0;
}

}  // namespace plovex
