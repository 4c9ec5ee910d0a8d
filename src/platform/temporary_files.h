#pragma once

#include <string_view>

namespace tova {

// The names of the temporary files being written, which a fatal signal removes: a handler can
// reach nothing but globals, so they are kept here, process-wide. A name is reserved before its
// file is made and is live only once the file exists.

// A slot for the name, or -1 when every slot is taken (that file is then left to the next
// writer to the same place, which removes what nobody writes any more).
int ReserveTemporaryName(std::string_view name);
// The file of the slot now exists: a fatal signal removes it. Only what a handler may use.
void MarkTemporaryLive(int slot);
// The file has another name, is removed or closed: the slot is free again.
void ReleaseTemporaryName(int slot);

// Removes every live temporary file. Only what a signal handler may use; for the last moments
// of a process (a fatal signal, std::terminate).
void RemoveTemporaryFilesNow();

}  // namespace tova
