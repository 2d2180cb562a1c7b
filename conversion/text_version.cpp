/*
 * Builds one string that changes when the office, the helper, the conversion route or the fonts
 * change, so that it can serve as part of a cache key. TextVersionOf asks FileIdentity to stamp
 * the office library and the helper, reads the route from the environment and takes the fonts from
 * FontSetDigest. That digest covers a sorted list of stamps gathered by walking the given folders.
 * Nothing is kept between calls, so each call sees the files as they are then.
 */
#include "conversion/text_version.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "conversion/convert_protocol.h"
#include "conversion/office_release.h"
#include "text/content_hash.h"

namespace tessaly {
namespace {

// "<size> <seconds>.<nanoseconds>", or "none" for a file that is not there.
std::string FileIdentity(const std::filesystem::path& path) {
  struct stat info = {};
  // Any failure of stat gives "none", a refused access as well as an absent file.
  if (::stat(path.c_str(), &info) != 0) return "none";
  return std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec);
}

std::filesystem::path DataHome() {
  // A relative value is passed over as if unset. With neither variable usable the path is empty,
  // which FontFolders tests for.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::filesystem::path(home) / ".local/share";
  return {};
}

// Each file below the folder, links not followed, as "<path> <size> <time>".
void AddFontFiles(const std::filesystem::path& folder, std::vector<std::string>& lines) {
  std::error_code error;
  // With an error code instead of an exception, a folder that does not exist just adds no lines.
  std::filesystem::recursive_directory_iterator walk(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    struct stat info = {};
    // Subfolders get a line too, and a link is stamped with its own size and time, not its
    // target's.
    if (::lstat(walk->path().c_str(), &info) != 0) continue;
    lines.push_back(walk->path().string() + " " + std::to_string(info.st_size) + " " +
                    std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec));
  }
}

}  // namespace

std::vector<std::filesystem::path> FontFolders(const std::filesystem::path& program_folder) {
  // Worked on the text of the path alone: /opt/office/program gives /opt/office/share/fonts.
  std::vector<std::filesystem::path> folders{"/etc/fonts", "/usr/share/fonts", "/usr/local/share/fonts",
                                             (program_folder / ".." / "share" / "fonts").lexically_normal()};
  if (const auto data = DataHome(); !data.empty()) folders.push_back(data / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    folders.push_back(std::filesystem::path(home) / ".fonts");
  return folders;
}

std::string FontSetDigest(const std::vector<std::filesystem::path>& folders) {
  std::vector<std::string> lines;
  for (const auto& folder : folders) AddFontFiles(folder, lines);
  // The order a folder lists its files in is no part of the set.
  std::ranges::sort(lines);
  ContentHasher hasher;
  // The line break keeps neighbours apart: without it "ab", "c" and "a", "bc" would hash alike.
  for (const auto& line : lines) hasher.Add(line + "\n");
  return hasher.Hex();
}

std::string TextVersionOf(const TextVersionSources& sources) {
  const char* route = std::getenv(std::string(convert_protocol::kRouteVariable).c_str());
  // An unset route and an empty one give the same line.
  return "office " + OfficeRelease(sources.program_folder) + " " +
         FileIdentity(sources.program_folder / "libmergedlo.so") + "\nhelper " +
         std::to_string(convert_protocol::kVersion) + " " + FileIdentity(sources.helper) + "\nroute " +
         (route ? route : "") + "\nfonts " + FontSetDigest(sources.font_folders);
}

}  // namespace tessaly
