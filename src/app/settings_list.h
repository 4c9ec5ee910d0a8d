#pragma once

#include <string>
#include <string_view>

#include "session/session.h"
#include "settings/settings.h"

namespace tova {

// L at the main menu: asks for the printer to be made ready, then prints every setting as one
// labelled line each, ending the page with a form feed. Changes no setting. A printer that
// cannot take the listing is reported on screen.
void PrintSettingsList(Session& session);

// The exact bytes of the listing: 57 lines, each ending in CR LF, the form feed line last.
std::string SettingsListBytes(const Settings& settings);

// What a printer's failure means to the user, in a few words (a missing device is "PRINTER NOT
// FOUND"), and the message shown with it.
std::string PrinterFailureReason(const Status& failure);
std::string ListFailureMessage(std::string_view reason);

}  // namespace tova
