#include "features/music/music_module.h"

#include "features/music/music_state.h"
#include "protocol/qm_musicchoice.h"
#include "scene/qm_scenectrl.h"

MusicState::MusicState() {
  // A scene change keeps playing the music the player chose.
  SceneHooks.ChosenMusic = [] { return MusicChoice.Custom != 0 ? MusicChoice.Name : std::string(); };
}

MusicState& MusicState::Get() {
  static MusicState state;
  return state;
}

MusicModule& MusicModule::Get() {
  static MusicModule module;
  return module;
}

MusicModule::MusicModule() { MusicState::Get(); }
