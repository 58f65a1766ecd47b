// The map events: the script parser, the text pools, the conditions, the
// event runs on the local and the server path, the object triggers and the
// effect runner's scene change and talk, over the generator's demo data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "datawriter/datawriter.h"
#include "features/sea/drel_boat.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/sea_module.h"
#include "gamedata/common_data.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "platform/dialog.h"
#include "platform/random.h"
#include "scene/mib_eventpack.h"
#include "scene/mib_objarray.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/sea_view.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace events_test {
namespace {

using datawriter::Bytes;

std::unique_ptr<Tqm_MrgFile> Packed(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, bytes] : entries) w.Add(name, datawriter::LzssEncode(bytes));
  return Tqm_MrgFile::FromBytes(w.Build());
}

std::unique_ptr<Tqm_MrgFile> Plain(const std::vector<std::pair<std::string, Bytes>>& entries) {
  datawriter::MrgWriter w;
  for (const auto& [name, bytes] : entries) w.Add(name, bytes);
  return Tqm_MrgFile::FromBytes(w.Build());
}

std::string_view View(const Bytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

void Put32(Bytes& b, int64_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// The world of one demo map: the event pack over the demo scripts and
// texts, the objects, the scene controller, the own man and role.
class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    globals.Keep(SceneHooks, qm_NowTime);
    globals.Set(qm_SceneCtrl, &scene);
    globals.Set(ManManager, &men);
    globals.Set(qm_Role1, &role);
    pack = std::make_unique<TMib_EventPack>(
        nullptr,
        Packed({{"8000", gendata::TownScript().Build()},
                {"1000", gendata::CountryScript().Build()},
                {"1101", gendata::HouseScript().Build()}}),
        Plain({{"Text", gendata::TextPoolEntry(gendata::DemoTexts())}}), nullptr);
    objects = std::make_unique<TMib_objArray>(
        nullptr, Packed({{"8000", gendata::EventObjectsEntry("TownMap", gendata::TownObjects())},
                         {"1000", gendata::EventObjectsEntry("CountryMap", gendata::CountryObjects())},
                         {"1101", gendata::EventObjectsEntry("House", gendata::HouseObjects())}}));
    globals.Set(Mib_Event, pack.get());
    globals.Set(MibObjects, objects.get());
    SceneHooks = {};
    SceneHooks.AddNote = [this](const std::string& t, uint8_t) { sent.push_back("note " + t); };
    SceneHooks.SendOption5 = [this](uint8_t v) { sent.push_back(JoinText({"state ", std::to_string(v)})); };
    SceneHooks.SendGroupSceneChange = [this](uint16_t m, uint16_t x, uint16_t y, uint8_t d) {
      sent.push_back(JoinText({"08 ", std::to_string(m), " ", std::to_string(x), ",", std::to_string(y), " ",
                               std::to_string(d)}));
    };
    SceneHooks.SendEventRequest = [this](uint16_t e, std::span<const int32_t> c, std::span<const int32_t> f, int32_t) {
      std::string s = JoinText({"request ", std::to_string(e), " c"});
      for (int32_t v : c) s += JoinText({" ", std::to_string(v)});
      s += " f";
      for (int32_t v : f) s += JoinText({" ", std::to_string(v)});
      sent.push_back(s);
    };
    SceneHooks.ShowSceneTalk = [this](TObject*, const std::string& title, const std::vector<std::string>& pages) {
      std::string s = "talk " + title;
      for (const auto& p : pages) s += "|" + p;
      sent.push_back(s);
      return false;
    };
    men.CreateOwnMan(7, 0, 0);
  }
  void TearDown() override { globals.Restore(); }
  void Load(uint16_t map) {
    men.OwnMan->SetMapNumber(map);
    scene.MapId = map;
    objects->LoadMap(map);
  }
  // The actions' kinds in queue order.
  std::vector<int> Kinds() const {
    std::vector<int> k;
    for (const auto& a : scene.Actions) k.push_back(a->Kind);
    return k;
  }

  test_support::SavedGlobals globals;
  Tqm_SceneCtrl scene;
  Tqm_ManManager men;
  Tqm_Role role;
  std::unique_ptr<TMib_EventPack> pack;
  std::unique_ptr<TMib_objArray> objects;
  std::vector<std::string> sent;
};

TEST_F(Events, TheGeneratedTownScriptLoadsWithItsNpcSpeechAndDoors) {
  Load(8000);
  EXPECT_EQ(pack->EventTable.Count, 38);  // 21 of the objects, 17 of the answers of five questions
  EXPECT_EQ(pack->ConditionTable.Count, 3);  // the chest and the strong-box keeper's two answers
  EXPECT_EQ(pack->EventTable.Items[0].Status, 0);
  EXPECT_EQ(pack->EventTable.Items[1].Status, 1);
  EXPECT_EQ(pack->FirstTargetMap(10), 1101);
  EXPECT_EQ(pack->FirstTargetMap(11), 1000);
  EXPECT_EQ(pack->FirstTargetMap(0), 0);
  EXPECT_EQ(pack->FirstTargetMap(-1), 0);
  // The NPCs' lists come from their first (off) event: its text ids.
  ASSERT_EQ(pack->NpcCount, 11);
  EXPECT_EQ(pack->NpcList[2].Texts[0], 1020);
  EXPECT_EQ(pack->NpcList[2].Texts[1], 1021);
  EXPECT_EQ(pack->NpcList[2].Texts[2], 0);
  EXPECT_EQ(pack->NpcList[5].Texts[0], 0);  // the chest's event is on
  EXPECT_EQ(pack->NpcList[6].Texts[0], 1090);  // the banker's lines
  EXPECT_EQ(pack->NpcList[7].Texts[0], 0);     // the spinning wheel has no events
  EXPECT_EQ(pack->NpcList[8].Texts[0], 1110);  // the street performer's lines
  EXPECT_EQ(pack->GetText(1020), "有病治病，无病强身。");
  EXPECT_EQ(pack->GetText(99999), "");
  EXPECT_EQ(pack->GetText(-1), "");
  // The house: one doorway leading back onto the step.
  Load(1101);
  EXPECT_EQ(pack->SmallCells, 1);
  EXPECT_EQ(pack->EventTable.Count, 1);
  EXPECT_EQ(pack->FirstTargetMap(0), 8000);
  EXPECT_EQ(pack->EventTable.Items[1].Effects.size(), 0u);  // reset beyond the count
}

// A script of one event and the given condition and effect records.
Bytes OneEventScript(uint8_t status, const std::vector<Bytes>& conditions, const std::vector<Bytes>& effects) {
  Bytes b;
  Put32(b, 1);
  b.resize(b.size() + 20, 0);
  b.push_back(status);
  Put32(b, static_cast<int64_t>(conditions.size()));
  for (size_t i = 0; i < conditions.size(); ++i) Put32(b, static_cast<int64_t>(i));
  Put32(b, static_cast<int64_t>(effects.size()));
  for (size_t i = 0; i < effects.size(); ++i) Put32(b, static_cast<int64_t>(i));
  for (const auto* part : {&conditions, &effects}) {
    Put32(b, static_cast<int64_t>(part->size()));
    for (const Bytes& r : *part) b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

TEST_F(Events, ScriptRecordsOfEachShape) {
  // Condition kind 1: tag 2 (one attribute test), tag 7 (no body), 255;
  // kind 29: the kind byte alone; effect kind 13 with flag byte 0 and 5;
  // kind 2 with empty lists.
  Bytes kind1{1, 9, 2};
  Put32(kind1, 1);
  kind1.insert(kind1.end(), {0x15, 0, 3, 0, 0, 0, 7, 255});
  Bytes kind13a{13}, kind13b{13};
  for (Bytes* b : {&kind13a, &kind13b}) Put32(*b, 4), Put32(*b, 5);
  kind13a.push_back(0);
  kind13b.push_back(5);
  Bytes kind2{2};
  for (int v : {77, 3, 4}) Put32(kind2, v);
  kind2.insert(kind2.end(), {1, 2});
  Put32(kind2, 0);
  kind2.push_back(3);
  Put32(kind2, 9);
  Put32(kind2, 0);
  Put32(kind2, 0);
  pack->ParseScript(View(OneEventScript(2, {kind1, {29}}, {kind13a, kind13b, kind2})));
  EXPECT_EQ(pack->EventTable.Items[0].Status, 0);  // 2 is off
  const TMib_Condition& c = pack->ConditionTable.Items[0];
  EXPECT_EQ(c.Flag, 9);
  ASSERT_EQ(c.AttrTests.size(), 1u);
  EXPECT_EQ(c.AttrTests[0].Code, 0x15);
  EXPECT_EQ(c.AttrTests[0].Value, 3u);
  EXPECT_TRUE(c.ItemTests.empty());
  EXPECT_EQ(pack->ConditionTable.Items[1].Kind, 29);
  EXPECT_EQ(pack->EffectTable.Items[0].Flag3, 1);
  EXPECT_EQ(pack->EffectTable.Items[1].Flag3, 0);
  EXPECT_EQ(pack->EffectTable.Items[1].Index, 1);
  const TMib_War& w = pack->EffectTable.Items[2].War;
  EXPECT_EQ(w.FightId, 77);
  EXPECT_EQ(w.LoseEvent, 4);
  EXPECT_EQ(w.Value, 9);
  EXPECT_TRUE(w.List1.empty());
  EXPECT_TRUE(w.List2.empty());
  EXPECT_TRUE(w.NamedList.empty());
}

TEST_F(Events, AScriptOfTheWrongUnpackedLengthShowsItsBoxOnceAndIsReadFromWhatWasUnpacked) {
  (void)platform::TakeShownDialogs();
  // The town's script with a header that promises four bytes more.
  Bytes packed = datawriter::LzssEncode(gendata::TownScript().Build());
  const uint32_t size = (packed[4] | packed[5] << 8 | packed[6] << 16 | static_cast<uint32_t>(packed[7]) << 24) + 4;
  for (int i = 0; i < 4; ++i) packed[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(size >> (8 * i));
  const auto owned = std::make_unique<TMib_EventPack>(nullptr, Plain({{"8000", packed}}), nullptr, nullptr);
  TMib_EventPack& longer = *owned;
  globals.Set(Mib_Event, &longer);
  longer.LoadScript("8000");
  EXPECT_EQ(platform::TakeShownDialogs(), std::deque<std::string>{"Evt express error"});
  longer.EventTable.Count = 0;
  longer.LoadScript("8000");  // the same entry again: its own box
  EXPECT_EQ(platform::TakeShownDialogs().size(), 1u);
  EXPECT_EQ(longer.EventTable.Count, static_cast<int32_t>(gendata::TownScript().events.size()));
  // The objects' entry likewise (the script beside them is whole).
  globals.Set(Mib_Event, pack.get());
  Bytes objectsPacked = datawriter::LzssEncode(gendata::EventObjectsEntry("TownMap", gendata::TownObjects()));
  objectsPacked[4] = static_cast<uint8_t>(objectsPacked[4] + 1);
  const auto objectsLonger = std::make_unique<TMib_objArray>(nullptr, Plain({{"8000", objectsPacked}}));
  globals.Set(MibObjects, objectsLonger.get());
  objectsLonger->LoadMap(8000);
  EXPECT_EQ(platform::TakeShownDialogs(), std::deque<std::string>{"NpC express error"});
  EXPECT_EQ(objectsLonger->Count, static_cast<int32_t>(gendata::TownObjects().size()));
}

TEST_F(Events, BadScriptsRaiseAClearErrorAndKeepWhatWasRead) {
  struct Case {
    const char* name;
    Bytes script;
    const char* field;
    int32_t events;
  };
  Bytes tooMany;
  Put32(tooMany, 2050);
  Bytes longList = OneEventScript(1, {}, {});
  longList[25] = 0xFF;  // the event's condition count: far past the bytes left
  Bytes cut = OneEventScript(1, {}, {Bytes{3, 1, 0, 0, 0}});  // a scene change cut short
  const Case cases[] = {
      {"event count past the table", tooMany, "event count", 0},
      {"list count past the bytes", longList, "condition count", 1},
      {"record cut short", cut, "target", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    try {
      pack->ParseScript(View(k.script));
      ADD_FAILURE() << "no error";
    } catch (const TFieldError& e) {
      EXPECT_NE(std::string(e.what()).find(k.field), std::string::npos) << e.what();
    }
    EXPECT_EQ(pack->EventTable.Count, k.events);
  }
}

TEST_F(Events, TextScramblingAndPools) {
  const char k = 0x6D;
  EXPECT_EQ(ScrambleText("a"), std::string(1, static_cast<char>('a' ^ k)));
  EXPECT_EQ(ScrambleText("abcd"), (std::string{static_cast<char>('d' ^ k), 'b', 'c', static_cast<char>('a' ^ k)}));
  EXPECT_EQ(ScrambleText("abcde"), (std::string{static_cast<char>('e' ^ k), 'b', static_cast<char>('c' ^ k), 'd',
                                                static_cast<char>('a' ^ k)}));
  EXPECT_EQ(UnscrambleText(ScrambleText("城里不许打架")), "城里不许打架");
  EXPECT_EQ(ScrambleText(""), "");
  EXPECT_EQ(gendata::ScrambleEventText("abcde"), ScrambleText("abcde"));

  // Pool 2 before pool 1.
  TMib_EventPack two(nullptr, nullptr, Plain({{"Text", gendata::TextPoolEntry({{5, "one"}, {6, "only one"}})}}),
                     Plain({{"Text2", gendata::TextPoolEntry({{5, "two"}})}}));
  EXPECT_EQ(two.GetText(5), "two");
  EXPECT_EQ(two.GetText(6), "only one");

  // A record past the pool gives the empty text; a header size that differs
  // from the stream's, or a cut entry, is refused.
  Bytes entry = gendata::TextPoolEntry({{1, "abc"}, {2, "de"}});
  TMib_TextPool pool;
  Bytes past = entry;
  past[12 + 10 + 6] = 4;  // text 2 at offset 4, length 2: past the 5 bytes
  pool.Load(View(past));
  std::string s;
  EXPECT_TRUE(pool.Find(2, s));
  EXPECT_EQ(s, "");
  Bytes negative = entry;
  for (int i = 0; i < 4; ++i) negative[12 + 6 + i] = 0xFF;
  pool.Load(View(negative));
  EXPECT_TRUE(pool.Find(1, s));
  EXPECT_EQ(s, "");
  Bytes size = entry;
  size[0] = 9;
  EXPECT_THROW(pool.Load(View(size)), TFieldError);
  EXPECT_TRUE(pool.Index.empty());
  Bytes shortEntry(entry.begin(), entry.end() - 3);
  EXPECT_THROW(pool.Load(View(shortEntry)), TFieldError);
  Bytes count = entry;
  count[8] = 0xFF, count[9] = 0xFF;
  EXPECT_THROW(pool.Load(View(count)), TFieldError);
}

TEST_F(Events, ConditionKinds) {
  scene.Month = 2;
  role.FStatus[3] = 1;
  role.Equip[2].ItemId = 500;  // slot 3
  struct Case {
    const char* name;
    TMib_Condition c;
    bool holds;
  };
  auto make = [](uint8_t kind, auto fill) {
    TMib_Condition c;
    c.Kind = kind;
    fill(c);
    return c;
  };
  const auto none = [](TMib_Condition&) {};
  const Case cases[] = {
      {"kind 0", make(0, none), true},
      {"kind 7 (server)", make(7, none), true},
      {"kind 2: an item not carried, less than 1", make(2, [](auto& c) { c.ItemTests = {{30001, 1}}; }), true},
      {"kind 1: an item not carried, at least 1", make(1, [](auto& c) { c.ItemTests = {{30001, 1}}; }), false},
      {"kind 11: empty lists", make(11, none), false},
      {"kind 5: slot 3 must be empty", make(5, [](auto& c) { c.Equip[3] = 1; }), false},
      {"kind 5: slot 3 holds 500", make(5, [](auto& c) { c.Equip[3] = 500; }), true},
      {"kind 5: slot 3 not looked at", make(5, none), true},
      {"kind 6: from the third month", make(6, [](auto& c) { c.DateFrom[1] = 3; }), true},
      {"kind 6: from the fourth month", make(6, [](auto& c) { c.DateFrom[1] = 4; }), false},
      {"kind 21: Arg3 0", make(21, [](auto& c) { c.Arg3 = 0; }), false},
      {"kind 21: status 3 set", make(21, [](auto& c) { c.Arg3 = 3, c.Arg5 = 1; }), true},
      {"kind 21: status 3 clear asked", make(21, [](auto& c) { c.Arg3 = 3, c.Arg5 = 0; }), false},
      {"kind 30: not aboard", make(30, none), true},
      {"kind 29: aboard", make(29, none), false},
      {"kind 31/16: not a merchant", make(31, [](auto& c) { c.Arg1 = 16; }), false},
      {"kind 32/4: below 20000", make(32, [](auto& c) { c.Arg1 = 4, c.Arg3 = 19999; }), false},
      {"kind 40", make(40, none), true},
  };
  TMib_Check check;
  for (const Case& k : cases) EXPECT_EQ(check.Check(k.c), k.holds) << k.name;
  men.OwnMan->SetFigure(140);
  EXPECT_TRUE(check.Check(make(31, [](auto& c) { c.Arg1 = 16; })));
  men.OwnMan->SetFigure(19);
  EXPECT_FALSE(check.Check(make(31, [](auto& c) { c.Arg1 = 16; })));
}

TEST_F(Events, SchoolAndPetConditionsAskTheSchoolTableAndThePets) {
  Tqm_FactionManager sects;
  globals.Set(FactionManager, &sects);
  role.SetOwnSchool(10);
  role.FCharacterId = 500;
  const int index = gamedata::SchoolIndexOf(10);
  ASSERT_GT(index, 0);
  // The school test: school 10 equal to Arg3, then the record by Arg4 and Arg5.
  const auto school = [](int32_t schoolArg, int32_t arg4, int32_t arg5) {
    TMib_Condition c;
    c.Kind = 32;
    c.Arg1 = 1, c.Arg2 = 3, c.Arg3 = schoolArg, c.Arg4 = arg4, c.Arg5 = arg5;
    return c;
  };
  struct Case {
    const char* name;
    TMib_Condition c;
    bool unrecorded, recorded;
  };
  const Case cases[] = {
      {"rank from Arg5 to 7", school(10, 1, 2), false, true},
      {"rank from 1 to Arg5", school(10, 2, 7), false, true},
      {"rank Arg5", school(10, 3, 1), false, true},
      {"not rank Arg5", school(10, 4, 1), true, false},
      {"no record asked", school(10, 9, 1), true, true},
      {"another school", school(11, 9, 1), false, false},
      {"a rank past 7", school(10, 9, 8), false, false},
  };
  TMib_Check check;
  for (const Case& k : cases) EXPECT_EQ(check.Check(k.c), k.unrecorded) << k.name;
  sects.SchoolPosts[static_cast<size_t>(index - 1)][0] = 500;
  for (const Case& k : cases) EXPECT_EQ(check.Check(k.c), k.recorded) << k.name << " (recorded)";
  // Kind 22: the pets of one kind with the player, against Arg3 by Arg0.
  role.FPets[0].Kind = role.FPets[1].Kind = role.FPets[2].Kind = 52003;
  role.FPets[0].State = role.FPets[1].State = 1;
  role.FPets[3].Kind = 52004;
  role.FPets[3].State = 1;
  TMib_Condition pets;
  pets.Kind = 22;
  pets.Arg1 = 52003, pets.Arg0 = 3, pets.Arg3 = 2;
  EXPECT_TRUE(check.Check(pets));
  pets.Arg1 = 1, pets.Arg3 = 3;  // every pet with the player
  EXPECT_TRUE(check.Check(pets));
  pets.Arg1 = 52004, pets.Arg0 = 1, pets.Arg3 = 2;
  EXPECT_FALSE(check.Check(pets));
}

TEST_F(Events, AnAreaOnAHomeMapIsAHouseDoorThatMustBeOpen) {
  globals.Keep(MibHouseDoorTouched);
  pack->SmallCells = 1;
  pack->EventTable.Count = 1;
  pack->EventTable.Items[0].Effects = {0};
  pack->EffectTable.Count = 1;
  TMib_Effect& door = pack->EffectTable.Items[0];
  door.Kind = 3;
  TMib_Object& area = objects->Items[0];
  area.NpcKind = 1, area.objType = 0, area.X = 2, area.Y = 2, area.Width = 20, area.Height = 20;
  area.Events = {0};
  std::vector<int32_t> touched;
  bool open = false;
  MibHouseDoorTouched = [&](int32_t house) {
    touched.push_back(house);
    return open;
  };
  struct Case {
    int32_t map, target;
    bool open, hit;
  };
  const Case cases[] = {
      {21003, 23011, false, false},  // a shut house
      {21003, 23011, true, true},    // an open one
      {21003, 23100, false, true},   // a multiple of 100 is no house
      {22001, 22999, false, true},   // below the houses
      {22001, 25000, false, true},   // above them
      {8000, 23011, false, true},    // no home map: a plain area
  };
  for (const Case& k : cases) {
    men.OwnMan->SetMapNumber(static_cast<uint16_t>(k.map));
    door.TargetMap = k.target;
    open = k.open;
    touched.clear();
    EXPECT_EQ(area.HitTest(45, 45), k.hit) << k.map << " " << k.target;
    EXPECT_EQ(touched, k.map == 8000 ? std::vector<int32_t>{} : std::vector<int32_t>{k.target});
  }
  // Outside the area nothing is touched.
  men.OwnMan->SetMapNumber(21003);
  touched.clear();
  EXPECT_FALSE(area.HitTest(60, 45));
  EXPECT_TRUE(touched.empty());
}

// The frame's scan of the objects under the own character visits only the
// slots in use: every way a slot is written shows in the next scan.
TEST_F(Events, TheObjectsUnderTheOwnCharacterFollowEveryWriteOfTheirSlots) {
  using List = std::vector<int32_t>;
  const auto under = [&](int32_t x, int32_t y) {
    List list;
    pack->FindObjectsAt(x, y, -1, -1, list);
    return list;
  };
  Load(8000);
  EXPECT_EQ(under(1224, 404), List{6});  // the house door, read with the map
  const TMib_Object door = objects->Items[6];
  objects->Items[6].NpcKind = -1;
  EXPECT_EQ(under(1224, 404), List{});
  objects->Items[6].NpcKind = 2;
  EXPECT_EQ(under(1224, 404), List{6});
  objects->ClearAll();
  EXPECT_EQ(under(1224, 404), List{});
  // Slots filled field by field, at both ends and across a word of the marks.
  for (const size_t i : {0u, 63u, 64u, 3199u}) {
    TMib_Object& a = objects->Items[i];
    a.NpcKind = 1, a.objType = 0, a.X = 0, a.Y = 0, a.Width = 48, a.Height = 48;
  }
  EXPECT_EQ(under(10, 10), (List{0, 63, 64, 3199}));
  objects->Items[63].NpcKind = -1;
  objects->Items[3199].Clear();
  EXPECT_EQ(under(10, 10), (List{0, 64}));
  // A whole object copied in, and a free one copied over it.
  objects->Items[3000] = door;
  EXPECT_EQ(under(1224, 404), List{3000});
  objects->Items[3000] = TMib_Object();
  EXPECT_EQ(under(1224, 404), List{});
  // An NPC from the server, in the first free slot (it comes without a size).
  const uint8_t npc[] = {0, 0, 0x59, 0x27, 10, 0, 12, 0, 4, 0, 0, 2, 'o', 'k', 0};
  pack->HandleMessage(41, std::string_view(reinterpret_cast<const char*>(npc), sizeof npc));
  objects->Items[1].Width = objects->Items[1].Height = 48;
  const int32_t cell = pack->SmallCells ? 20 : 48;
  EXPECT_EQ(under(10 * cell, 12 * cell), List{1});
  objects->Items[1].Clear();
  // Another array's slots are its own, also when a later array lies where
  // it lay: here the second one begins one slot further, so that its slot 4
  // is where the first one's slot 5 was.
  struct alignas(TMib_objArray) Storage {
    std::byte bytes[sizeof(TMib_objArray) + sizeof(TMib_Object)];
  };
  static_assert(sizeof(TMib_Object) % alignof(TMib_objArray) == 0);
  const auto storage = std::make_unique<Storage>();
  TMib_objArray* other = std::construct_at(reinterpret_cast<TMib_objArray*>(storage->bytes), nullptr, nullptr);
  other->Items[5] = door;
  EXPECT_EQ(under(1224, 404), List{});
  MibObjects = other;
  EXPECT_EQ(under(1224, 404), List{5});
  std::destroy_at(other);
  other = std::construct_at(reinterpret_cast<TMib_objArray*>(storage->bytes + sizeof(TMib_Object)), nullptr, nullptr);
  other->Items[4] = door;
  MibObjects = other;
  EXPECT_EQ(under(1224, 404), List{4});
  MibObjects = objects.get();
  std::destroy_at(other);
  EXPECT_EQ(under(10, 10), (List{0, 64}));
}

TEST_F(Events, TheHeadquartersPromptKeepsTheSecondsWhenOnlyTheyAreNoNumber) {
  globals.Keep(GmFlag);
  Tqm_MenuHandler menu;
  globals.Set(qm_MenuHandler, &menu);
  GmFlag = 1;
  scene.GmHqSceneAnswer("9601-120");
  EXPECT_EQ(menu.GmValue1, 9601);
  EXPECT_EQ(menu.GmValue2, 120);
  scene.GmHqSceneAnswer("9605-soon");
  EXPECT_EQ(menu.GmValue1, 9605);
  EXPECT_EQ(menu.GmValue2, 120);
  scene.GmHqSceneAnswer("here-30");
  EXPECT_EQ(menu.GmValue1, 9605);
  EXPECT_EQ(menu.GmValue2, 120);
  GmFlag = 0;
  scene.GmHqSceneAnswer("9610-60");
  EXPECT_EQ(menu.GmValue1, 9605);
}

TEST_F(Events, WalkingOntoTheDoorQueuesTheSceneChangeAndTheRunnerAsksForIt) {
  Load(8000);
  men.OwnMan->PlaceAt(1224, 404, 0);
  scene.OfferEventObjects(-1, -1);
  ASSERT_EQ(Kinds(), std::vector<int>{3});
  const TMib_Effect& a = *scene.Actions[0];
  EXPECT_EQ(a.TargetMap, 1101);
  EXPECT_EQ(a.EventId, 10);
  EXPECT_EQ(scene.ActionIds[0], &objects->Items[6]);
  EXPECT_EQ(pack->FRan, 1);
  // While the action waits, the door does not raise again.
  scene.OfferEventObjects(-1, -1);
  EXPECT_EQ(scene.ActionCount, 1);
  scene.RunEffect();
  EXPECT_EQ(scene.ActionCount, 0);
  EXPECT_EQ(scene.ChangePending, 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"state 2", "08 1101 410,410 0"}));
  // While the change is pending nothing raises.
  EXPECT_FALSE(pack->Happen(6, &objects->Items[6]));
}

// The door under the own character waits while the reading cursor of a
// book runs; the tick after the cursor is given back raises it.
TEST_F(Events, TheDoorWaitsForTheReadingCursor) {
  Tqm_Cursor cursor;
  test_support::ScopedGlobal cursorGuard(qm_Cursor, &cursor);
  Load(8000);
  men.OwnMan->PlaceAt(1224, 404, 0);
  role.FSpirit = 20;
  role.ReadBook(35041, 0, 0);
  ASSERT_EQ(cursor.CurrentCursor, 15);
  for (int frame = 0; frame < 2; ++frame) {
    scene.Tick();
    EXPECT_EQ(scene.ActionCount, 0);
    EXPECT_EQ(scene.ChangePending, 0);
  }
  cursor.SetCustomActive(false);
  scene.Tick();
  EXPECT_EQ(Kinds(), std::vector<int>{3});
}

// While the own role's event lock is set the door under the own character
// is not raised; the tick after it is cleared raises it.
TEST_F(Events, TheDoorWaitsForTheEventLock) {
  Load(8000);
  men.OwnMan->PlaceAt(1224, 404, 0);
  role.EventLock = 1;
  scene.Tick();
  EXPECT_EQ(scene.ActionCount, 0);
  role.EventLock = 0;
  scene.Tick();
  EXPECT_EQ(Kinds(), std::vector<int>{3});
}

TEST_F(Events, ATargetOnTheSameMapPlacesTheCharacterAtOnce) {
  Load(8000);
  TMib_Effect e;
  e.Kind = 3;
  e.TargetMap = 8000, e.TargetCol = 3, e.TargetRow = 4;
  scene.RunChangeScene(e);
  EXPECT_EQ(scene.ChangePending, 0);
  EXPECT_EQ(men.OwnMan->GetX(), 168);
  EXPECT_EQ(men.OwnMan->GetY(), 216);
}

TEST_F(Events, AClickedNpcTalksItsPages) {
  Load(8000);
  Tqm_NPC npc;
  npc.MapId = 3;
  npc.Name = "赵捕快";
  EXPECT_TRUE(pack->Happen(3, &npc));
  ASSERT_EQ(Kinds(), std::vector<int>{1});
  EXPECT_EQ(scene.ActionIds[0], &npc);
  EXPECT_EQ(pack->SourceId, 3);
  scene.RunEffect();
  EXPECT_EQ(sent.back(), "talk 赵捕快||我是本城的捕快，有事尽管报官。||西门外的野狼伤了好几个人，小心。");
  EXPECT_EQ(scene.ActionCount, 0);
  EXPECT_EQ(pack->CloseFight, 0);
}

TEST_F(Events, TheStreetPerformersAnswersStartTheirGames) {
  Load(8000);
  std::vector<std::string> answers;
  std::function<void(int32_t)> answer;
  SceneHooks.AskQuestion = [&](TObject*, const std::string&, bool, const std::string& q,
                               const std::vector<std::string>& a, std::function<void(int32_t)> onAnswer) {
    answers = a;
    answers.insert(answers.begin(), q);
    answer = std::move(onAnswer);
    return true;
  };
  std::vector<int32_t> games;
  SceneHooks.RunMiniGame = [&](const TMib_Effect& e, TObject*) {
    games.push_back(e.Code);
    return true;
  };
  Tqm_NPC npc;
  npc.MapId = gendata::kPerformerNpc;
  npc.Name = "杂耍艺人";
  // Talked to once per answer: the talk ends in the question; the answer
  // runs its game's effect once the question closes; the last one ("告辞")
  // runs nothing.
  for (int32_t k = 0; k < 6; ++k) {
    answer = nullptr;
    pack->CloseFight = 0;  // the last talk window has closed
    ASSERT_TRUE(pack->Happen(gendata::kPerformerNpc, &npc));
    for (int i = 0; i < 4 && !answer; ++i) scene.RunEffect();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answers,
              (std::vector<std::string>{"想玩哪一样？", "瀑布钓鱼", "接果子", "找火蟾蜍", "快刀对决", "找蛋糕", "告辞"}));
    answer(k);
    scene.NextAction();
    if (k < 5) {
      // The game holds the action until it ends.
      ASSERT_EQ(scene.ActionCount, 1);
      scene.RunEffect();
      EXPECT_EQ(games.size(), static_cast<size_t>(k + 1));
      scene.NextAction();
    }
    EXPECT_EQ(scene.ActionCount, 0);
  }
  EXPECT_EQ(games, std::vector<int32_t>(std::begin(gendata::kPerformerGames), std::end(gendata::kPerformerGames)));
}

TEST_F(Events, TheQueuedActionsGuardReadsAnNpcsSpeechByte) {
  Load(8000);
  Tqm_NPC npc;
  npc.MapId = 2;
  scene.AddAction(nullptr);
  scene.AddAction(nullptr);
  // An area object waits for the queue; an NPC that has not spoken counts
  // as one; one that has spoken does not.
  EXPECT_FALSE(pack->Happen(6, &objects->Items[6]));
  EXPECT_FALSE(pack->Happen(2, &npc));
  npc.BubbleVisible = 1;
  EXPECT_TRUE(pack->Happen(2, &npc));
  EXPECT_EQ(scene.ActionCount, 4);  // the doctor's talk and his errands' question
}

TEST_F(Events, TheChestAsksTheServerAndItsAnswerQueuesWhatIsAllowed) {
  Load(8000);
  Tqm_NPC chest;
  chest.MapId = 8;
  qm_NowTime = 5000;
  EXPECT_TRUE(pack->Happen(8, &chest));
  EXPECT_EQ(scene.ActionCount, 0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "state 2");
  EXPECT_EQ(sent[1], "request 12 c 0 f 12 13");
  EXPECT_EQ(pack->FWait, 1);
  EXPECT_EQ(pack->FClickLock, 1);
  EXPECT_FALSE(pack->Happen(8, &chest));  // waiting
  // The answer allows effect 12 (the line) and names 400, past the table.
  Bytes answer;
  Put32(answer, 12);
  answer.insert(answer.end(), {12, 0, 0x90, 0x01});
  pack->AnswerEvent(View(answer));
  EXPECT_EQ(Kinds(), std::vector<int>{14});
  EXPECT_EQ(scene.ActionIds[0], &chest);
  EXPECT_EQ(scene.Actions[0]->EventId, 12);
  EXPECT_EQ(pack->FWait, 0);
  EXPECT_EQ(pack->FClickLock, 0);
  EXPECT_EQ(sent.back(), "state 1");
  scene.RunEffect();
  EXPECT_EQ(sent.back(), "note 你打开宝箱，找到了惊雷靴。");
}

TEST_F(Events, ARefusedAnswerTriesTheObjectsNextEventAndABadNumberOnlyEndsTheWait) {
  Load(8000);
  // The chest object with the chest event, then a talk.
  objects->Items[8].Events = {12, 5};
  Tqm_NPC chest;
  EXPECT_TRUE(pack->Happen(8, &chest));
  Bytes refused;
  Put32(refused, 12);
  pack->AnswerEvent(View(refused));
  EXPECT_EQ(Kinds(), (std::vector<int>{1, 9}));  // the doctor's talk ends in a question
  EXPECT_EQ(pack->FWait, 0);
  // An event number of 65536 or more only clears the wait.
  pack->FWait = 1;
  pack->FClickLock = 1;
  Bytes big;
  Put32(big, 70000);
  big.insert(big.end(), {1, 0});
  pack->AnswerEvent(View(big));
  EXPECT_EQ(pack->FWait, 0);
  EXPECT_EQ(pack->FClickLock, 1);
  EXPECT_EQ(scene.ActionCount, 2);
  EXPECT_THROW(pack->AnswerEvent(std::string_view("\x01\x02", 2)), TFieldError);
}

TEST_F(Events, RunEventIgnoresTheStatusAndTheFollowUpIsReported) {
  Load(8000);
  EXPECT_FALSE(pack->Happen1(0, nullptr));  // off
  EXPECT_TRUE(pack->RunEvent(0, nullptr));  // runs anyway
  EXPECT_EQ(Kinds(), std::vector<int>{1});
  EXPECT_FALSE(pack->RunEvent(-1, nullptr));
  EXPECT_FALSE(pack->RunEvent(4000, nullptr));
  // A pending fight's follow-up event: its effects go to the server.
  std::vector<std::pair<int, int>> reports;
  SceneHooks.SendEventFight = [&](uint16_t e, uint16_t f) { reports.emplace_back(e, f); };
  pack->FWaitResult = 1;
  pack->WinEvent = 11;
  pack->FAsk = 0;
  scene.OnEventConfirm(true);
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{11, 11}}));
  EXPECT_EQ(pack->FWaitResult, 0);
  pack->FWait = 1;
  scene.OnEventConfirm(false);  // nothing pending: only the wait ends
  EXPECT_EQ(pack->FWait, 0);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Events, TheEncounterPlaceRollsAfterEnoughWalking) {
  Load(1000);
  TMib_Object& meadow = objects->Items[3];
  ASSERT_EQ(meadow.objType, 1);
  meadow.Chance = 100;
  role.FWalkDistance = 799;
  EXPECT_FALSE(pack->Happen(3, &meadow));
  EXPECT_EQ(role.FEventFlag, 0);
  EXPECT_EQ(role.FWalkDistance, 799);
  // At 800 pixels the roll happens and the distance starts again; a roll
  // that misses marks the flag (then 50 pixels lead to the next roll).
  role.FWalkDistance = 800;
  const uint32_t seed = platform::GlobalRandom().State();
  platform::GlobalRandom().SetState(1);
  const bool ran = pack->Happen(3, &meadow);
  platform::GlobalRandom().SetState(seed);
  EXPECT_EQ(role.FWalkDistance, 0);
  EXPECT_TRUE(ran ? scene.ActionCount == 1 : role.FEventFlag == 1);
  role.FEventFlag = 1;
  role.FWalkDistance = 49;
  EXPECT_FALSE(pack->Happen(3, &meadow));
  EXPECT_EQ(role.FWalkDistance, 49);
  // A merchant never raises an encounter.
  men.OwnMan->SetFigure(12);
  role.FWalkDistance = 5000;
  EXPECT_FALSE(pack->Happen(3, &meadow));
  EXPECT_EQ(role.FWalkDistance, 5000);
}

TEST_F(Events, AServerObjectPastTheNpcListIsDropped) {
  Load(8000);
  for (int32_t i = 0; i < 801; ++i) objects->Items[static_cast<size_t>(i)].NpcKind = 1;
  const uint8_t raw[] = {0, 0, 0x59, 0x27, 10, 0, 12, 0, 4, 0, 0, 2, 'o', 'k', 0};
  const int32_t count = objects->Count;
  pack->AddServerObject(41, std::string_view(reinterpret_cast<const char*>(raw), sizeof raw));
  EXPECT_EQ(objects->Count, count);
  EXPECT_EQ(objects->Items[801].NpcKind, -1);
}

TEST_F(Events, FullBagsStopAnNpcWithOneNoteWhileItWaits) {
  Load(8000);
  role.ItemCounts[0] = 390;
  SceneHooks.NoticeQueued = [this](const std::string& t) {
    return std::find(sent.begin(), sent.end(), "note " + t) != sent.end();
  };
  Tqm_NPC npc;
  npc.MapId = 3;
  EXPECT_FALSE(pack->Happen(3, &npc));
  EXPECT_FALSE(pack->Happen(3, &npc));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "note 身上物品已满"), 1);
  EXPECT_EQ(scene.ActionCount, 0);
  // On the maps 17011..17090 an NPC talks whatever the bags hold.
  men.OwnMan->SetMapNumber(17050);
  EXPECT_TRUE(pack->Happen(3, &npc));
}

// At the helm of the own ship the encounter roll waits for 800 sailed
// pixels (the walked distance does not count) and starts the count again;
// a ship of state 7 is spared; on another's ship the walked distance counts.
TEST_F(Events, AtTheHelmOfTheOwnShipTheSailedDistanceGatesTheEncounterRoll) {
  Load(1000);
  TMib_Object& meadow = objects->Items[3];
  ASSERT_EQ(meadow.objType, 1);
  meadow.Chance = 100;
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  SceneHooks.ShipEncounterDue = [] { return SeaModule::Get().SailedEncounterDistance(); };
  boats.OwnShipId = 7;  // the own man's id
  ASSERT_GE(boats.AddBoat(7, 1, "own", 100, 100, 100, 100), 0);
  const auto roll = [&] {
    const uint32_t seed = platform::GlobalRandom().State();
    platform::GlobalRandom().SetState(1);
    const bool ran = pack->Happen(3, &meadow);
    platform::GlobalRandom().SetState(seed);
    return ran;
  };
  role.FWalkDistance = 5000;
  boats.SailedDistance = 799;
  EXPECT_FALSE(roll());
  EXPECT_EQ(role.FEventFlag, 0) << "no roll, no miss";
  EXPECT_EQ(boats.SailedDistance, 799);
  boats.OwnShipState = 7;
  boats.SailedDistance = 900;
  EXPECT_FALSE(roll());
  EXPECT_EQ(boats.SailedDistance, 900);
  boats.OwnShipState = 0;
  const bool ran = roll();
  EXPECT_EQ(boats.SailedDistance, 0);
  EXPECT_EQ(role.FWalkDistance, 5000);
  EXPECT_TRUE(ran ? scene.ActionCount == 1 : role.FEventFlag == 1);
  // Aboard another player's ship the walked distance counts.
  scene.ActionCount = 0;
  role.FEventFlag = 0;
  boats.OwnShipId = 8;
  ASSERT_GE(boats.AddBoat(8, 1, "other", 200, 100, 100, 100), 0);
  boats.SailedDistance = 5000;
  roll();
  EXPECT_EQ(role.FWalkDistance, 0);
  EXPECT_EQ(boats.SailedDistance, 5000);
}

TEST_F(Events, AKungfuEffectOnTheOwnManTouchesOnlyAreas) {
  Load(1000);
  const TMib_Object& meadow = objects->Items[3];
  const TMib_Object& gate = objects->Items[2];
  ASSERT_EQ(meadow.objType, 1);
  ASSERT_EQ(gate.objType, 0);
  EXPECT_TRUE(meadow.HitTest(meadow.X * 48, meadow.Y * 48));
  men.OwnMan->KongfuEffect = 1;
  EXPECT_FALSE(meadow.HitTest(meadow.X * 48, meadow.Y * 48));
  EXPECT_TRUE(gate.HitTest(gate.X * 48, gate.Y * 48));
}

TEST_F(Events, TheDirectEncounterFlagMayStartAnEncounterWithoutWalking) {
  Load(1000);
  TMib_Object& meadow = objects->Items[3];
  meadow.Chance = 100;
  bool direct = false;
  SceneHooks.DirectEncounter = [&direct] { return direct; };
  const uint32_t seed = platform::GlobalRandom().State();
  platform::GlobalRandom().SetState(1);
  bool ran = false;
  for (int i = 0; i < 300 && !ran; ++i) ran = pack->Happen(3, &meadow);
  EXPECT_FALSE(ran);
  // About one roll in a hundred starts it; the others wait for the walk
  // without counting as a miss.
  direct = true;
  for (int i = 0; i < 3000 && !ran; ++i) ran = pack->Happen(3, &meadow);
  platform::GlobalRandom().SetState(seed);
  EXPECT_TRUE(ran);
  EXPECT_EQ(role.FEventFlag, 0);
  EXPECT_EQ(role.FWalkDistance, 0);
  EXPECT_GE(scene.ActionCount, 1);
}

TEST_F(Events, TheDebugJumpAsksOnceAndOnlyBehindTheDebugSwitch) {
  globals.Keep(GmFlag);
  SceneHooks.SendJumpTo = [this](uint16_t m, uint16_t x, uint16_t y) {
    sent.push_back(JoinText({"jump ", std::to_string(m), " ", std::to_string(x), ",", std::to_string(y)}));
  };
  const struct {
    uint8_t debug;
    std::string text;
    bool asks;
  } cases[] = {
      {0, "1201-300-400", false}, {1, "1201-300-400", true}, {1, "1201-300", false},
      {1, "1201-70000-4", false}, {1, "a-1-2", false},       {1, "1201-300-400-5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(JoinText({c.text, " ", std::to_string(c.debug)}));
    sent.clear();
    scene.ChangePending = 0;
    GmFlag = c.debug;
    scene.GmJumpAnswer(c.text);
    EXPECT_EQ(sent, c.asks ? std::vector<std::string>{"jump 1201 300,400"} : std::vector<std::string>{});
    EXPECT_EQ(scene.ChangePending, c.asks ? 1 : 0);
  }
  EXPECT_EQ(scene.ChangeMap, 1201);
  EXPECT_EQ(scene.ChangeDir, 4);
  // Answered again before the scene arrives: no second request.
  sent.clear();
  scene.ChangePending = 1;
  scene.GmJumpAnswer("1202-1-1");
  EXPECT_TRUE(sent.empty());
}

TEST_F(Events, TheServersQuestionShowsTheCollectedAnswersAndRunsTheChosenOne) {
  Load(8000);
  std::string asked;
  std::function<void(int32_t)> answer;
  SceneHooks.AskQuestion = [&](TObject* speaker, const std::string& title, bool keep, const std::string& q,
                               const std::vector<std::string>& answers, std::function<void(int32_t)> onAnswer) {
    asked = title + (speaker ? "" : "(none)") + (keep ? " keep" : " ") + q;
    for (const auto& a : answers) asked += "|" + a;
    answer = std::move(onAnswer);
    return true;
  };
  // With no queued action the question has no speaker.
  pack->ScratchEffect.Reset();
  pack->ScratchEffect.Code = 54186;
  scene.ShowEventQuestion();
  EXPECT_EQ(asked, "(none) keep");
  EXPECT_EQ(pack->CloseFight, 1);
  Tqm_NPC npc;
  npc.Name = "赵捕快";
  scene.AddAction(&npc);
  pack->ScratchEffect.Code = 0;
  pack->ScratchEffect.AddAnswer(1, 3);
  pack->ScratchEffect.AddAnswer(0, 99);
  scene.ShowEventQuestion();
  EXPECT_EQ(asked, "赵捕快 " + pack->GetText(0) + "|" + pack->GetText(1) + "|" + pack->GetText(0));
  ASSERT_TRUE(answer);
  // An index past the answers runs nothing; the first answer runs event 3
  // for the NPC.
  const int32_t before = scene.ActionCount;
  answer(2);
  answer(-1);
  EXPECT_EQ(scene.ActionCount, before);
  pack->CloseFight = 0;
  answer(0);
  EXPECT_GT(scene.ActionCount, before);
  EXPECT_EQ(scene.ActionIds.back(), &npc);
}

}  // namespace
}  // namespace events_test
