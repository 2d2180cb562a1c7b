#pragma once
// Qt's own texts (the Yes and No of a box, the file dialogs) in the desktop's language,
// from the translations Qt installs (Debian: qt6-translations-l10n).

#include <QLocale>
#include <QTranslator>

namespace tessaly {

// Installs Qt's translations for `locale` into the application, which owns them;
// nullptr when there are none for it (English then stays).
QTranslator* LoadQtTranslations(const QLocale& locale = QLocale());

}  // namespace tessaly
