/*
 * Names each text file after its document's position in the whole list, so leaving out documents
 * that are no proposals, or whose text was found, leaves gaps in the numbers but never shifts a
 * name.
 */
#include "workflow/proposal_conversions.h"

#include "form/document_names.h"
#include "form/submission_list.h"

namespace tessaly {

std::filesystem::path TemplateTextPath(const std::filesystem::path& run_folder, std::size_t position) {
  return run_folder / (std::to_string(position) + ".txt");
}

std::vector<ConversionJob> ProposalConversions(const std::vector<std::filesystem::path>& documents,
                                               const std::filesystem::path& run_folder,
                                               const std::function<bool(std::size_t)>& found) {
  std::vector<ConversionJob> jobs;
  for (std::size_t position = 0; position < documents.size(); ++position) {
    // The name is tested first, so `found` is asked about proposals only.
    if (IsProposalName(FileNameText(documents[position])) && !found(position))
      jobs.push_back({documents[position], TemplateTextPath(run_folder, position)});
  }
  return jobs;
}

}  // namespace tessaly
