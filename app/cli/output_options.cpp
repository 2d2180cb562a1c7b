/*
 * Binds the shared output flags to the caller's `output`, which must stay alive until parsing has
 * ended; without `with_json` its `json` field keeps its default.
 */
#include "app/cli/commands.h"

namespace tessaly::cli {

void AddOutputOptions(CLI::App& command, OutputOptions& output, bool with_json) {
  if (with_json) {
    command.add_flag("--json", output.json,
                     "write the results as one JSON document (UTF-8) on standard output and nothing else there");
  }
  command.add_flag("-q,--quiet", output.quiet, "print no information lines, no progress and no messages but errors");
}

}  // namespace tessaly::cli
