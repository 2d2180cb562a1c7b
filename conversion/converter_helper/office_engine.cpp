#include "conversion/converter_helper/office_engine.h"

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKit.h>
#include <LibreOfficeKit/LibreOfficeKitInit.h>
#include <dlfcn.h>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cstdio>
#include <iterator>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/layout_walk.h"

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;
using uno::Reference;

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' ||
         byte == '_' || byte == '.' || byte == '~' || byte == '/';
}

// The file URL of an absolute path, every byte outside the unreserved set percent-escaped,
// so a name reaches the engine byte for byte whatever its encoding.
std::string FileUrl(const std::filesystem::path& path) {
  std::string url = "file://";
  for (const char c : path.native()) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      url += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      url += hex;
    }
  }
  return url;
}

// A function the office library exports. LibreOfficeKit offers no public way to the
// engine's component context or its global lock; the office library exports both, and
// the helper is built against the office it runs with.
template <typename Function>
Function* OfficeFunction(const std::filesystem::path& program_folder, const char* symbol) {
  void* office_library = dlopen((program_folder / "libmergedlo.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!office_library) return nullptr;
  void* function = dlsym(office_library, symbol);
  dlclose(office_library);
  return reinterpret_cast<Function*>(function);
}

Reference<uno::XComponentContext> EngineContext(const std::filesystem::path& program_folder) {
  const auto get_context = OfficeFunction<Reference<uno::XComponentContext>()>(
      program_folder, "_ZN10comphelper26getProcessComponentContextEv");
  return get_context ? get_context() : Reference<uno::XComponentContext>();
}

css::beans::PropertyValue Property(const char* name, const uno::Any& value) {
  css::beans::PropertyValue property;
  property.Name = rtl::OUString::createFromAscii(name);
  property.Value = value;
  return property;
}

// Hidden still gives the document a view and a layout. Without an interaction handler an
// encrypted document fails at once instead of asking for its password.
uno::Sequence<css::beans::PropertyValue> LoadProperties() {
  const css::beans::PropertyValue properties[] = {
      Property("Hidden", uno::Any(true)), Property("ReadOnly", uno::Any(true)),
      Property("MacroExecutionMode", uno::Any(css::document::MacroExecMode::NEVER_EXECUTE)),
      Property("UpdateDocMode", uno::Any(css::document::UpdateDocMode::NO_UPDATE))};
  return uno::Sequence<css::beans::PropertyValue>(properties, std::size(properties));
}

void Close(const Reference<css::lang::XComponent>& document) {
  try {
    const Reference<css::util::XCloseable> closeable(document, uno::UNO_QUERY);
    if (closeable.is()) {
      closeable->close(true);
    } else {
      document->dispose();
    }
  } catch (const uno::Exception&) {
    // A document that refuses to close stays until the helper ends; the next one loads anyway.
  }
}

// The engine's global lock (Application::AcquireSolarMutex, ReleaseSolarMutex), which
// every API call takes for its own length.
struct EngineLock {
  void (*acquire)(sal_uInt32);
  sal_uInt32 (*release)();
};

// Holds the engine's global lock over a whole document. Between two API calls the
// engine's main-loop thread would take it and run idle work (layout, word completion) on
// a document about to be closed while the calls wait: 8-11 ms of some 30 ms a form.
// Release gives up every level, as the office's own lock releasers do.
class HeldEngineLock {
 public:
  explicit HeldEngineLock(const EngineLock& lock) : lock_(lock) { lock_.acquire(1); }
  ~HeldEngineLock() { lock_.release(); }
  HeldEngineLock(const HeldEngineLock&) = delete;
  HeldEngineLock& operator=(const HeldEngineLock&) = delete;

 private:
  const EngineLock& lock_;
};

}  // namespace

struct OfficeEngine::Session {
  Reference<css::frame::XDesktop2> desktop;
  EngineLock lock;
};

OfficeEngine::OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder)
    : office_(lok_init_2(program_folder.c_str(), FileUrl(profile_folder).c_str())) {
  if (!office_) return;
  const EngineLock lock{OfficeFunction<void(sal_uInt32)>(program_folder, "_ZN11Application17AcquireSolarMutexEj"),
                        OfficeFunction<sal_uInt32()>(program_folder, "_ZN11Application17ReleaseSolarMutexEv")};
  if (!lock.acquire || !lock.release) return;
  try {
    if (const auto context = EngineContext(program_folder); context.is()) {
      session_ = new Session{css::frame::Desktop::create(context), lock};
    }
  } catch (const uno::Exception&) {
  }
}

OfficeEngine::~OfficeEngine() {
  // Every reference into the engine goes before the engine itself.
  delete session_;
  if (office_) office_->pClass->destroy(office_);
}

std::optional<std::string> OfficeEngine::LayOut(const std::filesystem::path& document,
                                                std::vector<LaidOutParagraph>& paragraphs) {
  const HeldEngineLock held(session_->lock);
  Reference<css::lang::XComponent> loaded;
  try {
    loaded = session_->desktop->loadComponentFromURL(rtl::OUString::createFromAscii(FileUrl(document).c_str()),
                                                     "_blank", 0, LoadProperties());
  } catch (const uno::Exception&) {
  }
  const Reference<css::frame::XModel> model(loaded, uno::UNO_QUERY);
  if (!model.is()) {
    if (loaded.is()) Close(loaded);
    return std::string(convert_protocol::kCannotLoad);
  }
  std::optional<std::string> failure;
  try {
    paragraphs = WalkLayout(model);
  } catch (const LayoutError&) {
    failure = std::string(convert_protocol::kCannotLayOut);
  } catch (const uno::Exception&) {
    failure = std::string(convert_protocol::kCannotExport);
  }
  Close(loaded);
  return failure;
}

}  // namespace tessaly::converter_helper
