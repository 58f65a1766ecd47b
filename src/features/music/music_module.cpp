/*
 * Builds the music feature's state, which hooks the kept choice into scene changes, and passes the
 * window operations on to the form functions.
 */
#include "features/music/music_module.h"

#include <utility>

#include "features/music/b_setbackmusicform.h"
#include "features/music/music_state.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/qm_musicchoice.h"
#include "scene/qm_scenectrl.h"

MusicState::MusicState() {
  // A scene change keeps playing the music the player chose.
  SceneHooks.ChosenMusic = [] { return MusicChoice.Custom != 0 ? MusicChoice.Name : std::string(); };
}

// Defined here, where MusicState is complete; unique_ptr cannot delete it from the header's
// forward declaration.
MusicModule::~MusicModule() = default;

MusicModule::MusicModule() {
  state_ = std::make_unique<MusicState>();
}

void MusicModule::WireMusicKind(std::function<int()> musicKind) { MusicFormHooks.MusicKind = std::move(musicKind); }

void MusicModule::UnwireMusicKind() { MusicFormHooks = TMusicFormHooks{}; }

void MusicModule::OpenMusicChoice() {
  OpenMusicForm();
  ActivateMusicForm();
}

void MusicModule::CloseMusicChoice() { CloseMusicForm(); }
