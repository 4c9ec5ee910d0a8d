#include "app/option_parser.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>

#include "app/script_text.h"

namespace tova {
namespace {

using Action = CommandLine::Action;

// getopt_long's values for the long options that have no short form; above every character.
enum : int { kRaw = 256, kJson, kDryRun, kFirstAction };

struct ActionOption {
  const char* name;
  Action action;
  int hasArg;  // optional_argument: --get=NAME gives the first operand
  int val;
};

constexpr ActionOption kActions[] = {
    {"help", Action::kHelp, no_argument, 'h'},
    {"version", Action::kVersion, no_argument, 'V'},
    {"list", Action::kList, no_argument, kFirstAction + 0},
    {"get", Action::kGet, optional_argument, kFirstAction + 1},
    {"set", Action::kSet, optional_argument, kFirstAction + 2},
    {"reset", Action::kReset, optional_argument, kFirstAction + 3},
    {"check", Action::kCheck, no_argument, kFirstAction + 4},
    {"names", Action::kNames, no_argument, kFirstAction + 5},
    {"describe", Action::kDescribe, optional_argument, kFirstAction + 6},
};

const ActionOption* ActionFor(int val) {
  for (const ActionOption& a : kActions)
    if (a.val == val) return &a;
  return nullptr;
}

std::vector<option> LongOptions() {
  std::vector<option> options;
  for (const ActionOption& a : kActions) options.push_back({a.name, a.hasArg, nullptr, a.val});
  options.push_back({"directory", required_argument, nullptr, 'C'});
  options.push_back({"raw", no_argument, nullptr, kRaw});
  options.push_back({"json", no_argument, nullptr, kJson});
  options.push_back({"dry-run", no_argument, nullptr, kDryRun});
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The long options an argument "--abc[=...]" could stand for: the one it names in full, else
// every one it begins.
std::vector<std::string> Matches(std::string_view arg) {
  std::string_view typed = arg.substr(
      2, arg.find('=') == std::string_view::npos ? std::string_view::npos : arg.find('=') - 2);
  std::vector<std::string> found;
  for (const std::string& name : LongOptionNames()) {
    if (name.substr(2) == typed) return {name};
    if (name.substr(2).starts_with(typed)) found.push_back(name);
  }
  return found;
}

// What getopt_long refused, in words: "unknown option '-x'", "unknown option '--frob'",
// "option '--d' is ambiguous (--describe, --directory, --dry-run)", "--list takes no
// argument". A short option's fault has its character in optopt, one of no short option;
// after a long one's, getopt has gone past its word, which is the argument before optind.
std::string Refusal(ScriptRun& run, std::string_view wordBefore, int optopt) {
  // A byte above 127 comes as a negative char.
  const bool shortOption =
      optopt != 0 && optopt < 256 && optopt != 'h' && optopt != 'V' && optopt != 'C';
  if (shortOption || !wordBefore.starts_with("--"))
    return "unknown option " + ShownArgument(run, "-" + std::string(1, static_cast<char>(optopt)));
  const std::vector<std::string> matches = Matches(wordBefore);
  if (matches.size() == 1) return matches[0] + " takes no argument";
  const std::string shown = ShownArgument(run, wordBefore.substr(0, wordBefore.find('=')));
  if (matches.empty()) return "unknown option " + shown;
  std::string names;
  for (const std::string& m : matches) names += (names.empty() ? "" : ", ") + m;
  return "option " + shown + " is ambiguous (" + names + ")";
}

// Which actions take which options and how many operands.
std::optional<std::string> Misfit(const CommandLine& c) {
  const Action a = c.action;
  if (c.raw && c.json) return "--raw and --json exclude each other";
  if (c.raw && a != Action::kList && a != Action::kGet) return "--raw goes with --list and --get";
  if (c.json && a != Action::kList && a != Action::kGet && a != Action::kCheck &&
      a != Action::kDescribe)
    return "--json goes with --list, --get, --check and --describe";
  if (c.dryRun && a != Action::kSet && a != Action::kReset)
    return "--dry-run goes with --set and --reset";
  if (c.operands.empty() && a == Action::kSet) return "--set needs NAME=VALUE or -";
  if (c.operands.empty() && a == Action::kReset) return "--reset needs a NAME";
  return std::nullopt;
}

// The most operands an action takes.
size_t MostOperands(Action a) {
  switch (a) {
    case Action::kGet:
    case Action::kSet:
    case Action::kReset:
      return SIZE_MAX;
    case Action::kDescribe:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

std::vector<std::string> LongOptionNames() {
  std::vector<std::string> names;
  for (const option& o : LongOptions())
    if (o.name) names.push_back("--" + std::string(o.name));
  return names;
}

std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> args,
                                            ScriptRun& run) {
  std::vector<std::string> words = {"tovacfg"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::vector<option> options = LongOptions();

  CommandLine c;
  // getopt keeps its place in globals: 0 starts it afresh (glibc and mingw-w64 alike), and its
  // own messages are replaced by ours, which show an argument's control characters safely.
  optind = 0;
  opterr = 0;
  int ch;
  int longIndex = -1;
  while ((ch = getopt_long(static_cast<int>(argv.size() - 1), argv.data(), ":hVC:", options.data(),
                           &longIndex)) != -1) {
    const bool asLong = longIndex >= 0;
    longIndex = -1;
    const std::string_view arg = argv[static_cast<size_t>(optind - 1)];
    if (ch == '?') {
      UsageError(run, Refusal(run, arg, optopt));
      return std::nullopt;
    }
    // -C is the one option with an argument, which may not be empty either.
    if (ch == ':' || (ch == 'C' && *optarg == '\0')) {
      UsageError(run,
                 std::string(arg.starts_with("--") ? "--directory" : "-C") + " needs a directory");
      return std::nullopt;
    }
    if (ch == 'C') {
      c.chdirs.emplace_back(optarg);
    } else if (ch == kRaw) {
      c.raw = true;
    } else if (ch == kJson) {
      c.json = true;
    } else if (ch == kDryRun) {
      c.dryRun = true;
    } else if (const ActionOption* a = ActionFor(ch)) {
      const std::string name =
          asLong ? "--" + std::string(a->name) : "-" + std::string(1, static_cast<char>(ch));
      if (c.action != Action::kNone && c.action != a->action) {
        UsageError(run, c.actionName + " and " + name + " exclude each other");
        return std::nullopt;
      }
      c.action = a->action;
      c.actionName = name;
      if (optarg) c.operands.emplace_back(optarg);
    }
  }
  for (size_t k = static_cast<size_t>(optind); k + 1 < argv.size(); ++k)
    c.operands.emplace_back(argv[k]);

  if (c.action == Action::kNone) {
    if (!c.operands.empty())
      UsageError(run, "unexpected argument " + ShownArgument(run, c.operands[0]));
    else if (!c.chdirs.empty())
      UsageError(run, "-C DIR needs a script option");
    else if (c.raw || c.json || c.dryRun)
      UsageError(run, "no script option given");
    else
      UsageError(run, "no option given");
    return std::nullopt;
  }
  if (c.operands.size() > MostOperands(c.action)) {
    const size_t first = MostOperands(c.action);
    Unexpected(run, c.operands[first],
               first == 0 ? c.actionName : c.actionName + " " + c.operands[0]);
    return std::nullopt;
  }
  if (const std::optional<std::string> misfit = Misfit(c)) {
    UsageError(run, *misfit);
    return std::nullopt;
  }
  return c;
}

}  // namespace tova
