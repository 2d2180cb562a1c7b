#pragma once
// The two statement builders share their value rules; where they differ, each
// names its variant.

namespace tessaly {

enum class Variant { kPlan, kSample };

}  // namespace tessaly
