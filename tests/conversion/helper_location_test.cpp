// Where the programs look for the converter's helper: beside them in the build tree,
// in the helper folder once installed.

#include <gtest/gtest.h>

#include "conversion/convert_protocol.h"
#include "conversion/office_converter.h"
#include "tests/support/temp_dir.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
const fs::path kHelperName = convert_protocol::kHelperName;

struct HelperLayout {
  const char* name;
  bool beside;     // a helper in the programs' folder
  bool installed;  // a helper in lib/tessaly beside the programs' bin folder
  bool expect_installed;
};

class HelperLocationTest : public ::testing::TestWithParam<HelperLayout> {};

TEST_P(HelperLocationTest, PrefersTheHelperBesideTheProgram) {
  const HelperLayout& layout = GetParam();
  const test::TempDir prefix;
  const fs::path bin = prefix.Path() / "bin";
  fs::create_directories(bin);
  if (layout.beside) prefix.Write(fs::path("bin") / kHelperName, "");
  if (layout.installed) prefix.Write(fs::path("lib/tessaly") / kHelperName, "");
  const fs::path expected = layout.expect_installed ? prefix.Path() / "lib/tessaly" / kHelperName : bin / kHelperName;
  EXPECT_EQ(HelperFor(bin), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, HelperLocationTest,
                         ::testing::Values(HelperLayout{"BuildTree", true, false, false},
                                           HelperLayout{"Installed", false, true, true},
                                           HelperLayout{"Both", true, true, false},
                                           // Nothing found: the failure names the build tree's place.
                                           HelperLayout{"Neither", false, false, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace tessaly
