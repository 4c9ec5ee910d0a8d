/*
 * Runs a screen's typed fields over the slots in the session's settings. RunFieldScreen draws the
 * layout, shortens overlong slots, shows the values and hands over to WalkFields, which edits one
 * slot at a time and writes it back. The cut comes before the display, so a value that was cut
 * fits its dashes.
 */
#include "editors/field_walk.h"

#include "screen/field_editor.h"
#include "screen/keys.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {

std::string TrimTrailingBlanks(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

WalkEnd WalkFields(Session& s, std::span<const FieldSpec> fields, const WalkRules& rules) {
  size_t i = 0;
  while (i < fields.size()) {
    const FieldSpec& f = fields[i];
    if (rules.before) rules.before(s, f);
    // Copied after the before hook has run, so a slot the hook tidied is edited in its tidied
    // form.
    std::string text = s.settings[f.slot];
    const int ending = EditField(s, text, f.width, f.row, f.col, f.allowed, 0, f.attr);
    // Stored before the key is looked at: no key undoes what was typed.
    if (rules.store)
      rules.store(s, f, text);
    else
      s.settings[f.slot] = TrimTrailingBlanks(text);
    if (ending == -scan::kF1) return WalkEnd::kF1;
    if (ending == -scan::kF10) return WalkEnd::kF10;
    if (ending != -scan::kUp) {
      ++i;
    } else if (i > 0) {
      --i;
    } else if (rules.beepOnFirstUp) {
      Beep(s);
    }
  }
  return WalkEnd::kPastLast;
}

void CutToWidth(Session& s, std::span<const FieldSpec> fields) {
  for (const FieldSpec& f : fields) {
    std::string& value = s.settings[f.slot];
    // The size test matters: resize would pad a shorter value with null characters.
    if (value.size() > static_cast<size_t>(f.width)) value.resize(static_cast<size_t>(f.width));
  }
}

void ShowFieldValues(Session& s, std::span<const FieldSpec> fields) {
  for (const FieldSpec& f : fields)
    PrintAt(s, TrimTrailingBlanks(s.settings[f.slot]), f.row, f.col, palette::kValue, 0);
}

WalkEnd RunFieldScreen(Session& s, const FieldScreen& screen) {
  DrawScreen(s, screen.layout);
  // subspan needs uncut to be no larger than the number of fields.
  CutToWidth(s, screen.fields.subspan(screen.uncut));
  ShowFieldValues(s, screen.fields);
  return WalkFields(s, screen.fields, WalkRules{});
}

}  // namespace tova
