/*
 * Splits a committee number into its TC and SC parts by searching for "SC" and "/".
 */
#include "form/tc_sc_number.h"

#include "text/byte_text.h"

namespace tessaly {
namespace {

constexpr std::size_t kTcEnd = 2;  // the bytes of "TC"

}  // namespace

TcScNumber ParseTcScNumber(std::string_view entry) {
  TcScNumber number;
  const std::size_t sc = entry.find("SC");
  const std::size_t slash = entry.find('/');
  number.has_sc = sc != std::string_view::npos;
  number.has_slash = slash != std::string_view::npos;
  if (!number.has_sc) {
    number.tc = Trim(BytesFrom(entry, kTcEnd));
    return number;
  }
  // The test keeps the unsigned length from wrapping below zero. "TC 28/SC 3" has its slash at 5,
  // so three bytes, " 28", give "28".
  if (number.has_slash && slash >= kTcEnd) number.tc = Trim(entry.substr(kTcEnd, slash - kTcEnd));
  number.sc = Trim(BytesFrom(entry, sc + 2));
  return number;
}

}  // namespace tessaly
