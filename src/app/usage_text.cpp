/*
 * Holds the program's usage, help and version texts. The help is put together from five fixed
 * parts, of which the usage also stands alone for a usage error. The texts are written by hand and
 * not derived from the option parser or the settings, except that the version text takes in
 * kVersionLine and TOVA_VERSION. A change to an option or an exit status therefore has to be
 * carried over here.
 */
#include "app/usage_text.h"

#include "settings/settings.h"

namespace tova {
namespace {

// Each call form here has its explanation in kOptions, so the two are to be changed together. The
// line end after the last form is part of the text: HelpText counts on it when it adds a blank
// line.
constexpr std::string_view kUsage =
    "Usage: tovacfg\n"
    "       tovacfg -h | --help | -V | --version\n"
    "       tovacfg [-C DIR] --list [--raw | --json]\n"
    "       tovacfg [-C DIR] --get [NAME...] [--raw | --json]\n"
    "       tovacfg [-C DIR] --set [--dry-run] NAME=VALUE... | -\n"
    "       tovacfg [-C DIR] --reset [--dry-run] NAME...\n"
    "       tovacfg [-C DIR] --check [--json]\n"
    "       tovacfg --names\n"
    "       tovacfg --describe [NAME] [--json]\n";

constexpr std::string_view kAbout =
    "The configuration utility of the TOVA invoicing application. Without options it\n"
    "edits the settings the application reads from TOVA.CNF in the current directory,\n"
    "prints a list of them, backs up, restores and erases the data files CUSTOMER.RAN\n"
    "and INVOICE.RAN, and on F10 saves the settings and starts ./TOVA.EXE in its place.\n"
    "It runs full screen in a terminal of 80 x 25 or more.\n";

// Some figures repeat what other code fixes: the 57 lines of --list are the size of kListLines in
// settings_list.cpp, checked there by a static_assert that does not reach this text. Likewise,
// status 1 for an unfit file is what CheckSettingsFile returns.
constexpr std::string_view kOptions =
    "Options:\n"
    "  -h, --help      write this help and exit\n"
    "  -V, --version   write the version, the settings file's version line and the\n"
    "                  licence, and exit\n"
    "\n"
    "For scripts (no terminal needed):\n"
    "  -C, --directory=DIR\n"
    "                  work on the TOVA.CNF in DIR, not in the current directory\n"
    "  --list          write the settings list as the printer gets it (57 lines)\n"
    "  --get [NAME...] write every NAME=VALUE, or the NAMEs' values, one a line\n"
    "  --raw           with --list and --get: code page 437 bytes, not the locale's text\n"
    "  --json          with --list, --get, --check and --describe: one JSON\n"
    "                  object in UTF-8, {\"NAME\":\"VALUE\"...} for --get,\n"
    "                  {\"lines\":[...]} for --list\n"
    "  --set NAME=VALUE...\n"
    "                  set values and save TOVA.CNF; a value its screen would refuse\n"
    "                  is reported and nothing is saved\n"
    "  --set -         the same with NAME=VALUE lines, or one JSON object, read from\n"
    "                  standard input\n"
    "  --reset NAME... set those settings to their defaults and save TOVA.CNF\n"
    "  --dry-run       with --set and --reset: write what would change, save nothing\n"
    "  --check         tell whether TOVA.CNF would be used as it is: its version line,\n"
    "                  its line count, every value a screen would refuse\n"
    "  --names         write every setting's name, one a line\n"
    "  --describe [NAME]\n"
    "                  write what each setting takes: its screen, width, characters,\n"
    "                  range or values, default and rule\n"
    "  NAME is a setting's name as --names writes it (TaxRate, EnvelopeTab,\n"
    "  CategoryName3), letters in any case, a blank or '#' before a number allowed.\n"
    "  Long options may be shortened while they stay unambiguous (--ver); '--' ends\n"
    "  the options.\n"
    "\n"
    "Exit status: 0 done; 1 a save, a read or a write failed, a directory could not\n"
    "be entered, TOVA.CNF is of another version, or --check found it unfit; 2 a\n"
    "usage error or a refused value, with nothing changed.\n";

// The names are aligned in a column by blanks within the literals, so a longer name means shifting
// the other entries by hand.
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

// The view points at a string literal, which lives as long as the program, so callers may keep it.
std::string_view UsageText() {
  return kUsage;
}

std::string HelpText() {
  std::string text;
  // The parts appear in this order. Each ends with its own line end, so the single "\n" put before
  // all but the first shows as one blank line between them.
  for (std::string_view part : {kUsage, kAbout, kOptions, kEnvironment, kSeeAlso})
    text += std::string(text.empty() ? "" : "\n") + std::string(part);
  return text;
}

std::string VersionText() {
  // TOVA_VERSION has to be a macro that expands to a string literal, since it is joined to its
  // neighbours by being placed next to them. The conversion of kVersionLine to std::string is
  // needed too: + does not join a literal to a string_view.
  return "tovacfg " TOVA_VERSION " (settings file TOVA.CNF, version line \"" +
         std::string(kVersionLine) +
         "\")\n"
         "Copyright (C) 2026-2027 the tovacfg developers\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tova
