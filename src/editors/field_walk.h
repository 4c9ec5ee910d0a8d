#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/field_editor.h"
#include "screen/layout.h"
#include "session/session.h"

namespace tova {

// One field of a settings screen: the slot it edits and where and how it is edited.
struct FieldSpec {
  int slot;
  int row;
  int col;
  int width;
  int allowed;
  int attr;
};

// The field a layout line draws: its last run of dashes, which are the field editor's fill. A
// table that takes its field from a line without one does not compile.
constexpr FieldSpec FieldOf(const TextLine& line, int slot, int allowed, int attr) {
  const size_t last = line.text.find_last_of('-');
  if (last == std::string_view::npos) throw "a field's line shows the field as dashes";
  const size_t before = line.text.find_last_not_of('-', last);
  const size_t first = before == std::string_view::npos ? 0 : before + 1;
  return {slot,
          line.row,
          SpanOf(line).first + static_cast<int>(first),
          static_cast<int>(last - first + 1),
          allowed,
          attr};
}

// What differs between the screens that walk their fields.
struct WalkRules {
  // Up arrow on the first field: a Beep before it is edited again (some screens stay silent).
  bool beepOnFirstUp = true;
  // Called before a field is edited (e.g. to show its hint or tidy the slot).
  std::function<void(Session&, const FieldSpec&)> before;
  // Stores the edited text into the slot; the default removes trailing blanks.
  std::function<void(Session&, const FieldSpec&, const std::string& edited)> store;
};

enum class WalkEnd {
  kPastLast,  // the last field was left by a key other than Up, F1 or F10
  kF1,        // F1 or F10 ended a field: the screen is left at once
  kF10,
};

// Walks the fields with EditField: Up arrow goes to the previous field, F1 and F10 leave at
// once, every other ending key goes to the next field. Each field's text is stored as soon as
// the field ends, whatever the key.
WalkEnd WalkFields(Session& session, std::span<const FieldSpec> fields, const WalkRules& rules);

// The text without its trailing blanks (byte 32 only).
std::string TrimTrailingBlanks(std::string_view text);

// Cuts each field's slot to the field's width, in the table itself.
void CutToWidth(Session& session, std::span<const FieldSpec> fields);

// Shows each field's slot, without trailing blanks, from the field's first cell in the value
// colour; the part of the field it does not cover stays as drawn.
void ShowFieldValues(Session& session, std::span<const FieldSpec> fields);

// A screen that is only its fields: drawn, its slots cut to their fields' widths (all but the
// first uncut ones, which are shown as they stand), shown, then walked with the plain rules.
// The cut is made in the table itself, so it holds even if no field is touched.
struct FieldScreen {
  ScreenLayout layout;
  std::span<const FieldSpec> fields;
  size_t uncut = 0;
};
WalkEnd RunFieldScreen(Session& session, const FieldScreen& screen);

}  // namespace tova
