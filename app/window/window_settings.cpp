/*
 * Opens the settings as an INI file, at the checked path or, after a refusal, in a temporary
 * folder.
 */
#include "app/window/window_settings.h"

#include <QFile>

#include "app/window/display_text.h"
#include "presentation/failure_text.h"
#include "workflow/private_state.h"

namespace tessaly {

WindowSettings::WindowSettings() {
  const SettingsFileCheck checked = CheckSettingsFile();
  QString file = QFile::decodeName(checked.path.c_str());
  if (checked.refusal) {
    refusal_ = MessageText(SettingsRefusalText(*checked.refusal));
    // Held as a member because the folder is deleted along with its QTemporaryDir.
    unkept_ = std::make_unique<QTemporaryDir>();
    file = unkept_->filePath(kSettingsFileName);
  }
  settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace tessaly
