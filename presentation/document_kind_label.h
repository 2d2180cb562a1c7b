#pragma once
// The document kind a template text's header names, as the form prints it.

#include <optional>
#include <string>

namespace tessaly {

// The first of 强制, 推荐, 指导 and 样品 the header names (code page 936); nullopt for none.
std::optional<std::string> KindLabel(const std::string& header);

}  // namespace tessaly
