// The item families that pick a map target, send their own requests, open
// windows, ask questions or fill the shared choice window: for each item
// and state, the line written, the exact requests sent, whether the
// inventory window closes, the cursor, the prompt asked and what the
// answers then do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "datawriter/datawriter.h"
#include "features/bank/pelk_viwindows.h"
#include "features/items/drel_itemform.h"
#include "features/items/item_rules.h"
#include "features/items/itemuse.h"
#include "features/items/itemuse_fixture.h"
#include "features/items/tzor_readbeatifycard.h"
#include "features/items/tzor_repairbox.h"
#include "features/lists/prompt_answers.h"
#include "features/map/drel_treasure.h"
#include "features/org/drel_npctalk.h"
#include "features/pets/b_devilform.h"
#include "features/pets/pelk_cutbbinfoform.h"
#include "features/pets/zor_godangel.h"
#include "features/rewards/drel_bonus.h"
#include "features/skills/drel_itemnpc.h"
#include "features/skills/drel_itemnpcmanager.h"
#include "features/skills/zor_drillwugon.h"
#include "gamedata/const_texts.h"
#include "graphics/dxsurface.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "graphics/widgets/qm_canvas.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "scene/mib_draw.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/real_pictures.h"
#include "support/views/bank_view.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/rewards_view.h"
#include "support/views/sea_view.h"
#include "support/views/skills_view.h"
#include "ui/drel_textinputform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_serverwait.h"
#include "world/qm_horse.h"
#include "world/qm_playermanager.h"

namespace itemuse_families_test {

using itemuse_fixture::ItemUse;
using itemuse_fixture::Nothing;
using itemuse_fixture::UseItemDef;

// The items of these families (page 3 unless the kind says otherwise),
// the equipment the choice lists scan and the books and stones they name.
constexpr UseItemDef kFamilyItems[] = {
    {37007, 18}, {45028, 18}, {45029, 18}, {44232, 18}, {44234, 18}, {40992, 18}, {58215, 18}, {58107, 18},
    {58109, 18}, {58465, 18}, {58106, 18}, {63012, 18}, {37380, 18}, {58590, 18}, {40774, 18}, {31062, 18},
    {58110, 18}, {31080, 18}, {40917, 18}, {40787, 18}, {37180, 18}, {41014, 18}, {48009, 18}, {58011, 18},
    {48019, 18}, {58425, 18}, {31161, 18}, {37268, 18}, {63018, 18}, {63019, 18}, {63020, 18}, {63021, 18},
    {63022, 18}, {40386, 18}, {40420, 18}, {48014, 18}, {37012, 18}, {48021, 18}, {58108, 18},
    {48036, 18}, {63011, 18}, {63036, 18}, {58099, 18}, {58414, 18}, {58006, 18}, {58116, 18}, {58136, 18},
    {58012, 18}, {48018, 18}, {48012, 18}, {48015, 18}, {44097, 18}, {58118, 18}, {48022, 18}, {58117, 18},
    {58100, 18}, {45030, 18}, {45016, 18}, {58257, 18}, {37148, 18}, {37125, 18}, {58423, 18}, {48030, 18},
    {58536, 18}, {58464, 18}, {28216, 18}, {28282, 18}, {28219, 18}, {28221, 18}, {28249, 18}, {28250, 18},
    {28256, 18}, {28311, 18}, {58514, 18}, {58515, 18}, {58516, 18}, {28254, 18}, {58524, 18}, {58525, 18},
    {28172, 18}, {31907, 18}, {58679, 18}, {58901, 18}, {58912, 18}, {58922, 18}, {63182, 18}, {56001, 18}, {57001, 18}, {57501, 18},
    {57701, 18}, {33550, 18}, {63553, 18}, {63575, 18}, {58182, 18}, {63524, 18}, {58005, 18}, {58652, 18},
    {58662, 18}, {58668, 18}, {33704, 18}, {58184, 18}, {48040, 18}, {63040, 18}, {48034, 18}, {63064, 18},
    {37130, 18}, {58593, 18}, {58212, 18}, {58399, 18}, {58400, 18}, {48020, 18}, {48017, 18}, {28011, 18},
    {28171, 18}, {28203, 18}, {48026, 18}, {58181, 18}, {48027, 18}, {63523, 18}, {58264, 18}, {58265, 18},
    {28344, 18}, {58495, 18}, {58204, 18}, {48035, 18}, {58526, 18}, {40270, 18}, {58256, 18}, {45032, 18},
    {58518, 18}, {58519, 18}, {58449, 18}, {31134, 18}, {28199, 18}, {48023, 18}, {37880, 18}, {48024, 18},
    {48028, 18}, {58384, 18}, {48033, 18}, {58535, 18}, {58513, 18}, {37402, 18}, {37396, 18}, {37159, 18},
    {37160, 18}, {37161, 18}, {37407, 18}, {58520, 18}, {58522, 18}, {58276, 18}, {57002, 18}, {57861, 18},
    {57800, 18}, {33553, 18}, {34001, 34},   {34002, 34},   {34500, 34},   {45500, 45},   {11001, 1},
    {57501, 18}, {48042, 18}, {63041, 18}, {58636, 18}, {58422, 18}, {58663, 18}, {58451, 18}, {58998, 18},
    {28200, 18}, {48029, 18}, {28217, 18}, {28218, 18}, {28220, 18}, {58517, 18}, {28251, 18}, {48041, 18},
    {58537, 18}, {28202, 18}, {64806, 18}, {37401, 18}, {57967, 18}, {58654, 18}, {58452, 18},
    {11002, 1},   {25001, 12},  {34361, 1},   {34481, 12},  {34541, 12},  {34542, 12},  {34601, 12},
    {57003, 18},  {57004, 18},  {57702, 18},  {57857, 18},  {37186, 18},  {37188, 18},
};

struct FamilyCase;

class ItemFamilies : public ItemUse {
 public:
  void SetUp() override {
    ItemUse::SetUp();
    AddItems(kFamilyItems);
    globals.Set(qm_PlayerManager, &players);
    globals.Set(qm_ControlForm, &control);
    globals.Keep(DrelTextInputForm, ItemRuleHooks);
    RoleHooks.SkillName = [](uint16_t) { return std::string("刀法"); };
    textInput.Editor = &editor;
  }
  void TearDown() override {
    textInput.Editor = nullptr;
    delete DrelTextInputForm;
    DrelTextInputForm = nullptr;
    CloseDevilForm();
    FreeItemWindows();
    ItemUse::TearDown();
  }

  // The last line written (for the checks of the case tables).
  std::string Note() const { return LastNote(); }
  // Every request sent, each as lower-case hex, joined by " | ".
  std::string SentHex() const {
    std::string out;
    for (const std::string& m : sent) out += (out.empty() ? "" : " | ") + Hex(m);
    return out;
  }
  // The prompt of the yes/no dialog or of the text prompt now waiting.
  std::string Prompt() const {
    if (dialog.Asking()) return dialog.Prompt;
    if (textInput.OnAnswer) return textInput.Prompt;
    if (DrelTextInputForm && DrelTextInputForm->Asking())
      return DrelTextInputForm->Prompt;
    return std::string();
  }
  // A resource spot of the own character of that kind (an id wider than
  // 16 bits: the spots keep the whole owner id).
  void OwnSpot(uint8_t kind) {
    SkillsView().PlaceItemNpcManager(std::make_unique<TDrel_ItemNpcManager>()).AddItemNpc(0x10015, kind, 0, 0, 0, 0);
    Own().Id = 0x10015;
  }
  // The role passes the manual requirements when the violet oil waives
  // the learning points.
  void ReadyForManualB() {
    Tqm_Role& r = R();
    r.FSkills[0].SkillId = 1200;
    r.FSkills[0].Level = 10;
    r.FSkillCount = 1;
    r.FCombatExp = 10000000;
    r.FLearnPoints = 65199;
    r.FMaxEssence = r.FEssence = 888;
    r.FMaxQi = 8888;
    r.FMaxSpirit = r.FSpirit = 888;
    for (auto& b : r.FSecondSkills) b.Level = 100;
    r.FRankByte = 100;
  }
  // The role meets every attribute, skill and time need of the special
  // art manual 58005.
  void SpecialArtMet() {
    Tqm_Role& r = R();
    r.StoreAttribute(31, 30);
    r.StoreAttribute(32, 40);
    r.StoreAttribute(35, 50);
    r.StoreAttribute(68, 46000);
    r.FSecondSkills[5].Level = 100;
    ItemRuleHooks.OnlineTime = [] { return 192001; };
  }
  void Effect(int entry) { skills.TimedPills[static_cast<size_t>(entry)].Start = 1; }
  void Carry(uint16_t id, int count, uint8_t itemByte = 50) {
    for (int k = 0; k < count; ++k) ASSERT_TRUE(R().AddItem(id, 0, itemByte, 0)) << id;
  }

  // The windows that items open, freed.
  static void FreeItemWindows() {
    RewardsView().FreeBonusPopup();
    MapView().FreeTreasureWindow();
    ItemsView().FreeRepairBox();
    ItemsView().FreeCardViewer();
  }
  // Presses each case's item and checks what follows.
  void Run(const std::vector<FamilyCase>& cases);

  Tqm_PlayerManager players;
  Tqm_ControlForm control;
  Tqm_Editor editor;
  Tqm_Horse horse;
};

// A press and what follows. Requests: every request's hex, " | " between
// them; one ending in " .." is compared up to there (a serial follows).
struct FamilyCase {
  const char* Name;
  uint16_t Id;
  void (*Setup)(ItemFamilies&);
  const char* Note;
  const char* Requests;
  bool Hidden;
  int Cursor = -1;
  const char* Prompt = "";
  void (*Check)(ItemFamilies&) = nullptr;
};

void NoSetup(ItemFamilies&) {}

// The manual's skill, known at the given level.
template <uint16_t Level>
void SkillAtLevel(ItemFamilies& t) {
  t.Rec(56001).SetU16(174, 1200);
  t.R().FSkills[0] = {};
  t.R().FSkills[0].SkillId = 1200;
  t.R().FSkills[0].Level = Level;
  t.R().FSkillCount = 1;
}

void ItemFamilies::Run(const std::vector<FamilyCase>& cases) {
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    skills = TPelk_HighLevelSkill();
    panel.UseItemId = panel.UseItemWord = panel.UseItemByte = 0;
    cursor.PickMode = 0;
    cursor.PickHandler = nullptr;
    cursor.UseItemId = 0;
    dialog.CancelPressed();
    textInput.OnAnswer = nullptr;
    textInput.Prompt.clear();
    mapCtrl.FireStep = 0;
      ItemRuleHooks.OnlineTime = nullptr;
      delete DrelTextInputForm;
      DrelTextInputForm = nullptr;
      FreeItemWindows();
      c.Setup(*this);
      notes.Notices.clear();
      Press(3, 0);
      EXPECT_EQ(LastNote(), c.Note);
      const std::string expected = c.Requests;
      const std::string got = SentHex();
      const size_t wild = expected.find(" ..");
      if (wild != std::string::npos && wild + 3 == expected.size()) {
        EXPECT_EQ(got.substr(0, wild), expected.substr(0, wild));
    } else {
      EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(OnHideList(form), c.Hidden);
    if (c.Cursor >= 0) { EXPECT_EQ(cursor.CurrentCursor, c.Cursor); }
    EXPECT_EQ(Prompt(), c.Prompt);
    if (c.Check) c.Check(*this);
  }
}

// ---- items used on a picked map target -----------------------------------------------------

TEST_F(ItemFamilies, MapTargetItemsSwitchToTheirCursorAndPick) {
  Run({
      {"firework", 37007, NoSetup, "", "", true, 44, "", [](ItemFamilies& t) {
         EXPECT_EQ(t.cursor.PickMode, 1);
         EXPECT_EQ(t.cursor.UseItemId, 37007);
         EXPECT_EQ(t.cursor.UseItemByte, 50);
       }},
      {"firework in battle", 37007, [](ItemFamilies& t) { t.Battle(1); }, "", "", false, 0},
      {"campfire off the map view", 45028, [](ItemFamilies& t) { t.Scene(1); t.scene->SceneKind = 1; },
       "此地不能生火", "", false, 0},
      {"campfire in a carriage", 45028, [](ItemFamilies& t) { t.R().FCarriageId = 2; }, "目前状态无法生火", "", false,
       0},
      {"campfire aboard", 45028, [](ItemFamilies& t) { t.R().FShipId = 2; }, "目前状态无法生火", "", false, 0},
      {"second campfire", 45028, [](ItemFamilies& t) { t.OwnSpot(1); }, "你已经有一个营火堆", "", true, 0},
      {"campfire", 45028, NoSetup, "找个好地方，起个火烤肉去罗", "", true, 51,
       "", [](ItemFamilies& t) { EXPECT_TRUE(static_cast<bool>(t.cursor.PickHandler)); }},
      {"roast meat aboard", 45029, [](ItemFamilies& t) { t.R().FShipId = 2; }, "目前状态无法生火", "", false, 0},
      {"roast meat", 45029, NoSetup, "放置营火堆上即可烤肉", "", true, 51},
      {"pumpkin farmer level 4", 44232, [](ItemFamilies& t) { t.R().FWorkSkills[8].Level = 4; t.R().SetOwnOrgId(3); },
       "农夫技能等级必须5级以上", "", true, 0},
      {"pumpkin with sword casting but no farming", 44232, [](ItemFamilies& t) {
         t.R().FWorkSkills[7].Level = 9;
         t.R().SetOwnOrgId(3);
       }, "农夫技能等级必须5级以上", "", true, 0},
      {"pumpkin outside an organisation", 44232, [](ItemFamilies& t) { t.R().FWorkSkills[8].Level = 5; },
       "你不是组织成员", "", true, 0},
      {"second pumpkin", 44232, [](ItemFamilies& t) {
         t.R().FWorkSkills[8].Level = 5;
         t.R().SetOwnOrgId(3);
         t.OwnSpot(2);
       }, "只能同时种一株南瓜", "", true, 0},
      {"second peace tree", 44234, [](ItemFamilies& t) {
         t.R().FWorkSkills[8].Level = 5;
         t.R().SetOwnOrgId(3);
         t.OwnSpot(5);
       }, "只能同时种一颗和平树", "", true, 0},
      {"pumpkin", 44232, [](ItemFamilies& t) { t.R().FWorkSkills[8].Level = 5; t.R().SetOwnOrgId(3); t.OwnSpot(5); },
       "", "", true, 54, "", [](ItemFamilies& t) { EXPECT_EQ(t.panel.UseItemId, 44232); }},
      {"flag-only pick", 58215, NoSetup, "", "", true, 56, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.cursor.PickMode, 1); }},
      {"firecracker riding", 58109, [](ItemFamilies& t) { t.Own().Riding = 1; }, "骑马不能放鞭炮", "", true, 0},
      {"snowball in a carriage", 58107, [](ItemFamilies& t) { t.R().FCarriageId = 1; }, "坐马车不能进行雪球pk", "",
       true, 0},
      {"water balloon at sea", 58465, [](ItemFamilies& t) { t.R().FShipId = 1; }, "航海不能丢水球", "", true, 0},
      {"firecracker in a battle scene", 58109, [](ItemFamilies& t) { t.Scene(1); t.scene->SceneKind = 2; },
       "目前状态不能放鞭炮", "", true, 0},
      {"snowball", 58107, NoSetup, "", "", true, 57},
      {"water balloon", 58465, NoSetup, "", "", true, 57},
      {"snowman outside an organisation", 58106, NoSetup, "你不是组织成员", "", true, 0},
      {"snowman off the map", 58106, [](ItemFamilies& t) { t.R().SetOwnOrgId(3); t.Scene(1); t.scene->SceneKind = 1; },
       "此地不能堆雪人", "", true, 0},
      {"sand castle off the map", 63012, [](ItemFamilies& t) { t.R().SetOwnOrgId(3); t.Scene(1); t.scene->SceneKind = 1; },
       "此地不能堆沙堡", "", true, 0},
      {"snowman", 58106, [](ItemFamilies& t) { t.R().SetOwnOrgId(3); }, "", "", true, 59},
      {"sand castle", 63012, [](ItemFamilies& t) { t.R().SetOwnOrgId(3); }, "", "", true, 102},
      {"item word 37380", 37380, NoSetup, "", "", true, 71, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.cursor.UseItemId, 37380); }},
      {"item word 58590", 58590, NoSetup, "", "", true, 70, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.cursor.UseItemId, 58590); }},
  });
}

// The server refuses a second plant by the item the command panel used
// last: after a seed it names the seed (the pumpkin's line; the tree has
// none), not the snowman used before.
TEST_F(ItemFamilies, TheServersRefusalOfASecondPlantNamesTheSeedJustUsed) {
  const struct {
    const char* Name;
    uint16_t Item;
    const char* Note;
  } cases[] = {
      {"pumpkin", 44232, "只能同时种一株南瓜"},
      {"peace tree", 44234, ""},
  };
  Tqm_StageCtrl stage;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Item, 3);
    R().FWorkSkills[8].Level = 5;
    R().SetOwnOrgId(3);
    panel.UseItemId = 58106;
    Press(3, 0);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    notes.Notices.clear();
    stage.Dispatch(0xB8, std::string{static_cast<char>(99), static_cast<char>(1)});
    EXPECT_EQ(LastNote(), c.Note);
  }
}

// The item arms the command panel's place pick; the click at the mouse
// then places the object. A seed (like every placed object) is refused
// when either axis is more than 100 pixels off; only the camp fire needs
// both.
TEST_F(ItemFamilies, CampfireAndSeedPlacesSendTheirPlaceWithinReach) {
  const struct {
    const char* Name;
    uint16_t Item;
    int32_t X, Y;
    const char* Note;
    const char* Requests;
  } cases[] = {
      {"campfire near", 45028, 150, 60, "", "98 10 96 00 3c 00"},
      {"campfire far in one only", 45028, 250, 100, "", "98 10 fa 00 64 00"},
      {"campfire far in both", 45028, 250, 250, "距离太远", ""},
      {"pumpkin near", 44232, 150, 60, "", "98 5a 96 00 3c 00"},
      {"pumpkin far in one only", 44232, 250, 100, "距离太远", ""},
      {"tree far", 44234, 250, 300, "距离太远", ""},
  };
  TMib_Draw ground;
  ground.MapWidth = 100;
  ground.MapHeight = 100;
  test_support::ScopedGlobal groundGuard(MibDraw, &ground);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Item, 3);
    R().FWorkSkills[8].Level = 5;
    R().SetOwnOrgId(3);
    Own().X = 100;
    Own().Y = 100;
    cursor.PickHandler = nullptr;
    Press(3, 0);
    ASSERT_TRUE(static_cast<bool>(cursor.PickHandler));
    notes.Notices.clear();
    handler.MouseX = c.X;
    handler.MouseY = c.Y;
    cursor.PickHandler(1, 0, c.X, c.Y);
    EXPECT_EQ(LastNote(), c.Note);
    EXPECT_EQ(SentHex(), c.Requests);
  }
}

// A use from the bag belongs to no quick-use bar entry, whatever entry an
// earlier use from the bar left on the cursor (the bounty order's wear
// message, for one, would otherwise look for it on the bar and leave it in
// the bag); a refused use and a use that arms no pick forget it too.
TEST_F(ItemFamilies, AUseFromTheBagForgetsTheQuickUseBarEntry) {
  const struct {
    const char* Name;
    uint16_t Id;
    void (*Setup)(ItemFamilies&);
  } cases[] = {
      {"bounty order", 48036, NoSetup},
      {"cursor flag only", 40992, NoSetup},
      {"the id that does nothing", 28408, NoSetup},
      {"in jail", 48036, [](ItemFamilies& t) { t.Own().MapNo = 1802; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    c.Setup(*this);
    cursor.ShortcutSlot = 2;  // left by a use from the bar
    Press(3, 0);
    EXPECT_EQ(cursor.ShortcutSlot, -1);
  }
}

// ---- items that send their own requests ----------------------------------------------------

TEST_F(ItemFamilies, OwnRequestItemsSendTheirBytes) {
  Run({
      {"event 40774", 40774, NoSetup, "", "98 03", true, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.mapCtrl.FireStep, 70); }},
      {"event 31080", 31080, NoSetup, "", "98 03", true},
      {"dragon boat", 40917, NoSetup, "祝端午节愉快...", "98 03", true},
      {"sub-code 4", 40787, NoSetup, "", "98 04", true},
      {"sub-code 8", 37180, NoSetup, "", "98 08 3c 91 00 00 32", true, -1, "", [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.UseItemId, 37180);
         EXPECT_EQ(t.panel.UseItemByte, 50);
       }},
      {"sub-code 8 of 41014", 41014, NoSetup, "", "98 08 36 a0 00 00 32", true},
      {"crew member", 48009, [](ItemFamilies& t) {
         SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>()).OnDeck = 1;
         t.R().FShipId = 5;
         t.R().FCharacterId = 6;
       }, "在船上是船长才能使用", "", true},
      {"captain at sea", 48009, [](ItemFamilies& t) {
         SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>()).OnDeck = 1;
         t.R().FShipId = 6;
         t.R().FCharacterId = 6;
       }, "", "98 0a 89 bb 00 00 32", true},
      {"gift 58011", 58011, NoSetup, "", "98 96 01 00 32", true, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.R().Bags[2][0].ItemId, 0); }},
      {"gift 48019", 48019, NoSetup, "", "98 96 08 00 32", true},
      {"gift 58425", 58425, NoSetup, "", "98 96 09 00 32", true},
      {"gift 31161", 31161, NoSetup, "", "98 96 0a 00 32", true},
      {"gift 63018", 63018, NoSetup, "", "98 96 0c 00 32", true},
      {"gift 63020", 63020, NoSetup, "", "98 96 0d 00 32", true},
      {"gift 63022", 63022, NoSetup, "", "98 96 0e 00 32", true},
      {"gift 63021", 63021, NoSetup, "", "98 96 0f 00 32", true},
      {"gift 63019", 63019, NoSetup, "", "98 96 10 00 32", true},
      {"gift 37268", 37268, NoSetup, "", "98 96 11 00 32", true},
      {"signal", 40386, NoSetup, "", "8a 0a c2 9d 00 00 32", true},
      {"school item in battle", 40420, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用", "", true},
      {"school item of another school", 40420, [](ItemFamilies& t) { t.R().SetOwnSchool(25); t.Own().MapNo = 12000; },
       "必须是第26门派的弟子才能使用", "", true},
      {"school item off the wild", 40420, [](ItemFamilies& t) { t.R().SetOwnSchool(26); t.Own().MapNo = 12001; },
       "必须在野外才能使用", "", true},
      {"school item", 40420, [](ItemFamilies& t) { t.R().SetOwnSchool(26); t.Own().MapNo = 12000; }, "",
       "94 04", true},
      {"storage in battle", 48014, [](ItemFamilies& t) { t.Battle(1); }, "", "", false},
      {"storage", 48014, NoSetup, "", "57 06 ..", true},
      {"word firework in battle", 37012, [](ItemFamilies& t) { t.Battle(1); }, "", "", false},
      {"word firework", 37012, NoSetup, "", "", true, -1, "请输入烟火要产生的字(最多8个字)"},
      {"search in battle", 48021, [](ItemFamilies& t) { t.Battle(1); }, "", "", true},
      {"search", 48021, NoSetup, "", "", true, -1, "请输入要寻找的人",
       [](ItemFamilies& t) { EXPECT_EQ(t.panel.UseItemByte, 50); }},
      {"wish", 58108, NoSetup, "", "", true, -1, "请输入你的许愿语",
       [](ItemFamilies& t) { EXPECT_EQ(t.editor.MaxLength, 32); }},
      {"hunt", 48036, NoSetup, "", "", true, -1, "输入要追杀的玩家名字", [](ItemFamilies& t) {
         EXPECT_EQ(t.R().BountyItemId, 48036);
         EXPECT_EQ(t.R().BountyItemByte, 50);
       }},
  });
}

TEST_F(ItemFamilies, TheSignalItemSendsOncePerFiveSeconds) {
  const struct {
    uint32_t After;
    size_t Requests;
  } cases[] = {{4999, 1}, {5000, 2}};
  for (const auto& c : cases) {
    Prepare(40386, 3);
    panel.LastItemRequestTime = 0;
    qm_NowTime = 100000;
    Press(3, 0);
    qm_NowTime += c.After;
    Press(3, 0);
    EXPECT_EQ(sent.size(), c.Requests) << c.After;
  }
}

TEST_F(ItemFamilies, PromptAnswersFinishTheUse) {
  players.AddPlayer(31);
  players.Items(players.IndexOfId(31))->Name = "bob";
  // The search: an unknown name, then a known one (the search item leaves).
  Prepare(48021, 3);
  Press(3, 0);
  textInput.Answer(true);  // empty text
  EXPECT_EQ(LastNote(), "此人目前不在线上");
  Press(3, 0);
  textInput.Prompt = "bob";
  ::ItemUse::FindPersonAnswer(true, "bob");
  EXPECT_EQ(SentHex(), "a3 0e 1f 00 00 00 32");
  EXPECT_EQ(R().CountItem(48021), 0);
  // The hunt.
  Prepare(48036, 3);
  Press(3, 0);
  panel.HuntNameAnswer(true, "bob");
  EXPECT_EQ(SentHex(), "9e 57 1f 00 00 00 a4 bb 00 00 32");
  // The word firework keeps its text.
  Prepare(37012, 3);
  Press(3, 0);
  ::ItemUse::FireworkTextAnswer(true, "hi");
  EXPECT_EQ(panel.FireworkText, "hi");
  // A cancel puts the firework back on the quick-use bar entry it came
  // from; from the bag it changes nothing there.
  for (const int slot : {2, -1}) {
    SCOPED_TRACE(slot);
    R().Shortcuts = {};
    cursor.ShortcutSlot = static_cast<int8_t>(slot);
    ::ItemUse::FireworkTextAnswer(false, "");
    const ShortcutEntry& e = R().Shortcuts[2];
    EXPECT_EQ(e.ItemId, slot == 2 ? 37012 : 0);
    EXPECT_EQ(e.ItemByte, slot == 2 ? 200 : 0);
    EXPECT_EQ(e.Used, slot == 2 ? 1 : 0);
  }
}

// ---- items that open windows ---------------------------------------------------------------

TEST_F(ItemFamilies, WindowItemsOpenTheirWindow) {
  Run({
      {"list 10", 63011, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) { ASSERT_NE(NpcTalkView().TextWindow(), nullptr); }},
      {"list 11", 63036, NoSetup, "", "", true},
      {"doctor of another school", 58099, [](ItemFamilies& t) { t.R().SetOwnSchool(5); }, "必须是第19门派的弟子才能使用",
       "", true},
      // The basic skills are numbered as their names from 0: 9 is 基本医术,
      // 8 基本毒术, 7 基本身法.
      {"doctor short of medicine, whatever his poison", 58099,
       [](ItemFamilies& t) {
         t.R().SetOwnSchool(19);
         t.R().FSecondSkills[9].Level = 79;
         t.R().FSecondSkills[8].Level = 80;
       },
       "基本医术必须80级以上", "", true},
      {"doctor", 58099,
       [](ItemFamilies& t) {
         t.R().SetOwnSchool(100);
         t.R().FSecondSkills[9].Level = 80;
       },
       "", "", true},
      {"received list and use", 58414, NoSetup, "", "0b 2e e4 00 00 32 ..", true},
      {"gift pack", 58006, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) { EXPECT_EQ(RewardsView().BonusPopup()->Mode, 5); }},
      {"gift pack of three", 58116, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) { EXPECT_EQ(RewardsView().BonusPopup()->Mode, 6); }},
      {"gift pack 58136", 58136, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) { EXPECT_EQ(RewardsView().BonusPopup()->Mode, 7); }},
      {"gift pack while the popup is open", 58006, [](ItemFamilies&) { OpenBonusPopup(4, "item#@#(1..1)"); }, "", "",
       true, -1, "", [](ItemFamilies&) { EXPECT_EQ(RewardsView().BonusPopup()->Mode, 4); }},
      {"costume list 48018 for a man", 48018, [](ItemFamilies& t) { t.R().FSex = 1; }, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
         EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, 7);
         PetsView().CutBBInfoForm()->CloseForm();
       }},
      {"costume list 48018", 48018, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
         EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, 6);
         PetsView().CutBBInfoForm()->CloseForm();
       }},
      {"bank 48015", 48015, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(BankView().VIBank(), nullptr);
         BankView().VIBank()->Close();
         // The bank's requests wear the item from now on.
         EXPECT_TRUE(BankView().PortableBankOpened());
         BankView().SetPortableBankOpened(false);
       }},
      {"travel prompt on map 1624 in battle", 58117,
       [](ItemFamilies& t) {
         t.Battle(1);
         t.Scene(1624);
       },
       "", "", true, -1, "请选择欲到达之地点",
       [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.UseItemByte, 50);
         EXPECT_EQ(t.control.PendingShortcutItem, 58117);
       }},
      {"poison window", 45016, [](ItemFamilies& t) { t.R().FSecondSkills[8].Level = 20; }, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(ItemsView().ItemWindow(), nullptr);
         EXPECT_EQ(ItemsView().ItemWindow()->Mode, 2);
         ItemsView().FreeItemWindow();
       }},
      // 商道 is the stall's level (经商之道), not the trade skill (交易之道).
      {"stall with stall level", 58257, [](ItemFamilies& t) { t.R().StallLevel = 1; }, "", "0b 91 e3 00 00 32 ..",
       true},
      {"timed stall", 37148, NoSetup, "", "0b 1c 91 00 00 32 ..", true},
      {"repair box", 48041, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(ItemsView().RepairBox(), nullptr);
         EXPECT_EQ(ItemsView().RepairBox()->RepairClass, 2501);
         EXPECT_EQ(ItemsView().RepairBox()->UsesLeft, 50) << "the box slot's byte";
       }},
      {"repair box 58537", 58537, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) { EXPECT_EQ(ItemsView().RepairBox()->UsesLeft, 1); }},
      {"costume list", 58012, NoSetup, "", "", true, -1, "",
       [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.UseItemByte, 50);
         ASSERT_NE(PetsView().CutBBInfoForm(), nullptr);
         EXPECT_EQ(PetsView().CutBBInfoForm()->Kind, 1);
         EXPECT_EQ(PetsView().CutBBInfoForm()->Target, 0);
         PetsView().CutBBInfoForm()->CloseForm();
       }},
      {"bank locked", 48012, [](ItemFamilies& t) { t.R().MoneyLock = 1; }, "钱装上锁，请开通手机锁", "", false},
      {"bank in a special scene", 48015, [](ItemFamilies& t) { t.Scene(1755); }, "特殊场景不能使用此物品", "", false},
      {"bank in battle", 48012, [](ItemFamilies& t) { t.Battle(1); }, "", "", false},
      {"bank", 48012, NoSetup, "", "", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(BankView().VIBank(), nullptr);
         EXPECT_TRUE(BankView().PortableBankOpened());
         EXPECT_EQ(BankView().PortableBankSlot(), 0);
         BankView().SetPortableBankOpened(false);
         BankView().VIBank()->Close();
       }},
      {"ancient attributes without the weapon", 44097, NoSetup, "尚未装备上古武器", "", false},
      {"ancient attributes without a record", 44097, [](ItemFamilies& t) { t.R().Equip[5].ItemId = 18120; }, "", "",
       false, -1, "",
       [](ItemFamilies& t) {
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "上古武器属性");
         EXPECT_TRUE(NpcTalkView().TextWindow()->Lines().empty());
         EXPECT_FALSE(NpcTalkView().TextWindow()->CloseOnSelect());
         // A row chosen asks the weapon's record, which names no attribute here.
         ASSERT_TRUE(static_cast<bool>(NpcTalkView().TextWindow()->OnSelect()));
         NpcTalkView().TextWindow()->OnSelect()(1);
         EXPECT_EQ(t.Note(), "尚未装备上古武器");
         EXPECT_EQ(t.SentHex(), "");
       }},
      {"place memory", 58118, NoSetup, "", "0b 06 e3 00 00 32 ..", true, -1, "",
       [](ItemFamilies& t) {
         ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
         EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"1.记忆此地", "2.使用zud"}));
         // Its second line uses the scroll: 0x99 0x20 with no point kept.
         ASSERT_TRUE(static_cast<bool>(NpcTalkView().TextWindow()->OnSelect()));
         NpcTalkView().TextWindow()->OnSelect()(2);
         EXPECT_EQ(t.SentHex().substr(t.SentHex().size() - 8), "99 20 00");
         EXPECT_EQ(t.control.PendingShortcutItem, 58118);
       }},
      {"travel prompt", 48022, NoSetup, "", "0b 96 bb 00 00 32 ..", true, -1, "请选择欲到达之地点",
       [](ItemFamilies& t) {
         EXPECT_EQ(t.control.PendingShortcutItem, 48022);
         // The destinations' drop-down list is registered, so it draws and takes clicks.
         ASSERT_NE(DrelTextInputForm, nullptr);
         ASSERT_NE(qm_MenuHandler, nullptr);
         EXPECT_GE(qm_MenuHandler->ZOrder.IndexOf(DrelTextInputForm->Pop), 0);
       }},
      {"treasure map", 58100, NoSetup, "", "", true, -1, "",
       [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.PendingItemId, 0);
         ASSERT_NE(MapView().TreasureWindow(), nullptr);
         EXPECT_EQ(MapView().TreasureWindow()->Mode, 1);
         EXPECT_EQ(MapView().TreasureWindow()->MapNo, 6);
       }},
      {"treasure map while its window shows", 58100,
       [](ItemFamilies& t) {
         MapModule::Get().OpenTreasureMap(9, 1, 2, 2);
         t.panel.PendingItemId = 7;
       },
       "", "", true, -1, "",
       [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.PendingItemId, 7);
         EXPECT_EQ(MapView().TreasureWindow()->Mode, 2);  // the open window's, not the item's 1
       }},
      {"little ghost short of poison, whatever his body art", 45030,
       [](ItemFamilies& t) {
         t.R().FSecondSkills[8].Level = 19;
         t.R().FSecondSkills[7].Level = 20;
       },
       "基毒等级未达二十级，不能饲养小鬼", "", false},
      {"little ghost", 45030, [](ItemFamilies& t) { t.R().FSecondSkills[8].Level = 20; }, "", "", true, -1,
       "请输入小鬼的名称(最大五个中文字或十个英文字)",
       [](ItemFamilies&) { EXPECT_NE(PetsView().B_DevilForm(), nullptr); }},
      {"poison window short, whatever his body art", 45016,
       [](ItemFamilies& t) {
         t.R().FSecondSkills[8].Level = 19;
         t.R().FSecondSkills[7].Level = 20;
       },
       "基本毒术需达20级以上", "", true},
      {"stall with the trade skill only", 58257, [](ItemFamilies& t) { t.R().FTradeLevel = 1; }, "商道等级不足", "",
       false},
      {"card viewer in battle", 37125, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用", "", false},
      {"card viewer", 58423, NoSetup, "", "0b 37 e4 00 00 32 ..", true, -1, "",
       [](ItemFamilies&) { EXPECT_NE(ItemsView().CardViewer(), nullptr); }},
      // A card shown already: the second is not used up.
      {"card viewer already shown", 37125, [](ItemFamilies&) { OpenGreetingCard(); }, "", "", false},
      {"repair box in battle", 48030, [](ItemFamilies& t) { t.Battle(1); }, "", "", true, -1, "",
       [](ItemFamilies&) { EXPECT_EQ(ItemsView().RepairBox(), nullptr); }},
      {"mini game", 58464, NoSetup, "", "", true, -1, "", [](ItemFamilies& t) { EXPECT_EQ(t.panel.ItemMiniGame, 1); }},
  });
}

// The destination scroll used from the bag: the place named in its prompt,
// the server's teleport effect for the own character (185/33), and at the
// end of the cast the destination request carries the place and the byte
// the scroll's use kept on the command panel.
TEST_F(ItemFamilies, TheDestinationTeleportCarriesTheUsedScrollsByte) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("falrenne_scroll_" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(folder);
  const auto strip = [](int32_t side, int32_t frames) {
    return datawriter::RlePicture(side, side * frames, 0, 0, {0, 0x0841},
                                  std::vector<uint8_t>(static_cast<size_t>(side) * side * frames, 1));
  };
  for (const auto& [name, entry, side, frames] :
       {std::tuple{"pic\\KongFu3.mrg", "179", 150, 15}, std::tuple{"pic\\KongFu4.mrg", "242", 180, 16}}) {
    datawriter::MrgWriter archive;
    archive.Add(entry, strip(side, frames));
    archive.WriteFile(platform::ResolvePath(folder, name));
  }
  globals.Set(ShareFolder, folder + "/");
  globals.Set(qm_NowTime, 500000u);
  Prepare(48022, 3);
  Pressed().ItemByte = 7;
  R().SetCharacterId(31);
  Tqm_Man* own = men.CreateOwnMan(31, 1000, 1000);
  Tqm_StageCtrl stage;
  Press(3, 0);
  ASSERT_NE(DrelTextInputForm, nullptr);
  ASSERT_TRUE(DrelTextInputForm->Asking());
  DrelTextInputForm->Editor->SetText(Tqm_Role::DestinationName(5));
  DrelTextInputForm->OkButton->MouseDown(0, 0, 0);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(Hex(sent.back()), "99 22 03");
  stage.Dispatch(0xB9, std::string{static_cast<char>(33), 31, 0, 0, 0, 1});
  ASSERT_EQ(own->Casting, 1);
  sent.clear();
  for (int i = 0; i < 300 && sent.empty(); ++i) {
    qm_NowTime += 20;
    men.Tick();
  }
  EXPECT_EQ(SentHex(), "99 1e 05 07");
  qm_ServerWait.Stop();
  std::filesystem::remove_all(folder);
}

// ---- pills, elixirs and practice books -----------------------------------------------------

TEST_F(ItemFamilies, PillsAreRefusedWhileTheirEffectRuns) {
  Run({
      {"elixir running", 28216, [](ItemFamilies& t) { t.skills.DefencePillStart[0] = 1; }, "烈日丹药效中...", "",
       false},
      {"elixir", 28216, NoSetup, "", "9e 4a 01 01", true},
      {"moon elixir running", 28217, [](ItemFamilies& t) { t.skills.DefencePillStart[1] = 1; }, "月痕丹药效中...", "",
       false},
      {"star elixir", 28218, NoSetup, "", "9e 4a 03 01", true},
      {"second eaten pill", 28220, NoSetup, "", "a6 09 02", false},
      {"fire heart", 58517, NoSetup, "", "9e 50 05 01 95 e4 00 00 32", true},
      {"pill 28251", 28251, NoSetup, "", "9e 50 0a 01 5b 6e 00 00 32", true},
      {"cold elixir running", 28282, [](ItemFamilies& t) { t.skills.DefencePillStart[3] = 1; }, "寒冰丹药效中...", "",
       false},
      {"cold elixir", 28282, NoSetup, "", "9e 4a", true},
      {"eaten pill", 28219, NoSetup, "", "a6 09 01", false},
      {"third eaten pill", 28221, [](ItemFamilies& t) { t.skills.EatenCount[3] = 2; }, "只能吃两颗唷", "", false},
      {"sun pill while another runs", 28250, [](ItemFamilies& t) { t.Effect(7); }, "丹药药效中...", "", false},
      {"sun pill", 28249, NoSetup, "", "9e 50 08 01 59 6e 00 00 32", true, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.skills.TimedPills[7].Value1, 28249); }},
      {"sun pill at the martial meeting", 28249, [](ItemFamilies& t) { t.Battle(18); }, "武林大会,无法食用此丹药", "",
       false},
      {"sun pill at the sect match", 28249, [](ItemFamilies& t) { t.Battle(10); }, "门派比武,无法食用此丹药", "",
       false},
      {"sun pill at the mock match", 28249, [](ItemFamilies& t) { t.Battle(32); }, "模拟比武,无法食用此丹药", "",
       false},
      {"heart in battle", 58516, [](ItemFamilies& t) { t.Battle(1); }, "", "9e 50 04 01 94 e4 00 00 32", true},
      {"sea heart in battle", 58515, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"heart running", 58514, [](ItemFamilies& t) { t.Effect(1); }, "海洋之心药效中...", "", false},
      {"large study pill after the small one", 28311, [](ItemFamilies& t) { t.Effect(0); }, "自修加倍丹药效中...",
       "", false},
      {"large study pill while only itself runs", 28311, [](ItemFamilies& t) { t.Effect(12); }, "",
       "0b 97 6e 00 00 32 ..", false, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.skills.TimedPills[12].Value1, 28311); }},
      {"study pill after the large one", 28256, [](ItemFamilies& t) { t.Effect(12); }, "自修加倍丹(大)药效中...", "",
       false},
      {"study pill", 28256, NoSetup, "", "9e 50 60 6e 00 00 32", true},
      {"pill 28254", 28254, NoSetup, "", "9e 50 5e 6e 00 00 32", true},
      {"group pill in a group", 58524, [](ItemFamilies& t) { t.Own().Group = 4; }, "组队状态下不可使用此物品", "",
       false},
      {"lucky star running", 58525, [](ItemFamilies& t) { t.Effect(10); }, "幸运之星药效中...", "", false},
      {"advanced practice in battle", 58679, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"advanced practice without the skill", 58679, NoSetup, "你尚无此进阶技能", "", true, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.panel.UseItemId, 58679); }},
      {"advanced practice", 58679,
       [](ItemFamilies& t) {
         t.R().FAdvancedSkills[0] = AdvancedSkillRec{1, 7, 35, 0};
         t.R().FEssence = 40;
       },
       "", "a0 06 01 07", true, -1, "", [](ItemFamilies& t) { EXPECT_NE(t.skills.PracticeAt, 0u); }},
      {"life practice in a carriage", 58901, [](ItemFamilies& t) { t.R().FCarriageId = 1; }, "目前状态不能修练", "",
       false},
      {"life practice riding", 63182, [](ItemFamilies& t) { t.Own().Horse = &t.horse; }, "骑马中不能使用修练书", "",
       false, -1, "", [](ItemFamilies& t) { t.Own().Horse = nullptr; }},
  });
}

TEST_F(ItemFamilies, StateMedicinesClearAllStatesButOneOutsideBattle) {
  const struct {
    bool Battle;
    uint16_t Cleared;
  } cases[] = {{false, 0}, {true, 7}};
  for (const auto& c : cases) {
    Prepare(31907, 3);
    if (c.Battle) Battle(1);
    for (size_t k = 0; k < 28; ++k) R().FStatus[k] = 7;
    Press(3, 0);
    for (size_t k = 0; k < 28; ++k)
      EXPECT_EQ(R().FStatus[k], k == 17 ? 7 : c.Cleared) << k << (c.Battle ? " in battle" : "");
  }
}

// ---- manuals, skill books and checked items ------------------------------------------------

TEST_F(ItemFamilies, ManualsAndCheckedItemsRunTheirChecksInOrder) {
  Run({
      {"manual of an unknown skill", 56001, [](ItemFamilies& t) { t.Rec(56001).SetU16(174, 1200); }, "刀法等级不足", "",
       true},
      {"manual past 200", 56001, SkillAtLevel<200>, "刀法等级超过200级", "", true},
      {"manual", 56001, [](ItemFamilies& t) {
         t.Rec(56001).SetU16(174, 1200);
         t.R().FSkills[0].SkillId = 1200;
         t.R().FSkills[0].Level = 10;
         t.R().FSkillCount = 1;
         t.R().FLearnPoints = 6000;
         t.R().FMaxEssence = t.R().FEssence = 500;
         t.R().FMaxSpirit = t.R().FSpirit = 301;
         t.R().FLiteracyLevel = 70;
         t.R().FCombatExp = 20000000;
       }, "", "0b c1 da 00 00 32 01 ..", true, -1, "", [](ItemFamilies& t) {
         EXPECT_EQ(t.panel.UseItemId, 56001);
         EXPECT_EQ(t.panel.UseItemByte, 50);
       }},
      {"school manual C of an unknown skill", 57501, [](ItemFamilies& t) { t.Rec(57501).SetU16(174, 1300); },
       "刀法等级不足", "", true},
      {"treasure book past 200", 57701, [](ItemFamilies& t) {
         t.Rec(57701).SetU16(174, 1300);
         t.R().FSkills[0].SkillId = 1300;
         t.R().FSkills[0].Level = 201;
         t.R().FSkillCount = 1;
       }, "刀法等级超过200级", "", true},
      {"school copy of another school", 64806, [](ItemFamilies& t) { t.R().SetOwnSchool(3); }, "此抄本非所属门派的物品",
       "", true},
      {"book conversion short by one", 63553, [](ItemFamilies& t) { t.Carry(58182, 7); }, "记忆天书(满)不足！", "",
       false},
      {"book conversion", 63553, [](ItemFamilies& t) { t.Carry(58182, 8); }, "", "", true, -1,
       "确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"},
      {"small conversion short", 63575, [](ItemFamilies& t) { t.Carry(63524, 3); }, "中记忆天书(满)不足！", "",
       false},
      {"special art known", 58005, [](ItemFamilies& t) {
         t.R().FSkills[0].SkillId = 3004;
         t.R().FSkillCount = 1;
       }, "你已经学会这门武功了", "", true},
      {"special art with little courage", 58005, [](ItemFamilies& t) { t.R().StoreAttribute(31, 29); }, "胆识不足",
       "", true},
      {"special art with the staff art but no basic internal power", 58005, [](ItemFamilies& t) {
         t.SpecialArtMet();
         t.R().FSecondSkills[5].Level = 99;
         t.R().FSecondSkills[4].Level = 100;
       }, "基本内功不足", "", true},
      {"special art, not castrated", 58005, [](ItemFamilies& t) { t.SpecialArtMet(); }, "", "", false, -1,
       "修练此武功必须先自宫，确定要修练吗？"},
      {"special art, castrated", 58005, [](ItemFamilies& t) {
         t.SpecialArtMet();
         t.R().StoreAttribute(37, 1);
       }, "", "0b 95 e2 00 00 32 ..", false},
      {"event book in battle", 58652, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"event book short of its conditions", 58652, NoSetup, "『条件不合，无法使用』！", "", false},
      // The event books and the special books weigh the levels of the basic
      // arts, not the arts chosen in their places.
      {"event book with the basic inner force at 130", 58654, [](ItemFamilies& t) {
         t.R().FCombatExp = 44000000;
         t.R().FWorldExp = 35000;
         t.R().FComprehension = 65;
         t.R().FConstitution = 50;
         t.R().FSecondSkills[5].Level = 130;
       }, "", "0b 1e e5 00 00 32 ..", true},
      {"event book with an inner-force art chosen but the basic inner force at 129", 58654, [](ItemFamilies& t) {
         t.R().FCombatExp = 44000000;
         t.R().FWorldExp = 35000;
         t.R().FComprehension = 65;
         t.R().FConstitution = 50;
         t.R().FSecondSkills[5].Level = 129;
         t.R().FSpecialSkills[5] = 3805;
       }, "『条件不合，无法使用』！", "", false},
      {"special book with its basic arts at 130", 58662, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FWorldExp = 30000;
         ItemRuleHooks.OnlineTime = [] { return 192000; };
         for (size_t k : {size_t{5}, size_t{11}, size_t{13}}) t.R().FSecondSkills[k].Level = 130;
       }, "", "0b 26 e5 00 00 32 ..", true},
      {"special book with arts chosen but its basic arts at 129", 58662, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FWorldExp = 30000;
         ItemRuleHooks.OnlineTime = [] { return 192000; };
         for (size_t k : {size_t{5}, size_t{11}, size_t{13}}) {
           t.R().FSecondSkills[k].Level = 129;
           t.R().FSpecialSkills[k] = 3805;
         }
       }, "条件不足", "", false},
      {"special book 58452 with the basic art of entry 2 at 100 and no 3809", 58452, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FFortune = 30;
         ItemRuleHooks.OnlineTime = [] { return 192000; };
         t.R().FSecondSkills[2].Level = 100;
       }, "条件不足", "", false},
      {"event book with a full list", 58998, [](ItemFamilies& t) {
         t.R().FCombatExp = 100000000;
         t.R().FSkillCount = 50;
       }, "可以学习的特殊武功已经满了", "", false},
      {"event book whose art is known", 58998, [](ItemFamilies& t) {
         t.R().FCombatExp = 100000000;
         t.R().FSkills[0].SkillId = 3801;
         t.R().FSkillCount = 1;
       }, "『条件不合，无法使用』！", "", false},
      {"special book in battle", 58662, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"special book short of its conditions", 58662, NoSetup, "条件不足", "", false},
      {"special book short of online time", 58451, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FFortune = 30;
         ItemRuleHooks.OnlineTime = [] { return 191999; };
       }, "条件不足", "", false},
      {"special book with every entry used under a higher limit", 58451, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FFortune = 30;
         ItemRuleHooks.OnlineTime = [] { return 192000; };
         t.control.MaxSkills = 60;
         for (size_t i = 0; i < t.R().FSkills.size(); ++i) t.R().FSkills[i].SkillId = static_cast<uint16_t>(1000 + i);
         t.R().FSkillCount = static_cast<uint8_t>(t.R().FSkills.size());
       }, "身上武功已满,不能习得", "", false},
      {"special book whose art is known", 58451, [](ItemFamilies& t) {
         t.R().FSkills[0].SkillId = 3809;
         t.R().FSkillCount = 1;
       }, "身上已有此套武学", "", false},
      {"special book whose art is known, every entry used", 58451, [](ItemFamilies& t) {
         t.control.MaxSkills = 50;
         for (size_t i = 0; i < t.R().FSkills.size(); ++i) t.R().FSkills[i].SkillId = static_cast<uint16_t>(1000 + i);
         t.R().FSkills[7].SkillId = 3809;
         t.R().FSkillCount = static_cast<uint8_t>(t.R().FSkills.size());
       }, "身上武功已满,不能习得", "", false},
      {"secret manual in battle", 58668, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"secret manual with a full list", 58668, [](ItemFamilies& t) { t.R().FSkillCount = 50; },
       "身上武功已满,不能习得", "", false},
      {"secret manual not readable", 58668, NoSetup, "条件不足,无法阅读", "", false},
      {"plain use", 48040, NoSetup, "", "0b a8 bb 00 00 32 ..", true},
      {"plain use 48042", 48042, NoSetup, "", "0b aa bb 00 00 32 ..", true},
      {"battle-free item", 63041, NoSetup, "", "0b 41 f6 00 00 32 ..", true},
      {"special book 58451", 58451, [](ItemFamilies& t) {
         t.R().FCombatExp = 40000000;
         t.R().FFortune = 30;
         ItemRuleHooks.OnlineTime = [] { return 192000; };
       }, "", "0b 53 e4 00 00 32 ..", true},
      {"event book", 58998, [](ItemFamilies& t) { t.R().FCombatExp = 100000000; }, "", "0b 76 e6 00 00 32 ..", true},
      {"plain jade", 58636, NoSetup, "使用玄玉", "0b 0c e5 00 00 32 ..", true},
      {"firework item 58422", 58422, NoSetup, "", "0b 36 e4 00 00 32 ..", true},
      {"take aura", 58400, [](ItemFamilies& t) { t.R().FShaQi = 499999; }, "", "", true, -1, "确定现在要把煞气取出？"},
      {"item 48020 outside battle", 48020, NoSetup, "", "0b 94 bb 00 00 32 ..", true},
      {"item 48020 at the martial meeting", 48020, [](ItemFamilies& t) { t.Battle(6); }, "武林大会,无法使用", "",
       false},
      {"item 28171 outside battle", 28171, NoSetup, "非战斗中,无法使用", "", false},
      {"item 28202 at the sect match", 28202, [](ItemFamilies& t) { t.Battle(10); }, "门派比武,无法使用", "", false},
      {"practice pill on its map", 28203, [](ItemFamilies& t) { t.Own().MapNo = 13185; }, "「练功丹」药效开始",
       "0b 2b 6e 00 00 32 ..", false},
      {"battle-free item in battle", 63040, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"jade while one works", 48034, [](ItemFamilies&) { ItemRuleHooks.JadeEffect = [] { return true; }; },
       "七彩玄玉效用仍在", "", false},
      {"fine jade while one works", 63064, [](ItemFamilies&) { ItemRuleHooks.JadeEffect = [] { return true; }; },
       "精致玄玉效用仍在", "", false},
      {"jade", 48034, [](ItemFamilies&) { ItemRuleHooks.JadeEffect = nullptr; }, "使用七彩玄玉",
       "0b a2 bb 00 00 32 ..", true},
      {"firework item", 37130, NoSetup, "", "0b 0a 91 00 00 32 ..", true, -1, "",
       [](ItemFamilies& t) { EXPECT_EQ(t.mapCtrl.FireStep, 70); }},
      {"merchant item in use", 58593, [](ItemFamilies& t) { t.R().ItemInUse = 1; }, "已经在使用中...", "",
       false},
      {"merchant item by figure 10", 58593, [](ItemFamilies& t) { t.Own().Figure = 10; }, "非商人不能用...", "",
       false},
      {"ship repair by a crew member", 58212, [](ItemFamilies& t) { t.R().FShipId = 3; t.R().FCharacterId = 4; },
       "你不是船长，无法使用", "", true},
      {"store aura at 500000", 58399, [](ItemFamilies& t) { t.R().FShaQi = 500000; }, "煞气需大于500000才能储存",
       "", true},
      {"store aura", 58399, [](ItemFamilies& t) { t.R().FShaQi = 500001; }, "", "", true, -1,
       "确定现在要储存煞气吗？"},
      {"take aura at 500000", 58400, [](ItemFamilies& t) { t.R().FShaQi = 500000; }, "煞气需小于500000才能使用",
       "", true},
      {"battle-only item outside", 48017, NoSetup, "非战斗中,无法使用", "", false},
      {"practice pill off its maps", 28203, NoSetup, "此场景不能使用「练功丹」", "", false},
  });
}

TEST_F(ItemFamilies, SecretManualsAskAndTheAnswerAloneUsesTheBook) {
  const struct {
    bool Yes;
    size_t Requests;
  } cases[] = {{true, 1}, {false, 0}};
  for (const auto& c : cases) {
    Prepare(57967, 3);
    ItemRuleHooks.OnlineTime = [] { return 1000000; };
    Press(3, 0);
    // The question, and nothing more until it is answered.
    EXPECT_EQ(dialog.Prompt, "「使用秘笈,将可获得" + std::string(gamedata::NamedArtNames[1]) + "武功200级，确定要使用吗？」");
    EXPECT_EQ(dialog.IntKey, 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(OnHideList(form));
    if (c.Yes) dialog.Confirm();
    else dialog.CancelPressed();
    ASSERT_EQ(sent.size(), c.Requests);
    if (c.Yes) { EXPECT_EQ(SentHex().substr(0, 20), "0b 6f e2 00 00 32 01"); }
  }
}

TEST_F(ItemFamilies, TheStoredAuraComesOffOnYes) {
  Prepare(58399, 3);
  R().FShaQi = 500001;
  Press(3, 0);
  dialog.Confirm();
  EXPECT_EQ(R().FShaQi, 1);
  EXPECT_EQ(SentHex().substr(0, 8), "0b 1f e4");
}

TEST_F(ItemFamilies, SeasonManualsRestDuringTheEventHours) {
  const struct {
    int Hour, Minute, Second;
    bool Resting;
  } cases[] = {{20, 0, 0, true}, {22, 0, 0, true}, {21, 30, 0, true}, {22, 0, 1, false}, {19, 59, 59, false}};
  // The hours are those of the game clock (the server's date and time); the
  // local time counts only while no game clock is there.
  for (const bool gameClock : {false, true}) for (const auto& c : cases) {
    const platform::LocalDateTime at{2026, 1, 1, c.Hour, c.Minute, c.Second, 0, 4};
    platform::FakeClock clock(0, gameClock ? platform::LocalDateTime{2026, 1, 1, 12, 0, 0, 0, 4} : at);
    ItemRuleHooks.GameDateTime = nullptr;
    if (gameClock) ItemRuleHooks.GameDateTime = [at] { return platform::ToDateTime(at); };
    Prepare(57001, 3);
    Rec(57001).SetU16(174, 1200);
    R().FSkills[0].SkillId = 1200;
    R().FSkills[0].Level = 5;
    R().FSkillCount = 1;
    Press(3, 0);
    // Past the hours the practice requirements speak (and refuse here).
    EXPECT_EQ(LastNote() == "活动期间无法使用", c.Resting)
        << (gameClock ? "game clock " : "local ") << c.Hour << ":" << c.Minute << ":" << c.Second;
    EXPECT_FALSE(LastNote().empty());
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(ItemFamilies, VioletOilIsAskedForAndSentAsTheExtraItem) {
  const struct {
    const char* Name;
    bool Yes;
    uint16_t LearnPoints;
    bool BookGone;
    const char* Target;  // the use request's last field ("" nothing sent)
  } cases[] = {
      {"yes waives the points", true, 65199, false, "f8 6e 00 00"},
      {"no needs the points", false, 65199, false, ""},
      {"no with the points", false, 65200, false, "00 00 00 00"},
      {"the book left the bag", true, 65200, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(33550, 3);
    Rec(33550).SetU16(174, 1200);
    Carry(28408, 1);
    ReadyForManualB();
    R().FLearnPoints = c.LearnPoints;
    Press(3, 0);
    EXPECT_EQ(dialog.Prompt, "你身上有紫罗兰精油要使用它吗?");
    sent.clear();
    if (c.BookGone) R().Bags[2][0].ItemId = 0;
    if (c.Yes) dialog.Confirm();
    else dialog.CancelPressed();
    if (!*c.Target) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    const std::string hex = Hex(sent[0]);
    EXPECT_EQ(hex.substr(0, 20), "0b 0e 83 00 00 32 01");
    EXPECT_EQ(hex.substr(hex.size() - 11), c.Target);
    EXPECT_EQ(panel.UseItemId, 33550);
  }
}

// Manual B ready but for one basic skill (numbered as the basic-skill names
// from 0) at 99.
template <int Basic>
void ManualBShortOf(ItemFamilies& t) {
  t.Rec(33550).SetU16(174, 1200);
  t.ReadyForManualB();
  t.R().FLearnPoints = 65200;
  t.R().FSecondSkills[Basic].Level = 99;
}

TEST_F(ItemFamilies, ManualBNamesTheBasicSkillBelow100) {
  Run({
      {"basic internal power", 33550, ManualBShortOf<5>, "基本内功等级不足", "", true},
      {"basic body art", 33550, ManualBShortOf<7>, "基本轻功等级不足", "", true},
      {"parrying", 33550, ManualBShortOf<13>, "拆招卸力等级不足", "", true},
      {"dodging", 33550, ManualBShortOf<12>, "闪躲踪跃等级不足", "", true},
      {"the staff art, which the manual does not ask", 33550, ManualBShortOf<4>, "", "0b 0e 83 00 00 32 01 ..", true},
  });
}

// ---- learning-point stores, practice and service items -------------------------------------

TEST_F(ItemFamilies, LearningPointStoresAskAndChangeThePointsOnYes) {
  const struct {
    const char* Name;
    uint16_t Id;
    uint16_t Before;
    const char* Note;
    bool Yes;
    int After;  // -1: nothing asked
  } cases[] = {
      {"store 25000 short", 63523, 24999, "学点为25000以上才能记忆", true, -1},
      {"store 25000", 63523, 25000, "", true, 0},
      {"take 25000 over", 63524, 40201, "学点为40200以下才能记忆", true, -1},
      {"take 25000", 63524, 40200, "", true, 65200},
      {"store all", 48026, 65200, "", true, 0},
      {"take all", 48027, 0, "", true, 65200},
      {"take all with a point", 48027, 1, "学点为零才能使用", true, -1},
      {"store all of 58181", 58181, 65199, "学点为65200才能记忆", true, -1},
      {"store 10000", 58264, 10000, "", true, 0},
      {"take 10000", 58265, 55200, "", true, 65200},
      {"take 10000 over", 58265, 55201, "学点为55200以下才能记忆", true, -1},
      {"no", 63523, 30000, "", false, 30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    R().FLearnPoints = c.Before;
    Press(3, 0);
    EXPECT_EQ(LastNote(), c.Note);
    EXPECT_TRUE(OnHideList(form));
    EXPECT_EQ(dialog.Asking(), c.After >= 0);
    if (c.After < 0) continue;
    if (c.Yes) dialog.Confirm();
    else dialog.CancelPressed();
    EXPECT_EQ(R().FLearnPoints, c.After);
    EXPECT_EQ(sent.size(), c.Yes ? 1u : 0u);
  }
}

TEST_F(ItemFamilies, LearningPointsThatChangedBeforeTheAnswerStayInSixteenBits) {
  const struct {
    uint16_t Id;
    uint16_t Asked, Meanwhile;
    uint16_t After;
  } cases[] = {{63523, 25000, 100, 0}, {58264, 10000, 9999, 0}, {63524, 40200, 60000, 65535},
               {58265, 55200, 65000, 65535}};
  for (const auto& c : cases) {
    Prepare(c.Id, 3);
    R().FLearnPoints = c.Asked;
    Press(3, 0);
    R().FLearnPoints = c.Meanwhile;
    dialog.Confirm();
    EXPECT_EQ(R().FLearnPoints, c.After) << c.Id;
  }
}

TEST_F(ItemFamilies, ServiceItemsCheckThenUseOrOpen) {
  Run({
      {"practice under a tool cursor", 28344, [](ItemFamilies& t) { t.cursor.CurrentCursor = 63; }, "", "", false},
      {"practice in jail", 28344, [](ItemFamilies& t) { t.Scene(1802); }, "此处无法修练武功", "", false},
      {"practice by a staff id", 58495, [](ItemFamilies& t) { t.Own().Id = 71; }, "", "", false},
      {"practice", 28344, NoSetup, "", "31 10", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(SkillsView().DrillWugon(), nullptr);
         EXPECT_EQ(SkillsView().DrillWugon()->ItemKind, 8);
         EXPECT_EQ(SkillsView().DrillWugon()->Remaining, 6500);
         SkillsView().DrillWugon()->Close();
       }},
      {"attendant in battle", 58204, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用", "", true},
      {"conversion by another figure", 48035, [](ItemFamilies& t) { t.Own().Figure = 19; }, "使用条件不符",
       "0b a3 bb 00 00 32 ..", false},
      {"conversion without a store item", 48035, [](ItemFamilies& t) { t.Own().Figure = 12; }, "未持有该道具", "",
       true},
      {"conversion", 48035,
       [](ItemFamilies& t) {
         t.Own().Figure = 140;
         t.Carry(63524, 1);
       },
       "", "", true, -1, "确定要转换?"},
      {"doll cart short", 58526, [](ItemFamilies& t) { t.Carry(40270, 19); }, "身上需有20只替身娃娃", "", true},
      {"doll cart", 58526, [](ItemFamilies& t) { t.Carry(40270, 20); }, "", "", true, -1,
       "确定要将替身娃娃集合为娃娃车吗?"},
      {"escort in battle", 58518, [](ItemFamilies& t) { t.Battle(1); }, "战斗中不能使用此物品", "", false},
      {"escort", 58518, NoSetup, "", "0b 96 e4 00 00 32 ..", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(BankView().VIBodyGuard(), nullptr);
         BankView().VIBodyGuard()->Close();
       }},
      {"logistics", 58519, NoSetup, "", "0b 97 e4 00 00 32 ..", true, -1, "",
       [](ItemFamilies&) {
         ASSERT_NE(BankView().VIExpress(), nullptr);
         BankView().VIExpress()->Close();
       }},
      {"plain request", 58449, NoSetup, "", "9e 40", true},
      {"light smoke in battle", 31134, [](ItemFamilies& t) { t.Battle(1); }, "战斗中无法使用轻盈之烟", "", false},
      {"explanation window", 58256, NoSetup, "", "", true},
      {"crystal refining", 45032, NoSetup, "", "", true},
      {"light smoke riding", 31134, [](ItemFamilies& t) { t.Own().Horse = &t.horse; }, "骑马无法使用轻盈之烟", "",
       false, -1, "", [](ItemFamilies& t) { t.Own().Horse = nullptr; }},
      {"light smoke", 31134, NoSetup, "", "0b 9e 79 00 00 32 ..", true},
      {"used at once 28200", 28200, NoSetup, "", "0b 28 6e 00 00 32 ..", true},
      {"used at once 48029 in battle", 48029, [](ItemFamilies& t) { t.Battle(1); }, "", "", true},
      {"used at once in battle", 28199, [](ItemFamilies& t) { t.Battle(1); }, "", "", true},
      {"used at once", 48023, NoSetup, "", "0b 97 bb 00 00 32 ..", true},
      {"used at once always", 37880, NoSetup, "", "0b f8 93 00 00 32 ..", true},
  });
}

// The travel attendant opens its conversation and keeps the item's byte;
// while a conversation is open a second attendant opens nothing and leaves
// the byte.
TEST_F(ItemFamilies, TheTravelAttendantTalksOnlyWhenNoConversationIsOpen) {
  Prepare(58204, 3);
  panel.UseItemByte = 0;
  Press(3, 0);
  ASSERT_NE(OrgView().DrelNpcTalk(), nullptr);
  EXPECT_EQ(OrgView().DrelNpcTalk()->Kind, 5);
  EXPECT_EQ(panel.UseItemByte, 50);
  EXPECT_TRUE(OnHideList(form));

  TDrel_NpcTalk* open = OrgView().DrelNpcTalk();
  Prepare(58204, 3);
  Pressed().ItemByte = 7;
  Press(3, 0);
  EXPECT_EQ(OrgView().DrelNpcTalk(), open);
  EXPECT_EQ(panel.UseItemByte, 50);
  EXPECT_TRUE(OnHideList(form));
  OrgView().FreeDrelNpcTalk();
}

TEST_F(ItemFamilies, ServiceAnswersSendTheirRequests) {
  // The doll cart sends the pending item.
  Prepare(58526, 3);
  Carry(40270, 20);
  Press(3, 0);
  dialog.Confirm();
  EXPECT_EQ(SentHex(), "9e 52 9e e4 00 00 32");
  // The conversion: yes starts it, no cancels it.
  const struct {
    bool Yes;
    const char* Note;
    const char* Requests;
  } cases[] = {{true, "开始转换", "a5 01"}, {false, "取消转换", ""}};
  for (const auto& c : cases) {
    Prepare(48035, 3);
    Own().Figure = 12;
    Carry(58182, 1);
    Press(3, 0);
    if (c.Yes) dialog.Confirm();
    else dialog.CancelPressed();
    EXPECT_EQ(LastNote(), c.Note);
    EXPECT_EQ(SentHex(), c.Requests);
  }
}

// ---- the shared choice window ----------------------------------------------------------------

TEST_F(ItemFamilies, ChoiceItemsSetUpTheSharedWindow) {
  const struct {
    const char* Name;
    uint16_t Id;
    const char* Background;
    int32_t Left, Top, Width, Height;
    const char* Title;
    uint16_t TitleColor;
    bool BigTitle;
    uint16_t RowColor;
    uint8_t Mode;
    int32_t RowHeight;
    bool Hidden;
    std::vector<std::string> Rows;
  } cases[] = {
      {"book kinds", 48024, "add009", 300, 200, 194, 133, "请选择要装订的书类", 0x001F, false, 0x0841, 1, 30, true,
       {"1.秘本", "2.宝典"}},
      {"resource search", 58384, "add001", 300, 200, 194, 195, "寻找资源", 0x0575, true, 0x001F, 1, 26, false,
       {"1. 雄黄", "2. 中华彩晶", "3. 暴风石", "4. 召回"}},
      {"professions", 48033, "cwugon2", 280, 140, 295, 326, "职业种类", 0x0841, false, 0x001F, 2, 20, true, {}},
      {"storage bag", 58276, "", 0, 0, 0, 0, "百纳袋", 0, false, 0, 1, 0, true, {"1.存放物品", "2.取出物品"}},
      {"doubling ingredient", 58535, "cwugon2", 280, 140, 295, 326, "请选择加倍原料", 0x0841, false, 0x001F, 2, 20,
       true, {}},
      {"socket by class", 58513, "cwugon2", 280, 140, 295, 326, "请选择要加洞装备", 0x0841, false, 0x001F, 2, 20, true,
       {}},
      {"socket by set", 37402, "cwugon2", 280, 140, 295, 326, "请选择要加洞装备", 0x0841, false, 0x001F, 2, 20, true,
       {}},
      {"set group", 37401, "cwugon2", 280, 140, 295, 326, "请选择武器装备", 0x0841, false, 0x001F, 2, 20, true, {}},
      {"filled socket", 37161, "child02", 280, 120, 290, 340, "请选择武器装备", 0x001F, false, 0x0841, 2, 0, true, {}},
      {"books to restore", 58522, "cwugon2", 280, 140, 295, 326, "选择欲还原的宝典或秘本", 0x0841, false, 0x001F, 2, 20,
       true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    Press(3, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    const TDrel_Form& f = *NpcTalkView().TextWindow();
    EXPECT_EQ(f.Title(), c.Title);
    EXPECT_EQ(f.Mode(), c.Mode);
    EXPECT_EQ(OnHideList(form), c.Hidden);
    if (!c.Rows.empty()) { EXPECT_EQ(f.Lines(), c.Rows); }
    if (*c.Background == '\0') continue;
    EXPECT_EQ(f.BackPictureName(), c.Background);
    const TRect r = f.Rect();
    EXPECT_EQ(r.Left, c.Left);
    EXPECT_EQ(r.Top, c.Top);
    EXPECT_EQ(r.Right - r.Left, c.Width);
    EXPECT_EQ(r.Bottom - r.Top, c.Height);
    EXPECT_EQ(f.TitleColor(), c.TitleColor);
    EXPECT_EQ(f.BigTitle(), c.BigTitle);
    EXPECT_EQ(f.TextColor(), c.RowColor);
    if (c.RowHeight > 0) { EXPECT_EQ(f.RowHeight(), c.RowHeight); }
  }
}

TEST_F(ItemFamilies, ChoiceWindowsKeepTheirExtraValueAndSlot) {
  const struct {
    uint16_t Id;
    bool ExtraIsUsedItem;  // else the hover frame's picture
    bool Hover;
  } cases[] = {{58513, false, true}, {37396, false, true}, {37160, true, true}};  // 58513: the hole panel
  for (const auto& c : cases) {
    Prepare(c.Id, 3);
    Press(3, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    if (c.ExtraIsUsedItem) {
      EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), c.Id);
    } else {
      EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), WidgetCanvas().FindPicture("add004")) << c.Id;
    }
    EXPECT_EQ(static_cast<bool>(NpcTalkView().TextWindow()->OnHover()), c.Hover) << c.Id;
  }
  Prepare(48033, 3);
  Press(3, 0);
  EXPECT_EQ(NpcTalkView().TextWindow()->ListSlot(), 0);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), gamedata::LifeSkillNames.size());
  // A profession picked uses the item from its slot and turns the window
  // into that profession's tool-kind page.
  sent.clear();
  NpcTalkView().TextWindow()->OnSelect()(3);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(SentHex().substr(0, 17), "0b a1 bb 00 00 32");
  EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "工具种类");
  EXPECT_EQ(NpcTalkView().TextWindow()->UserValue(), 3);
  // The book kinds and the treasure binding keep the pending item first.
  Prepare(48028, 3);
  Press(3, 0);
  EXPECT_EQ(panel.UseItemId, 48028);
}

// The occupation list keeps the multi-tool's slot in the list window; a
// right press on any inventory slot while the list still shows (it lost the
// modal state to another dialog) puts the kept slot back to 0.
TEST_F(ItemFamilies, APressOnTheInventoryResetsTheOccupationListsSlot) {
  const struct {
    const char* Name;
    bool PressBetween;  // a right press on slot 2 (an item that does nothing)
    const char* Used;   // the head of the use request of the row picked
  } cases[] = {
      {"picked at once", false, "0b a1 bb"},                 // 48033 in slot 1
      {"picked after another press", true, "0b 53 46"},      // 18003 in slot 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(18003, 3);
    Put(48033);
    Put(28408);
    Press(3, 1);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    ASSERT_EQ(NpcTalkView().TextWindow()->Title(), "职业种类");
    if (c.PressBetween) Press(3, 2);
    EXPECT_TRUE(sent.empty());
    NpcTalkView().TextWindow()->OnSelect()(3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(SentHex().substr(0, 8), c.Used);
  }
}

TEST_F(ItemFamilies, ChoiceListsTakeTheQualifyingSlots) {
  const struct {
    const char* Name;
    uint16_t Id;
    void (*Setup)(ItemFamilies&);
    std::vector<std::string> Rows;
    const char* Note;
  } cases[] = {
      {"one row per ingredient", 58535, [](ItemFamilies& t) {
         t.Carry(34001, 1);
         t.Carry(34002, 1);
         t.Carry(34001, 1);
         t.Carry(45500, 1);
       }, {"item34001", "item34002"}, ""},
      {"ingredient in battle", 58535, [](ItemFamilies& t) { t.Battle(1); }, {}, "战斗中不能使用此物品"},
      {"socket by class", 58513, [](ItemFamilies& t) {
         t.Rec(11001).SetU8(176, 11);
         t.Rec(11001).SetU32(456, 3);
         t.Rec(11002).SetU8(176, 11);
         t.Carry(11001, 1);
         t.Carry(11002, 1);
       }, {"item11001"}, ""},
      {"stone in the second socket", 37160, [](ItemFamilies& t) {
         ASSERT_TRUE(t.R().AddItem(34361, 0x0100, 1, 0));
         ASSERT_TRUE(t.R().AddItem(34361, 0x0010, 2, 0));
         ASSERT_TRUE(t.R().AddItem(34481, 0x0300, 3, 0));
       }, {"item34361", "item34481"}, ""},
      {"stone in the third socket", 37159, [](ItemFamilies& t) {
         ASSERT_TRUE(t.R().AddItem(34361, 0x0100, 1, 0));
         ASSERT_TRUE(t.R().AddItem(34361, 0x0010, 2, 0));
       }, {"item34361"}, ""},
      {"books to restore", 58522, [](ItemFamilies& t) {
         t.Carry(57002, 1, 3);
         t.Carry(57800, 1, 4);
         t.Carry(33553, 1, 5);
       }, {"item57002", "item33553"}, ""},
      {"no qualifying slot", 58522, NoSetup, {}, ""},
      {"binding without twenty books", 58520, [](ItemFamilies& t) { t.Carry(57002, 19); }, {},
       "你身上要有20本以上的秘本才能换宝典"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->ClearLines();
    c.Setup(*this);
    Press(3, 0);
    EXPECT_EQ(LastNote(), c.Note);
    if (*c.Note) continue;
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), c.Rows);
  }
}

TEST_F(ItemFamilies, TheSetListKeepsTheItemsBehindItsRows) {
  Prepare(37396, 3);
  ASSERT_TRUE(R().AddItem(34541, 0x0102, 7, 0));  // group 2
  ASSERT_TRUE(R().AddItem(34601, 0x0304, 8, 0));  // group 3
  ASSERT_TRUE(R().AddItem(34542, 0x0506, 9, 0));  // group 2
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), (std::vector<std::string>{"item34541", "item34542"}));
  EXPECT_EQ(NpcTalkView().TextWindow()->RowTexts(), NpcTalkView().TextWindow()->Lines());
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues(), (std::vector<int32_t>{34541, 34542}));
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues2(), (std::vector<int32_t>{0x0102, 0x0506}));
  EXPECT_EQ(NpcTalkView().TextWindow()->RowValues3(), (std::vector<int32_t>{7, 9}));
  EXPECT_EQ(NpcTalkView().TextWindow()->ItemRows()[1].Id, 34542);
  EXPECT_TRUE(OnHideList(form));
}

TEST_F(ItemFamilies, TheTreasureBookListNamesAllItsBooks) {
  Prepare(58520, 3);
  Carry(57002, 20);
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), 243u);
  EXPECT_EQ(skills.BookValues[0], 57701);
  for (uint16_t id : skills.BookValues) EXPECT_NE(id, 57861);
  EXPECT_FALSE(OnHideList(form));
}

TEST_F(ItemFamilies, EquipmentListsStopAtTheirCapacity) {
  Prepare(58513, 3);
  Rec(11001).SetU8(176, 11);
  Rec(11001).SetU32(456, 3);
  Rec(25001).SetU8(176, 11);
  Rec(25001).SetU32(456, 3);
  // Both containers full of socketable equipment: more slots than rows.
  for (int k = 0; k < Tqm_Role::kContainerSlots; ++k) {
    R().Bags[0][static_cast<size_t>(k)] = {11001, static_cast<uint16_t>(k), 1, 1, 0, 0};
    R().Bags[1][static_cast<size_t>(k)] = {25001, static_cast<uint16_t>(k), 1, 1, 0, 0};
  }
  R().UsedSlots[0] = R().UsedSlots[1] = Tqm_Role::kContainerSlots;
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), TDrel_Form::kRowListSize);
  EXPECT_EQ(NpcTalkView().TextWindow()->ItemRows().back().Word, TDrel_Form::kRowListSize - 1);
}

}  // namespace itemuse_families_test

namespace itemuse_families_test {

TEST_F(ItemFamilies, TheChoiceListsRowsCheckAndSendThePickedPiece) {
  const struct {
    const char* Name;
    uint16_t Id;
    void (*Setup)(ItemFamilies&);
    int32_t Row;
    const char* Note;
    const char* Requests;
  } cases[] = {
      // Holes are bits 2-3 of the word; by class the item table's value at
      // 456 is the most, by set the group's class.
      {"drill by class", 58513, [](ItemFamilies& t) {
         t.Rec(11001).SetU8(176, 11);
         t.Rec(11001).SetU32(456, 3);
         ASSERT_TRUE(t.R().AddItem(11001, 0x0008, 7, 0));
       }, 1, "", "9e 51 f9 2a 08 00 07"},
      {"drill by class, no hole left", 58513, [](ItemFamilies& t) {
         t.Rec(11001).SetU8(176, 11);
         t.Rec(11001).SetU32(456, 3);
         ASSERT_TRUE(t.R().AddItem(11001, 0x000C, 7, 0));
       }, 1, "已经到该物品最大上限无法使用", ""},
      {"drill by set", 37402, [](ItemFamilies& t) { ASSERT_TRUE(t.R().AddItem(34481, 0x0000, 5, 0)); }, 1, "",
       "31 b8 b1 86 00 00 05"},
      {"drill by set, no hole left", 37402, [](ItemFamilies& t) { ASSERT_TRUE(t.R().AddItem(34481, 0x0004, 5, 0)); },
       1, "已经到该物品最大上限无法使用", ""},
      {"swap a whole piece", 37396, [](ItemFamilies& t) {
         t.Rec(34541).SetU8(173, 9);
         ASSERT_TRUE(t.R().AddItem(34541, 0x0102, 9, 0));
       }, 1, "", "31 b9 02 ed 86 02 01 09"},
      {"swap a damaged piece", 37396, [](ItemFamilies& t) {
         t.Rec(34541).SetU8(173, 10);
         ASSERT_TRUE(t.R().AddItem(34541, 0x0102, 9, 0));
       }, 1, "完整物品方可置换", ""},
      {"owl sent out", 58384, [](ItemFamilies& t) { t.Own().OwlMark = 1; }, 2, "枭出去罗", "9e 33 02"},
      {"owl already out", 58384, [](ItemFamilies& t) { t.Own().OwlMark = 0; }, 2, "你的枭已经在外面罗", ""},
      {"owl called back", 58384, [](ItemFamilies& t) { t.Own().OwlMark = 0; }, 4, "枭回来罗", "9e 33 04"},
      {"owl at home", 58384, [](ItemFamilies& t) { t.Own().OwlMark = 1; }, 4, "你的枭又没有出去", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->Close();
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->ClearLines();
    c.Setup(*this);
    Press(3, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    ASSERT_TRUE(NpcTalkView().TextWindow()->OnSelect());
    sent.clear();
    NpcTalkView().TextWindow()->OnSelect()(c.Row);
    EXPECT_EQ(LastNote(), c.Note);
    EXPECT_EQ(SentHex(), c.Requests);
  }
  EXPECT_EQ(skills.OwlKind, 4);
}

// The hole panel beside the drilling list, drawn over the sample pictures
// and the real font while the mouse rests on a piece: its texts are ink
// without a background, so in the text lines every pixel that is not ink
// still shows the panel's picture.
TEST_F(ItemFamilies, TheHolePanelsTextsShowThePanelPictureAroundTheirInk) {
  const struct {
    const char* Name;
    uint16_t Word;  // holes in bits 2 and 3 (the most is 3)
    int32_t Lines;
  } cases[] = {{"holes left", 0x0008, 2}, {"no hole left", 0x000C, 1}};
  SetWidgetCanvas(nullptr);
  test_support::RealPictures pictures("hole_panel", std::vector<std::string>{"pictures_kits", "fonts"});
  TDXDraw dx;
  dx.Surface.SetSize(800, 600);
  globals.Set(DXDraw, &dx);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(58513, 3);
    if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->ClearLines();
    Rec(11001).SetU8(176, 11);
    Rec(11001).SetU32(456, 3);
    ASSERT_TRUE(R().AddItem(11001, c.Word, 7, 0));
    Press(3, 0);
    TDrel_Form* window = NpcTalkView().TextWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Lines().size(), 1u);
    // The panel's picture alone, then the window with the mouse on the piece.
    constexpr uint16_t kGround = 0x4208;
    const int32_t left = window->Left + 298, top = window->Top;
    dx.Surface.Fill(kGround);
    WidgetCanvas().DrawPicture(window->UserValue(), left, top, true);
    std::vector<uint16_t> under;
    for (int32_t y = top; y < top + 144; ++y)
      for (int32_t x = left; x < left + 196; ++x) under.push_back(dx.Surface.Pixel(x, y));
    dx.Surface.Fill(kGround);
    const TRect row = window->DrawnRowRect(0);
    handler.SetMousePos(row.Left + 1, row.Top + 1);
    window->Draw(handler);
    int ink = 0, other = 0;
    for (int32_t y = top + 30; y < top + 30 + 30 * c.Lines; ++y)
      for (int32_t x = left + 14; x < left + 196; ++x) {
        const uint16_t p = dx.Surface.Pixel(x, y);
        if (p == under[static_cast<size_t>((y - top) * 196 + (x - left))]) continue;
        ++(p == 0x001F ? ink : other);
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(other, 0);
    window->Close();
  }
}

TEST_F(ItemFamilies, TheDoublingRowAsksAndTheRestoreRowCarriesTheItemInUse) {
  Prepare(58535, 3);
  Carry(34002, 1);
  Carry(34001, 1);
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  sent.clear();
  NpcTalkView().TextWindow()->OnSelect()(2);
  EXPECT_EQ(Prompt(), "确定要加倍吗?(item34001)");
  EXPECT_EQ(SentHex(), "");
  dialog.Confirm();
  EXPECT_EQ(SentHex(), "9e 4f d1 84");

  Prepare(58522, 3);
  if (NpcTalkView().TextWindow()) NpcTalkView().TextWindow()->ClearLines();
  Carry(57002, 1, 3);
  Press(3, 0);
  sent.clear();
  NpcTalkView().TextWindow()->OnSelect()(1);
  EXPECT_EQ(SentHex(), "9e 54 aa de " + Hex(std::string{static_cast<char>(panel.UseItemId & 0xFF),
                                                         static_cast<char>(panel.UseItemId >> 8)}) +
                           " " + Hex(std::string{static_cast<char>(panel.UseItemWord & 0xFF),
                                                 static_cast<char>(panel.UseItemWord >> 8),
                                                 static_cast<char>(panel.UseItemByte)}));
  EXPECT_EQ(panel.UseItemId, 58522);
}

}  // namespace itemuse_families_test

namespace itemuse_families_test {

// The binding items: the kind page opens the list of that kind, and a book
// of the list is bound when the bags hold what it needs.
TEST_F(ItemFamilies, BookBindingListsCheckTheBagsAndBindThePickedBook) {
  const struct {
    const char* Name;
    int32_t Kind;  // the row of the kind page
    int32_t Row;   // the book's row in its list
    int Fragments, Copies;
    const char* Note;
    const char* Requests;
  } cases[] = {
      // Secret books: row r is book 57000 + r; twenty fragments bind one.
      {"secret book", 1, 4, 20, 0, "", "a3 13 01 ac de 00 00"},
      {"secret book short of fragments", 1, 4, 19, 0, "你身上要有20本以上的残章才能换秘本", ""},
      {"a secret book never bound from fragments", 1, 3, 20, 0, "", ""},
      {"a row without its book in the table", 1, 5, 20, 0, "", ""},
      // Treasured books: row r is book 57700 + r (up to 57860); 57702 is
      // made from 57004, 57857 from none.
      {"treasured book", 2, 2, 15, 5, "", "a3 13 02 66 e1 00 00"},
      {"treasured book short of fragments", 2, 2, 14, 5, "你身上要有15本以上的残章加相关秘本5本", ""},
      {"treasured book short of its secret book", 2, 2, 15, 4, "需要5本以上的[item57004],才可以制作!", ""},
      {"treasured book without a source", 2, 157, 15, 5, "无法合成此宝典", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(48024, 3);
    Carry(56001, c.Fragments);
    Carry(57004, c.Copies);
    Press(3, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    NpcTalkView().TextWindow()->Close();
    NpcTalkView().TextWindow()->OnSelect()(c.Kind);
    EXPECT_EQ(skills.BookKind, c.Kind);
    EXPECT_EQ(NpcTalkView().TextWindow()->Title(),
              c.Kind == 1 ? "选 择 欲 合 定 的 秘 本" : "选 择 欲 合 定 的 宝 典");
    EXPECT_EQ(NpcTalkView().TextWindow()->Lines().size(), c.Kind == 1 ? 245u : 243u);
    EXPECT_EQ(NpcTalkView().TextWindow()->Mode(), TDrel_Form::kChoiceList);
    sent.clear();
    notes.Notices.clear();
    NpcTalkView().TextWindow()->OnSelect()(c.Row);
    EXPECT_EQ(LastNote(), c.Note);
    EXPECT_EQ(SentHex(), c.Requests);
  }
  // A row past the two kinds only forgets the books of the last list.
  ASSERT_EQ(skills.BookValues[1], 57702);  // the treasured books of the last case
  Prepare(48028, 3);
  Press(3, 0);
  NpcTalkView().TextWindow()->Close();
  NpcTalkView().TextWindow()->OnSelect()(3);
  EXPECT_EQ(skills.BookValues[1], 0);
  EXPECT_EQ(skills.BookKind, 3);
  EXPECT_FALSE(NpcTalkView().TextWindow()->Shown());
}

TEST_F(ItemFamilies, TheTreasureBindingSendsThePickedBookWithTheItemInUse) {
  const struct {
    int32_t Row;
    const char* Note;
    const char* Requests;
  } cases[] = {
      {2, "", "9e 53 66 e1 98 e4 00 00 32"},  // 57702 with item 58520, word 0, byte 50
      {157, "无法合成此宝典", ""},            // 57857
      {160, "", ""},                          // a book the table does not hold
  };
  for (const auto& c : cases) {
    Prepare(58520, 3);
    Carry(57002, 20);
    Press(3, 0);
    ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
    sent.clear();
    NpcTalkView().TextWindow()->OnSelect()(c.Row);
    EXPECT_EQ(LastNote(), c.Note) << c.Row;
    EXPECT_EQ(SentHex(), c.Requests) << c.Row;
  }
}

// The stone items list the pieces with a stone in their socket; the row
// asks, and OK sends the upgrade with the item used.
TEST_F(ItemFamilies, TheFilledSocketListAsksAndSendsWithTheItemUsed) {
  Prepare(37160, 3);
  ASSERT_TRUE(R().AddItem(34361, 0x0100, 1, 0));
  ASSERT_TRUE(R().AddItem(34481, 0x0300, 3, 0));
  Press(3, 0);
  ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
  TDrel_Form& f = *NpcTalkView().TextWindow();
  EXPECT_EQ(f.ListParam(), 37160);
  EXPECT_EQ(f.ItemRows()[1].Id, 34481);
  EXPECT_EQ(f.ItemRows()[1].Word, 0x0300);
  sent.clear();
  f.OnSelect()(2);
  EXPECT_EQ(Prompt(), "确定选择「item34481」？");
  EXPECT_EQ(SentHex(), "");
  dialog.Confirm();
  EXPECT_EQ(SentHex(), "a3 15 28 91 b1 86 00 03 03");
  // The hovered row's piece shows in the description, once for a row that
  // stays hovered.
  f.OnHover()(0);
  EXPECT_EQ(info.ItemId, 34361);
  info.ItemId = 0;
  info.Visible = true;
  f.SetHoverRow(0);
  f.OnHover()(0);
  EXPECT_EQ(info.ItemId, 0);
  f.OnHover()(1);
  EXPECT_EQ(info.ItemId, 34481);
  EXPECT_EQ(info.DataWord, 0x0300);
}

// A deity's token opens the window of the slot that holds that deity.
TEST_F(ItemFamilies, DeityTokensOpenTheirSlotsWindow) {
  const struct {
    const char* Name;
    uint16_t Id;
    uint8_t Kind1, Kind2;
    double Entrusted2;
    bool InBattle;
    uint8_t Slot;      // the current slot afterwards (0: no window)
    const char* Note;  // nullptr: not asked (the item goes on to the later rules)
  } cases[] = {
      {"second slot", 37188, 1, 3, 0, false, 2, ""},
      {"first slot", 37186, 1, 3, 0, false, 1, ""},
      {"entrusted", 37188, 1, 3, 46000.5, false, 0, "守护神寄祀中..."},
      {"no such deity", 37188, 1, 2, 0, false, 0, nullptr},
      {"in a battle", 37186, 1, 3, 0, true, 0, "战斗中不能使用此物品"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare(c.Id, 3);
    if (c.InBattle) Battle(1);
    ListsView().DeitySlotToFill(0) = DeitySlotRec{};
    ListsView().DeitySlotToFill(0).Kind = c.Kind1;
    ListsView().DeitySlotToFill(1) = DeitySlotRec{};
    ListsView().DeitySlotToFill(1).Kind = c.Kind2;
    ListsView().DeitySlotToFill(1).Entrusted = c.Entrusted2;
    ListsView().SetCurrentDeitySlot(0);
    CloseGodAngel();
    Press(3, 0);
    EXPECT_EQ(ListsView().CurrentDeitySlot(), c.Slot);
    EXPECT_EQ(PetsView().GodAngelForm() != nullptr, c.Slot != 0);
    if (c.Note) { EXPECT_EQ(LastNote(), c.Note); }
  }
  CloseGodAngel();
}

}  // namespace itemuse_families_test
