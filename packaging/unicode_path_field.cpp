/*
 * Lays out the extra field byte by byte, from the raw member name and its UTF-8 conversion.
 */
#include "packaging/unicode_path_field.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

#include "text/gbk.h"

namespace tessaly {
namespace {

constexpr std::uint16_t kUnicodePathHeader = 0x7075;
constexpr char kUnicodePathVersion = 1;
constexpr std::size_t kVersionAndCrcSize = 5;

// Zip fields are little-endian.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 0x7075 in two bytes becomes 75 70.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string UnicodePathField(std::string_view gbk_name) {
  const auto utf8 = GbkToUtf8(gbk_name);
  if (!utf8) return {};
  // The size counts version, CRC and name, not the four bytes of header and size before them. It
  // must fit 16 bits, so a UTF-8 name over 65530 bytes gives no field.
  const std::size_t data_size = kVersionAndCrcSize + utf8->size();
  if (data_size > std::numeric_limits<std::uint16_t>::max()) return {};
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(gbk_name.data()), static_cast<uInt>(gbk_name.size()));
  std::string field;
  AppendLittleEndian(field, kUnicodePathHeader, 2);
  AppendLittleEndian(field, static_cast<std::uint32_t>(data_size), 2);
  field += kUnicodePathVersion;
  AppendLittleEndian(field, static_cast<std::uint32_t>(crc), 4);
  field += *utf8;
  return field;
}

}  // namespace tessaly
