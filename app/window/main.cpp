// tessaly-gui: the desktop window. Start it in the working folder that holds branch.txt.

#include <QApplication>
#include <QSocketNotifier>

#include "app/window/dialogs.h"
#include "app/window/formain.h"
#include "app/window/pictures.h"
#include "app/window/qt_dialogs.h"
#include "conversion/office_converter.h"
#include "text/interruption.h"

namespace {

// A program ended by a signal exits with this plus the signal's number.
constexpr int kExitSignalBase = 128;

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tessaly::kApplicationTitle);
  QGuiApplication::setDesktopFileName("tessaly");
  QApplication::setWindowIcon(tessaly::WindowIcon());

  // SIGINT, SIGTERM and SIGHUP end the program in order: a run notices the signal at its
  // next step and cleans up after itself, and the event loop then ends.
  tessaly::CatchInterruptions();
  QSocketNotifier interruption(tessaly::InterruptionFd(), QSocketNotifier::Read);
  QObject::connect(&interruption, &QSocketNotifier::activated, &application, [&interruption] {
    interruption.setEnabled(false);
    QCoreApplication::exit(kExitSignalBase + tessaly::InterruptionSignal());
  });

  tessaly::QtDialogs dialogs;
  tessaly::OfficeConverter converter;
  tessaly::TForm1 form(dialogs, converter);
  dialogs.SetParentWindow(&form);
  if (!form.FormCreate()) return 1;
  if (tessaly::InterruptionSignal() != 0) return kExitSignalBase + tessaly::InterruptionSignal();
  QObject::connect(&form, &tessaly::TForm1::ProgramEnds, &application, [] { QCoreApplication::exit(1); });
  form.ShowCentred();
  return QApplication::exec();
}
