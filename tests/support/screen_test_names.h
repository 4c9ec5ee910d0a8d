#pragma once

// The names a test of a screen reads its checks in, for every such test at once.
#include "editors/layout_check.h"
#include "support/moments.h"
#include "support/screen_matchers.h"
#include "testkit/test_console.h"

namespace tova {

using test::CellsAre;
using test::LinesAt;
using test::ShowsText;
using test::TextAt;
namespace key = test::key;

}  // namespace tova
