/*
 * Checks QuoteArgument on single arguments and JoinCommandLine on whole lines, where the first
 * element follows a simpler rule than the rest.
 */
#include "platform/command_line_quote.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(CommandLineQuote, ArgumentsAreQuotedByTheRulesProgramsReadThemBy) {
  struct Row {
    std::wstring argument, quoted;
  };
  // Backslashes are doubled only when a quote follows, the closing one included. In the last but
  // one row the single backslash becomes two, and a third escapes the quote itself.
  const Row rows[] = {
      {L"plain", L"plain"},
      {L"C:\\dir\\file", L"C:\\dir\\file"},  // backslashes alone are literal
      {L"", L"\"\""},
      {L"two words", L"\"two words\""},
      {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
      {L"C:\\with space\\", L"\"C:\\with space\\\\\""},  // a trailing backslash doubled
      {L"a\\\"b", L"\"a\\\\\\\"b\""},                    // a backslash before a quote
      {L"tab\there", L"\"tab\there\""},
  };
  for (const Row& r : rows) EXPECT_EQ(QuoteArgument(r.argument), r.quoted);
}

TEST(CommandLineQuote, TheProgramNameIsQuotedOnlyForItsBlanks) {
  EXPECT_EQ(JoinCommandLine({L"TOVA.EXE"}), L"TOVA.EXE");
  EXPECT_EQ(JoinCommandLine({L"C:\\Program Files\\TOVA\\TOVA.EXE", L"/x", L"a b"}),
            L"\"C:\\Program Files\\TOVA\\TOVA.EXE\" /x \"a b\"");
}

}  // namespace
}  // namespace tova
