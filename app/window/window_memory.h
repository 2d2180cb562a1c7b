#pragma once
// What the window keeps between sessions in the user's settings: where it stood on the
// screen, the folder documents were last added from, where the add dialog opens, and
// whether runs keep the template texts of unchanged documents.

#include <QSettings>
#include <QString>
#include <QWidget>

namespace tessaly {

class WindowMemory {
 public:
  explicit WindowMemory(QSettings& settings) : settings_(settings) {}

  // Puts the window where it stood when it last closed; false when nothing is kept, so
  // the caller places it. Qt moves a place no screen shows any more onto one.
  bool RestorePlace(QWidget& window) const;
  void KeepPlace(const QWidget& window);

  // The folder documents were last added from; empty when none is kept.
  QString DocumentFolder() const;
  void KeepDocumentFolder(const QString& folder);

  // Whether runs keep template texts between runs: yes unless the user said no.
  bool KeepsTexts() const;
  void KeepTexts(bool kept);

 private:
  QSettings& settings_;
};

}  // namespace tessaly
