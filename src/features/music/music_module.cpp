#include "features/music/music_module.h"

#include "features/music/music_state.h"

MusicState& MusicState::Get() {
  static MusicState state;
  return state;
}

MusicModule& MusicModule::Get() {
  static MusicModule module;
  return module;
}

MusicModule::MusicModule() { MusicState::Get(); }
