// The client's own small menus and lists in the shared list window (list
// family 255): the friends on line (101), the ship trade menu (105), the
// sect items menu (106), the automatic reconnection warning (108), the bag
// menu (121) and the time queries (138), which take no payload; and the
// name question of a sect command with the members' names to pick from
// (107, fed by the sect's name list).
#pragma once
#include <cstdint>

#include "base/qm_fieldreader.h"

namespace list_pages {

void ShowLocalPage(uint8_t page, FieldReader& r);

}  // namespace list_pages
