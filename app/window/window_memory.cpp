/*
 * Reads and writes three values in a QSettings object that the caller owns and must keep alive.
 * Each Keep method syncs at once, so a value does not wait for a later flush.
 */
#include "app/window/window_memory.h"

namespace tessaly {
namespace {

// Renaming a key makes values already stored under it unreachable.
constexpr const char* kPlaceKey = "window/geometry";
constexpr const char* kDocumentFolderKey = "documents/lastFolder";
constexpr const char* kKeepTextsKey = "run/keepTexts";

}  // namespace

bool WindowMemory::RestorePlace(QWidget& window) const {
  const QByteArray place = settings_.value(kPlaceKey).toByteArray();
  // Also false when Qt cannot restore from the stored bytes.
  return !place.isEmpty() && window.restoreGeometry(place);
}

void WindowMemory::KeepPlace(const QWidget& window) {
  settings_.setValue(kPlaceKey, window.saveGeometry());
  settings_.sync();
}

QString WindowMemory::DocumentFolder() const { return settings_.value(kDocumentFolderKey).toString(); }

void WindowMemory::KeepDocumentFolder(const QString& folder) {
  settings_.setValue(kDocumentFolderKey, folder);
  settings_.sync();
}

bool WindowMemory::KeepsTexts() const { return settings_.value(kKeepTextsKey, true).toBool(); }

void WindowMemory::KeepTexts(bool kept) {
  settings_.setValue(kKeepTextsKey, kept);
  settings_.sync();
}

}  // namespace tessaly
