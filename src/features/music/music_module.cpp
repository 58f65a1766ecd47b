#include "features/music/music_module.h"

MusicModule& MusicModule::Get() {
  static MusicModule module;
  return module;
}
