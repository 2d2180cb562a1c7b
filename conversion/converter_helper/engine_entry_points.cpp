/*
 * Resolves functions of the office library by mangled name and calls one of them for the component
 * context. FindEntryPoints looks the release up first, because its table alone tells which
 * function type the untyped address must be cast to. EngineContext then makes that cast and the
 * call, so it needs what FindEntryPoints returned.
 */
#include "conversion/converter_helper/engine_entry_points.h"

#include <dlfcn.h>

#include <map>

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;
using ContextGetterByValue = uno::Reference<uno::XComponentContext> (*)();
using ContextGetterByReference = const uno::Reference<uno::XComponentContext>& (*)();

// The releases whose entry points have been read from their own code: in 25.2 the
// context comes back as a reference to the office's own, in 7.4 as a copy.
const std::map<std::string, ContextReturn, std::less<>>& KnownReleases() {
  static const std::map<std::string, ContextReturn, std::less<>> releases = {
      {"7.4", ContextReturn::kByValue},
      {"25.2", ContextReturn::kByReference},
  };
  return releases;
}

// Mangled names spell out parameter types but no return type: the final "j" is an unsigned int,
// the final "v" an empty parameter list.
constexpr const char* kGetContext = "_ZN10comphelper26getProcessComponentContextEv";
constexpr const char* kAcquireLock = "_ZN11Application17AcquireSolarMutexEj";
constexpr const char* kReleaseLock = "_ZN11Application17ReleaseSolarMutexEv";

}  // namespace

std::optional<EntryPoints> FindEntryPoints(const std::filesystem::path& program_folder, const std::string& release,
                                           std::string& why) {
  const auto known = KnownReleases().find(release);
  // The match is exact: "25.2" is found, "25.2.1" is not, and an unlisted release is turned away
  // before the library is loaded.
  if (known == KnownReleases().end()) {
    why = "office release '" + release + "' is not one whose internal entry points are known";
    return std::nullopt;
  }
  // Loaded here as the engine would load it; it stays loaded for the engine.
  void* library = dlopen((program_folder / "libmergedlo.so").c_str(), RTLD_LAZY);
  if (!library) {
    why = std::string("the office library cannot be loaded: ") + dlerror();
    return std::nullopt;
  }
  EntryPoints found{known->second, dlsym(library, kGetContext), std::nullopt};
  if (!found.get_context) {
    dlclose(library);
    why = "the office library exports no component context";
    return std::nullopt;
  }
  auto* acquire = reinterpret_cast<void (*)(sal_uInt32)>(dlsym(library, kAcquireLock));
  auto* release_lock = reinterpret_cast<sal_uInt32 (*)()>(dlsym(library, kReleaseLock));
  // The lock counts only as a pair; if either symbol is absent it stays empty, and the context
  // getter is still returned.
  if (acquire && release_lock) found.lock = EngineLock{acquire, release_lock};
  return found;
}

uno::Reference<uno::XComponentContext> EngineContext(const EntryPoints& entry_points) {
  uno::Reference<uno::XComponentContext> context;
  if (entry_points.context_return == ContextReturn::kByValue) {
    context = reinterpret_cast<ContextGetterByValue>(entry_points.get_context)();
  } else {
    // Assigning from the returned reference takes a count of its own, so releasing this one leaves
    // the office's in place.
    context = reinterpret_cast<ContextGetterByReference>(entry_points.get_context)();
  }
  if (!context.is() || !context->getServiceManager().is()) return {};
  return context;
}

}  // namespace tessaly::converter_helper
