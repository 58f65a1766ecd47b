/*
 * Both hooks start empty; calling an empty one throws, so test first.
 */
#include "world/role_item_lock.h"

std::function<bool()> RoleItemLocked;
std::function<bool(int32_t kind)> RoleCommandBlocked;
