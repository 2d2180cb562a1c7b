/*
 * Reads the whole file into memory and tests its fixed header fields, then searches the remaining
 * bytes for the stream name.
 */
#include "conversion/word_file.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tessaly {
namespace {

constexpr std::string_view kSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view kByteOrder = "\xFE\xFF";  // at offset 28
constexpr std::size_t kHeaderSize = 512;

// The stream name as the compound file's directory spells it, in UTF-16LE.
std::string WordDocumentName() {
  std::string name;
  for (const char c : std::string_view("WordDocument")) {
    name += c;
    name += '\0';
  }
  return name;
}

bool HasCompoundHeader(std::string_view bytes) {
  // The size test comes first, as the reads at offsets 28 to 31 rely on it.
  if (bytes.size() < kHeaderSize || !bytes.starts_with(kSignature) || bytes.substr(28, 2) != kByteOrder) return false;
  // Low byte first, as a power of two: 09 00 gives 9, so 512-byte sectors.
  const auto sector_shift = static_cast<unsigned char>(bytes[30]) | (static_cast<unsigned char>(bytes[31]) << 8);
  return sector_shift == 9 || sector_shift == 12;
}

}  // namespace

bool LooksLikeWordFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened yields no bytes and so fails the header's size test.
  const std::string bytes((std::istreambuf_iterator<char>(file)), {});
  return HasCompoundHeader(bytes) && bytes.find(WordDocumentName(), kHeaderSize) != std::string::npos;
}

}  // namespace tessaly
