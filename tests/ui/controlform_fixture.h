// The control panel in a game stage of its own: the recording canvas and the
// window manager, a message builder that records what it sends, the message
// log, the settings, the own role and character (id 7, "我", on map 8000),
// two players on line (id 7 and "阿青" 31) and a banned-word list.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "gamedata/dirty_word.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/widget_fixture.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/ui_wiring.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "support/players.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

using test_support::Hex;

class ControlFormTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // What the features add to the shared windows, as at the game stage's start.
    WireSharedWindows();
    globals.Set(qm_NowTime, 100000u);
    globals.Set(Commute, &link);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_Role1, &role);
    globals.Set(ManManager, &men);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_NoteForm, &log);
    globals.Keep(ExtraChannelEnabled);
    men.CreateOwnMan(7, 100, 200);
    men.OwnMan->Name = "我";
    men.OwnMan->MapNo = 8000;
    test_support::AddPlayers(players, {Tqm_Player(7, "我"), Tqm_Player(31, "阿青")});
    settings.ChannelSwitchBytes.fill(1);
    saved = std::move(gamedata::BannedWordList);
    gamedata::BannedWordList = std::make_unique<gamedata::NJL_DirtyWord>();
    gamedata::BannedWordList->Add("bad");
    panel = std::make_unique<Tqm_ControlForm>();
    sender.ChatLine = panel->ChatEdit;
    globals.Set(qm_ControlForm, panel.get());
  }
  void TearDown() override {
    globals.Restore();
    panel.reset();
    gamedata::BannedWordList = std::move(saved);
    WidgetTest::TearDown();
  }

  // Types a line, presses Enter (2 s after the last accepted line).
  void Say(int32_t channel, const std::string& text) {
    panel->ChannelButton.SetChoice(channel);
    panel->ChatEdit->SetText(text);
    qm_NowTime += 2000;
    panel->SendChatLine();
  }
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& n : log.Notices) out.push_back(n.text);
    return out;
  }
  std::string LastTalkLine() const { return log.FullTextCount ? log.FullTexts[log.FullTextCount - 1] : ""; }
  std::vector<std::string> SentHex() const {
    std::vector<std::string> out;
    for (const std::string& m : sent) out.push_back(Hex(m));
    return out;
  }

  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Commute link;
  Tqm_GameSet settings;
  Tqm_Role role;
  Tqm_ManManager men;
  Tqm_PlayerManager players;
  Tqm_NoteForm log;
  std::unique_ptr<gamedata::NJL_DirtyWord> saved;
  std::unique_ptr<Tqm_ControlForm> panel;
};
