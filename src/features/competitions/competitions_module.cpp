#include "features/competitions/competitions_module.h"

CompetitionsModule& CompetitionsModule::Get() {
  static CompetitionsModule module;
  return module;
}
