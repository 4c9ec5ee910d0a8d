// Backup and restore of the data files by the real program on a real (tmux) terminal, with
// temporary directories standing for the drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "e2e/tmux_session.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kMainPrompt = "Enter '1st LETTER' Of Your Selection:";
const std::string kBackupPrompt = "Make Your Selection: (A/B/C):";
const std::string kCopyThisFile = "COPY THIS FILE? (Y/N):";
const std::string kDiskQuestion = "IS THE CORRECT DISK INSTALLED? (Y/N):";

// Bytes of every value, CR LF and control bytes among them, as a data file holds them.
std::string DataBytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xff);
  return bytes;
}

class DataFilesOnATerminal : public ::testing::Test {
 protected:
  DataFilesOnATerminal() {
    WriteFile(work / "CUSTOMER.RAN", customers);
    WriteFile(work / "INVOICE.RAN", invoices);
  }
  // The program at its backup menu, run in dir with the given drives.
  void OpenBackupMenu(const fs::path& dir, std::vector<std::string> drives) {
    TmuxSession::Options options;
    options.workDir = dir;
    options.env = std::move(drives);
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{kBinary}, options);
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kMainPrompt)) << Screen();
    tmux->Text("b");
    ASSERT_TRUE(tmux->WaitForAt(15, 25, kBackupPrompt)) << Screen();
  }
  // Choice B, both files; ends at the backup menu.
  void InsureBothFiles(char drive) {
    tmux->Text("b");
    const std::string ready = std::string("READY TO COPY 'CUSTOMER.RAN' TO DRIVE ") + drive + ":";
    ASSERT_TRUE(tmux->WaitForAt(13, 20, ready)) << Screen();
    ASSERT_TRUE(tmux->WaitForAt(17, 29, kCopyThisFile)) << Screen();
    tmux->Text("y");
    ASSERT_TRUE(tmux->WaitForAt(13, 20, "READY TO COPY 'INVOICE.RAN'")) << Screen();
    tmux->Text("y");
    ASSERT_TRUE(tmux->WaitForAt(15, 22, "COMPLETED SUCCESSFUL BACKUP OF FILES")) << Screen();
    tmux->Keys({"Enter"});
    ASSERT_TRUE(tmux->WaitForAt(15, 25, kBackupPrompt)) << Screen();
  }
  // One file of choice C answered yes, up to the disk question over the listing.
  void RestoreYes(int row, const std::string& question) {
    ASSERT_TRUE(tmux->WaitForAt(row, 24, question)) << Screen();
    tmux->Text("y");
    ASSERT_TRUE(tmux->WaitForAt(15, 21, kDiskQuestion)) << Screen();
  }
  void LeaveAndExit() {
    tmux->Keys({"F1"});
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kMainPrompt)) << Screen();
    tmux->Keys({"F10"});
    ASSERT_TRUE(tmux->WaitForEnd()) << Screen();
  }
  std::string Screen() { return tmux->Dump(); }

  TempDir work;
  TempDir driveA;
  TempDir driveB;
  const std::string customers = DataBytes(5000, 1);
  const std::string invoices = DataBytes(4096, 2);
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(DataFilesOnATerminal, InsuranceCopiesToDriveAAndARestoreBack) {
  OpenBackupMenu(work.path(), {"TOVA_DRIVE_A=" + driveA.path().string()});
  InsureBothFiles('A');
  EXPECT_EQ(ReadFile(driveA / "CUSTOMER.RAN"), customers);
  EXPECT_EQ(ReadFile(driveA / "INVOICE.RAN"), invoices);

  WriteFile(work / "CUSTOMER.RAN", "damaged");
  fs::remove(work / "INVOICE.RAN");
  tmux->Text("c");
  RestoreYes(17, "Copy A:CUSTOMER.RAN File? (Y/N):");
  EXPECT_TRUE(tmux->WaitFor("INVOICE.RAN")) << "the drive's files are listed: " << Screen();
  tmux->Text("y");
  RestoreYes(18, "Copy A:INVOICE.RAN File?  (Y/N):");
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForAt(19, 22, "BACKUPS COMPLETE - NO ERRORS DETECTED")) << Screen();
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForAt(15, 25, kBackupPrompt)) << Screen();
  LeaveAndExit();
  EXPECT_EQ(ReadFile(work / "CUSTOMER.RAN"), customers);
  EXPECT_EQ(ReadFile(work / "INVOICE.RAN"), invoices);
}

TEST_F(DataFilesOnATerminal, RunningFromDriveACopiesToDriveB) {
  WriteFile(driveA / "CUSTOMER.RAN", customers);
  WriteFile(driveA / "INVOICE.RAN", invoices);
  OpenBackupMenu(driveA.path(), {"TOVA_DRIVE_A=" + driveA.path().string(),
                                 "TOVA_DRIVE_B=" + driveB.path().string()});
  InsureBothFiles('B');
  LeaveAndExit();
  EXPECT_EQ(ReadFile(driveB / "CUSTOMER.RAN"), customers);
  EXPECT_EQ(ReadFile(driveB / "INVOICE.RAN"), invoices);
}

// The insurance copy reads as a file and then fails with an I/O error: the program's own memory
// at address 0, a backup disk gone bad.
TEST_F(DataFilesOnATerminal, RestoreFromAnUnreadableBackupLeavesTheDataFileAsItWas) {
  fs::create_symlink("/proc/self/mem", driveA / "CUSTOMER.RAN");
  OpenBackupMenu(work.path(), {"TOVA_DRIVE_A=" + driveA.path().string()});
  tmux->Text("c");
  RestoreYes(17, "Copy A:CUSTOMER.RAN File? (Y/N):");
  tmux->Text("y");
  ASSERT_TRUE(tmux->WaitForAt(23, 22, " COPY FAILURE - UNABLE TO COPY FILE: ")) << Screen();
  tmux->Keys({"Enter"});
  ASSERT_TRUE(tmux->WaitForAt(15, 25, kBackupPrompt)) << Screen();
  LeaveAndExit();
  EXPECT_EQ(ReadFile(work / "CUSTOMER.RAN"), customers);
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(work.path())) ++entries;
  EXPECT_EQ(entries, 3u) << "the two data files and TOVA.CNF, no temporary file";
}

}  // namespace
}  // namespace tova::test
