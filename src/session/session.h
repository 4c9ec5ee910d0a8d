#pragma once

#include <filesystem>
#include <utility>

#include "editors/setting_rules.h"
#include "files/file_system.h"
#include "screen/ui.h"
#include "session/services.h"
#include "settings/settings.h"
#include "settings/settings_merge.h"

namespace tova {

// The state shared by the whole run: the settings table, the keys and result codes of the
// primitives (through Ui), the working directory and the platform services in use.
struct Session : Ui {
  Session(Console& c, std::filesystem::path dir, FileSystem& fileSystem)
      : Ui(c), workDir(std::move(dir)), files(fileSystem) {
    settingsFile.untouched = &UntouchedStoredValue;
  }

  Settings settings;
  // The table as last loaded or saved: a save merges over it.
  SharedSettingsFile settingsFile;
  std::filesystem::path workDir;  // where TOVA.CNF and the data files live
  FileSystem& files;
  DriveMap drives;
  Printer* printer = nullptr;
  DirectoryLister* lister = nullptr;
};

}  // namespace tova
