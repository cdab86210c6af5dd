/*
 * Creates the main window and all its controls, and stores each in the globals that Dispatch
 * compares event sources with. Small helpers wrap the toolkit's create calls: group panels, check
 * boxes that start clear with an optional tool tip, centred labels, and drop-down lists filled and
 * preselected in one step. BuildWindow must create EditWindow first, because Label and List read
 * that global as their parent. Each check box is placed in coordinates relative to the group panel
 * it is given as parent.
 */
#include <span>

#include "window/controls.h"
#include "window/lists.h"

namespace plovex {

TGadget* EditWindow;
TGadget *chbBoss1, *chbBoss2, *chbBoss3, *chbBoss4, *chbBoss5, *chbBoss6, *chbBoss7, *chbBoss8;
TGadget *chbTripleJump, *chbDoubleJump, *chbXSludge, *chbFeather, *chbWallGrip, *chb2xDamage, *chbLocation,
    *chbMap;
TGadget *chbOrrexium1, *chbOrrexium2, *chbOrrexium3, *chbOrrexium4, *chbOrrexium5, *chbOrrexium6,
    *chbOrrexium7;
TGadget *chbKey2, *chbKey3, *chbKey1;
TGadget *chbPortalC, *chbPortalD, *chbPortalE, *chbPortalA, *chbPortalB;
TGadget* tfdPassword;
TGadget *cobDifficulty, *cobRoom, *cobSpecial;
TGadget *Label8, *lblOptions;

namespace {

// Group panels take any parent, which lets Jumps sit inside Items.
TGadget* Group(TextView title, int x, int y, int w, int h, TGadget* parent) {
  return CreatePanel(x, y, w, h, parent, PanelGroup, title);
}

// A check box, created clear, with its tool tip when it has one.
TGadget* Box(TextView label, int x, int y, int w, int h, TGadget* group, TextView tip = {}) {
  TGadget* box = CreateButton(label, x, y, w, h, group, ButtonCheckBox);
  SetButtonState(box, 0);
  // The default tip is an empty view, so boxes created without a tip, such as the keys and
  // portals, get no tool tip call at all.
  if (!tip.empty()) SetGadgetToolTip(box, tip);
  return box;
}

TGadget* Label(TextView text, int x, int y, int w, int h) {
  return CreateLabel(text, x, y, w, h, EditWindow, LabelCenter);
}

// A drop-down list, filled at once, with the entry at index selected.
TGadget* List(int x, int y, int w, int h, std::span<const TextView> entries, int selected) {
  TGadget* list = CreateComboBox(x, y, w, h, EditWindow, ComboBoxList);
  // Only the entry whose index equals selected gets ItemSelected. With selected 1 and
  // DifficultyList, entry 1 (Normal) is marked and entry 0 gets 0; a selected value outside the
  // list marks none.
  for (std::size_t i = 0; i < entries.size(); ++i)
    AddGadgetItem(list, entries[i], static_cast<int>(i) == selected ? ItemSelected : 0);
  return list;
}

}  // namespace

void BuildWindow() {
  EditWindow = CreateWindow(u"Grellwick 2: Vantorrow - Password Generator", 610, 186, 529, 321, nullptr,
                            WindowTitleBar | WindowStatusBar | WindowClientCoords);

  // Children are placed relative to this panel: Boss 1 at 7,5 lies inside the Bosses group, which
  // itself starts at 148,63 in the window.
  TGadget* bosses = Group(u"Bosses", 148, 63, 237, 138, EditWindow);
  chbBoss1 = Box(u"Boss 1", 7, 5, 105, 23, bosses, u"Gneiss Golem");
  chbBoss2 = Box(u"Boss 2", 7, 34, 105, 23, bosses, u"Verdigrime or Muckswimmer");
  chbBoss3 = Box(u"Boss 3", 7, 63, 105, 23, bosses, u"Hantairei'mos");
  chbBoss4 = Box(u"Boss 4", 7, 93, 105, 23, bosses, u"Lobsterbot");
  chbBoss5 = Box(u"Boss 5", 122, 5, 105, 23, bosses, u"Misha");
  chbBoss6 = Box(u"Boss 6", 122, 34, 105, 23, bosses, u"Doppleganger Constructor");
  chbBoss7 = Box(u"Boss 7", 122, 63, 105, 23, bosses, u"Ivan Mehanovich");
  chbBoss8 = Box(u"Boss 8", 122, 93, 105, 23, bosses, u"Helga Kraftie");

  TGadget* items = Group(u"Items", 14, 63, 127, 192, EditWindow);
  TGadget* jumps = Group(u"Jumps", 4, 125, 112, 45, items);
  chbTripleJump = Box(u"3x", 59, 0, 46, 23, jumps);
  chbDoubleJump = Box(u"2x", 6, 0, 46, 23, jumps);
  chbXSludge = Box(u"X-Sludge", 9, 43, 107, 23, items);
  chbFeather = Box(u"Feather", 9, 22, 107, 23, items);
  chbWallGrip = Box(u"Wall Grip", 9, 1, 107, 23, items);
  chb2xDamage = Box(u"Damage Amp", 9, 64, 107, 23, items);
  chbLocation = Box(u"X,Y Location", 9, 85, 107, 23, items);
  chbMap = Box(u"Map", 9, 104, 107, 23, items);

  TGadget* shards = Group(u"Orrexium Energy Shards", 148, 205, 361, 50, EditWindow);
  chbOrrexium1 = Box(u"1", 7, 2, 36, 23, shards, u"Nexus of Caves");
  chbOrrexium2 = Box(u"2", 60, 2, 34, 23, shards, u"Sludge Filled Sewers");
  chbOrrexium3 = Box(u"3", 109, 2, 36, 23, shards, u"Haunted Shrine");
  chbOrrexium4 = Box(u"4", 158, 2, 34, 23, shards, u"Aquatic Base");
  chbOrrexium5 = Box(u"5", 207, 2, 36, 23, shards, u"Glacial Caverns");
  chbOrrexium6 = Box(u"6", 256, 2, 34, 23, shards, u"$1966 Volt Tower");
  chbOrrexium7 = Box(u"7", 309, 2, 35, 23, shards, u"Area 02");

  TGadget* keys = Group(u"Keys", 395, 63, 50, 139, EditWindow);
  chbKey2 = Box(u"2", 7, 47, 31, 23, keys);
  chbKey3 = Box(u"3", 7, 81, 31, 23, keys);
  chbKey1 = Box(u"1", 7, 14, 32, 23, keys);

  TGadget* portals = Group(u"Portals", 454, 63, 57, 139, EditWindow);
  chbPortalC = Box(u"C", 8, 49, 38, 23, portals);
  chbPortalD = Box(u"D", 8, 71, 38, 23, portals);
  chbPortalE = Box(u"E", 8, 93, 38, 23, portals);
  chbPortalA = Box(u"A", 8, 5, 38, 23, portals);
  chbPortalB = Box(u"B", 8, 27, 38, 23, portals);

  tfdPassword = CreateTextField(81, 34, 114, 20, EditWindow, TextFieldPlain);
  SetGadgetText(tfdPassword, InitialPassword);

  Label(u"Difficulty:", 209, 35, 65, 17);
  Label(u"Password:", 8, 36, 67, 17);
  cobDifficulty = List(282, 31, 229, 23, DifficultyList, NormalEntry);
  Label(u"Room #:", 14, 267, 59, 19);
  Label8 = Label(u"Special:", 14, 294, 59, 19);
  // Both lists start on entry 0, the DashLine entry that means no room and no hidden mode.
  cobRoom = List(79, 265, 430, 23, RoomList, 0);
  cobSpecial = List(78, 292, 431, 23, SpecialList, 0);
  // The options label spans the window's top strip and is created empty; its pointer is kept in
  // lblOptions.
  lblOptions = Label(u"", 8, 7, 503, 17);
}

}  // namespace plovex
