// The dispatcher's table and routes: every code reaches its handler or a
// warning-log line with its number.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "dispatch_fixture.h"
#include "features/bank/wex_bankhandle.h"
#include "features/building/mib_work.h"
#include "features/competitions/drel_billboard.h"
#include "features/competitions/warkind19_tables.h"
#include "features/map/mib_mapform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/org/mib_listmailform.h"
#include "features/org/mib_mail.h"
#include "features/org/mib_readmailform.h"
#include "features/org/qm_askjoinorgform.h"
#include "features/org/qm_orgruleform.h"
#include "features/org/qm_vieworgrankform.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "graphics/qm_menuhandler.h"
#include "handlers/handlers.h"
#include "scene/mib_eventpack.h"
#include "scene/qm_scenectrl.h"
#include "support/players.h"
#include "support/views/bank_view.h"
#include "support/views/building_view.h"
#include "support/views/competitions_view.h"
#include "support/views/map_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/qm_toolkit.h"
#include "world/qm_bodymanager.h"
#include "world/qm_factionmanager.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_hunter.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_partymanager.h"
#include "world/qm_role.h"

namespace {

using DispatcherTable = DispatchTest;

// What the list of received codes says of a code.
struct ListedCode {
  // The handler or routine identifier as the list spells it, turned to text by the preprocessor.
  // For a split code it holds the names of its rows joined with "/", so two rows A and B give
  // "A/B".
  std::string name;
  // Taken from the row itself; for a split code it stays that of the row with the lowest first
  // byte, whatever families the later rows carry.
  std::string family;
  bool built = true;
};

// Reads the same list the dispatcher's tests are about by giving each row kind a macro and
// including the list in the function body. Unsplit rows go straight into the result; split rows
// are collected first, because their order in the list need not be the order of their first bytes.
// The result is keyed by code and holds one entry per code, however many rows a split code has.
std::map<int, ListedCode> CodesOfTheList() {
  std::map<int, ListedCode> codes;
  // A code split by its first payload byte: its handlers' names joined in
  // the order of their sub-codes, whichever row files hold them, and the
  // file of its lowest sub-codes.
  std::map<std::pair<int, int>, ListedCode> subRows;
  // The key pairs the code with the first byte of the row's range. The map therefore walks the
  // rows of one code together and by rising first byte, which is the order the names are joined in
  // below. A second row with the same code and the same first byte would replace the earlier one.
  const auto sub = [&subRows](int code, int first, const char* name, const char* family, bool built) {
    subRows[{code, first}] = ListedCode{name, family, built};
  };
// The # operator takes the token itself, so the handler need not be declared here and the text
// matches the list letter for letter. Plain assignment means that of two unsplit rows for one code
// the later one stands.
#define RECEIVED(code, handler, family) codes[code] = {#handler, #family, true};
#define RECEIVED_TODO(code, handler, family) codes[code] = {#handler, #family, false};
#define RECEIVED_ROUTINE(code, routine, family) codes[code] = {#routine, #family, true};
#define RECEIVED_ROUTINE_TODO(code, routine, family) codes[code] = {#routine, #family, false};
#define RECEIVED_BATTLE(code, handler, family) codes[code] = {#handler, #family, true};
#define RECEIVED_BATTLE_ROUTINE(code, routine, family) codes[code] = {#routine, #family, true};
// The end of the range plays no part here: joining the names needs the first byte alone.
// SubCodesWithoutARow and the range test below are the ones that use it.
#define RECEIVED_SUB(code, first, last, handler, family) sub(code, first, #handler, #family, true);
#define RECEIVED_SUB_TODO(code, first, last, handler, family) sub(code, first, #handler, #family, false);
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) sub(code, first, #routine, #family, true);
#define RECEIVED_SUB_ROUTINE_TODO(code, first, last, routine, family) sub(code, first, #routine, #family, false);
#include "handlers/received_codes.inc"
  // Folds the sorted rows into one entry per code. With rows of one code starting at 0 for A and
  // at 100 for B, the first pass inserts "A" with A's family, and the second finds the entry,
  // appends "/B" and leaves the family alone.
  for (const auto& [key, row] : subRows) {
    // try_emplace leaves an existing entry untouched and reports it through fresh, so the first
    // row of a code supplies the whole entry and the rows after it fall through to the two merging
    // lines.
    auto [it, fresh] = codes.try_emplace(key.first, row);
    if (fresh) continue;
    it->second.name += "/" + row.name;
    it->second.built = it->second.built && row.built;
  }
  return codes;
}

// Codes 1..255 that no row lists: the dispatcher's examples of a code
// without a handler, so that a new row never changes these tests.
std::vector<int> CodesWithoutARow() {
  // The answer rises from low to high, so callers may take front() and back() as the lowest and
  // highest free code. Both need a non-empty answer, which the callers assert first. Code 0 is
  // left out of the search, and the tests that want it name it themselves.
  const auto listed = CodesOfTheList();
  std::vector<int> free;
  for (int code = 1; code <= 0xFF; ++code)
    if (!listed.count(code)) free.push_back(code);
  return free;
}

// The first byte values of a code split by its first payload byte that no
// row of it covers.
std::vector<int> SubCodesWithoutARow(int splitCode) {
  // A set, so that ranges which overlap or repeat do no harm: a byte is either covered or not.
  std::set<int> covered;
  // Rows of other codes are passed over, and the range includes its last byte: a row from 3 to 5
  // covers 3, 4 and 5. A row whose first and last are equal covers that one byte.
  const auto cover = [&covered, splitCode](int code, int first, int last) {
    if (code != splitCode) return;
    for (int sub = first; sub <= last; ++sub) covered.insert(sub);
  };
#define RECEIVED_SUB(code, first, last, handler, family) cover(code, first, last);
#define RECEIVED_SUB_TODO(code, first, last, handler, family) cover(code, first, last);
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) cover(code, first, last);
#define RECEIVED_SUB_ROUTINE_TODO(code, first, last, routine, family) cover(code, first, last);
#include "handlers/received_codes.inc"
  std::vector<int> free;
  // Zero is a possible first payload byte, so this search starts at 0 where the search for free
  // codes starts at 1. A code that has no split row gets all 256 values back.
  for (int sub = 0; sub <= 0xFF; ++sub)
    if (!covered.count(sub)) free.push_back(sub);
  return free;
}

// Checks the dispatcher's three lookups against the list over the full byte range, so it catches a
// listed code that is missing from the table as well as a table entry that no row accounts for.
TEST_F(DispatcherTable, EveryCodeMapsToTheEntryTheListGivesIt) {
  const auto listed = CodesOfTheList();
  for (int code = 0x00; code <= 0xFF; ++code) {
    SCOPED_TRACE(code);
    const auto it = listed.find(code);
    // A code without a row must answer with empty texts and not built, the same values the lookups
    // give for a code out of range. The expected side is a std::string, so the comparison is by
    // content and not by address.
    const ListedCode expected = it != listed.end() ? it->second : ListedCode{"", "", false};
    EXPECT_EQ(HandlerName(code), expected.name);
    EXPECT_EQ(HandlerFamily(code), expected.family);
    EXPECT_EQ(HandlerBuilt(code), expected.built);
  }
}

// Sends the two ends of each unbuilt row's range through the dispatcher and reads the handler's
// name back from the warning log. This shows that the range limits are inclusive at both ends,
// which comparing names per code cannot show.
TEST_F(DispatcherTable, EverySubCodeRowTakesItsWholeRange) {
  struct SubRow {
    int code, first, last;
    std::string name;
    bool built;
  };
  // The rows are kept apart here instead of being merged by code, because each range has to be
  // tried with its own handler name.
  std::vector<SubRow> rows;
#define RECEIVED_SUB(code, first, last, handler, family) rows.push_back({code, first, last, #handler, true});
#define RECEIVED_SUB_TODO(code, first, last, handler, family) rows.push_back({code, first, last, #handler, false});
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) rows.push_back({code, first, last, #routine, true});
#define RECEIVED_SUB_ROUTINE_TODO(code, first, last, routine, family) \
  rows.push_back({code, first, last, #routine, false});
#include "handlers/received_codes.inc"
  // Without this an empty list would leave the loop with nothing to do and the test would pass
  // without having tried a row.
  ASSERT_FALSE(rows.empty());
  for (const SubRow& row : rows) {
    if (row.built) continue;  // a built one is reached through its own tests
    // A row from 10 to 20 is tried with 10 and with 20, and the values between are taken as routed
    // alike. A row of a single value is dispatched twice with the same byte.
    for (int sub : {row.first, row.last}) {
      SCOPED_TRACE(row.name + " " + std::to_string(sub));
      stage.Dispatch(row.code, Bytes({sub}));
      const auto lines = WarningLines();
      ASSERT_FALSE(lines.empty());
      // The bracket before the name and the comma after it pin the whole identifier, so a handler
      // whose name merely begins or ends with this one does not match.
      EXPECT_NE(lines.back().find("(" + row.name + ","), std::string::npos) << lines.back();
    }
  }
}

// Runs one message per built code through the real dispatcher and checks an effect that its
// handler leaves behind. All the cases share the managers and the role set up here and run by
// rising code, so later cases build on earlier ones: 0x0D lays down item 600 and 0x11 takes it
// away, 0x2A forms the party that 0x2B disbands. A new case must fit into that order, not into its
// place in the table.
TEST_F(DispatcherTable, EveryBuiltRowReachesItsHandler) {
  // Per built code: a payload and what its handler visibly does with it.
  struct Reach {
    std::string payload;
    // Runs straight after its own message. A failing ASSERT inside it leaves just this function,
    // so the loop still goes on to the next code.
    std::function<void()> check;
  };
  // Builds a check for the newest notice. It keeps the bare pointer, which is sound for the string
  // literals passed here; a text built at run time would have to outlive the closure.
  const auto noteIs = [this](const char* text) {
    return [this, text] {
      ASSERT_FALSE(notes.Notices.empty());
      EXPECT_EQ(notes.Notices.back().text, text);
    };
  };
  // The text is taken as a std::string, so the closure owns its copy and stays valid after the
  // argument is gone.
  const auto lastWarningHas = [this](std::string text) {
    return [this, text] {
      const auto lines = WarningLines();
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines.back().find(text), std::string::npos) << lines.back();
    };
  };
  // An empty log passes as well. It looks at the newest line alone, so the text it is given should
  // be one that a failure of this very message would write.
  const auto lastWarningLacks = [this](std::string text) {
    return [this, text] {
      const auto lines = WarningLines();
      if (!lines.empty()) {
        EXPECT_EQ(lines.back().find(text), std::string::npos) << lines.back();
      }
    };
  };
  // Player 7 lends his name to the notices and chat lines that are checked below. The 0x05 case
  // removes him and the 0x24 case puts him back, so a case between those two codes cannot count on
  // his name.
  test_support::AddPlayers(players, {{7, "seven"}});
  // Each manager is a local object followed by the guard that ties it to its global. Locals are
  // destroyed in reverse order, so the guard goes before the object it refers to; keep that order
  // when adding another pair.
  Tqm_FactionManager factions;
  test_support::ScopedGlobal factionsGuard(FactionManager, &factions);
  Tqm_OrgManager orgs;
  test_support::ScopedGlobal orgsGuard(qm_OrgManager, &orgs);
  Tqm_PartyManager parties;
  test_support::ScopedGlobal partiesGuard(qm_PartyManager, &parties);
  Tqm_ManManager men;
  test_support::ScopedGlobal menGuard(ManManager, &men);
  Tqm_GroupManager groups;
  test_support::ScopedGlobal groupsGuard(qm_GroupManager, &groups);
  // Four men for the messages that act on somebody already in view: 21 walks with 0x06 and is gone
  // after 0x1D, 22 is placed by 0x07, 23 is removed by 0x62, and 24 stays for the status and
  // clothing cases. Men 25, 26 and 27 are not made here, because their messages have to create
  // them.
  for (uint32_t id : {21u, 22u, 23u, 24u}) men.Items(men.AddMan(id))->PlaceAt(100, 100, 4);
  Tqm_SceneCtrl scene;
  test_support::ScopedGlobal sceneGuard(qm_SceneCtrl, &scene);
  test_support::ScopedGlobal clockGuard(GameQuarterClock);
  TMib_EventPack pack;
  // Both flags start raised, since the cases for 0x81 and 0x7D expect them at zero; starting from
  // zero those checks would pass without any message.
  pack.FWait = 1;
  pack.FClickLock = 1;
  test_support::ScopedGlobal packGuard(Mib_Event, &pack);
  Tqm_HunterManager hunters;
  test_support::ScopedGlobal huntersGuard(HunterManager, &hunters);
  // The order matters: the cases for 0xA1 and 0xA2 name the monsters by the numbers 3 and 4 but
  // read them back at the indices 0 and 1.
  hunters.AddHunter(3, 0, 0);
  hunters.AddHunter(4, 0, 0);
  // Looks the man up anew at each use. The map change and the removal messages take men out of the
  // manager, so a pointer kept from before could refer to a man who is gone.
  const auto man = [&men](uint32_t id) { return men.FindMan(id); };
  auto role = std::make_unique<Tqm_Role>();
  test_support::ScopedGlobal roleGuard(qm_Role1, role.get());
  // The map window, the work zones, the talk window and the shop below are
  // heap objects the modules free at the test's end.
  MapView().PlaceWorldMap(std::make_unique<TMib_MapForm>());
  TMib_MapForm& mapForm = *MapView().WorldMap();
  test_support::ScopedGlobal hooksGuard(RoleHooks);
  InstallRoleHooks();
  // The items on the map and the own role's bag for the item codes.
  Tqm_GdItemManager ground;
  test_support::ScopedGlobal groundGuard(GdItemManager, &ground);
  Tqm_BodyManager bodies;
  test_support::ScopedGlobal bodiesGuard(BodyManager, &bodies);
  // Find answers with a negative value when no item matches, and the state is one of the six
  // values compared. That lets the case for 0xA8 expect item 605, added with kPickUpAsked, to lie
  // there with state 0 afterwards.
  const auto lying = [&ground](uint16_t id, uint16_t value, uint16_t x, uint16_t y, uint8_t kind, uint8_t state) {
    return ground.Find(id, value, x, y, kind, state) >= 0;
  };
  // The bag is used up by later cases: after 0x0B none of item 501 may be left, and after 0x6B
  // none of item 47001, which 0x1B has priced before. Changing the amounts here means changing
  // those payloads too.
  role->AddItem(501, 2, 3, 0);
  role->AddItem(47001, 1, 1, 0);
  // Item 700 is the one that 0x10 takes off the map, and item 601 the one that 0x35 takes. Both
  // cases name the same value and place as given here.
  ground.AddOwned(700, 4, 10, 20, 0, 0, Tqm_GroundItem::kPickUpAsked);
  ground.Add(601, 2, 1, 1, 0);
  BuildingView().PlaceMibWork(std::make_unique<TMib_Work>());
  TMib_Work& work = *BuildingView().MibWork();
  NpcTalkView().PutTalkWindow(new Tqm_TalkForm());
  Tqm_TalkForm& talk = *NpcTalkView().TalkWindow();
  // The open shop; the battle start's row ends it, and the end of the test
  // ends what is left.
  TradeView().PlaceShop(std::make_unique<TMib_Store>());
  // The destructor also covers the early way out, when the loop below meets a built code without a
  // case and leaves the test. Being declared after the managers and their guards, it runs while
  // those are still in place.
  struct ShopEnd {
    ~ShopEnd() { EndNpcShop(); }
  } shopEnd;
  // The payloads are worked out while this map is built, before any message is dispatched; the
  // checks run later. A payload such as the one for 0x48, which adds 50 to the role's money,
  // therefore uses the money the role has at this point and not what earlier messages leave him
  // with.
  std::map<int, Reach> reach = {
      {0x09, {Bytes({0}) + PackWord(501) + PackWord(0) + PackLong(30), [&] {
                ASSERT_NE(TradeView().Shop(), nullptr);
                EXPECT_EQ(TradeView().Shop()->GoodsCount, 1);
              }}},
      {0x0A, {Bytes({3}) + PackWord(501) + PackWord(0) + PackLong(0), noteIs("钱不够")}},
      {0x1B, {PackWord(47001) + PackWord(1) + Bytes({1}) + PackLong(12), [&] {
                // The item's container is asked for by its id, because the slots are reached by
                // container and index. The 12 expected in the slot is the last number of the
                // payload.
                const int c = Tqm_Role::ContainerOfItem(47001);
                for (int i = 0; i < role->UsedOf(c); ++i)
                  if (role->Slot(c, i).ItemId == 47001) { EXPECT_EQ(role->Slot(c, i).Price, 12u); }
                ASSERT_NE(TradeView().ShopWindow(), nullptr);
                TradeView().FreeShopWindow();
              }}},
      {0x34, {Bytes({3}) + PackWord(1) + PackWord(0) + Bytes({0}) + PackLong(0), noteIs("东西不足,无法交易")}},
      {0x01, {Bytes({0, 8}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"密码错误"}); }}},
      {0x03, {"anything", [this] { EXPECT_TRUE(WarningLines().empty()); }}},
      {0x05, {PackLong(7) + Bytes({0}), [this] { EXPECT_EQ(players.Find(7), nullptr); }}},
      {0x16, {Bytes({1}), noteIs("更改密码成功")}},
      {0x25, {Bytes({1}), [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"此名字已有人使用"}); }}},
      {0x36, {Bytes({2}), noteIs("删除角色失败")}},
      {0x5A, {Bytes({2}), [this] { ASSERT_FALSE(notes.Notices.empty()); EXPECT_NE(notes.Notices.back().text.find("撤销罢免"), std::string::npos); }}},
      // The organisation windows: each message opens its window.
      {0x54, {PackLong(7) + Bytes({4}) + "Hall", [] {
                // The id 7 is turned into the name "seven", and the 4 is the length of "Hall".
                // Freeing the window at the end leaves the view empty for the cases that follow.
                ASSERT_NE(OrgView().AskJoinOrgForm(), nullptr);
                EXPECT_EQ(OrgView().AskJoinOrgForm()->InviterName, "seven");
                EXPECT_EQ(OrgView().AskJoinOrgForm()->Record.Name, "Hall");
                OrgView().FreeAskJoinOrgForm();
              }}},
      {0x58, {PackWord(3) + std::string(8, '\0') + PackWord(4) + Bytes({2}) + "ab" + Bytes({1, 0}), [] {
                // The 4 after the eight zero bytes arrives as Figure3, and the 1 after the
                // two-letter name "ab" as the rank of the member at index 1.
                ASSERT_NE(OrgView().ViewOrgRankForm(), nullptr);
                EXPECT_EQ(OrgView().ViewOrgRankForm()->Figure3, 4);
                EXPECT_EQ(OrgView().ViewOrgRankForm()->Members[1].Rank, 1);
                OrgView().FreeViewOrgRankForm();
              }}},
      {0x59, {Bytes({1, 2}) + "ab", [] {
                // The first byte is the rule's number and the second the length of its text, so 1,
                // 2 and "ab" come out as the line "1.ab".
                ASSERT_NE(OrgView().OrgRuleForm(), nullptr);
                EXPECT_EQ(OrgView().OrgRuleForm()->Rules[1].first, "1.ab");
                OrgView().FreeOrgRuleForm();
              }}},
      {0x5C, {Bytes({2}) + "ab" + Bytes({3, 0}), [] {
                // The rank is kept as text: the byte 3 behind the name "ab" becomes the string
                // "3".
                ASSERT_NE(OrgView().OrgManOnLine(), nullptr);
                EXPECT_EQ(OrgView().OrgManOnLine()->Ranks, std::vector<std::string>{"3"});
                OrgView().FreeOrgManOnLine();
              }}},
      {0x94, {PackLong(5) + Bytes({0}), [this] { EXPECT_EQ(stage.ReferrerDone, 1); }}},
      {0x06, {PackLong(21) + PackWord(120) + PackWord(100) + PackWord(400) + PackWord(100),
              [&] { EXPECT_EQ(man(21)->X, 110); EXPECT_EQ(man(21)->Action, 1); }}},
      {0x07, {PackLong(22) + PackWord(300) + PackWord(200) + Bytes({2}),
              [&] { EXPECT_EQ(man(22)->X, 300); EXPECT_EQ(man(22)->Dir, 2); }}},
      {0x62, {PackLong(23), [&] { EXPECT_EQ(man(23), nullptr); }}},
      {0x86, {PackLong(24) + PackWord(5), [&] { EXPECT_EQ(man(24)->Bodyguard, 5); }}},
      {0x87, {PackLong(24) + Bytes({3}), [&] { EXPECT_EQ(man(24)->AuraLevel, 4u); }}},
      {0xA7, {PackLong(24) + Bytes({2, 9}), [&] { EXPECT_EQ(man(24)->StatusFlags2, 9); }}},
      {0x02, {PackLong(25) + PackWord(1001) + std::string(90, '\0'), [&] { EXPECT_EQ(man(25)->MapNo, 1001); }}},
      {0x30, {PackLong(26) + PackWord(1002) + std::string(90, '\0'), [&] { EXPECT_EQ(man(26)->MapNo, 1002); }}},
      {0x61, {PackLong(27) + PackWord(1003) + std::string(48, '\0'), [&] { EXPECT_EQ(man(27)->MapNo, 1003); }}},
      {0x71, {PackLong(24) + PackWord(1004) + PackWord(8) + PackWord(8) + Bytes({1}),
              [&] { EXPECT_EQ(man(24)->MapNo, 1004); }}},
      {0x17, {PackLong(24) + Bytes({1}) + PackWord(77) + PackWord(0) + Bytes({0}),
              [&] { EXPECT_EQ(man(24)->Worn[0].ItemId, 77); }}},
      {0x18, {PackLong(24) + Bytes({10}), [&] { EXPECT_EQ(man(24)->Worn[0].ItemId, 0); }}},
      {0x1C, {PackWord(10) + PackWord(11), [&] { EXPECT_EQ(men.Move, Tqm_ManManager::MoveKind::None); }}},
      {0x82, {PackLong(24) + Bytes({3, 1}), [&] { EXPECT_EQ(man(24)->State, 3); }}},
      {0x1D, {PackLong(21) + std::string(8, '\0') + PackWord(0) + std::string(50, '\0'),
              [&] { EXPECT_EQ(man(21), nullptr); }}},
      {0x5E, {std::string(260, 'p'), [&talk] { EXPECT_EQ(talk.Pages[0], std::string(250, 'p')); }}},
      {0x39, {Bytes({1}), [] {
                 ASSERT_NE(CompetitionsView().DrelTenBoard(), nullptr);
                 EXPECT_EQ(CompetitionsView().DrelTenBoard()->Title, "十大恶人");
                 CloseTenBoard();
               }}},
      {0x5F, {Bytes({1, 2}), noteIs("休息失败")}},
      {0x7A, {Bytes({3}) + PackWord(2) + Bytes({40}), [&] { EXPECT_EQ(role->FWorkSkills[2].Level, 40); }}},
      {0x6E, {Bytes({3}) + PackWord(77), [&] { EXPECT_EQ(role->FSpecialSkills[3], 77); }}},
      {0x72, {Bytes({85, 2}) + Int64ToFiveBytes(9), [&] { EXPECT_EQ(role->FSpecialSkills[2], 9); }}},
      {0x75, {Bytes({7}), noteIs("你需要些运气才能打败这样的敌人...")}},
      {0x76, {Bytes({181, 0, 2}) + Int64ToFiveBytes(12), [&] { EXPECT_EQ(role->FSkills[0].Level, 12); }}},
      {0x7B, {Bytes({30}) + Int64ToFiveBytes(55), [&] { EXPECT_EQ(role->FArmStrength, 55); }}},
      {0x80, {PackWord(1201) + PackWord(3) + PackLong(4), [&] { EXPECT_TRUE(role->HasSkill(1201)); }}},
      {0x8B, {PackLong(500), [&] { EXPECT_EQ(pack.CloseFight, 1); }}},
      {0x93, {PackWord(0) + PackWord(0) + Bytes({0, 3}), noteIs(" 快要损坏")}},
      {0x95, {PackWord(1) + PackWord(2) + PackWord(3), [&] { EXPECT_EQ(mapForm.MarkCount, 1); }}},
      {0x99, {Bytes({1}), noteIs("使用守护者之烟")}},
      {0x9D, {Bytes({5}), noteIs("你已服用过千年灵蛇胆")}},
      {0x97, {Bytes({40}) + PackWord(120), noteIs("第120期的奖已经兑过了")}},
      {0x9A, {Bytes({2}), [] {}}},  // no table of kind 2: the leisure tests sit down
      {0x9B, {Bytes({1, 2, 3}) + PackLong(5), [] {}}},  // the player sits at no dice table
      {0xAB, {Bytes({7}), [this] { EXPECT_TRUE(notes.Notices.empty() || notes.Notices.back().text != "赌局取消"); }}},
      {0xA4, {PackWord(40322) + PackWord(0) + Bytes({0}) + PackLong(500) + PackLong(9), noteIs("您已经成功购得字花")}},
      {0xA5, {PackLong(500), noteIs("您未中奖")}},
      {0xA6, {"hi", [] {}}},  // the lottery channel's line: the leisure tests
      {0xA1, {PackWord(3) + Bytes({2}) + PackLong(0), [&] { EXPECT_EQ(hunters.Items(0)->State, Tqm_Hunter::Fighting); }}},
      {0xA2, {PackWord(4), [&] { EXPECT_EQ(hunters.Items(1)->State, Tqm_Hunter::Chasing); }}},
      {0x9E, {PackWord(40305) + Bytes({0, 0, 0}) + PackLong(24), [&] { EXPECT_EQ(man(24)->EffectPicture, 900004); }}},
      {0x9F, {std::string(50 + Tqm_Role::kRecordSize, '\0'), [&] { EXPECT_EQ(role->FGoodEvil, -2000); }}},
      {0xAA, {PackWord(5) + PackWord(6) + PackLong(7), [&] { EXPECT_EQ(role->FSkillCount, 1); }}},
      {0x04, {Bytes({1}) + PackLong(7) + Bytes({0}) + "hi", [this] { EXPECT_EQ(notes.Lines.back(), "<全>seven: hi"); }}},
      {0x13, {PackLong(7) + PackLong(8) + Bytes({1}), lastWarningLacks("message 19 ")}},
      {0x14, {Bytes({1}) + "x", [this] { EXPECT_EQ(notes.Lines.back(), "每日公告: x"); }}},
      {0x15, {PackLong(7) + "nick", lastWarningLacks("message 21 ")}},
      {0x3F, {PackLong(100000000) + Bytes({1}), noteIs("系统寄信给你")}},
      {0x3E, {Bytes({3}) + "Pal" + Bytes({0}) + std::string(30, ' '),
              [&] {
                ASSERT_NE(OrgView().MailListStore(), nullptr);
                EXPECT_EQ(OrgView().MailListStore()->Senders, std::vector<std::string>{"Pal"});
                EXPECT_NE(OrgView().MibListMailForm(), nullptr);
                OrgView().FreeMibListMailForm();
                OrgView().FreeMailListStore();
              }}},
      {0x46, {Bytes({3}) + "Pal" + Bytes({34}) + std::string(30, ' ') + "body",
              [&] {
                // The 34 equals the thirty spaces plus the four letters of "body", yet the stored
                // body has the letters alone. The message fills a store and opens a window, and
                // the two are freed separately.
                ASSERT_NE(OrgView().MailReadStore(), nullptr);
                EXPECT_EQ(OrgView().MailReadStore()->Bodies, std::vector<std::string>{"body"});
                EXPECT_NE(OrgView().MibReadMailForm(), nullptr);
                OrgView().FreeMibReadMailForm();
                OrgView().FreeMailReadStore();
              }}},
      {0x40, {PackLong(40) + Bytes({3}) + "p40" + Bytes({0, 1, 2}) + PackWord(10) + PackWord(0) + PackWord(0),
              [&] { EXPECT_EQ(players.Find(40)->GetSectName(), factions.NameOf(10)); }}},
      {0x60, {PackLong(60) + Bytes({3}) + "p60" + Bytes({0, 1, 2}) + PackWord(0) + PackWord(0) + PackWord(0),
              [&] { EXPECT_EQ(players.Find(60)->GetName(), "p60"); }}},
      {0x96, {PackLong(40) + PackWord(5), [&] { EXPECT_EQ(players.Find(40)->Value150, 5); }}},
      {0x8A, {Bytes({3}) + PackLong(40) + PackLong(99), [&] { EXPECT_EQ(players.Find(40)->Value138, 99u); }}},
      {0x43, {PackWord(1) + PackLong(40) + PackWord(500) + Bytes({2}) + "s5" + std::string(6 + 32, '\0'),
              [&] { EXPECT_EQ(factions.HeadOf(500), 40); }}},
      {0x44, {PackWord(300) + std::string(60, '\0') + Bytes({3}) + "org",
              [&] { EXPECT_EQ(orgs.NameOf(300), "org"); }}},
      {0x45, {PackWord(8) + PackLong(40) + Bytes({4}) + "band", [&] { EXPECT_EQ(parties.FindParty(8)->LeaderId, 40); }}},
      // Party 9 is formed by 24 (in view: his group comes) and disbanded.
      {0x2A, {PackLong(24) + PackWord(9) + "nine", [&] {
                EXPECT_EQ(parties.FindParty(9)->LeaderId, 24);
                EXPECT_NE(groups.GroupOfLeader(24), nullptr);
              }}},
      {0x2B, {PackLong(24), [&] {
                // The message carries the leader's id and no party number, so party 9 has to be
                // found through man 24. Both the party and his group on the map must be gone.
                EXPECT_EQ(parties.FindParty(9), nullptr);
                EXPECT_EQ(groups.GroupOfLeader(24), nullptr);
              }}},
      // The own role (id 0 here) put out of its party, and leaving it.
      {0x2C, {PackLong(0), noteIs("你已被踢出队伍")}},
      {0x2D, {PackLong(0), noteIs("你已经离开队伍")}},
      // Without a way to the inviter the invitation is refused at once.
      {0x2E, {PackLong(24), [this] { EXPECT_EQ(sent.back(), Bytes({0x2D, 0}) + PackLong(24)); }}},
      {0x2F, {Bytes({3}) + PackWord(77), [&] { EXPECT_EQ(orgs.FirstOrgId, 77); }}},
      {0x7C, {Bytes({2}), noteIs("无法背叛门派")}},
      {0x78, {"sale", [this] { EXPECT_EQ(notes.Lines.back(), "<卖>: sale"); }}},
      {0xFF, {"abc", [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"3"}); }}},
      {0xAF, {Bytes({4}) + PackLong(7),
              [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"你被seven搭救出来了，好好谢谢他吧。"}); }}},
      {0x32, {Bytes({117}) + PackWord(5), noteIs("获得武功:")}},
      {0xA9, {Bytes({195}), [this] { EXPECT_EQ(link.Jailed, 1); }}},
      {0xB8, {Bytes({170}), noteIs("你的快速消点状态 已经结束了")}},
      {0xBC, {Bytes({6}) + PackWord(0), noteIs("你已经取消授权给所有人")}},
      {0xBB, {Bytes({17}) + PackWord(21006) + Bytes({3}), noteIs("梅村3 腹  因为地税没缴,地被没收")}},
      {0xB7, {Bytes({1, 0, 2}) + PackLong(0) + "Bo", [this] { EXPECT_EQ(Boxes(), std::deque<std::string>{"雇用佣兵Bo失败!"}); }}},
      {0xBD, {Bytes({61, 2}), noteIs("离线练功设定失败")}},
      {0xB9, {Bytes({34}), noteIs("你的金钱不足 申请保险箱需要300万")}},
      {0xBF, {Bytes({97}), noteIs("小孩空间或负重不足")}},
      {0xB5, {Bytes({5, 2}), noteIs("要隔30分钟")}},
      {0xBA, {Bytes({90}), lastWarningHas("message code 186 sub-code 90 without a handler")}},
      {0xB6, {Bytes({4, 1}), noteIs("自创一般武学成功")}},
      {0x68, {PackWord(1007) + PackWord(3) + PackLong(40) + PackWord(5) + PackWord(60),
              [&] { EXPECT_EQ(role->FEssence, 60); }}},
      {0x70, {PackWord(9) + PackWord(61) + PackWord(8003) + PackWord(4) + PackLong(50),
              [&] { EXPECT_EQ(role->FSecondSkills[2].Level, 4); }}},
      {0x7F, {Bytes({2}), noteIs("威吓失败")}},
      {0x8F, {PackWord(62) + PackLong(0) + PackWord(0) + PackLong(700) + PackLong(1) + PackWord(1),
              [&] { EXPECT_EQ(role->FForce, 700); }}},
      {0xC2, {Bytes({5}) + PackLong(12), noteIs("此次贡献喂养值:12")}},
      {0x85, {PackLong(7) + PackWord(3) + "guild", noteIs("seven解散了guild组织")}},
      {0xAD, {Bytes({14}), noteIs("对方帮主不在线上,无法合并组织")}},
      {0xBE, {Bytes({27}), noteIs("法国面包饱食度时效已过")}},
      {0x8C, {Bytes({2}), noteIs("您已经被解言了")}},
      {0x8D, {PackLong(7) + "1.2.3.4", noteIs("7 IP: 1.2.3.4")}},
      {0xB0, {Bytes({25, 1}), noteIs("已使用过完美属性丹")}},
      {0xAE, {Bytes({7}) + PackLong(7) + PackLong(7) + "!", noteIs("seven与seven拒绝结成连理，!")}},
      {0xB1, {Bytes({4}), lastWarningLacks("message 177")}},
      {0xB2, {Bytes({4}) + PackWord(1) + PackWord(2), noteIs("化缘失败")}},
      {0xB3, {Bytes({11}) + PackLong(21) + Bytes({40, 50}), [&] { EXPECT_EQ(role->PartnerId, 21u); }}},
      // The own map change makes the own man again on the new map (the
      // other men of the old map go; they are put back for the next cases).
      {0x08, {PackWord(8000) + PackWord(500) + PackWord(600) + Bytes({2}), [&] {
                // The payload's 8000, 500 and the closing 2 come back as map, X and direction. The
                // wait flag and the dirty groups raised here stay up until the 0x31 case, which
                // expects both lowered again.
                ASSERT_NE(men.OwnMan, nullptr);
                EXPECT_EQ(men.OwnMan->X, 500);
                EXPECT_EQ(men.OwnMan->MapNo, 8000);
                EXPECT_EQ(men.OwnMan->Dir, 2);
                EXPECT_EQ(scene.MapId, 8000);
                EXPECT_EQ(scene.SceneWait, 1);
                EXPECT_EQ(stage.GroupsDirty, 1);
                for (uint32_t id : {21u, 22u, 23u, 24u}) men.Items(men.AddMan(id))->PlaceAt(100, 100, 4);
                EXPECT_EQ(hunters.Count, 0);  // the monsters of the old map go too
                // Put back in the same order as at the start, so that numbers 3 and 4 are again at
                // the indices 0 and 1 for the cases of 0xA1 and 0xA2.
                hunters.AddHunter(3, 0, 0);
                hunters.AddHunter(4, 0, 0);
              }}},
      {0x31, {"", [&] {
                EXPECT_EQ(scene.SceneWait, 0);
                EXPECT_EQ(stage.GroupsDirty, 0);
                // Guards the back() below and asks for at least two messages sent so far, the last
                // of them 0x72.
                ASSERT_GE(SentCodes().size(), 2u);
                EXPECT_EQ(SentCodes().back(), 0x72);  // the scene is ready
              }}},
      {0x33, {PackLong(44) + PackLong(7), [&] {
                EXPECT_EQ(GameQuarterClock, 44u);
                EXPECT_EQ(stage.Records.ServerValue, 7u);
              }}},
      {0x81, {Bytes({1}), [&] { EXPECT_EQ(pack.FWait, 0); }}},
      {0x7D, {PackLong(3), [&] { EXPECT_EQ(pack.FClickLock, 0); }}},
      {0x7E, {PackLong(22), [&] { EXPECT_EQ(men.FindMan(22)->BattleMark, 1); }}},
      {0x63, {PackWord(300) + PackLong(5000) + PackWord(200) + Bytes({7}), [&] { EXPECT_EQ(role->FMaxEssence, 300); }}},
      {0x6A, {PackWord(1) + PackWord(2) + Bytes({3, 2}), noteIs("使用工具失败")}},
      {0x64, {PackWord(1) + Bytes({0, 0, 0}) + PackLong(0), noteIs("工作失败")}},
      {0x65, {Bytes({1, 3}) + PackLong(7), [&] { EXPECT_EQ(work.TreeBusy[2], 1); }}},
      {0x66, {PackLong(99) + Bytes({4}) + PackWord(44201) + Bytes({1}), [&] { EXPECT_EQ(work.Fields[3].Crop, 44201); }}},
      {0x67, {Bytes({5, 3}), [&] { EXPECT_EQ(work.Fields[4].Stage, 3); }}},
      {0x6C, {Bytes({2}) + PackWord(44202) + Bytes({3}), [&] { EXPECT_EQ(work.Fields[0].Timer, 3000u); }}},
      {0x6D, {Bytes({3, 1, 7, 1}), [&] { EXPECT_EQ(work.MineBusy[6], 1); }}},
      {0x69, {PackWord(45010) + PackWord(0) + Bytes({9, 0}), noteIs(" 坏掉了!")}},
      {0x6F, {PackLong(10) + PackLong(20) + PackLong(30), noteIs("内力:20")}},
      // The auction: a channel and a bid need the auction state (none here);
      // results and floors are told or dropped.
      {0x37, {Bytes({1}), [] {}}},
      {0x38, {Bytes({3, 1}) + PackWord(0) + PackWord(0) + Bytes({0, 0}) + PackLong(0), noteIs("您的钱不够喔")}},
      {0x3A, {PackLong(7) + Bytes({1}) + PackLong(500), [] {}}},
      {0x3C, {Bytes({1, 9}), [] {}}},
      // The escort agency and the post office.
      {0x47, {PackWord(0) + PackWord(0) + Bytes({0}), noteIs("获得打工物品")}},
      {0x48, {PackLong(role->FMoney + 50) + PackLong(0) + PackLong(0), noteIs("获得名声0")}},
      {0x49, {"", [] {}}},
      {0x4A, {PackLong(7) + PackWord(1) + Bytes({0, 0, 0}) + PackLong(123), noteIs("seven托镖给您")}},
      {0x4B, {PackWord(0) + PackWord(0) + Bytes({0}), noteIs("您已成功领取物品")}},
      {0x4C, {PackWord(0) + PackWord(0) + Bytes({0}) + PackLong(77), [&] { EXPECT_EQ(role->FMoney, 77u); }}},
      {0x4D, {Bytes({7}), [] {}}},
      // The organisation members' messages about players off the list: the
      // table and records change, no line names them (dispatch_org_test).
      {0x4E, {PackLong(91) + PackLong(92), [] {}}},
      {0x4F, {PackLong(91) + PackWord(41) + "Blue", [] {}}},
      {0x50, {PackLong(91) + PackLong(92) + PackWord(41), [] {}}},
      {0x51, {PackLong(92) + Bytes({2}) + PackWord(41), [] {}}},
      {0x52, {PackLong(role->FMoney) + PackLong(5) + PackLong(0), [this] {
                ASSERT_FALSE(notes.Notices.empty());
                EXPECT_NE(notes.Notices.back().text.find("组织尚余：5"), std::string::npos);
              }}},
      {0x53, {PackLong(91) + PackLong(92) + "t", [] {}}},
      {0x55, {PackLong(92) + Bytes({1}) + PackWord(41), [] {}}},
      {0x56, {PackLong(91) + PackLong(92), [] {}}},
      {0x57, {PackLong(92), [] {}}},
      {0x5B, {PackLong(91) + PackLong(92) + PackWord(41), [] {}}},
      {0x6B, {PackWord(47001) + PackWord(1) + Bytes({1, 1}),
              [&] {
                // Takes the single item 47001 that was put into the bag at the start, so no case
                // with a higher code can use it.
                EXPECT_EQ(role->CountItem(47001), 0);
                // noteIs returns a check rather than making one, hence the second pair of
                // brackets: here it has to run at once, inside a larger check.
                noteIs("代送镖局包裹失败！")();
              }}},
      {0x0B, {PackWord(501) + PackWord(2) + Bytes({3, 1}), [&] { EXPECT_EQ(role->CountItem(501), 0); }}},
      {0x0D, {PackLong(9) + PackWord(600) + PackWord(2) + Bytes({1}) + PackWord(50) + PackWord(60),
              [&] { EXPECT_TRUE(lying(600, 2, 50, 60, 1, 0)); }}},
      {0x10, {PackWord(700) + PackWord(4) + Bytes({0}) + PackWord(10) + PackWord(20),
              [&] { EXPECT_FALSE(lying(700, 4, 10, 20, 0, 1)); }}},
      {0x11, {PackLong(9) + PackWord(600) + PackWord(2) + Bytes({1}) + PackWord(50) + PackWord(60),
              [&] { EXPECT_FALSE(lying(600, 2, 50, 60, 1, 0)); }}},
      {0x24, {std::string(9, '\0') + PackWord(502) + PackWord(0) + Bytes({0}),
              [&] {
                EXPECT_EQ(role->CountItem(502), 1);
                test_support::AddPlayers(players, {Tqm_Player{7, "seven"}});  // 0x05 took him; 0x29 and 0x42 name him
              }}},
      // The safe trade while the settings do not allow trading (no settings).
      {0x1F, {PackLong(0) + PackLong(7), noteIs("对方没空进行安全交易")}},
      {0x20, {Bytes({1, 1}) + PackLong(7) + Bytes({1}) + PackWord(4) + PackWord(501) + PackWord(2) + Bytes({3, 0}),
              lastWarningLacks("trade item")}},
      {0x21, {PackLong(0) + PackLong(5), lastWarningLacks("trade money")}},
      {0x22, {"", lastWarningLacks("trade")}},
      {0x23, {Bytes({0}) + PackLong(7), lastWarningLacks("trade state")}},
      {0x26, {Bytes({0}) + PackLong(500) + PackLong(1500),
              [&] {
                // The 500 appears in the notice as the amount paid in, while the closing 1500
                // replaces the role's money outright instead of being added to it.
                noteIs("您已经成功存入500元")();
                EXPECT_EQ(role->FMoney, 1500u);
                BankHandleInstance().QueryPurpose = 0;  // for the contents answer (0x28)
              }}},
      {0x27, {Bytes({0}) + PackWord(501) + PackWord(2) + PackWord(1) + PackLong(777) + Bytes({3}),
              [&] { EXPECT_EQ(role->FMoney, 777u); }}},
      {0x28, {PackLong(0), [&] {
                noteIs("您在钱庄没有任何存款")();
                EXPECT_EQ(BankView().BankHandle(), nullptr);
              }}},
      {0xB4, {Bytes({12}), noteIs("您已经成功提出")}},
      {0x88, {PackWord(501) + PackWord(2) + Bytes({3}) + PackLong(9), [&] {
                // The closing 9 is the fee and 501 the item it was quoted for. The handle is freed
                // because this message leaves one behind.
                EXPECT_EQ(BankView().BankStoreFee(), 9u);
                ASSERT_NE(BankView().BankHandle(), nullptr);
                EXPECT_EQ(BankView().BankHandle()->QuotedId, 501);
                BankView().FreeBankHandle();
              }}},
      {0x29, {PackLong(7) + Bytes({1}), noteIs("seven授权你捡取他遗物上的物品")}},
      {0x35, {PackWord(601) + PackWord(2) + Bytes({0}) + PackWord(1) + PackWord(1),
              [&] { EXPECT_FALSE(lying(601, 2, 1, 1, 0, 0)); }}},
      {0x3D, {PackWord(603) + PackWord(0) + Bytes({0}) + PackWord(5) + PackWord(5) + std::string(9, '\0'), [&] {
                // A count of exactly 1 also shows that the earlier cases cleaned up: items 700,
                // 600 and 601 must all be gone before 603 is the sole one on the map.
                EXPECT_EQ(ground.GetCount(), 1);
                EXPECT_TRUE(lying(603, 0, 5, 5, 0, 0));
              }}},
      {0x42, {PackLong(7) + PackWord(702) + PackWord(1) + PackWord(3) + PackWord(4), [&] {
                ASSERT_EQ(bodies.Count, 1);
                EXPECT_EQ(bodies.Items(0)->Label, "seven的遗物");
                ground.AddOwned(605, 0, 7, 7, 0, 0, Tqm_GroundItem::kPickUpAsked);  // for 0xA8
              }}},
      {0x77, {PackWord(58119) + PackWord(0) + Bytes({0, 2}), [&] {
                EXPECT_EQ(role->CountItem(58119), 2);
                EXPECT_EQ(notes.Notices.back().text, "你的师父寄警告函给你  ");
              }}},
      {0x83, {PackLong(0) + PackWord(703) + PackWord(3) + PackWord(8) + PackWord(9), [&] {
                // The body from the 0x42 case is still there, which is why this one is the second.
                // Its owner's id is 0, and the label falls back to a text without a name.
                ASSERT_EQ(bodies.Count, 2);
                EXPECT_EQ(bodies.Items(1)->Label, "无名遗物");
              }}},
      {0x84, {PackWord(3) + PackWord(4), noteIs("你无权捡取此遗物")}},
      {0xAC, {Bytes({10}) + "Red", noteIs("马厩中的马儿 Red 老死")}},
      {0xA8, {PackWord(605) + PackWord(0) + Bytes({0}) + PackWord(7) + PackWord(7),
              [&] { EXPECT_TRUE(lying(605, 0, 7, 7, 0, 0)); }}},      {0x1A, {Bytes({64}), noteIs("没有这个组织")}},
      {0x5D, {Bytes({3, 2, 3}), noteIs("战斗中，不能移动")}},
      {0xC7, {Bytes({0}) + PackLong(0) + "hi", [this] { EXPECT_EQ(notes.Lines.back(), "<客>系统: hi"); }}},
      {0x74, {Bytes({2}), noteIs("您身上已经有赏金猎人执照了")}},
      {0x91, {PackLong(0) + PackLong(5), [&] { EXPECT_EQ(role->FAttr246, -1); }}},
      {0x98, {Bytes({3}) + PackLong(4), noteIs("已经成功寄给4人")}},
  };
  // A battle message reaches the battle link, which marks its arrival for
  // the next frame.
  TQo_Fight fight;
  // Lowering the mark again is what makes the next battle case mean something; otherwise one
  // message that arrived would let the rest pass.
  const auto arrived = [&fight] {
    EXPECT_EQ(fight.MessageArrived, 1);
    fight.MessageArrived = 0;
  };
  std::set<int> built;
#define RECEIVED(code, handler, family) built.insert(code);
#define RECEIVED_ROUTINE(code, routine, family) built.insert(code);
// A battle code gets a ready-made case with an empty payload as the list is read, so a new battle
// row needs no entry in the table above.
#define RECEIVED_BATTLE(code, handler, family) \
  built.insert(code);                           \
  reach[code] = {"", arrived};
#define RECEIVED_BATTLE_ROUTINE(code, routine, family) \
  built.insert(code);                                   \
  reach[code] = {"", arrived};
// A split code enters the set as soon as one of its rows is built, and just once however many
// there are. One case per code is thus enough here, and it reaches a single sub-code.
#define RECEIVED_SUB(code, first, last, handler, family) built.insert(code);
#define RECEIVED_SUB_ROUTINE(code, first, last, routine, family) built.insert(code);
#include "handlers/received_codes.inc"
  // The battle start reuses the battle object in the cell; the roster
  // records its fighters.
  TQo qo;
  test_support::ScopedGlobal qoGuard(qm_Qo, &qo);
  // The cases from here on are assigned after the list was read, so they replace the ready-made
  // case of any battle code among them. Moved above the inclusion they could be overwritten by it.
  reach[0xD1] = {PackWord(77) + PackLong(4242) + Bytes({1, 0, 0, 3, 0, 0}) + PackLong(5630) + PackLong(0) +
                     PackWord(0) + PackWord(0),
                 [&] {
                   // The first word, 77, is the battle's number; the fourth of the six bytes, 3,
                   // is the mode; and 5630 arrives as the map.
                   EXPECT_EQ(qo.BattleNumber, 77);
                   ASSERT_NE(QoFight, nullptr);
                   EXPECT_EQ(QoFight->BattleMode, 3);
                   EXPECT_EQ(QoFight->BattleMap, 5630);
                 }};
  reach[0xDC] = {PackWord(1) + PackLong(100240001) + Bytes({2, 4, 5, 6}) + PackLong(90) + PackWord(0) +
                     Bytes({0, 0}) + PackLong(0),
                 [&] {
                   ASSERT_NE(QoFight, nullptr);
                   EXPECT_EQ(QoFight->Npcs[2].Present, 1);
                   // The last five decimal digits of 100240001 are the kind, 40001.
                   EXPECT_EQ(QoFight->Npcs[2].KindId, 40001);
                   EXPECT_EQ(QoFight->NpcCount, 3);
                 }};
  reach[0xEB] = {Bytes({1}), [&] { EXPECT_EQ(fight.DrivesNpcs, 1); }};
  // The player lists of the shared list window: the bounty list, the game
  // masters on line (7 is no game master's id) and the mentors.
  reach[0x73] = {Bytes({4}) + "ABCD" + PackLong(1234), [] {
                   // The expected line is "ABCD", then 12 + 2 + 5 = 19 spaces, then "1234": 27
                   // characters in all. A change in the column widths shows up here.
                   ASSERT_NE(NpcTalkView().TextWindow(), nullptr);
                   EXPECT_EQ(NpcTalkView().TextWindow()->Lines(),
                             std::vector<std::string>{std::string("ABCD").append(12 + 2 + 5, ' ').append("1234")});
                 }};
  reach[0x79] = {Bytes({5}) + "seven", [] {
                   EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "GM上线人员");
                   EXPECT_TRUE(NpcTalkView().TextWindow()->Lines().empty());
                 }};
  // The same payload as for 0x79 gives the opposite result: the mentor list shows "seven", while
  // the list before it leaves him out.
  reach[0x90] = {Bytes({5}) + "seven", [] {
                   EXPECT_EQ(NpcTalkView().TextWindow()->Title(), "观看新手导师名单");
                   EXPECT_EQ(NpcTalkView().TextWindow()->Lines(), std::vector<std::string>{"seven"});
                 }};
  // The link number is the one message that takes its arrival back.
  reach[0xF1] = {PackWord(513), [&] { EXPECT_EQ(fight.LinkNumber, 513); }};
  // Battle mode 19: sub-code 47 frees every team slot.
  CompetitionsView().ArrangeWarkind19SlotTable()[3].PlayerId = 9;
  // The player was seated at index 3 beforehand, so an answer of 0 cannot be mistaken for the seat
  // he had.
  reach[0xFC] = {Bytes({47}), [] { EXPECT_EQ(CompetitionsView().Warkind19SlotTable().SlotOf(9), 0); }};
  // Set just before the loop because battle messages do nothing while this pointer is null, and
  // the ready-made battle cases would then fail.
  QoFight = &fight;
  // The set hands out the codes from low to high, and the chained cases above depend on exactly
  // that order.
  for (int code : built) {
    SCOPED_TRACE(code);
    // The enter-game message is reached through the login tests (it needs a
    // whole game stage); every other built code has a case here.
    if (code == 0x1E) continue;
    const auto it = reach.find(code);
    // Fails as soon as a row is marked built without a case being written for it, and ends the
    // test there, since the iterator cannot be used.
    ASSERT_NE(it, reach.end()) << "no case for a built code";
    stage.Dispatch(code, it->second.payload);
    it->second.check();
  }
  // The battle object is a local of this test, so the global must let go of it before the test
  // returns.
  QoFight = nullptr;
}

// Drives the real drain of the receive queue with one message that is too short and one that is
// valid. The first must leave one readable line in the error log, and the second must still be
// handled.
TEST_F(DispatcherTable, TheDrainsErrorLineNamesTheHandler) {
  TFileLog errors;
  errors.SetFileName(WarningPath() + ".errors", false, "log");
  errors.Open();
  // The log is a local object, so the pointer is taken back right after the drain. That happens
  // before the first ASSERT, which could otherwise leave the test with the pointer still set.
  ErrorLog = &errors;
  stage.Link = std::make_unique<Tqm_Commute>();
  for (const auto& [code, payload] : std::vector<std::pair<int, std::string>>{{0x01, ""}, {0x16, Bytes({1})}}) {
    // Codes and payloads wait in two separate queues matched by position, so both have to grow
    // together.
    stage.Link->RecvTypes.push_back(code);
    stage.Link->RecvPayloads.push_back(payload);
  }
  stage.DrainReceived();
  ErrorLog = nullptr;
  stage.Link.reset();
  std::ifstream in(errors.FilePath());
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The line has to name the code, the handler and the shortage: the payload has 0 bytes and the
  // field at offset 0 needs 1.
  EXPECT_NE(line.find("message 0x01 (OnLoginResult): login result (0x01) too short: 0 bytes, "
                      "the field result at offset 0 needs 1"),
            std::string::npos)
      << line;
  EXPECT_FALSE(std::getline(in, line));  // the next message went through
  ASSERT_EQ(notes.Notices.size(), 1u);
}

// Spells out the expected names by hand instead of taking them from the list, so a mistake in the
// list itself shows here even though the comparison with the list would still agree. The values
// 256 and -1 show that the lookups accept codes outside the byte range and answer them as unknown.
TEST_F(DispatcherTable, NamesTheHandlerOfEveryRoutedCode) {
  struct Case {
    int code;
    const char* name;
    bool built;
  } cases[] = {
      {1, "OnLoginResult", true},
      {5, "OnKicked", true},
      {30, "OnEnterGame", true},
      {148, "OnAskReferrer", true},
      {2, "OnMenAppear", true},
      {9, "OnShopGoods", true},
      {0xAF, "OnJailFamily", true},
      {0x53, "OnOrgTitle", true},
      {93, "HandleMiscNotice", true},
      {198, "OnBattleMessage", true},
      {210, "OnBattleMessage", true},
      {251, "OnBattleMessage", true},
      {253, "OnBattleMessage", true},
      {209, "OnBattleStart", true},
      {252, "HandleWarKind19Message", true},
      {255, "OnPayloadLength", true},
      {0, "", false},
      {256, "", false},
      {-1, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_STREQ(HandlerName(c.code), c.name);
    EXPECT_EQ(HandlerBuilt(c.code), c.built);
  }
  const std::vector<int> unlisted = CodesWithoutARow();
  ASSERT_FALSE(unlisted.empty());
  for (int code : {unlisted.front(), unlisted.back()}) {
    SCOPED_TRACE(code);
    EXPECT_STREQ(HandlerName(code), "");
    EXPECT_FALSE(HandlerBuilt(code));
  }
  size_t named = 0;
  // The first character tells whether a name is empty, and the comparison adds 1 for each code
  // that has one. An equal total rules out a named code that the list does not hold.
  for (int code = 0; code < 256; ++code) named += *HandlerName(code) != '\0';
  EXPECT_EQ(named, CodesOfTheList().size());  // the listed codes and no other
}

// Checks the wording of the warning for a free code, a code out of range and a free sub-code, and
// then that sub-codes which a handler deliberately ignores are not logged as unknown.
TEST_F(DispatcherTable, UnknownAndUnbuiltCodesAreLoggedWithTheirNumber) {
  const std::vector<int> unlisted = CodesWithoutARow();
  const std::vector<int> lotterySubs = SubCodesWithoutARow(151);
  ASSERT_FALSE(unlisted.empty());
  // At least two are needed so that the lowest and the highest free sub-code are different cases.
  ASSERT_GE(lotterySubs.size(), 2u);
  const int firstFree = unlisted.front(), lastFree = unlisted.back();
  const int lowSub = lotterySubs.front(), highSub = lotterySubs.back();
  const struct {
    int code;
    std::string payload;
    std::string expected;
  } cases[] = {
      {0, "", "code 0 without a handler"},
      {firstFree, "abc", "code " + std::to_string(firstFree) + " without a handler (3 bytes)"},
      {lastFree, "", "code " + std::to_string(lastFree) + " without a handler"},
      {300, "x", "code 300 out of range"},
      {-7, "", "code -7 out of range"},
      // Code 50 routes 131 and up to no family.
      {0x32, Bytes({131}) + "x", "code 50 sub-code 131 without a handler"},
      {151, Bytes({lowSub}), "code 151 sub-code " + std::to_string(lowSub) + " without a handler"},
      {151, Bytes({highSub}), "code 151 sub-code " + std::to_string(highSub) + " without a handler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The log grows over the whole test, so the count is taken anew for each case. Exactly one
    // line more means the message was neither dropped in silence nor reported twice.
    const size_t before = WarningLines().size();
    stage.Dispatch(c.code, c.payload);
    const auto lines = WarningLines();
    ASSERT_EQ(lines.size(), before + 1);
    // Looks for a part of the line, so a case may leave out the byte count, as the one for code 0
    // does, or check it, as the three bytes of "abc" do.
    EXPECT_NE(lines.back().find(c.expected), std::string::npos) << lines.back();
  }
  // The lotto's sub-codes reach their handler, which leaves 43..50 alone;
  // the lottery words' handler leaves the sub-codes it has no use for (and
  // a trade step without a trade) alone.
  const size_t before = WarningLines().size();
  stage.Dispatch(151, Bytes({50}));
  for (int sub : {13, 20, 21, 30}) stage.Dispatch(151, Bytes({sub}));
  // An ignored sub-code has to differ from an unknown one: no line is added, nothing is sent and
  // no box is shown.
  EXPECT_EQ(WarningLines().size(), before);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispatcherTable, LotteryWithoutPayloadRaisesARangeError) {
  // Code 151 is routed by its first payload byte, so an empty payload already fails while the
  // route is chosen. Dispatch lets the error through to its caller, and catching it is the
  // business of the loop that drains the queue.
  EXPECT_THROW(stage.Dispatch(151, ""), std::out_of_range);
}

TEST_F(DispatcherTable, EmptyCode3DoesNothing) {
  // Code 3 has a row and a handler, which is why its silence is correct: a code without a handler
  // would have left a warning line. The payload shows that unread bytes are not an error.
  stage.Dispatch(3, "anything");
  EXPECT_TRUE(WarningLines().empty());
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Boxes().empty());
}

// Sends 0xDF with the same empty payload before and during a battle. What differs is the global
// battle pointer, and that alone decides whether the message has an effect.
TEST_F(DispatcherTable, BattleMessagesReachTheBattleLinkOnlyInABattle) {
  stage.Dispatch(0xD2, "x");
  stage.Dispatch(0xDF, "");
  EXPECT_TRUE(WarningLines().empty());  // outside a battle: nothing
  TQo_Fight fight;
  QoFight = &fight;
  // In a battle the battle link applies them: the own fighter's gauge is
  // full, the battle's link number is set.
  stage.Dispatch(0xDF, "");
  stage.Dispatch(0xF1, PackWord(513));
  QoFight = nullptr;
  EXPECT_EQ(fight.Players[0].LeadValue, 43);
  EXPECT_EQ(fight.LinkNumber, 513);
  EXPECT_TRUE(WarningLines().empty());
}

// Puts two failing messages in turn with two valid ones, so each valid one directly follows an
// error. Both notices must arrive, and in the order of the queue.
TEST_F(DispatcherTable, HandlerErrorsLeaveTheFollowingMessagesAlone) {
  // As the tick drains: each message inside its own guard.
  const std::vector<std::pair<int, std::string>> queue = {
      {1, ""},                              // short login result: range error
      {0x36, Bytes({2})},                   // role deletion failed: a log line
      {5, Bytes({0xFF, 0xFF, 0xFF, 0xFF})},  // negative id: range error
      {0x16, Bytes({1})},                   // password changed: a log line
  };
  int errors = 0;
  for (const auto& [code, payload] : queue) {
    // The guard sits inside the loop. Around the loop, the first short message would end it and
    // the three after it would be lost.
    try {
      stage.Dispatch(code, payload);
    } catch (const std::out_of_range&) {
      ++errors;
    }
  }
  // Two errors and two notices account for all four messages: none failed in silence and none was
  // skipped. The four 0xFF bytes are -1 when read as a signed 32-bit number, which is refused like
  // the missing byte of the first message.
  EXPECT_EQ(errors, 2);
  ASSERT_EQ(notes.Notices.size(), 2u);
  EXPECT_EQ(notes.Notices[0].text, "删除角色失败");
  EXPECT_EQ(notes.Notices[1].text, "更改密码成功");
}

}  // namespace
