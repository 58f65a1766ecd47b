// Code 169 sub-code 211: a batch of items gushes out of a spot on the map.
#include <string>

#include "features/map/pya_gushitem.h"
#include "handlers/handlers.h"
#include "shell/qm_stagectrl.h"
#include "features/map/map_module.h"

// u8 kind (1: out of the special NPC), u16 start x, u16 start y, then 9-byte
// item records (u16 item id, u16 count, u8 item kind, u16 target x, u16
// target y).
void OnGushItems(HandlerContext&, const std::string& rest) {
  if (!MapModule::Get().GushItems) MapModule::Get().GushItems = new TPya_GushItemMrg();
  MapModule::Get().GushItems->LoadFromText(rest);
}
