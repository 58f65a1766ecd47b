// The real program, headless, in the demo town against the loopback server:
// fights asked for from the map. A map event whose effects hold a fight
// stops at the fight while the machine has too little free memory (and no
// battle runs); otherwise the fight is queued and its request goes out on
// the battle field of the place. An NPC picked with the attack cursor is
// asked for by his number on the map, with the same field.
#include <SDL.h>

#include "battle/qo_fight.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/sysinfo.h"
#include "program_loopback_fixture.h"
#include "scene/mib_effect.h"
#include "scene/mib_eventpack.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace {

class FightRequestsProgramTest : public ProgramLoopbackTest {
 protected:
  void TearDown() override {
    platform::ResetSystemFacts();
    ProgramLoopbackTest::TearDown();
  }
  // The field kind a fight asked for here carries: 4 on the map view, 1 in
  // an element scene.
  static uint8_t PlaceFieldKind() { return qm_SceneCtrl->SceneKind == 0 ? 4 : 1; }
  static std::string Hex1(uint8_t v) { return test_support::Hex(std::string(1, static_cast<char>(v))); }
  // An event of the town's script: a note line, then a fight without a
  // battle-field file. Returns its number.
  static int32_t AddFightEvent() {
    TMib_EventPack& pack = *Mib_Event;
    const int32_t note = pack.EffectTable.Count, fight = note + 1, event = pack.EventTable.Count;
    EXPECT_LT(fight, static_cast<int32_t>(pack.EffectTable.Items.size()));
    TMib_Effect& n = pack.EffectTable.Items[static_cast<size_t>(note)];
    n = TMib_Effect();
    n.Kind = 14;
    n.Index = note;
    TMib_Effect& f = pack.EffectTable.Items[static_cast<size_t>(fight)];
    f = TMib_Effect();
    f.Kind = 2;
    f.Index = fight;
    pack.EffectTable.Count = fight + 1;
    TMib_Event& e = pack.EventTable.Items[static_cast<size_t>(event)];
    e.Reset();
    e.Effects = {static_cast<uint32_t>(note), static_cast<uint32_t>(fight)};
    pack.EventTable.Count = event + 1;
    return event;
  }
};

TEST_F(FightRequestsProgramTest, AMapEventStopsAtItsFightWhileMemoryIsShort) {
  ASSERT_TRUE(EnterTownQuietly());
  const int32_t event = AddFightEvent();
  Tqm_NPC* source = NPCManager->FindByMapId(1);
  ASSERT_NE(source, nullptr);
  const struct {
    const char* name;
    uint64_t freeMemory, freeSwap;
    bool inBattle;
    bool ran;
    int32_t queued;
  } cases[] = {
      {"short of memory", 2000000, 1999999, false, false, 1},
      {"exactly enough", 2000000, 2000000, false, true, 2},
      {"short of memory during a battle", 1000, 0, true, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qm_SceneCtrl->CancelActions();
    platform::SystemFactOverrides().availablePhysicalMemory = c.freeMemory;
    platform::SystemFactOverrides().freeSwap = c.freeSwap;
    TQo_Fight* battle = c.inBattle ? new TQo_Fight() : nullptr;
    QoFight = battle;
    const bool ran = Mib_Event->Happen1(event, source);
    QoFight = nullptr;
    delete battle;
    EXPECT_EQ(ran, c.ran);
    // The note queued before the fight stays queued either way.
    EXPECT_EQ(qm_SceneCtrl->ActionCount, c.queued);
  }
  // The queued fight asks the server: the event's effect number in the
  // first word (so no target), request kind 1, the options 1 and 0, the
  // field of the place.
  platform::ResetSystemFacts();
  const size_t mark = server.Received.size();
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x30, mark).empty(); }, 200));
  const std::string fight = ReceivedOf(0x30, mark)[0];
  EXPECT_EQ(fight.substr(0, 32), "30 00 00 00 00 01 01 00 " + Hex1(PlaceFieldKind()) + " 00 00") << fight;
  EXPECT_EQ(qm_SceneCtrl->FightRequest.FieldKind, PlaceFieldKind());
}

TEST_F(FightRequestsProgramTest, AnNpcPickedWithTheAttackCursorIsAskedForByHisMapNumber) {
  ASSERT_TRUE(EnterTownQuietly());
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  Tqm_NPC* fighter = nullptr;
  for (int32_t i = 0; i < NPCManager->Count && !fighter; ++i) {
    Tqm_NPC* npc = NPCManager->Items(i);
    if (npc && npc->SchoolCode >= 10 && npc->SchoolCode <= 40 && npc->Number >= 10000 && npc->MapId != 0) fighter = npc;
  }
  ASSERT_NE(fighter, nullptr) << "no fighting NPC in the demo town";
  const TPoint at = NpcNamePoint(*fighter);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(60);
  qm_Cursor->ChangeCursor(1);
  const size_t mark = server.Received.size();
  Click(at);
  ASSERT_TRUE(RunUntil([&] { return !ReceivedOf(0x30, mark).empty(); }, 200));
  const std::string fight = ReceivedOf(0x30, mark)[0];
  // No target (the word names him), kind 1, options 1 and 0, the field of
  // the place, 0 and 1, the field id, a random value, his map number.
  EXPECT_EQ(fight.substr(0, 33), "30 00 00 00 00 01 01 00 " + Hex1(PlaceFieldKind()) + " 00 01 ") << fight;
  const TFightRequest& r = qm_SceneCtrl->FightRequest;
  std::string field;
  for (int i = 0; i < 4; ++i) field += static_cast<char>((r.FieldId >> (8 * i)) & 0xFF);
  std::string word;
  word += static_cast<char>(fighter->MapId & 0xFF);
  word += static_cast<char>(fighter->MapId >> 8);
  EXPECT_EQ(fight.substr(33, 11), test_support::Hex(field)) << fight;
  EXPECT_EQ(fight.substr(57, 5), test_support::Hex(word)) << fight;
  EXPECT_EQ(qm_Cursor->CurrentCursor, 0);
}

}  // namespace
}  // namespace shelltest
