#pragma once
// The converter as the converter tests start it: this build's helper, and a profile
// shared by the tests of this build, so only the first start prepares one.

#include <filesystem>

#include "conversion/office_converter.h"

namespace tessaly::test {

inline OfficeConverterOptions ConverterTestOptions() {
  OfficeConverterOptions options;
  options.helper = TESSALY_CONVERT_HELPER_PATH;
  const std::filesystem::path profile = TESSALY_CONVERTER_PROFILE;
  options.profile_folder = PrivateFolderPath{profile.parent_path(), profile.filename()};
  return options;
}

}  // namespace tessaly::test
