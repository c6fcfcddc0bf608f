#pragma once
// Where the game keeps its files: the data dir (store, logs, analytics) and the
// read-only assets folder.
#include <string>

namespace engine {

class Paths {
 public:
  /// The data dir; empty until SetDataDir. Created on set.
  static const std::string& DataDir();
  /// Sets and creates the data dir. Returns false (with a reason) if it cannot be made.
  static bool SetDataDir(const std::string& dir, std::string& error);
  /// A file inside the data dir.
  static std::string Data(const std::string& file);

  /// The assets folder: $BALLQUEST_ASSETS (development override), else "assets"
  /// beside the executable, else ../share/ballquest/assets (an installed tree),
  /// else ../assets (the build tree's link to the source assets).
  static const std::string& AssetDir();
  static void SetAssetDir(const std::string& dir);
  static std::string Asset(const std::string& relativePath);
  /// Records argv[0] so the assets beside an installed executable are found.
  static void SetExecutable(const std::string& argv0);
};

}  // namespace engine
