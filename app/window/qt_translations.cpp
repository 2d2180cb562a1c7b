/*
 * Loads the qtbase catalogue and installs it; a unique_ptr deletes the translator if either step
 * fails, and on success release() leaves it to its parent, the application object.
 */
#include "app/window/qt_translations.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>

namespace tessaly {

QTranslator* LoadQtTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  return translator.release();
}

}  // namespace tessaly
