/*
 * Turns the core's byte strings into Qt strings, and carriage returns in messages into line feeds.
 */
#include "app/window/display_text.h"

#include <QStringDecoder>

#include "presentation/shell_text.h"

namespace tessaly {

QString DisplayText(std::string_view gbk) { return QString::fromStdString(Utf8Text(gbk)); }

QString MessageText(std::string_view gbk) { return DisplayText(gbk).replace(QChar('\r'), QChar('\n')); }

QString ErrorText(std::string_view what) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(QByteArrayView(what.data(), static_cast<qsizetype>(what.size())));
  // A decoding error means the bytes are not UTF-8, so they are read again as code page 936.
  return utf8.hasError() ? MessageText(what) : QString(text).replace(QChar('\r'), QChar('\n'));
}

}  // namespace tessaly
