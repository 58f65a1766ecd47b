// The real program, headless, against the loopback game server: in day
// period 0 on the town (a scene with its own snow at level 1) the server's
// weather switch makes it snow, and an announced rain falls instead, each
// drawn as in its stored picture; the mall's goods list opens the mall, and
// a purchase made with its tab, buy buttons and quantity question reaches
// the server byte for byte.
#include "features/map/b_weather.h"
#include "features/trade/pya_store.h"
#include "graphics/dxsurface.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "support/hex.h"
#include "support/source_dir.h"
#include "support/stored_picture.h"
#include "support/views/map_view.h"
#include "support/views/trade_view.h"
#include "ui/qm_textinputform.h"

namespace shelltest {
namespace {

class WeatherProgramTest : public ProgramLoopbackTest {
 protected:
  // The game on the town at the start of the game day (period 0).
  bool EnterTownAtDawn() {
    server.DemoClock = 0;
    return EnterQuietGame() && RunUntil([] {
             return qm_SceneCtrl && !qm_SceneCtrl->SceneWait && qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap;
           });
  }
  void ExpectScreen(const char* name) {
    program->Input().InjectMouseMove(790, 590);
    Step(1);
    test_support::ExpectStoredPicture(test_support::SurfacePpm(DXDraw->Surface, TRect{120, 60, 520, 360}),
                                      test_support::SourceDir() + "/tests/shell/pictures/" + name + ".sum", name);
  }
};

TEST_F(WeatherProgramTest, TheWeatherSwitchSnowsAndAnAnnouncedRainFalls) {
  ASSERT_TRUE(EnterTownAtDawn());
  ASSERT_EQ(qm_SceneCtrl->Period, 0);
  EXPECT_EQ(MapView().Weather(), nullptr);
  server.SendSceneWeatherOn();
  ASSERT_TRUE(RunUntil([] { return MapView().Weather() && MapView().Weather()->Kind == 1; }, 50));
  EXPECT_EQ(MapView().Weather()->Elements.size(), 200u);  // the town's level 1
  ASSERT_FALSE(MapView().Weather()->Pictures.empty());
  EXPECT_NE(MapView().Weather()->Picture(0, 0)->Pixels, nullptr);
  Step(40);
  ExpectScreen("weather_snow");
  // Code 2 at intensity 1: rain (kind 3) at level 3.
  server.SendWeather(2, 1);
  ASSERT_TRUE(RunUntil([] { return MapView().Weather()->Kind == 3; }, 50));
  EXPECT_EQ(MapView().ServerWeather().Kind, 3);
  EXPECT_EQ(MapView().Weather()->Elements.size(), 700u);
  Step(20);
  ExpectScreen("weather_rain");
}

TEST_F(WeatherProgramTest, TheGoodsListOpensTheMallAndAPurchaseReachesTheServer) {
  ASSERT_TRUE(EnterTownAtDawn());
  qm_Role1->GamePoints = 1000;
  server.SendMallGoods();
  ASSERT_TRUE(RunUntil([] { return TradeView().MallWindow() && TradeView().MallWindow()->Visible; }, 50));
  ASSERT_TRUE(RunUntil([&] { return !server.Received.empty() && server.Received.back().code == 0x31; }, 50));
  EXPECT_EQ(server.Received.back().payload, "w");
  TPya_store& store = *TradeView().MallWindow();
  EXPECT_TRUE(store.Ready);
  EXPECT_EQ(store.Category, 0);
  Click(Centre(store.Tabs[1]));
  ASSERT_EQ(store.Category, 1);
  EXPECT_EQ(store.PriceLabels[1], "20");
  // Two of the first goods, one of the second, each asked for its quantity.
  const auto buy = [&](int slot, const char* quantity) {
    Click(Centre(store.BuyButtons[static_cast<size_t>(slot)]));
    ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible && TextInputForm->Asking(); }, 20));
    program->Input().InjectText(quantity);
    Step();
    program->Input().InjectKey(SDLK_RETURN, true);
    Step();
    program->Input().InjectKey(SDLK_RETURN, false);
    ASSERT_TRUE(RunUntil([] { return !TextInputForm->Visible; }, 20));
  };
  buy(0, "2");
  buy(1, "1");
  EXPECT_EQ(store.CartCount, 3);
  EXPECT_EQ(store.CartTotal, 40);
  Click(Centre(store.BuyButton));
  ASSERT_TRUE(RunUntil([&] { return !server.MallPurchases.empty(); }, 50));
  EXPECT_EQ(test_support::Hex(std::string(1, '\x9F') + server.MallPurchases[0]), "9F 33 E9 03 02 00 EA 03 01 00");
  EXPECT_FALSE(store.Visible);
}

}  // namespace
}  // namespace shelltest
