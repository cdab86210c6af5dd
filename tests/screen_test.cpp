// Where a window created with client coordinates stands on the screen, and how high its status bar
// is, under each behaviour. ctest runs this on an offscreen screen whose visible area starts away
// from the desktop's origin (offscreen_screen.json), so that the two ways of counting x and y differ.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QStatusBar>
#include <ostream>

#include "platform/gui.h"
#include "platform/qt/qt_gadget.h"

void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }

namespace plovex {

void PrintTo(Behaviour behaviour, std::ostream* os) { *os << (behaviour == Behaviour::MacOS ? "MacOS" : "Windows"); }

namespace {

class WindowPlace : public ::testing::TestWithParam<Behaviour> {
 protected:
  void SetUp() override {
    SetBehaviour(GetParam());
    window = CreateWindow(u"Placed", 40, 30, 300, 110, nullptr, WindowTitleBar | WindowStatusBar | WindowClientCoords);
  }
  void TearDown() override {
    FreeGadget(window);
    FlushEvents();
    SetBehaviour(Behaviour::Windows);
  }
  TGadget* window = nullptr;
};

TEST_P(WindowPlace, ClientAreaCountsFromTheVisibleAreaOnlyOnMacOS) {
  const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint origin = GetParam() == Behaviour::MacOS ? visible.topLeft() : QPoint(0, 0);
  QWidget* client = GadgetClient(window);
  EXPECT_EQ(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()), QRect(origin + QPoint(40, 30), QSize(300, 110)));
  EXPECT_EQ(GadgetWidget(window)->geometry().topLeft(), origin + QPoint(40, 30));
}

TEST_P(WindowPlace, StatusBarIsEighteenHighOnMacOSAndAsTheToolkitMakesItElsewhere) {
  const QStatusBar* bar = GadgetWidget(window)->findChild<QStatusBar*>();
  ASSERT_NE(bar, nullptr);
  const int height = GetParam() == Behaviour::MacOS ? 18 : bar->sizeHint().height();
  EXPECT_EQ(bar->geometry(), QRect(0, 110, 300, height));
  EXPECT_EQ(GadgetWidget(window)->size(), QSize(300, 110 + height));
}

INSTANTIATE_TEST_SUITE_P(Screen, WindowPlace, ::testing::Values(Behaviour::Windows, Behaviour::MacOS),
                         [](const ::testing::TestParamInfo<Behaviour>& info) {
                           return info.param == Behaviour::MacOS ? "MacOS" : "Windows";
                         });

}  // namespace
}  // namespace plovex
