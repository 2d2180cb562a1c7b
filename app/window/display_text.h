#pragma once
// Code page 936 texts of the core as the window shows them.

#include <string>
#include <string_view>

#include <QString>

namespace tessaly {

// The text for a widget; bytes that are not code page 936 show as U+FFFD.
QString DisplayText(std::string_view gbk);
// The text of a message box: every carriage return starts a new line.
QString MessageText(std::string_view gbk);
// The text of an error no handler caught: UTF-8 when it is valid UTF-8 (file-system
// paths), otherwise code page 936.
QString ErrorText(std::string_view what);

}  // namespace tessaly
