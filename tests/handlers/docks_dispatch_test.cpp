// The sea headquarters' messages (code 194) with their windows: the
// equipment list puts the gates' masks into the sea bitmap, the layout
// start opens the editor with the stored equipment, the device counts fill
// the edit window, the save ends the edit; the sacred beast's state shows
// in its panel with a bar of at most 230 pixels, and the money-feeding
// window checks its amount.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "dispatch_fixture.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_buildstock.h"
#include "features/sea/sea_build.h"
#include "features/sea/xut_feedstbeast.h"
#include "features/sea/xut_seazoneedit.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/widget_fixture.h"
#include "platform/paths.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_draw.h"
#include "support/views/sea_view.h"
#include "world/qm_mapctrl.h"

namespace docks_dispatch_test {

std::string Record(uint8_t type, uint16_t x, uint16_t y, int32_t value) {
  return std::string(1, static_cast<char>(type)) + PackWord(x) + PackWord(y) + PackLong(static_cast<uint32_t>(value));
}

class SeaHqTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    made.Set(qm_MsgSender, &sender);
    made.Set(MibDraw, &draw);
    made.Set(qm_MapCtrl, &map);
    qm_SceneCtrl = new Tqm_SceneCtrl();
    qm_CommandForm = new Tqm_CommandForm();
    qm_SceneCtrl->MapId = 9857;
    draw.MapWidth = 267;
    draw.MapHeight = 200;
  }
  void TearDown() override {
    made.Restore();
    DispatchTest::TearDown();
  }

  TMib_Draw draw;
  Tqm_MapCtrl map;
  // Held by the test's module, which frees it.
  TDrel_BoatManager& boats = SeaView().PlaceBoatManager(std::make_unique<TDrel_BoatManager>());
  test_support::SavedGlobals made;
};

TEST_F(SeaHqTest, TheLayoutStartsWithTheStoredEquipmentAndEndsWithTheSave) {
  SeaView seaView;
  // The equipment list: gate 1 and a mine. The standing gate blocks its
  // passage with the mask of its state (2 while the own ship is not out).
  stage.Dispatch(0xC2, Bytes({1}) + PackWord(2) + Record(20, 5344, 5584, 10000) + Record(50, 2000, 2000, 100));
  EXPECT_TRUE(draw.IsSeaCellBlocked(105 * 48, 109 * 48));
  EXPECT_TRUE(draw.IsSeaCellBlocked(115 * 48, 113 * 48));
  EXPECT_FALSE(draw.IsSeaCellBlocked(110 * 48, 109 * 48));
  // The gate destroyed (its strength 0): the mask of state 0.
  stage.Dispatch(0xBC, Bytes({84}) + PackWord(1) + PackLong(0));
  EXPECT_FALSE(draw.IsSeaCellBlocked(105 * 48, 109 * 48));
  EXPECT_TRUE(draw.IsSeaCellBlocked(114 * 48, 116 * 48));

  stage.Dispatch(0xC2, Bytes({3, 1}));
  ASSERT_NE(seaView.SeaZoneEdit(), nullptr);
  EXPECT_EQ(seaView.SeaZoneEdit()->Count(), 2);
  EXPECT_EQ(seaView.SeaZoneEdit()->FindGate(1), 0);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 12);
  EXPECT_EQ(map.OriginX, 6900);
  EXPECT_EQ(map.OriginY, 3700);
  ASSERT_NE(seaView.SeaBuild(), nullptr);
  EXPECT_TRUE(seaView.SeaBuild()->Visible);

  stage.Dispatch(0xC2, Bytes({2}) + PackWord(49056) + PackWord(0) + Bytes({200}) + PackWord(4) + PackWord(1) +
                           PackWord(0) + Bytes({0}) + PackWord(9));
  EXPECT_EQ(seaView.SeaBuild()->DeviceCounts[3], 4);

  // Nothing changed: the save says so.
  seaView.SeaBuild()->ConfirmClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A6 03"});
  EXPECT_EQ(seaView.SeaZoneEdit(), nullptr);
  EXPECT_EQ(seaView.SeaBuild(), nullptr);
  EXPECT_EQ(qm_SceneCtrl->SceneKind, 1);
}

// The edit window starts with no devices; a later count message sets the
// kinds it has records of and leaves the others as they are.
TEST_F(SeaHqTest, ACountMessageSetsOnlyTheKindsItHasRecordsOf) {
  SeaView seaView;
  const auto record = [](uint16_t item, uint16_t count) {
    return PackWord(item) + PackWord(0) + Bytes({200}) + PackWord(count);
  };
  const auto kinds = [&seaView] {
    std::array<int32_t, 5> counts{};
    std::copy_n(seaView.SeaBuild()->DeviceCounts.begin(), 5, counts.begin());
    return counts;
  };
  stage.Dispatch(0xC2, Bytes({2}) + record(49053, 3) + record(49055, 2) + record(49057, 6));
  ASSERT_NE(seaView.SeaBuild(), nullptr);
  EXPECT_EQ(kinds(), (std::array<int32_t, 5>{3, 0, 2, 0, 6}));
  stage.Dispatch(0xC2, Bytes({2}) + record(49055, 0) + record(40000, 9) + record(49054, 1));
  EXPECT_EQ(kinds(), (std::array<int32_t, 5>{3, 1, 0, 0, 6}));
}

TEST_F(SeaHqTest, ALayoutSavedAfterAPlacementIsSentByteForByte) {
  SeaView seaView;
  stage.Dispatch(0xC2, Bytes({1}) + PackWord(1) + Record(50, 7000, 4000, 100));
  stage.Dispatch(0xC2, Bytes({3, 1}));
  stage.Dispatch(0xC2, Bytes({2}) + PackWord(49054) + PackWord(0) + Bytes({200}) + PackWord(2));
  ASSERT_NE(seaView.SeaZoneEdit(), nullptr);
  // A battery on land (the block bitmap is empty: everything is land),
  // chosen in the window's second row and placed at screen (300, 200).
  seaView.SeaBuild()->SelectedRow = 1;
  seaView.SeaBuild()->ChooseFacility();
  EXPECT_EQ(seaView.SeaZoneEdit()->Kind, TXut_SeaZoneEdit::kBattery);
  seaView.SeaZoneEdit()->MapClick(300, 200);
  EXPECT_EQ(seaView.SeaZoneEdit()->Count(), 2);
  EXPECT_EQ(seaView.SeaBuild()->DeviceCounts[1], 1);
  seaView.SeaBuild()->ConfirmClick();
  const std::string counts = PackWord(49053) + PackWord(0) + "\xC8" + PackWord(0) + PackWord(49054) + PackWord(0) +
                             "\xC8" + PackWord(1) + PackWord(49055) + PackWord(0) + "\xC8" + PackWord(0) +
                             PackWord(49056) + PackWord(0) + "\xC8" + PackWord(0) + PackWord(49057) + PackWord(0) +
                             "\xC8" + PackWord(0);
  // The battery's footprint ends above the mine's: it goes first.
  EXPECT_EQ(SentHex(), std::vector<std::string>{test_support::Hex("\xA6\x01" + PackWord(2) + Record(40, 7200, 3900, 2000) +
                                                                  Record(50, 7000, 4000, 100) + counts)});
}

// A strength below 0 (188/84) ends the message: the records before it keep
// their effect (the small mine at 0 goes), the bad one and those after it
// leave their installations as they were.
TEST_F(SeaHqTest, ANegativeStrengthEndsTheMessage) {
  stage.Dispatch(0xC2, Bytes({1}) + PackWord(5) + Record(20, 5344, 5584, 10000) + Record(30, 3000, 3000, 5000) +
                           Record(40, 3500, 3000, 2000) + Record(50, 2000, 2000, 100) + Record(60, 2500, 2000, 100));
  auto strength = [](uint16_t n, int32_t value) { return PackWord(n) + PackLong(static_cast<uint32_t>(value)); };
  EXPECT_THROW(stage.Dispatch(0xBC, Bytes({84}) + strength(5, 0) + strength(1, -5) + strength(2, 0) + strength(4, 0)),
               std::out_of_range);
  const struct {
    uint16_t number;
    int32_t strength, picture;
  } cases[] = {{1, 10000, 41195}, {2, 5000, 41201}, {4, 100, 41193}, {5, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    ASSERT_NE(boats.EquipmentOf(c.number), nullptr);
    EXPECT_EQ(boats.EquipmentOf(c.number)->Strength, c.strength);
    EXPECT_EQ(boats.EquipmentOf(c.number)->Picture, c.picture);
  }
}

// The number over the zone mark (188/90) is drawn from the digit strip of
// pic\FlashPic02.mrg while the settings ask for picture digits, and as
// text otherwise.
TEST_F(SeaHqTest, TheZoneMarksNumberUsesPictureDigitsWhenTheSettingsSaySo) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("falrenne_sea_digits_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  // Twelve cells of 15 x 15, cell c all of palette colour c + 1.
  std::vector<uint16_t> palette(16, 0);
  std::vector<uint8_t> cells(15 * 15 * 12);
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i / (15 * 15) + 1);
  for (uint16_t c = 1; c <= 12; ++c) palette[c] = static_cast<uint16_t>(0x0841 * c);
  datawriter::MrgWriter strip;
  strip.Add("613", datawriter::RlePicture(15, 15 * 12, 0, 0, palette, cells));
  strip.WriteFile(platform::ResolvePath(data.string(), "pic\\FlashPic02.mrg"));
  made.Set(ShareFolder, data.string() + "/");
  Tqm_GameSet settings;
  made.Set(qm_GameSet, &settings);
  map.OriginX = 7000;
  map.OriginY = 3600;
  ScreenPic.SetSize(800, 600);
  // The ones digit stands at (7312 + 60, 3814) on the map; 7 is cell 9.
  const struct {
    uint8_t pictures;
    bool glyph;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.pictures});
    settings.Options[30] = c.pictures;  // "损益效果 图"
    FillRows(ScreenPic.Pixels, 0, 600);
    stage.Dispatch(0xBC, Bytes({90}) + PackLong(7));
    SeaModule::Get().DrawPass();
    const uint16_t at = ScreenPic.Pixels[static_cast<size_t>(3814 - 3600 + 7) * (ScreenPic.Pitch / 2) + 372 + 7];
    EXPECT_EQ(at == 0x0841 * 10, c.glyph) << std::hex << at;
  }
  ScreenPic.FreePixels();
  std::filesystem::remove_all(data);
}

TEST_F(SeaHqTest, TheCancelButtonAbandonsTheEdit) {
  stage.Dispatch(0xC2, Bytes({3, 1}));
  ASSERT_NE(SeaView().SeaBuild(), nullptr);
  SeaView().SeaBuild()->CancelClick();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A6 03"});
  EXPECT_EQ(SeaView().SeaZoneEdit(), nullptr);
}

TEST_F(SeaHqTest, TheBeastsStateShowsInItsPanel) {
  SeaView seaView;
  // Without the panel the state is only kept.
  stage.Dispatch(0xC2, Bytes({4, 1}) + PackLong(750) + PackLong(77));
  EXPECT_EQ(seaView.SeaBeastKind(), 1);
  EXPECT_EQ(seaView.FeedStBeast(), nullptr);
  OpenFeedStBeast();
  EXPECT_EQ(SentHex(), std::vector<std::string>{"A6 04"});
  ASSERT_NE(seaView.FeedStBeast(), nullptr);
  stage.Dispatch(0xC2, Bytes({4, 4}) + PackLong(75000) + PackLong(78));
  EXPECT_TRUE(seaView.FeedStBeast()->Visible);
  EXPECT_EQ(seaView.FeedStBeast()->Level, 4);
  EXPECT_EQ(seaView.FeedStBeast()->Width_, 46);
  EXPECT_EQ(seaView.FeedStBeast()->Left, 180);
  EXPECT_EQ(seaView.FeedStBeast()->Width, 522);
  EXPECT_EQ(seaView.SeaBeastKind(), 4);
  EXPECT_EQ(seaView.SeaBeastFeeding(), 78);
}

// The bar is (fed x 100 div threshold) x 230 div 100, kept within 0..230.
TEST_F(SeaHqTest, TheBarWidthStaysWithinItsFrame) {
  struct Case {
    uint8_t level;
    uint32_t fed;
    int32_t width;
  } cases[] = {{1, 750, 115}, {0, 0, 0}, {0, 500, 230}, {0, 600, 230}, {3, 4000000000u, 230}, {5, 999, 0}, {9, 10, 0}};
  for (const Case& c : cases) EXPECT_EQ(TXut_FeedStBeast::BarWidth(c.level, c.fed), c.width) << int(c.level) << " " << c.fed;
}

TEST_F(SeaHqTest, MoneyFeedingIsForTheLeaderAndUpToTenThousand) {
  SeaView seaView;
  OpenRewardFeedForm(2);
  EXPECT_EQ(LastNote(), "您不是帮主,无法使用此指令");
  EXPECT_EQ(seaView.RewardFeedForm(), nullptr);
  struct Case {
    const char* text;
    std::vector<std::string> sent;
    const char* note;
    bool open;
  } cases[] = {
      {"0", {}, "", true},
      {"10001", {}, "喂养单位值不可大于 1 万", true},
      {"10000", {"A6 07 10 27 00 00"}, "", false},
      {"1x", {}, "别闹了！", false},
      {"", {}, "别闹了！", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    notes.Notices.clear();
    OpenRewardFeedForm(1);
    ASSERT_NE(seaView.RewardFeedForm(), nullptr);
    seaView.RewardFeedForm()->AmountEditor->SetText(c.text);
    seaView.RewardFeedForm()->Confirm();
    EXPECT_EQ(SentHex(), c.sent);
    EXPECT_EQ(LastNote(), c.note);
    EXPECT_EQ(seaView.RewardFeedForm() != nullptr, c.open);
  }
}

// The money-feeding window's amount editor is drawn on its field picture.
TEST_F(SeaHqTest, TheAmountEditorIsDrawnOnItsFieldPicture) {
  widget_test::RecordingCanvas canvas;
  canvas.names = {{"yes003", 3}, {"add004", 4}};
  Tqm_WidgetCanvas* const before = SetWidgetCanvas(&canvas);
  OpenRewardFeedForm(1);
  ASSERT_NE(SeaView().RewardFeedForm(), nullptr);
  TXut_RewardFeedForm& form = *SeaView().RewardFeedForm();
  Tqm_MenuHandler handler;
  form.Draw(handler);
  std::vector<std::pair<int32_t, int32_t>> fields;
  for (const widget_test::Call& c : canvas.Of("pic"))
    if (c.index == 3) fields.emplace_back(c.x, c.y);
  const TRect editor = form.AmountEditor->ScreenRect();
  EXPECT_EQ(fields, (std::vector<std::pair<int32_t, int32_t>>{{editor.Left - 10, editor.Top}}));
  SeaView().FreeRewardFeedForm();
  SetWidgetCanvas(before);
}

// The yard's sub-codes other than 1 and 2 need an open yard: without one
// they are dropped with a warning line; 1 makes it only for a granted ship.
TEST_F(SeaHqTest, YardMessagesWithoutAYardAreDroppedWithALine) {
  struct Case {
    uint8_t sub;
    std::string rest;
    bool yard;
  } cases[] = {
      {7, PackLong(7) + Bytes({1, 20}), false},
      {13, Bytes({1}), false},
      {40, Bytes({14, 1}), false},
      {1, Bytes({5}), false},
      {2, PackLong(99) + Bytes({20}) + PackLong(5) + Bytes({3, 9}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    const size_t before = WarningLines().size();
    stage.Dispatch(0xBA, Bytes({c.sub}) + c.rest);
    EXPECT_EQ(SeaView().BuildShip() != nullptr, c.yard);
    EXPECT_EQ(WarningLines().size(), before + (c.yard ? 0 : 1));
  }
  EXPECT_EQ(SeaView().BuildShip()->YardNo, 3);
  EXPECT_TRUE(notes.Notices.empty());
}

// A new ship refused: the full yard and the third ship are noted, no yard
// is made.
TEST_F(SeaHqTest, ANewShipRefusedIsNoted) {
  for (const auto& [result, note] : std::vector<std::pair<int, std::string>>{{2, "造船厂已客满，请稍待！"},
                                                                            {3, "每人最多只能拥有三艘船"}}) {
    SCOPED_TRACE(result);
    notes.Notices.clear();
    stage.Dispatch(0xBA, Bytes({1, result}));
    EXPECT_EQ(SeaView().BuildShip(), nullptr);
    ASSERT_EQ(notes.Notices.size(), 1u);
    EXPECT_EQ(notes.Notices.back().text, note);
  }
}

}  // namespace docks_dispatch_test
