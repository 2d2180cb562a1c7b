/*
 * Asks getrandom again for whatever is still missing after a short read or an interrupting signal,
 * so the caller gets exactly `count` bytes or an exception.
 */
#include "text/random_bytes.h"

#include <sys/random.h>

#include <cerrno>
#include <system_error>

namespace tessaly {

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t got = 0; got < bytes.size();) {
    const ssize_t read = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) throw std::system_error(errno, std::generic_category(), "no random bytes");
    got += static_cast<std::size_t>(read);
  }
  return bytes;
}

}  // namespace tessaly
