#pragma once
// How a job ended, as one alternative of a variant per way to end. An end that a failure
// caused carries that failure, so no such end can be reported without it, and whoever
// shows an ending visits every alternative or does not build.

#include <type_traits>
#include <variant>

#include "workflow/failure.h"

namespace tessaly {

// An end with nothing to say beyond its outcome.
template <auto kEnd>
struct Ended {
  static constexpr auto kOutcome = kEnd;
};

// An end that `failure` caused.
template <auto kEnd>
struct EndedBy {
  static constexpr auto kOutcome = kEnd;
  Failure failure;
};

// The outcome an ending stands for.
template <typename... Ends>
auto OutcomeOf(const std::variant<Ends...>& ending) {
  return std::visit([](const auto& end) { return std::decay_t<decltype(end)>::kOutcome; }, ending);
}

// The failure that caused the end; nullptr for an end that carries none.
template <typename... Ends>
const Failure* FailureOf(const std::variant<Ends...>& ending) {
  return std::visit(
      [](const auto& end) -> const Failure* {
        if constexpr (requires { end.failure; }) {
          return &end.failure;
        } else {
          return nullptr;
        }
      },
      ending);
}

}  // namespace tessaly
