/*
 * Holds the program's help as constant text blocks and puts them together on request. UsageText
 * returns the first block alone, HelpText joins all five, and VersionText builds its line from the
 * build's version and the settings file's version line. Nothing here reads the options or the
 * environment, so the wording has to be kept in step with the code that does.
 */
#include "app/usage_text.h"

#include "settings/settings.h"

namespace tova {
namespace {

// Shared by UsageText and HelpText, so a new way to call the program is added once and shows in
// both. Like the other blocks it ends in a newline, which HelpText relies on for its spacing.
constexpr std::string_view kUsage =
    "Usage: tovacfg\n"
    "       tovacfg -h | --help | -V | --version\n"
    "       tovacfg [-C DIR] --list [--raw | --json]\n"
    "       tovacfg [-C DIR] --get [NAME] [--raw | --json]\n"
    "       tovacfg [-C DIR] --set NAME=VALUE...\n"
    "       tovacfg [-C DIR] --check\n"
    "       tovacfg --names\n";

// The file names here repeat those the program works with; the text is fixed and does not follow
// TOVA_MAIN when that names another command.
constexpr std::string_view kAbout =
    "The configuration utility of the TOVA invoicing application. Without options it\n"
    "edits the settings the application reads from TOVA.CNF in the current directory,\n"
    "prints a list of them, backs up, restores and erases the data files CUSTOMER.RAN\n"
    "and INVOICE.RAN, and on F10 saves the settings and starts ./TOVA.EXE in its place.\n"
    "It runs full screen in a terminal of 80 x 25 or more.\n";

// The 57 lines stated for --list are the size of kListLines in settings_list.cpp, where a
// static_assert holds the number; a change there has to be made here too.
constexpr std::string_view kOptions =
    "Options:\n"
    "  -h, --help      write this help and exit\n"
    "  -V, --version   write the version and the settings file's version line and exit\n"
    "\n"
    "For scripts (no terminal needed):\n"
    "  -C DIR          work on the TOVA.CNF in DIR, not in the current directory\n"
    "  --list          write the settings list as the printer gets it (57 lines)\n"
    "  --get [NAME]    write the value of setting NAME, or every NAME=VALUE\n"
    "  --raw           with --list and --get: code page 437 bytes, not the locale's text\n"
    "  --json          with --list and --get: one JSON object in UTF-8, {\"NAME\":\"VALUE\"...}\n"
    "                  or {\"lines\":[...]} for the list\n"
    "  --set NAME=VALUE...\n"
    "                  set values and save TOVA.CNF; a value its screen would refuse\n"
    "                  is reported and nothing is saved\n"
    "  --check         tell whether TOVA.CNF would be used as it is: its version line,\n"
    "                  its line count, every value a screen would refuse\n"
    "  --names         write every setting's name, one a line, as --get lists them\n"
    "  NAME is a setting's name as --get lists it (TaxRate, EnvelopeTab,\n"
    "  \"CategoryName #3\"), letters in any case, the blank and '#' optional.\n"
    "\n"
    "Exit status: 0 done; 1 a save or a write failed, a directory or file could not be\n"
    "read, or --check found TOVA.CNF unfit; 2 a usage error or a refused value, with\n"
    "nothing changed.\n";

// The main program looks up TOVA_PRINTER, TOVA_MAIN and TOVA_MOUSE by exactly these names, so
// renaming one means changing both places.
constexpr std::string_view kEnvironment =
    "Environment:\n"
    "  TOVA_DRIVE_<letter>  the directory that stands for that drive letter,\n"
    "                       for example TOVA_DRIVE_A=/media/usb0\n"
    "  TOVA_PRINTER         the device or file that receives the settings list,\n"
    "                       for example /dev/usb/lp0; without it the list goes to\n"
    "                       the system's print spooler (lp)\n"
    "  TOVA_MAIN            the command started instead of ./TOVA.EXE, split into\n"
    "                       words at blanks (no shell, no quoting) and searched\n"
    "                       for on PATH when it has no slash\n"
    "  TOVA_MOUSE=0         no mouse reporting: the mouse selects text as usual\n";

constexpr std::string_view kSeeAlso =
    "The manual page tovacfg(1) describes the screens, the keys and the files.\n";

}  // namespace

// A view of a string literal, valid for the whole run; the caller has nothing to copy or free.
std::string_view UsageText() {
  return kUsage;
}

std::string HelpText() {
  std::string text;
  // Each block already ends its last line, so the one newline put before every block but the first
  // makes a single blank line between them.
  for (std::string_view part : {kUsage, kAbout, kOptions, kEnvironment, kSeeAlso})
    text += std::string(text.empty() ? "" : "\n") + std::string(part);
  return text;
}

std::string VersionText() {
  // TOVA_VERSION must be a macro for a string literal, since it is joined to its neighbours at
  // compile time; kVersionLine is a value and is appended at run time.
  return "tovacfg " TOVA_VERSION " (settings file TOVA.CNF, version line \"" +
         std::string(kVersionLine) + "\")\n";
}

}  // namespace tova
