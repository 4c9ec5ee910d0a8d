#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/field_editor.h"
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

// Shows each field's slot, without trailing blanks, from the field's first cell in
// attribute 15; the part of the field it does not cover stays as drawn.
void ShowFieldValues(Session& session, std::span<const FieldSpec> fields);

}  // namespace tova
