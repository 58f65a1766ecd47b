// The fighters' overlays on the sample arena: headless frames of a table of
// fighter states (names and gauges, concealed and stealthed fighters, the
// watch filter, the outcome marks, split hits, font and picture digits,
// numbers switched off) and of the fixed maps' landmarks, compared with
// their stored checksums; the gain text, the rising numbers' end, the
// buff expiry and the limits on values from the server.
// FALRENNE_RENDER_DUMP=<folder> keeps the frames as BMP pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena_draw_fixture.h"
#include "base/qm_bytes.h"
#include "battle/qo_battlemsg.h"
#include "battle_fixture.h"
#include "datawriter/datawriter.h"
#include "features/competitions/warkind19_tables.h"
#include "gamedata/const_records.h"
#include "gamedata/gb_big5.h"
#include "gamedata/item_table.h"
#include "gamedata/npc_table.h"
#include "gendata/battle_fields.h"
#include "gendata/generator.h"
#include "graphics/dxsuritemdb.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "scene/wex_scenehandle.h"
#include "shell/qm_stagectrl.h"
#include "support/global_guard.h"
#include "support/views/competitions_view.h"
#include "world/mainrole.h"

namespace overlay_draw_test {

// The own fighter and two wolves on the sample arena with the font, the
// view on the own fighter; the pictures and data from the sample generator.
class OverlayDrawTest : public ArenaDrawTest {
 protected:
  void SetUp() override {
    SetUpArena("falrenne_overlay_draw_", [this] {
      globals.Keep(FontSet, ChineseFont);
      globals.Set(qm_GameSet, &settings_);
      settings_.Options[28] = 1;  // "损血显示" on, in the font ("损益效果 字")
      ResetConversionTables();
      FontSet = 0;
      LoadFontData();
      SetupGlyphCaches(2);
      font_ = std::make_unique<Tqm_Chinese>();
      ChineseFont = font_.get();
    });
  }
  void TearDown() override {
    TearDownArena([this] {
      ChineseFont = nullptr;
      font_.reset();
    });
  }

  // The arena of battle mode 1: the own fighter "Me" at (24, 19) with life
  // 300 of 400, two wolves "Wolf" at (21, 23) and (22, 24) with 120 of 150.
  TQo_Fight& Arena() {
    return NewArena([](TQo_Fight& f) {
      Human& me = f.Players[0];
      me.Name = "Me";
      me.Life = 300;
      me.MaxLife = 400;
      me.LeadValue = 20;
      for (int i = 0; i < 2; ++i) {
        Human& w = f.Npcs[i];
        w.Name = "Wolf";
        w.Life = 120;
        w.MaxLife = 150;
        w.LeadValue = 43;
      }
    });
  }

  // The frame's checksum after the fighters' records were changed (the
  // display list is rebuilt from them first).
  uint64_t Frame(const std::string& name) {
    QoFight->RebuildAllFighters();
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    DumpSurface(screen, name);
    return SurfaceChecksum(screen);
  }

  // The overlays alone on a blank picture.
  uint64_t Overlays() {
    QoFight->RebuildAllFighters();
    Tqm_PlainPic screen(800, 600);
    qo.DrawFighterOverlays(screen);
    return SurfaceChecksum(screen);
  }

  // Digit strips of 15 x 15 cells for colour kinds 1..14, a block of the
  // kind's colour per cell.
  void MakeDigitPictures() {
    for (int kind = 1; kind <= 14; ++kind) {
      Tqm_Mem8bit& pic = men.DigitPics[static_cast<size_t>(kind)];
      pic.SetSize(15, 15 * 12);
      for (int32_t y = 0; y < 15 * 12; ++y)
        for (int32_t x = 0; x < 15; ++x)
          pic.Pixels[static_cast<size_t>(y) * (pic.Pitch / 2) + x] =
              (x + y / 15) % 3 == 0 ? 0 : static_cast<uint16_t>(0x0841 * (kind + 2) + 0x1000 * (y / 15));
    }
  }

  Tqm_GameSet settings_;
  std::unique_ptr<Tqm_Chinese> font_;
};

TEST_F(OverlayDrawTest, FighterStatesShowTheirOverlays) {
  struct Case {
    const char* name;
    std::function<void(TQo_Fight&, Human& me, Human& wolf)> set;
    uint64_t sum;
  };
  const Case cases[] = {
      {"overlay_plain", [](TQo_Fight&, Human&, Human&) {}, 0xfed7e52799f368e1ull},
      {"overlay_concealed_wolf", [](TQo_Fight&, Human&, Human& w) { w.Hidden = 1; }, 0xcafb60f86ac4e8c5ull},
      {"overlay_concealed_seen", [](TQo_Fight&, Human& me, Human& w) { w.Cloaked = 1, me.SeesHidden = 1; }, 0xfed7e52799f368e1ull},
      {"overlay_own_hidden", [](TQo_Fight&, Human& me, Human&) { me.Hidden = 1; }, 0x66875533675c6024ull},
      {"overlay_watch_filter", [](TQo_Fight& f, Human&, Human& w) { f.WatchedFighterId = w.CharId, w.Targetable = 1; },
       0xfc7c3af4c8cc532bull},
      {"overlay_ctrl_lines", [](TQo_Fight& f, Human& me, Human&) { f.CtrlHeld = 1, me.Status[3] = 1, me.Status[23] = 60; },
       0x2582797122c41f4eull},
      {"overlay_win_lose",
       [](TQo_Fight& f, Human&, Human& w) {
         f.OutcomeDecided = 1, f.ResultCode = 11, w.Life = 0, w.Fallen = 1;
       },
       0x529887f84fa349e8ull},
      {"overlay_split_hits",
       [](TQo_Fight&, Human& me, Human& w) {
         w.LifeChanged = 1, w.LinkState = 20, w.LifeDeltaHistory[0] = 7, w.LifeDeltaHistory[6] = 123;
         me.LifeChanged = 1, me.LifeDeltaHistory[2] = -25;
       },
       0x7bdd3aca0ef8f1fbull},
      {"overlay_font_digits",
       [](TQo_Fight&, Human& me, Human& w) {
         me.DisplayCounterA = 5, me.RisingValues[0] = -15, me.MissText = "未命中", me.MissTextOn = 3;
         me.MissTextX = me.PixelX + 110, me.MissTextY = me.PixelY - 12;
         w.LifeChanged = 1, w.LifeDeltaHistory[4] = 88;
         w.BurstCounter = 10, w.BurstValue = 0;
       },
       0x0fe16584de274dd0ull},
      {"overlay_arrows",
       [](TQo_Fight& f, Human& me, Human& w) { me.OnSelectedCell = 1, w.OnSelectedCell = 1, f.AnimCounter = 3; }, 0xb453251b6ed16615ull},
  };
  for (const Case& c : cases) {
    TQo_Fight& f = Arena();
    c.set(f, f.Players[0], f.Npcs[0]);
    const uint64_t sum = Frame(c.name);
    EXPECT_EQ(sum, c.sum) << c.name << std::hex << " sum 0x" << sum;
  }
}

// In a headquarters battle the fighter the server names as the tiger
// tally's holder carries the tally over its name; in other battles the
// holder's overlays stay as they were.
TEST_F(OverlayDrawTest, TheTallyHolderTheServerNamesCarriesTheTally) {
  TQo_Fight& f = Arena();
  const uint64_t plainElsewhere = Overlays();
  f.BattleMode = 5;
  const uint64_t plain = Overlays();
  std::string id;
  for (int k = 0; k < 4; ++k) id += static_cast<char>((f.Players[0].CharId >> (8 * k)) & 0xFF);
  ProcessBattleMessage(0xF5, id);
  EXPECT_NE(Overlays(), plain);
  f.BattleMode = 1;
  EXPECT_EQ(Overlays(), plainElsewhere);
}

// The numbers of one exchange: a damage of 7 shown in halves and a miss
// over a wolf, a heal of 25 and rising number 1 of -15 over the own fighter,
// the wolf's counter-attack text.
void Exchange(TQo_Fight& f) {
  Human& me = f.Players[0];
  Human& w = f.Npcs[0];
  w.LifeChanged = 1, w.LinkState = 20, w.LifeDeltaHistory[3] = 7;
  w.MissText = "未命中", w.MissTextOn = 4, w.MissTextX = w.PixelX + 110, w.MissTextY = w.PixelY - 12;
  me.LifeChanged = 1, me.LifeDeltaHistory[1] = -25;
  me.DisplayCounterA = 6, me.RisingValues[0] = -15;
  w.BurstCounter = 12;
}

TEST_F(OverlayDrawTest, NumbersInFontOrPictureDigitsAndSwitchedOff) {
  MakeDigitPictures();
  struct Case {
    const char* name;
    uint8_t show, pictures;
    uint64_t sum;
  };
  const Case cases[] = {
      {"numbers_font", 1, 0, 0x95fb41e2eaea6747ull},
      {"numbers_pictures", 1, 1, 0x3207fcb17d1fab36ull},
      {"numbers_off", 0, 1, 0xa7f9cf7be7a3da09ull},
  };
  for (const Case& c : cases) {
    settings_.Options[28] = c.show;      // "损血显示"
    settings_.Options[30] = c.pictures;  // "损益效果 图"
    Exchange(Arena());
    const uint64_t sum = Frame(c.name);
    EXPECT_EQ(sum, c.sum) << c.name << std::hex << " sum 0x" << sum;
  }
  // Switched off, the numbers and the miss text are gone and the
  // counter-attack text stays: the frame of the exchange without them.
  settings_.Options[28] = 1;
  TQo_Fight& f = Arena();
  f.Npcs[0].BurstCounter = 12;
  EXPECT_EQ(Frame("numbers_none"), cases[2].sum);
}

// Text slots 3 and 4 (the special-art and the boost texts) stand in the
// small font on green, 30 pixels up and left of their point, each half-width
// character 9 pixels after the one before.
TEST_F(OverlayDrawTest, TheSpecialArtAndBoostTextsStepNinePixelsACharacter) {
  for (int slot = 3; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    TQo_Fight& f = Arena();
    QoFight->RebuildAllFighters();
    Tqm_PlainPic expected(800, 600);
    qo.DrawFighterOverlays(expected);
    const uint64_t without = SurfaceChecksum(expected);
    ChineseFont->DrawTextToMem(400, 470, 1, 0xF800, 0x07E0, 468, 15, "1a2b3c", expected, true);

    Human& me = f.Players[0];
    std::string& text = slot == 3 ? me.SpecialArtText : me.BoostText;
    text = "1a2b3c";
    (slot == 3 ? me.SpecialArtTextOn : me.BoostTextOn) = 1;  // red
    (slot == 3 ? me.SpecialArtTextX : me.BoostTextX) = 430 - f.ViewOriginX;
    (slot == 3 ? me.SpecialArtTextY : me.BoostTextY) = 500 - f.ViewOriginY;
    const uint64_t with = Overlays();
    EXPECT_NE(with, without);
    EXPECT_EQ(with, SurfaceChecksum(expected));
  }
}

// The open command menu draws its entries in the small font; the entry
// under the mouse stands on red glyph cells, the others on the menu's own
// picture.
TEST_F(OverlayDrawTest, TheCommandMenusPointedEntryStandsOnRed) {
  TQo_Fight& f = Arena();
  TableStructure& orders = f.CommandTable[21];  // the mercenary orders: ten fixed entries
  orders.Left = 100;
  orders.Top = 100;
  orders.SkillCount = 10;
  f.CurCommand.Visible = 1;
  f.CurCommand.Stage = 2;
  f.CurCommand.Kind = f.CurCommand.ChosenKind = 21;
  f.MouseX = 160;
  f.MouseY = 100 + 15 + 20 + 10;  // entry 2
  Tqm_PlainPic screen(800, 600);
  qo.DrawBattlePanels(screen);
  DumpSurface(screen, "command_menu");
  auto redIn = [&](int32_t entry) {
    int32_t red = 0;
    for (int32_t y = 100 + 15 + 20 * (entry - 1); y < 100 + 15 + 20 * entry; ++y)
      for (int32_t x = 100; x < 278; ++x) red += screen.Pixels[static_cast<size_t>(y) * (screen.Pitch / 2) + x] == 0xF800;
    return red;
  };
  EXPECT_EQ(f.CurCommand.ChosenRow, 2);
  EXPECT_GT(redIn(2), redIn(1) + 40);
  EXPECT_GT(redIn(2), redIn(3) + 40);
}

TEST_F(OverlayDrawTest, ValuesFromTheServerOutOfRangeDrawNothing) {
  struct Case {
    const char* what;
    uint8_t mode;
    std::function<void(TQo&, TQo_Fight&, Human& me, Human& wolf)> bad;
  };
  const Case cases[] = {
      {"head mark 200", 1, [](TQo&, TQo_Fight&, Human& me, Human&) { me.HoldState = 200, me.HoldCounter = 5; }},
      {"head mark 9", 1, [](TQo&, TQo_Fight&, Human&, Human& w) { w.HoldState = 9, w.HoldCounter = 1; }},
      {"title 37 in mode 11", 11, [](TQo&, TQo_Fight&, Human& me, Human&) { me.RoleType = 37; }},
      {"title 24 in mode 13", 13, [](TQo&, TQo_Fight&, Human& me, Human&) { me.RoleType = 24; }},
      {"unknown companion", 1, [](TQo&, TQo_Fight&, Human& me, Human&) { me.ChargeKind = 65000, me.ChargeAmount = 5; }},
      {"owner index 600", 1,
       [](TQo&, TQo_Fight&, Human&, Human& w) { w.KindId = 38179, w.ObjectIndex = 600, w.OnSelectedCell = 1; }},
  };
  for (const Case& c : cases) {
    TQo_Fight& f = Arena();
    f.BattleMode = c.mode;
    // A summon without an owner is the clean frame of the owner case.
    f.Npcs[0].KindId = std::string(c.what) == "owner index 600" ? 38179 : f.Npcs[0].KindId;
    f.Npcs[0].OnSelectedCell = std::string(c.what) == "owner index 600";
    f.Npcs[0].ObjectIndex = -1;
    const uint64_t clean = Overlays();
    EXPECT_NE(clean, SurfaceChecksum(Tqm_PlainPic(800, 600))) << c.what << ": the fighters have labels";
    c.bad(qo, f, f.Players[0], f.Npcs[0]);
    EXPECT_EQ(Overlays(), clean) << c.what;
  }
}

// A pet that enters the battle (0xE9) owned by a player of the battle shows
// its owner's name before its own ("Me的灰狼"); owned by a character who is
// not in the battle it shows only its own. A new battle announced while the
// battle object still exists (0xD1) forgets the owner again.
TEST_F(OverlayDrawTest, APetEnteringWithItsOwnerShowsTheOwnersName) {
  const int32_t kind = 44001;
  globals.Keep(gamedata::NpcIndex[kind]);
  gamedata::NpcIndex[kind] = kWolfRecord;
  Tqm_StageCtrl stage{&sender};
  globals.Set(qm_StageCtrl, &stage);
  const auto labels = [&](uint32_t owner) {
    TQo_Fight& f = Arena();
    stage.Dispatch(0xE9, PackLong(100000000 + 100000 + kind) + std::string{2, 22, 24, 2, 5, 3} + PackLong(owner));
    EXPECT_EQ(f.Npcs[1].KindId, kind);
    return Overlays();
  };
  const uint64_t stranger = labels(777);
  const uint64_t owned = labels(own.Id);
  EXPECT_NE(owned, stranger);
  EXPECT_EQ(QoFight->Npcs[1].ObjectIndex, 0);
  stage.Dispatch(0xD1, PackWord(100) + PackLong(1) + std::string{0, 0, 0, 1, 0, 0} + std::string(12, '\0'));
  EXPECT_EQ(QoFight->Npcs[1].ObjectIndex, -1);
}

// A usable field of 131 by 131 cells without ground, in the battle mode,
// the own fighter far off the view, the view centred on the cell.
TQo_Fight& OpenField(uint8_t mode, int32_t map, int32_t row, int32_t col) {
  delete QoFight;
  QoFight = new TQo_Fight();
  TQo_Fight& f = *QoFight;
  f.BattleMode = mode;
  f.BattleMap = map;
  f.FieldWidth = 12600;
  f.FieldHeight = 4200;
  f.ComputeCellPositions();
  f.GridSize = 130;
  for (int r = 0; r <= 130; ++r)
    for (int c = 0; c <= 130; ++c) f.Grid(r, c).Usable = f.Grid(r, c).CellFlag = 1;
  Human& me = f.Players[0];
  me.Present = 1;
  me.CharId = me.KindId = 5000;
  me.Camp = 1;
  f.PlaceOnCell(me, 0, 0);
  f.PlayerCount = 1;
  f.SideCapacity = 1;
  f.ViewOriginX = 352 - f.CellAt(row, col).CellFieldX;
  f.ViewOriginY = 284 - f.CellAt(row, col).CellFieldY;
  f.MouseX = f.MouseY = -1000;
  return f;
}

// On the famous fighters' arena maps an NPC's skill banner names the art of
// the first famous fighter whose key is the skill id div 100.
TEST_F(OverlayDrawTest, AnArenaNpcsSkillBannerNamesTheFamousFightersArt) {
  const gamedata::Famous_NpcMartialRec& row = gamedata::Famous_NpcMartial[4];
  const auto first = std::find_if(gamedata::Famous_NpcMartial.begin(), gamedata::Famous_NpcMartial.end(),
                                  [&](const auto& r) { return r.skillKey == row.skillKey; });
  const struct {
    uint16_t map;
    std::string banner;
  } cases[] = {{1750, std::string(first->art.substr(0, 30))}, {1751, std::string(first->art.substr(0, 30))},
               {1000, "Wolf Bite"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    TQo_Fight& f = Arena();
    scene.MapId = c.map;
    Human& wolf = f.Npcs[0];
    wolf.SkillBannerCounter = 5;
    wolf.SkillBannerText = "Wolf Bite";
    wolf.SkillBannerSkill = int32_t{row.skillKey} * 100 + 7;
    Overlays();
    const auto drawn = std::find_if(QoFight->AllFighters.begin(), QoFight->AllFighters.end(),
                                    [](const Human& h) { return h.SkillBannerCounter == 5; });
    ASSERT_NE(drawn, QoFight->AllFighters.end());
    EXPECT_EQ(drawn->SkillBannerText, c.banner);
  }
  scene.MapId = 1000;
}

TEST_F(OverlayDrawTest, LandmarksAndFieldItemsOfTheFixedMaps) {
  // Area frames of the mode-19 objects: a band of a colour per frame.
  for (size_t n = 5; n <= 7; ++n) {
    qo.TwelveNumPics[n] = std::make_unique<Tqm_Mem8bit>();
    Tqm_Mem8bit& pic = *qo.TwelveNumPics[n];
    pic.SetSize(194 * 12, 410);
    for (int32_t y = 0; y < 410; ++y)
      for (int32_t x = 0; x < 194 * 12; ++x)
        pic.Pixels[static_cast<size_t>(y) * (pic.Pitch / 2) + x] =
            y % 40 < 6 ? static_cast<uint16_t>(0x0821 * (x / 194 + 3 * n)) : 0;
  }
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t battleMap;
    uint16_t ownMap;
    int32_t row, col;
    std::function<void(TQo&, TQo_Fight&)> set;
    uint64_t sum;
  };
  auto none = [](TQo&, TQo_Fight&) {};
  const Case cases[] = {
      {"marks_mode11_end", 11, 0, 1000, 26, 66, none, 0x4d23be89b34d1384ull},
      {"marks_mode15_rows", 15, 0, 1000, 92, 60, none, 0x8b778757cadaf4e2ull},
      {"marks_mode13_camp1", 13, 9601, 1000, 85, 65, none, 0xc687d51d82cd921eull},
      {"marks_mode13_camp2", 13, 9601, 1000, 85, 65, [](TQo&, TQo_Fight& f) { f.Players[0].Camp = 2; }, 0x273d4b44369ae0c3ull},
      {"marks_mode13_plain", 13, 1, 1000, 27, 26, none, 0x689da13305b958e7ull},
      {"marks_mode19_17340", 19, 0, 17340, 33, 58, none, 0xca416a0f358d041aull},
      {"marks_mode19_17340_taken", 19, 0, 17340, 33, 58, [](TQo& qo, TQo_Fight&) { qo.War19Marks[7] = 8; }, 0x26b5bc6340ffe783ull},
      {"marks_mode19_object", 19, 0, 1000, 60, 60,
       [](TQo& qo, TQo_Fight&) {
         qo.War19Slots[1] = {60267, 60, 60, 1};
         qo.War19FrameB = 14;
       },
       0xa059b5505d9ccf33ull},
      {"marks_mode19_wrong_kind", 19, 0, 1000, 60, 60,
       [](TQo& qo, TQo_Fight&) { qo.War19Slots[1] = {60269, 60, 60, 1}; }, 0x26b5bc6340ffe783ull},
      {"marks_mode26_17334", 26, 0, 17334, 80, 50,
       [](TQo&, TQo_Fight& f) { f.CellMarks1[2] = {50, 79}, f.CellMarks2[0] = {51, 80}; }, 0xbd1e1d8069757dbeull},
      {"marks_supply_points", 1, 0, 1000, 38, 67, [](TQo&, TQo_Fight&) { qm_SceneCtrl->MapId = 1750; }, 0x3fabfaf569bea1a7ull},
      {"items_mode15_bombs", 15, 0, 1000, 60, 60,
       [](TQo&, TQo_Fight& f) {
         f.CtrlHeld = 1;
         auto put = [](int r, int c, uint8_t bomb, uint8_t bonus) { qm_Role1->FieldGridAt(r, c) = {bomb, bonus}; };
         put(60, 60, 5, 0), put(60, 62, 4, 0), put(61, 60, 8, 0), put(59, 61, 9, 9), put(62, 61, 0, 0);
       },
       0x07b0a5c314c7196bull},
  };
  for (const Case& c : cases) {
    own.MapNo = c.ownMap;
    scene.MapId = 1000;
    qo.ClearWar19Slots();
    qo.War19Marks.fill(-1);
    qo.War19FrameB = 0;
    std::fill(role.FieldGrid.begin(), role.FieldGrid.end(), Tqm_Role::FieldGridCell{});
    TQo_Fight& f = OpenField(c.mode, c.battleMap, c.row, c.col);
    c.set(qo, f);
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    DumpSurface(screen, c.name);
    const uint64_t sum = SurfaceChecksum(screen);
    EXPECT_EQ(sum, c.sum) << c.name << std::hex << " sum 0x" << sum;
  }
  // Once a mode-19 mark is taken the row's teleport is gone; a record of
  // the wrong kind draws nothing at all.
  EXPECT_NE(cases[5].sum, cases[6].sum);
  const uint64_t empty = cases[8].sum;
  qo.ClearWar19Slots();
  OpenField(19, 0, 60, 60);
  Tqm_PlainPic screen(800, 600);
  qo.DrawFrame(screen);
  EXPECT_EQ(SurfaceChecksum(screen), empty);
}

// Battle mode 19: an item the server lays on a cell (code 252, sub-code 27)
// is drawn on the field; one taken up again (28) is gone.
TEST_F(OverlayDrawTest, War19GroundItemsAreDrawnOnTheField) {
  datawriter::MrgWriter items;
  items.Add("g1", datawriter::RawPicture(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0)));
  items.WriteFile(platform::ResolvePath(root_, "pic\\items.mrg"));
  globals.Keep(gamedata::ItemCount, gamedata::ItemRecords[1], gamedata::ItemIdIndex);
  gamedata::ItemCount = 1;
  gamedata::ItemRecords[1] = gamedata::ItemDataRec{};
  gamedata::ItemRecords[1].SetItemId(32001);
  gamedata::ItemRecords[1].SetPictureName("g1");
  gamedata::FillItemIdIndex();
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(false);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  OpenField(19, 0, 60, 60);
  const auto frame = [this] {
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    return SurfaceChecksum(screen);
  };
  const uint64_t bare = frame();
  Tqm_StageCtrl stage{&sender};
  stage.Dispatch(0xFC, std::string{27} + PackWord(32001) + PackWord(60) + PackWord(60) + std::string{1});
  EXPECT_NE(frame(), bare);
  stage.Dispatch(0xFC, std::string{28} + PackLong(5000) + PackWord(32001) + PackWord(60) + PackWord(60));
  EXPECT_EQ(frame(), bare);
  ItemPicDB.reset();
}

// A poison mine the own camp lays (code 183, sub-code 52) shows its picture
// on its cell, to that camp only, in the ordinary modes and among the placed
// bombs of modes 5 and 7; a mine taken off (54) is gone.
TEST_F(OverlayDrawTest, MinesLaidByTheOwnCampAreDrawnOnTheirCells) {
  datawriter::MrgWriter items;
  items.Add("m1", datawriter::RawPicture(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0)));
  items.WriteFile(platform::ResolvePath(root_, "pic\\items.mrg"));
  globals.Keep(gamedata::ItemCount, gamedata::ItemRecords[1], gamedata::ItemIdIndex);
  gamedata::ItemCount = 1;
  gamedata::ItemRecords[1] = gamedata::ItemDataRec{};
  gamedata::ItemRecords[1].SetItemId(58027);
  gamedata::ItemRecords[1].SetPictureName("m1");
  gamedata::FillItemIdIndex();
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(false);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  Tqm_StageCtrl stage{&sender};
  for (const int mode : {1, 5, 7}) {
    SCOPED_TRACE(mode);
    TQo_Fight& f = OpenField(static_cast<uint8_t>(mode), 0, 60, 60);
    std::unique_ptr<Tqm_PlainPic> screen;
    const auto frame = [&] {
      screen = std::make_unique<Tqm_PlainPic>(800, 600);
      qo.DrawFrame(*screen);
      return SurfaceChecksum(*screen);
    };
    const uint64_t bare = frame();
    // The cell (60, 60) lies at (352, 284); a mine stands at its point.
    stage.Dispatch(0xB7, std::string{52} + PackWord(58027) + std::string{60, 60});
    EXPECT_NE(frame(), bare);
    EXPECT_EQ(screen->Pixel(352 + 29 + 18, 284 + 18), 0x07E0) << "the mine on its cell";
    f.Players[0].Camp = 2;
    EXPECT_EQ(frame(), bare) << "another camp does not see it";
    f.Players[0].Camp = 1;
    stage.Dispatch(0xB7, std::string{54} + PackWord(0) + std::string{60, 60});
    EXPECT_EQ(frame(), bare);
  }
  ItemPicDB.reset();
}

// The marked cells of a server-run battle (code 169) show the marked-cell
// object on their cells from the second mark of a list (sub-code 25) or
// with one mark laid on its own (26); a list of one mark draws nothing.
TEST_F(OverlayDrawTest, MarkedCellsAreDrawnOnceTheBattleIsToldOfThem) {
  datawriter::MrgWriter items;
  items.Add("k1", datawriter::RawPicture(36, 36, std::vector<uint16_t>(36 * 36, 0x07E0)));
  items.WriteFile(platform::ResolvePath(root_, "pic\\items.mrg"));
  globals.Keep(gamedata::ItemCount, gamedata::ItemRecords[1], gamedata::ItemIdIndex);
  gamedata::ItemCount = 1;
  gamedata::ItemRecords[1] = gamedata::ItemDataRec{};
  gamedata::ItemRecords[1].SetItemId(40941);
  gamedata::ItemRecords[1].SetPictureName("k1");
  gamedata::FillItemIdIndex();
  ItemPicDB = std::make_unique<Tqm_DXSurItemDB>(false);
  ItemPicDB->OpenArchives(ShareFolder + "pic\\items.mrg");
  Tqm_StageCtrl stage{&sender};
  // Marks lie at (x 60, y 60) and (x 70, y 70): the first at (352, 284).
  const struct {
    const char* what;
    std::string message;
    bool drawn;
  } cases[] = {
      {"a list of one mark", std::string{25} + PackWord(60) + PackWord(60), false},
      {"a list of two marks", std::string{25} + PackWord(60) + PackWord(60) + PackWord(70) + PackWord(70), true},
      {"one mark laid", std::string{26, 1} + PackWord(60) + PackWord(60), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenField(11, 999901, 60, 60);
    Tqm_PlainPic bare(800, 600);
    qo.DrawFrame(bare);
    stage.Dispatch(0xA9, c.message);
    Tqm_PlainPic screen(800, 600);
    qo.DrawFrame(screen);
    EXPECT_EQ(SurfaceChecksum(screen) != SurfaceChecksum(bare), c.drawn);
    EXPECT_EQ(screen.Pixel(352 + 29 + 18, 284 - 6 + 18) == 0x07E0, c.drawn) << "the object on its cell";
  }
  ItemPicDB.reset();
}

// Battle mode 19: a player whom a hiding war effect of its group (code 252's
// state blocks) keeps out of view gets no name, no energy gauge, no life
// text and no arrow, its life gauge staying; the own character under such
// an effect loses only its arrow.
TEST_F(OverlayDrawTest, AHiddenWarFighterLosesItsNameGaugeLifeTextAndArrow) {
  Tqm_StageCtrl stage{&sender};
  test_support::ScopedGlobal stageGuard(qm_StageCtrl, &stage);
  constexpr int32_t kMate = 6000;
  Warkind19Slots& slots = CompetitionsView().ArrangeWarkind19SlotTable();
  slots[1].PlayerId = static_cast<int32_t>(own.Id);
  slots[2].PlayerId = kMate;
  struct Look {
    bool hidden;  // the hiding effect 4167 on the fighter's group
    bool ctrl, arrow, named, energy;
    bool lifeText = true;  // false: a kind (38699) that never shows it
  };
  // The overlays of mode 19 with the mate (slot 2) or the own fighter (slot
  // 1) drawn as the look says.
  const auto overlays = [&](bool mate, const Look& l) {
    TQo_Fight& f = Arena();
    f.BattleMode = 19;
    Human& me = f.Players[0];
    me.War19SlotNo = 1;
    Human& m = f.Players[1];
    m.Present = 1;
    m.CharId = m.KindId = kMate;
    m.War19SlotNo = 2;
    m.Camp = 1;
    m.Life = 200, m.MaxLife = 400;
    f.PlaceOnCell(m, 24, 21);
    f.PlayerCount = 2;
    Human& h = mate ? m : me;
    h.Name = l.named ? "Mate" : "";
    h.LeadValue = l.energy ? 20 : 0;
    h.OnSelectedCell = l.arrow ? 1 : 0;
    if (!l.lifeText) m.KindId = 38699;
    f.CtrlHeld = l.ctrl ? 1 : 0;
    std::string block(72, '\0');
    block[0] = l.hidden ? 1 : 0;
    block.replace(1, 2, PackWord(4167));
    stage.Dispatch(0xFC, std::string(1, '\x06') + PackLong(static_cast<uint32_t>(mate ? kMate : own.Id)) + block);
    return Overlays();
  };
  // hidden, ctrl, arrow, named, energy
  const Look shown{false, false, true, true, true}, hidden{true, false, true, true, true};
  const Look bare{false, false, false, false, false};
  EXPECT_NE(overlays(true, shown), overlays(true, bare));
  EXPECT_EQ(overlays(true, hidden), overlays(true, bare)) << "no name, energy gauge or arrow";
  // The life text under Ctrl.
  const Look bareWithCtrl{false, true, false, false, false, false};
  EXPECT_NE(overlays(true, {false, true, false, false, false, true}), overlays(true, bareWithCtrl));
  EXPECT_EQ(overlays(true, {true, true, true, true, true}), overlays(true, bareWithCtrl)) << "no life text";
  // The own character keeps its name, gauges and life text, not its arrow.
  EXPECT_EQ(overlays(false, {true, true, true, true, true}), overlays(false, {false, true, false, true, true}));
  EXPECT_NE(overlays(false, {false, true, true, true, true}), overlays(false, {false, true, false, true, true}));
}

// Under Ctrl a fighter's school line names every school of the 32-name
// table (10..37 and 52..55) and nothing for any other number.
TEST_F(OverlayDrawTest, TheSchoolLineNamesEverySchoolOfTheTable) {
  gamedata::NpcRecord& wolf = gamedata::NpcTable[kWolfRecord];
  const uint8_t kept = wolf.SchoolCode();
  const auto overlays = [&](uint8_t school) {
    wolf.SetSchoolCode(school);
    TQo_Fight& f = Arena();
    f.CtrlHeld = 1;
    return Overlays();
  };
  const uint64_t none = overlays(0);
  struct Case {
    uint8_t school;
    bool named;
  };
  for (const Case& c : {Case{10, true}, Case{16, true}, Case{24, true}, Case{37, true}, Case{52, true},
                        Case{55, true}, Case{9, false}, Case{38, false}, Case{51, false}, Case{56, false}}) {
    if (c.named) EXPECT_NE(overlays(c.school), none) << int{c.school};
    else EXPECT_EQ(overlays(c.school), none) << int{c.school};
  }
  wolf.SetSchoolCode(kept);
}

}  // namespace overlay_draw_test
