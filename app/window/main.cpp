// tessaly-gui: the desktop window. Start it in the working folder that holds branch.txt.

#include <QApplication>

#include "app/window/dialogs.h"
#include "app/window/formain.h"
#include "app/window/pictures.h"
#include "app/window/qt_dialogs.h"
#include "conversion/office_converter.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tessaly::kApplicationTitle);
  QGuiApplication::setDesktopFileName("tessaly");
  QApplication::setWindowIcon(tessaly::WindowIcon());

  tessaly::QtDialogs dialogs;
  tessaly::OfficeConverter converter;
  tessaly::TForm1 form(dialogs, converter);
  dialogs.SetParentWindow(&form);
  if (!form.FormCreate()) return 1;
  QObject::connect(&form, &tessaly::TForm1::ProgramEnds, &application, [] { QCoreApplication::exit(1); });
  form.ShowCentred();
  return QApplication::exec();
}
