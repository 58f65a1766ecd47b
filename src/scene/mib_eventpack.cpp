#include "scene/mib_eventpack.h"

#include <cstdlib>

#include "assistant/gm_accounts.h"
#include "world/qm_role.h"

TMib_EventPack* EventPack = nullptr;

void TMib_EventPack::GmEventAnswer(const std::string& text) {
  if (!GmFlag || !qm_Role1 || !InGmSet(GmSet::Prompt, qm_Role1->FCharacterId)) return;
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return;
  GmEvent = std::atoi(text.c_str());
}
