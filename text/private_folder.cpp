#include "text/private_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

namespace tessaly {
namespace {

constexpr mode_t kPrivateMode = S_IRWXU;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
constexpr mode_t kOthersAccess = S_IRWXG | S_IRWXO;

std::filesystem::filesystem_error SystemError(const char* what, const std::filesystem::path& path) {
  return std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// An open descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

struct stat StatOf(int fd, const std::filesystem::path& path) {
  struct stat info = {};
  if (::fstat(fd, &info) != 0) throw SystemError("cannot examine", path);
  return info;
}

// Creates the missing folders of an absolute path, each with mode 0700.
void CreateMissingFolders(const std::filesystem::path& path) {
  std::filesystem::path prefix;
  for (const auto& part : path) {
    prefix /= part;
    struct stat info = {};
    if (::stat(prefix.c_str(), &info) == 0 || errno != ENOENT) continue;
    if (::mkdir(prefix.c_str(), kPrivateMode) != 0 && errno != EEXIST) throw SystemError("cannot create", prefix);
  }
}

// The fault of what lies at `name` in the folder when it cannot be opened as a folder.
FolderFault FaultOfEntry(int folder, const std::string& name, const std::filesystem::path& path) {
  struct stat info = {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) throw SystemError("cannot examine", path);
  return S_ISLNK(info.st_mode) ? FolderFault::kSymbolicLink : FolderFault::kNotFolder;
}

// Creates the level in `folder` when missing, opens it without following a link, and
// checks it.
Descriptor OpenLevel(int folder, const std::string& name, const std::filesystem::path& path) {
  if (::mkdirat(folder, name.c_str(), kPrivateMode) != 0 && errno != EEXIST) throw SystemError("cannot create", path);
  Descriptor level(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (level.Get() < 0) {
    if (errno == ELOOP || errno == ENOTDIR) throw UnsafeFolder(path, FaultOfEntry(folder, name, path));
    throw SystemError("cannot open", path);
  }
  const struct stat info = StatOf(level.Get(), path);
  if (const auto fault = PrivateFolderFault(info)) throw UnsafeFolder(path, *fault);
  // A level an earlier version left readable by others: what it keeps is ours alone.
  if ((info.st_mode & kOthersAccess) != 0 && ::fchmod(level.Get(), kPrivateMode) != 0) {
    throw SystemError("cannot close to others", path);
  }
  return level;
}

// Opens a folder others may share, following a link (the user's own choice, such as a
// cache kept elsewhere), and checks it.
Descriptor OpenSharedFolder(const std::filesystem::path& path) {
  Descriptor folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() < 0) throw SystemError("cannot open", path);
  const struct stat info = StatOf(folder.Get(), path);
  if (info.st_uid != ::geteuid() && info.st_uid != 0) throw UnsafeFolder(path, FolderFault::kOtherOwner);
  if ((info.st_mode & kWritableByOthers) != 0 && (info.st_mode & S_ISVTX) == 0) {
    throw UnsafeFolder(path, FolderFault::kWritableByOthers);
  }
  return folder;
}

// How a fault reads in an exception.
const char* WhatOf(FolderFault fault) {
  switch (fault) {
    case FolderFault::kSymbolicLink:
      return "folder is a symbolic link";
    case FolderFault::kNotFolder:
      return "not a folder";
    case FolderFault::kOtherOwner:
      return "folder of another user";
    case FolderFault::kWritableByOthers:
      return "folder writable by other users";
  }
  return "";
}

std::optional<std::filesystem::path> AbsolutePath(const char* text) {
  if (text == nullptr || *text != '/') return std::nullopt;
  return std::filesystem::path(text);
}

// The home folder by the user database, for processes started without HOME.
std::optional<std::filesystem::path> DatabaseHome() {
  const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  struct passwd entry = {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return AbsolutePath(found->pw_dir);
}

// $`variable` when it is absolute, otherwise `in_home` in the home folder.
std::optional<std::filesystem::path> UserFolder(const char* variable, const char* in_home) {
  if (auto folder = AbsolutePath(std::getenv(variable))) return folder;
  auto home = AbsolutePath(std::getenv("HOME"));
  if (!home) home = DatabaseHome();
  if (!home) return std::nullopt;
  return *home / in_home;
}

}  // namespace

UnsafeFolder::UnsafeFolder(std::filesystem::path path, FolderFault fault)
    : std::runtime_error(path.string() + ": " + WhatOf(fault)), path_(std::move(path)), fault_(fault) {}

std::optional<FolderFault> PrivateFolderFault(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return FolderFault::kSymbolicLink;
  if (!S_ISDIR(info.st_mode)) return FolderFault::kNotFolder;
  if (info.st_uid != ::geteuid()) return FolderFault::kOtherOwner;
  if ((info.st_mode & kWritableByOthers) != 0) return FolderFault::kWritableByOthers;
  return std::nullopt;
}

void CheckPrivateFolder(int fd, const std::filesystem::path& path) {
  if (const auto fault = PrivateFolderFault(StatOf(fd, path))) throw UnsafeFolder(path, *fault);
}

void CheckSharedFolder(const std::filesystem::path& path) { OpenSharedFolder(path); }

std::filesystem::path MakePrivateFolder(const PrivateFolderPath& folder) {
  CreateMissingFolders(folder.base);
  Descriptor current = OpenSharedFolder(folder.base);
  std::filesystem::path path = folder.base;
  for (const auto& level : folder.levels) {
    path /= level;
    current = OpenLevel(current.Get(), level.string(), path);
  }
  return path;
}

std::optional<std::filesystem::path> UserCacheFolder() { return UserFolder("XDG_CACHE_HOME", ".cache"); }

std::optional<std::filesystem::path> UserConfigFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }

std::optional<std::filesystem::path> UserRuntimeFolder() { return AbsolutePath(std::getenv("XDG_RUNTIME_DIR")); }

}  // namespace tessaly
