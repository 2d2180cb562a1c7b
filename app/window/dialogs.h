#pragma once
// The modal dialogs of the window: the three file dialogs, the working folder dialog
// and the message boxes. The
// window shows everything modal through this interface so that tests can answer in
// place of the user.

#include <filesystem>
#include <optional>
#include <vector>

#include <QString>

#include "app/build_info.h"
#include "presentation/user_interface.h"

namespace tessaly {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // OpenDialog1: the documents to add, in the dialog's order; nullopt when cancelled.
  virtual std::optional<std::vector<std::filesystem::path>> OpenDocuments() = 0;
  // SaveDialog1: the path of the upload archive; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> SaveArchivePath() = 0;
  // SaveDialogError: the file for the information list, after the replace question for
  // an existing file; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> SaveInformationPath() = 0;
  // The folder dialog for the working folder, opened at `initial`; nullopt when cancelled.
  virtual std::optional<std::filesystem::path> ChooseWorkFolder(const std::filesystem::path& initial) = 0;

  // A message box of one of the four kinds; true when a question is answered Yes.
  virtual bool Message(MessageKind kind, const QString& text) = 0;
  // The application's report of an error no handler caught: error icon, the
  // application title as caption, the error's text.
  virtual void ReportError(const QString& text) = 0;
};

}  // namespace tessaly
