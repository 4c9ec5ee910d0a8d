/*
 * Starts the lock holder program with its standard input and output on pipes and counts the lock
 * as held once the child has said so. A step that fails in the constructor just leaves holding()
 * false. Kill ends the child, and the destructor calls it before closing the pipes.
 */
#include "lock_holder.h"

#include <string>
#include <vector>

#include "platform/command_line_quote.h"
#include "windows/wide_text.h"

namespace tova::test {

LockHolder::LockHolder(const std::filesystem::path& path, Kind kind) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE childOut, childIn;
  if (!CreatePipe(&said_, &childOut, &inherit, 0)) return;
  if (!CreatePipe(&childIn, &input_, &inherit, 0)) return;
  // The child must not inherit these two ends: holding the write end of its own input, it would
  // never see that input end.
  SetHandleInformation(said_, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(input_, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = childIn;
  si.hStdOutput = childOut;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::vector<std::wstring> args{Widen(TOVA_LOCK_HOLDER)};
  if (kind == Kind::kWriters) args.push_back(L"--writers");
  args.push_back(path.wstring());
  std::wstring line = JoinCommandLine(args);
  const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &si, &process_);
  // With these copies left open, the read below would wait for ever on a child that ended without
  // a word.
  CloseHandle(childOut);
  CloseHandle(childIn);
  if (!started) return;
  char said[7] = {};
  DWORD got = 0;
  holding_ =
      ::ReadFile(said_, said, sizeof said, &got, nullptr) && std::string(said, got) == "locked\n";
}

void LockHolder::Kill() {
  if (!process_.hProcess) return;
  TerminateProcess(process_.hProcess, 1);
  WaitForSingleObject(process_.hProcess, INFINITE);
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
  // Emptied, so that a second call, as from the destructor, returns at once.
  process_ = {};
  holding_ = false;
}

LockHolder::~LockHolder() {
  Kill();
  for (HANDLE h : {said_, input_})
    if (h) CloseHandle(h);
}

}  // namespace tova::test
