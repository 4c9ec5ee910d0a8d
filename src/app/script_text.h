#pragma once

#include <string>
#include <string_view>

#include "app/script_run.h"
#include "settings/settings_file.h"

namespace tova {

// How the script options show text and word their messages.

// Code page 437 bytes as the terminal shows them; control bytes too get their glyphs.
std::string Shown(bool utf8, std::string_view cp437);
std::string Shown(const ScriptRun& run, std::string_view cp437);

// Code page 437 text in quotes, as Shown.
std::string Quoted(const ScriptRun& run, std::string_view cp437);

// An argument echoed back in a message, read as the values are: a control character shows as
// its glyph, and a character code page 437 lacks as '?', so no argument can send the terminal
// a line end or an escape sequence.
std::string ShownArgument(const ScriptRun& run, std::string_view utf8);

// A character code page 437 lacks, named in a message: itself, unless it is a control
// character (an overlong form or a C1 code) or the terminal is not UTF-8, then its code.
std::string ShownCharacter(const ScriptRun& run, std::string_view utf8);

// "tovacfg: <problem> (tovacfg --help tells more)" on run.err; the status of a usage error, 2.
int UsageError(ScriptRun& run, std::string_view problem);
int Unexpected(ScriptRun& run, std::string_view arg, std::string_view after);
int UnknownName(ScriptRun& run, std::string_view name);

// "cannot be read (<why>)", the words every option that reads TOVA.CNF uses for a failed read.
std::string CannotBeRead(const SettingsFileLines& file);

// Why a file that would not be used as it is was left alone, on one line for run.err:
// "TOVA.CNF is of another version: <outcome> (tovacfg --check tells more)".
std::string UnusableFile(const SettingsFileLines& file, std::string_view outcome);

// TOVA.CNF in the run's directory as a message names it: "TOVA.CNF", "shop/TOVA.CNF".
std::string SettingsFileShown(const ScriptRun& run);

}  // namespace tova
