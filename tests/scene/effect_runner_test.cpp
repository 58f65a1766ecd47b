// The effect runner: every effect kind with the gates in front of it, the
// fight effect's choice of battle field and its limits file, and the
// battle start's set-up of sides, opponents and the headquarters layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "gamedata/const_texts.h"
#include "gamedata/data_folder.h"
#include "gamedata/npc_table.h"
#include "gendata/events_scripts.h"
#include "graphics/mrgfile.h"
#include "platform/random.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/sender.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "scene/scene_weather.h"
#include "support/global_guard.h"
#include "world/qm_factionmanager.h"
#include "world/qm_groupmanager.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_orgmanager.h"
#include "world/qm_role.h"

namespace effect_runner_test {
namespace {

using datawriter::Bytes;

// Builds the text archive in memory, so these tests need no data file for their texts. Ids outside
// 5001 to 5004, such as 5999 and 54186, have no text and stand for the missing case.
std::unique_ptr<Tqm_MrgFile> TextArchive() {
  datawriter::MrgWriter w;
  w.Add("Text", gendata::TextPoolEntry({{5001, "去哪里?"}, {5002, "东门"}, {5003, "西门"}, {5004, "天色已晚。"}}));
  return Tqm_MrgFile::FromBytes(w.Build());
}

// The bar is put in only once the result holds something, so empty parts at the start leave no
// trace: an empty part and "a" give "a", not "|a".
std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (const auto& p : parts) s += (s.empty() ? "" : "|") + p;
  return s;
}

// Runs the real scene controller and event pack against hooks that only write a line to the log. A
// test compares these lines, and their order, with what the runner should have asked for.
class EffectRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    // SceneHooks must be kept before it is overwritten below; Restore then takes away the lambdas,
    // which hold a pointer to this fixture.
    globals.Keep(SceneHooks, qm_NowTime);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    pack = std::make_unique<TMib_EventPack>(nullptr, nullptr, TextArchive(), nullptr);
    globals.Set(Mib_Event, pack.get());
    globals.Set(MibObjects, objects.get());
    globals.Keep(qm_GroupManager);
    qm_GroupManager = nullptr;
    // A fixed state makes the random draws the same in each run, which the test of the fight's
    // random value relies on.
    platform::GlobalRandom().SetState(777);
    own = men.CreateOwnMan(5000, 0, 0);
    own->PlaceAt(100, 100, 4);
    // All hooks start empty. Some tests rely on that, for example on a missing ShipAtSea counting
    // as no ship, and set the further hooks they need themselves.
    SceneHooks = {};
    TSceneHooks& h = SceneHooks;
    h.AddNote = [this](const std::string& t, uint8_t) { log.push_back("note " + t); };
    h.SendEventFight = [this](uint16_t e, uint16_t f) {
      log.push_back("6F " + std::to_string(e) + " " + std::to_string(f));
    };
    // The log line puts the field and the id before the options c and d, unlike the parameters.
    // The two unnamed numbers are not logged; the random value is checked in scene.FightRequest
    // instead.
    h.SendFightRequest = [this](int64_t, uint8_t kind, uint8_t b, uint8_t a, uint8_t field, uint8_t c, uint8_t d,
                                int64_t id, int64_t, uint16_t effect, uint16_t monster) {
      log.push_back("30 " + std::to_string(kind) + " " + std::to_string(b) + " " + std::to_string(a) + " field " +
                    std::to_string(field) + " " + std::to_string(id) + " opt " + std::to_string(c) + " " +
                    std::to_string(d) + " effect " + std::to_string(effect) + " monster " + std::to_string(monster));
    };
    // Logged as "24 05", while SendStateFlag writes the same option as "24 5" without the zero.
    // The expected lines thus also tell which of the two hooks was called.
    h.SendOption5 = [this](uint8_t v) { log.push_back("24 05 " + std::to_string(v)); };
    h.SendDiceRequest = [this](uint8_t a) { log.push_back("dice " + std::to_string(a)); };
    h.SendStateFlag = [this](uint8_t a, uint8_t v) { log.push_back("24 " + std::to_string(a) + " " + std::to_string(v)); };
    h.OpenShop = [this](int32_t shop) {
      log.push_back("shop " + std::to_string(shop));
      return true;
    };
    // This hook has no result. A service ends its effect by calling NextAction itself, and code 0
    // leaves that out to stand for a service that waits.
    h.RunNpcServiceCode = [this](int32_t code, TObject*) {
      log.push_back("service " + std::to_string(code));
      if (code != 0) scene.NextAction();
    };
    // The result tells the runner whether to wait. False here ends the effect at once, while the
    // true of the mini game, shop, choice and question hooks keeps it at the head.
    h.RunNpcServiceEffect = [this](const TMib_Effect& e, TObject*) {
      log.push_back("service2 " + std::to_string(e.Code));
      return false;
    };
    h.RunMiniGame = [this](const TMib_Effect& e, TObject*) {
      log.push_back("game " + std::to_string(e.Code));
      return true;
    };
    // Each text is logged with the value of the same index, so values must be at least as long as
    // texts.
    h.ShowChoices = [this](TObject*, const std::string& title, const std::vector<std::string>& texts,
                           const std::vector<uint16_t>& values) {
      std::string s = "choices " + title;
      for (size_t i = 0; i < texts.size(); ++i) s += "|" + texts[i] + "=" + std::to_string(values[i]);
      log.push_back(s);
      return true;
    };
    // The answer callback is dropped, so a question asked in these tests is never answered and its
    // effect stays waiting.
    h.AskQuestion = [this](TObject*, const std::string& title, bool keep, const std::string& q,
                           const std::vector<std::string>& answers, std::function<void(int32_t)>) {
      log.push_back("ask " + title + (keep ? " keep" : "") + "|" + q + "|" + Join(answers));
      return true;
    };
    h.EngagedMonsterId = [] { return uint16_t{4321}; };
    // The battle start writes through this pointer, so the tests read its results straight from
    // the fixture's setup.
    h.BattleSetup = [this] { return &setup; };
  }
  // Restoring here, before the members are destroyed, keeps the globals from pointing at a scene,
  // role or pack that is gone.
  void TearDown() override { globals.Restore(); }

  // Queues one effect raised by the source and runs the runner once.
  void Run(const TMib_Effect& e, TObject* source = nullptr) {
    *scene.AddAction(source) = e;
    // Runs the head of the queue, which is the effect just added only if nothing waits before it.
    // Tests that leave an effect waiting therefore call ClearActions before the next Run.
    scene.RunEffect();
  }
  // An effect of the map's table (its Index is its number there).
  TMib_Effect& TableEffect(int32_t index) {
    // The count only grows, so effects entered earlier stay inside the table. The returned
    // reference is the table's own entry, and changes made through it count for later runs; Run
    // itself queues a copy.
    pack->EffectTable.Count = std::max(pack->EffectTable.Count, index + 1);
    TMib_Effect& e = pack->EffectTable.Items[static_cast<size_t>(index)];
    e.Index = index;
    return e;
  }
  // An effect that waits fails this on both counts, since it stays in the queue with ActionBusy at
  // 1.
  bool Ended() const { return scene.ActionCount == 0 && scene.ActionBusy == 0; }

  test_support::SavedGlobals globals;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_Man* own = nullptr;
  Tqm_Role role;
  std::unique_ptr<TMib_EventPack> pack;
  std::unique_ptr<TMib_objArray> objects = std::make_unique<TMib_objArray>(nullptr, nullptr);
  TBattleSetup setup;
  std::vector<std::string> log;
};

TEST_F(EffectRunner, EachKindDoesItsWorkAndEndsOrWaits) {
  struct Case {
    const char* name;
    TMib_Effect effect;
    bool waits;
    std::vector<std::string> log;
  };
  // The event 12 and the index 34 differ, so the expected "6F 12 34" also proves the order of the
  // two numbers.
  auto make = [](uint8_t kind, int32_t code = 0, int32_t code2 = 0) {
    TMib_Effect e;
    e.Kind = kind, e.Code = code, e.Code2 = code2;
    e.EventId = 12, e.Index = 34;
    return e;
  };
  TMib_Effect choice = make(28);
  // The first pair is a value and its text id. The second has no text (-1), and its value is
  // expected as 0 in the list, not as 9.
  choice.PairList = {{7, 5002}, {9, -1}};
  TMib_Effect question = make(9, 5001);
  question.Answers = {{5002, 1}, {5003, 2}};
  // The text 54186 is not in the archive. The window is asked to keep its page, so the expected
  // line has "keep" and an empty question before the answer.
  TMib_Effect kept = make(9, 54186);
  kept.Answers = {{5003, 2}};
  // An effect that waits must stay at the head with ActionBusy set; one that does not must leave
  // an empty queue. A kind past the table and a text id without text also end, so bad data cannot
  // block the queue.
  const std::vector<Case> cases = {
      {"nothing", make(0), false, {}},
      {"a kind without a client effect", make(12), false, {}},
      {"a kind past the table", make(36), false, {}},
      {"a line of the log", make(14, 5004), false, {"note 天色已晚。"}},
      {"a line of a text id without text", make(14, 5999), false, {"note "}},
      {"a direct event fight", make(22), false, {"6F 12 34"}},
      {"the dice table", make(25), true, {"dice 1"}},
      {"a shop", make(10, 88), true, {"shop 88"}},
      {"a service that waits", make(19, 0), true, {"service 0"}},
      {"a service that ends", make(19, 57), false, {"service 57"}},
      {"a service of the second table", make(27, 3), false, {"service2 3"}},
      {"a mini game", make(18, 4), true, {"game 4"}},
      {"a table game", make(26, 5), true, {"game 5"}},
      {"a training", make(20, 2), true, {"note 修练中........"}},
      {"a choice list", choice, true, {"choices |东门=7|=0"}},
      {"a question", question, true, {"ask |去哪里?|东门|西门"}},
      {"a question on the page shown", kept, true, {"ask  keep||西门"}},
      {"a pair of kung-fu pictures other than 680", make(35, 0, 681), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    scene.ClearActions();
    Run(c.effect);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(scene.ActionBusy, c.waits ? 1 : 0);
    EXPECT_EQ(scene.ActionCount, c.waits ? 1 : 0);
  }
  // Only event 2 of the last question is left. The question before it had the events 1 and 2, so
  // each question replaces the list and does not add to it.
  EXPECT_EQ(scene.QuestionEvents, std::vector<int32_t>{2});
}

TEST_F(EffectRunner, AnEmptyQueueOnlyEndsAndALoggedLineIsNotRepeated) {
  scene.ActionBusy = 0;
  scene.RunEffect();
  EXPECT_EQ(scene.ActionBusy, 0);
  // The hook reports the line as already in the log. The runner must then leave out the note but
  // still end the effect.
  SceneHooks.NoteLogged = [](const std::string& t) { return t == "天色已晚。"; };
  TMib_Effect e;
  e.Kind = 14, e.Code = 5004;
  Run(e);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Ended());
}

// A follow-up event (kind 11, or kind 16's pick) that asks the server is
// sent first; the effect ends after it, so the pack's wait flag is clear
// again and the map takes clicks while the answer is awaited.
TEST_F(EffectRunner, TheFollowUpEventIsRunBeforeTheEffectEnds) {
  // The event's effect does nothing, so all that the log shows comes from starting the event.
  TableEffect(0).Kind = 0;
  pack->EventTable.Count = 1;
  pack->EventTable.Items[0].Effects = {0};
  pack->EventTable.Items[0].Conditions = {0};  // a condition: the server confirms
  pack->ConditionTable.Count = 1;
  // Writes down FWait at the moment of sending. It must be 1 there and 0 after the run; were the
  // effect ended before the event ran, the flag would stay set.
  SceneHooks.SendEventRequest = [this](uint16_t e, std::span<const int32_t>, std::span<const int32_t>, int32_t) {
    log.push_back("7D " + std::to_string(e) + " wait " + std::to_string(pack->FWait));
  };
  TMib_Effect follow;
  follow.Kind = 11, follow.Code2 = 0;
  TMib_Effect random;
  // With one event to pick from, the random kind has a fixed outcome and can share the expected
  // lines of kind 11.
  random.Kind = 16, random.Events = {0};
  for (const TMib_Effect& e : {follow, random}) {
    SCOPED_TRACE(static_cast<int>(e.Kind));
    log.clear();
    pack->FWait = 0;
    scene.ClearActions();
    Run(e);
    EXPECT_EQ(log, (std::vector<std::string>{"24 05 2", "7D 0 wait 1"}));
    EXPECT_EQ(pack->FWait, 0);
    EXPECT_TRUE(Ended());
  }
}

TEST_F(EffectRunner, TheAnswerKindsCollectIntoTheScratchEffectAndStayAtTheHead) {
  // Event 0 adds an answer; kind 32 runs it after resetting the scratch effect.
  TMib_Effect& answer = TableEffect(0);
  answer.Kind = 34, answer.Code = 5002, answer.Code2 = 9;
  pack->EventTable.Count = 1;
  pack->EventTable.Items[0].Effects = {0};
  // Old content is put in first, so that the new code 5001 and the empty answer list prove the
  // reset.
  pack->ScratchEffect.Code = 77;
  pack->ScratchEffect.AddAnswer(1, 1);
  TMib_Effect collect;
  collect.Kind = 32, collect.Code = 5001, collect.Events = {0};
  Run(collect);
  EXPECT_EQ(scene.ActionCount, 2);  // the collecting effect and the queued answer
  EXPECT_EQ(pack->ScratchEffect.Code, 5001);
  EXPECT_TRUE(pack->ScratchEffect.Answers.empty());
  // The collecting effect waits at the head, so it must be taken off before the answer queued
  // behind it can run.
  scene.NextAction();
  scene.RunEffect();
  ASSERT_EQ(pack->ScratchEffect.Answers.size(), 1u);
  EXPECT_EQ(pack->ScratchEffect.Answers[0].Event, 9);
  // The answer effect stays as well: its entry is in the list, and the runner is still busy.
  EXPECT_EQ(scene.ActionBusy, 1);
}

TEST_F(EffectRunner, TheGatesKeepReservedIdsAndMerchantsFromTheirKinds) {
  struct Case {
    int32_t id;
    uint8_t figure;
    uint8_t kind;
    int32_t code;
    bool runs;
  };
  // The ids 71, 200 and 400 are refused, while 70 and 401 next to them run. Figure 12 is kept from
  // the fight and from question 10053, but not from question 5001 or the shop; figure 19 may ask
  // 10053.
  const std::vector<Case> cases = {
      {200, 0, 10, 88, false}, {200, 0, 25, 0, false}, {200, 0, 18, 1, false}, {200, 0, 26, 1, false},
      {71, 0, 2, 0, false},    {400, 0, 15, 0, false}, {401, 0, 10, 88, true},  {70, 0, 25, 0, true},
      {1066, 0, 2, 0, false},  {5000, 12, 2, 0, false}, {5000, 140, 15, 0, false}, {5000, 12, 9, 10053, false},
      {5000, 12, 9, 5001, true}, {5000, 19, 9, 10053, true}, {5000, 12, 10, 88, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + " figure " + std::to_string(c.figure) + " kind " +
                 std::to_string(c.kind));
    log.clear();
    scene.ClearActions();
    own->Id = c.id;
    own->Figure = c.figure;
    TMib_Effect e;
    e.Kind = c.kind, e.Code = c.code;
    Run(e);
    // An effect counts as run if it logged anything, so each case expected to run has a kind that
    // reaches a hook.
    EXPECT_EQ(!log.empty(), c.runs);
    // A refused effect must also leave the queue, or it would block the ones after it.
    if (!c.runs) { EXPECT_TRUE(Ended()); }
  }
}

TEST_F(EffectRunner, TheFightEffectRefusesOrAsksForTheEventsField) {
  TMib_Effect& fight = TableEffect(3);
  fight.Kind = 2;
  fight.EventId = 40;
  // FightId 0 means no battle field file, so the field comes from the map. Flag2 at 1 gives the
  // options 1 and 3 seen in the request.
  fight.War.FightId = 0;
  fight.War.Flag2 = 1;
  scene.SceneKind = 6;
  scene.MapId = 9603;
  // Set so that the test can see the fight effect switch both values off.
  role.AutoKind = 2;
  role.AutoWork = 1;
  Run(fight);
  // The event message, with event 40 and effect 3, goes out before the fight request. The field is
  // kind 5 with the map's number.
  EXPECT_EQ(log, (std::vector<std::string>{"6F 40 3", "30 1 1 0 field 5 9603 opt 1 3 effect 3 monster 0"}));
  EXPECT_EQ(scene.FightWait, 1);
  EXPECT_EQ(scene.EventFight, 0);
  EXPECT_EQ(role.AutoKind, 0);
  EXPECT_EQ(role.AutoWork, 0);
  // The fight waits for the battle start, which ends it.
  EXPECT_EQ(scene.ActionCount, 1);
  scene.EndFightAction();
  EXPECT_TRUE(Ended());

  struct Refusal {
    const char* name;
    int32_t fightId;
    uint16_t school;
    uint32_t group;
    uint8_t leader;
    std::string line;
    std::string npcName = "";
  };
  // The sign-up is known by the NPC's name together with the role's school. SchoolNames starts at
  // school 10, so school 22 is entry 12. The plain group member is refused without a line, the
  // leader with one.
  const std::vector<Refusal> refusals = {
      {"the own school's contest", 11415, 21, 0, 0, "note 目前非报名时间"},
      {"the contest sign-up of school 21", 5001, 21, 0, 0, "note 目前非报名时间", "门派比武"},
      {"the contest sign-up of school 22", 5001, 22, 0, 0, "note 目前非报名时间",
       std::string(gamedata::SchoolNames[22 - 10]) + "比武报名"},
      {"a leader at the fight 46099", 46099, 0, 9, 1, "note 请解散队伍"},
      {"a group member", 5001, 0, 9, 0, ""},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    log.clear();
    scene.ClearActions();
    fight.War.FightId = r.fightId;
    role.SetOwnSchool(r.school);
    own->Group = r.group;
    own->GroupLeader = r.leader;
    Tqm_NPC npc;
    npc.Name = r.npcName;
    // The NPC is passed as the source of the effect, which is how the runner gets at the name.
    Run(fight, &npc);
    EXPECT_EQ(log, r.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.line});
    EXPECT_TRUE(Ended());
  }
}

TEST_F(EffectRunner, TheSectSwitchOfTheServerLiftsTheContestRefusals) {
  TMib_Effect& fight = TableEffect(3);
  fight.Kind = 2;
  fight.EventId = 40;
  role.SetOwnSchool(21);
  Tqm_FactionManager sects;
  globals.Set(FactionManager, &sects);
  // The switch of the party and titles message (sub-code 6) is on: neither
  // the own school's contest fight nor the sign-up NPC is refused.
  sects.HomeCheckOff = 1;
  // Both pairs are refused in the test before with the same school 21, so the switch alone makes
  // the difference.
  struct Case {
    int32_t fightId;
    const char* npcName;
  } cases[] = {{11415, ""}, {5001, "门派比武"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fightId);
    log.clear();
    scene.ClearActions();
    fight.War.FightId = c.fightId;
    Tqm_NPC npc;
    npc.Name = c.npcName;
    Run(fight, &npc);
    ASSERT_FALSE(log.empty());
    // The event message is the first thing a fight sends, so finding it at the front shows that no
    // refusal came before it.
    EXPECT_EQ(log[0], "6F 40 3");
  }
}

TEST_F(EffectRunner, TheFieldOfAnEventFightFollowsTheMapAndItsShip) {
  TMib_Effect& fight = TableEffect(1);
  fight.Kind = 2;
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    int32_t shipKind;  // -1: no ship list
    uint8_t fieldKind;
    uint32_t fieldId;
  };
  // Map 1801 has a fixed field. On 9805 a ship of kind 2 changes the field from 990200 to 990300,
  // and kind 3 does not. On 9852 a ship of kind 1 replaces the map's own field, but on 9851 it
  // does not.
  const std::vector<Case> cases = {
      {1801, 6, -1, 8, 990200},  {9805, 6, -1, 8, 990200}, {9805, 6, 2, 8, 990300}, {9805, 6, 3, 8, 990200},
      {9851, 6, 1, 5, 9851},     {9852, 6, -1, 5, 9852},   {9852, 6, 1, 8, 990300}, {9603, 6, -1, 5, 9603},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    scene.ClearActions();
    scene.MapId = c.map;
    scene.SceneKind = c.sceneKind;
    // The hook stays set after the loop. Its reference leads into cases, which lives to the end of
    // the test, so the later run still reads a live value.
    SceneHooks.OwnShipKind = [&c] { return c.shipKind; };
    Run(fight);
    EXPECT_EQ(scene.FightRequest.FieldKind, c.fieldKind);
    EXPECT_EQ(scene.FightRequest.FieldId, c.fieldId);
  }
  // Every request draws a new random value below 113,465,536.
  const uint32_t first = scene.FightRequest.RandomValue;
  scene.ClearActions();
  Run(fight);
  // Two random draws could be equal by chance; the fixed state set in SetUp gives the same two
  // draws in each run.
  EXPECT_NE(scene.FightRequest.RandomValue, first);
  EXPECT_LT(scene.FightRequest.RandomValue, 113465536u);
}

// An ordinary fight (the NPC click, the fight commands, watching) takes the
// field of the place and only map 1801's fixed field; an NPC's number
// (option A 0) grows by 100,000,000.
TEST_F(EffectRunner, AnOrdinaryFightTakesTheFieldOfThePlace) {
  struct Case {
    uint16_t map;
    uint8_t sceneKind;
    uint8_t optionA;
    int64_t target;
    uint8_t fieldKind;
    uint32_t fieldId;
  };
  // A ship of kind 1 is present throughout, yet 9852 keeps its own field here, where an event
  // fight would go to 990300.
  const std::vector<Case> cases = {
      {1801, 6, 1, 31, 8, 990200},      {9805, 6, 1, 31, 5, 9805},  {9852, 6, 0, 20000, 5, 9852},
      {9603, 6, 0, 20000, 5, 9603},     {9603, 6, 1, 77, 5, 9603},
  };
  SceneHooks.OwnShipKind = [] { return 1; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    scene.MapId = c.map;
    scene.SceneKind = c.sceneKind;
    // PrepareBattle changes the target it is given, so it gets a copy and the case keeps the old
    // number for the comparison: 20000 becomes 100020000 when option A is 0.
    int64_t target = c.target;
    scene.PrepareBattle(target, 1, 1, c.optionA, 0, 7);
    const TFightRequest& r = scene.FightRequest;
    EXPECT_EQ(target, c.optionA == 0 ? c.target + 100000000 : c.target);
    EXPECT_EQ(r.RequestKind, 1);
    EXPECT_EQ(r.OptionB, 1);
    EXPECT_EQ(r.OptionA, c.optionA);
    EXPECT_EQ(r.FieldKind, c.fieldKind);
    EXPECT_EQ(r.FieldId, c.fieldId);
    EXPECT_EQ(r.OptionC, 0);
    EXPECT_EQ(r.OptionD, 7);
    EXPECT_LT(r.RandomValue, 113465536u);
  }
}

TEST_F(EffectRunner, ABattleFieldFileTakesItsOptionFromTheLimitsArchive) {
  gamedata_test::DataFolder folder;
  // The 52 bytes hold two records of 26. Byte 16 lies in the first and decides the options; byte
  // 30 is 26 + 4 and turns up below as Limits[1][4].
  Bytes first(52, 0), second(52, 0);
  first[16] = 1;
  second[16] = 0;
  second[30] = 0xAB;
  datawriter::MrgWriter w;
  w.Add("5001", first);
  w.Add("5002", second);
  w.Add("7", Bytes(10, 0));  // too short
  w.WriteFile(folder.Path("rol\\Lim.mrg"));
  scene.SceneKind = 6;
  scene.MapId = 9603;
  struct Case {
    int32_t fightId;
    uint8_t optionC, optionD;
  };
  TMib_Effect& fight = TableEffect(2);
  fight.Kind = 2;
  fight.EventId = 8;
  // The order matters, because a missing or short entry leaves the limits of the fight before it:
  // 9999 and 7 get their 0 and 1 from 5002. For 55012 there is no entry either, yet it must give 1
  // and 3, not what 5002 left behind.
  for (const Case& c : std::vector<Case>{{5001, 1, 3}, {5002, 0, 1}, {55012, 1, 3}, {9999, 0, 1}, {7, 0, 1}}) {
    SCOPED_TRACE(c.fightId);
    log.clear();
    scene.ClearActions();
    fight.War.FightId = c.fightId;
    Run(fight);
    EXPECT_EQ(scene.FightRequest.FieldKind, 3);
    EXPECT_EQ(scene.FightRequest.FieldId, static_cast<uint32_t>(c.fightId));
    EXPECT_EQ(scene.FightRequest.OptionC, c.optionC);
    EXPECT_EQ(scene.FightRequest.OptionD, c.optionD);
    // Marks a fight with a battle field file; the fights with FightId 0 below must set it back to
    // 0.
    EXPECT_EQ(scene.EventFight, 1);
  }
  // The missing and the short entries kept the limits of 5002.
  EXPECT_EQ(scene.FightRequest.Limits[1][4], 0xAB);
  // A later fight without a file keeps the scene's field and options and
  // reads no limits (the stale field kind 3 is not taken for a file).
  scene.ClearActions();
  log.clear();
  fight.War.FightId = 0;
  fight.War.Flag2 = 0;
  Run(fight);
  EXPECT_EQ(log.back(), "30 1 1 0 field 5 9603 opt 0 0 effect 2 monster 0");
  EXPECT_EQ(scene.EventFight, 0);
  // In a house the field choice leaves the field kind 3 of a file fight: a
  // later fight without a file (its flag asking for options 1, 3) looks up
  // the limits entry "0", which is missing, and takes its options from the
  // first limit record kept (that of 5002).
  scene.SceneKind = 8;
  scene.MapId = 23001;
  fight.War.FightId = 5002;
  scene.ClearActions();
  Run(fight);
  scene.ClearActions();
  log.clear();
  fight.War.FightId = 0;
  fight.War.Flag2 = 1;
  Run(fight);
  // The field number 5002 is left over as well. The options 0 and 1 instead of 1 and 3 show that
  // the flag was not used.
  EXPECT_EQ(log.back(), "30 1 1 0 field 3 5002 opt 0 1 effect 2 monster 0");
  EXPECT_EQ(scene.EventFight, 0);
}

TEST_F(EffectRunner, AHuntedKindThreeObjectFightsTheEngagedMonster) {
  TMib_Effect& fight = TableEffect(0);
  fight.Kind = 2;
  scene.SceneKind = 6;
  scene.MapId = 9601;
  objects->Items[17].objType = 3;
  objects->Items[17].ObjID = 17;
  // With the hunt on, the request's third number becomes 2 and the monster's number comes from the
  // EngagedMonsterId hook, not from the object's own 17.
  pack->FHunter = 1;
  Run(fight, &objects->Items[17]);
  EXPECT_EQ(log.back(), "30 1 1 2 field 5 9601 opt 0 0 effect 0 monster 4321");
  // Without the hunt the object's number is not passed on.
  pack->FHunter = 0;
  scene.ClearActions();
  Run(fight, &objects->Items[17]);
  EXPECT_EQ(log.back(), "30 1 1 0 field 5 9601 opt 0 0 effect 0 monster 0");
}

TEST_F(EffectRunner, TheSkillStudyOpensTheWindowWithTheNpcsLines) {
  std::vector<std::string> opened;
  SceneHooks.MasterOffersStudy = [&](uint16_t id, const std::string& master,
                                   const std::vector<TSceneHooks::StudyLine>& lines) {
    std::string s = std::to_string(id) + " " + master;
    for (const auto& l : lines) s += "|" + l.Name + " " + std::to_string(l.SkillId) + " " + std::to_string(l.Price);
    opened.push_back(s);
  };
  SceneHooks.NpcStudyLines = [](TObject*) {
    return std::vector<TSceneHooks::StudyLine>{{"拳法", 101, 30}};
  };
  Tqm_NPC scholar, boxer;
  scholar.Number = 39032;
  boxer.Number = 100;
  TMib_Effect study;
  study.Kind = 15;
  Run(study, &scholar);
  Run(study, &boxer);
  // The NPCs have no name here, so nothing stands between the blank and the first bar.
  EXPECT_EQ(opened, (std::vector<std::string>{"39032 |读书识字 55555 100", "100 |拳法 101 30"}));
  EXPECT_EQ(log, (std::vector<std::string>{"24 5 2", "24 5 2"}));
  EXPECT_TRUE(Ended());
  // A fainted role, an open window, a group and a missing NPC end it.
  opened.clear();
  log.clear();
  // Entry 9 of the status list marks the faint. It is the only one of the four refusals below that
  // logs a line.
  role.FStatus[9] = static_cast<uint16_t>(1);
  Run(study, &scholar);
  EXPECT_EQ(log, std::vector<std::string>{"note 昏迷中......"});
  role.FStatus[9] = static_cast<uint16_t>(0);
  // Each hindrance is taken away again before the next is set, so each run has a single reason to
  // open nothing.
  own->Group = 3;
  Run(study, &scholar);
  own->Group = 0;
  Run(study, nullptr);
  SceneHooks.StudyWindowOpen = [] { return true; };
  Run(study, &scholar);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Ended());
}

TEST_F(EffectRunner, AQuestionAtTheHarbourWantsAShipOut) {
  Tqm_NPC boatman;
  // The boatman's number and the map 9804 together bring in the ship rule; the question itself is
  // the plain one of text 5001.
  boatman.Number = 39025;
  scene.MapId = 9804;
  TMib_Effect question;
  question.Kind = 9, question.Code = 5001;
  Run(question, &boatman);
  EXPECT_EQ(log, std::vector<std::string>{"note 要先领船出海喔!"});
  EXPECT_TRUE(Ended());
  // With a ship out, the same question is asked. Only the start of the line is compared, as the
  // wording is covered elsewhere.
  SceneHooks.ShipAtSea = [] { return true; };
  log.clear();
  Run(question, &boatman);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].substr(0, 4), "ask ");
}

// ---- the battle start ---------------------------------------------------------------------

TEST_F(EffectRunner, AnEventBattleCopiesTheFightsSidesAndOpponents) {
  TMib_Effect& e = TableEffect(5);
  TMib_War& w = e.War;
  // List2 fills OutcomeRules[0], the rules for losing, and List1 fills OutcomeRules[1]. The first
  // number of an entry picks the rule: 1 the kill kind, 4 the goal, 5 the weakening. An entry of
  // the unknown rule 9 must change nothing, so the time limit stays 41.
  w.List2 = {{1, 300, 0, 0, 0}, {2, 0, 41, 0, 0}, {9, 1, 1, 1, 1}};
  w.List1 = {{1, 11, 0, 0, 0}, {2, 0, 22, 0, 0}, {3, 0, 33, 0, 0}, {4, 0, 0, 44, 55}, {5, 66, 77, 0, 0}};
  w.Flag = 3, w.Flag2 = 1, w.Value = 200;
  // The second number of the tail becomes the opponent's Byte and the third is its head count. The
  // planned number for side 2 is their sum, 2 + 1 + 3 = 6.
  w.NamedList = {{801, "山贼", {0, 5, 2}}, {802, "山贼头目", {0, 6, 1}}, {803, "喽啰", {0, 7, 3}}};
  w.WinEvent = 4, w.LoseEvent = 5;
  // Experience of 5000 keeps the rule for new characters, tried at the end with 300, out of the
  // first set-up.
  role.FCombatExp = 5000;
  // The fifth argument is the flag: 7 is stored as 0, and the 1 of the second call is kept as 1.
  scene.SetupEventBattle(99, 5, 1234, 6, 7, 100, 1, 9, 0, 2);
  EXPECT_EQ(setup.EventId, 5);
  EXPECT_EQ(setup.Flag, 0);  // only 1 is kept
  const OutcomeRuleSet& lose = setup.OutcomeRules[0];
  EXPECT_EQ(lose.OwnFallLoses, 1);
  EXPECT_EQ(lose.KillKind, 300);
  EXPECT_EQ(lose.TimeLimit, 41);
  EXPECT_EQ(lose.NonLethal, 9);
  const OutcomeRuleSet& s = setup.OutcomeRules[1];
  EXPECT_EQ(s.EliminationOn, 1);
  EXPECT_EQ(s.KillKind, 11);
  EXPECT_EQ(s.TimeLimit, 33);
  EXPECT_EQ(s.GoalCol, 44);
  EXPECT_EQ(s.GoalRow, 55);
  EXPECT_EQ(s.WeakenKind, 66);
  EXPECT_EQ(s.WeakenLife, 77);
  EXPECT_EQ(setup.FightFlag, 3);
  EXPECT_EQ(setup.FightValue, 200);
  ASSERT_EQ(setup.Opponents.size(), 3u);
  EXPECT_EQ(setup.OpponentCount, 3);
  EXPECT_EQ(setup.Side2Planned, 6);
  EXPECT_EQ(setup.Opponents[1].Number, 802);
  EXPECT_EQ(setup.Opponents[1].Name, "山贼头目");
  EXPECT_EQ(setup.Opponents[1].Byte, 6);
  EXPECT_EQ(setup.TailValue, 1234);
  EXPECT_EQ(pack->WinEvent, 4);
  EXPECT_EQ(pack->FWaitResult, 1);
  EXPECT_EQ(log, std::vector<std::string>{"24 05 2"});
  // A new character outside a group meets one opponent, counted as one.
  role.FCombatExp = 300;
  scene.SetupEventBattle(99, 5, 0, 0, 1, 100, 1, 0, 0, 0);
  EXPECT_EQ(setup.Flag, 1);
  ASSERT_EQ(setup.Opponents.size(), 1u);
  EXPECT_EQ(setup.OpponentCount, 1);
  // The first opponent's own count is 2, but for the new character it must be planned as 1.
  EXPECT_EQ(setup.Side2Planned, 1);
}

TEST_F(EffectRunner, AnEventBattleCapsItsOpponentsAndWrapsItsCounts) {
  TMib_Effect& e = TableEffect(0);
  // 300 opponents with a count of 1 each. Only 256 are kept, and only these are summed: 256 wraps
  // to 0 in a byte, while all 300 would give 44.
  for (int i = 0; i < 300; ++i) {
    TMib_War::Named& named = e.War.NamedList.emplace_back();
    named.Id = static_cast<uint16_t>(i);
    // The name of 25 characters must be cut to 19.
    named.Name.assign(25, 'x');
    named.Tail = {0, 0, 1};
  }
  role.FCombatExp = 5000;
  scene.SetupEventBattle(1, 0, 0, 0, 0, 100, 2, 0, 0, 0);
  EXPECT_EQ(setup.Opponents.size(), 256u);
  EXPECT_EQ(setup.OpponentCount, 0);  // 256 as a byte
  EXPECT_EQ(setup.Side2Planned, 0);
  EXPECT_EQ(setup.Opponents[0].Name.size(), 19u);
  // An effect number past the table sets up an empty fight.
  scene.SetupEventBattle(1, 4000, 0, 0, 0, 100, 2, 0, 0, 0);
  EXPECT_TRUE(setup.Opponents.empty());
}

TEST_F(EffectRunner, AnEventBattlesFollowUpDependsOnTypeMapAndGroup) {
  TMib_Effect& e = TableEffect(0);
  e.War.WinEvent = 7, e.War.LoseEvent = 8;
  struct Case {
    const char* name;
    uint8_t type;
    int32_t map;
    // The event number the pack holds before the call; win is the one expected after it. The two
    // together show whether the battle start keeps, replaces or clears the number.
    int32_t packWin;
    bool follower;
    int32_t win;
    uint8_t waitResult;
    std::vector<std::string> log;
  };
  // The fight brings event 7. Map 5700 keeps the pack's 3, map 5708 takes the 7, and map 5709 sets
  // -1. The group member also takes the 7, but neither waits for a result nor sends anything.
  const std::vector<Case> cases = {
      {"an ordinary battle", 0, 100, -1, false, 7, 1, {"24 05 2"}},
      {"a group member", 0, 100, -1, true, 7, 0, {}},
      {"a contest map without events", 5, 5601, -1, false, -1, 0, {"24 05 1"}},
      {"a contest map of type 6", 6, 5700, 3, false, 3, 0, {"24 05 1"}},
      {"a contest map with events", 8, 5708, 3, false, 7, 1, {"24 05 2", "24 05 2"}},
      {"another map of type 5", 5, 5709, 3, false, -1, 0, {"24 05 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    pack->WinEvent = pack->LoseEvent = c.packWin;
    own->Group = c.follower ? 4 : 0;
    // A group without the leader mark makes the own character a follower.
    own->GroupLeader = 0;
    scene.SetupEventBattle(1, 0, 0, 0, 0, c.map, 3, 0, c.type, 1);
    EXPECT_EQ(pack->WinEvent, c.win);
    EXPECT_EQ(pack->FWaitResult, c.waitResult);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(EffectRunner, AHeadquartersBattleReadsItsLayoutFile) {
  gamedata_test::DataFolder folder;
  Bytes race(12000, 0);
  race[0] = 3, race[1] = 10, race[2] = 20;
  // The building at byte 400 becomes the second of the list, directly after the one at byte 0: the
  // zeros between them give no building.
  race[400] = 5, race[401] = 1, race[402] = 2;
  folder.Write("dat\\NpcRace4.dat", race);
  folder.Write("dat\\Bomb1.dat", Bytes{7, 4, 4, 0, 0, 0});  // short: the rest is empty
  // An empty layout: the file's name is still noted in ZoneFile, but the list of buildings stays
  // empty.
  folder.Write("dat\\NpcRace5.dat", Bytes(12000, 0));
  struct Case {
    uint8_t mode;
    int32_t map;
    int32_t setMap;
    const char* file;
    std::vector<uint8_t> kinds;
  };
  // The battle map is turned into the map of the place, 999914 into 9604 and 13600 into 136. In
  // mode 3 the number 999914 is left as it is and no layout is read.
  const std::vector<Case> cases = {
      {11, 999914, 9604, "dat\\NpcRace4.dat", {3, 5}},
      {15, 19201, 19201, "dat\\Bomb1.dat", {7}},
      {12, 999901, 9601, "", {}},  // no file
      {11, 9605, 9605, "dat\\NpcRace5.dat", {}},
      {13, 13600, 136, "", {}},
      {3, 999914, 999914, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    scene.SetupBattleField(77, 1, 0, 1, c.mode, 0, 0, c.map, 0, 0);
    EXPECT_EQ(setup.Map, c.setMap);
    EXPECT_EQ(setup.ZoneFile, c.file);
    std::vector<uint8_t> kinds;
    for (const TZoneBuilding& b : setup.ZoneBuildings) kinds.push_back(b.Kind);
    EXPECT_EQ(kinds, c.kinds);
    // In these cases the own character, 5000, counts as the starter, whatever id the caller gave;
    // in the others it is the caller's 77.
    const bool ownStarts = c.mode == 11 || c.mode == 15 || (c.map >= 999901 && c.map <= 999903);
    EXPECT_EQ(setup.StarterId, ownStarts ? 5000 : 77);
  }
  // The last case of the loop left the list empty, so the first layout is read again to check a
  // building's two other bytes.
  scene.SetupBattleField(77, 1, 0, 1, 11, 0, 0, 999914, 0, 0);
  ASSERT_EQ(setup.ZoneBuildings.size(), 2u);
  EXPECT_EQ(setup.ZoneBuildings[1].First, 1);
  EXPECT_EQ(setup.ZoneBuildings[1].Second, 2);
}

TEST_F(EffectRunner, AnOrdinaryBattleNamesItsOneOpponentSafely) {
  objects->Items[12].Name = "守卫";
  struct Case {
    uint8_t type, sideKind;
    int32_t starter;
    uint16_t object;
    size_t count;
    std::string name;
  };
  // An opponent is set up for side kinds 0 and 2, but not for side kind 1 or battle type 5. An
  // object number past the map's objects must give an empty name, not a read outside the list.
  const std::vector<Case> cases = {
      {0, 0, 123, 12, 1, "守卫"},
      {0, 2, 123, 5000, 1, ""},  // past the map's objects
      {0, 0, 60001, 0, 1, ""},   // an NPC number without a record
      {5, 0, 123, 12, 0, ""},
      {0, 1, 123, 12, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    scene.SetupBattleField(c.starter, 3, 4, c.sideKind, 1, 9, c.type, 100, 55, c.object);
    EXPECT_EQ(setup.Flag, 3);
    EXPECT_EQ(setup.OutcomeRules[0].NonLethal, 9);
    EXPECT_EQ(setup.TailValue, 55);
    ASSERT_EQ(setup.Opponents.size(), c.count);
    // The checks below read the first opponent, which these cases do not have.
    if (c.count == 0) continue;
    // The id grows by 100,000,000 and the number is the rest by 100,000: 60001 gives the id
    // 100060001 and the number 60001.
    EXPECT_EQ(setup.Opponents[0].Id, 100000000u + static_cast<uint32_t>(c.starter));
    EXPECT_EQ(setup.Opponents[0].Number, c.starter % 100000);
    EXPECT_EQ(setup.Opponents[0].Name, c.name);
    EXPECT_EQ(setup.Side2Planned, 1);
  }
}

}  // namespace
}  // namespace effect_runner_test

namespace effect_runner_change_test {

// ---- the scene change effect ----------------------------------------------------------------

class SceneChange : public effect_runner_test::EffectRunner {
 protected:
  void SetUp() override {
    // The base set-up must come first, because it empties SceneHooks and would wipe the hooks set
    // below.
    EffectRunner::SetUp();
    globals.Keep(qm_OrgManager);
    qm_OrgManager = nullptr;
    SceneHooks.SendGroupSceneChange = [this](uint16_t m, uint16_t x, uint16_t y, uint8_t) {
      log.push_back("08 " + std::to_string(m) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // Logged as "5D" to tell it from the "08" of the other hook. In the table below only the
    // stairs inside a house use it.
    SceneHooks.SendChangeSceneLogged = [this](uint16_t m, uint16_t x, uint16_t y, uint8_t) {
      log.push_back("5D " + std::to_string(m) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // Takes away the base's logging hook, so that "24 05" lines do not mix with the scene changes.
    SceneHooks.SendOption5 = nullptr;
    SceneHooks.AskSeaBeastState = [this] { log.push_back("A6 04"); };
    // The log itself is the memory of lines already shown, so a refusal appears once until a test
    // clears the log.
    SceneHooks.NoteLogged = [this](const std::string& t) {
      return std::find(log.begin(), log.end(), "note " + t) != log.end();
    };
  }
  // Runs one scene change effect from the given map. Tile 1,1 becomes the middle of the tile in
  // pixels: 48 + 24 = 72 on a map of 48-pixel tiles, 20 + 10 = 30 on one of 20.
  void Change(uint16_t from, int32_t to, int32_t col = 1, int32_t row = 1) {
    // The character's map and the scene's map are set together, since a move within the same map
    // is handled differently from a real change.
    own->SetMapNumber(from);
    scene.MapId = from;
    scene.ChangePending = 0;
    TMib_Effect e;
    e.Kind = 3, e.TargetMap = to, e.TargetCol = col, e.TargetRow = row;
    Run(e);
  }
};

TEST_F(SceneChange, TheTargetsRulesRefuseOrLeadOn) {
  struct Case {
    const char* name;
    uint16_t from;
    int32_t to;
    // Called for each case without a test for an empty function, so a case that needs nothing
    // passes an empty lambda.
    std::function<void()> arrange;
    std::vector<std::string> log;
  };
  // Lives outside the cases because the global points at it while they run. Its values and the
  // role's organisation carry over from case to case, so a case that sets the manager also sets
  // the holder and the role's organisation.
  Tqm_OrgManager orgs;
  const std::vector<Case> cases = {
      {"a porter-free map lets the porter go", 1000, 9116, [] { SceneHooks.LetPorterGo = [] { return true; }; },
       {"note 此地不能雇用脚夫 脚夫功能已被取消", "08 9116 72,72"}},
      {"stairs inside a house", 23010, 23002, [this] {
         scene.InHouse = 1;
         // The effect names 23002, but inside the house the change asked for is 23011, the map
         // this hook calls open.
         SceneHooks.HomeOpen = [](int32_t m) { return m == 23011; };
       }, {"5D 23011 30,30"}},
      {"a pet at the gangway", 66, 2885, [this] { role.FPetIndex = 1; }, {"note 宠物不能带上船"}},
      {"a mercenary at the gangway", 66, 2885, [this] { role.FMercenaryIndex = 2; }, {"note 佣兵不能带上船"}},
      {"the gangway alone", 66, 2885, [] {}, {"08 2885 30,30"}},
      {"the gangway to the sea headquarters the own organisation holds", 66, 2885, [&] {
         // The question about the sea beast follows only when the own organisation holds the sea
         // headquarters and the way leads over the gangway from map 66. The next two cases each
         // take away one of these conditions.
         qm_OrgManager = &orgs;
         orgs.SeaHqOrgId = 13;
         role.SetOwnOrgId(13);
       }, {"08 2885 30,30", "A6 04"}},
      {"the gangway to the sea headquarters another holds", 66, 2885, [&] {
         qm_OrgManager = &orgs;
         orgs.SeaHqOrgId = 12;
         role.SetOwnOrgId(13);
       }, {"08 2885 30,30"}},
      {"the sea headquarters' holder elsewhere", 1000, 2885, [&] {
         qm_OrgManager = &orgs;
         orgs.SeaHqOrgId = 13;
         role.SetOwnOrgId(13);
       }, {"08 2885 30,30"}},
      {"headquarters 5 held by another", 1000, 9610, [&] {
         qm_OrgManager = &orgs;
         // HqHolders counts from 0, so entry 4 belongs to headquarters 5. The maps 9605 and 9610
         // both belong to it.
         orgs.HqHolders[4] = 12;
         role.SetOwnOrgId(13);
       }, {}},
      {"headquarters 5 held by the own organisation", 1000, 9605, [&] {
         qm_OrgManager = &orgs;
         orgs.HqHolders[4] = 13;
         role.SetOwnOrgId(13);
       }, {"08 9605 72,72"}},
      {"headquarters 9 does not exist", 1000, 9614, [] {}, {}},
      {"a group's leader at a headquarters", 1000, 9601, [this] {
         own->Group = 3;
         own->GroupLeader = 1;
       }, {"note 组队不能进入"}},
      {"a closed home", 1000, 23011, [] {}, {}},
      {"an open home", 1000, 23011, [] { SceneHooks.HomeOpen = [](int32_t m) { return m == 23011; }; },
       {"08 23011 30,30"}},
      {"a map never entered", 1000, 16050, [] {}, {}},
      {"a 48-pixel map", 1000, 9359, [] {}, {"08 9359 72,72"}},
      {"a 20-pixel map", 1000, 9360, [] {}, {"08 9360 30,30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    scene.ClearActions();
    scene.InHouse = 0;
    role.FPetIndex = role.FMercenaryIndex = 0;
    own->Group = 0;
    own->GroupLeader = 0;
    qm_OrgManager = nullptr;
    SceneHooks.LetPorterGo = nullptr;
    SceneHooks.HomeOpen = nullptr;
    c.arrange();
    Change(c.from, c.to);
    EXPECT_EQ(log, c.log);
    EXPECT_TRUE(Ended());
    // Only the last line decides: the porter case logs a note and still asks for the map. An empty
    // log or a closing note means that no change is pending.
    const bool asked = !c.log.empty() && c.log.back().rfind("note", 0) != 0;
    EXPECT_EQ(scene.ChangePending, asked ? 1 : 0);
  }
}

// While the war of a headquarters is on, even its holder is sent to its
// guard, once: the line is not logged again while the log holds it. The
// other headquarters keep their rules.
TEST_F(SceneChange, AHeadquartersAtWarIsEnteredThroughItsGuardOnly) {
  Tqm_OrgManager orgs;
  qm_OrgManager = &orgs;
  // Both headquarters 5 and headquarters 1 are held by the own organisation, so the war is the
  // only difference between them.
  orgs.HqHolders[4] = 13;
  orgs.HqHolders[0] = 13;
  role.SetOwnOrgId(13);
  SceneHooks.HqWarOn = [](int32_t k) { return k == 5; };
  Change(1000, 9605);
  EXPECT_EQ(log, std::vector<std::string>{"note 开战期间,请找总坛看守员"});
  EXPECT_TRUE(Ended());
  EXPECT_EQ(scene.ChangePending, 0);
  // This is another map of headquarters 5, so it is refused too. The log stays at one line because
  // NoteLogged finds the first one there.
  Change(1000, 9610);
  EXPECT_EQ(log, std::vector<std::string>{"note 开战期间,请找总坛看守员"});
  EXPECT_EQ(scene.ChangePending, 0);
  Change(1000, 9601);
  EXPECT_EQ(log, (std::vector<std::string>{"note 开战期间,请找总坛看守员", "08 9601 72,72"}));
  EXPECT_EQ(scene.ChangePending, 1);
}

// The scene change of a map code hands the target scene to the weather at
// once, without the forced-weather test of the scene load.
std::vector<std::pair<uint16_t, bool>> weatherScenes;
TEST_F(SceneChange, TheWeatherFollowsTheTargetSceneAtOnce) {
  globals.Keep(SceneWeatherHooks);
  // The list stands outside the test, because the hook below captures nothing and so cannot reach
  // a local one. It has to be emptied here before use.
  weatherScenes.clear();
  SceneWeatherHooks.SceneChanged = [](uint16_t map, bool checkSaved) { weatherScenes.emplace_back(map, checkSaved); };
  Change(1000, 9116);
  // Exactly one call is expected, and the false says that the saved weather is not checked.
  EXPECT_EQ(weatherScenes, (std::vector<std::pair<uint16_t, bool>>{{9116, false}}));
}

TEST_F(SceneChange, AMoveOnTheSameMapPlacesTheOwnCharacterAndDropsTheSelection) {
  men.ActiveIndex = 4;
  Change(1000, 1000, 3, 4);
  // The middle of tile 3,4 in pixels: 3 x 48 + 24 = 168 and 4 x 48 + 24 = 216.
  EXPECT_EQ(own->GetX(), 168);
  EXPECT_EQ(own->GetY(), 216);
  EXPECT_EQ(men.ActiveIndex, -1);
  EXPECT_EQ(scene.ChangePending, 0);
  EXPECT_TRUE(log.empty());  // no scene change is asked for
  EXPECT_TRUE(Ended());
}

TEST_F(SceneChange, AGroupLeadersMembersFollowHisChangeAndHisStop) {
  Tqm_GroupManager groups;
  qm_GroupManager = &groups;
  std::vector<std::string> sent;
  // Keeps each message and returns its full length, as if all of it had been sent.
  Tqm_MsgSender sender{[&sent](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  globals.Set(qm_MsgSender, &sender);
  Tqm_Man* member = men.Items(men.AddMan(5001));
  member->PlaceAt(120, 100, 4);
  groups.AddGroup(5000, "band");
  ASSERT_GE(groups.AddMemberToGroup(5000, *member), 0);
  // The group was added under the own id 5000, and this must have made the own character its
  // leader; the rest of the test depends on it.
  ASSERT_EQ(own->GroupLeader, 1);
  // The part of a message that places the member: the id in four bytes, then x and y in two bytes
  // each.
  const auto member5001 = [](int32_t x, int32_t y) { return PackLong(5001) + PackWord(static_cast<uint16_t>(x)) + PackWord(static_cast<uint16_t>(y)); };
  const auto endsWith = [](const std::string& m, const std::string& tail) {
    return m.size() >= tail.size() && m.compare(m.size() - tail.size(), tail.size(), tail) == 0;
  };

  // Another map: the leader stops (his stop, his members around him), asks
  // for the map, and his members follow him there.
  Change(1000, 9360);
  EXPECT_EQ(log, std::vector<std::string>{"08 9360 30,30"});
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], std::string("\x07\x01") + PackWord(100) + PackWord(100) + std::string(1, '\x04'));
  // The member stood at x 120 but is placed 8 pixels beside the leader, at 108. The same step
  // gives 38 beside 30 on the new map, and 176 beside 168 below.
  EXPECT_EQ(sent[1], std::string("\x07\x02") + PackWord(100) + PackWord(100) + std::string(1, '\x04') + member5001(108, 100));
  EXPECT_EQ(sent[2][0], '\x2F');
  // Only the end of the message is compared. The zero byte is built with a count, because a
  // literal "\0" would turn into an empty string.
  EXPECT_TRUE(endsWith(sent[2], PackWord(9360) + std::string(1, '\0') + member5001(38, 30)));

  // A place of the same map: the members are placed around the new point.
  sent.clear();
  Change(1000, 1000, 3, 4);
  // On the same map there is only the message that places the members, and no stop of the leader's
  // own before it.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x07\x02") + PackWord(168) + PackWord(216) + std::string(1, '\0') + member5001(176, 216));

  // Without members nothing follows.
  groups.Clear();
  sent.clear();
  Change(1000, 9360);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x07\x01");
}

// A door to another map group: where the new map keeps horses, the horse is
// left at its stable; where it does not, the own horse goes along, kept by
// the characters' manager (name cut to ten characters) for the new map.
TEST_F(SceneChange, ADoorToAnotherMapGroupLeavesTheHorseAtAStableOrTakesItAlong) {
  const struct {
    int32_t to;
    bool kept;
    std::vector<std::string> log;
  } cases[] = {
      {9359, false, {"note 马匹寄放至马厩", "08 9359 72,72"}},
      {9351, true, {"08 9351 72,72"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    log.clear();
    // Cleared for each case, so that a horse kept earlier cannot pass for one kept now.
    men.KeptHorse = {};
    own->Mount(3);
    own->Horse->SetName("千里追风踏雪无痕");
    own->Horse->Health = 41;
    own->Horse->KeptValue = 900;
    own->StartRiding();
    // The role's own horse number, 4, differs from the mounted kind, 3, so the checks can tell
    // which value ends up in which field.
    role.FMountKind = 4;
    Change(1000, c.to);
    EXPECT_EQ(log, c.log);
    const TParkedHorse& kept = men.KeptHorse;
    EXPECT_EQ(kept.Parked, c.kept ? 1 : 0);
    if (!c.kept) continue;
    EXPECT_EQ(kept.Kind, 3);
    // The cut counts bytes of the string, not Chinese characters, so it falls inside this name of
    // eight.
    EXPECT_EQ(kept.Name, std::string("千里追风踏雪无痕").substr(0, 10));
    EXPECT_EQ(kept.Health, 41);
    EXPECT_EQ(kept.KeptValue, 900u);
    EXPECT_EQ(kept.RoleHorse, 4);
    EXPECT_EQ(kept.Riding, 1);
  }
  men.KeptHorse = {};
}

}  // namespace effect_runner_change_test
