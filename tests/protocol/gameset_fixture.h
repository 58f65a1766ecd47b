// A settings object with the neighbours it talks to: a message builder whose
// messages stay in a connection's queue, the control panel, the scene
// controller, the own role, the players in view and the stage controller;
// a private program folder with a data folder "share" inside. Everything is
// restored after each test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/mrgfile.h"
#include "graphics/sound_manager.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "protocol/qm_musicchoice.h"
#include "scene/qm_scenectrl.h"
#include "shell/qm_stagectrl.h"
#include "support/file_bytes.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/scratch_folder.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

using test_support::Hex;


inline std::string ReadAll(const std::string& path) {
  return test_support::FileText(path);
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GameSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = test_support::MakeScratchFolder("gameset");
    share = root + "/share";
    std::filesystem::create_directories(share);
    savedProgramFolder = platform::ProgramFolder();
    savedShare = ShareFolder;
    platform::SetProgramFolder(root);
    ShareFolder = share + "/";
    globals.Set(qm_GameSet, &set);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_ControlForm, &panel);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_StageCtrl, &stage);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(ManManager, &manManager);
    role.SetCharacterId(1234);
    MusicChoice = {};
    LastMusicName.clear();
    CurrentMusicName.clear();
  }
  void TearDown() override {
    SoundManager.reset();
    MusicChoice = {};
    CurrentMusicName.clear();
    globals.Restore();
    ShareFolder = savedShare;
    platform::SetProgramFolder(savedProgramFolder);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The messages queued on the connection, oldest first; the queue is emptied.
  std::vector<std::string> Sent() {
    std::vector<std::string> out(link.NormalQueue.begin(), link.NormalQueue.end());
    out.insert(out.end(), link.PriorityQueue.begin(), link.PriorityQueue.end());
    link.NormalQueue.clear();
    link.PriorityQueue.clear();
    return out;
  }

  // A sound manager without archives or sound card.
  void MakeSoundManager() {
    SoundManager = std::make_unique<TsoundForm>(std::vector<std::unique_ptr<Tqm_MrgFile>>{},
                                                platform::AudioBackend::Recording);
  }

  std::string Prl(accountfiles::AccountFile file) { return accountfiles::PrlPath(file, role.FCharacterId); }

  std::string root, share, savedProgramFolder, savedShare;
  Tqm_Commute link;
  Tqm_MsgSender sender{link};
  Tqm_GameSet set;
  Tqm_ControlForm panel;
  Tqm_SceneCtrl scene;
  Tqm_Role role;
  Tqm_PlayerManager players;
  Tqm_StageCtrl stage;
  Tqm_NoteForm notes;
  Tqm_ManManager manManager;
  test_support::SavedGlobals globals;
};
