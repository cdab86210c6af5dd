// A fresh main window for each test, and the user's actions on it: clicks, picks and keystrokes
// through Qt Test on the real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTest>
#include <string>

#include "platform/gui.h"
#include "platform/qt_gadget.h"
#include "window/controls.h"
#include "window/program.h"

namespace plovex::testing_support {

inline std::string Narrow(TextView text) { return QString::fromStdU16String(Text(text)).toStdString(); }

inline QCheckBox* CheckBoxOf(TGadget* box) { return static_cast<QCheckBox*>(GadgetWidget(box)); }
inline QComboBox* ComboOf(TGadget* list) { return static_cast<QComboBox*>(GadgetWidget(list)); }
inline QLineEdit* FieldOf(TGadget* field) { return static_cast<QLineEdit*>(GadgetWidget(field)); }

// What the status bar shows.
inline std::string StatusText() {
  return GadgetWidget(EditWindow)->findChild<QStatusBar*>()->findChild<QLabel*>()->text().toStdString();
}
inline std::string FieldText() { return Narrow(GadgetText(tfdPassword)); }

// Hands every waiting event to the program's dispatch, as its event loop would.
inline void Settle() {
  while (PollEvent() != 0) Dispatch();
}

// A mouse click on the check box's indicator.
inline void Click(TGadget* box) {
  QCheckBox* widget = CheckBoxOf(box);
  QStyleOptionButton option;
  option.initFrom(widget);
  const QPoint indicator = widget->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, widget).center();
  QTest::mouseClick(widget, Qt::LeftButton, {}, indicator);
}

// Opens the list, moves to the entry at index and chooses it with Enter.
inline void Pick(TGadget* list, int index) {
  QComboBox* combo = ComboOf(list);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  view->setCurrentIndex(view->model()->index(index, 0));
  QTest::keyClick(view, Qt::Key_Return);
}

// Keys typed into the password field where its caret stands.
inline void Type(const QString& keys) {
  QLineEdit* field = FieldOf(tfdPassword);
  field->setFocus();
  QTest::keyClicks(field, keys);
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBehaviour(Behaviour::Windows);
    FlushEvents();
    BuildWindow();
    QApplication::setActiveWindow(GadgetWidget(EditWindow));
    Settle();
  }
  void TearDown() override {
    FreeGadget(EditWindow);
    FlushEvents();
    PlovexStarted = 0;
  }
};

}  // namespace plovex::testing_support
