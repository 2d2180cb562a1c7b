/*
 * Answers both questions by looking only; no trial file is written.
 */
#include "workflow/work_folder_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/regular_file.h"
#include "workflow/workspace.h"

namespace tessaly {
namespace {

// Call it straight after the failed call, before another can change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WhyUnwritable(const std::filesystem::path& folder) {
  struct stat info = {};
  if (::stat(folder.c_str(), &info) != 0) return LastError();
  if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  // Creating an entry in a folder takes search permission as well as write permission.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return LastError();
  return {};
}

}  // namespace

WorkFolderCheck CheckWorkFolder(const std::filesystem::path& folder) {
  return {KindAt(folder / kDepartmentListName) == FileKind::kRegular, WhyUnwritable(folder)};
}

}  // namespace tessaly
