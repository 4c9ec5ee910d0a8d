#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "session/services.h"

namespace tova {

struct Session;

// What the data-file services need: the file system, the working directory and the drive map.
struct DataPlaces {
  FileSystem& files;
  const std::filesystem::path& workDir;
  const DriveMap& drives;
};
DataPlaces PlacesOf(Session& session);

// The services through which the data files are tested, copied and deleted and the drives
// tested. Each returns its result. A name "X:NAME"
// is NAME in the directory of drive X; any other name is relative to the working directory.
// Names longer than 79 characters are cut to 79. Failures are result numbers in the PC
// numbering (2 file not found, 3 path not found, 5 access denied, 21 drive not ready, ...);
// nothing prompts and nothing ends the program. A file that nobody may write to is read-only:
// it is neither deleted (5) nor overwritten by a copy (-1).

// The PC's TRUE: all bits set. The screens compare the answer with 0, so it must stay -1.
constexpr int kPcTrue = -1;

// kPcTrue when the file exists and can be opened for reading; 0 otherwise (directories
// included).
int FileExists(const DataPlaces& places, std::string_view name);

// 0 deleted; 3 empty name; otherwise the failure number.
int DeleteFile(const DataPlaces& places, std::string_view name);

// 0 copied, with the source's last-modified time; 3 empty source name; the failure number
// when the source cannot be opened; -1 for every failure after that. The copy is built in a
// temporary file beside the destination, flushed, read back from the device and compared with
// the source (FileSystem::CheckCopy), and renamed over the destination only when it is the
// same and the source did not change meanwhile (its size and modification time), so a failed
// or bad copy leaves any old destination exactly as it was.
int CopyFile(const DataPlaces& places, std::string_view source, std::string_view destination);

// For the drive named by the first character (empty: the current drive): 0 present and
// readable; 1 bad disk (its directory cannot be read); 2 door open (its directory is missing);
// 3 no such drive (no directory mapped to the letter).
int DriveStatus(const DataPlaces& places, std::string_view drive);

// Replaces the first character of letter, if it has one, by the current drive's letter: the
// drive whose directory holds the working directory, else C.
void CurrentDrive(const DataPlaces& places, std::string& letter);

// The PC failure number for a failure code (status/error_code.h) of an operation on path.
int FailureNumber(FileSystem& files, int error, const std::filesystem::path& path);

}  // namespace tova
