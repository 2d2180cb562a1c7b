/*
 * Hands the path to the desktop as a local file URL and returns its answer.
 */
#include "app/window/document_opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace tessaly {

bool DesktopOpener::Open(const std::filesystem::path& document) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFile::decodeName(document.c_str())));
}

}  // namespace tessaly
