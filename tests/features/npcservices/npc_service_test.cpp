// The NPC services: every service code against a recording message builder,
// the message log, the dialogs, the warning log and the window registry, in
// a few worlds (a well-off player alone and leading a group, a player with
// nothing, a grouped merchant, a player with a reserved id); the outcome of
// each is kept in a golden file.
// FALRENNE_UPDATE_GOLDEN=1 writes the file anew from the run.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/qm_filelog.h"
#include "features/amusement/drel_laba.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/building/pelk_game_boardform.h"
#include "features/competitions/qm_contestpages.h"
#include "features/competitions/zor_npcraceform.h"
#include "features/competitions/zor_pop5.h"
#include "features/npcservices/npc_service.h"
#include "features/npctalk/drel_form.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/pets/rf_mercenaryform.h"
#include "features/pets/rf_purelistform.h"
#include "features/sea/drel_ctrlboat.h"
#include "gamedata/item_table.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/random.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_msgsender.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/hex.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_groupmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/qm_rolebonds.h"
#include "world/rf_pet.h"

namespace npc_service_test {

using test_support::Hex;

// The items the worlds carry, with the kinds that choose their containers
// (kind 0, no record: the first container).
struct TableItem {
  uint16_t id;
  uint8_t kind;
};
constexpr TableItem kItems[] = {
    {40322, 20}, {40544, 20}, {40718, 20}, {50805, 41}, {53047, 41}, {51869, 41}, {51870, 41}, {51934, 41},
    {51953, 41}, {64011, 41}, {64012, 41}, {64109, 41}, {64110, 41}, {64111, 41}, {64494, 41}, {64495, 41},
    {64597, 41}, {64598, 41}, {64644, 41}, {64645, 41}, {64019, 41}, {64020, 41}, {64480, 41}, {64481, 41},
    {64572, 41}, {64573, 41}, {64609, 41}, {64637, 41}, {50060, 41}, {50521, 41}, {50606, 41}, {37309, 0},
    {37310, 0},  {37311, 0},  {37312, 0},  {37313, 0},
};

std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

class NpcServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::GlobalRandom().SetState(4711);
    uint16_t position = 0;
    for (const TableItem& t : kItems) {
      if (t.kind == 0 && t.id < 37309) continue;
      ++position;
      gamedata::ItemRecords[position].SetItemId(t.id);
      gamedata::ItemRecords[position].SetKind(t.kind);
      gamedata::ItemRecords[position].SetName("pill" + std::to_string(t.id % 10));
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    globals.Set(ManManager, &men);
    globals.Keep(qm_Role1);
    NewWorld();
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(qm_NoteForm, &notes);
    globals.Set(qm_CommandForm, &command);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_GroupManager, &groups);
    globals.Set(qm_Cursor, &cursor);
    globals.Set(qm_MsgSender, &sender);
    globals.Set(qm_OKCancelForm, &question);
    globals.Set(TextInputForm, &textInput);
    globals.Set(qm_CtrlBoat, &boat);
    globals.Keep(qm_MenuHandler, DrelForm, Drel_Laba, MercenaryForm, PureListForm, FaceOffForm, Pop_5, NpcRaceForm,
                 DeleteRoleForm, FactionRaceForm, PelkApplyStrongBox, GameBoardForm);
    globals.Keep(NpcServiceHooks, RoleBonds, SceneHooks);
    SceneHooks = TSceneHooks();
    SceneHooks.SendMsg2405 = [this](uint8_t value) { sent.push_back("(24 05) " + std::to_string(value)); };
    SceneHooks.SendMsg0801 = [this](uint16_t map, uint16_t x, uint16_t y, uint8_t dir) {
      sent.push_back("(08 01) " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(dir));
    };
    warnings.SetFileName(::testing::TempDir() + "/npc_service_warn", false, "log");
    std::remove(warnings.FilePath().c_str());
    warnings.Open();
    globals.Set(WarningLog, &warnings);
    sender.Link = &link;
    NpcServiceHooks = TNpcServiceHooks();
    // The traditional-script setting (the simplified one closes the contests).
    SetChineseTypeReader([] { return 1; });
    NpcServiceHooks.OnlineCounter = [this] { return online; };
    NpcServiceHooks.RaisedWeaponSerial = [this](int32_t entry) -> uint16_t { return raised[entry & 7]; };
    NpcServiceHooks.AncientWeapon = [this](int32_t entry) {
      return entry == 7 ? ancient : std::pair<uint16_t, uint16_t>{0, 0};
    };
    NpcServiceHooks.SharkOwned = [this] { return sharkOwned; };
    NpcServiceHooks.SharkHunger = [this] { return sharkHunger; };
    NpcServiceHooks.GuardianDeityHeld = [this](int32_t entry) { return entry == 2 && deity; };
    NpcServiceHooks.MainFlag = [this](int32_t index) -> uint8_t { return mainFlags[static_cast<size_t>(index & 3)]; };
    NpcServiceHooks.PetCarriesItems = [this] { return petBagItems; };
    NpcServiceHooks.HomeExit = [this](uint16_t& map, uint16_t& x, uint16_t& y, uint8_t& dir) {
      if (!homeExit) return false;
      map = 21003, x = 480, y = 520, dir = 2;
      return true;
    };
    NpcServiceHooks.HoldsSeaHeadquarters = [this] { return seaHeadquarters; };
  }
  void TearDown() override {
    SetChineseTypeReader(nullptr);
    FreeWindows();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    globals.Restore();
  }

  void FreeWindows() {
    FreeManagedForm(MercenaryForm);
    FreeManagedForm(PureListForm);
    FreeManagedForm(FaceOffForm);
    FreeManagedForm(Pop_5);
    FreeManagedForm(NpcRaceForm);
    FreeManagedForm(DeleteRoleForm);
    FreeManagedForm(FactionRaceForm);
    FreeManagedForm(PelkApplyStrongBox);
    FreeManagedForm(GameBoardForm);
    delete DrelForm;
    DrelForm = nullptr;
    delete Drel_Laba;
    Drel_Laba = nullptr;
    menu.reset();
    qm_MenuHandler = nullptr;
  }

  void Carry(uint16_t id, int32_t n = 1, uint8_t counter = 0) {  // NOLINT
    for (int32_t i = 0; i < n; ++i) ASSERT_TRUE(R().AddItem(id, 0, counter, 0)) << id;
  }

  // A well-off player who meets every test.
  void RichWorld() {
    M().Id = 5000;
    M().Figure = 1;
    M().Face = 3;
    M().MapNo = 17011;
    M().Name = "Hero";
    R().FMoney = 100000000;
    R().FCombatExp = 60000000;
    R().FFame = R().FWorldExp = 100000;
    R().FMartialRecords = 25;
    R().FPrestige = 5;
    R().FLevelByte = 90;
    R().FBasicArts = {120, 120, 120, 120};
    R().FEssence = R().FMaxEssence = R().FSpirit = R().FMaxSpirit = 300;
    R().FQi = R().FMaxQi = 300;
    R().OwnSchool = 102;
    R().OwnOrgId = 7;
    R().Equip[5] = {15903, 0x0456, 100, 0};
    R().FPetIndex = 0;
    R().FPets[0].State = 1;  // one pet, not the current one
    R().FFlagBytes = {};
    for (uint16_t id : {40787, 44015, 44015, 44015, 44025, 44025, 44170, 44170, 44170, 44170, 44170, 58216, 58240,
                        63055, 37287, 37293, 37185, 37185, 37185, 40322, 40544, 50805, 53047, 6, 37311})
      Carry(id);
    Carry(44091, 10);
    Carry(50606);
    online = 1200;
    raised = {0, 0x0456, 0, 0, 0, 0, 0, 0};
    ancient = {0x0456, 15903};
    sharkOwned = true;
    sharkHunger = 11;
    deity = true;
    homeExit = true;
    seaHeadquarters = true;
  }

  // The well-off player leading a group of six, married.
  void LeaderWorld() {
    RichWorld();
    const int32_t index = groups.AddGroup(5000, "p");
    groups.Items(index)->MemberCount = 6;
    M().Group = 5000;
    M().GroupLeader = 1;
    groups.OwnGroupLeader = 5000;
    R().FSpouse = 1;
    RoleBonds.SpouseName = " Wife ";
    sharkOwned = false;
  }

  // A player with nothing: no money, no items, no values, markers counting.
  void PoorWorld() {
    M().Id = 5000;
    M().Figure = 1;
    M().MapNo = 15949;
    M().Name = "Poor";
    Carry(51869, 1, 0);
    Carry(51870, 1, 15);
    for (uint16_t id : {51934, 51953, 64011, 64109, 64110, 64494, 64597, 64644, 64019, 64480, 64572, 64609})
      Carry(id, 1, 3);
    R().FPetIndex = 1;
    R().FPets[0].State = 1;
    R().FPets[0].Kind = 52009;
    R().FPets[0].Money = 5;
    for (RolePetRec& p : R().FPets) p.State = p.State ? p.State : 2;
    R().FSpouse = 0;
    RoleBonds.SpouseName = "Wife";
    R().OwnSchool = 10;
    R().MeridianMark = 1;
    R().FFlagBytes = {50, 50, 50, 50, 10};
    online = 1199;
    mainFlags = {0, 0, 1, 0};
    boat.RequestSent = 1;
  }

  // A player with a reserved id.
  void ReservedWorld() {
    RichWorld();
    M().Id = 100;
  }

  // A merchant in a group it does not lead.
  void MerchantWorld() {
    M().Id = 5000;
    M().Figure = 140;
    M().MapNo = 15933;
    M().Name = "Trader";
    M().Group = 42;
    M().GroupLeader = 0;
    R().FMoney = 100000000;
    const int32_t index = groups.AddGroup(42, "p");
    groups.Items(index)->MemberCount = 3;
    groups.OwnGroupLeader = 42;
    online = 5000;
  }

  // Runs one service with a queued action and describes what came of it.
  std::string RunCode(int32_t code, TObject* source) {
    FreeWindows();
    menu = std::make_unique<Tqm_MenuHandler>();
    qm_MenuHandler = menu.get();
    sent.clear();
    notes.Notices.clear();
    scene.ChangePending = 0;
    question.IntAnswer = nullptr;
    question.Prompt.clear();
    textInput.OnAnswer = nullptr;
    cursor.PickHandler = nullptr;
    scene.ClearActions();
    scene.AddAction(source);
    const size_t warningsBefore = WarningLines().size();

    NpcService(code, source);

    std::ostringstream out;
    out << code << ": " << (scene.ActionCount == 0 ? "ends" : "waits");
    for (const std::string& m : sent) out << " | sent " << (m[0] == '(' ? m : Hex(m));
    for (const auto& n : notes.Notices) out << " | note" << int(n.colour) << " " << n.text;
    if (scene.ChangePending) out << " | change pending";
    if (question.IntAnswer) out << " | ask " << question.IntKey << " " << question.Prompt;
    if (textInput.OnAnswer) out << " | asks text " << textInput.Prompt;
    if (cursor.PickHandler) out << " | pick";
    const std::vector<std::string> warningLines = WarningLines();
    for (size_t i = warningsBefore; i < warningLines.size(); ++i) {
      const size_t at = warningLines[i].find(": the ");
      out << " | warns" << (at == std::string::npos ? warningLines[i] : warningLines[i].substr(at + 1));
    }
    for (int32_t i = 0; i < menu->ZOrder.Count(); ++i) out << " | window " << Demangled(typeid(*menu->ZOrder.Items(i)));
    if (MercenaryForm) out << " mode " << int(MercenaryForm->Mode);
    if (PureListForm) out << " list " << int(PureListForm->ListMode);
    if (Pop_5) out << " page " << int(Pop_5->Page) << " mode " << int(Pop_5->Mode);
    if (Drel_Laba) out << " | slot machine mode " << int(Drel_Laba->Mode);
    if (DrelForm && DrelForm->Visible) {
      out << " | choice " << DrelForm->BackPictureName << " " << DrelForm->Left << "," << DrelForm->Top << " \""
          << DrelForm->Title << "\" mode " << int(DrelForm->Mode);
      for (const std::string& line : DrelForm->Lines) out << " [" << line << "]";
    }
    return out.str();
  }

  std::vector<std::string> WarningLines() const {
    std::vector<std::string> lines;
    std::ifstream in(warnings.FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A new own role and own man.
  void NewWorld() {
    man = std::make_unique<Tqm_Man>();
    men.OwnMan = man.get();
    role = std::make_unique<Tqm_Role>();
    qm_Role1 = role.get();
    groups.Clear();
    RoleBonds.SpouseName.clear();
    online = 0;
    raised = {};
    ancient = {};
    sharkOwned = deity = homeExit = seaHeadquarters = petBagItems = false;
    sharkHunger = 0;
    mainFlags = {};
    boat.RequestSent = 0;
  }
  Tqm_Role& R() { return *role; }
  Tqm_Man& M() { return *man; }

  Tqm_ManManager men;
  std::unique_ptr<Tqm_Man> man;
  std::unique_ptr<Tqm_Role> role;
  Tqm_SceneCtrl scene;
  Tqm_NoteForm notes;
  Tqm_CommandForm command;
  Tqm_PlayerManager players;
  Tqm_GroupManager groups;
  Tqm_Cursor cursor;
  Tqm_OKCancelForm question;
  Tqm_TextInputForm textInput;
  TDrel_CtrlBoat boat;
  std::unique_ptr<Tqm_MenuHandler> menu;
  Tqm_Commute link;
  TFileLog warnings;
  std::vector<std::string> sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  uint32_t online = 0;
  std::array<uint16_t, 8> raised{};
  std::pair<uint16_t, uint16_t> ancient{};
  bool sharkOwned = false, deity = false, homeExit = false, seaHeadquarters = false, petBagItems = false;
  uint8_t sharkHunger = 0;
  std::array<uint8_t, 4> mainFlags{};
  test_support::SavedGlobals globals;
};

std::string GoldenPath() { return std::string(FALRENNE_SOURCE_DIR) + "/tests/features/npcservices/data/services.golden"; }

TEST_F(NpcServiceTest, EveryCodeInEachWorldMatchesTheGoldenRecord) {
  std::vector<std::string> lines;
  const std::vector<std::pair<const char*, std::function<void()>>> worlds = {
      {"rich", [this] { RichWorld(); }},
      {"leader", [this] { LeaderWorld(); }},
      {"poor", [this] { PoorWorld(); }},
      {"merchant", [this] { MerchantWorld(); }},
      {"reserved", [this] { ReservedWorld(); }}};
  for (const auto& [name, build] : worlds) {
    for (int32_t code = 0; code <= 238; ++code) {
      // Each code meets its world as new.
      NewWorld();
      build();
      Tqm_NPC npc;
      npc.Number = code == 128 ? 59014 : code == 126 ? 59010 : 0;
      lines.push_back(std::string(name) + " " + RunCode(code, &npc));
    }
  }
  if (const char* update = std::getenv("FALRENNE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream out(GoldenPath(), std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
    GTEST_SKIP() << "golden file written";
  }
  std::ifstream in(GoldenPath(), std::ios::binary);
  ASSERT_TRUE(in) << GoldenPath();
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(expected.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
}

}  // namespace npc_service_test
