/*
 * Scans bootstraprc for the first product key line and takes the last word of its value.
 */
#include "conversion/office_release.h"

#include <fstream>
#include <string_view>

namespace tessaly {

std::string OfficeRelease(const std::filesystem::path& program_folder) {
  constexpr std::string_view kKey = "ProductKey=";
  std::ifstream settings(program_folder / "bootstraprc");
  std::string line;
  while (std::getline(settings, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with(kKey)) continue;
    // "LibreOffice 7.4": the release is the last word.
    const auto blank = line.find_last_of(' ');
    // In "ProductKey=LibreOffice 7.4" the last blank is at index 22, so the release starts at 23;
    // a value without a blank gives an empty string.
    return blank == std::string::npos || blank < kKey.size() ? std::string() : line.substr(blank + 1);
  }
  return {};
}

}  // namespace tessaly
