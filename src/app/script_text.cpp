/*
 * Turns code page 437 text, arguments and file states into the wording the script options print.
 * Text for display passes through Shown, which maps it byte by byte to glyphs, and arguments are
 * first converted from UTF-8. The message functions append to run.err and return exit status 2, so
 * a caller can report and return in one statement, while the file wordings return strings for the
 * caller to place.
 */
#include "app/script_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/command_line_io.h"
#include "platform/term_style.h"
#include "screen/cp437.h"

namespace tova {

std::string Shown(bool utf8, std::string_view cp437) {
  std::string out;
  // The cast keeps bytes from 128 up from arriving as negative numbers where char is signed.
  for (char ch : cp437) out += GlyphFor(static_cast<uint8_t>(ch), utf8);
  return out;
}

std::string Shown(const ScriptRun& run, std::string_view cp437) {
  return Shown(run.utf8, cp437);
}

std::string Quoted(const ScriptRun& run, std::string_view cp437) {
  return "'" + Shown(run, cp437) + "'";
}

std::string ShownArgument(const ScriptRun& run, std::string_view utf8) {
  return "'" + Shown(run, Utf8ToCp437(utf8)) + "'";
}

// The lead byte gives its low bits and each following byte six more. The euro sign, E2 82 AC,
// starts as 2, becomes 0x82 and ends as 0x20AC: it shows as itself on a UTF-8 terminal, else as
// U+20AC.
std::string ShownCharacter(const ScriptRun& run, std::string_view utf8) {
  // The decoder has checked the sequence already; this only gathers its bits.
  const auto lead = static_cast<uint8_t>(utf8.empty() ? 0 : utf8[0]);
  const size_t size = utf8.size();
  char32_t ch = size == 4   ? (lead & 0x07)
                : size == 3 ? (lead & 0x0F)
                : size == 2 ? (lead & 0x1F)
                            : lead;
  for (char byte : utf8.substr(size == 0 ? 0 : 1))
    ch = (ch << 6) | (static_cast<uint8_t>(byte) & 0x3F);
  // Everything below 0xA0 counts as unprintable, which covers the C1 codes and any ASCII character
  // that came in an overlong form; surrogates have no valid UTF-8 encoding.
  const bool printable = ch >= 0xA0 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
  if (run.utf8 && printable) return "'" + EncodeUtf8(ch) + "'";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  return code;
}

int UsageError(ScriptRun& run, std::string_view problem) {
  run.err += "tovacfg: " + std::string(problem) + " (tovacfg --help tells more)\n";
  return 2;
}

int Unexpected(ScriptRun& run, std::string_view arg, std::string_view after) {
  return UsageError(
      run, "unexpected argument " + ShownArgument(run, arg) + " after " + std::string(after));
}

int UnknownName(ScriptRun& run, std::string_view name) {
  run.err += "tovacfg: no setting is named " + ShownArgument(run, name) +
             " (tovacfg --names lists every name)\n";
  return 2;
}

std::string CannotBeRead(const SettingsFileLines& file) {
  return "cannot be read (" + std::string(ErrorText(file.failure.error)) + ")";
}

std::string UnusableFile(const SettingsFileLines& file, std::string_view outcome) {
  // The version is tested first, so a file of another version is described that way whatever its
  // number of lines.
  const std::string why = !file.current()
                              ? "is of another version"
                              : "has " + std::to_string(file.lines.size()) + " lines, " +
                                    std::to_string(Settings::kSlots + 1) + " expected";
  return "tovacfg: TOVA.CNF " + why + ": " + std::string(outcome) +
         " (tovacfg --check tells more)\n";
}

std::string SettingsFileShown(const ScriptRun& run) {
  // Normalizing works on the path's text without touching the disk: "./TOVA.CNF" becomes
  // "TOVA.CNF".
  const std::filesystem::path file = (run.dir / kSettingsFileName).lexically_normal();
  return ShownArgument(run, file.string());
}

}  // namespace tova
