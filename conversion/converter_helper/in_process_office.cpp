/*
 * Starts LibreOfficeKit inside this process and wraps it, with its desktop and optional lock, as
 * an OfficeRoute. StartInProcess brings up the engine first, since the desktop is then asked of it
 * through the entry points; each step that fails returns a reason string instead of a route. Once
 * the route object exists, it owns the engine and shuts it down in its destructor.
 */
#include "conversion/converter_helper/in_process_office.h"

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKit.h>
#include <LibreOfficeKit/LibreOfficeKitInit.h>
#include <com/sun/star/frame/Desktop.hpp>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/file_url.h"

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;

class InProcessOffice : public OfficeRoute {
 public:
  InProcessOffice(LibreOfficeKit* office, const uno::Reference<css::frame::XDesktop2>& desktop,
                  std::optional<EngineLock> lock)
      : office_(office), desktop_(desktop), lock_(lock) {}
  // Every reference into the engine goes before the engine itself; a clean close keeps
  // the profile fast to start.
  ~InProcessOffice() override {
    // Cleared by hand because members are destroyed only after the destructor's body, which would
    // release the desktop into an engine already destroyed.
    desktop_.clear();
    office_->pClass->destroy(office_);
  }
  InProcessOffice(const InProcessOffice&) = delete;
  InProcessOffice& operator=(const InProcessOffice&) = delete;

  uno::Reference<css::frame::XDesktop2> Desktop() const override { return desktop_; }
  // The pointer leads into this object, so it must not be used after the route is gone.
  const EngineLock* Lock() const override { return lock_ ? &*lock_ : nullptr; }

 private:
  LibreOfficeKit* office_;
  uno::Reference<css::frame::XDesktop2> desktop_;
  std::optional<EngineLock> lock_;
};

// The started engine's desktop; empty when the engine gives none.
uno::Reference<css::frame::XDesktop2> EngineDesktop(const EntryPoints& entry_points) {
  try {
    const auto context = EngineContext(entry_points);
    return context.is() ? css::frame::Desktop::create(context) : uno::Reference<css::frame::XDesktop2>();
  } catch (const uno::Exception&) {
    return {};
  }
}

}  // namespace

StartedRoute StartInProcess(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder,
                            const EntryPoints& entry_points) {
  LibreOfficeKit* office = lok_init_2(program_folder.c_str(), FileUrl(profile_folder).c_str());
  if (!office) return std::string(convert_protocol::kEngineKitFailed);
  auto desktop = EngineDesktop(entry_points);
  if (!desktop.is()) {
    // No InProcessOffice owns the engine yet, so it has to be destroyed here; the desktop
    // reference is empty and holds nothing in it.
    office->pClass->destroy(office);
    return std::string(convert_protocol::kEngineNoDesktop);
  }
  return std::make_unique<InProcessOffice>(office, std::move(desktop), entry_points.lock);
}

}  // namespace tessaly::converter_helper
