#pragma once
// Bytes no one can guess, from the kernel's random source: keys, and names others must
// not be able to take first.

#include <cstddef>
#include <string>

namespace tessaly {

// `count` random bytes. Throws std::system_error when the kernel gives none.
std::string RandomBytes(std::size_t count);

}  // namespace tessaly
