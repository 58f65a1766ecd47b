#include "features/minigames/minigames_module.h"

MiniGamesModule& MiniGamesModule::Get() {
  static MiniGamesModule module;
  return module;
}
