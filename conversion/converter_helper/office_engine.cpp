#include "conversion/converter_helper/office_engine.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <iostream>
#include <iterator>

#include "conversion/convert_protocol.h"
#include "conversion/converter_helper/engine_entry_points.h"
#include "conversion/converter_helper/file_url.h"
#include "conversion/converter_helper/in_process_office.h"
#include "conversion/converter_helper/layout_walk.h"
#include "conversion/converter_helper/office_on_pipe.h"
#include "conversion/office_release.h"

namespace tessaly::converter_helper {
namespace {

namespace uno = css::uno;
using uno::Reference;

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
  } catch (const uno::Exception&) {  // NOLINT(bugprone-empty-catch)
    // A document that refuses to close stays until the helper ends; the next one loads anyway.
  }
}

// The document as the engine loaded it; empty when it did not.
Reference<css::lang::XComponent> Load(const OfficeRoute& route, const std::filesystem::path& document) {
  try {
    return route.Desktop()->loadComponentFromURL(rtl::OUString::createFromAscii(FileUrl(document).c_str()), "_blank", 0,
                                                 LoadProperties());
  } catch (const uno::Exception&) {
    return {};
  }
}

// Holds the engine's global lock over a whole document, where the route can. Between two
// API calls the engine's main-loop thread would take it and run idle work (layout, word
// completion) on a document about to be closed while the calls wait: 8-11 ms of some
// 30 ms a form. Release gives up every level, as the office's own lock releasers do.
class HeldEngineLock {
 public:
  explicit HeldEngineLock(const EngineLock* lock) : lock_(lock) {
    if (lock_) lock_->acquire(1);
  }
  ~HeldEngineLock() {
    if (lock_) lock_->release();
  }
  HeldEngineLock(const HeldEngineLock&) = delete;
  HeldEngineLock& operator=(const HeldEngineLock&) = delete;

 private:
  const EngineLock* lock_;
};

}  // namespace

OfficeEngine::OfficeEngine(const std::filesystem::path& program_folder, const std::filesystem::path& profile_folder,
                           bool public_route) {
  const std::string release = OfficeRelease(program_folder);
  std::string why = "the public route was asked for";
  std::optional<EntryPoints> entry_points;
  if (!public_route) entry_points = FindEntryPoints(program_folder, release, why);
  StartedRoute started;
  if (entry_points) {
    if (!entry_points->lock) std::cerr << "tessaly-convert-helper: office " << release << ": no engine lock to hold\n";
    started = StartInProcess(program_folder, profile_folder, *entry_points);
  } else {
    on_public_route_ = true;
    std::cerr << "tessaly-convert-helper: office " << release << ": " << why
              << "; reading documents through a separate office process (slower)\n";
    // An office started on a profile that another office of the user is using hands its
    // arguments over to that one and ends: each helper's office gets a profile of its own,
    // in the helper's private temporary folder, which goes with the helper.
    started = StartOnPipe(program_folder, std::filesystem::temp_directory_path() / "office-profile");
  }
  if (auto* route = std::get_if<std::unique_ptr<OfficeRoute>>(&started)) {
    route_ = std::move(*route);
  } else {
    failure_ = std::get<std::string>(started);
  }
}

OfficeEngine::~OfficeEngine() = default;

std::optional<std::string> OfficeEngine::LayOut(const std::filesystem::path& document,
                                                std::vector<LaidOutParagraph>& paragraphs) {
  const HeldEngineLock held(route_->Lock());
  const Reference<css::lang::XComponent> loaded = Load(*route_, document);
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
