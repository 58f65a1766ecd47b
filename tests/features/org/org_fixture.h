// The shared questions and the lists window with their neighbours: a
// recording canvas and window manager, the common dialogs, the settings
// object, the own role (id 1234) with its man, players in view, the command
// panel, the message log, a message builder that keeps what it sends, and a
// private program folder with a data folder "share" inside (no prlfile
// folder yet). Everything is given back after each test.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/org/drel_stoplisten.h"
#include "features/skills/pelk_highlevelskill.h"
#include "graphics/mrgfile.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "protocol/qm_accountfiles.h"
#include "protocol/qm_gameset.h"
#include "protocol/qm_msgsender.h"
#include "shell/ui_wiring.h"
#include "support/file_bytes.h"
#include "support/players.h"
#include "support/scratch_folder.h"
#include "support/views/org_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace org_test {

inline std::string FileBytes(const std::string& path) {
  return test_support::FileText(path);
}
inline void PutFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// Bytes of the given values.
inline std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}
// A short string field: length byte, text, zeros up to the capacity.
inline std::string Field(const std::string& text, size_t capacity, int lengthByte = -1) {
  std::string out(1, static_cast<char>(lengthByte >= 0 ? lengthByte : static_cast<int>(text.size())));
  out += text.substr(0, capacity);
  out.append(capacity - std::min(text.size(), capacity), '\0');
  return out;
}
inline std::string StopRec(int32_t id, const std::string& name) {
  return PackLong(static_cast<uint32_t>(id)) + Field(name, 16);
}
inline std::string FriendRecBytes(const std::string& mark, const std::string& name, int32_t id, int nameLength = -1) {
  return Field(mark, 2) + Field(name, 16, nameLength) + PackLong(static_cast<uint32_t>(id)) + std::string(21, '\0');
}

class OrgTest : public widget_test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // What the features add to the shared windows, as at the game stage's start.
    WireSharedWindows();
    root = test_support::MakeScratchFolder("orgwin");
    share = root + "/share";
    std::filesystem::create_directories(share);
    savedProgramFolder = platform::ProgramFolder();
    platform::SetProgramFolder(root);
    globals.Set(ShareFolder, share + "/");
    globals.Set(qm_GameSet, &settings);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(ManManager, &men);
    globals.Set(qm_OrgManager, &orgs);
    globals.Set(qm_CommandForm, &commands);
    globals.Set(qm_Cursor, &cursor);
    SkillsView().SetHighLevelSkill(&skill);
    globals.Set(TextInputForm, &question);
    globals.Set(qm_OKCancelForm, &yesNo);
    globals.Keep(DrelTextInputForm);
    role.SetCharacterId(1234);
    men.CreateOwnMan(1234, 500, 500);
    test_support::AddPlayers(players, {{1234, "me"}, {501, "Pal"}, {250, "Low"}, {777, "Far"}});
    log = std::make_unique<Tqm_NoteForm>();
    globals.Set(qm_NoteForm, log.get());
    handler.AddForm(&question);
    handler.AddForm(&yesNo);
    handler.RegisterModalDialog(&question, true, [this] { question.Cancel(); });
    handler.RegisterModalDialog(&yesNo, true, [this] { yesNo.Cancel(); });
  }
  void TearDown() override {
    // Windows still open are freed as the toolkit's end frees them.
    delete DrelTextInputForm;
    handler.ResetForms();
    handler.Forget(&question);
    handler.Forget(&yesNo);
    log.reset();
    WidgetTest::TearDown();
    platform::SetProgramFolder(savedProgramFolder);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::string Prl(accountfiles::AccountFile file) const { return accountfiles::PrlPath(file, 1234); }
  std::vector<std::string> Notes() const {
    std::vector<std::string> out;
    for (const auto& n : log->Notices) out.push_back(n.text);
    return out;
  }
  // The next tick of the window manager: closed windows are freed.
  void Tick() { handler.ResetForms(); }

  std::string root, share, savedProgramFolder;
  Tqm_GameSet settings;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  Tqm_Role role;
  Tqm_PlayerManager players;
  Tqm_ManManager men;
  Tqm_OrgManager orgs;
  Tqm_CommandForm commands;
  Tqm_Cursor cursor;
  TPelk_HighLevelSkill skill;
  Tqm_TextInputForm question;
  Tqm_OKCancelForm yesNo;
  std::unique_ptr<Tqm_NoteForm> log;
};

}  // namespace org_test
