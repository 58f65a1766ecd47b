// The gushing items in the map view: the flying items enter the frame's draw
// list and are drawn in its painter's order.
#include "features/map/map_module.h"

#include <functional>

#include "features/map/pya_gushitem.h"
#include "world/mapview_hooks.h"
#include "world/qm_gditemmanager.h"

namespace {

// The map view's object hooks, each keeping the one it was installed over.
struct GushAddObjects {
  std::function<void(uint8_t, int32_t, int32_t)> Next;
  void operator()(uint8_t kind, int32_t ox, int32_t oy) const {
    if (Next) Next(kind, ox, oy);
    MapModule::Get().AddGushItemsToDrawList(ox, oy);
  }
};

struct GushDrawObject {
  std::function<void(TObject*, int32_t, int32_t, Tqm_MemSur&)> Next;
  void operator()(TObject* object, int32_t ox, int32_t oy, Tqm_MemSur& dest) const {
    if (const auto* item = dynamic_cast<const TPya_GushItem*>(object)) item->DrawAt(ox, oy);
    else if (Next) Next(object, ox, oy, dest);
  }
};

}  // namespace

void MapModule::WireGushItemsView() {
  Tqm_MapViewHooks& h = MapViewHooks;
  if (!h.AddObjects.target<GushAddObjects>()) h.AddObjects = GushAddObjects{h.AddObjects};
  if (!h.DrawForeignObject.target<GushDrawObject>()) h.DrawForeignObject = GushDrawObject{h.DrawForeignObject};
  // An item the server takes off the ground that no ground item holds may
  // still be flying: it is taken out of the air.
  GdItemHooks.RemoveGushItem = [](uint16_t itemId, uint16_t value, uint16_t x, uint16_t y, uint8_t itemByte) {
    return MapModule::Get().RemoveFlyingItem(itemId, value, x, y, itemByte);
  };
}
