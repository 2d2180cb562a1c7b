#pragma once
// A way into a running office engine: the desktop that loads documents, and the engine's
// global lock where the route can hold it over the calls of one document.

#include <com/sun/star/frame/XDesktop2.hpp>

#include <memory>
#include <string>
#include <variant>

namespace tessaly::converter_helper {

// The engine's global lock (Application::AcquireSolarMutex, ReleaseSolarMutex), which
// every API call takes for its own length.
struct EngineLock {
  void (*acquire)(sal_uInt32);
  sal_uInt32 (*release)();
};

class OfficeRoute {
 public:
  virtual ~OfficeRoute() = default;
  virtual css::uno::Reference<css::frame::XDesktop2> Desktop() const = 0;
  // Null where the lock cannot be held from here; each call then takes it alone.
  virtual const EngineLock* Lock() const = 0;
};

// A route that started, or the reason (one protocol word, see convert_protocol.h) it did not.
using StartedRoute = std::variant<std::unique_ptr<OfficeRoute>, std::string>;

}  // namespace tessaly::converter_helper
