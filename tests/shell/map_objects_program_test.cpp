// The real program, headless, in the demo town against the loopback server:
// the item the server lists beside the own character is dragged onto it
// with the mouse, asked for and granted (0x0F answered by 0x10) and lies in
// the bag; the horse the server gives the own character follows it when it
// walks away. Items gushing out of a spot (0xA9 211) land as ground items,
// unless the server takes one off the ground (0x35) while it still flies.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/qm_bytes.h"
#include "features/items/qm_itemform.h"
#include "features/map/pya_gushitem.h"
#include "gamedata/item_table.h"
#include "graphics/qm_menuhandler.h"
#include "program_loopback_fixture.h"
#include "scene/qm_scenectrl.h"
#include "support/views/items_view.h"
#include "support/views/map_view.h"
#include "ui/qm_noteform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class MapObjectsProgramTest : public ProgramLoopbackTest {
 protected:
  Tqm_GroundItem* TownItem() const {
    if (!GdItemManager) return nullptr;
    for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
      if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->ItemId == LoopbackServer::kDroppedItem) return g;
    return nullptr;
  }
  // A screen point near (x, y) where the window manager reports the object
  // under the mouse.
  std::optional<TPoint> PointOver(const TObject* object, int32_t x, int32_t y) {
    for (int32_t dy = 0; dy >= -60; dy -= 4)
      for (int32_t dx : {0, -4, 4, -8, 8}) {
        program->Input().InjectMouseMove(x + dx, y + dy);
        Step(2);
        if (qm_MenuHandler && qm_MenuHandler->Hover == object) return TPoint{x + dx, y + dy};
      }
    return std::nullopt;
  }
  int PickUpRequests() const {
    return static_cast<int>(std::count_if(server.Received.begin(), server.Received.end(),
                                          [](const loopback::Message& m) { return m.code == 0x0F; }));
  }
};

TEST_F(MapObjectsProgramTest, TheListedItemIsDraggedOntoTheOwnCharacterAndTheHorseFollowsIt) {
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == LoopbackServer::kTownMap && qm_SceneCtrl->SceneWait == 0 &&
           TownItem() && OwnMan() && OwnMan()->Horse;
  }));
  Tqm_Man* own = OwnMan();
  ASSERT_NE(qm_MapCtrl, nullptr);
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  Tqm_GroundItem* item = TownItem();
  EXPECT_EQ(item->X, LoopbackServer::kDroppedX);
  EXPECT_EQ(qm_Role1->CountItem(LoopbackServer::kDroppedItem), 0);

  // Press on the item, carry it onto the own character, let go.
  const std::optional<TPoint> onItem = PointOver(item, item->X - ox, item->Y - oy);
  ASSERT_TRUE(onItem.has_value()) << "the item is under the mouse somewhere near its point";
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, onItem->X, onItem->Y);
  Step(2);
  const std::optional<TPoint> onOwn = PointOver(own, own->X - ox, own->Y - oy - 10);
  ASSERT_TRUE(onOwn.has_value()) << "the own character is under the mouse over its figure";
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, onOwn->X, onOwn->Y);
  Step(2);
  ASSERT_TRUE(RunUntil([&] { return server.PickUps == 1 && TownItem() == nullptr; }));
  EXPECT_EQ(PickUpRequests(), 1);
  ASSERT_TRUE(RunUntil([&] { return qm_Role1->CountItem(LoopbackServer::kDroppedItem) == 1; }));

  // The horse stands behind the own character; the own character walks away
  // and the horse comes after it.
  Tqm_Horse* horse = own->Horse;
  EXPECT_EQ(horse->Kind, LoopbackServer::kOwnHorseKind - 1u);
  EXPECT_EQ(own->Riding, 0);
  // A click on the ground beside the own character.
  const int32_t fromX = own->X, fromY = own->Y;
  Click(TPoint{own->X - ox + 120, own->Y - oy + 40});
  ASSERT_TRUE(RunUntil([&] { return own->Action == 1; }, 200));
  ASSERT_TRUE(RunUntil([&] { return own->Action == 0 && horse->State == Tqm_Horse::kStanding; }, 1500))
      << "own at " << own->X << "," << own->Y << ", horse at " << horse->X << "," << horse->Y;
  EXPECT_GT(std::abs(own->X - fromX) + std::abs(own->Y - fromY), 60);
  EXPECT_GT(std::abs(horse->X - fromX) + std::abs(horse->Y - fromY), 30) << "the horse came along";
  EXPECT_LE(std::abs(horse->X - own->X), 80);
  EXPECT_LE(std::abs(horse->Y - own->Y), 80);

  program->Close();
  ASSERT_TRUE(RunUntil([&] { return program->Ended(); }));
  program->Shutdown();
  program.reset();
  server.DropClient();
}

// Ctrl names every ground item and draws it again on top: the name beside
// the picture takes the mouse. The belt pouch dropped on the own character
// widens the bag window before the weight test, also when that refuses.
TEST_F(MapObjectsProgramTest, CtrlNamesTheItemsAndTheBeltPouchWidensTheBag) {
  constexpr uint16_t kPouch = Tqm_GroundItem::kBeltPouch;
  server.GroundItems.push_back(
      {LoopbackServer::kTownMap, kPouch, 0, LoopbackServer::kDroppedX + 100, LoopbackServer::kDroppedY + 40, 0});
  Tqm_GroundItem* pouch = nullptr;
  ASSERT_TRUE(EnterQuietGame());
  ASSERT_TRUE(RunUntil([&] {
    if (!qm_SceneCtrl || qm_SceneCtrl->MapId != LoopbackServer::kTownMap || qm_SceneCtrl->SceneWait != 0 || !OwnMan())
      return false;
    const int32_t at = GdItemManager ? GdItemManager->Find(kPouch, 0, LoopbackServer::kDroppedX + 100,
                                                           LoopbackServer::kDroppedY + 40, 0, Tqm_GroundItem::kLying)
                                     : -1;
    pouch = at >= 0 ? GdItemManager->Items(at) : nullptr;
    return pouch != nullptr;
  }));
  Step(3);
  const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
  // The last pixels of the name's box, right of the picture.
  const auto nameBytes = static_cast<int32_t>(gamedata::ItemRecordOfId(kPouch).Name().size());
  ASSERT_GE(nameBytes, 4);
  const TPoint onName{pouch->X - 12 - ox + 8 * nameBytes - 2, pouch->Y - 8 - oy + 7};
  for (const bool ctrl : {false, true, false}) {
    SCOPED_TRACE(ctrl ? "Ctrl held" : "Ctrl up");
    program->Input().InjectKey(SDLK_LCTRL, ctrl);
    program->Input().InjectMouseMove(onName.X, onName.Y);
    Step(3);
    EXPECT_EQ(qm_MenuHandler->Hover == pouch, ctrl);
  }
  // Without Ctrl the item under the mouse alone writes its name, in green,
  // centred over it, on the presented frame.
  const auto greenOfLabel = [&] {
    int n = 0;
    const int32_t left = pouch->X - ox - 4 * nameBytes, top = pouch->Y - 8 - oy;
    for (int32_t y = top; y < top + 18; ++y)
      for (int32_t x = left; x < left + 8 * nameBytes; ++x)
        if (x >= 0 && x < 800 && y >= 0 && y < 600) n += program->Display().LastPixel(x, y) == 0x07E0;
    return n;
  };
  const int away = greenOfLabel();
  ASSERT_TRUE(PointOver(pouch, pouch->X - ox, pouch->Y - oy).has_value());
  EXPECT_GT(greenOfLabel(), away);

  ASSERT_NE(ItemsView().Inventory(), nullptr);
  ASSERT_EQ(ItemsView().Inventory()->Layout, 2);
  qm_Role1->FArmStrength = 0;
  qm_Role1->FConstitution = 0;
  Tqm_Man* own = OwnMan();
  const std::optional<TPoint> onItem = PointOver(pouch, pouch->X - ox, pouch->Y - oy);
  ASSERT_TRUE(onItem.has_value());
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, true, onItem->X, onItem->Y);
  Step(2);
  const std::optional<TPoint> onOwn = PointOver(own, own->X - ox, own->Y - oy - 10);
  ASSERT_TRUE(onOwn.has_value());
  program->Input().InjectMouseButton(SDL_BUTTON_LEFT, false, onOwn->X, onOwn->Y);
  Step(2);
  EXPECT_EQ(ItemsView().Inventory()->Layout, 1);
  EXPECT_EQ(qm_NoteForm->Notices.empty() ? std::string() : qm_NoteForm->Notices.back().text, "负重不足");
  EXPECT_EQ(PickUpRequests(), 0);
}

class GushItemsProgramTest : public ProgramLoopbackTest {
 protected:
  struct Item {
    uint16_t id, count;
    uint8_t kind;
    uint16_t x, y;
  };
  static std::string Record(const Item& i) {
    return PackWord(i.id) + PackWord(i.count) + std::string(1, static_cast<char>(i.kind)) + PackWord(i.x) +
           PackWord(i.y);
  }
  static bool Lies(const Item& i) {
    return GdItemManager && GdItemManager->Find(i.id, i.count, i.x, i.y, i.kind, Tqm_GroundItem::kLying) >= 0;
  }
};

TEST_F(GushItemsProgramTest, AnItemTakenAwayInTheAirNeverLands) {
  ASSERT_TRUE(EnterTownQuietly());
  const Tqm_Man& own = *OwnMan();
  const auto x = static_cast<uint16_t>(own.X), y = static_cast<uint16_t>(own.Y);
  const Item kept{1001, 2, 3, static_cast<uint16_t>(x + 60), y};
  const Item taken{1002, 4, 3, x, static_cast<uint16_t>(y + 60)};
  server.SendShort(0xA9,
                   std::string{static_cast<char>(211), 0} + PackWord(x) + PackWord(y) + Record(kept) + Record(taken));
  ASSERT_TRUE(RunUntil([] { return MapView().GushItems() != nullptr; }, 50));
  server.SendShort(0x35, Record(taken));
  // The flights take their time: the clock runs on until both are over.
  for (int i = 0; i < 400 && MapView().GushItems(); ++i) {
    clock->Advance(50);
    Step();
  }
  ASSERT_EQ(MapView().GushItems(), nullptr);
  EXPECT_TRUE(Lies(kept));
  EXPECT_FALSE(Lies(taken));
}

}  // namespace
}  // namespace shelltest
