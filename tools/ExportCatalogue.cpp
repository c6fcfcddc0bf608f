// export_catalogue: writes the level element catalogue (every class a Tiled
// object may have, with its fields and defaults) for the Tiled editor, so a
// designer sees the same classes and fields the level loader accepts:
//   DIR/ballquest.tiled-project          Tiled 1.10 and newer (classes)
//   DIR/objecttypes.xml                  Tiled 1.8 (Debian 12): object types
//   DIR/ballquest-tiled-1.8.tiled-project  a Tiled 1.8 project that uses them
//   docs/elements.md                     the element reference (default DIR only)
//
//   export_catalogue [DIR]   (default: assets/levels)
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/GameBootstrap.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "level/ElementRegistry.h"

int main(int argc, char** argv) {
  engine::Paths::SetExecutable(argv[0]);
  game::RegisterGame();  // every module's elements join the catalogue
  std::string dir = argc > 1 ? argv[1] : engine::Paths::Asset("levels");
  std::string error;
  auto fail = [](const std::string& what) {
    std::cerr << "export_catalogue: " << what << '\n';
    return 1;
  };
  if (!engine::JsonUtil::WriteFile(dir + "/ballquest.tiled-project", game::ElementRegistry::ExportTiledProject(), error, 4))
    return fail(error);
  {
    std::ofstream xml(dir + "/objecttypes.xml", std::ios::binary | std::ios::trunc);
    xml << game::ElementRegistry::ExportTiledObjectTypes();
    if (!xml.flush()) return fail(dir + "/objecttypes.xml: cannot write");
  }
  if (!engine::JsonUtil::WriteFile(dir + "/ballquest-tiled-1.8.tiled-project",
                                   game::ElementRegistry::ExportTiled18Project("objecttypes.xml"), error, 4))
    return fail(error);
  // The element reference beside the level docs (docs/ next to assets/).
  std::error_code ec;
  std::filesystem::path docs = std::filesystem::canonical(dir, ec).parent_path().parent_path() / "docs";
  if (argc <= 1 && std::filesystem::is_directory(docs)) {
    std::ofstream md(docs / "elements.md", std::ios::binary | std::ios::trunc);
    md << game::ElementRegistry::ExportReference();
    if (!md.flush()) return fail((docs / "elements.md").string() + ": cannot write");
  }
  std::cout << "wrote the catalogue to " << dir << " (" << game::ElementRegistry::All().size() << " classes)\n";
  return 0;
}
