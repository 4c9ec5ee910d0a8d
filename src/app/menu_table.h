#pragma once

#include "session/session.h"

namespace tova {

using MenuFunction = void (*)(Session&);

// The function behind a main-menu letter (B C D L N P S); nullptr for any other letter.
MenuFunction MenuFunctionFor(char letter);

}  // namespace tova
