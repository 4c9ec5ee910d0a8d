#pragma once

#include <optional>
#include <string>

#include "app/settings_list.h"
#include "session/error_reason.h"

namespace tova::test {

// What the listing screen would say of a printer's answer; nothing when it printed.
inline std::optional<std::string> Reason(const std::optional<OperationFailure>& failure) {
  if (!failure) return std::nullopt;
  return PrintFailureReason(*failure);
}

}  // namespace tova::test
