/*
 * Turns a configured command line into words and runs them as a child process on this one's
 * console and standard streams. MainCommandOf makes the word list; StartAndWait joins it again,
 * sends batch files through the command interpreter and blocks until the child ends. A failed
 * start comes back as the Status, the child's own result only in exitCode.
 */
#include "windows/process_start.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cwctype>

#include "platform/command_line_quote.h"
#include "windows/windows_errors.h"

namespace tova {
namespace {

// Only s is folded to lower case, so tail must already be in lower case.
bool EndsWithNoCase(const std::wstring& s, std::wstring_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::towlower(s[s.size() - tail.size() + i]) != tail[i]) return false;
  return true;
}

// The child answers Ctrl-C and Ctrl-Break; this process waits for it.
BOOL WINAPI LeaveToChild(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

std::wstring CommandInterpreter() {
  wchar_t path[MAX_PATH];
  DWORD n = GetEnvironmentVariableW(L"ComSpec", path, MAX_PATH);
  // 0 means no value, and MAX_PATH or more is the size needed, with no usable path in the buffer;
  // both fall through to the system directory.
  if (n > 0 && n < MAX_PATH) return path;
  UINT m = GetSystemDirectoryW(path, MAX_PATH);
  return std::wstring(path, m) + L"\\cmd.exe";
}

void InheritStandardHandles(STARTUPINFOW& si) {
  si.dwFlags |= STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  for (HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
    if (h && h != INVALID_HANDLE_VALUE)
      SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

}  // namespace

std::vector<std::wstring> MainCommandOf(const wchar_t* tovaMain) {
  std::wstring line = tovaMain ? tovaMain : L"";
  // CommandLineToArgvW answers an empty line with this program's own path, so blank input is
  // caught first.
  if (line.find_first_not_of(L" \t\r\n") == std::wstring::npos) return {L"TOVA.EXE"};
  int count = 0;
  wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
  if (!words) return {L"TOVA.EXE"};
  std::vector<std::wstring> command(words, words + count);
  LocalFree(words);
  return command;
}

// command must hold at least one word, as front() is read at once.
Status StartAndWait(const std::vector<std::wstring>& command, unsigned long& exitCode) {
  std::wstring application, line = JoinCommandLine(command);
  if (EndsWithNoCase(command.front(), L".bat") || EndsWithNoCase(command.front(), L".cmd")) {
    // cmd.exe takes everything after /c as its own line; /s strips the outer quotes only.
    application = CommandInterpreter();
    line = L"cmd.exe /d /s /c \"" + line + L"\"";
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  InheritStandardHandles(si);
  PROCESS_INFORMATION pi{};
  // With no application given, Windows takes the program from the line's first word. The line must
  // be writable, as CreateProcessW may change it.
  if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), line.data(), nullptr,
                      nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
    return LastErrorStatus();
  CloseHandle(pi.hThread);
  SetConsoleCtrlHandler(LeaveToChild, TRUE);
  WaitForSingleObject(pi.hProcess, INFINITE);
  SetConsoleCtrlHandler(LeaveToChild, FALSE);
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  exitCode = code;
  return Status{};
}

}  // namespace tova
