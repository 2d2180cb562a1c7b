// The run record reader on any bytes: the record lies in the working folder, where
// another user sharing it may write. Whatever it takes, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "workflow/run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto record = tessaly::ParseRunRecord(bytes);
  if (record && tessaly::ParseRunRecord(tessaly::FormatRunRecord(*record)) != record) std::abort();
  return 0;
}
