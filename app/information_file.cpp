/*
 * Writes the list as bytes and closes the stream before testing it, so that a failed last flush
 * throws too.
 */
#include "app/information_file.h"

#include <fstream>
#include <stdexcept>

namespace tessaly {

void SaveInformationList(const std::vector<std::string>& lines, const std::filesystem::path& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) file << line << "\r\n";
  file.close();
  if (!file) throw std::runtime_error("cannot create " + path.string());
}

}  // namespace tessaly
