#pragma once

#include <string>

namespace tova {

// The names of the temporary files this process has open (CreateTemporary's), kept where the
// end of a run by a console event finds them.
void AddTemporaryName(const std::wstring& name);
void ForgetTemporaryName(const std::wstring& name);

// Removes the temporary files still open, from any thread: what the end of a run by a console
// event (Ctrl-C, Ctrl-Break, the window closed) does first.
void RemoveOpenTemporaryFiles();

}  // namespace tova
