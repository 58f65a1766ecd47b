#include "world/qm_manmanager.h"

Tqm_ManManager* ManManager = nullptr;

void MapObjectDblClick(TObject* object) { (void)object; }
