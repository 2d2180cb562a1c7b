#include "workflow/private_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/private_folder.h"
#include "text/regular_file.h"

namespace tessaly {
namespace {

Failure Unusable(const std::filesystem::path& path, std::error_code reason) {
  return {FailureKind::kFileIo, path, {}, reason};
}

Failure Unsafe(const UnsafeFolder& unsafe) {
  return {FailureKind::kUnsafeFolder, unsafe.Path(), {}, {}, unsafe.Found()};
}

// Why the settings file must not be used; nullopt when it is fit or not there yet.
std::optional<Failure> FileProblem(const std::filesystem::path& file) {
  struct stat info = {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return Unusable(file, {errno, std::generic_category()});
  }
  if (!S_ISREG(info.st_mode)) {
    return Failure{FailureKind::kNotRegularFile, file, {}, {}, KindOfMode(info.st_mode)};
  }
  if (info.st_uid != ::geteuid()) return Unsafe(UnsafeFolder(file, FolderFault::kOtherOwner));
  // Written under a lax umask: in a private folder no one else reached it, and from
  // now on no one else could.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(file.c_str(), info.st_mode & S_IRWXU) != 0) {
    return Unusable(file, {errno, std::generic_category()});
  }
  return std::nullopt;
}

}  // namespace

SettingsFileCheck CheckSettingsFile() {
  const auto config = UserConfigFolder();
  if (!config) return {{}, Unusable("~/.config", std::make_error_code(std::errc::no_such_file_or_directory))};
  const PrivateFolderPath folder{*config, kStateFolderName};
  const std::filesystem::path file = folder.Full() / kSettingsFileName;
  try {
    MakePrivateFolder(folder);
  } catch (const UnsafeFolder& unsafe) {
    return {file, Unsafe(unsafe)};
  } catch (const std::filesystem::filesystem_error& error) {
    return {file, Unusable(error.path1(), error.code())};
  }
  return {file, FileProblem(file)};
}

std::optional<std::filesystem::path> WindowSocketFolder() {
  for (const auto& base : {UserRuntimeFolder(), UserCacheFolder()}) {
    if (!base) continue;
    try {
      return MakePrivateFolder({*base, kStateFolderName});
    } catch (const std::exception&) {
      continue;
    }
  }
  return std::nullopt;
}

}  // namespace tessaly
