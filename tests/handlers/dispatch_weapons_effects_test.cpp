// Code 50: the two weapon tables, the lines of skills and experience
// gained and the light-shadow effects of characters; code 169: the own role
// refilled, a battle NPC's talk and equipment slot 3 taken off.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/items/weapon_records.h"
#include "features/org/drel_npctalk.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/wex_kfmanager.h"
#include "platform/input.h"
#include "support/views/items_view.h"
#include "support/views/lists_view.h"
#include "support/views/org_view.h"
#include "world/flashpic.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace dispatch_weapons_effects_test {

// One of the two tables: its four sub-codes (received, list, update,
// removed), record size and slot ranges, and where the update's byte stands.
struct WeaponTableCase {
  const char* name;
  WeaponTable table;
  int received, list, update, removed;
  size_t size;
  int ownLast, last;
  size_t updateByteAt;
};

const std::vector<WeaponTableCase>& WeaponTables() {
  static const std::vector<WeaponTableCase> tables = {
      {"cultivated", WeaponTable::Cultivated, 74, 75, 77, 83, 24, 2, 4, 13},
      {"attribute", WeaponTable::Attribute, 105, 106, 107, 108, 25, 20, 40, 14},
  };
  return tables;
}

// Slot 1..last of the table.
const WeaponRecord& Slot(const WeaponTableCase& t, int slot) { return *WeaponRecordAt(t.table, slot); }
uint16_t WordAt(const WeaponTableCase& t, int slot) { return Slot(t, slot).Word; }
// What the update writes: the durability (value A), value B and the byte.
std::array<uint16_t, 3> Updated(const WeaponTableCase& t, int slot) {
  const WeaponRecord& r = Slot(t, slot);
  return {r.Durability, r.UpdateWord, r.UpdateByte};
}

class WeaponsEffects : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    saved.Set(qm_Role1, &role);
    saved.Set(ManManager, &men);
    saved.Set(qm_MsgSender, &sender);
    ListsView().ClearCultivatedWeapons();
    ItemsView().ClearWeaponRecords();
    role.SetCharacterId(21);
  }
  void TearDown() override {
    saved.Restore();
    DispatchTest::TearDown();
  }

  // A weapon record: word, owner, then filler bytes (so that the kept
  // bytes can be told from zeros).
  static std::string Record(size_t size, uint16_t word, uint32_t owner) {
    return PackWord(word) + PackLong(owner) + std::string(size - 6, '\x11');
  }
  void Send(int sub, const std::string& rest) { stage.Dispatch(0x32, Bytes({sub}) + rest); }

  Tqm_Role role;
  Tqm_ManManager men;
  test_support::SavedGlobals saved;
};

// A weapon record received in battle shows the command it offers on the
// command bar at once, not only in the next battle.
TEST_F(WeaponsEffects, AWeaponReceivedInBattleShowsItsCommandButton) {
  role.Equip[5] = RoleEquipRec{};
  role.Equip[5].ItemId = 15901;
  role.Equip[5].Word = 0x0A0A;
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  auto fight = std::make_unique<TQo_Fight>();
  test_support::ScopedGlobal fightGuard(QoFight, fight.get());
  TQo_Fight& f = *fight;
  f.BattleMode = 1;
  f.Players[0].CharId = 21;
  f.SetUpCommandButtons();
  ASSERT_EQ(f.CommandTable[31].Enabled, 0);
  std::string rec = Record(24, 0x0A0A, 21);
  rec[8] = 2;  // the first attribute offers command 2: button 31
  Send(74, rec);
  EXPECT_EQ(f.CommandTable[31].Enabled, 1);
  EXPECT_EQ(f.CommandTable[30].Enabled, 0);
}

TEST_F(WeaponsEffects, AWeaponReceivedTakesTheFirstFreeOwnSlotAndIsAlwaysAnnounced) {
  for (const WeaponTableCase& t : WeaponTables()) {
    SCOPED_TRACE(t.name);
    notes.Notices.clear();
    // Another character's weapon received still goes into the own range.
    for (int i = 1; i <= t.ownLast; ++i) Send(t.received, Record(t.size, static_cast<uint16_t>(100 + i), 77));
    for (int i = 1; i <= t.ownLast; ++i) EXPECT_EQ(WordAt(t, i), 100 + i);
    EXPECT_EQ(WordAt(t, t.ownLast + 1), 0);
    // The own slots are full: the line still comes and nothing is stored.
    Send(t.received, Record(t.size, 999, 21));
    ASSERT_EQ(notes.Notices.size(), static_cast<size_t>(t.ownLast + 1));
    EXPECT_EQ(notes.Notices.back().text, "获得属性武器");
    for (int s = 1; s <= t.last; ++s) EXPECT_NE(WordAt(t, s), 999);
    // A record cut short is refused before anything is stored or said.
    EXPECT_THROW(Send(t.received, Record(t.size, 5, 21).substr(0, t.size - 1)), std::out_of_range);
    EXPECT_EQ(notes.Notices.size(), static_cast<size_t>(t.ownLast + 1));
  }
}

TEST_F(WeaponsEffects, TheListSortsRecordsByOwnerAndReplacesTheSameWeapon) {
  for (const WeaponTableCase& t : WeaponTables()) {
    SCOPED_TRACE(t.name);
    const int other = t.ownLast + 1;
    // Own 10 and 11, another's 20; then own 10 again (replaces it, its
    // bytes with it) and another's 21 beside 20.
    Send(t.list, PackWord(3) + Record(t.size, 10, 21) + Record(t.size, 11, 21) + Record(t.size, 20, 77));
    std::string again = Record(t.size, 10, 21);
    again[t.updateByteAt] = 7;
    Send(t.list, PackWord(2) + again + Record(t.size, 21, 78));
    EXPECT_EQ(WordAt(t, 1), 10);
    EXPECT_EQ(WordAt(t, 2), 11);
    EXPECT_EQ(Slot(t, 1).UpdateByte, 7);
    EXPECT_EQ(WordAt(t, other), 20);
    EXPECT_EQ(WordAt(t, other + 1), 21);
    if (t.ownLast == 2) {
      // A third own weapon finds no slot and is dropped; another's list
      // never reaches the own slots.
      Send(t.list, PackWord(2) + Record(t.size, 12, 21) + Record(t.size, 22, 79));
      EXPECT_EQ(WordAt(t, 1), 10);
      EXPECT_EQ(WordAt(t, 2), 11);
    }
    // A whole record, then one cut short: the first stays.
    Send(t.removed, PackWord(11));
    EXPECT_THROW(Send(t.list, PackWord(2) + Record(t.size, 30, 21) + Record(t.size, 31, 21).substr(0, 5)),
                 std::out_of_range);
    EXPECT_EQ(WordAt(t, 2), 30);
  }
}

TEST_F(WeaponsEffects, AnUpdateLandsOnTheWeaponInHand) {
  for (const WeaponTableCase& t : WeaponTables()) {
    SCOPED_TRACE(t.name);
    const int other = t.ownLast + 1;
    Send(t.list, PackWord(2) + Record(t.size, 40, 77) + Record(t.size, 41, 21));
    const std::array<uint16_t, 3> filler{0x1111, 0x1111, 0x11};
    // Nothing in hand: no record changes (a free slot is never matched).
    role.Equip[5] = RoleEquipRec{};
    Send(t.update, PackWord(0x0203) + PackWord(0x0405) + Bytes({6}));
    EXPECT_EQ(Updated(t, other), filler);
    // The weapon in hand (its second word) is found over the whole table:
    // value A is its durability, then value B and the byte.
    role.Equip[5] = RoleEquipRec{11180, 40, 0, 0};
    Send(t.update, PackWord(0x0203) + PackWord(0x0405) + Bytes({6}));
    EXPECT_EQ(Updated(t, other), (std::array<uint16_t, 3>{0x0405, 0x0203, 6}));
    EXPECT_EQ(Slot(t, other).Kind1, 0x11) << "the attributes come only with a whole record";
    EXPECT_EQ(Updated(t, 1), filler);
    EXPECT_THROW(Send(t.update, PackWord(1) + PackWord(2)), std::out_of_range);
    EXPECT_EQ(Updated(t, other), (std::array<uint16_t, 3>{0x0405, 0x0203, 6}));
    // Removed: the slot is free again, all its bytes with it.
    Send(t.removed, PackWord(40));
    EXPECT_EQ(WordAt(t, other), 0);
    EXPECT_EQ(Updated(t, other), (std::array<uint16_t, 3>{}));
    Send(t.removed, PackWord(40));  // no longer there: nothing
    EXPECT_EQ(WordAt(t, 1), 41);
  }
  EXPECT_EQ(ListsView().CultivatedWeapons()[3].Bytes[12], 0);
  EXPECT_EQ(ListsView().CultivatedWeapons()[1].Bytes[12], 0x11);
}

// The extra battle commands (Ctrl+Z, X, C, V: buttons 30..33) are offered
// by the weapon in hand through the attribute kinds 1..4 of its own record:
// a school weapon by the cultivated records, an ancient weapon by the
// attribute records. A chosen one is sent once per battle.
TEST_F(WeaponsEffects, TheWeaponInHandOffersTheExtraCommandsItsRecordNames) {
  struct Case {
    const char* name;
    RoleEquipRec hand;
    int sub;          // the record arrives with this sub-code
    uint32_t owner;   // 21 the own character
    uint16_t word;    // the record's word
    uint8_t kind1, kind2;
    std::array<uint8_t, 4> offered;  // commands 30..33
    uint8_t pill;                    // the request's second byte
  } cases[] = {
      {"school weapon, cultivated record", {15901, 0x0C0C, 0, 0}, 74, 21, 0x0C0C, 2, 4, {0, 1, 0, 1}, 0x37},
      {"school weapon, the own list", {15906, 0x0C0D, 0, 0}, 75, 21, 0x0C0D, 3, 12, {0, 0, 1, 0}, 0x37},
      {"ancient weapon, attribute record", {11180, 0x0707, 0, 0}, 105, 21, 0x0707, 1, 15, {1, 0, 0, 0}, 0x73},
      {"ancient weapon, the own list", {18124, 0x0708, 0, 0}, 106, 21, 0x0708, 4, 3, {0, 0, 1, 1}, 0x73},
      {"another word", {15901, 0x0C0C, 0, 0}, 74, 21, 0x0C0E, 2, 4, {0, 0, 0, 0}, 0},
      {"another character's weapon", {11180, 0x0707, 0, 0}, 106, 77, 0x0707, 1, 2, {0, 0, 0, 0}, 0},
      {"school weapon, attribute record", {15901, 0x0C0C, 0, 0}, 105, 21, 0x0C0C, 2, 4, {0, 0, 0, 0}, 0},
      {"ancient weapon, cultivated record", {11180, 0x0707, 0, 0}, 74, 21, 0x0707, 1, 2, {0, 0, 0, 0}, 0},
      {"an ordinary weapon", {20000, 0x0707, 0, 0}, 105, 21, 0x0707, 1, 2, {0, 0, 0, 0}, 0},
  };
  const uint16_t keys[4] = {'Z', 'X', 'C', 'V'};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListsView().ClearCultivatedWeapons();
    ItemsView().ClearWeaponRecords();
    const bool large = c.sub >= 105;
    std::string rec = Record(large ? 25 : 24, c.word, c.owner);
    rec[large ? 9 : 8] = static_cast<char>(c.kind1);
    rec[large ? 11 : 10] = static_cast<char>(c.kind2);
    Send(c.sub, (c.sub == 75 || c.sub == 106 ? PackWord(1) : std::string()) + rec);
    role.Equip[5] = c.hand;
    role.FForce = 100;
    TQo qo;
    test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
    auto fight = std::make_unique<TQo_Fight>();
    test_support::ScopedGlobal fightGuard(QoFight, fight.get());
    TQo_Fight& f = *fight;
    f.BattleMode = 1;
    Human& me = f.Players[0];
    me.Present = 1;
    me.CharId = me.KindId = 21;
    me.Camp = 1;
    me.WeaponId = c.hand.ItemId;
    f.PlayerCount = 1;
    for (int i = 1; i <= TQo_Fight::kButtonCount; ++i) f.CommandTable[i].Enabled = 1;
    for (int n = 0; n < 4; ++n) {
      SCOPED_TRACE(keys[n]);
      // Each key twice: the first runs an offered command, the second finds
      // it used.
      for (int press = 0; press < 2; ++press) {
        f.CurCommand = TableStructure{};
        f.CurCommand.Visible = 1;
        f.CurCommand.Stage = 1;
        me.ActionKind = 0;
        me.LeadValue = 43;  // a full gauge each time
        sent.clear();
        qo.BattleKeyDown(platform::VK_CONTROL, 0);
        qo.BattleKeyDown(keys[n], 0);
        qo.BattleKeyUp(keys[n]);
        qo.BattleKeyUp(platform::VK_CONTROL);
        const bool runs = c.offered[static_cast<size_t>(n)] && press == 0;
        EXPECT_EQ(f.CurCommand.ChosenKind, runs ? 30 + n : 0) << "press " << press;
        const std::string pill = std::string("\x31") + static_cast<char>(c.pill) + static_cast<char>(n + 1);
        EXPECT_EQ(sent, runs ? std::vector<std::string>{pill} : std::vector<std::string>{}) << "press " << press;
      }
    }
  }
}

TEST_F(WeaponsEffects, AWeaponRecordNamesItsItemFormAndBurstArt) {
  std::string rec = Record(25, 0x0304, 21);
  rec.replace(6, 2, PackWord(15119));
  rec.replace(23, 2, PackWord(1701));
  Send(105, rec);
  const WeaponRecord& r = ItemsView().WeaponRecords()[0];
  EXPECT_EQ(r.Word, 0x0304);
  EXPECT_EQ(r.OwnerId, 21u);
  EXPECT_EQ(r.ItemId, 15119);
  EXPECT_EQ(r.SkillId, 1701);
  EXPECT_EQ(std::string(r.Bytes.begin(), r.Bytes.end()), rec);
  std::string small = Record(24, 0x0506, 21);
  small[6] = 3;
  Send(74, small);
  EXPECT_EQ(ListsView().CultivatedWeapons()[1].Form, 3);
  EXPECT_EQ(ListsView().CultivatedWeapons()[1].OwnerId, 21u);
}

TEST_F(WeaponsEffects, SkillAndExperienceLinesNameTheSkill) {
  Wex_KFManager kf;
  kf.Names.push_back({1201, "降龙掌"});
  test_support::ScopedGlobal kfGuard(KFManager, &kf);
  Send(117, PackWord(1201));
  Send(118, PackWord(1201) + PackLong(0xFFFFFFFF));
  Send(118, PackWord(9999) + PackLong(250));
  EXPECT_THROW(Send(118, PackWord(1201) + Bytes({1, 2, 3})), std::out_of_range);
  EXPECT_THROW(Send(117, Bytes({1})), std::out_of_range);
  ASSERT_EQ(notes.Notices.size(), 3u);
  EXPECT_EQ(notes.Notices[0].text, "获得武功:降龙掌");
  EXPECT_EQ(notes.Notices[1].text, "得到:降龙掌  经验值:-1");
  EXPECT_EQ(notes.Notices[2].text, "得到:  经验值:250");
  EXPECT_EQ(notes.Notices[0].colour, 0);
}

class LightShadow : public WeaponsEffects {
 protected:
  void SetUp() override {
    WeaponsEffects::SetUp();
    saved.Set(FlashPicManager, &pictures);
    // Effects 5 and 6 have records and loaded pictures; 9 has neither.
    for (uint32_t id : {5u, 6u}) {
      FlashPicRec rec;
      rec.Id = id;
      rec.Enabled = 1;
      rec.Kind = 1;
      rec.ArchiveName = id == 5 ? "流光" : "星辉";
      pictures.Records.push_back(rec);
    }
    for (size_t i = 0; i < pictures.Records.size(); ++i) {
      auto mem = std::make_unique<TSingleFlashPicMem>();
      mem->Record = &pictures.Records[i];
      pictures.Pictures.push_back(std::move(mem));
    }
    own = men.CreateOwnMan(21, 100, 100);
    other = men.Items(men.AddMan(22));
  }
  static std::string Effect(uint16_t id, int32_t value) { return PackWord(id) + PackLong(static_cast<uint32_t>(value)); }
  // The effect ids the character shows, by slot (0 free).
  static std::array<uint32_t, 3> Shown(const Tqm_Man* man) {
    return {man->FlashPics[0].GetId(), man->FlashPics[1].GetId(), man->FlashPics[2].GetId()};
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const auto& n : notes.Notices) out.push_back(n.text);
    return out;
  }

  TFlashPicManager pictures;
  Tqm_Man* own = nullptr;
  Tqm_Man* other = nullptr;
};

TEST_F(LightShadow, EffectsAreSetAndRemovedAndOnlyTheOwnCharacterIsTold) {
  struct Case {
    const char* name;
    std::string rest;
    std::array<uint32_t, 3> own, other;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"kind 2, own: set and told", Bytes({2}) + PackLong(21) + Effect(5, 3600), {5, 0, 0}, {0, 0, 0},
       {"恭喜你！获得光影[流光]"}},
      {"kind 2, another: set, no line", Bytes({2}) + PackLong(22) + Effect(5, 60), {5, 0, 0}, {5, 0, 0}, {}},
      {"kind 2, no record: nothing", Bytes({2}) + PackLong(21) + Effect(9, 60), {5, 0, 0}, {5, 0, 0}, {}},
      {"kind 4, own: set without a line", Bytes({4}) + PackLong(21) + Effect(6, 0), {5, 6, 0}, {5, 0, 0}, {}},
      {"kind 3, own: removed and told", Bytes({3}) + PackLong(21) + PackWord(5), {0, 6, 0}, {5, 0, 0},
       {"你已删除光影[流光]"}},
      {"kind 3, not there: no line", Bytes({3}) + PackLong(21) + PackWord(5), {0, 6, 0}, {5, 0, 0}, {}},
      {"kind 1: the pairs above 0", Bytes({1}) + PackLong(22) + Effect(0, 5) + Effect(6, 30) + Effect(9, 1),
       {0, 6, 0}, {5, 6, 0}, {}},
      {"not on the map: passed over", Bytes({2}) + PackLong(23) + Effect(6, 60), {0, 6, 0}, {5, 6, 0}, {}},
      {"kind 0: nothing", Bytes({0}), {0, 6, 0}, {5, 6, 0}, {}},
      {"effect 0 ends before its value", Bytes({2}) + PackLong(21) + PackWord(0), {0, 6, 0}, {5, 6, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notes.Notices.clear();
    Send(130, c.rest);
    EXPECT_EQ(Shown(own), c.own);
    EXPECT_EQ(Shown(other), c.other);
    EXPECT_EQ(Lines(), c.lines);
  }
  Send(130, Bytes({5}) + PackLong(21) + Effect(5, 1));
  EXPECT_EQ(Shown(own), (std::array<uint32_t, 3>{0, 6, 0}));
  // The value is the effect's seconds.
  EXPECT_EQ(own->FlashPics[1].Seconds, 0);
  EXPECT_EQ(other->FlashPics[0].Seconds, 60);
  EXPECT_TRUE(WarningLines().empty());
}

TEST_F(LightShadow, AFieldPastTheEndOfTheMessageReadsAsZero) {
  // Nothing at all: kind 0.
  Send(130, "");
  EXPECT_EQ(Shown(own), (std::array<uint32_t, 3>{}));
  // A gained effect without its value is set with value 0, and told.
  Send(130, Bytes({2}) + PackLong(21) + PackWord(5));
  EXPECT_EQ(Shown(own), (std::array<uint32_t, 3>{5, 0, 0}));
  EXPECT_EQ(own->FlashPics[0].Seconds, 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"恭喜你！获得光影[流光]"}));
  // A value cut short reads as 0 too.
  notes.Notices.clear();
  Send(130, Bytes({4}) + PackLong(22) + PackWord(6) + Bytes({1, 0}));
  EXPECT_EQ(Shown(other), (std::array<uint32_t, 3>{6, 0, 0}));
  EXPECT_EQ(other->FlashPics[0].Seconds, 0);
  EXPECT_TRUE(notes.Notices.empty());
  EXPECT_TRUE(WarningLines().empty());
}

TEST_F(WeaponsEffects, TheRefillFillsTheFourValuesAndClearsAllStatusWordsButTheEighteenth) {
  role.FMaxEssence = 300;
  role.FEssence = 1;
  role.FMaxQi = 70000;
  role.FQi = 2;
  role.FMaxSpirit = 400;
  role.FSpirit = 3;
  role.FMaxForce = 90000;
  role.FForce = 4;
  role.FStatus.fill(9);
  stage.Dispatch(0xA9, Bytes({10}));
  EXPECT_EQ(role.FEssence, 300);
  EXPECT_EQ(role.FQi, 70000);
  EXPECT_EQ(role.FSpirit, 400);
  EXPECT_EQ(role.FForce, 90000);
  for (size_t i = 0; i < role.FStatus.size(); ++i) EXPECT_EQ(role.FStatus[i], i == 17 ? 9 : 0) << i;
  EXPECT_EQ(role.FMaxEssence, 300);
  EXPECT_EQ(role.FMaxForce, 90000);
}

TEST_F(WeaponsEffects, ABattleNpcTalkOpensTheGroupsKindUnlessATalkIsOpen) {
  OrgView org;
  Tqm_MenuHandler menu;
  test_support::SavedGlobals windows;
  windows.Set(qm_MenuHandler, &menu);
  struct Case {
    int variant, group;
    int kind;  // 0: no window
  };
  const Case cases[] = {
      {0, 1, 15}, {2, 3, 21}, {1, 5, 24}, {0, 6, 26}, {3, 10, 40},
      {0, 0, 0},  {1, 11, 0},  // no such group
      {4, 10, 0},              // kind 41: the window has no lines for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.group));
    stage.Dispatch(0xA9, Bytes({46, c.variant, c.group}));
    EXPECT_EQ(org.DrelNpcTalk() ? org.DrelNpcTalk()->Kind : 0, c.kind);
    if (org.DrelNpcTalk()) org.FreeDrelNpcTalk();
  }
  EXPECT_NE(WarningLines().back().find("talk kind 41 is not shown"), std::string::npos);
  // An open talk stays as it is.
  stage.Dispatch(0xA9, Bytes({46, 0, 1}));
  stage.Dispatch(0xA9, Bytes({46, 2, 3}));
  EXPECT_EQ(org.DrelNpcTalk()->Kind, 15);
  org.FreeDrelNpcTalk();
  // A kind past 255 and a missing group are bad fields.
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({46, 255, 10})), std::out_of_range);
  EXPECT_THROW(stage.Dispatch(0xA9, Bytes({46, 2})), std::out_of_range);
  EXPECT_EQ(org.DrelNpcTalk(), nullptr);
}

TEST_F(WeaponsEffects, SlotThreeIsTakenOffWithTheRolesOwnRules) {
  role.Equip[2] = RoleEquipRec{13001, 4, 80, 0};
  stage.Dispatch(0xA9, Bytes({120}));
  EXPECT_EQ(SentHex(), std::vector<std::string>{"16 03"});
  EXPECT_EQ(role.Equip[2].ItemId, 0);
  ASSERT_GT(role.UsedSlots[0], 0);
  EXPECT_EQ(role.Bags[0][0].ItemId, 13001);
  EXPECT_EQ(role.Bags[0][0].State, 2);
  // An empty slot, and a bag without room, send nothing.
  stage.Dispatch(0xA9, Bytes({120}));
  role.Equip[2] = RoleEquipRec{13001, 5, 80, 0};
  role.ItemTotal = Tqm_Role::kMaxCarried;
  stage.Dispatch(0xA9, Bytes({120}));
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(role.Equip[2].ItemId, 13001);
}

}  // namespace dispatch_weapons_effects_test
