#pragma once
// The working folder: the folder that holds the department list branch.txt and receives
// the result files. The folder the window starts in is the working folder when it holds
// branch.txt, as it does when the window is started from a terminal there. Started from
// the menu, the window starts in the home folder, which usually does not: it then works
// in the folder the user chose last time, or says that the folder has no branch.txt and
// lets the user choose one, which it remembers for next time. A remembered folder is
// used only when it belongs to the user.

#include <filesystem>
#include <optional>

#include <QSettings>

#include "app/window/dialogs.h"

namespace tessaly {

// The working folder for a window started in `start_folder`. With `ask_first` the folder
// dialog comes up at once (the menu entry's "choose the working folder" action); a
// cancelled dialog leaves the folder as it would have been. A chosen folder is kept in
// `settings`; the start folder is the working folder whenever the user chooses none.
std::filesystem::path ChooseWorkFolder(const std::filesystem::path& start_folder, Dialogs& dialogs, QSettings& settings,
                                       bool ask_first = false);

// Shows the folder dialog at `initial` until the user chooses a folder with a department
// list, or gives up (nullopt); a folder without one is told and may be chosen again.
std::optional<std::filesystem::path> AskForWorkFolder(Dialogs& dialogs, std::filesystem::path initial);

// The window's "choose another working folder": asks, starting at the current folder,
// and keeps the chosen one in `settings`; nullopt when the user keeps the current one.
std::optional<std::filesystem::path> ChooseAnotherWorkFolder(const std::filesystem::path& current, Dialogs& dialogs,
                                                             QSettings& settings);

}  // namespace tessaly
