#include "world/qm_factionmanager.h"

Tqm_FactionManager* FactionManager = nullptr;

const Tqm_FactionManager::Entry* Tqm_FactionManager::Find(uint16_t school) const {
  for (const Entry& e : Schools)
    if (e.School == school && school != 0) return &e;
  return nullptr;
}
