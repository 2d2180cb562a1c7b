#pragma once
// The office library's own functions that LibreOfficeKit offers no public way to: the
// engine's component context and its global lock. They are internal and unversioned: a
// symbol name says nothing of what a function returns, and that has changed between
// office releases. So each is used only for a release whose signature is known here, and
// only when the library exports it; otherwise the helper takes the public route.

#include <com/sun/star/uno/XComponentContext.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "conversion/converter_helper/office_route.h"

namespace tessaly::converter_helper {

// How a release's getProcessComponentContext hands back the context.
enum class ContextReturn { kByValue, kByReference };

struct EntryPoints {
  ContextReturn context_return;
  void* get_context;
  std::optional<EngineLock> lock;  // absent: the release has no usable lock functions
};

// The entry points of the office library in `program_folder` (loading it) for office
// release `release` ("7.4"); otherwise nullopt and `why` says so.
std::optional<EntryPoints> FindEntryPoints(const std::filesystem::path& program_folder, const std::string& release,
                                           std::string& why);

// The engine's component context through the entry point; null when the engine has none
// or it offers no service manager.
css::uno::Reference<css::uno::XComponentContext> EngineContext(const EntryPoints& entry_points);

}  // namespace tessaly::converter_helper
