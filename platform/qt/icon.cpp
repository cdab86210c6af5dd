// The window icon on systems whose executables carry no icon of their own: the icon is built into
// the executable as resources, one PNG file for each size.
#include <QDirIterator>
#include <QIcon>
#include <QWidget>

#include "platform/app.h"

namespace plovex {

int SetIcon(TextView path, std::intptr_t window) {
  // Only the running executable's own resources can be read.
  QWidget* target = QWidget::find(static_cast<WId>(window));
  if (path != AppFile() || !target) return 0;
  QIcon icon;
  for (QDirIterator sizes(QStringLiteral(":/"), {QStringLiteral("DorvPlovex-*.png")}); sizes.hasNext();)
    icon.addFile(sizes.next());
  if (!icon.availableSizes().isEmpty()) target->setWindowIcon(icon);
  return 0;
}

}  // namespace plovex
