#include "world/qm_manmanager.h"

Tqm_ManManager* ManManager = nullptr;

Tqm_Man* OwnMan() { return ManManager ? ManManager->OwnMan : nullptr; }

void MapObjectDblClick(TObject* object) { (void)object; }
