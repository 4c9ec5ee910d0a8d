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

// Saves a table of another length than the last `runs` times in dir, where TOVA.CNF has a second
// name so that every save rewrites it in place; each save runs in a child killed by SIGKILL
// at a random moment between the start of the save and the time a whole one takes.
KilledSaves KillSavesInPlace(const std::filesystem::path& dir, int runs, unsigned seed);

}  // namespace tova::test
