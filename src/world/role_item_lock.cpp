#include "world/role_item_lock.h"

std::function<bool()> RoleItemLocked;
