// The window icon on systems whose executables carry no icon of their own: the icon is built into
// the executable as a resource.
#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

#include "platform/app.h"

namespace plovex {

int SetIcon(TextView path, std::intptr_t window) {
  // Only the running executable's own resources can be read.
  const QString file(reinterpret_cast<const QChar*>(path.data()), static_cast<qsizetype>(path.size()));
  if (file != QCoreApplication::applicationFilePath()) return 0;
  QWidget* target = QWidget::find(static_cast<WId>(window));
  const QIcon icon(QStringLiteral(":/DorvPlovex.ico"));
  if (target && !icon.availableSizes().isEmpty()) target->setWindowIcon(icon);
  return 0;
}

}  // namespace plovex
