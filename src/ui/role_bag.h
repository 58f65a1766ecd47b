// The own role's first four item containers as an item grid's four-tab bag
// shows them (every slot in use, in slot order).
#pragma once
#include "graphics/widgets/drel_grid.h"

GridContainers OwnRoleBag();
