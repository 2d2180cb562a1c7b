// tessaly-gui [FILE...]: the desktop window. It works in the folder it is started in when
// that holds branch.txt, otherwise in the folder the user chose last time or chooses now;
// the documents named on its command line (as a file manager's "Open with" names them)
// are listed as the add button lists them. A window already open on the display takes
// them instead, and this start ends.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include "app/build_info.h"
#include "app/window/formain.h"
#include "app/window/pictures.h"
#include "app/window/qt_dialogs.h"
#include "app/window/qt_translations.h"
#include "app/window/single_instance.h"
#include "app/window/window_memory.h"
#include "app/window/window_settings.h"
#include "app/window/work_folder.h"
#include "presentation/exit_status.h"
#include "workflow/core_assembly.h"

namespace {

struct WindowOptions {
  bool choose_work_folder = false;
  std::vector<std::string> documents;
};

// The command line's options, read before Qt needs a display, so that --help and
// --version work without one. Qt's own options (-platform, -session, ...) are let
// through the first reading and taken out of argv by QApplication before the second.
struct CommandLine {
  WindowOptions options;
  CLI::App app{std::string("The desktop window of Tessaly ") + tessaly::kVersion +
                   ": checks the application forms of national-standard plan projects and standard samples, builds "
                   "SQLCommand.SQL and packs the upload archive.\n\nIt works in the folder it is started in when that "
                   "folder holds the department list branch.txt; otherwise in the working folder chosen last time, "
                   "or it asks for one. A window already open takes the documents instead.",
               "tessaly-gui"};

  CommandLine() {
    app.set_version_flag("-v,--version", std::string("tessaly-gui ") + tessaly::kVersion);
    app.add_flag("--choose-work-folder", options.choose_work_folder,
                 "Choose the working folder before the window opens (or in the window already open).");
    app.add_option("FILE", options.documents,
                   "Documents to list, as the add button lists them; a folder lists its .doc files.");
  }

  // nullopt to go on; else the exit status, after help, the version or a usage error.
  std::optional<int> Parse(int argc, char** argv, bool allow_qt_options) {
    app.allow_extras(allow_qt_options);
    try {
      app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
      return app.exit(error) == 0 ? 0 : tessaly::kExitUsage;
    }
    return std::nullopt;
  }
};

tessaly::WindowRequest RequestOf(const WindowOptions& options) {
  tessaly::WindowRequest request{options.choose_work_folder, {}};
  for (const std::string& document : options.documents) {
    request.documents.push_back(std::filesystem::absolute(document));
  }
  return request;
}

int RunWindow(int argc, char** argv) {
  {
    CommandLine first;
    if (const auto status = first.Parse(argc, argv, true)) return *status;
  }
  QApplication application(argc, argv);
  CommandLine command_line;
  if (const auto status = command_line.Parse(argc, argv, false)) return *status;
  const tessaly::WindowRequest request = RequestOf(command_line.options);
  const auto socket = tessaly::WindowSocketPath();
  if (socket && tessaly::HandToOpenWindow(*socket, request)) return 0;

  QApplication::setApplicationName(tessaly::kApplicationTitle);
  QGuiApplication::setDesktopFileName("tessaly");
  QApplication::setWindowIcon(tessaly::WindowIcon());
  tessaly::LoadQtTranslations();

  // SIGINT, SIGTERM and SIGHUP end the program in order: a run notices the signal at its
  // next step and cleans up after itself, and the event loop then ends.
  tessaly::CoreAssembly core;
  QSocketNotifier interruption(tessaly::SignalArrivalFd(), QSocketNotifier::Read);
  QObject::connect(&interruption, &QSocketNotifier::activated, &application, [&interruption] {
    interruption.setEnabled(false);
    QCoreApplication::exit(tessaly::ExitStatusOnSignal().value_or(tessaly::kExitUsage));
  });

  const std::filesystem::path start_folder = std::filesystem::current_path();
  tessaly::WindowSettings window_settings;
  QSettings& settings = window_settings.Settings();
  tessaly::WindowMemory memory(settings);
  tessaly::QtDialogs dialogs(memory);
  if (!window_settings.Refusal().isEmpty()) dialogs.Message(tessaly::MessageKind::kError, window_settings.Refusal());
  tessaly::DesktopOpener opener;
  tessaly::TForm1 form(
      dialogs, core.Converter(), opener, {},
      [&] { return tessaly::ChooseWorkFolder(start_folder, dialogs, settings, request.choose_work_folder); },
      core.Workers(),
      [&](const std::filesystem::path& current) {
        return tessaly::ChooseAnotherWorkFolder(current, dialogs, settings);
      });
  dialogs.SetParentWindow(&form);
  form.KeepEngineWarm();
  form.KeepTextsIn(core.TextCache(), memory.KeepsTexts(), [&memory](bool kept) { memory.KeepTexts(kept); });
  // Without an office engine the window cannot work: a failed set-up, as on the command line.
  if (!form.FormCreate()) return tessaly::kExitUsage;
  if (const auto status = tessaly::ExitStatusOnSignal()) return *status;
  // A converter that cannot start is told with what is missing and how to install it; the
  // window stays open with its list, to run again once it is.
  if (memory.RestorePlace(form)) {
    form.show();
  } else {
    form.ShowCentred();
  }
  // Later starts hand their documents over to this window.
  tessaly::WindowListener listener;
  if (socket) listener.Listen(*socket);
  QObject::connect(&listener, &tessaly::WindowListener::Requested, &form,
                   [&form](const auto& handed) { form.TakeHandedOver(handed.documents, handed.choose_work_folder); });
  // Once the window is up, so that any refusal shows over it.
  if (!request.documents.empty()) QTimer::singleShot(0, &form, [&] { form.AddDocuments(request.documents); });
  const int exit_code = QApplication::exec();
  memory.KeepPlace(form);
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return RunWindow(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tessaly-gui: %s\n", error.what());
  }
  return tessaly::kExitUsage;
}
