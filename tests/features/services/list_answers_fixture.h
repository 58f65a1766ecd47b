// The answers to the lists and prompts in a game stage of their own: the
// command panel's fixture (scene on map 8000, own character 7 "我", player
// "阿青" 31 on line, the message log, the number prompt) with the yes/no
// dialog, a small item table and the shared choice window.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/lists/choice_lists.h"
#include "features/lists/list_answers.h"
#include "features/npctalk/qm_deleteroleform.h"
#include "features/pets/rf_faceoffform.h"
#include "features/sea/xut_feedstbeast.h"
#include "gamedata/item_table.h"
#include "support/views/lists_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/sea_view.h"
#include "ui/commandform_fixture.h"
#include "ui/drel_form.h"
#include "ui/drel_okcancelform.h"
#include "ui/drel_textinputform.h"

namespace list_answers_test {

struct AnswerItem {
  uint16_t id;
  uint8_t kind;
  uint8_t weight;
  const char* name;
};

// A weapon and a crystallisable weapon (tab 1), armour (tab 2), an ore
// (tab 4), a raw material the material box stores (third container), a
// medicine, the feed item and the tool-group items.
inline constexpr AnswerItem kAnswerItems[] = {
    {11001, 5, 1, "长剑"},   {11521, 5, 1, "晶剑"},   {13001, 12, 1, "铁盔"},  {34001, 34, 2, "铁矿"},
    {41060, 20, 2, "铜矿"},
    {1001, 2, 0, "金创药"},  {40788, 2, 0, "饲料"},   {45317, 30, 0, "鱼竿"},  {45318, 30, 0, "鱼网"},
    {45319, 30, 0, "鱼篓"},  {45320, 30, 0, "鱼饵"},  {45322, 30, 0, "猎弓"},  {45323, 30, 0, "猎刀"},
    {45324, 30, 0, "猎网"},  {45315, 30, 0, "星斧"},  {45358, 30, 0, "星锯"},  {45354, 30, 0, "磨石"},
};

class ListAnswersTest : public commandform_test::CommandPagesTest {
 protected:
  void SetUp() override {
    CommandPagesTest::SetUp();
    globals.Set(qm_OKCancelForm, &yesno);
    globals.Set(DrelOKCancelForm, &waiting);
    globals.Set(qm_GroupManager, &groups);
    globals.Keep(DrelTextInputForm, CurrentServerAddress, MeetsThirdRebirthSkills);
    uint16_t position = 0;
    for (const AnswerItem& t : kAnswerItems) {
      gamedata::ItemDataRec& r = gamedata::ItemRecords[++position];
      r.SetItemId(t.id);
      r.SetKind(t.kind);
      r.SetName(t.name);
      r.SetWeight(t.weight);
      gamedata::ItemIdIndex[t.id] = position;
    }
    gamedata::ItemCount = position;
    ResetRow();
  }
  void TearDown() override {
    NpcTalkView().FreeTextWindow();
    NpcTalkView().FreeDeleteRoleWindow();
    FreeManagedForm(DrelTextInputForm);
    PetsView().FreeFaceOffForm();
    SeaView().FreeFeedStBeast();
    SeaView().FreeRewardFeedForm();
    gamedata::ItemRecords.fill({});
    gamedata::ItemCount = 0;
    gamedata::ItemIdIndex.fill(0);
    CommandPagesTest::TearDown();
  }

  // Back to a plain state: no window, no question, an empty log and bags.
  void ResetAnswers() {
    ResetRow();
    NpcTalkView().FreeTextWindow();
    NpcTalkView().FreeDeleteRoleWindow();
    FreeManagedForm(DrelTextInputForm);
    SeaView().FreeFeedStBeast();
    SeaView().FreeRewardFeedForm();
    yesno.Prompt.clear();
    yesno.IntAnswer = nullptr;
    waiting.Prompt.clear();
    waiting.IntAnswer = nullptr;
    groups.Clear();
    groups.OwnGroupLeader = 0;
    form->SparringKey = 5;
    form->SparringPending = 0;
    other->Face = 19;
    input.OnNumber = nullptr;
    input.Prompt.clear();
    role.Bags = {};
    role.UsedSlots = {};
    role.ItemCounts = {};
    role.Equip = {};
    role.FArmStrength = 10;  // a maximum load of 50
    role.FConstitution = 0;
    role.MemoryPoint = 0;
    role.MeridianMark = 1;
    role.ThirdTransformMark = 0;
    role.FSpecialSkills[5] = kWalkingForce;  // the internal force in use
    role.SetCharacterId(7);
    ListsView().ClearStorageBox();
    if (Tqm_Organization* org = orgs.FindOrg(9)) {
      org->Members = {};
      org->Members[0] = {7, 1};  // the own character leads it
      org->Members[5] = {8, 3};
    }
    MeetsThirdRebirthSkills = [] { return true; };
    CurrentServerAddress = [] { return std::string("127.0.0.1"); };
  }
  // n carried pieces of a weightless medicine (container 3), and one item of
  // weight `load` when above 0.
  void Carry(int32_t n, uint8_t load = 0) {
    for (int32_t i = 0; i < n; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{1001, 0, 0, 1, 0, 0};
    role.UsedSlots[2] = n;
    role.ItemCounts[2] = n;
    if (load > 0) {
      gamedata::ItemRecords[gamedata::ItemIdIndex[13001]].SetWeight(load);
      role.Bags[1][0] = RoleItemRec{13001, 0, 0, 1, 0, 0};
      role.UsedSlots[1] = 1;
      role.ItemCounts[1] = 1;
    } else {
      gamedata::ItemRecords[gamedata::ItemIdIndex[13001]].SetWeight(1);
    }
  }

  // The player's actions: a left or right click on row r of the shared
  // window (which closes first when it does so on a choice), OK or Cancel of
  // the yes/no question, a number typed into the prompt or its Cancel.
  void Choose(int32_t row) {
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    TDrel_Form& form = *NpcTalkView().TextWindow();
    form.SetSelectedRow(row);
    const auto callback = form.OnSelect();
    ASSERT_TRUE(callback);
    if (form.CloseOnSelect()) form.Close();
    callback(row);
  }
  void RightClick(int32_t row) {
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    const auto callback = NpcTalkView().TextWindow()->OnClick();
    ASSERT_TRUE(callback);
    callback(row);
  }
  void Answer(uint8_t yes) {
    ASSERT_TRUE(yesno.IntAnswer) << "no question is open";
    auto callback = std::move(yesno.IntAnswer);
    const int32_t key = yesno.IntKey;
    yesno.IntAnswer = nullptr;
    yesno.Prompt.clear();
    callback(yes, key);
  }
  void Type(bool ok, int32_t value) {
    ASSERT_TRUE(input.OnNumber) << "no number prompt is open";
    auto callback = std::move(input.OnNumber);
    input.OnNumber = nullptr;
    input.Prompt.clear();
    callback(ok, value);
  }

  // "yesno:<prompt>", "ask:<prompt>", "wait:<prompt>" (the waiting dialog),
  // "name:<prompt>" (the name input), "list:<title>", "confirm:<mode>",
  // "beast" (the sacred beast's panel), "feed price" (the money per feeding
  // unit, shown modal) or "".
  std::string WindowOpened() const {
    if (SeaView().FeedStBeast()) return "beast";
    if (SeaView().RewardFeedForm() && SeaView().RewardFeedForm()->Visible) return "feed price";
    if (!waiting.Prompt.empty()) return "wait:" + waiting.Prompt;
    if (DrelTextInputForm && DrelTextInputForm->Visible)
      return "name:" + DrelTextInputForm->Prompt;
    if (!input.Prompt.empty()) return "ask:" + input.Prompt;
    if (!yesno.Prompt.empty()) return "yesno:" + yesno.Prompt;
    if (NpcTalkView().DeleteRoleWindow() && NpcTalkView().DeleteRoleWindow()->Visible)
      return "confirm:" + std::to_string(NpcTalkView().DeleteRoleWindow()->ConfirmMode);
    if (NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Shown())
      return "list:" + NpcTalkView().TextWindow()->Title();
    return "";
  }
  std::string LastNote() const {
    const std::vector<std::string> notes = Notes();
    return notes.empty() ? std::string() : notes.back();
  }

  Tqm_OKCancelForm yesno;
  TDrel_OKCancelForm waiting;
  Tqm_GroupManager groups;
};

}  // namespace list_answers_test
