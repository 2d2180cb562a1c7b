#pragma once
// The Info-ZIP Unicode Path extra field (header 0x7075): member names stay code page
// 936 bytes for the receiving side, and this field carries the same name in UTF-8
// for tools that read it.

#include <string>
#include <string_view>

namespace tessaly {

// The whole extra field for a code page 936 member name: header 0x7075, data size,
// version 1, CRC-32 of the raw name, the UTF-8 name. Empty when the name is not
// valid code page 936 text.
std::string UnicodePathField(std::string_view gbk_name);

}  // namespace tessaly
