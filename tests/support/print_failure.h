#pragma once

#include <optional>
#include <string>

#include "app/settings_list.h"
#include "status/status.h"

namespace tova::test {

// What the listing screen would say of a printer's answer; nothing when it printed.
inline std::optional<std::string> Reason(const Status& printed) {
  if (printed.ok()) return std::nullopt;
  return PrinterFailureReason(printed);
}

}  // namespace tova::test
