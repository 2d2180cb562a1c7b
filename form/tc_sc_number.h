#pragma once
// The national TC/SC number of a technical committee: "TC" and one to three digits,
// optionally followed by "/", "SC" and one or two digits, such as "TC 28/SC 3";
// blanks between the parts are allowed.

#include <string>
#include <string_view>

namespace tessaly {

struct TcScNumber {
  bool has_sc = false;     // the entry holds "SC"
  bool has_slash = false;  // the entry holds "/"
  // With "SC": the bytes after "TC" up to the first "/", trimmed; empty when that "/"
  // is missing or stands before them. Without "SC": every byte after "TC", trimmed.
  std::string tc;
  std::string sc;  // the bytes after the first "SC", trimmed; empty without "SC"
};

// Parts of the upper-cased entry. The first two bytes are taken for "TC" unseen.
TcScNumber ParseTcScNumber(std::string_view entry);

}  // namespace tessaly
