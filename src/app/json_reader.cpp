/*
 * Reads a JSON object of strings in one forward pass, without building a tree.
 * ReadJsonStringObject follows the grammar and a Reader holds the position; what a call matches is
 * taken for good, so the calls must come in the order of the text. A fault travels up as false or
 * nullopt, while its message stays in the Reader until the result is built.
 */
#include "app/json_reader.h"

#include <optional>

#include "screen/cp437.h"

namespace tova {
namespace {

// A reader over the text that stops at the first fault, keeping where and why.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Fail(std::string why) {
    // Later calls change nothing, so callers may fail again on the way out without hiding the
    // cause.
    if (error_.empty()) error_ = "at byte " + std::to_string(at_ + 1) + ": " + why;
    return false;
  }
  const std::string& error() const { return error_; }

  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // The next character after blanks is ch, and is taken.
  bool Take(char ch) {
    // Blanks stay skipped even when ch does not match, so the fault is placed at the character
    // found instead.
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ch) {
      ++at_;
      return true;
    }
    return false;
  }
  bool AtEnd() {
    SkipBlanks();
    return at_ == text_.size();
  }

  std::optional<std::string> String() {
    if (!Take('"')) return Fail("a string expected"), std::nullopt;
    std::string out;
    while (at_ < text_.size()) {
      const char ch = text_[at_++];
      if (ch == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
      // refused here.
      if (static_cast<unsigned char>(ch) < 0x20)
        return Fail("a control character inside a string"), std::nullopt;
      if (ch != '\\') {
        out += ch;
        continue;
      }
      if (!Escape(out)) return std::nullopt;
    }
    return Fail("the string does not end"), std::nullopt;
  }

 private:
  bool Escape(std::string& out) {
    if (at_ >= text_.size()) return Fail("the string does not end");
    const char ch = text_[at_++];
    // The two strings pair by position and must stay in step: n is at index 5 in kFrom, and LF at
    // index 5 in kTo.
    constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
    if (const size_t k = kFrom.find(ch); k != std::string_view::npos) {
      out += kTo[k];
      return true;
    }
    if (ch != 'u') return Fail("an unknown escape");
    std::optional<char32_t> code = Hex4();
    if (!code) return false;
    if (*code >= 0xDC00 && *code <= 0xDFFF) return Fail("a lone surrogate");
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      if (!text_.substr(at_).starts_with("\\u")) return Fail("a lone surrogate");
      at_ += 2;
      std::optional<char32_t> low = Hex4();
      if (!low) return false;
      if (*low < 0xDC00 || *low > 0xDFFF) return Fail("a lone surrogate");
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }
    out += EncodeUtf8(*code);
    return true;
  }

  std::optional<char32_t> Hex4() {
    char32_t code = 0;
    for (int k = 0; k < 4; ++k, ++at_) {
      // Past the end a NUL stands in; it is no digit, so a cut escape fails without reading beyond
      // the text.
      const char ch = at_ < text_.size() ? text_[at_] : '\0';
      const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
      if (digit < 0) return Fail("four hexadecimal digits expected after \\u"), std::nullopt;
      code = code * 16 + static_cast<char32_t>(digit);
    }
    return code;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

JsonStringMembers ReadJsonStringObject(std::string_view text) {
  Reader r(text);
  JsonStringMembers result;
  auto failed = [&](std::string why) {
    r.Fail(std::move(why));
    return JsonStringMembers{{}, r.error()};
  };
  if (!r.Take('{')) return failed("'{' expected");
  if (!r.Take('}')) {
    do {
      std::optional<std::string> name = r.String();
      // The empty reason is dropped, as String has already recorded its own.
      if (!name) return failed("");
      if (!r.Take(':')) return failed("':' expected");
      std::optional<std::string> value = r.String();
      if (!value) return failed("");
      // A repeated name is not merged: both members are kept, in order.
      result.members.emplace_back(std::move(*name), std::move(*value));
    } while (r.Take(','));
    // A comma always asks for another member, so {"a":"b",} fails in String before this line.
    if (!r.Take('}')) return failed("',' or '}' expected");
  }
  if (!r.AtEnd()) return failed("nothing expected after the object");
  return result;
}

}  // namespace tova
