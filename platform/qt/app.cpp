// Process start, the application's own events and the executable's path on Qt.
#include "platform/app.h"

#include <QApplication>

#include "platform/gui.h"

namespace plovex {

namespace {

// The application's own events. With macOS behaviour its Quit command only posts AppTerminate,
// and losing or regaining the foreground posts AppSuspend or AppResume.
class ApplicationWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != qApp || CurrentBehaviour() != Behaviour::MacOS) return false;
    if (event->type() == QEvent::Quit) {
      // The Quit command and the system's termination request both arrive as this event. An
      // accepted one would end every running loop and, on macOS, let the system end the process;
      // refused, the system cancels the termination, and the window and its controls stay as they
      // are. The program decides for itself what AppTerminate means.
      event->ignore();
      PostEvent(AppTerminate, nullptr);
      return true;
    }
    if (event->type() == QEvent::ApplicationStateChange)
      PostEvent(qApp->applicationState() == Qt::ApplicationActive ? AppResume : AppSuspend, nullptr);
    return false;
  }
};

#ifdef NDEBUG
QtMessageHandler ToolkitHandler = nullptr;

// The toolkit's diagnostics (missing font features for some scripts, an unset XDG_RUNTIME_DIR, ...)
// are for the developer, not the user: a release build keeps them off stdout and stderr. Only a fatal
// one still goes out, just before the toolkit ends the process.
void KeepDiagnosticsQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && ToolkitHandler) ToolkitHandler(type, context, message);
}
#endif

}  // namespace

int RunApplication(int argc, char** argv, int (*entry)()) {
#ifdef NDEBUG
  // Before the application object: its construction already reports.
  ToolkitHandler = qInstallMessageHandler(KeepDiagnosticsQuiet);
#endif
  QApplication application(argc, argv);
  return entry();
}

void StartEventQueue() {
  static bool started = false;
  if (std::exchange(started, true)) return;
  qApp->installEventFilter(new ApplicationWatch(qApp));
}

Text AppFile() { return QCoreApplication::applicationFilePath().toStdU16String(); }

}  // namespace plovex
