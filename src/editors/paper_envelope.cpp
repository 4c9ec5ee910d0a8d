/*
 * Runs two A-or-B screens that set how forms are printed: blank paper or stationery, window
 * envelopes or mailing labels. ChooseKind draws either screen and calls the handler attached to
 * the chosen letter. A handler writes its slots directly or asks for a number through AskNumber,
 * which repeats until a range check accepts the entry. The range checks and AddressColumnValue are
 * public, so the same limits can be applied to a value outside these screens.
 */
#include "editors/paper_envelope.h"

#include <span>
#include <string>
#include <string_view>

#include "editors/numeric_value.h"
#include "screen/field_editor.h"
#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kPaperBox = {2, 5, 23, 75, kFrame, kInside};
constexpr TextLine kPaperLines[] = {
    {4, 0, kTitle, "USE PLAIN PAPER OR PRINTED STATIONERY"},
    {6, 0, kText, "TOVA.EXE offers the ability to print  Invoices and Statements on"},
    {7, 0, kText, "ordinary  8.5 x 11  continous form computer paper, upon which it"},
    {8, 0, kText, "creates a kind of Letterhead containing your return address.    "},
    {10, 0, kText, "But it also has the ability to skip printing the Letterhead and "},
    {11, 0, kText, "allow the use of Pre-Printed User's Stationery for the printing "},
    {12, 0, kText, "of Invoices and Statements (providing the Pre-Printed Letterhead"},
    {13, 0, kText, "is completely contained within the top 15 lines of a page).     "},
    {15, 0, kLabel, "A - Use Blank Unprinted Paper for Invoices & Statements "},
    {16, 0, kLabel, "B - Use Pre-Printed Stationery for Invoices & Statements"},
    {18, 0, kPrompt, "MAKE YOUR SELECTION - (A/B): ", 1},
};
constexpr TextLine kStartLinePrompt[] = {
    {20, 0, kText, "BEGIN PRINTING HOW MANY LINES DOWN FROM TOP OF PAGE?"},
    {21, 0, kPrompt, "Make Your Selection (0 to 15): ", 1},
};
// Set separately from the prompt's text: a longer or shorter prompt needs this column adjusted.
constexpr int kStartLineCol = 57;

constexpr BoxSpec kEnvelopeBox = {2, 5, 23, 76, kFrame, kInside};
constexpr TextLine kEnvelopeLines[] = {
    {4, 0, kTitle, "USE WINDOW ENVELOPES OR MAILING LABELS"},
    {6, 0, kText, "TOVA offers the ability to use Mailing Labels or Window Envelopes"},
    {7, 0, kText, "for mailing out your Invoices, Customer Statements, and Reports. "},
    {9, 0, kText, "With Window Envelopes, the Customer's Address  must be positioned"},
    {10, 0, kText, "on the TOVA form  in such a manner that  (when the form is folded"},
    {11, 0, kText, "properly) the address will show through the envelope's window.   "},
    {13, 0, kText, "This routine allows you to set the Left/Right, or TAB position of"},
    {14, 0, kText, "where the Address will be printed on the various forms. This will"},
    {15, 0, kText, "allow TOVA to be used with many different styles of Envelopes.   "},
    {17, 0, kNotice, "A - Use Window Envelopes For Mailing Forms"},
    {18, 0, kNotice, "B - Use Mailing Labels For Mailing Forms  "},
    {20, 0, kPrompt, "MAKE YOUR SELECTION - (A/B): ", 1},
};
constexpr TextLine kAddressPrompt[] = {
    {21, 0, kPrompt, "Enter TAB Position For Address - (1 to 45): ", 1},
};
constexpr int kAddressCol = 63;

using KindChoice = MenuEntry<void (*)(Session&)>;

// Draws the screen and runs the kind chosen, A or B. F1, F10 or Esc leave the screen with
// nothing changed.
void ChooseKind(Session& s, const BoxSpec& box, std::span<const TextLine> lines,
                std::span<const KindChoice> kinds) {
  DrawScreen(s, {{&box, 1}, lines});
  const Picked<void (*)(Session&)> picked = ChooseFrom(s, kinds);
  if (picked.entry) picked.entry->action(s);
}

// Asks for a two-digit entry until accept() takes it. Every attempt starts from the prompt
// and an empty field; a refused entry only beeps. Any ending key ends an attempt.
void AskNumber(Session& s, std::span<const TextLine> prompt, int col, std::string& entry,
               bool (*accept)(std::string_view)) {
  // Only an accepted entry leaves the loop. F1 on an empty field still ends the question for both
  // callers, since both of their checks take an empty text.
  for (;;) {
    PrintLines(s, prompt);
    // Emptied on every pass, so a refused 46 is not offered for correction. For Stationery this
    // also discards the start line stored before.
    entry.clear();
    // Whatever key ends the field, its text is taken.
    EditField(s, entry, kNumberEntryWidth, prompt.back().row, col, chars::kDigits, 0, kValue);
    if (accept(entry)) return;
    Beep(s);
  }
}

void PlainPaper(Session& s) {
  s.settings[slot::kUseLetterhead] = "YES";
  s.settings[slot::kStartLine] = "0";
}

void Stationery(Session& s) {
  s.settings[slot::kUseLetterhead] = "NO";
  // The slot itself is passed as the entry, so AskNumber works straight in the settings and an
  // empty entry stays there as empty text.
  AskNumber(s, kStartLinePrompt, kStartLineCol, s.settings[slot::kStartLine], StartLineInRange);
}

// The entry is stored as typed ("07" stays "07").
void WindowEnvelopes(Session& s) {
  // A local text, so the slot keeps its old value until an entry is accepted and
  // AddressColumnValue has turned an empty one into 1.
  std::string entry;
  AskNumber(s, kAddressPrompt, kAddressCol, entry, AddressColumnInRange);
  s.settings[slot::kEnvelopeTab] = AddressColumnValue(entry);
}

void MailingLabels(Session& s) {
  s.settings[slot::kEnvelopeTab] = "1";
}

// The spans find their rows by index: 8 and 9 are the A and B lines of kPaperLines. A line
// inserted above them shifts both indexes.
constexpr KindChoice kPaperKinds[] = {
    {'A', PlainPaper, SpanOf(kPaperLines[8], 'A')},
    {'B', Stationery, SpanOf(kPaperLines[9], 'B')},
};
constexpr KindChoice kEnvelopeKinds[] = {
    {'A', WindowEnvelopes, SpanOf(kEnvelopeLines[9], 'A')},
    {'B', MailingLabels, SpanOf(kEnvelopeLines[10], 'B')},
};

}  // namespace

// An empty entry counts as 0 and passes, 15 passes, 16 does not. No lower test is needed, because
// NumericValue never returns a negative number.
bool StartLineInRange(std::string_view entry) {
  return NumericValue(entry) <= kLastStartLine;
}

// An empty entry stands for column 1; a typed 0 is no column.
bool AddressColumnInRange(std::string_view entry) {
  // NumericValue gives 0 for an empty text and for "00" alike, hence the separate test for empty:
  // "45" passes, "00" and "46" do not.
  const int value = NumericValue(entry);
  return (entry.empty() || value != 0) && value <= kLastAddressColumn;
}

std::string AddressColumnValue(std::string_view entry) {
  return entry.empty() ? "1" : std::string(entry);
}

void PaperScreen(Session& s) {
  ChooseKind(s, kPaperBox, kPaperLines, kPaperKinds);
}

void EnvelopeScreen(Session& s) {
  ChooseKind(s, kEnvelopeBox, kEnvelopeLines, kEnvelopeKinds);
}

}  // namespace tova
