#pragma once
// Recognises a Word 97-2003 document before the office engine sees it. The engine opens
// any file it cannot place (plain text, RTF, HTML, a damaged compound file) as plain
// text, so these marks are the only sign that a ".doc" really is one.

#include <filesystem>

namespace tessaly {

// True when the file is a compound file (signature D0 CF 11 E0 A1 B1 1A E1, little-endian
// byte-order mark, 512- or 4096-byte sectors) that names a "WordDocument" stream.
bool LooksLikeWordFile(const std::filesystem::path& path);

}  // namespace tessaly
