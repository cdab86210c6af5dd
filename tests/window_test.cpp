// The main window as it stands once built: every control's kind, parent, place, text and tool tip,
// the window's frame, the group panels' client areas, the lists' entries and the initial state.
#include <QGroupBox>
#include <ostream>
#include <vector>

#include "window_fixture.h"

void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace plovex {
namespace {

using namespace testing_support;

QString Qt16(const char16_t* text) { return QString::fromUtf16(text); }

// One control of the window, as it is created.
struct Row {
  const char* name;
  TGadget** global;        // nullptr: the program keeps no reference; found by kind and text
  const char* kind;        // the Qt class behind the control
  const char16_t* parent;  // the title of the group holding it, u"EditWindow", or nullptr for the desktop
  int x, y, w, h;          // in the parent's client area (for the window: its client area on the screen)
  const char16_t* text;    // a list's text is the entry that the closed list shows
  const char16_t* tip;
  friend void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
};

constexpr const char16_t* Dash = u"--------------------------------------";

const Row Rows[] = {
    {"EditWindow", &EditWindow, "QWidget", nullptr, 610, 186, 529, 321,
     u"Grellwick 2: Vantorrow - Password Generator", u""},
    {"GroupBosses", nullptr, "QGroupBox", u"EditWindow", 148, 63, 237, 138, u"Bosses", u""},
    {"chbBoss1", &chbBoss1, "QCheckBox", u"Bosses", 7, 5, 105, 23, u"Boss 1", u"Gneiss Golem"},
    {"chbBoss2", &chbBoss2, "QCheckBox", u"Bosses", 7, 34, 105, 23, u"Boss 2", u"Verdigrime or Muckswimmer"},
    {"chbBoss3", &chbBoss3, "QCheckBox", u"Bosses", 7, 63, 105, 23, u"Boss 3", u"Hantairei'mos"},
    {"chbBoss4", &chbBoss4, "QCheckBox", u"Bosses", 7, 93, 105, 23, u"Boss 4", u"Lobsterbot"},
    {"chbBoss5", &chbBoss5, "QCheckBox", u"Bosses", 122, 5, 105, 23, u"Boss 5", u"Misha"},
    {"chbBoss6", &chbBoss6, "QCheckBox", u"Bosses", 122, 34, 105, 23, u"Boss 6", u"Doppleganger Constructor"},
    {"chbBoss7", &chbBoss7, "QCheckBox", u"Bosses", 122, 63, 105, 23, u"Boss 7", u"Ivan Mehanovich"},
    {"chbBoss8", &chbBoss8, "QCheckBox", u"Bosses", 122, 93, 105, 23, u"Boss 8", u"Helga Kraftie"},
    {"GroupItems", nullptr, "QGroupBox", u"EditWindow", 14, 63, 127, 192, u"Items", u""},
    {"GroupJumps", nullptr, "QGroupBox", u"Items", 4, 125, 112, 45, u"Jumps", u""},
    {"chbTripleJump", &chbTripleJump, "QCheckBox", u"Jumps", 59, 0, 46, 23, u"3x", u""},
    {"chbDoubleJump", &chbDoubleJump, "QCheckBox", u"Jumps", 6, 0, 46, 23, u"2x", u""},
    {"chbXSludge", &chbXSludge, "QCheckBox", u"Items", 9, 43, 107, 23, u"X-Sludge", u""},
    {"chbFeather", &chbFeather, "QCheckBox", u"Items", 9, 22, 107, 23, u"Feather", u""},
    {"chbWallGrip", &chbWallGrip, "QCheckBox", u"Items", 9, 1, 107, 23, u"Wall Grip", u""},
    {"chb2xDamage", &chb2xDamage, "QCheckBox", u"Items", 9, 64, 107, 23, u"Damage Amp", u""},
    {"chbLocation", &chbLocation, "QCheckBox", u"Items", 9, 85, 107, 23, u"X,Y Location", u""},
    {"chbMap", &chbMap, "QCheckBox", u"Items", 9, 104, 107, 23, u"Map", u""},
    {"GroupShards", nullptr, "QGroupBox", u"EditWindow", 148, 205, 361, 50, u"Orrexium Energy Shards", u""},
    {"chbOrrexium1", &chbOrrexium1, "QCheckBox", u"Orrexium Energy Shards", 7, 2, 36, 23, u"1", u"Nexus of Caves"},
    {"chbOrrexium2", &chbOrrexium2, "QCheckBox", u"Orrexium Energy Shards", 60, 2, 34, 23, u"2",
     u"Sludge Filled Sewers"},
    {"chbOrrexium3", &chbOrrexium3, "QCheckBox", u"Orrexium Energy Shards", 109, 2, 36, 23, u"3", u"Haunted Shrine"},
    {"chbOrrexium4", &chbOrrexium4, "QCheckBox", u"Orrexium Energy Shards", 158, 2, 34, 23, u"4", u"Aquatic Base"},
    {"chbOrrexium5", &chbOrrexium5, "QCheckBox", u"Orrexium Energy Shards", 207, 2, 36, 23, u"5", u"Glacial Caverns"},
    {"chbOrrexium6", &chbOrrexium6, "QCheckBox", u"Orrexium Energy Shards", 256, 2, 34, 23, u"6", u"$1966 Volt Tower"},
    {"chbOrrexium7", &chbOrrexium7, "QCheckBox", u"Orrexium Energy Shards", 309, 2, 35, 23, u"7", u"Area 02"},
    {"GroupKeys", nullptr, "QGroupBox", u"EditWindow", 395, 63, 50, 139, u"Keys", u""},
    {"chbKey2", &chbKey2, "QCheckBox", u"Keys", 7, 47, 31, 23, u"2", u""},
    {"chbKey3", &chbKey3, "QCheckBox", u"Keys", 7, 81, 31, 23, u"3", u""},
    {"chbKey1", &chbKey1, "QCheckBox", u"Keys", 7, 14, 32, 23, u"1", u""},
    {"GroupPortals", nullptr, "QGroupBox", u"EditWindow", 454, 63, 57, 139, u"Portals", u""},
    {"chbPortalC", &chbPortalC, "QCheckBox", u"Portals", 8, 49, 38, 23, u"C", u""},
    {"chbPortalD", &chbPortalD, "QCheckBox", u"Portals", 8, 71, 38, 23, u"D", u""},
    {"chbPortalE", &chbPortalE, "QCheckBox", u"Portals", 8, 93, 38, 23, u"E", u""},
    {"chbPortalA", &chbPortalA, "QCheckBox", u"Portals", 8, 5, 38, 23, u"A", u""},
    {"chbPortalB", &chbPortalB, "QCheckBox", u"Portals", 8, 27, 38, 23, u"B", u""},
    {"tfdPassword", &tfdPassword, "QLineEdit", u"EditWindow", 81, 34, 114, 20, u"DWJ03ANWBY", u""},
    {"LabelDifficulty", nullptr, "QLabel", u"EditWindow", 209, 35, 65, 17, u"Difficulty:", u""},
    {"LabelPassword", nullptr, "QLabel", u"EditWindow", 8, 36, 67, 17, u"Password:", u""},
    {"cobDifficulty", &cobDifficulty, "QComboBox", u"EditWindow", 282, 31, 229, 23, u"Normal (Green Timmy)", u""},
    {"LabelRoom", nullptr, "QLabel", u"EditWindow", 14, 267, 59, 19, u"Room #:", u""},
    {"Label8", &Label8, "QLabel", u"EditWindow", 14, 294, 59, 19, u"Special:", u""},
    {"cobRoom", &cobRoom, "QComboBox", u"EditWindow", 79, 265, 430, 23, Dash, u""},
    {"cobSpecial", &cobSpecial, "QComboBox", u"EditWindow", 78, 292, 431, 23, Dash, u""},
    {"lblOptions", &lblOptions, "QLabel", u"EditWindow", 8, 7, 503, 17, u"", u""},
};

// The one control of the window of this Qt class that shows this text, or nullptr.
QWidget* Unkept(const char* kind, const char16_t* text) {
  QWidget* found = nullptr;
  for (QWidget* widget : GadgetClient(EditWindow)->findChildren<QWidget*>()) {
    TGadget* gadget = GadgetOf(widget);
    if (!gadget || !widget->inherits(kind) || GadgetText(gadget) != text) continue;
    if (found) {
      ADD_FAILURE() << "two " << kind << " show " << Narrow(text);
      return nullptr;
    }
    found = widget;
  }
  return found;
}

// The widget that holds the children of the named group, of the window or of the desktop.
QWidget* ClientOf(const char16_t* parent) {
  if (!parent) return nullptr;
  if (Text(parent) == u"EditWindow") return GadgetClient(EditWindow);
  QWidget* group = Unkept("QGroupBox", parent);
  return group ? GadgetClient(GadgetOf(group)) : nullptr;
}

// A control's rectangle in its parent's client area; a window's client area on the screen.
QRect Placed(QWidget* widget) {
  if (!widget->isWindow()) return widget->geometry();
  QWidget* client = GadgetClient(GadgetOf(widget));
  return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
}

class CreationTable : public WindowTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CreationTable, ControlHasItsKindParentPlaceTextAndTip) {
  const Row& row = GetParam();
  QWidget* widget = row.global ? GadgetWidget(*row.global) : Unkept(row.kind, row.text);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->inherits(row.kind)) << widget->metaObject()->className();
  EXPECT_EQ(widget->isWindow(), row.parent == nullptr);
  EXPECT_EQ(widget->parentWidget(), ClientOf(row.parent));
  EXPECT_EQ(Placed(widget), QRect(row.x, row.y, row.w, row.h));
  EXPECT_EQ(Narrow(GadgetText(GadgetOf(widget))), Narrow(row.text));
  EXPECT_EQ(widget->toolTip(), Qt16(row.tip));
  EXPECT_TRUE(widget->isVisible());
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
  }
}

INSTANTIATE_TEST_SUITE_P(Window, CreationTable, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

QWidget* Window() { return GadgetWidget(EditWindow); }

TEST_F(WindowTest, ClientAreaIsAtTheTopWithTheStatusBarBelowIt) {
  const QStatusBar* bar = Window()->findChild<QStatusBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GadgetClient(EditWindow)->geometry(), QRect(0, 0, 529, 321));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(bar->height(), 0);
  EXPECT_EQ(bar->geometry(), QRect(0, 321, 529, bar->height()));
  EXPECT_EQ(Window()->size(), QSize(529, 321 + bar->height()));
}

TEST_F(WindowTest, WindowHasAFixedSizeAndOnlyACloseBox) {
  const QSize size = Window()->size();
  EXPECT_EQ(Window()->minimumSize(), size);
  EXPECT_EQ(Window()->maximumSize(), size);
  Window()->resize(size + QSize(100, 80));
  EXPECT_EQ(Window()->size(), size);
  const Qt::WindowFlags flags = Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(WindowTest, GroupClientAreaIsInsetBelowTheTitle) {
  const QList<QGroupBox*> groups = GadgetClient(EditWindow)->findChildren<QGroupBox*>();
  EXPECT_EQ(groups.size(), 6);
  for (QGroupBox* group : groups) {
    QWidget* client = GadgetClient(GadgetOf(group));
    EXPECT_EQ(client->parentWidget(), group) << group->title().toStdString();
    EXPECT_EQ(client->geometry(), QRect(4, 16, group->width() - 8, group->height() - 20))
        << group->title().toStdString();
  }
}

std::vector<std::string> Entries(TGadget* list) {
  std::vector<std::string> entries;
  for (int i = 0; i < ComboOf(list)->count(); ++i) entries.push_back(ComboOf(list)->itemText(i).toStdString());
  return entries;
}

TEST_F(WindowTest, ListsHoldTheirEntriesAndStartOnNormalAndTheDashLines) {
  const std::string dash(38, '-');
  EXPECT_EQ(Entries(cobDifficulty), (std::vector<std::string>{"Easy (Pink Timmy)", "Normal (Green Timmy)"}));
  EXPECT_EQ(Entries(cobRoom), (std::vector<std::string>{
    dash,
      "01 - Night Mission Start",
      "02 - Night Mission Save Room (Helga Kraftie)",
      "03 - Area 02 Landing Site",
      "04 - Area 02 Save 1",
      "05 - Area 02 Save 2",
      "06 - Area 02 Save 3",
      "07 - Area 02 Save 4 (Gneiss Golem)",
      "08 - Nexus of Caves Save 1",
      "09 - Nexus of Caves Save 2",
      "10 - Sludge Filled Sewers Save 1",
      "11 - Sludge Filled Sewers Save 2",
      "12 - Sludge Filled Sewers Save 3",
      "13 - Sludge Filled Sewers Save 4 (Verdigrime)",
      "14 - Area 02 Save 5",
      "15 - Nexus of Caves Save 3",
      "16 - Nexus of Caves Save 4",
      "17 - Nexus of Caves Save 5 (Ivan Mekanovich)",
      "18 - Area 02 Save 6",
      "19 - Area 02 Save 7",
      "20 - Haunted Shrine Save 1",
      "21 - Haunted Shrine Save 2",
      "22 - Haunted Shrine Save 3 (Hantairei'mos)",
      "23 - Area 02 Save 8",
      "24 - Area 02 Save 9",
      "25 - Nexus of Caves Save 6",
      "26 - Nexus of Caves Save 7",
      "27 - Aquatic Base Save 1",
      "28 - Aquatic Base Save 2",
      "29 - Aquatic Base Save 3 (Lobsterbot)",
      "30 - Glacial Caverns Save 1",
      "31 - Glacial Caverns Save 2",
      "32 - Glacial Caverns Save 3",
      "33 - Glacial Caverns Save 4 (Misha)",
      "34 - $1966 Volt Tower Save 1 (Helga Kraftie)",
      "35 - $1966 Volt Tower Save 2",
      "36 - $1966 Volt Tower Save 3",
      "37 - $1966 Volt Tower Save 4 (Doppleganger Constructor)",
      "38 - Gauntlet of Evil Save",
      "39 - Final Area Start",
      "40 - Final Area Save 1 (Ivan Mekanovich)",
      "41 - Final Area Save 2",
      "42 - Final Area Save 3",
      "43 - Final Area Save 4",
      "44 - Final Area Save 5",
      "45 - Final Area Save 6 (Muckswimmer)",
      "46 - Final Area Save 7 (Helga Kraftie)",
      "47 - Final Boss (Ivan Mekanovich)",
  }));
  EXPECT_EQ(Entries(cobSpecial),
            (std::vector<std::string>{dash, "Sound Test", "Special Stage #1", "Special Stage #1 Save Point",
                                      "Boss Rush", "Special Stage #2", "Special Stage #2 Save Point",
                                      "Special Stage #3", "Special Stage #3 Save Point", "Debug Menu",
                                      "Dialog Face Viewer"}));
  EXPECT_EQ(SelectedGadgetItem(cobDifficulty), 1);
  EXPECT_EQ(SelectedGadgetItem(cobRoom), 0);
  EXPECT_EQ(SelectedGadgetItem(cobSpecial), 0);
  for (TGadget* list : {cobDifficulty, cobRoom, cobSpecial}) EXPECT_FALSE(ComboOf(list)->isEditable());
}

TEST_F(WindowTest, EveryCheckBoxStartsClearAndHasTwoStates) {
  const QList<QCheckBox*> boxes = GadgetClient(EditWindow)->findChildren<QCheckBox*>();
  EXPECT_EQ(boxes.size(), 31);
  for (QCheckBox* box : boxes) {
    EXPECT_EQ(box->checkState(), Qt::Unchecked) << box->text().toStdString();
    EXPECT_FALSE(box->isTristate()) << box->text().toStdString();
    EXPECT_EQ(ButtonState(GadgetOf(box)), 0) << box->text().toStdString();
  }
}

// The version line comes with the first activation; until the program has handled an event the
// status bar is empty.
TEST(FreshWindow, StatusBarIsEmptyBeforeAnyEventIsHandled) {
  SetBehaviour(Behaviour::Windows);
  FlushEvents();
  BuildWindow();
  EXPECT_EQ(StatusText(), "");
  EXPECT_EQ(FieldText(), "DWJ03ANWBY");
  FreeGadget(EditWindow);
  FlushEvents();
}

}  // namespace
}  // namespace plovex
