// The real program, headless, against the loopback game server, played the
// way a player plays the demo's main road: the password typed into the login
// window, the town crossed by clicks on the ground (the view following the
// own character, the arrow keys bringing places into view), a talk with the
// constable, a sale and a purchase in the shopkeeper's shop, a deposit at
// the bank with a typed amount, the chest opened and its note read, the west
// gate into the country and back, the house entered and left, and a chat
// line sent. Each step is checked by what the player sees and what the
// server received.
#include <SDL.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/qm_exitreason.h"
#include "base/qm_frameclock.h"
#include "battle/qm_qo.h"
#include "battle/qo_battlecmds.h"
#include "battle/qo_battlelink.h"
#include "battle/qo_fight.h"
#include "battle_steps.h"
#include "features/bank/pelk_storagewindows.h"
#include "features/crafting/mib_comchooseform2.h"
#include "features/crafting/mib_listboxes.h"
#include "features/items/qm_itemform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/org/drel_channelsettings.h"
#include "features/services/pelk_importantmes.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "gendata/events_objects.h"
#include "gendata/events_scripts.h"
#include "gendata/recipes.h"
#include "graphics/missing_pictures.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "program_loopback_fixture.h"
#include "protocol/qm_gameset.h"
#include "scene/mib_com.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "support/global_guard.h"
#include "support/views/bank_view.h"
#include "support/views/crafting_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/services_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_form.h"
#include "ui/drel_notepop.h"
#include "ui/qm_addbutton.h"
#include "ui/qm_channelpop.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_loginform.h"
#include "ui/qm_newroleform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_noteform2.h"
#include "ui/qm_okcancelform.h"
#include "ui/qm_sysform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_role.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

// The part of the screen where a click reaches the map: left of the side
// column, above the control panel, right of the message log's buttons (the
// log's text lies over the map and lets clicks through).
constexpr int32_t kClickLeft = 40, kClickRight = 700, kClickTop = 120, kClickBottom = 420;

class MainRoadProgramTest : public ProgramLoopbackTest {
 protected:
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    program->Input().InjectKey(key, false);
  }
  void Type(const std::string& text) { program->Input().InjectText(text); }
  // The scene shows the map and no longer waits for the server.
  static bool SceneShows(uint16_t map) {
    return qm_SceneCtrl && qm_SceneCtrl->MapId == map && !qm_SceneCtrl->SceneWait && !qm_SceneCtrl->ChangePending &&
           OwnMan() && OwnMan()->MapNo == map;
  }
  static TPoint OnScreen(int32_t x, int32_t y) { return TPoint{x - qm_MapCtrl->OriginX, y - qm_MapCtrl->OriginY}; }
  // The own character's foot point stands on the screen, with room for its
  // figure above it.
  static bool OwnOnScreen() {
    const Tqm_Man* own = OwnMan();
    if (!own || !qm_MapCtrl) return false;
    const TPoint p = OnScreen(own->GetX(), own->GetY());
    return p.X >= 0 && p.X < 800 && p.Y >= 100 && p.Y < 600;
  }
  static bool Standing() {
    const Tqm_Man* own = OwnMan();
    return own && ManManager->WalkState == -1 && own->Action == 0 && !qm_StageCtrl->MovePending;
  }
  // Frames in which the own character must stay on the screen.
  bool StepWatched(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      const bool changing = qm_SceneCtrl->ChangePending || qm_SceneCtrl->SceneWait || qm_SceneCtrl->SceneKind == 2;
      if (!changing && !OwnOnScreen()) {
        ADD_FAILURE() << "the own character left the screen: at " << OwnMan()->GetX() << "," << OwnMan()->GetY()
                      << ", view at " << qm_MapCtrl->OriginX << "," << qm_MapCtrl->OriginY;
        return false;
      }
    }
    return true;
  }
  // Holds the arrow keys toward the map point until it stands in the middle
  // of the screen (or the view goes no further), first across, then up or
  // down; true when it is within the clickable part.
  bool BringIntoView(int32_t x, int32_t y) {
    const auto key = [&](bool across) -> SDL_Keycode {
      const TPoint p = OnScreen(x, y);
      if (across) return p.X < 300 ? SDLK_LEFT : p.X > 500 ? SDLK_RIGHT : SDLK_UNKNOWN;
      return p.Y < 220 ? SDLK_UP : p.Y > 380 ? SDLK_DOWN : SDLK_UNKNOWN;
    };
    for (const bool across : {true, false}) {
      const SDL_Keycode held = key(across);
      if (held == SDLK_UNKNOWN) continue;
      program->Input().InjectKey(held, true);
      for (int i = 0; i < 100 && key(across) == held; ++i) {
        const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
        if (!StepWatched(1)) break;
        if (ox == qm_MapCtrl->OriginX && oy == qm_MapCtrl->OriginY) break;
      }
      program->Input().InjectKey(held, false);
      Step();
    }
    const TPoint p = OnScreen(x, y);
    return p.X >= kClickLeft && p.X <= kClickRight && p.Y >= kClickTop && p.Y <= kClickBottom;
  }
  // The scene leaves the map: a scene change or a battle.
  static bool Leaving(uint16_t map) {
    return qm_SceneCtrl->MapId != map || qm_SceneCtrl->ChangePending || qm_SceneCtrl->SceneWait ||
           qm_SceneCtrl->SceneKind == 2;
  }
  // Walks the own character to the map point by clicks on the ground: each
  // click within the clickable part of the screen, toward the point, until
  // the character stands there; it stays on the screen all the way. A walk
  // that ends elsewhere (onto a gate, into a battle) ends once ends() holds.
  bool WalkTo(int32_t x, int32_t y, const std::function<bool()>& ends = {}) {
    const uint16_t map = qm_SceneCtrl->MapId;
    TPoint last{-1, -1};
    for (int n = 0; n < 12; ++n) {
      if (ends && ends()) return true;
      if (Leaving(map)) break;
      const Tqm_Man* own = OwnMan();
      if (own->GetX() == x && own->GetY() == y && Standing()) return true;
      if (own->GetX() == last.X && own->GetY() == last.Y) break;  // the last click brought it no nearer
      last = TPoint{own->GetX(), own->GetY()};
      TPoint p = OnScreen(x, y);
      if (p.X < kClickLeft || p.X > kClickRight || p.Y < kClickTop || p.Y > kClickBottom) {
        BringIntoView(x, y);
        p = OnScreen(x, y);
      }
      p.X = std::clamp(p.X, kClickLeft, kClickRight);
      p.Y = std::clamp(p.Y, kClickTop, kClickBottom);
      // Where someone stands under the pointer, a little aside.
      bool free = false;
      for (const TPoint aside : {TPoint{0, 0}, TPoint{0, 40}, TPoint{0, -40}, TPoint{-40, 0}, TPoint{40, 40},
                                 TPoint{-40, -40}, TPoint{0, 80}, TPoint{0, -80}}) {
        const TPoint q{std::clamp(p.X + aside.X, kClickLeft, kClickRight),
                       std::clamp(p.Y + aside.Y, kClickTop, kClickBottom)};
        program->Input().InjectMouseMove(q.X, q.Y);
        Step(2);
        if (qm_MenuHandler->Hover) continue;
        // A click on the own character's own place does not move him.
        if (q.X + qm_MapCtrl->OriginX == own->GetX() && q.Y + qm_MapCtrl->OriginY == own->GetY()) continue;
        p = q;
        free = true;
        break;
      }
      if (!free) {
        ADD_FAILURE() << "no free ground to click near " << p.X << "," << p.Y;
        return false;
      }
      const TPoint target{p.X + qm_MapCtrl->OriginX, p.Y + qm_MapCtrl->OriginY};
      Click(p);
      // The walk: the character leaves, then stands again.
      for (int i = 0; i < 1500; ++i) {
        if (!StepWatched(1)) return false;
        if (OwnMan()->GetX() == target.X && OwnMan()->GetY() == target.Y && Standing()) break;
        if (Leaving(map)) break;
        if (i > 20 && Standing()) break;
      }
      // A gate's event asks for the scene change once the character stands on it.
      if (ends && RunUntil([&] { return ends() || Leaving(map); }, 25)) return RunUntil(ends, 600);
      // The pointer back in the middle of the map.
      program->Input().InjectMouseMove(500, 300);
      if (!Leaving(map) && !StepWatched(3)) return false;
    }
    if (ends && ends()) return true;
    const Tqm_Man* own = OwnMan();
    ADD_FAILURE() << "did not arrive at " << x << "," << y << ": at " << own->GetX() << "," << own->GetY()
                  << ", the view at " << qm_MapCtrl->OriginX << "," << qm_MapCtrl->OriginY;
    return false;
  }
  static Tqm_TalkForm* TalkForm() { return NpcTalkView().TalkWindow(); }
  static bool Talking(const Tqm_NPC* npc) { return TalkForm() && TalkForm()->Visible && TalkForm()->Partner == npc; }
  // Clicks the NPC's name, once the pointer finds him there; true when his
  // talk opens.
  bool Talk(Tqm_NPC* npc) {
    Step(60);  // past the NPC's click interval
    const TPoint at = NpcNamePoint(*npc);
    program->Input().InjectMouseMove(at.X, at.Y);
    Step(3);
    if (qm_MenuHandler->Hover != npc) {
      ADD_FAILURE() << "the pointer at " << at.X << "," << at.Y << " does not find " << npc->Name;
      return false;
    }
    Click(NpcNamePoint(*npc));
    return RunUntil([&] { return Talking(npc); }, 300);
  }
  // The page the talk window shows.
  static std::string ShownPage() {
    const Tqm_TalkForm& t = *TalkForm();
    return t.Page >= 0 && t.Page < Tqm_TalkForm::kPageCapacity ? t.Pages[static_cast<size_t>(t.Page)] : "";
  }
  // Presses the talk window's arrow until the talk ends or asks a question;
  // the pages shown on the way.
  std::vector<std::string> TurnPages() {
    std::vector<std::string> shown;
    for (int i = 0; i < 20 && TalkForm()->Visible && TalkForm()->AnswerCount == 0; ++i) {
      shown.push_back(ShownPage());
      Tqm_Button* arrow = TalkForm()->UpperArrow->Visible ? TalkForm()->UpperArrow : TalkForm()->LowerArrow;
      const TRect r = arrow->ScreenRect();
      Click(TPoint{r.Left + 5, r.Top + 5});
      Step(30);
    }
    return shown;
  }
  // Clicks the talk window's answer of that text.
  bool PressAnswer(const std::string& text) {
    if (!RunUntil([] { return TalkForm()->Visible && TalkForm()->AnswerCount > 0; }, 300)) return false;
    Step(2);
    for (int32_t i = 0; i < TalkForm()->AnswerCount; ++i) {
      if (TalkForm()->Answers[static_cast<size_t>(i)] != text) continue;
      const TRect r = TalkForm()->AnswerRects[static_cast<size_t>(i)];
      Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
      return true;
    }
    ADD_FAILURE() << "no answer " << text;
    return false;
  }
  static bool LogHolds(const std::string& text) {
    if (!qm_NoteForm) return false;
    for (int32_t i = 0; i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)].find(text) != std::string::npos) return true;
    return false;
  }
  // Runs frames until the whole text has been shown, in the message log or
  // piece by piece on the notice strip scrolling across its top.
  bool NoteRead(const std::string& text) {
    std::vector<bool> seen(text.size(), false);
    return RunUntil(
        [&] {
          if (LogHolds(text)) return true;
          if (!qm_NoteForm) return false;
          for (const Tqm_NoticeTicker::NoticePiece& piece : qm_NoteForm->NoticePieces()) {
            const size_t at = text.find(piece.text);
            if (piece.text.empty() || at == std::string::npos) continue;
            std::fill(seen.begin() + static_cast<long>(at), seen.begin() + static_cast<long>(at + piece.text.size()),
                      true);
          }
          return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
        },
        1500);
  }
  // The texts of the battle screen's top band and summary now.
  static std::vector<std::string> BattleTexts() {
    std::vector<std::string> texts;
    if (qm_Qo && QoFight)
      for (const TQo::InfoText& t : qm_Qo->ComposeBattleInfo().Texts) texts.push_back(t.Text);
    return texts;
  }
  static bool BattleShows(const std::string& start) {
    const std::vector<std::string> texts = BattleTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
  }
  // How far the server's crowd clock runs ahead of the real one (the
  // recovery ticks come on it).
  uint64_t crowdAhead = 0;
  test_support::ScopedGlobal<TBattleHooks> battleHooksGuard{BattleHooks};
  test_support::ScopedGlobal<TBattleAttackPace> paceGuard{BattleAttackPace, TBattleAttackPace{}};
  // The country's ore vein on the screen.
  static TPoint VeinOnScreen() { return OnScreen(22 * 48 + 28, 8 * 48 + 24); }
  // With the work kit handed over: walks from the town to the country's
  // mine and takes the pick from the bag (the work pointer 20).
  bool GoToTheVeinWithThePick() {
    return RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kMiningPick) == 1; }, 300) &&
           WalkTo(24, 720, [] { return SceneShows(LoopbackServer::kCountryMap); }) &&
           RunUntil([] { return SceneShows(LoopbackServer::kCountryMap) && Standing(); }, 300) &&
           WalkTo(22 * 48 + 24, 9 * 48 + 24) && BringIntoView(22 * 48, 8 * 48 - 40) &&
           UseFromBag(LoopbackServer::kMiningPick) && RunUntil([] { return qm_Cursor->CurrentCursor == 20; }, 20);
  }

  // Opens the inventory (Ctrl+3) on the page that holds the item and
  // right-presses its cell, as a player uses a work or compose tool; the
  // tool's use hides the inventory, so that the map lies open for the pick.
  bool UseFromBag(uint16_t id) {
    CtrlKey(SDLK_3);
    if (!RunUntil([] { return ItemsView().Inventory() && ItemsView().Inventory()->Visible; }, 20)) return false;
    for (int page = 1; page <= 4; ++page) {
      Click(Centre(ItemsView().Inventory()->Tabs[static_cast<size_t>(page)]));
      for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots) {
        if (slot->ShownId != id) continue;
        const TPoint at = Centre(slot);
        program->Input().InjectMouseMove(at.X, at.Y);
        Step(2);
        program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, at.X, at.Y);
        Step();
        program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, at.X, at.Y);
        return RunUntil([] { return !ItemsView().Inventory()->Visible; }, 5);
      }
    }
    ADD_FAILURE() << "no inventory cell shows item " << id;
    return false;
  }
  static TMib_Store* Store() { return TradeView().Shop(); }
  static TMib_Store_Form* StoreForm() { return TradeView().ShopWindow(); }
  // The shop's bag cell that shows the item.
  static TMib_ItemImage* BagCellOf(uint16_t id) {
    for (int i = 0; i < qm_Role1->UsedOf(1) && i < 20; ++i)
      if (qm_Role1->Slot(1, i).ItemId == id) return StoreForm()->BagCells[static_cast<size_t>(i)];
    return nullptr;
  }
};

TEST_F(MainRoadProgramTest, APlayerWalksTheMainRoad) {
  // ---- log in: the demo's switches name the account; the password is typed.
  server.ServeLogin({});
  server.CrowdClock = [this] { return platform::MonotonicMs() + crowdAhead; };
  // Only the fighters' own blows count in the battles; the wolves rest a
  // short while between two.
  server.DemoBlows = false;
  const uint64_t restMs = server.DemoRestMs;
  server.DemoRestMs = 3000;
  std::vector<std::string> params = ServerParams();
  params.resize(12);
  Tqm_StageCtrl* st = StartAtLogin(params);
  ASSERT_NE(st, nullptr);
  ASSERT_NE(qm_LoginForm, nullptr);
  program->Input().InjectMouseMove(500, 300);
  Type("road123");
  Step(2);
  EXPECT_EQ(qm_LoginForm->PasswordEditor->Text, "road123");
  // The role-creation account in place of the launcher's.
  Key(SDLK_TAB);
  for (size_t i = 0; i < std::string("tester").size(); ++i) Key(SDLK_BACKSPACE);
  Type(std::string(LoopbackServer::kNewRoleAccount));
  Step(2);
  // Enter in the account input goes on to the password; there it logs in.
  Key(SDLK_RETURN);
  Step(2);
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] { return qm_NewRoleForm && st->CurrentStage == Tqm_StageCtrl::kStageRoles; }));
  ASSERT_EQ(server.Logins.size(), 1u);
  EXPECT_EQ(server.Logins[0].account, LoopbackServer::kNewRoleAccount);
  EXPECT_EQ(server.Logins[0].password, "road123");

  // ---- the new role: the square's start place, a name, the pool spent.
  {
    SCOPED_TRACE("role creation");
    Tqm_NewRoleForm& f = *qm_NewRoleForm;
    Step(5);
    Click(TPoint{125, 121});  // the first circle of the start-place map
    EXPECT_EQ(f.StartPlace, 1305);
    // The preview figure goes through its standing, attacking and idle
    // actions; every picture of them is there.
    bool seen[7] = {};
    ASSERT_TRUE(RunUntil(
        [&] {
          seen[std::min<size_t>(f.PreviewAction, 6)] = true;
          return seen[2] && seen[3] && seen[4] && seen[5] && seen[6];
        },
        6000));
    EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());
    Click(Centre(f.NameEdit));
    Type(reinterpret_cast<const char*>(u8"行者"));
    Step(2);
    EXPECT_EQ(f.NameEdit->Text, "行者");
    Key(SDLK_TAB);
    Type("Feng");
    Step(2);
    EXPECT_EQ(f.NickEdit->Text, "Feng");
    for (int i = 0; f.PoolLeft > 0 && i < 40; ++i) {
      Click(Centre(f.PlusButtons[static_cast<size_t>(i % 7)]));
      Step(2);
    }
    ASSERT_EQ(f.PoolLeft, 0);
    Click(Centre(f.CreateButton));
    ASSERT_TRUE(RunUntil(
        [&] { return st->CurrentStage == Tqm_StageCtrl::kStageGame && SceneShows(LoopbackServer::kTownMap); }));
    EXPECT_EQ(server.RoleRecords.size(), 1u);
    EXPECT_EQ(OwnMan()->GetDisplayName(), "行者");
    EXPECT_EQ(OwnMan()->GetX(), LoopbackServer::kStartX);
    EXPECT_EQ(OwnMan()->GetY(), LoopbackServer::kStartY);
  }
  Step(60);  // the crowd comes; past the enter-game refusal interval
  ASSERT_TRUE(OwnOnScreen());
  EXPECT_GT(ManManager->GetCount(), 10);
  EXPECT_TRUE(NoteRead("新来的？有事可以密我。"));
  // The server's standing notice scrolls on the ticker.
  ASSERT_NE(ServicesView().PelkImportantMes(), nullptr);
  EXPECT_EQ(ServicesView().PelkImportantMes()->CurrentText, LoopbackServer::kImportantNotice);
  // ---- the options: a new account hides the names; the player shows them.
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名"

  // ---- five minutes of the server's recovery ticks: the role eats and
  // drinks, so that every tick may let its vitals recover.
  {
    SCOPED_TRACE("recovery ticks");
    for (int i = 0; i < 30; ++i) {
      const int ticks = server.RecoveryTicks;
      crowdAhead += LoopbackServer::kRecoveryPeriodMs;
      ASSERT_TRUE(RunUntil([&] { return server.RecoveryTicks > ticks; }, 50));
      Step();
    }
    EXPECT_GT(qm_Role1->FSatiety, 0);
    EXPECT_GT(qm_Role1->FWater, 0);
  }
  const uint32_t startMoney = qm_Role1->FMoney;
  ASSERT_EQ(startMoney, server.ShopMoney);

  // ---- the saber: dragged from the bag onto the weapon slot, it shows on
  // the figure that walks across the town (east along the square, then to
  // the constable's beat); taken off again with a right click on its slot.
  {
    SCOPED_TRACE("across the town with the saber");
    CtrlKey(SDLK_3);
    ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
    Step();
    Tqm_ItemImage* saber = nullptr;
    for (Tqm_ItemImage* slot : ItemsView().Inventory()->ItemSlots)
      if (slot->GetSlotItem().Id == 11001) saber = slot;
    Tqm_EquipImage* weapon = nullptr;
    for (Tqm_EquipImage* e : ItemsView().Inventory()->EquipSlots)
      if (e->Value == 6) weapon = e;
    ASSERT_NE(saber, nullptr);
    ASSERT_NE(weapon, nullptr);
    Drag(Centre(saber), Centre(weapon));
    ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemId == 11001 && qm_Role1->Equip[5].State == 0; }, 200));
    // The server reckons the attack with the saber's 30.
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FAttr41 == 30; }, 50));
    Click(Centre(ItemsView().Inventory()->CloseButton));
    ASSERT_TRUE(RunUntil([] { return !ItemsView().Inventory()->Visible; }, 20));
    const int32_t ox = qm_MapCtrl->OriginX;
    ASSERT_TRUE(WalkTo(1500, 720));
    EXPECT_GT(qm_MapCtrl->OriginX, ox) << "the view followed east";
    ASSERT_TRUE(WalkTo(1150, 980));
    EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());
    Step(40);
    CtrlKey(SDLK_3);
    ASSERT_TRUE(RunUntil([] { return ItemsView().Inventory()->Visible; }, 20));
    Step();
    RightClick(Centre(weapon));
    ASSERT_TRUE(RunUntil([] { return qm_Role1->Equip[5].ItemId == 0 && qm_Role1->CountItem(11001) == 1; }, 200));
    ASSERT_TRUE(RunUntil([] { return qm_Role1->FAttr41 == 0; }, 50));
    Click(Centre(ItemsView().Inventory()->CloseButton));
    ASSERT_TRUE(RunUntil([] { return !ItemsView().Inventory()->Visible; }, 20));
  }

  // ---- the constable: his talk in the talk window.
  {
    SCOPED_TRACE("the constable");
    Tqm_NPC* constable = NPCManager->FindByMapId(3);
    ASSERT_NE(constable, nullptr);
    ASSERT_TRUE(Talk(constable));
    const std::vector<std::string> pages = TurnPages();
    EXPECT_EQ(pages, (std::vector<std::string>{"我是本城的捕快，有事尽管报官。", "西门外的野狼伤了好几个人，小心。"}));
    ASSERT_TRUE(RunUntil([] { return !TalkForm()->Visible && qm_SceneCtrl->ActionCount == 0; }, 300));
  }

  // ---- the shopkeeper: a sale and a purchase, then the shop closed.
  {
    SCOPED_TRACE("the shop");
    Tqm_NPC* keeper = NPCManager->FindByMapId(gendata::kShopNpc);
    ASSERT_NE(keeper, nullptr);
    ASSERT_TRUE(WalkTo(keeper->X + 48, keeper->Y + 96));
    ASSERT_TRUE(Talk(keeper));
    TurnPages();
    ASSERT_TRUE(RunUntil([] { return StoreForm() && StoreForm()->Visible && Store() && Store()->GoodsCount == 3; }));
    ASSERT_TRUE(RunUntil([&] { return server.ShopWindowState == 2; }));
    const uint32_t money = qm_Role1->FMoney;
    Click(Centre(StoreForm()->SellTab));
    ASSERT_EQ(Store()->Mode, 1);
    TMib_ItemImage* sabre = BagCellOf(11001);
    ASSERT_NE(sabre, nullptr);
    Click(Centre(sabre));
    EXPECT_EQ(Store()->SellCount, 1);
    Click(Centre(StoreForm()->BuyTab));
    Click(Centre(StoreForm()->GoodsCells[0]));  // a helmet
    EXPECT_EQ(Store()->BuyCount, 1);
    Click(Centre(StoreForm()->ConfirmButton));
    ASSERT_TRUE(RunUntil([&] { return server.ShopDone == 1 && Store() && Store()->MayClose == 1; }));
    Step(5);
    EXPECT_EQ(server.ShopSales, 1);
    EXPECT_EQ(server.ShopPurchases, 1);
    EXPECT_EQ(server.ShopMoney, money + 150 - 200);
    EXPECT_EQ(qm_Role1->FMoney, server.ShopMoney);
    EXPECT_EQ(qm_Role1->CountItem(11001), 0);
    Step(40);  // the button's pressed look ends before it takes another press
    Click(Centre(StoreForm()->CloseButton));
    ASSERT_TRUE(RunUntil([&] { return !StoreForm() && server.ShopWindowState == 1; }));
    EXPECT_EQ(qm_SceneCtrl->ActionCount, 0);
  }

  // ---- the bank: money in, the amount typed.
  {
    SCOPED_TRACE("the bank");
    Tqm_NPC* banker = NPCManager->FindByMapId(gendata::kBankNpc);
    ASSERT_NE(banker, nullptr);
    ASSERT_TRUE(WalkTo(banker->X + 48, banker->Y + 96));
    ASSERT_TRUE(BringIntoView(banker->X, banker->Y - 80));
    ASSERT_TRUE(Talk(banker));
    TurnPages();
    const uint32_t money = qm_Role1->FMoney;
    const int32_t banked = server.BankMoney;
    ASSERT_TRUE(PressAnswer("存钱"));
    ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->Visible; }, 300));
    Type("300");
    Step(2);
    EXPECT_EQ(TextInputForm->Editor->Text, "300");
    Key(SDLK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return qm_Role1->FMoney == money - 300; }, 300));
    EXPECT_EQ(server.BankMoney, banked + 300);
    ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  }

  // ---- the chest: its item into the bag, its note read in full.
  {
    SCOPED_TRACE("the chest");
    Tqm_NPC* chest = NPCManager->FindByMapId(8);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(WalkTo(chest->X + 48, chest->Y));
    Step(60);
    const TPoint at = NpcNamePoint(*chest);
    program->Input().InjectMouseMove(at.X, at.Y);
    Step(3);
    ASSERT_EQ(qm_MenuHandler->Hover, chest);
    Click(at);
    ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(gendata::kChestItem) == 1; }, 300));
    EXPECT_EQ(server.ChestOpenings, 1);
    EXPECT_TRUE(NoteRead("你打开宝箱，找到了惊雷靴。"));
  }

  // ---- the west gate: into the country.
  {
    SCOPED_TRACE("the west gate");
    const int changes = server.MapChanges;
    ASSERT_TRUE(WalkTo(24, 720, [] { return SceneShows(LoopbackServer::kCountryMap); }));
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(LoopbackServer::kCountryMap); }));
    EXPECT_EQ(OwnMan()->GetX(), 360);
    EXPECT_EQ(OwnMan()->GetY(), 1464);
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    // The gate's arrival point lies clear of the message log at the left.
    EXPECT_GE(OnScreen(OwnMan()->GetX(), OwnMan()->GetY()).X - 24, qm_NoteForm->Left + qm_NoteForm->Width);
  }

  // ---- a battle won: the country's wolf catches the own character near the
  // road; the player fights with the command bar and the mouse until both
  // wolves have fallen, sees the win and the experience, and leaves. The
  // wolves' moves draw on the program's generator: it is set when the
  // battle is loaded, so that the battle does not hang on what the walk
  // through the town drew before it.
  const battle_steps::Frame frame{program.get(), &server};
  {
    SCOPED_TRACE("a battle won");
    ASSERT_TRUE(WalkTo(400, 1464, battle_steps::BattleLoaded));
    ASSERT_TRUE(RunUntil(battle_steps::BattleLoaded, 6000));
    ASSERT_EQ(server.BattlesStarted, 1);
    // The first battle comes with the server's word on how to fight it.
    EXPECT_TRUE(LogHolds(std::string("系统讯息: ") + LoopbackServer::kBattleTip));
    platform::GlobalRandom().SetState(7);
    const uint32_t experience = qm_Role1->FCombatExp;
    const size_t actionsBefore = server.BattleActions.size();
    // A click on a cell that the armed walk or attack does not reach gives
    // no command: the fighter keeps its turn, and a right press brings the
    // bar back.
    ASSERT_TRUE(battle_steps::WaitForOwnTurn(frame));
    for (const uint8_t command : {1, 2}) {
      SCOPED_TRACE("an unmarked cell clicked with command " + std::to_string(command));
      battle_steps::PressCommand(frame, command);
      ASSERT_EQ(QoFight->CurCommand.Kind, command);
      TPoint p{};
      ASSERT_TRUE(battle_steps::UnmarkedEmptyCell(p));
      const size_t walks = server.OwnWalks.size();
      battle_steps::ClickAt(frame, p);
      battle_steps::RunFrames(frame, 5);
      EXPECT_EQ(server.BattleActions.size(), actionsBefore);
      EXPECT_EQ(server.OwnWalks.size(), walks);
      EXPECT_EQ(QoFight->CurCommand.Kind, command);
      EXPECT_TRUE(QoFight->Players[0].ActionReady);
      battle_steps::RightClick(frame);
      EXPECT_TRUE(battle_steps::RunFramesUntil(frame, battle_steps::OwnTurn, 50));
    }
    std::vector<battle_steps::TurnDone> turns;
    ASSERT_TRUE(battle_steps::FightUntilOutcome(frame, 80, &turns));
    EXPECT_EQ(QoFight->ResultCode, 22);
    // The blows were clicks on the middle of the wolves' figures, from
    // whatever side the wolf stood: each aimed at the wolf's own cell, and
    // each side the blows came from had one by figure.
    std::vector<LoopbackServer::BattleActionRequest> own;
    for (size_t i = actionsBefore; i < server.BattleActions.size(); ++i)
      if (server.BattleActions[i].fighterId == OwnMan()->Id) own.push_back(server.BattleActions[i]);
    size_t attack = 0, byFigure = 0;
    std::set<std::string> sides, sidesByFigure;
    for (const battle_steps::TurnDone& t : turns) {
      if (t.kind != 'a') continue;
      ASSERT_LT(attack, own.size());
      const LoopbackServer::BattleActionRequest& sent = own[attack++];
      const std::string side = std::to_string(t.row - t.fromRow) + "," + std::to_string(t.col - t.fromCol);
      SCOPED_TRACE("wolf at " + side + " of the fighter" + (t.byFigure ? ", clicked on its figure" : ", on its cell"));
      EXPECT_EQ(sent.aimRow, t.row);
      EXPECT_EQ(sent.aimCol, t.col);
      byFigure += t.byFigure;
      sides.insert(side);
      if (t.byFigure) sidesByFigure.insert(side);
    }
    EXPECT_GE(byFigure, 3u);
    EXPECT_EQ(sidesByFigure, sides) << "wolves at " << ::testing::PrintToString(sides) << " of the fighter";
    EXPECT_FALSE(QoFight->Players[0].Fallen);
    ASSERT_TRUE(RunUntil([] { return BattleShows("按键盘任何键离开战场"); }, 200));
    EXPECT_TRUE(BattleShows("得到实战经验: 300")) << ::testing::PrintToString(BattleTexts());
    // "胜" over the own fighter, "负" over each fallen wolf.
    EXPECT_STREQ(QoFight->OutcomeMarkOf(QoFight->Players[0]), "胜");
    for (int32_t i = 0; i < QoFight->NpcCount; ++i) EXPECT_STREQ(QoFight->OutcomeMarkOf(QoFight->Npcs[i]), "负");
    EXPECT_EQ(qm_Role1->FCombatExp, experience + 300);
    Key(SDLK_SPACE);
    ASSERT_TRUE(battle_steps::WaitUntilBackOnMap(frame, LoopbackServer::kCountryMap, 300));
    ASSERT_EQ(server.BattleReports.size(), 1u);
    EXPECT_EQ(server.BattleReports[0].code, 0xE5);
    EXPECT_EQ(server.BattleReports[0].outcome, 222);  // a win; the key that leaves reports it at once
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    EXPECT_GT(server.RoleLife, 0);
    EXPECT_EQ(qm_Role1->FQi, server.RoleLife);
  }

  // ---- a battle escaped: once the wolves have rested they hunt again; the
  // player presses 逃跑 on the own turn, the server lets the fighter go, the
  // escape is reported and the own character is back on the map at once.
  {
    SCOPED_TRACE("a battle escaped");
    ASSERT_TRUE(RunUntil(battle_steps::BattleLoaded, 6000));
    ASSERT_EQ(server.BattlesStarted, 2);
    ASSERT_TRUE(battle_steps::WaitForOwnTurn(frame));
    battle_steps::PressCommand(frame, 10);
    ASSERT_TRUE(RunUntil([&] { return server.EscapeRequests == 1; }, 100));
    ASSERT_TRUE(battle_steps::WaitUntilBackOnMap(frame, LoopbackServer::kCountryMap, 100));
    ASSERT_EQ(server.BattleReports.size(), 2u);
    EXPECT_EQ(server.BattleReports[1].code, 0xE5);
    EXPECT_EQ(server.BattleReports[1].outcome, 6);
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    // The server tells the escape in the log.
    EXPECT_TRUE(NoteRead(std::string("系统讯息: ") + LoopbackServer::kEscapeNotice));
  }

  // ---- a battle lost: the wolves hunt once more; the player does nothing
  // until the own fighter falls, sees the defeat (the line with the seconds
  // left, "负" over the own fighter and "胜" over the wolves), leaves with a
  // key and is back with the life the server gives a fallen fighter.
  {
    SCOPED_TRACE("a battle lost");
    server.RoleLife = 60;  // the role comes weak to this fight: six bites fell it
    ASSERT_TRUE(RunUntil(battle_steps::BattleLoaded, 6000));
    ASSERT_EQ(server.BattlesStarted, 3);
    server.DemoRestMs = restMs;  // time enough to leave the country afterwards
    ASSERT_TRUE(RunUntil([] { return !QoFight || QoFight->Players[0].Fallen; }, 12000));
    ASSERT_TRUE(RunUntil(battle_steps::OutcomeDecided, 400));
    EXPECT_EQ(QoFight->ResultCode, 11);
    ASSERT_TRUE(RunUntil([] { return BattleShows("按键盘任何键离开战场 "); }, 200));
    const std::vector<std::string> texts = BattleTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
      return t.rfind("按键盘任何键离开战场 ", 0) == 0 && t.ends_with(" 秒");
    })) << ::testing::PrintToString(texts);
    EXPECT_FALSE(BattleShows("得到实战经验"));
    EXPECT_STREQ(QoFight->OutcomeMarkOf(QoFight->Players[0]), "负");
    for (int32_t i = 0; i < QoFight->NpcCount; ++i) EXPECT_STREQ(QoFight->OutcomeMarkOf(QoFight->Npcs[i]), "胜");
    const int ticksAtLoss = server.RecoveryTicks;
    Key(SDLK_SPACE);
    ASSERT_TRUE(battle_steps::WaitUntilBackOnMap(frame, LoopbackServer::kCountryMap, 300));
    ASSERT_EQ(server.BattleReports.size(), 3u);
    // A defeat of a lone fighter; the key that leaves reports it at once, as
    // the battle's own rules would.
    EXPECT_EQ(server.BattleReports[2].code, 0xE5);
    EXPECT_EQ(server.BattleReports[2].outcome, 111);
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    // The server's kill notice stands in the second log and among the
    // death notes.
    ASSERT_TRUE(RunUntil([] { return qm_NoteForm2 && qm_NoteForm2->LineCount > 0; }, 50));
    EXPECT_NE(std::find(qm_NoteForm2->Lines.begin(), qm_NoteForm2->Lines.end(), LoopbackServer::kLossNotice),
              qm_NoteForm2->Lines.end())
        << ::testing::PrintToString(qm_NoteForm2->Lines);
    // It is the second log's newest line, and the player sees it whole: the
    // line it is drawn on shows its green letters, and every pixel row of
    // the line shows its green or its blue backing (nothing of the notice
    // ticker or of the panel's chat strip over the foot of the log hides
    // any of it).
    {
      const Tqm_NoteForm2& log2 = *qm_NoteForm2;
      ASSERT_EQ(log2.Lines.back(), LoopbackServer::kLossNotice);
      const int32_t row = log2.LineCount - 1 - log2.TopLine;
      ASSERT_GE(row, 0);
      ASSERT_LT(row, log2.VisibleLines);
      Step(2);
      const int32_t x0 = log2.Left + log2.TextLeft, y0 = log2.Top + log2.LineTop(row);
      const int32_t x1 = std::min(800, x0 + 8 * static_cast<int32_t>(log2.Lines.back().size()));
      int green = 0, rowsShown = 0;
      for (int32_t y = y0; y < y0 + log2.LineHeight && y < 600; ++y) {
        bool shown = false;
        for (int32_t x = x0; x < x1; ++x) {
          const uint16_t c = DXDraw->Surface.Pixel(x, y);
          green += c == 0x07E0;
          shown = shown || c == 0x07E0 || c == 0x001F;
        }
        rowsShown += shown;
      }
      EXPECT_GT(green, 40) << "the kill notice on row " << row << " of the second log";
      EXPECT_EQ(rowsShown, log2.LineHeight) << "the kill notice on row " << row << " of the second log";
    }
    ASSERT_FALSE(qm_GameSet->DeathNotes.empty());
    EXPECT_EQ(qm_GameSet->DeathNotes.front().rfind(std::string(LoopbackServer::kLossNotice) + ":", 0), 0u);
    // A fifth of the maximum, and whatever a recovery tick that fell after
    // the loss gave back since.
    EXPECT_EQ(server.RoleLife, std::min(server.RoleMaxLife, server.RoleMaxLife / 5 + (server.RecoveryTicks - ticksAtLoss) *
                                                                                           server.RoleMaxLife * 3 / 10));
    EXPECT_EQ(qm_Role1->FQi, server.RoleLife);
    // The wolves' bites still on their way change nothing now.
    Step(100);
    EXPECT_EQ(qm_Role1->FQi, server.RoleLife);
    // Two recovery ticks: the qi gauge and the attribute sheet show the qi
    // coming back, three tenths of the maximum a tick.
    const auto shown = [] { return "气 " + std::to_string(qm_Role1->FQi) + "/" + std::to_string(qm_Role1->FMaxQi); };
    const int32_t fallen = server.RoleLife;
    for (int i = 1; i <= 2; ++i) {
      const int ticks = server.RecoveryTicks;
      crowdAhead += LoopbackServer::kRecoveryPeriodMs;
      ASSERT_TRUE(RunUntil([&] { return server.RecoveryTicks > ticks; }, 50));
      Step(2);
      EXPECT_EQ(qm_Role1->FQi, std::min(server.RoleMaxLife, fallen + i * server.RoleMaxLife * 3 / 10));
      EXPECT_EQ(qm_Role1->FQi, server.RoleLife);
      EXPECT_EQ(qm_ControlForm->GaugeValueText(2), shown());
      EXPECT_EQ(qm_ControlForm->ShownGaugeFill(2, 100),
                Tqm_ControlForm::GaugeFill(qm_Role1->FQi, qm_Role1->FMaxQi, 100));
    }
  }

  // ---- back to the town by the country's west edge, then into the house
  // north-east of the square and out again.
  {
    SCOPED_TRACE("the house");
    const int changes = server.MapChanges;
    ASSERT_TRUE(WalkTo(24, 1464, [] { return SceneShows(LoopbackServer::kTownMap); }));
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > changes && SceneShows(LoopbackServer::kTownMap); }));
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    EXPECT_GE(OnScreen(OwnMan()->GetX(), OwnMan()->GetY()).X - 24, qm_NoteForm->Left + qm_NoteForm->Width);
    ASSERT_TRUE(WalkTo(1224, 470));
    const int before = server.MapChanges;
    ASSERT_TRUE(WalkTo(1224, 404, [] { return SceneShows(LoopbackServer::kHouseMap); }));
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > before && SceneShows(LoopbackServer::kHouseMap); }));
    EXPECT_EQ(qm_SceneCtrl->SceneKind, 1);
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    // The room's foot lies behind the control panel: the panel collapsed and
    // its bars hidden first.
    Click(Centre(qm_ControlForm->CollapseButton));
    ASSERT_EQ(qm_ControlForm->Collapsed, 1);
    Step(40);
    // The channel list still pops up from its small arrow on the collapsed
    // panel, and a channel chosen there is taken.
    {
      const int32_t before = qm_ControlForm->ChannelButton.Value;
      const auto row = [](int32_t r) { return TPoint{qm_ChannelPop->Left + 40, qm_ChannelPop->Top + 14 + 18 * r + 8}; };
      Click(Centre(qm_ControlForm->ChannelPopButton));
      Step(2);
      ASSERT_NE(qm_ChannelPop, nullptr);
      Click(row(3));
      Step(2);
      EXPECT_EQ(qm_ControlForm->ChannelButton.Value, 3);
      Step(20);
      Click(Centre(qm_ControlForm->ChannelPopButton));
      Step(2);
      Click(row(before));
      Step(2);
      ASSERT_EQ(qm_ControlForm->ChannelButton.Value, before);
    }
    Click(Centre(qm_ControlForm->BarButton));
    ASSERT_EQ(qm_ControlForm->BarHidden, 1);
    Step(40);
    const int inside = server.MapChanges;
    const TPoint door = OnScreen(400, 550);
    program->Input().InjectMouseMove(door.X, door.Y);
    Step(2);
    EXPECT_EQ(qm_MenuHandler->Hover, nullptr);
    Click(door);
    ASSERT_TRUE(RunUntil([&] { return server.MapChanges > inside && SceneShows(LoopbackServer::kTownMap); }));
    EXPECT_EQ(OwnMan()->GetX(), 1224);
    EXPECT_EQ(OwnMan()->GetY(), 456);
    Step(5);
    EXPECT_TRUE(OwnOnScreen());
    Click(Centre(qm_ControlForm->CollapseButton));
    ASSERT_EQ(qm_ControlForm->Collapsed, 0);
    Step(40);
    Click(Centre(qm_ControlForm->BarButton));
    ASSERT_EQ(qm_ControlForm->BarHidden, 0);
  }

  // ---- a chat line: typed into the chat line and sent with Enter.
  {
    SCOPED_TRACE("the chat line");
    Click(Centre(qm_ControlForm->ChatEdit));
    Type(reinterpret_cast<const char*>(u8"一路平安"));
    Step(2);
    ASSERT_EQ(qm_ControlForm->ChatEdit->Text, "一路平安");
    const uint32_t last = qm_ControlForm->LastChatTime;
    RunUntil([&] { return qm_NowTime - last > 2100; });
    const size_t before = server.Received.size();
    Key(SDLK_RETURN);
    const auto sent = [&] {
      for (size_t i = before; i < server.Received.size(); ++i)
        if (server.Received[i].code == 0x04) return server.Received[i].payload;
      return std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return !sent().empty(); }));
    EXPECT_TRUE(sent().ends_with("一路平安"));
    EXPECT_TRUE(LogHolds(": 一路平安"));
    EXPECT_EQ(qm_ControlForm->ChatEdit->Text, "");
  }

  // ---- the channel colours: the log's line menu, 设定字型颜色, a channel,
  // the colour chooser answered by Enter, and Esc closes the colour window.
  {
    SCOPED_TRACE("the channel colours");
    Tqm_NoteForm& log = *qm_NoteForm;
    if (log.PanelShown != 1) Click(Centre(log.ModeButton));
    ASSERT_EQ(log.PanelShown, 1);
    const TPoint line{log.Left + log.TextLeft + 20, log.Top + log.LineTop(0) + 5};
    program->Input().InjectMouseMove(line.X, line.Y);
    Step(2);
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, true, line.X, line.Y);
    Step();
    program->Input().InjectMouseButton(SDL_BUTTON_RIGHT, false, line.X, line.Y);
    Step();
    ASSERT_TRUE(log.LineMenu->Visible);
    Click(TPoint{log.LineMenu->Left + 7 + 20, log.LineMenu->Top + 12 + 18 * 2 + 8});  // 设定字型颜色
    TDrel_SetNoteColor* window = OrgView().DrelSetNoteColor();
    ASSERT_TRUE(window && window->Visible);
    Click(TPoint{window->Left + 120, window->Top + 72 + 20 * 6 + 5});  // 好友交谈
    TDrel_SelectColor* chooser = OrgView().DrelSelectColor();
    ASSERT_TRUE(chooser && chooser->Visible);
    Key(SDLK_RETURN);
    Step(2);
    EXPECT_EQ(OrgView().DrelSelectColor(), nullptr);
    Key(SDLK_ESCAPE);
    Step(2);
    EXPECT_EQ(OrgView().DrelSetNoteColor(), nullptr);
    EXPECT_FALSE(qm_MenuHandler->Modal);
  }

  // Every picture the road showed was there.
  EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());

  // ---- an hour and more on the road: the server's idle limit (the demo's
  // hour) never ends a session while the client is connected; it counts
  // only once the client has gone.
  constexpr uint64_t kDemoIdleLimitMs = 3600 * 1000;
  const uint64_t sessionStart = platform::MonotonicMs();
  for (const uint64_t later : {uint64_t{0}, kDemoIdleLimitMs - 1, kDemoIdleLimitMs, 3 * kDemoIdleLimitMs}) {
    EXPECT_FALSE(server.IdleOver(sessionStart + later, kDemoIdleLimitMs)) << later;
  }
  Step(5);
  ASSERT_TRUE(server.HasClient());
  ASSERT_FALSE(program->Ended());
  // The session itself runs past the hour on the program's clock, five
  // seconds a frame: the client stays connected, the server's limit never
  // falls due, and the game clock keeps coming every 75 seconds.
  {
    SCOPED_TRACE("an hour on the road");
    const uint32_t clocks = server.ClockUpdates;
    const uint64_t start = platform::MonotonicMs();
    while (platform::MonotonicMs() - start < kDemoIdleLimitMs + 60000) {
      clock->Advance(5000);
      Step();
      ASSERT_FALSE(server.IdleOver(platform::MonotonicMs(), kDemoIdleLimitMs))
          << (platform::MonotonicMs() - start) / 1000 << " s into the hour";
      ASSERT_TRUE(server.HasClient());
      ASSERT_FALSE(program->Ended());
    }
    EXPECT_GE(server.ClockUpdates - clocks, kDemoIdleLimitMs / LoopbackServer::kClockPeriodMs);
  }

  // ---- leaving: 系统 → 离开游戏 → 确定 ends the program quietly with 0.
  {
    SCOPED_TRACE("leaving the game");
    platform::TakeShownDialogs();
    CtrlKey(SDLK_5);
    ASSERT_TRUE(RunUntil([] { return qm_SysForm && qm_SysForm->Visible; }, 20));
    Click(Centre(qm_SysForm->Entries[9]));
    clock->Advance(300);  // the entry's pressed look ends, then it asks
    ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Visible; }, 20));
    EXPECT_EQ(qm_OKCancelForm->Prompt, "确定要离开游戏？");
    Click(Centre(qm_OKCancelForm->OkButton));
    ASSERT_TRUE(RunUntil([&] { return program->Ended(); }, 100));
    EXPECT_TRUE(platform::TakeShownDialogs().empty());
    EXPECT_EQ(program->Shutdown(), 0);
    EXPECT_EQ(FailureExitCode(), 0);
    // The client gone, the server's time without a client starts.
    ASSERT_TRUE(test_support::PumpUntil([&] { return !server.HasClient(); }, [&] { server.Poll(); }, {}, 1000));
    const uint64_t gone = platform::MonotonicMs() + 3 * kDemoIdleLimitMs;
    EXPECT_FALSE(server.IdleOver(gone, kDemoIdleLimitMs));
    EXPECT_FALSE(server.IdleOver(gone + kDemoIdleLimitMs - 1, kDemoIdleLimitMs));
    EXPECT_TRUE(server.IdleOver(gone + kDemoIdleLimitMs, kDemoIdleLimitMs));
  }
}

// A newcomer smelts at the town's furnace: the tongs from the bag turn into
// the compose pointer over it; a press from afar is refused, one beside it
// opens the furnace's recipes; the iron's recipe is refused without ore and,
// with the ore the mine gives, goes to the server and brings the iron into
// the bag.
TEST_F(MainRoadProgramTest, ANewcomerComposesAtTheFurnace) {
  server.GiveWorkKit = true;
  server.ServeBattles = false;
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  ASSERT_TRUE(RunUntil(
      [] {
        return qm_Role1->CountItem(LoopbackServer::kMiningPick) == 1 &&
               qm_Role1->CountItem(LoopbackServer::kSmeltingTongs) == 1;
      },
      300));
  Tqm_NPC* furnace = NPCManager->FindByMapId(14);
  ASSERT_NE(furnace, nullptr);
  EXPECT_EQ(furnace->Number, gendata::kFurnaceNumber);
  // The tongs from the bag; away from the furnace the pointer stays 23,
  // on its name it turns 24. The name's point, once the pointer shows 24.
  const auto aimTongs = [&]() -> std::optional<TPoint> {
    if (!BringIntoView(furnace->X, furnace->Y - 80) || !UseFromBag(LoopbackServer::kSmeltingTongs)) return {};
    if (!RunUntil([] { return qm_Cursor->CurrentCursor == 23; }, 20)) return {};
    program->Input().InjectMouseMove(500, 300);
    Step(3);
    EXPECT_EQ(qm_Cursor->CurrentCursor, 23);
    const TPoint at = NpcNamePoint(*furnace);
    program->Input().InjectMouseMove(at.X, at.Y);
    if (!RunUntil([] { return qm_Cursor->CurrentCursor == 24; }, 20)) return {};
    EXPECT_EQ(qm_MenuHandler->Hover, furnace);
    return at;
  };
  {
    SCOPED_TRACE("from afar");
    ASSERT_TRUE(WalkTo(furnace->X + 240, furnace->Y));
    const std::optional<TPoint> at = aimTongs();
    ASSERT_TRUE(at);
    Click(*at);
    EXPECT_TRUE(NoteRead("距离太远，无法合成物品"));
    EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
    EXPECT_NE(qm_Cursor->CurrentCursor, 24);
  }
  {
    // The tongs in hand, the inventory opened again over the map: its key
    // only opens it; the first press on its close box puts the tongs back
    // (the press picks no place), the next one closes it.
    SCOPED_TRACE("the inventory over the tongs");
    ASSERT_TRUE(UseFromBag(LoopbackServer::kSmeltingTongs));
    const auto tongsState = [] {
      for (int i = 0; i < qm_Role1->UsedOf(3); ++i)
        if (qm_Role1->Slot(3, i).ItemId == LoopbackServer::kSmeltingTongs) return qm_Role1->Slot(3, i).State & 0x7F;
      return -1;
    };
    ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 23 && qm_Cursor->PickMode; }, 20));
    EXPECT_EQ(tongsState(), 4);
    Tqm_ItemForm& bag = *ItemsView().Inventory();
    CtrlKey(SDLK_3);
    ASSERT_TRUE(RunUntil([&] { return bag.Visible; }, 20));
    Step(20);
    CtrlKey(SDLK_3);
    Step(5);
    EXPECT_TRUE(bag.Visible);
    Click(Centre(bag.CloseButton));
    Step(2);
    EXPECT_EQ(qm_Cursor->CurrentCursor, 9);  // the close box's own pointer, the tongs' gone
    EXPECT_FALSE(qm_Cursor->PickMode);
    EXPECT_EQ(tongsState(), 0);
    EXPECT_TRUE(bag.Visible);
    Step(20);
    Click(Centre(bag.CloseButton));
    ASSERT_TRUE(RunUntil([&] { return !bag.Visible; }, 50));
  }
  // Beside the furnace the tongs on it open its recipes; the iron's row
  // chosen.
  ASSERT_TRUE(WalkTo(furnace->X + 48, furnace->Y));
  const auto chooseIron = [&]() -> TMib_ComChooseForm2* {
    const std::optional<TPoint> at = aimTongs();
    if (!at) return nullptr;
    Click(*at);
    if (!RunUntil([] { return CraftingView().RecipeWindow() != nullptr; }, 50)) return nullptr;
    TMib_ComChooseForm2& f = *CraftingView().RecipeWindow();
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(f.OpenItem, 41001);
    // The iron's row: a row's text starts 10 pixels below the list's top.
    int32_t row = -1;
    for (int32_t r = 0; r < f.RowCount() && row < 0; ++r)
      if (f.ProductIds[static_cast<size_t>(r)] == gendata::kSmeltedIron) row = r;
    EXPECT_GE(row, 0) << "the furnace does not list the iron";
    if (row < 0 || row >= TMib_ComChooseForm2::kPageSize) return nullptr;
    const TRect list = f.RecipeList->ScreenRect();
    Click(TPoint{list.Left + 20, list.Top + 10 + row * f.RecipeList->RowHeight + 9});
    if (!RunUntil([&] { return f.SelectedId == gendata::kSmeltedIron; }, 20)) return nullptr;
    EXPECT_GE(f.MaterialList->Items.size(), 2u);
    if (f.MaterialList->Items.size() >= 2) {
      EXPECT_EQ(f.MaterialList->Items[1], "需要原料: 铁矿石x1");
    }
    return &f;
  };
  {
    SCOPED_TRACE("without ore");
    TMib_ComChooseForm2* chosen = chooseIron();
    ASSERT_NE(chosen, nullptr);
    // Without ore the press is refused and nothing goes out.
    ASSERT_EQ(qm_Role1->CountItem(gendata::kIronOre), 0);
    Click(Centre(chosen->CraftButton));
    EXPECT_TRUE(NoteRead("原料不够"));
    EXPECT_TRUE(server.CraftRequests.empty());
    ASSERT_EQ(CraftingView().RecipeWindow(), chosen);
    // 取消 closes the window, the recipe still chosen (the recipe's lines
    // reach down over the button).
    Step(20);
    Click(Centre(chosen->CloseButton));
    ASSERT_TRUE(RunUntil([] { return CraftingView().RecipeWindow() == nullptr; }, 20));
    EXPECT_FALSE(qm_MenuHandler->Modal);
  }

  // With the ore the mine gives, the recipe's record goes to the server,
  // the ore leaves the bag and the iron comes in.
  server.SendCraftKit();
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(gendata::kIronOre) == LoopbackServer::kCraftKitCount; }, 200));
  TMib_ComChooseForm2* form = chooseIron();
  ASSERT_NE(form, nullptr);
  Click(Centre(form->CraftButton));
  ASSERT_TRUE(RunUntil([&] { return server.CraftRequests.size() == 1; }, 50));
  ASSERT_GE(server.CraftRequests[0].size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(server.CraftRequests[0][0]) | static_cast<uint8_t>(server.CraftRequests[0][1]) << 8,
            gendata::kSmeltingRecord);
  EXPECT_EQ(CraftingView().RecipeWindow(), nullptr);
  EXPECT_FALSE(qm_MenuHandler->Modal);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(gendata::kSmeltedIron) == 1; }, 200));
  EXPECT_EQ(qm_Role1->CountItem(gendata::kIronOre), LoopbackServer::kCraftKitCount - 1);
  EXPECT_TRUE(NoteRead("得到 精铁"));
  EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());
}

// A newcomer digs ore at the country's mine: the pick from the bag, the
// pointer over the ore vein turns into the work pointer, a press starts the
// digging and each cycle brings an ore.
TEST_F(MainRoadProgramTest, ANewcomerDigsOreAtTheMine) {
  server.GiveWorkKit = true;
  server.ServeBattles = false;
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(GoToTheVeinWithThePick());
  // Beside the vein the pointer stays 20; over its stone it turns 21.
  const TPoint vein = VeinOnScreen();
  program->Input().InjectMouseMove(vein.X - 100, vein.Y);
  Step(3);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 20);
  program->Input().InjectMouseMove(vein.X, vein.Y);
  ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 21; }, 20));
  EXPECT_EQ(MibDraw->HitDecorationId, 3555);
  // The vein holds ore: it shows itself where it is picked, not the
  // dug-out stone a cell lower.
  const TMib_Com* veinKind = nullptr;
  for (int32_t slot = 0; slot < TMib_Draw::kDecoKindCount && !veinKind; ++slot)
    if (const TMib_Com* kind = MibDraw->Kind(slot); kind && kind->Id == 3555) veinKind = kind;
  ASSERT_NE(veinKind, nullptr);
  EXPECT_EQ(veinKind->Replaced, 0);
  Click(vein);
  ASSERT_TRUE(RunUntil([&] { return !server.GatherRequests.empty(); }, 100));
  EXPECT_TRUE(NoteRead("挖矿..."));
  const LoopbackServer::GatherRequest start = server.GatherRequests.front();
  EXPECT_EQ(start.action, 1);
  EXPECT_EQ(start.kind, 3);
  EXPECT_EQ(start.tool, LoopbackServer::kMiningPick);
  EXPECT_EQ(qm_Cursor->CurrentCursor, 22);
  // Every eight seconds of digging asks for a further cycle, which brings
  // an ore into the bag.
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(LoopbackServer::kMineOre) >= 2; }, 1500));
  ASSERT_GE(server.GatherRequests.size(), 3u);
  for (size_t i = 1; i < server.GatherRequests.size(); ++i) {
    EXPECT_EQ(server.GatherRequests[i].action, 2);
    EXPECT_EQ(server.GatherRequests[i].spot, start.spot);
  }
  // A click on the ground ends the work.
  const size_t asked = server.GatherRequests.size();
  Click(TPoint{vein.X + 150, vein.Y + 120});
  ASSERT_TRUE(RunUntil([&] { return server.GatherRequests.size() > asked; }, 50));
  EXPECT_EQ(server.GatherRequests.back().action, 3);
  EXPECT_NE(qm_Cursor->CurrentCursor, 22);
  EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());
}

// With automatic reconnection on, a link lost while digging by hand logs in
// again instead of ending the client: the server's posture (digging) marks
// the work to resume, and the new login stands where the role stood, at the
// mine, at work (only automatic work digs on by itself).
TEST_F(MainRoadProgramTest, ALostLinkWhileDiggingLogsInAgainAtTheMine) {
  server.GiveWorkKit = true;
  server.ServeBattles = false;
  ASSERT_NE(EnterTown(), nullptr);
  Tqm_SpecialForm* form = OpenOptionsFromSystemMenu();
  ASSERT_NE(form, nullptr);
  TurnReconnectOn(*form, "again55");
  ASSERT_TRUE(GoToTheVeinWithThePick());
  program->Input().InjectMouseMove(VeinOnScreen().X, VeinOnScreen().Y);
  ASSERT_TRUE(RunUntil([] { return qm_Cursor->CurrentCursor == 21; }, 20));
  Click(VeinOnScreen());
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->State == 5; }, 100));
  const int32_t x = OwnMan()->GetX(), y = OwnMan()->GetY();
  platform::TakeShownDialogs();
  server.DropClient();
  ASSERT_TRUE(RunUntil([&] { return server.Logins.size() == 2 || program->Ended(); }));
  ASSERT_FALSE(program->Ended());
  EXPECT_EQ(qm_StageCtrl->Reconnect.Kind, 2);
  ASSERT_TRUE(RunUntil([] { return qm_StageCtrl->CurrentStage == Tqm_StageCtrl::kStageGame &&
                                   SceneShows(LoopbackServer::kCountryMap); }, 600));
  Step(5);
  EXPECT_TRUE(platform::TakeShownDialogs().empty());
  EXPECT_FALSE(program->Ended());
  EXPECT_EQ(OwnMan()->GetX(), x);
  EXPECT_EQ(OwnMan()->GetY(), y);
  EXPECT_FALSE(qm_StageCtrl->Reconnect.Resuming());
  // The role is at the work taken up: the games hall waits for an idle role.
  qm_CommandForm->RunCommand(2021);
  EXPECT_TRUE(NoteRead("目前状态无法使用"));
}

// The meadow north of the country's road is an encounter place: walking to
// and fro on it, the own character starts up the hare after some way (the
// first roll after 800 pixels, then every 50), its line in the log.
TEST_F(MainRoadProgramTest, WalkingOnTheMeadowStartsUpTheHare) {
  server.ServeBattles = false;
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(WalkTo(24, 720, [] { return SceneShows(LoopbackServer::kCountryMap); }));
  ASSERT_TRUE(RunUntil([] { return SceneShows(LoopbackServer::kCountryMap) && Standing(); }, 300));
  const std::string hare = "草丛里窜出一只野兔，一溜烟跑远了。";
  ASSERT_FALSE(LogHolds(hare));
  // The meadow: the place of 480 x 288 pixels round the corner of cell
  // (14, 24), pixels 432-911 across and 1008-1295 down.
  const auto startedUp = [&] {
    if (LogHolds(hare)) return true;
    for (const Tqm_NoticeTicker::NoticePiece& piece : qm_NoteForm->NoticePieces())
      if (piece.text.size() > 2 && hare.find(piece.text) != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(WalkTo(10 * 48 + 24, 23 * 48 + 24, startedUp));
  // Each stop after 50 pixels rolls: two in five pass the place's chance
  // and half of those the repelling, so sixty stops miss it all only about
  // once in a million runs.
  for (int n = 0; n < 60 && !startedUp(); ++n) WalkTo((n % 2 ? 10 : 17) * 48 + 24, 23 * 48 + 24, startedUp);
  EXPECT_TRUE(NoteRead(hare));
  EXPECT_EQ(qm_SceneCtrl->MapId, LoopbackServer::kCountryMap);
}

// The grocer's stall stands in the town each time the own character is
// there: gone in the country (the map change clears the stalls in view),
// there again once the country's west edge leads back into the town.
TEST_F(MainRoadProgramTest, TheGrocersStallIsBackWhenTheTownIs) {
  server.ServeBattles = false;
  const auto stallGood = [] {
    if (!GdItemManager) return false;
    for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
      if (const Tqm_GroundItem* g = GdItemManager->Items(i); g && g->OwnerKey == LoopbackServer::kStallKeeper)
        return true;
    return false;
  };
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(RunUntil(stallGood, 300));
  ASSERT_TRUE(WalkTo(24, 720, [] { return SceneShows(LoopbackServer::kCountryMap); }));
  ASSERT_TRUE(RunUntil([] { return SceneShows(LoopbackServer::kCountryMap) && Standing(); }, 300));
  EXPECT_FALSE(stallGood());
  ASSERT_TRUE(WalkTo(24, 1464, [] { return SceneShows(LoopbackServer::kTownMap); }));
  EXPECT_TRUE(RunUntil([&] { return SceneShows(LoopbackServer::kTownMap) && stallGood(); }, 300));
}

// A right press cancels the pick of a tool from the bag: the pick or the
// tongs are free in the bag again, and the next use arms them again.
TEST_F(MainRoadProgramTest, ARightPressGivesTheToolOfAPickBack) {
  server.GiveWorkKit = true;
  server.ServeBattles = false;
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(RunUntil(
      [] {
        return qm_Role1->CountItem(LoopbackServer::kMiningPick) == 1 &&
               qm_Role1->CountItem(LoopbackServer::kSmeltingTongs) == 1;
      },
      300));
  // The state of the tool's bag slot (4 while a work holds it).
  const auto toolState = [](uint16_t id) {
    for (int i = 0; i < qm_Role1->UsedOf(3); ++i)
      if (qm_Role1->Slot(3, i).ItemId == id) return qm_Role1->Slot(3, i).State & 0x7F;
    return -1;
  };
  struct Case {
    uint16_t tool;
    int32_t cursor;
  };
  for (const Case& c : {Case{LoopbackServer::kMiningPick, 20}, Case{LoopbackServer::kSmeltingTongs, 23}}) {
    SCOPED_TRACE(c.tool);
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(UseFromBag(c.tool));
      ASSERT_TRUE(RunUntil([&] { return qm_Cursor->CurrentCursor == c.cursor; }, 20));
      EXPECT_EQ(toolState(c.tool), 4);
      RightClick(TPoint{400, 200});
      EXPECT_EQ(qm_Cursor->CurrentCursor, 0);
      EXPECT_EQ(toolState(c.tool), 0);
    }
  }
}

// A newcomer stores the helmet in the strong box at the keeper by the west
// road (the page's tab, the cell's description, the fee question) and takes
// it back with the box's code.
TEST_F(MainRoadProgramTest, ANewcomerStoresAnItemInTheStrongBoxAndTakesItBack) {
  constexpr uint16_t kHelmet = 13001;
  ASSERT_NE(EnterTown(), nullptr);
  ASSERT_TRUE(SwitchOptions({5}));  // "显示人名": the names take the pointer
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kHelmet) == 1; }, 300));
  Tqm_NPC* keeper = NPCManager->FindByMapId(gendata::kStrongBoxNpc);
  ASSERT_NE(keeper, nullptr);
  ASSERT_TRUE(WalkTo(keeper->X + 48, keeper->Y + 96));
  ASSERT_TRUE(BringIntoView(keeper->X, keeper->Y - 80));

  // ---- storing: the keeper's answer opens the window of the own bags.
  ASSERT_TRUE(Talk(keeper));
  TurnPages();
  ASSERT_TRUE(PressAnswer("存入物品"));
  ASSERT_TRUE(RunUntil([] { return BankView().PelkSaveStuffForm() && BankView().PelkSaveStuffForm()->Visible; }, 300));
  TPelk_SaveStuffForm& box = *BankView().PelkSaveStuffForm();
  int page = 0;
  for (int p = 1; p <= 4 && page == 0; ++p)
    for (int i = 0; i < qm_Role1->UsedOf(p); ++i)
      if (qm_Role1->Slot(p, i).ItemId == kHelmet) page = p;
  ASSERT_GT(page, 0);
  Click(Centre(box.Tabs[static_cast<size_t>(page - 1)]));
  ASSERT_EQ(box.Tab, page);
  TPelk_ItemImageForStrongBox* cell = nullptr;
  for (TPelk_ItemImageForStrongBox* c : box.Cells)
    if (!cell && c->Picture == kHelmet) cell = c;
  ASSERT_NE(cell, nullptr) << "no cell shows the helmet";
  // The mouse rests on it: its description shows.
  const TPoint at = Centre(cell);
  program->Input().InjectMouseMove(at.X, at.Y);
  Step(2);
  clock->Advance(450);
  ASSERT_TRUE(RunUntil([] { return qm_MenuHandler->Popup != nullptr; }, 20));
  const uint32_t money = qm_Role1->FMoney;
  Click(at);
  ASSERT_TRUE(RunUntil([] { return qm_OKCancelForm && qm_OKCancelForm->Asking(); }, 100));
  EXPECT_EQ(qm_OKCancelForm->Prompt, "玄铁头盔 此物品储存的费用共要20元请问您愿意储存吗");
  Click(Centre(qm_OKCancelForm->OkButton));
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kHelmet) == 0; }, 100));
  EXPECT_EQ(qm_Role1->FMoney, money - LoopbackServer::kStrongBoxFee);
  ASSERT_EQ(server.StrongBoxItems.size(), 1u);
  EXPECT_EQ(server.StrongBoxItems[0].id, kHelmet);
  Click(Centre(box.CloseButton));
  ASSERT_TRUE(RunUntil([] { return BankView().PelkSaveStuffForm() == nullptr; }, 20));
  EXPECT_FALSE(qm_MenuHandler->Modal);

  // ---- taking back: the box's list, the helmet's row, the code.
  ASSERT_TRUE(RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300));
  ASSERT_TRUE(Talk(keeper));
  TurnPages();
  ASSERT_TRUE(PressAnswer("提领物品"));
  ASSERT_TRUE(RunUntil([] { return NpcTalkView().TextWindow() && NpcTalkView().TextWindow()->Visible; }, 300));
  Step(2);
  const TRect row = NpcTalkView().TextWindow()->DrawnRowRect(0);
  Click(TPoint{row.Left + 4, (row.Top + row.Bottom) / 2});
  ASSERT_TRUE(RunUntil([] { return BankView().PelkApplyStrongBox() && BankView().PelkApplyStrongBox()->Visible; }, 50));
  Type(gendata::kStrongBoxCode);
  Step(2);
  Key(SDLK_RETURN);
  ASSERT_TRUE(RunUntil([] { return qm_Role1->CountItem(kHelmet) == 1; }, 100));
  EXPECT_TRUE(server.StrongBoxItems.empty());
  EXPECT_TRUE(NoteRead("已成功提领出:玄铁头盔"));
  // The keeper, both windows and the helmet's picture were all found.
  EXPECT_EQ(MissingPictures.Count(), 0) << ::testing::PrintToString(MissingPictures.Names());
}

}  // namespace
}  // namespace shelltest
