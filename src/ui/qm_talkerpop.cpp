#include "ui/qm_talkerpop.h"

Tqm_TalkerPop* qm_TalkerPop = nullptr;

void Tqm_TalkerPop::AddTalker(int32_t id, const std::string& name) {
  for (const Talker& t : Talkers)
    if (t.Id == id) return;
  if (Talkers.size() >= kCapacity) Talkers.erase(Talkers.begin());
  Talkers.push_back({id, name});
}
