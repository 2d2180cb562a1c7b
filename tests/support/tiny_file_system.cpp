/*
 * Makes writes into a folder fail, through a size-limited tmpfs or by taking write access away,
 * and undoes it in the destructor. A refused mount does not throw; it leaves a flag false, which a
 * test has to ask first.
 */
#include "tests/support/tiny_file_system.h"

#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace tessaly::test {

TinyFileSystem::TinyFileSystem(std::filesystem::path folder, int kilobytes) : folder_(std::move(folder)) {
  std::filesystem::create_directories(folder_);
  const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
  mounted_ = mount("tessaly-test", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

TinyFileSystem::~TinyFileSystem() {
  // Unmounting comes first, as a mount point cannot be removed. MNT_DETACH works even while files
  // in it are open.
  if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (geteuid() != 0) {
    // An ordinary user is held back by the permissions alone.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    read_only_ = access(folder_.c_str(), W_OK) != 0;
    return;
  }
  mounted_ = mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
  // A bind mount becomes read-only through a remount. If that is refused, mounted_ still makes the
  // destructor unmount.
  read_only_ = mounted_ && mount(nullptr, folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (mounted_) {
    umount2(folder_.c_str(), MNT_DETACH);
  } else {
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ignored);
  }
}

}  // namespace tessaly::test
