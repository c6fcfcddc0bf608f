// export_catalogue: writes the level element catalogue (every class a Tiled
// object may have, with its fields and defaults) as a Tiled project file, so
// a designer sees the same classes and fields the level loader accepts.
//
//   export_catalogue [OUTPUT.tiled-project]   (default: assets/levels/ballquest.tiled-project)
#include <iostream>

#include "app/GameBootstrap.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "level/ElementRegistry.h"

int main(int argc, char** argv) {
  engine::Paths::SetExecutable(argv[0]);
  game::RegisterGame();  // every module's elements join the catalogue
  std::string out = argc > 1 ? argv[1] : engine::Paths::Asset("levels/ballquest.tiled-project");
  std::string error;
  if (!engine::JsonUtil::WriteFile(out, game::ElementRegistry::ExportTiledProject(), error, 4)) {
    std::cerr << "export_catalogue: " << error << '\n';
    return 1;
  }
  std::cout << "wrote " << out << " (" << game::ElementRegistry::All().size() << " classes)\n";
  return 0;
}
