/*
 * Works out where files live from three process-wide strings: the data folder, the assets folder
 * and the executable's path. The data folder is set explicitly, while the assets folder is
 * searched for on the first request and then kept. SetExecutable therefore has to run before the
 * first AssetDir or Asset call to influence that search.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {
std::string g_data;
std::string g_assets;
std::string g_exe;
}  // namespace

const std::string& Paths::DataDir() { return g_data; }

bool Paths::SetDataDir(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "cannot create data dir '" + dir + "': " + (ec ? ec.message() : "not a directory");
    return false;
  }
  // Stored as an absolute path, so a later change of working directory does not move the data
  // files.
  g_data = fs::absolute(dir).string();
  return true;
}

std::string Paths::Data(const std::string& file) { return (fs::path(g_data) / file).string(); }

const std::string& Paths::AssetDir() {
  if (g_assets.empty()) {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BALLQUEST_ASSETS"); env && *env) {
      g_assets = env;
    } else {
      // Installed: PREFIX/bin/ballquest and PREFIX/share/ballquest/assets. A build
      // tree keeps them beside the executable or one folder up (build/assets).
      fs::path exeDir = g_exe.empty() ? fs::current_path() : fs::path(g_exe).parent_path();
      const fs::path candidates[] = {exeDir / "assets", exeDir / ".." / "share" / "ballquest" / "assets",
                                     exeDir / ".." / "assets"};
      // Kept when no candidate exists, so the result is not empty and the search is not repeated.
      g_assets = candidates[0].string();
      for (const auto& c : candidates)
        if (std::error_code ec; fs::is_directory(c, ec)) {
          g_assets = fs::weakly_canonical(c, ec).string();
          break;
        }
    }
  }
  return g_assets;
}

// An empty string makes the next AssetDir call search again.
void Paths::SetAssetDir(const std::string& dir) { g_assets = dir; }

std::string Paths::Asset(const std::string& rel) { return (fs::path(AssetDir()) / rel).string(); }

void Paths::SetExecutable(const std::string& argv0) {
  std::error_code ec;
  // On Linux this link gives the real binary even when it was started through PATH or a symlink;
  // argv0 is used only if it cannot be resolved.
  auto p = fs::canonical("/proc/self/exe", ec);
  g_exe = ec ? argv0 : p.string();
}

}  // namespace engine
