#pragma once

#include <filesystem>

namespace tova::test {

// What TOVA.CNF held, loaded as the program loads it, after saves in place killed part way.
struct KilledSaves {
  int runs = 0;
  int killed = 0;  // ended by the kill before the save was done
  int old = 0;     // the table as it was before the save
  int fresh = 0;   // the table saved
  int mixed = 0;   // neither (or no table at all)
  int tails = 0;   // old or new, with bytes after the last line the loader reads
};

// What TOVA.CNF holds before each save: the last table as a save writes it, the same without
// the line end of its last line, or only its first 40 lines (a hand-cut file).
enum class OldFile { kAsSaved, kNoFinalLineEnd, kShort };

// Saves a table of another length than the last `runs` times in dir, where TOVA.CNF has a second
// name so that every save rewrites it in place; each save runs in a child killed by SIGKILL
// at a random moment between the start of the save and the time a whole one takes.
KilledSaves KillSavesInPlace(const std::filesystem::path& dir, int runs, unsigned seed,
                             OldFile old = OldFile::kAsSaved);

}  // namespace tova::test
