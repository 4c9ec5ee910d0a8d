#pragma once

#include <string>

namespace tova {

// Fails the test when a formatter warns about the manual page: groff always, and mandoc's
// stricter checker where it is installed.
void ExpectCleanManualPage(const std::string& roff);

}  // namespace tova
