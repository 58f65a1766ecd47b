#include "features/npctalk/npctalk_module.h"

NpcTalkModule& NpcTalkModule::Get() {
  static NpcTalkModule module;
  return module;
}
