// tessaly-gui [FILE...]: the desktop window. It works in the folder it is started in when
// that holds branch.txt, otherwise in the folder the user chose last time or chooses now;
// the documents named on its command line (as a file manager's "Open with" names them)
// are listed as the add button lists them.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>

#include "app/build_info.h"
#include "app/window/formain.h"
#include "app/window/pictures.h"
#include "app/window/qt_dialogs.h"
#include "app/window/window_memory.h"
#include "app/window/work_folder.h"
#include "workflow/converter.h"
#include "workflow/orderly_end.h"

namespace {

// A program ended by a signal exits with this plus the signal's number.
constexpr int kExitSignalBase = 128;

}  // namespace

namespace {

struct WindowOptions {
  bool choose_work_folder = false;
  std::vector<std::filesystem::path> documents;  // to list once the window shows
};

// The options of the command line; --help and --version print and end the program.
WindowOptions ParseOptions(const QApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QString::fromUtf8("The desktop window of Tessaly %1: checks the application forms of national-standard plan "
                        "projects and standard samples, builds SQLCommand.SQL and packs the upload archive.\n\n"
                        "It works in the folder it is started in when that folder holds the department list "
                        "branch.txt; otherwise in the working folder chosen last time, or it asks for one.")
          .arg(tessaly::kVersion));
  parser.addHelpOption();
  const QCommandLineOption version({"v", "version"}, "Display the version and exit.");
  const QCommandLineOption choose("choose-work-folder", "Choose the working folder before the window opens.");
  parser.addOption(version);
  parser.addOption(choose);
  parser.addPositionalArgument(
      "documents", "Documents to list, as the add button lists them; a folder lists its .doc files.", "[FILE...]");
  parser.process(application);
  if (parser.isSet(version)) {
    std::printf("tessaly-gui %s\n", tessaly::kVersion);
    std::exit(0);
  }
  WindowOptions options{parser.isSet(choose), {}};
  for (const QString& document : parser.positionalArguments()) {
    options.documents.push_back(std::filesystem::absolute(QFile::encodeName(document).toStdString()));
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(tessaly::kApplicationTitle);
  QGuiApplication::setDesktopFileName("tessaly");
  QApplication::setWindowIcon(tessaly::WindowIcon());
  const WindowOptions options = ParseOptions(application);

  // SIGINT, SIGTERM and SIGHUP end the program in order: a run notices the signal at its
  // next step and cleans up after itself, and the event loop then ends.
  tessaly::CatchInterruptions();
  QSocketNotifier interruption(tessaly::InterruptionFd(), QSocketNotifier::Read);
  QObject::connect(&interruption, &QSocketNotifier::activated, &application, [&interruption] {
    interruption.setEnabled(false);
    QCoreApplication::exit(kExitSignalBase + tessaly::InterruptionSignal());
  });

  const std::filesystem::path start_folder = std::filesystem::current_path();
  // ~/.config/tessaly/tessaly.conf, or below $XDG_CONFIG_HOME.
  QSettings settings("tessaly", "tessaly");
  tessaly::WindowMemory memory(settings);
  tessaly::QtDialogs dialogs(memory);
  tessaly::OfficeConverter converter;
  tessaly::DesktopOpener opener;
  tessaly::TForm1 form(
      dialogs, converter, opener, {},
      [&] { return tessaly::ChooseWorkFolder(start_folder, dialogs, settings, options.choose_work_folder); },
      tessaly::OfficeConverters(tessaly::DefaultConversionJobs()));
  dialogs.SetParentWindow(&form);
  if (!form.FormCreate()) return 1;
  if (tessaly::InterruptionSignal() != 0) return kExitSignalBase + tessaly::InterruptionSignal();
  QObject::connect(&form, &tessaly::TForm1::ProgramEnds, &application, [] { QCoreApplication::exit(1); });
  if (memory.RestorePlace(form)) {
    form.show();
  } else {
    form.ShowCentred();
  }
  // Once the window is up, so that any refusal shows over it.
  if (!options.documents.empty()) QTimer::singleShot(0, &form, [&] { form.AddDocuments(options.documents); });
  const int exit_code = QApplication::exec();
  memory.KeepPlace(form);
  return exit_code;
}
