#pragma once
// The window's state between sessions and its meeting point, kept where no other user can
// change them: the settings file, and the folder of the socket through which a second
// start hands its documents to the window already open.

#include <filesystem>
#include <optional>

#include "workflow/failure.h"

namespace tessaly {

inline constexpr const char* kStateFolderName = "tessaly";
inline constexpr const char* kSettingsFileName = "tessaly.conf";

// The settings file, <configuration folder>/tessaly/tessaly.conf. Its folder is made and
// checked as a private folder (the user's, no link, no one else may write in it); the
// file, when there, must be a plain file of the user's, and is closed to everyone else.
// Otherwise `refusal` says why it must not be used: kUnsafeFolder (detail: the folder or
// file and its fault), kNotRegularFile (path, detail: what it is) or kFileIo (path,
// reason).
struct SettingsFileCheck {
  std::filesystem::path path;
  std::optional<Failure> refusal;
};
SettingsFileCheck CheckSettingsFile();

// A private folder for the window's socket: tessaly in $XDG_RUNTIME_DIR, else in the
// user's cache folder; nullopt when none can be made safe.
std::optional<std::filesystem::path> WindowSocketFolder();

}  // namespace tessaly
