#include <gtest/gtest.h>

#include <memory>

#include "base/qm_fieldreader.h"
#include "datawriter/datawriter.h"
#include "gamedata/data_folder.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "gendata/generator.h"
#include "graphics/mrgfile.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "support/global_guard.h"
#include "support/sample_families.h"
#include "world/mapview_hooks.h"
#include "world/qm_npcmanager.h"

namespace objarray_test {
namespace {

using gendata::SampleObject;

std::unique_ptr<Tqm_MrgFile> Archive(const std::vector<std::pair<std::string, datawriter::Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, bytes] : entries) w.Add(name, datawriter::LzssEncode(bytes));
  return Tqm_MrgFile::FromBytes(w.Build());
}

// Scripts without events, conditions or effects for the maps the tests load
// (a map whose script is missing gets no NPCs or monsters).
std::unique_ptr<Tqm_MrgFile> EmptyScripts() {
  std::vector<std::pair<std::string, datawriter::Bytes>> entries;
  for (const char* name : {"0001", "0002", "0021", "0022", "1000", "8000"})
    entries.emplace_back(name, gendata::Script{}.Build());
  return Archive(entries);
}

class ObjArray : public ::testing::Test {
 protected:
  void SetUp() override { globals.Set(Mib_Event, &pack); }
  void Use(std::unique_ptr<Tqm_MrgFile> two, std::unique_ptr<Tqm_MrgFile> three) {
    objects = std::make_unique<TMib_objArray>(std::move(two), std::move(three));
    globals.Set(MibObjects, objects.get());
  }
  TMib_EventPack pack{nullptr, EmptyScripts(), nullptr, nullptr};
  std::unique_ptr<TMib_objArray> objects;
  test_support::SavedGlobals globals;
};

TEST_F(ObjArray, EntryNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(TMib_objArray::EntryName(21), "0021");
  EXPECT_EQ(TMib_objArray::EntryName(21001), "21001");
}

TEST_F(ObjArray, TheTownsObjectsGiveItsNpcAndHunterLists) {
  Use(nullptr, Archive({{"8000", gendata::EventObjectsEntry("TownMap", gendata::TownObjects())}}));
  objects->LoadMap(8000);
  EXPECT_EQ(pack.SmallCells, 0);
  const auto town = gendata::TownObjects();
  ASSERT_EQ(pack.NpcCount, 11);  // five townsfolk, the chest, the banker, the spinning wheel, the performer,
                                 // the strong-box keeper and the furnace
  ASSERT_EQ(pack.HunterCount, 1);
  EXPECT_EQ(pack.NpcList[1].Number, town[1].number);
  EXPECT_EQ(pack.NpcList[1].MapId, town[1].index);
  EXPECT_EQ(pack.NpcList[1].Name, town[1].name);
  EXPECT_EQ(pack.NpcList[1].MoveMode, 0);  // the escort head keeps to his place
  EXPECT_EQ(pack.NpcList[4].MoveMode, 4);  // the scholar strolls
  EXPECT_EQ(pack.NpcList[3].SecondX, 26);
  EXPECT_EQ(pack.NpcList[0].ShowFrom[3], 255);
  EXPECT_EQ(pack.HunterList[0].ObjId, 5);
  EXPECT_EQ(pack.HunterList[0].X, town[5].x);
  EXPECT_EQ(objects->Count, 15);  // with the own house's door, the strong-box keeper and the furnace
  EXPECT_EQ(objects->Items[5].objType, 3);
  EXPECT_EQ(objects->Items[6].objType, 0);  // the house door
  EXPECT_EQ(objects->Items[6].Events, std::vector<int32_t>{10});
  // A map without an entry: no objects, empty lists.
  objects->LoadMap(1234);
  EXPECT_EQ(pack.NpcCount, 0);
  EXPECT_EQ(objects->Count, 0);
}

// A map whose objects have no script in either archive keeps its objects,
// but its NPC and monster lists are empty, also after a map that had them.
TEST_F(ObjArray, AMapWithoutAScriptHasNoNpcsOrMonsters) {
  const auto town = gendata::EventObjectsEntry("TownMap", gendata::TownObjects());
  Use(nullptr, Archive({{"8000", town}, {"0003", town}}));
  objects->LoadMap(8000);
  ASSERT_EQ(pack.NpcCount, 11);
  ASSERT_EQ(pack.HunterCount, 1);
  objects->LoadMap(3);
  EXPECT_EQ(objects->Count, 15);
  EXPECT_EQ(pack.NpcCount, 0);
  EXPECT_EQ(pack.HunterCount, 0);
  EXPECT_EQ(pack.EventTable.Count, 0);
}

TEST_F(ObjArray, TheSecondArchiveGivesWayToTheThirdAndSmallCellsFollowTheHeader) {
  const std::vector<SampleObject> one{{0, 1, 1, 4, 10201, "a", 2, 0, 0, 0}};
  const std::vector<SampleObject> two{{0, 1, 1, 4, 10201, "a", 2, 0, 0, 0}, {1, 2, 2, 4, 10201, "b", 2, 0, 0, 0}};
  Use(Archive({{"0021", gendata::EventObjectsEntry("Scene", one)}, {"0022", gendata::EventObjectsEntry("x", one)}}),
      Archive({{"0021", gendata::EventObjectsEntry("Scene", two)}}));
  objects->LoadMap(21);
  EXPECT_EQ(pack.NpcCount, 2);
  EXPECT_EQ(pack.SmallCells, 1);
  objects->LoadMap(22);
  EXPECT_EQ(pack.NpcCount, 1);
}

TEST_F(ObjArray, BadEntriesRaiseAClearErrorAndKeepWhatWasRead) {
  std::vector<SampleObject> list{{0, 1, 1, 4, 10201, "a", 2, 0, 0, 0}, {3200, 1, 1, 4, 10201, "b", 2, 0, 0, 0}};
  Use(nullptr, Archive({{"0001", gendata::EventObjectsEntry("Map", list)}}));
  try {
    objects->LoadMap(1);
    FAIL() << "no error";
  } catch (const TFieldError& e) {
    EXPECT_NE(std::string(e.what()).find("object index"), std::string::npos) << e.what();
  }
  EXPECT_EQ(objects->Count, 1);
  // A cut entry: the field that is missing is named.
  datawriter::Bytes cut = gendata::EventObjectsEntry("Map", {list[0]});
  cut.resize(cut.size() - 3);
  EXPECT_THROW(objects->ReadObjects(std::string_view(reinterpret_cast<const char*>(cut.data()), cut.size())),
               TFieldError);
}

TEST_F(ObjArray, TheNpcListHoldsAtMost800) {
  std::vector<SampleObject> list;
  for (uint16_t i = 0; i < 802; ++i) list.push_back({i, 1, 1, 4, 10201, "n", 2, 0, 0, 0});
  Use(nullptr, Archive({{"0002", gendata::EventObjectsEntry("Map", list)}}));
  objects->LoadMap(2);
  EXPECT_EQ(pack.NpcCount, 800);
}

TEST_F(ObjArray, AServerObjectAddsItsNpc) {
  Use(nullptr, nullptr);
  Tqm_NPCManager npcs;
  globals.Set(NPCManager, &npcs);
  globals.Keep(MapViewHooks);
  MapViewHooks.SceneKind = [] { return uint8_t{0}; };
  const uint8_t raw[] = {0, 0, 0x59, 0x27, 10, 0, 12, 0, 4, 0, 0, 2, 'o', 'k', 1, 7, 0};
  const std::string payload(reinterpret_cast<const char*>(raw), sizeof raw);
  // Its first event, 7, is off and only says two pages: the NPC's speech.
  pack.EventTable.Count = 8;
  pack.EventTable.Items[7].Reset();
  pack.EventTable.Items[7].Status = 0;
  pack.EventTable.Items[7].Effects = {0};
  pack.EffectTable.Count = 1;
  pack.EffectTable.Items[0].Reset();
  pack.EffectTable.Items[0].Kind = 1;
  pack.EffectTable.Items[0].Texts = {55, -1, 66};
  pack.AddServerObject(40, payload);
  EXPECT_EQ(npcs.Count, 0);
  pack.AddServerObject(41, payload);
  ASSERT_EQ(npcs.Count, 1);
  EXPECT_EQ(npcs.Items(0)->Number, 10073);
  EXPECT_EQ(npcs.Items(0)->X, 480);
  EXPECT_EQ(npcs.Items(0)->Name, "ok");
  EXPECT_EQ(objects->Items[0].Events, std::vector<int32_t>{7});
  EXPECT_EQ(pack.NpcList[0].Texts, (std::array<int32_t, 10>{55, 0, 66}));
  EXPECT_THROW(pack.AddServerObject(41, payload.substr(0, 9)), TFieldError);  // short: nothing added
  EXPECT_EQ(npcs.Count, 1);
  npcs.Clear();
}

TEST_F(ObjArray, GeneratedDemoDataLoads) {
  gamedata_test::DataFolder dir;
  test_support::LinkAllFamilies(dir.Root());
  Use(std::make_unique<Tqm_MrgFile>("pic\\NpcMrg2.mrg"), std::make_unique<Tqm_MrgFile>("pic\\NpcMrg3.mrg"));
  objects->LoadMap(8000);
  EXPECT_EQ(pack.NpcCount, 11);
  EXPECT_EQ(pack.HunterCount, 1);
  objects->LoadMap(1000);
  EXPECT_EQ(pack.NpcCount, 1);
  EXPECT_EQ(pack.HunterCount, 1);
}

}  // namespace
}  // namespace objarray_test
