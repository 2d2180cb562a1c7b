#pragma once
// The fields of the forms and the kinds of form that print them.

namespace tessaly {

// A field of the forms, introduced by its printed label.
enum class FormField {
  kChineseName,
  kEnglishName,
  kDraftingOrRevision,
  kRevisedStandards,
  kResearchOrCopy,
  kCopiedNumber,
  kForeignSample,
  kSampleClass,
  kAdoption,
  kAdoptedNumber,
  kConsistency,
  kAdoptedName,
  kFastTrack,
  kFastTrackCode,
  kCategory,
  kIcs,
  kCommittee,
  kTcSc,
  kTechnicalUnit,
  kDraftingUnits,
  kSampleUnits,
  kDepartment,
  kStartYear,
  kCompletion,
  kLegalRelation,
  kPurpose,
  kScope,
  kMainMandatory,
  kMandatoryReasons,
  kProducts,
  kSituation,
  kBudget,
  kRemarks,
};

// The form of each document kind: 强制, 推荐 and 指导 (plan projects) each print a part
// of the plan labels, 样品 (standard samples) prints its own.
enum class FormKind { kMandatory, kRecommended, kGuidance, kSample };

// A set of form kinds.
using KindSet = unsigned;
constexpr KindSet KindBit(FormKind kind) { return 1U << static_cast<unsigned>(kind); }
constexpr KindSet kPlanKinds =
    KindBit(FormKind::kMandatory) | KindBit(FormKind::kRecommended) | KindBit(FormKind::kGuidance);
constexpr KindSet kAllKinds = kPlanKinds | KindBit(FormKind::kSample);

}  // namespace tessaly
