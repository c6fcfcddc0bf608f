/*
 * Copies reward entries and reads them from JSON, with the reader given the item's field path so
 * that problems can be located.
 */
#include "core/ResourceItem.h"

namespace game {

// Fields are copied one by one, so a new field that belongs to the grant must be added here or
// clones carry its default.
ResourceItem ResourceItem::Clone() const {
  ResourceItem copy;
  copy.type = type;
  copy.detail = detail;
  copy.quantity = quantity;
  copy.countable = countable;
  copy.spine = spine;
  copy.spriteUI = spriteUI;
  return copy;
}

ResourceItem ResourceItem::FromJson(const engine::Json& json, DataAssetReader& reader, const std::string& field) {
  ResourceItem item;
  // The final true marks the field as required; the calls below omit it.
  reader.Type(json, field, "type", item.type, true);
  reader.Detail(json, field, "detail", item.detail);
  reader.Int(json, field, "quantity", item.quantity);
  reader.Int(json, field, "price", item.price);
  reader.Bool(json, field, "countable", item.countable);
  reader.Int(json, field, "adsPrice", item.adsPrice);
  reader.String(json, field, "spine", item.spine);
  reader.String(json, field, "spriteUI", item.spriteUI);
  reader.Int(json, field, "level", item.level);
  return item;
}

}  // namespace game
