// The teleport cast on the frame clock (the rise, the circle, the request
// sent once when the own cast ends, the battle's cancel, missing archives),
// the destination prompt's answers, the memory-point answers and the places
// where a memory point may be set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/qm_frameclock.h"
#include "datawriter/datawriter.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "platform/paths.h"
#include "protocol/qm_msgsender.h"
#include "support/global_guard.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace teleport_test {

// Packs the frames one above the other as a single picture in which each pixel has index 1.
// Strip(150, 15) is 150 by 2,250 pixels, and as a row is one run of 150 it codes to two bytes,
// 4,500 for all rows.
datawriter::Bytes Strip(int32_t side, int32_t frames) {
  return datawriter::RlePicture(side, side * frames, 0, 0, {0, 0x0841},
                                std::vector<uint8_t>(static_cast<size_t>(side) * side * frames, 1));
}

// Casts run against a simulated clock: the archives are written to a temporary folder, the globals
// point at the fixture's own objects, and the hooks and the sender append to vectors that the
// tests compare. Run advances qm_NowTime and updates one man per frame. The hooks capture this, so
// TearDown must restore them before the fixture goes.
class TeleportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, and
    // what an earlier run left there is removed first.
    folder = (std::filesystem::temp_directory_path() / ("falrenne_teleport_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder);
    WriteArchive("pic\\KongFu3.mrg", "179", Strip(150, 15));
    WriteArchive("pic\\KongFu4.mrg", "242", Strip(180, 16));
    WriteArchive("pic\\KongFu.mrg", "002", Strip(150, 12));
    globals.Keep(RoleHooks, MapViewHooks);
    globals.Set(ShareFolder, folder + "/");
    globals.Set(qm_NowTime, 500000u);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    globals.Set(qm_MsgSender, &sender);
    MapViewHooks = Tqm_MapViewHooks{};
    RoleHooks = TRoleHooks{};
    RoleHooks.Note = [this](const std::string& text, uint8_t) { notes.push_back(text); };
    // Reads battle at the time of the call, so a test can start a battle in the middle of a cast
    // by setting the member; -1 is the value for none.
    RoleHooks.RunningBattleKind = [this] { return battle; };
    RoleHooks.MessageBox = [this](const std::string& text) { boxes.push_back(text); };
    RoleHooks.ClearTeleportShortcut = [this] { ++shortcutsCleared; };
    own = men.CreateOwnMan(500, 1000, 1000);
    role.FCharacterId = 500;
  }
  void TearDown() override {
    globals.Restore();
    std::filesystem::remove_all(folder);
  }
  void WriteArchive(const std::string& name, const std::string& entry, const datawriter::Bytes& bytes) {
    datawriter::MrgWriter w;
    w.Add(entry, bytes);
    w.WriteFile(platform::ResolvePath(folder, name));
  }
  // Frames of 20 ms on the man for ms; the times (since start) at which a
  // request went out.
  std::vector<uint32_t> Run(Tqm_Man& m, uint32_t start, uint32_t ms) {
    std::vector<uint32_t> times;
    // Measured from start, not from the call: Run(m, start, 1500) followed by Run(m, start, 12000)
    // goes on from 1,500 ms for another 525 frames.
    while (qm_NowTime - start < ms) {
      qm_NowTime += 20;
      const size_t before = sent.size();
      m.Update();
      if (sent.size() != before) times.push_back(qm_NowTime - start);
    }
    return times;
  }

  std::string folder;
  Tqm_ManManager men;
  Tqm_Role role;
  Tqm_Man* own = nullptr;
  int battle = -1;
  int shortcutsCleared = 0;
  std::vector<std::string> notes, boxes, sent;
  Tqm_MsgSender sender{[this](const std::string& m) {
    sent.push_back(m);
    return static_cast<int32_t>(m.size());
  }};
  test_support::SavedGlobals globals;
};

TEST_F(TeleportTest, TheOwnCastSendsItsRequestOnceWhenItsEffectEnds) {
  struct Case {
    uint8_t kind;
    uint32_t at;
    // Built with explicit lengths, since a literal alone would end at its zero byte. The last two
    // bytes of the four-byte form are FTeleportDest, low byte first: 5 gives 05 00.
    std::string request;
  };
  const Case cases[] = {
      {1, 3200, std::string("\x99\x21\x00", 3)},
      {3, 3200, std::string("\x99\x21\x00", 3)},
      {0, 3600, std::string("\x99\x1E\x05\x00", 4)},
      {2, 3600, std::string("\x99\x1E\x05\x00", 4)},
  };
  role.FTeleportDest = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.kind});
    sent.clear();
    shortcutsCleared = 0;
    role.FTeleportSent = 1;  // a new cast clears the guard of the last one
    const uint32_t start = qm_NowTime;
    own->LoadKongfuEffect(true, c.kind);
    EXPECT_EQ(own->Action, 5);
    EXPECT_EQ(role.FTeleportSent, 0);
    // Halfway through the rise the sine is that of 45 degrees: 100 x 0.707 rounds to 71, so the
    // character stands at 929.
    Run(*own, start, 1500);
    // The rise: a quarter sine of 3,000 ms, 100 pixels high.
    EXPECT_EQ(own->CastRaisedY, 1000 - 71);
    EXPECT_EQ(own->CircleFrame, 11);  // 1500 div 65 is 23, then back by 12
    EXPECT_EQ(Run(*own, start, 12000), std::vector<uint32_t>{c.at});
    EXPECT_EQ(sent, std::vector<std::string>{c.request});
    EXPECT_EQ(shortcutsCleared, 1);
    EXPECT_EQ(own->Casting, 0);
    EXPECT_EQ(own->Action, 0);
  }
}

// The own character drawn while it casts still ends its timed pills: the
// pill that ran out tells so in the middle of the cast.
TEST_F(TeleportTest, ThePillsThatRunOutEndWhileTheOwnCharacterCasts) {
  // SetUp keeps only the role and map view hooks, so this one is registered here before it is
  // changed.
  globals.Keep(NpcHooks);
  NpcHooks.AddNote = [this](const std::string& text, uint8_t) { notes.push_back(text); };
  own->LoadKongfuEffect(true, 1);
  ASSERT_EQ(own->Action, 5);
  ASSERT_EQ(own->Casting, 1);
  role.FTimers[3].StartEffect(10);
  // Moves the start back by the full 10 s, so the pill has run out at the current time without the
  // clock moving; no Update runs here, so Draw alone has to end it.
  role.FTimers[3].EffectStart = qm_NowTime - 10000;
  Tqm_MemSur screen;
  own->Draw(own->X - 400, own->Y - 300, screen);
  EXPECT_EQ(notes, std::vector<std::string>{"「煞气不减丹」药效已过"});
  EXPECT_EQ(role.FTimers[3].EffectOn, 0);
  EXPECT_EQ(own->Casting, 1);
}

TEST_F(TeleportTest, OtherCastsAndBattlesSendNothing) {
  Tqm_Man* other = men.Items(men.AddMan(77));
  other->PlaceAt(1100, 1000, 4);
  uint32_t start = qm_NowTime;
  other->LoadKongfuEffect(true, 1);
  EXPECT_EQ(other->Action, 5);
  EXPECT_TRUE(Run(*other, start, 5000).empty());
  EXPECT_EQ(other->Casting, 0);

  // A battle starting during the cast cancels it without a request.
  start = qm_NowTime;
  own->LoadKongfuEffect(true, 0);
  // Stops before the 3,600 ms at which kind 0 would send, so the battle begins with the request
  // still pending.
  Run(*own, start, 2500);
  battle = 1;
  Run(*own, start, 6000);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(own->Casting, 0);
  EXPECT_EQ(own->Action, 0);

  // Cancelling a cast by hand leaves the character standing.
  battle = -1;
  own->LoadKongfuEffect(true, 0);
  own->LoadKongfuEffect(false, 0);
  EXPECT_EQ(own->Casting, 0);
  EXPECT_EQ(own->Action, 0);
}

TEST_F(TeleportTest, AMissingArchiveShowsItsBoxOnceAndTheCastEndsQuietly) {
  std::filesystem::remove(platform::ResolvePath(folder, "pic\\KongFu4.mrg"));
  // Each failed cast runs past 3,600 ms, so a request would show up in sent, and the repeats must
  // not add a second box.
  for (int i = 0; i < 3; ++i) {
    const uint32_t start = qm_NowTime;
    own->LoadKongfuEffect(true, 0);
    EXPECT_NE(own->Action, 5);
    Run(*own, start, 4000);
    EXPECT_EQ(own->Casting, 0);
  }
  std::filesystem::remove(platform::ResolvePath(folder, "pic\\KongFu3.mrg"));
  own->LoadKongfuEffect(true, 1);
  own->LoadKongfuEffect(true, 1);
  EXPECT_EQ(boxes, (std::vector<std::string>{"No Kongfu4.mrg", "No Kongfu3.mrg"}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(TeleportTest, DestinationAnswersAndMemoryPoints) {
  EXPECT_EQ(Tqm_Role::FindDestination(Tqm_Role::DestinationName(1)), 1);
  EXPECT_EQ(Tqm_Role::FindDestination(Tqm_Role::DestinationName(75)), 75);
  EXPECT_EQ(Tqm_Role::FindDestination("nowhere"), 0);

  role.OnTeleportDestination(false, Tqm_Role::DestinationName(3));
  EXPECT_TRUE(sent.empty());
  role.OnTeleportDestination(true, "nowhere");
  EXPECT_EQ(notes, std::vector<std::string>{"您无法传送到此处"});
  EXPECT_TRUE(sent.empty());
  role.OnTeleportDestination(true, Tqm_Role::DestinationName(2));
  EXPECT_EQ(role.FTeleportDest, 2);
  role.OnTeleportDestination3(true, Tqm_Role::DestinationName(9));
  EXPECT_EQ(role.FTeleportDest, 9);
  // Neither message carries the destination, 2 or 9: it is stored in FTeleportDest, from which a
  // cast of kind 0 or 2 sends it.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x99\x22\x01", 3), std::string("\x99\x22\x03", 3)}));

  sent.clear();
  role.OnMemoryPointAnswer(false, 1);
  role.OnMemoryPointAnswer(true, 1);
  role.OnMemoryPointAnswer(true, 2);
  // Three answers give two messages, as the refusal sends nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{std::string("\x99\x1F\x00", 3), std::string("\x99\x22\x02", 3)}));

  // Pairs on both sides of a limit catch an error of one, such as 1305 and 1306 or 1869 and 1870.
  const std::pair<uint16_t, bool> places[] = {{1000, true},  {1305, true},   {1306, false}, {1869, false},
                                              {1870, true},  {13200, true},  {13201, false}, {22006, true},
                                              {22007, false}, {3650, false}, {9854, true}};
  for (const auto& [map, memorable] : places) EXPECT_EQ(IsMemorablePlace(map), memorable) << map;
}

}  // namespace teleport_test
