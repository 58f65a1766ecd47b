// What the sea's received files share: the sea zone's equipment list.
#pragma once
#include <string>

struct HandlerContext;

// Rebuilds the boat manager's sea-zone equipment from a list: u16 count,
// then 9-byte records (kind, x, y, strength).
void ReadSeaZoneEquipment(HandlerContext& ctx, const std::string& payload);
