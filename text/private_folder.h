#pragma once
// Folders that only the current user can change: the office engine's profile, the
// run's scratch folders and the helper's temporary folders. A folder another user can
// change lets that user swap in files we then write through or run (a link to a file of
// ours, a macro in a profile), so such a folder is refused, naming it and why.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace tessaly {

enum class FolderFault {
  kSymbolicLink,
  kNotFolder,
  kOtherOwner,        // belongs to another user (for a folder others share: to neither us nor root)
  kWritableByOthers,  // group or others may write in it (for a folder others share: without the sticky bit)
};

// A folder, or private file, found unsafe, and why.
struct UnsafeFolderFault {
  std::filesystem::path folder;
  FolderFault fault = FolderFault::kNotFolder;
  bool operator==(const UnsafeFolderFault&) const = default;
};

// Thrown for a folder that is not safe to use.
class UnsafeFolder : public std::runtime_error {
 public:
  UnsafeFolder(std::filesystem::path path, FolderFault fault);
  const std::filesystem::path& Path() const { return path_; }
  FolderFault Fault() const { return fault_; }
  UnsafeFolderFault Found() const { return {path_, fault_}; }

 private:
  std::filesystem::path path_;
  FolderFault fault_;
};

// A private folder `levels` (one or more names) below `base`. The base is the user's or
// the system's (a cache or temporary folder): others may have files in it, but only we
// or the administrator may own it, and a base others may write in must keep them from
// renaming what is ours (the sticky bit). The levels are ours alone.
struct PrivateFolderPath {
  std::filesystem::path base;
  std::filesystem::path levels;
  std::filesystem::path Full() const { return base / levels; }
};

// Makes the folder and checks every level before it is used: the missing folders of
// the base and every missing level are created with mode 0700; each level must then be
// a folder, not a symbolic link, of the current user, that no one else may write in (a
// level others may only read or enter is closed to them). Returns the full path.
// Throws UnsafeFolder for a folder that fails, std::filesystem::filesystem_error when a
// folder cannot be made or opened.
std::filesystem::path MakePrivateFolder(const PrivateFolderPath& folder);

// Checks an open folder as a private one, like the levels above. Throws UnsafeFolder
// naming `path`.
void CheckPrivateFolder(int fd, const std::filesystem::path& path);
// Checks a folder others may share, like the base above. Throws UnsafeFolder, or
// std::filesystem::filesystem_error when it cannot be opened.
void CheckSharedFolder(const std::filesystem::path& path);

// Why a folder described by lstat's or fstat's `info` is not private; nullopt when it is.
std::optional<FolderFault> PrivateFolderFault(const struct stat& info);

// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path, otherwise .cache
// in the home folder ($HOME when absolute, otherwise the one the user database names).
// nullopt when the user has no home folder.
std::optional<std::filesystem::path> UserCacheFolder();

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path,
// otherwise .config in the home folder, found as for the cache folder.
std::optional<std::filesystem::path> UserConfigFolder();

// The user's runtime folder, $XDG_RUNTIME_DIR when it is an absolute path.
std::optional<std::filesystem::path> UserRuntimeFolder();

}  // namespace tessaly
