/*
 * Turns a JSON asset into a list of resource items: Load fetches the document and FromJson checks
 * and converts it, returning either the complete list or an error, not a partial list.
 */
#include "core/ResourceItemCollection.h"

#include "engine/core/Resources.h"

namespace game {

std::optional<ResourceItemCollection> ResourceItemCollection::Load(const std::string& path, std::string& error) {
  auto json = engine::Resources::LoadJson(path, error);
  if (!json) return std::nullopt;
  // The extension is added here only to name the file in messages; LoadJson gets the bare path.
  return FromJson(*json, path + ".json", error);
}

std::optional<ResourceItemCollection> ResourceItemCollection::FromJson(const engine::Json& json,
                                                                       const std::string& file, std::string& error) {
  DataAssetReader reader(file);
  ResourceItemCollection collection;
  if (const engine::Json* items = reader.Member(json, "", "items", true)) {
    if (!items->is_array()) reader.Fail("items", "expected an array");
    else
      for (size_t i = 0; i < items->size(); ++i)
        collection.items.push_back(ResourceItem::FromJson((*items)[i], reader, DataAssetReader::Index("items", i)));
  }
  // Checked after the loop, since a bad item is recorded in the reader without stopping it. An
  // empty array passes and gives an empty collection.
  if (!reader.ok()) {
    error = reader.error();
    return std::nullopt;
  }
  return collection;
}

}  // namespace game
