#include "screen/field_editor.h"

#include <algorithm>

#include "screen/keys.h"
#include "screen/primitives.h"

namespace tova {
namespace {

// What a key asks of the editor.
enum class Act {
  kType,
  kBackspace,
  kDel,
  kIns,
  kLeft,
  kRight,
  kHome,
  kToEnd,
  kWordLeft,
  kWordRight,
  kClearToEnd,
  kFinish,  // an ending key; code holds its ending code
  kPrefix,  // Ctrl-Q: the next key is read with the prefix in force
  kRefuse,
};

struct Action {
  Act act;
  int code = 0;
};

struct KeyAction {
  int key;  // a control character, or a scan code in the extended table
  Action action;
};

constexpr char Ctrl(char letter) {
  return static_cast<char>(letter & 0x1f);
}

// The WordStar control keys; every control character not listed here is refused.
constexpr KeyAction kControlKeys[] = {
    {Ctrl('A'), {Act::kWordLeft}},
    {Ctrl('C'), {Act::kFinish, -scan::kPgDn}},
    {Ctrl('D'), {Act::kRight}},
    {Ctrl('E'), {Act::kFinish, -scan::kUp}},
    {Ctrl('F'), {Act::kWordRight}},
    {Ctrl('G'), {Act::kDel}},
    {Ctrl('H'), {Act::kBackspace}},
    {Ctrl('M'), {Act::kFinish, 13}},
    {Ctrl('Q'), {Act::kPrefix}},
    {Ctrl('R'), {Act::kFinish, -scan::kPgUp}},
    {Ctrl('S'), {Act::kLeft}},
    {Ctrl('V'), {Act::kIns}},
    {Ctrl('X'), {Act::kFinish, -scan::kDown}},
    {27, {Act::kFinish, 27}},
};

// The extended keys the editor uses; any other one ends the editing with minus its scan code.
constexpr KeyAction kExtendedKeys[] = {
    {scan::kHome, {Act::kHome}},
    {scan::kUp, {Act::kFinish, -scan::kUp}},
    {scan::kPgUp, {Act::kFinish, -scan::kPgUp}},
    {scan::kLeft, {Act::kLeft}},
    {scan::kRight, {Act::kRight}},
    {scan::kEnd, {Act::kToEnd}},
    {scan::kDown, {Act::kFinish, -scan::kDown}},
    {scan::kPgDn, {Act::kFinish, -scan::kPgDn}},
    {scan::kIns, {Act::kIns}},
    {scan::kDel, {Act::kDel}},
    {scan::kCtrlLeft, {Act::kWordLeft}},
    {scan::kCtrlRight, {Act::kWordRight}},
    {scan::kCtrlEnd, {Act::kClearToEnd}},
};

// Right after Ctrl-Q these three move to the ends or clear; every other key acts as alone.
constexpr KeyAction kPrefixedKeys[] = {
    {Ctrl('S'), {Act::kHome}},
    {Ctrl('D'), {Act::kToEnd}},
    {Ctrl('Y'), {Act::kClearToEnd}},
};

template <size_t N>
const Action* Find(const KeyAction (&table)[N], int key) {
  for (const KeyAction& k : table)
    if (k.key == key) return &k.action;
  return nullptr;
}

Action Classify(std::string_view key, bool leaveOnOtherExtended) {
  if (IsExtended(key)) {
    const int code = ScanCode(key);
    if (const Action* a = Find(kExtendedKeys, code)) return *a;
    // Scan code 0 is a typed character without a code page 437 byte: nothing to type.
    if (code == 0 || !leaveOnOtherExtended) return {Act::kRefuse};
    return {Act::kFinish, -code};
  }
  if (key.size() != 1) return {Act::kRefuse};
  const auto ch = static_cast<uint8_t>(key[0]);
  if (ch == 127) return {Act::kBackspace};
  if (ch >= 32) return {Act::kType};
  if (const Action* a = Find(kControlKeys, ch)) return *a;
  return {Act::kRefuse};
}

// The class bit of a typeable character (32-126, 128-255).
int CharClass(uint8_t ch) {
  if (ch == ' ') return chars::kBlank;
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return chars::kLetters;
  if (ch >= '0' && ch <= '9') return chars::kDigits;
  if (ch >= 128) return chars::kHigh;
  return chars::kPunctuation;
}

}  // namespace

bool FieldTakes(int allowed, uint8_t ch) {
  if (ch < 32 || ch == 127) return false;
  return (CharClass(ch) & allowed & 0xff) != 0;
}

namespace {

// One run of the editor over one field.
class FieldRun {
 public:
  FieldRun(Ui& ui, const EditOptions& options, std::string& buffer, int& length, int allowed,
           int mustFill, int attr)
      : ui_(ui),
        opt_(options),
        buf_(buffer),
        len_(length),
        allowed_(allowed & 0xff),
        mustFill_(mustFill != 0),
        attr_(attr),
        width_(static_cast<int>(buffer.size())),
        start_((ui.screen().cursor.row - 1) * Screen::kCols + ui.screen().cursor.col - 1) {
    len_ = std::clamp(len_, 0, width_);
  }

  // Edits until an ending key is accepted and returns its code.
  int Run() {
    Draw();
    for (;;) {
      ShowCursor();
      std::string key = ui_.console.ReadKey();
      Action a = Classify(key, opt_.leaveOnOtherExtendedKeys);
      // The prefix lasts for one key; a second Ctrl-Q starts a prefix of its own.
      while (a.act == Act::kPrefix) {
        key = ui_.console.ReadKey();
        a = AfterPrefix(key);
      }
      if (a.act == Act::kFinish) {
        if (!mustFill_ || len_ == width_) return a.code;
        Refuse();
        continue;
      }
      Apply(a, static_cast<uint8_t>(key.empty() ? 0 : key.back()));
    }
  }

 private:
  Action AfterPrefix(const std::string& key) const {
    if (key.size() == 1)
      if (const Action* a = Find(kPrefixedKeys, key[0])) return *a;
    return Classify(key, opt_.leaveOnOtherExtendedKeys);
  }

  void Apply(const Action& a, uint8_t typed) {
    switch (a.act) {
      case Act::kType:
        return Type(typed);
      case Act::kBackspace:
        if (c_ == 0) return Refuse();
        --c_;
        return Delete();
      case Act::kDel:
        return Delete();
      case Act::kClearToEnd:
        return ClearToEnd();
      case Act::kIns:
        ui_.insertMode = !ui_.insertMode;
        return;
      case Act::kRefuse:
        return Refuse();
      default:
        c_ = MoveTarget(a.act);
    }
  }

  // Where a cursor move leads; moves never leave the text.
  int MoveTarget(Act act) const {
    switch (act) {
      case Act::kLeft:
        return std::max(c_ - 1, 0);
      case Act::kRight:
        return std::min(c_ + 1, len_);
      case Act::kHome:
        return 0;
      case Act::kToEnd:
        return len_;
      case Act::kWordLeft:
        return WordLeft();
      case Act::kWordRight:
        return WordRight();
      default:
        return c_;
    }
  }

  void Type(uint8_t ch) {
    if (c_ == width_) {
      if (opt_.bellWhenTypingAtEnd) ui_.console.Bell();
      return;
    }
    if (allowed_ == 0) return;
    if (!FieldTakes(allowed_, ch)) return Refuse();
    if (ui_.insertMode) {
      if (len_ == width_) return;
      buf_.insert(buf_.begin() + c_, static_cast<char>(ch));
      buf_.pop_back();  // the blank that stood after the text
      ++len_;
    } else {
      if (c_ == len_) ++len_;
      buf_[c_] = static_cast<char>(ch);
    }
    ++c_;
    Draw();
  }

  void Delete() {
    if (c_ >= len_) return;
    buf_.erase(buf_.begin() + c_);
    buf_.push_back(' ');
    --len_;
    Draw();
  }

  void ClearToEnd() {
    std::fill(buf_.begin() + c_, buf_.begin() + len_, ' ');
    len_ = c_;
    Draw();
  }

  bool WordStartsAt(int p) const { return buf_[p - 1] == ' ' && buf_[p] != ' '; }

  int WordLeft() const {
    for (int p = c_ - 1; p >= 2; --p)
      if (WordStartsAt(p)) return p;
    return 0;
  }

  int WordRight() const {
    if (c_ >= len_) return c_;
    for (int p = c_ + 1; p <= len_ - 1; ++p)
      if (WordStartsAt(p)) return p;
    return len_;
  }

  void Refuse() {
    if (opt_.bellOnRefusedKeys) ui_.console.Bell();
  }

  // The whole field, text then fill.
  void Draw() {
    std::string cells = buf_.substr(0, static_cast<size_t>(len_));
    cells.append(static_cast<size_t>(width_ - len_), opt_.fill);
    const int row = start_ / Screen::kCols + 1;
    const int col = start_ % Screen::kCols + 1;
    WriteCells(ui_.screen(), cells, row, col, attr_);
  }

  void ShowCursor() {
    const int last = Screen::kRows * Screen::kCols - 1;
    const int at = std::min(start_ + c_, last);
    Cursor& cursor = ui_.screen().cursor;
    cursor.row = at / Screen::kCols + 1;
    cursor.col = at % Screen::kCols + 1;
    cursor.visible = true;
    cursor.shape = ui_.insertMode ? CursorShape::kBlock : CursorShape::kLowerHalf;
  }

  Ui& ui_;
  const EditOptions& opt_;
  std::string& buf_;
  int& len_;
  const int allowed_;
  const bool mustFill_;
  const int attr_;
  const int width_;
  const int start_;  // the field's first cell, counted from 0 in reading order
  int c_ = 0;        // the cursor index
};

}  // namespace

int RunEditor(Ui& ui, const EditOptions& options, std::string& buffer, int& length, int allowed,
              int mustFill, int attr) {
  const Cursor before = ui.screen().cursor;
  FieldRun run(ui, options, buffer, length, allowed, mustFill, attr);
  const int ending = run.Run();
  Cursor& cursor = ui.screen().cursor;
  cursor.shape = before.shape;
  cursor.visible = before.visible;
  return ending;
}

int EditField(Ui& ui, std::string& text, int width, int row, int col, int allowed, int mustFill,
              int attr) {
  const size_t w = static_cast<size_t>(std::max(width, 0));
  std::string buffer = (text + std::string(w, ' ')).substr(0, w);
  int length = static_cast<int>(std::min(text.size(), w));
  ui.screen().cursor.row = row;
  ui.screen().cursor.col = col;
  const int ending = RunEditor(ui, EditOptions{}, buffer, length, allowed, mustFill, attr);
  text = buffer.substr(0, static_cast<size_t>(length));
  return ending;
}

}  // namespace tova
