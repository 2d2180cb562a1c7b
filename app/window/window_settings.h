#pragma once
// The settings the window keeps between sessions, in the user's private settings file.
// A settings file that fails its checks (a link, another user's file, a folder others
// may write in) is neither read nor written: the window says so once and works with
// settings that start empty and are kept nowhere.

#include <memory>

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace tessaly {

class WindowSettings {
 public:
  WindowSettings();
  QSettings& Settings() { return *settings_; }
  // Why the settings file is not used, as a message box reads; empty when it is.
  const QString& Refusal() const { return refusal_; }

 private:
  QString refusal_;
  std::unique_ptr<QTemporaryDir> unkept_;  // the scratch file's folder, for a refused file
  std::unique_ptr<QSettings> settings_;
};

}  // namespace tessaly
