// The pet shark's way from the care window through the training pool, the
// feeding pool, the race lobby and room to the race's results board, driven
// by the server's messages of code 172 as the stage controller receives
// them; every game is freed by the hub when it ends itself.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/qm_bytes.h"
#include "features/minigames/minigames_module.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/pya_sharkgame.h"
#include "features/minigames/pya_sharklobby.h"
#include "features/minigames/pya_sharkmenu.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/pya_sharkrace.h"
#include "features/minigames/pya_sharkroom.h"
#include "features/minigames/pya_trainshark.h"
#include "font_ink.h"
#include "graphics/input_router.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/widget_fixture.h"
#include "minigame_fixture.h"
#include "shell/input_wiring.h"
#include "shell/qm_stagectrl.h"
#include "support/hex.h"
#include "support/real_pictures.h"
#include "support/views/minigames_view.h"
#include "ui/input/qm_inputrouter.h"
#include "ui/qm_okcancelform.h"
#include "world/qm_playermanager.h"

namespace shark_flow_test {

using test_support::Hex;

std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

class SharkFlowTest : public minigame_fixture::MiniGameTest {
 protected:
  static constexpr int32_t kOwn = 100, kHost = 200;
  void SetUp() override {
    HookUp(200000);
    SeedRandom(4242);
    globals.Set(qm_PlayerManager, &players);
    role.SetCharacterId(kOwn);
    role.FMoney = 5000;
    for (auto [id, name] : {std::pair<int32_t, const char*>{kOwn, "me"}, {kHost, "Host"}})
      players.Items(players.AddPlayer(id))->Name = name;
  }
  void TearDown() override {
    EndIfRunning();
    MiniGamesView().CloseSharkLobby();
    MiniGamesView().CloseSharkAttributes();
    MiniGamesView().CloseSharkCare();
    RestoreRandom();
    globals.Restore();
  }
  void Receive(uint8_t sub, const std::string& rest) { stage.Dispatch(0xAC, Bytes({sub}) + rest); }
  // The shark requests (0x9F) sent since the last call, as hex.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const std::string& m : sent) {
      if (!m.empty() && static_cast<uint8_t>(m[0]) == 0x9F) out.push_back(Hex(m));
    }
    sent.clear();
    return out;
  }
  std::string LastNote() const { return notes.Notices.empty() ? "" : notes.Notices.back().text; }
  // Frames a second apart until `done`, at most `limit` of them.
  template <class Done>
  bool SecondsUntil(Done done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      qm_NowTime += 1000;
      Frame();
    }
    return done();
  }
  static std::string SharkRecord(uint8_t satiety, uint8_t colour, uint8_t trainingsToday) {
    std::string record(TPya_PetShark::kRecordSize, '\0');
    record[0] = 4;
    record.replace(1, 4, "Blue");
    const uint8_t attributes[] = {40, 35, 30, 25};
    for (size_t i = 0; i < 4; ++i) record[21 + i] = static_cast<char>(attributes[i]);
    record[25] = static_cast<char>(satiety);
    record[26] = static_cast<char>(colour);
    record[29] = 2;
    record[32] = static_cast<char>(trainingsToday);
    return record;
  }
  static std::string RoomSeat(int32_t id, const std::string& runner, uint16_t wins, uint16_t losses, uint8_t ready) {
    std::string seat = PackLong(static_cast<uint32_t>(id)) + Bytes({static_cast<uint8_t>(runner.size())}) + runner;
    seat.resize(21, '\0');
    return seat + PackWord(wins) + PackWord(losses) + Bytes({ready});
  }
  static std::string Runner(uint8_t lane, int32_t id, uint8_t colour, double speed) {
    std::string s = Bytes({lane}) + PackLong(static_cast<uint32_t>(id)) + Bytes({colour});
    s.append(reinterpret_cast<const char*>(&speed), 8);
    return s;
  }
  static std::string Progress(int32_t id, double speed, uint8_t stage, uint16_t covered) {
    std::string s = PackLong(static_cast<uint32_t>(id));
    s.append(reinterpret_cast<const char*>(&speed), 8);
    return s + Bytes({stage}) + PackWord(covered);
  }

  Tqm_PlayerManager players;
  Tqm_StageCtrl stage{&sender};
  Tqm_OKCancelForm question;
};

TEST_F(SharkFlowTest, CareTrainingLobbyRoomAndRaceToTheResultsBoard) {
  MiniGamesView games;
  ASSERT_EQ(games.ShownPetShark(), &games.PetShark());
  Receive(14, SharkRecord(8, 2, 0));
  MiniGamesModule::Get().OpenSharkCare();
  EXPECT_EQ(games.SharkCare()->Values[0], "40");
  // A hungry shark neither trains nor plays.
  games.SharkCare()->TrainClick();
  EXPECT_EQ(LastNote(), "鲨鱼肚子饿了，无法进行！");
  games.SharkCare()->PlayClick();
  EXPECT_EQ(LastNote(), "鲨鱼肚子饿了，无法进行！");
  EXPECT_EQ(games.TrainingPool(), nullptr);
  Receive(16, Bytes({50}));
  EXPECT_EQ(games.SharkCare()->Values[5], "50");  // the window follows the record
  // Training: the request, the pool for 30 seconds, the result, the end.
  games.SharkCare()->TrainClick();
  EXPECT_FALSE(games.SharkCare()->Visible);
  ASSERT_NE(games.TrainingPool(), nullptr);
  EXPECT_EQ(scene.MiniGameKind, 57);
  EXPECT_TRUE(SecondsUntil(
      [] { return MiniGamesView().TrainingPool() && MiniGamesView().TrainingPool()->Over; }, 40));
  EXPECT_TRUE(SecondsUntil([] { return MiniGamesView().TrainingPool() == nullptr; }, 10));
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 09", "9F 0B 00"}));
  // The feeding pool: the request, then its score at the end.
  games.SharkCare()->Open();
  games.SharkCare()->PlayClick();
  ASSERT_NE(games.FeedingPool(), nullptr);
  EXPECT_TRUE(SecondsUntil([] { return MiniGamesView().FeedingPool() == nullptr; }, 80));
  const std::vector<std::string> feeding = Sent();
  ASSERT_GE(feeding.size(), 2u);
  EXPECT_EQ(feeding.front(), "9F 0D");
  EXPECT_EQ(feeding.back().substr(0, 5), "9F 0F");
  // The lobby lists a table of the host; joining it asks the server.
  Receive(23, PackWord(1) + PackWord(1) + Bytes({0}) + PackLong(kHost) + Bytes({1, 3, 1}) + PackLong(1000));
  ASSERT_NE(games.SharkLobby(), nullptr);
  EXPECT_TRUE(games.SharkLobby()->Visible);
  EXPECT_EQ(games.SharkLobby()->Cells[1][1].Text, "Host");
  EXPECT_EQ(games.SharkLobby()->Cells[1][2].Text, "玄穹币1000");
  EXPECT_EQ(games.SharkLobby()->Cells[1][3].Text, "1/3");
  games.SharkLobby()->SelectTable(1);
  ASSERT_TRUE(games.SharkLobby()->JoinEnabled);
  games.SharkLobby()->JoinClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 19 01 00"}));
  // The room: the host's seat and the own one, not ready yet.
  std::string room = PackWord(1) + std::string(6, '\0') + Bytes({2, 1}) + PackLong(1000) +
                     RoomSeat(kHost, "Fin", 4, 1, 1) + RoomSeat(kOwn, "Blue", 0, 2, 0);
  room.resize(TPya_SmallMenu::kRoomBytes, '\0');
  Receive(29, room);
  TPya_SmallMenu* roomWindow = games.SharkLobby()->Room;
  ASSERT_NE(roomWindow, nullptr);
  EXPECT_TRUE(roomWindow->Visible);
  EXPECT_FALSE(games.SharkLobby()->Visible);
  EXPECT_FALSE(roomWindow->IsHost);
  EXPECT_TRUE(roomWindow->NotReady);
  EXPECT_EQ(roomWindow->Rows[0][0].Text, "Host(桌长)");
  EXPECT_EQ(roomWindow->Rows[1][2].Text, "0胜2负");
  EXPECT_EQ(scene.StakeCurrency, 1);
  EXPECT_EQ(scene.Stake, 1000);
  roomWindow->MainClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 17 01 00 01"}));
  // A room shorter than its 144 bytes is refused whole.
  EXPECT_THROW(Receive(29, room.substr(0, 100)), std::exception);
  // The line-up starts the race; lobby and room close without requests.
  Receive(28, Bytes({0, 1, 3}) + Runner(1, kHost, 1, 40.0) + Runner(2, kOwn, 2, 42.0) + Runner(3, 300, 3, 10.0) +
                  Runner(4, 301, 4, 10.0) + Runner(5, 302, 1, 10.0) + Runner(6, 303, 2, 10.0));
  ASSERT_NE(games.SharkRace(), nullptr);
  EXPECT_EQ(scene.MiniGameKind, 59);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(roomWindow->Visible);
  EXPECT_FALSE(games.SharkLobby()->Visible);
  TPya_SharkRace& race = *games.SharkRace();
  ASSERT_EQ(race.Runners.size(), 5u);  // a sixth runner has no lane
  EXPECT_EQ(race.Runners[0].Name, "Fin");
  EXPECT_EQ(race.Runners[1].Name, "Blue");
  EXPECT_EQ(race.OwnRunner, 1);
  // While the race runs the lobby's messages are not for it.
  Receive(24, "");
  // Progress: the own shark second, 3500 to go.
  Receive(32, Progress(kHost, 40.0, 1, 30) + Progress(kOwn, 42.0, 1, 0));
  EXPECT_EQ(race.State, 3);
  EXPECT_EQ(race.Distance, 3500);
  EXPECT_EQ(race.Rank, 2);
  Frames(30);
  Receive(37, PackLong(kHost) + PackLong(kOwn));
  EXPECT_EQ(LastNote(), "Blue 遭 Fin咬伤速度减慢");
  // The results board and the prize line; the race ends itself 7 s later.
  Receive(33, PackLong(999) + PackWord(0) + PackWord(0) + PackLong(kHost) + PackWord(5) + PackWord(1) + PackLong(kOwn) +
                  PackWord(0) + PackWord(3));
  EXPECT_EQ(race.State, 4);
  ASSERT_EQ(race.ResultLines.size(), 7u);
  EXPECT_EQ(race.ResultLines[0], "第一名  Fin" + std::string(14, ' ') + "  5胜1负");
  EXPECT_EQ(race.ResultLines[1], "第二名  Blue" + std::string(13, ' ') + "  0胜3负");
  EXPECT_EQ(race.ResultLines[6], "恭喜第一名获得玄穹币  2000两");
  EXPECT_TRUE(SecondsUntil([] { return MiniGamesView().SharkRace() == nullptr; }, 12));
  EXPECT_NE(scene.SceneKind, 3);
}

// A line-up cut inside a runner is refused whole: the runners, the stage
// pieces and the runners' sprites stay as they were, one sprite a runner,
// and the next progress report moves them.
TEST_F(SharkFlowTest, ACutLineUpLeavesTheRunnersAndTheirSprites) {
  TPya_SharkRace race;
  race.HandleMessage(28, Bytes({0, 1, 3}) + Runner(1, kHost, 1, 40.0));
  ASSERT_EQ(race.Runners.size(), 1u);
  EXPECT_THROW(race.HandleMessage(28, Bytes({2, 2, 2}) + Runner(1, 300, 1, 10.0) + Runner(2, 301, 2, 10.0) +
                                          Runner(3, 302, 3, 10.0).substr(0, 9)),
               std::exception);
  ASSERT_EQ(race.Runners.size(), 1u);
  EXPECT_EQ(race.Runners[0].Id, kHost);
  EXPECT_EQ(race.Sprites.size(), race.Runners.size());
  EXPECT_EQ(race.StagePieces, (std::array<int32_t, 3>{0, 1, 3}));
  race.HandleMessage(32, Progress(kHost, 40.0, 2, 30));
  EXPECT_EQ(race.Runners[0].Stage, 2);
  EXPECT_EQ(race.Runners[0].Covered, 30);
}

TEST_F(SharkFlowTest, CareItemsPillsAndTheRoomsHost) {
  MiniGamesView games;
  Receive(14, SharkRecord(50, 1, 10));
  // Thirteen shark items: four rows of the scroll, the last alone.
  for (int i = 0; i < 13; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{54101, 1, 0, 1, 0, 0};
  role.Bags[2][20] = RoleItemRec{54102, 2, 3, 1, 0, 0};
  MiniGamesModule::Get().OpenSharkCare();
  EXPECT_EQ(games.SharkCare()->FoodList.size(), 14u);
  EXPECT_EQ(games.SharkCare()->Scroll->Max, 3);
  games.SharkCare()->TrainClick();
  EXPECT_EQ(LastNote(), "鲨鱼今天已经很累了，不适宜再训练！");
  // A reset pill opens the attribute window; cancelling gives it back.
  games.SharkCare()->Scroll->SetPosition(3);
  games.SharkCare()->ShowSlots();
  games.SharkCare()->SlotClick(2);
  ASSERT_NE(games.SharkAttributes(), nullptr);
  EXPECT_EQ(games.SharkAttributes()->Mode, TPya_SharkPoint::kResetPill);
  EXPECT_EQ(role.Bags[2][20].State, 23);
  games.SharkAttributes()->Close();
  EXPECT_EQ(role.Bags[2][20].State, 0);
  // Food is used directly; the server's refusal frees it again.
  games.SharkCare()->Scroll->SetPosition(0);
  games.SharkCare()->ShowSlots();
  games.SharkCare()->SlotClick(1);
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 1C 55 D3 01 00 00"}));
  EXPECT_EQ(role.Bags[2][0].State, 23);
  Receive(38, Bytes({1}));
  EXPECT_EQ(LastNote(), "目前鲨鱼还不饿");
  EXPECT_EQ(role.Bags[2][0].State, 0);
  // The shark gone: the care window closes.
  Receive(21, "");
  EXPECT_FALSE(games.SharkCare()->Visible);
  // The host's room: start once all seats up to the limit are ready, leave
  // with the table number; a room closed by the server sends nothing.
  Receive(23, "");
  std::string room = PackWord(2) + std::string(6, '\0') + Bytes({2, 0}) + PackLong(0) + RoomSeat(kOwn, "Blue", 0, 0, 1) +
                     RoomSeat(kHost, "Fin", 1, 1, 0) + RoomSeat(0, "", 0, 0, 1);
  room.resize(TPya_SmallMenu::kRoomBytes, '\0');
  Receive(29, room);
  TPya_SmallMenu& r = *games.SharkLobby()->Room;
  EXPECT_TRUE(r.IsHost);
  EXPECT_FALSE(r.AllReady);
  r.MainClick();
  EXPECT_TRUE(Sent().empty());
  room[14 + 26 + 25] = 1;
  Receive(29, room);
  EXPECT_TRUE(r.AllReady);
  r.MainClick();
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 18 02 00"}));
  Receive(35, PackWord(2));
  EXPECT_FALSE(r.Visible);
  EXPECT_TRUE(games.SharkLobby()->Visible);
  EXPECT_TRUE(Sent().empty());
  Receive(29, room);
  r.Leave();
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 16 02 00"}));
  games.SharkLobby()->Close();
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 14"}));
}

// The host's removal question comes with the right press on an entrant's
// row, through the window manager; a left press there asks nothing. The yes
// sends the removal with the table number and the entrant's id.
TEST_F(SharkFlowTest, TheHostsRightPressOnARowAsksToRemoveItsEntrant) {
  globals.Keep(qm_InputRouting, qm_InputRouter);
  globals.Set(qm_StageCtrl, &stage);
  globals.Set(qm_OKCancelForm, &question);
  WireGameInput();
  struct Unwire {
    ~Unwire() { UnwireGameInput(); }
  } unwire;
  stage.CurrentStage = Tqm_StageCtrl::kStageGame;
  MiniGamesView games;
  Receive(23, "");
  std::string room = PackWord(3) + std::string(6, '\0') + Bytes({2, 0}) + PackLong(0) + RoomSeat(kOwn, "Blue", 0, 0, 1) +
                     RoomSeat(kHost, "Fin", 1, 1, 0);
  room.resize(TPya_SmallMenu::kRoomBytes, '\0');
  Receive(29, room);
  TPya_SmallMenu& r = *games.SharkLobby()->Room;
  ASSERT_TRUE(r.IsHost);
  const int32_t x = r.Left + 60, y = r.Top + r.Rows[1][0].Top + 10;
  const struct {
    platform::TMouseButton button;
    bool asks;
  } cases[] = {{platform::mbLeft, false}, {platform::mbRight, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    question.IntAnswer = nullptr;
    question.Prompt.clear();
    menu.SetMousePos(x, y);
    menu.DrawAll();
    ASSERT_EQ(menu.Hover, &r);
    ASSERT_EQ(r.Selected, 1);
    menu.MouseDown(c.button, 0, x, y);
    menu.MouseUp(c.button, 0, x, y);
    EXPECT_EQ(question.Asking(), c.asks);
  }
  ASSERT_TRUE(question.Asking());
  EXPECT_EQ(question.Prompt, "确定是踢除Host?");
  auto answer = question.IntAnswer;
  question.IntAnswer = nullptr;
  answer(1, question.IntKey);
  EXPECT_EQ(Sent(), std::vector<std::string>({"9F 1B 03 00 C8 00 00 00"}));
}

// The feeding pool draws its score in wide spacing (13 pixels a half-width
// character): its frame equals the frame drawn without the font with the
// score put on in that mode.
TEST_F(SharkFlowTest, TheFeedingPoolsScoreIsDrawnInWideSpacing) {
  test_support::RealPictures font("shark_score_text", {"fonts"});
  if (ScreenPic.Width != 800) ScreenPic.SetSize(800, 600);
  Start(58);
  ASSERT_NE(MiniGamesView().FeedingPool(), nullptr);
  Tqm_PlainPic expected;
  font_ink::DrawWithoutTexts(ScreenPic, [&] { scene.DrawMiniGame(); }, expected);
  ChineseFont->DrawBigTextToMem(TPya_SharkGame::kAreaX + 20, TPya_SharkGame::kAreaY + 20, 1, 0xF800, 0, 200, 60,
                                std::to_string(MiniGamesView().FeedingPool()->Score), expected, true);
  font_ink::Clear(ScreenPic);
  scene.DrawMiniGame();
  int32_t differing = 0;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) differing += ScreenPic.Row(y)[x] != expected.Row(y)[x];
  EXPECT_EQ(differing, 0);
}

// Each shark window paints its background and texts at its own place on the
// screen, where its buttons and hover bands are.
TEST_F(SharkFlowTest, EachWindowPaintsAtItsOwnPlace) {
  MiniGamesView games;
  Receive(14, SharkRecord(50, 1, 0));
  MiniGamesModule::Get().OpenSharkCare();
  TPya_SharkMenu& care = *games.SharkCare();
  care.PointsClick();
  ASSERT_NE(games.SharkAttributes(), nullptr);
  Receive(23, "");
  std::string room = PackWord(2) + std::string(6, '\0') + Bytes({2, 0}) + PackLong(0) +
                     RoomSeat(kOwn, "Blue", 0, 0, 1) + RoomSeat(kHost, "Fin", 1, 1, 1);
  room.resize(TPya_SmallMenu::kRoomBytes, '\0');
  Receive(29, room);
  ASSERT_NE(games.SharkLobby(), nullptr);
  struct Case {
    const char* name;
    Tqm_Form* window;
    std::string text;  // a text of the window
    int32_t dx, dy;    // where it stands in the window
  };
  const Case cases[] = {
      {"care", &care, "Blue", 66, 180},
      {"points", games.SharkAttributes(), "点数:", 18, 145},
      {"lobby", games.SharkLobby(), "斗鱼场比赛", 190, 45},
      {"room", games.SharkLobby()->Room, "第二桌", 114, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget_test::RecordingCanvas canvas;
    Tqm_WidgetCanvas* was = SetWidgetCanvas(&canvas);
    c.window->Paint();
    SetWidgetCanvas(was);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].what, "pic");
    EXPECT_EQ(canvas.calls[0].x, c.window->Left);
    EXPECT_EQ(canvas.calls[0].y, c.window->Top);
    bool found = false;
    for (const widget_test::Call& t : canvas.Of("text"))
      found = found || (t.text == c.text && t.x == c.window->Left + c.dx && t.y == c.window->Top + c.dy);
    EXPECT_TRUE(found) << c.text << " at +" << c.dx << ",+" << c.dy;
  }
}

// The food list's bar is vertical: its thumb dragged near the end of its
// travel shows the last row of food.
TEST_F(SharkFlowTest, TheFoodListsThumbScrollsDownTheRows) {
  Receive(14, SharkRecord(50, 1, 0));
  for (int i = 0; i < 13; ++i) role.Bags[2][static_cast<size_t>(i)] = RoleItemRec{54101, 1, 0, 1, 0, 0};
  MiniGamesModule::Get().OpenSharkCare();
  TPya_SharkMenu& care = *MiniGamesView().SharkCare();
  ASSERT_EQ(care.Scroll->Max, 3);
  Tqm_ScrollButton& thumb = *care.Scroll->Thumb;
  EXPECT_EQ(thumb.Orientation, 1);
  EXPECT_EQ(std::make_pair(thumb.Left, thumb.Width), std::make_pair(248, 24));
  EXPECT_EQ(thumb.Top, 240);
  thumb.Top = 307;
  thumb.OnMove();
  EXPECT_EQ(care.Scroll->Position, 3);
  thumb.Top = 240;
  thumb.OnMove();
  EXPECT_EQ(care.Scroll->Position, 0);
}

}  // namespace shark_flow_test

namespace shark_owner_test {

// The own shark's record is the mini games' own: a module made in front of
// another (a test's fresh set) takes code 172's record messages into its
// record, and the one behind it keeps its own.
TEST(OwnShark, EachModuleHoldsItsOwnSharkRecord) {
  auto module = std::make_unique<MiniGamesModule>();
  EXPECT_FALSE(MiniGamesModule::Get().SharkOwned());
  MiniGamesModule::Get().TakeSharkRecordMessage(16, std::string(1, '\x32'));
  EXPECT_TRUE(MiniGamesModule::Get().SharkOwned());
  EXPECT_EQ(MiniGamesModule::Get().SharkSatiety(), 50);
  module.reset();
  EXPECT_EQ(MiniGamesModule::Get().SharkSatiety(), 0);
}

}  // namespace shark_owner_test
