#pragma once
// The workflow's jobs as the shells start them, each shown on a user interface: the
// window's buttons and the command line's commands call these.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/document_converter.h"
#include "presentation/user_interface.h"
#include "workflow/processing_run.h"
#include "workflow/start_up.h"
#include "workflow/upload_package.h"
#include "workflow/workspace.h"

namespace tessaly {

// The start-up check's boxes; false when the program must end.
bool ShowStartUp(StartUp start_up, UserInterface& ui);

// Adds the documents; shows the refusals in one box (a single refusal in its own box),
// the folder's state and the document count.
std::vector<RefusedDocument> AddDocumentsShown(Workspace& workspace,
                                               const std::vector<std::filesystem::path>& documents, UserInterface& ui);

// The number of listed documents in the status bar.
void ShowDocumentCount(const Workspace& workspace, UserInterface& ui);

// Removes the selected documents once the user confirms; false when nothing was
// selected or the user answered No, in which case nothing changed.
bool RemoveDocumentsShown(Workspace& workspace, const std::vector<std::filesystem::path>& selected, UserInterface& ui);

// The processing run, and the command line's run that lists its documents first.
// `workers` says how many converters to keep busy, `converter` being the first;
// `text_cache` where template texts are kept between runs (none by default).
RunReport RunShown(Workspace& workspace, DocumentConverter& converter, UserInterface& ui,
                   const ConversionWorkers& workers = {}, const TextCacheSetting& text_cache = {});
RunReport RunDocumentsShown(Workspace& workspace, DocumentConverter& converter,
                            const std::vector<std::filesystem::path>& documents,
                            const std::optional<std::filesystem::path>& archive, UserInterface& ui,
                            const ConversionWorkers& workers = {}, const TextCacheSetting& text_cache = {});

// Packing the results of the last run without errors.
PackReport PackShown(Workspace& workspace, UserInterface& ui);

// Writes the information list's lines to the file the user chose, and says so.
void SaveInformationShown(const std::filesystem::path& path, const std::vector<std::string>& lines, UserInterface& ui);

}  // namespace tessaly
