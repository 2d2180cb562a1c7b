/*
 * Writes one simple insert statement for each proposal in a workspace's submission list, publishes
 * the results and returns the same statements, each ended by CRLF.
 */
#include "tests/support/recorded_run.h"

#include "form/document_names.h"
#include "form/submission_list.h"
#include "workflow/command_file.h"
#include "workflow/run_record.h"

namespace tessaly::test {

std::string RecordRun(const Workspace& workspace) {
  CommandFile commands(workspace.CommandFilePath());
  std::string text;
  for (const auto& path : workspace.List().Items()) {
    if (!IsProposalName(FileNameText(path))) continue;
    const std::string statement = "INSERT INTO t_item_Plan_temp VALUES ('" + FileNameText(path) + "');";
    commands.WriteStatement(statement);
    text += statement + "\r\n";
  }
  // The stamps cover the whole list, not just the proposals.
  PublishResults(workspace, commands, StampDocuments(workspace.List().Items()));
  return text;
}

}  // namespace tessaly::test
