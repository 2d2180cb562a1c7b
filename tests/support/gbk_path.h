#pragma once
// A test's own path as the list holds it: its folders are always representable in code
// page 936, so a path that is not ends the test with an exception.

#include <filesystem>
#include <string>

#include "text/gbk.h"

namespace tessaly::test {

inline std::string GbkPathOf(const std::filesystem::path& path) { return PathToGbk(path).value(); }

}  // namespace tessaly::test
