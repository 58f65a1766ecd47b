// The real program, headless, against the loopback game server: a newcomer
// opens the windows the demo's walk-through names, one after the other, by
// the keys and buttons a player uses (the talk window by a press on an NPC,
// the child care window and a battle by the server's messages, the bank's
// windows, the notice board and the grocer's stall after a walk to them
// through the crowd); each window finds every picture it asks for (the
// missing-picture record stays empty).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/qo_fight.h"
#include "features/auction/wex_sellsmainform.h"
#include "features/bank/wex_backhandle.h"
#include "features/bank/wex_bankhandle.h"
#include "features/bank/wex_bankitemform.h"
#include "features/bank/wex_bankreciveobjform.h"
#include "features/children/drel_childmenu.h"
#include "features/escort/wex_bodygaurd.h"
#include "features/items/qm_itemform.h"
#include "features/npctalk/qm_specialform.h"
#include "features/npctalk/qm_talkform.h"
#include "features/org/drel_channelsettings.h"
#include "features/org/drel_stoplisten.h"
#include "features/pets/rf_petform.h"
#include "features/trade/stall_forms.h"
#include "gendata/events_scripts.h"
#include "graphics/missing_pictures.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_tabbutton.h"
#include "platform/clock.h"
#include "program_loopback_fixture.h"
#include "support/views/auction_view.h"
#include "support/views/bank_view.h"
#include "support/views/children_view.h"
#include "support/views/escort_view.h"
#include "support/views/items_view.h"
#include "support/views/npctalk_view.h"
#include "support/views/org_view.h"
#include "support/views/pets_view.h"
#include "support/views/trade_view.h"
#include "ui/drel_notepop.h"
#include "ui/qm_commandform.h"
#include "ui/qm_newinfoform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_sysform.h"
#include "world/qm_gditemmanager.h"
#include "world/qm_grounditem.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_mapctrl.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace {

class WindowPicturesProgramTest : public ProgramLoopbackTest {
 protected:
  void Key(SDL_Keycode key) {
    program->Input().InjectKey(key, true);
    Step();
    program->Input().InjectKey(key, false);
    Step();
  }
  // The pictures noted missing since the record held `mark` of them.
  static std::vector<std::string> MissingSince(size_t mark) {
    const std::vector<std::string>& all = MissingPictures.Names();
    return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
  }
  void CommandPanelPage(int page) {
    if (!qm_CommandForm->Visible) CtrlKey(SDLK_4);
    RunUntil([] { return qm_CommandForm->Visible; }, 20);
    Click(Centre(qm_CommandForm->PageTabs[static_cast<size_t>(page)]));
  }
  // Presses the command at this index of a command panel page.
  void Command(int page, int index) {
    CommandPanelPage(page);
    Step(2);
    Click(Centre(qm_CommandForm->CommandButtons[static_cast<size_t>(index % Tqm_CommandForm::kColumns)]
                                               [static_cast<size_t>(index / Tqm_CommandForm::kColumns)]));
  }
  void SystemMenuEntry(int entry) {
    CtrlKey(SDLK_5);
    RunUntil([] { return qm_SysForm->Visible; }, 20);
    Click(Centre(qm_SysForm->Entries[static_cast<size_t>(entry)]));
  }
  // The windows the window manager shows now.
  static std::set<const Tqm_GrBasic*> ShownWindows() {
    std::set<const Tqm_GrBasic*> shown;
    for (int32_t i = 0; i < qm_MenuHandler->ZOrder.Count(); ++i)
      if (const Tqm_GrBasic* w = qm_MenuHandler->ZOrder.Items(i); w && w->Visible) shown.insert(w);
    return shown;
  }
  // The inventory (Ctrl+3) on its page 1..4, by the page's tab.
  void InventoryPage(int page) {
    CtrlKey(SDLK_3);
    RunUntil([] { return ItemsView().Inventory() && ItemsView().Inventory()->Visible; }, 20);
    if (Tqm_ItemForm* form = ItemsView().Inventory()) Click(Centre(form->Tabs[static_cast<size_t>(page)]));
  }
  // The channel colour window, from the line menu of the log in its panel
  // mode (a right click on the log's first line).
  void ChannelColours() {
    Tqm_NoteForm& log = *qm_NoteForm;
    if (log.PanelShown != 1) Click(Centre(log.ModeButton));
    RightClick(TPoint{log.Left + log.TextLeft + 20, log.Top + log.LineTop(0) + 5});
    const TDrel_NotePop& menu = *log.LineMenu;
    if (menu.Visible) Click(TPoint{menu.Left + 7 + 20, menu.Top + 12 + 18 * 2 + 8});  // 设定字型颜色
  }
  // Turns the talk window's pages until it asks its question.
  void TurnToQuestion() {
    Tqm_TalkForm* talk = NpcTalkView().TalkWindow();
    for (int i = 0; i < 20 && talk && talk->Visible && !talk->HasAnswers; ++i) {
      Tqm_Button* arrow = talk->UpperArrow->Visible ? talk->UpperArrow : talk->LowerArrow;
      const TRect r = arrow->ScreenRect();
      Click(TPoint{r.Left + 5, r.Top + 5});
      Step(30);
    }
  }
  // Clicks the talk window's answer of that text.
  void Answer(const std::string& text) {
    Tqm_TalkForm* talk = NpcTalkView().TalkWindow();
    for (int32_t i = 0; talk && talk->Visible && talk->HasAnswers && i < talk->AnswerCount; ++i)
      if (talk->Answers[static_cast<size_t>(i)] == text) {
        const TRect r = talk->AnswerRects[static_cast<size_t>(i)];
        Click(TPoint{r.Left + 4, (r.Top + r.Bottom) / 2});
        break;
      }
    Step(20);
  }
  // Turns the talk window's pages to its question and answers 告辞 (leave).
  void LeaveTalk() {
    TurnToQuestion();
    Answer("告辞");
  }
  // Esc until no window holds the game (four presses leave the control
  // panel as it was), then the side windows closed with their close boxes,
  // the topmost first.
  void CloseAll() {
    for (int i = 0; i < 4; ++i) Key(SDLK_ESCAPE);
    Step(5);
    for (int round = 0; round < 10; ++round) {
      Tqm_CloseButton* close = nullptr;
      for (int32_t i = qm_MenuHandler->ZOrder.Count() - 1; i >= 0 && !close; --i) {
        Tqm_GrBasic* form = qm_MenuHandler->ZOrder.Items(i);
        if (!form || !form->Visible) continue;
        for (int32_t c = 0; c < form->ChildCount && !close; ++c)
          if (auto* box = dynamic_cast<Tqm_CloseButton*>(form->Child(c)); box && box->Visible && box->Enabled)
            close = box;
      }
      if (!close) return;
      Click(Centre(close));
      clock->Advance(300);
      Step(5);
    }
  }
  static bool Standing() {
    const Tqm_Man* own = OwnMan();
    return own && ManManager->WalkState == -1 && own->Action == 0 && !qm_StageCtrl->MovePending;
  }
  // Holds the arrow keys toward the map point until the view shows it in
  // its middle part (or goes no further).
  void ScrollToward(int32_t x, int32_t y) {
    for (const bool across : {true, false}) {
      const auto key = [&]() -> SDL_Keycode {
        const int32_t at = across ? x - qm_MapCtrl->OriginX : y - qm_MapCtrl->OriginY;
        if (across) return at < 200 ? SDLK_LEFT : at > 600 ? SDLK_RIGHT : SDLK_UNKNOWN;
        return at < 180 ? SDLK_UP : at > 400 ? SDLK_DOWN : SDLK_UNKNOWN;
      };
      const SDL_Keycode held = key();
      if (held == SDLK_UNKNOWN) continue;
      program->Input().InjectKey(held, true);
      for (int i = 0; i < 100 && key() == held; ++i) {
        const int32_t ox = qm_MapCtrl->OriginX, oy = qm_MapCtrl->OriginY;
        Step();
        if (ox == qm_MapCtrl->OriginX && oy == qm_MapCtrl->OriginY) break;
      }
      program->Input().InjectKey(held, false);
      Step();
    }
  }
  // Walks the own character toward the map point by clicks on free ground
  // (beside no one of the crowd), the view following it, until it stands
  // within a cell of the point; false when it does not get there.
  bool WalkNear(int32_t x, int32_t y) {
    for (int n = 0; n < 15; ++n) {
      const Tqm_Man* own = OwnMan();
      if (std::abs(own->GetX() - x) <= 48 && std::abs(own->GetY() - y) <= 48 && Standing()) return true;
      ScrollToward(x, y);
      const TPoint p{std::clamp(x - qm_MapCtrl->OriginX, 60, 680), std::clamp(y - qm_MapCtrl->OriginY, 130, 400)};
      std::optional<TPoint> ground;
      for (const TPoint aside : {TPoint{0, 0}, TPoint{0, 40}, TPoint{0, -40}, TPoint{-40, 0}, TPoint{40, 0},
                                 TPoint{40, 40}, TPoint{-40, -40}, TPoint{0, 80}, TPoint{0, -80}, TPoint{80, 0},
                                 TPoint{-80, 0}, TPoint{80, -40}, TPoint{-80, 40}}) {
        const TPoint q{std::clamp(p.X + aside.X, 60, 680), std::clamp(p.Y + aside.Y, 130, 400)};
        program->Input().InjectMouseMove(q.X, q.Y);
        Step(2);
        if (!qm_MenuHandler->Hover) {
          ground = q;
          break;
        }
      }
      if (!ground) {
        ADD_FAILURE() << "no free ground near " << p.X << "," << p.Y << ": " << typeid(*qm_MenuHandler->Hover).name();
        return false;
      }
      Click(*ground);
      Step(20);
      RunUntil(Standing, 1500);
      program->Input().InjectMouseMove(400, 300);
      Step(2);
    }
    ADD_FAILURE() << "did not come near " << x << "," << y << ": at " << OwnMan()->GetX() << ","
                  << OwnMan()->GetY() << (Standing() ? ", standing" : ", moving");
    return false;
  }
  // A screen point near (x, y) where the window manager finds the object
  // under the mouse.
  std::optional<TPoint> PointOver(const TObject* object, int32_t x, int32_t y) {
    for (int32_t dy = 0; dy >= -60; dy -= 4)
      for (int32_t dx : {0, -4, 4, -8, 8}) {
        program->Input().InjectMouseMove(x + dx, y + dy);
        Step(2);
        if (qm_MenuHandler->Hover == object) return TPoint{x + dx, y + dy};
      }
    return std::nullopt;
  }
  // Walks up to the town NPC, clicks his name and waits for his talk.
  void TalkTo(int32_t object) {
    Tqm_NPC* npc = NPCManager->FindByMapId(object);
    if (!npc) return ADD_FAILURE() << "no NPC " << object;
    EXPECT_TRUE(WalkNear(npc->X + 48, npc->Y + 96)) << npc->Name;
    Step(60);  // past the NPC's click interval
    // His name, or else his figure, under the pointer.
    std::optional<TPoint> at = NpcNamePoint(*npc);
    program->Input().InjectMouseMove(at->X, at->Y);
    Step(3);
    if (qm_MenuHandler->Hover != npc) at = PointOver(npc, npc->X - qm_MapCtrl->OriginX, npc->Y - qm_MapCtrl->OriginY);
    if (!at) {
      ADD_FAILURE() << "the pointer does not find " << npc->Name << " at " << npc->X - qm_MapCtrl->OriginX << ","
                    << npc->Y - qm_MapCtrl->OriginY << ": "
                    << (qm_MenuHandler->Hover ? typeid(*qm_MenuHandler->Hover).name() : "nothing");
      return;
    }
    Click(*at);
    EXPECT_TRUE(RunUntil(
        [&] { return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible; }, 300))
        << npc->Name;
  }
  // The grocer's good laid out on his stall, or null.
  static Tqm_GroundItem* StallGood() {
    if (!GdItemManager) return nullptr;
    for (int32_t i = 0; i < GdItemManager->GetHighWater(); ++i)
      if (Tqm_GroundItem* g = GdItemManager->Items(i); g && g->OwnerKey == loopback::LoopbackServer::kStallKeeper)
        return g;
    return nullptr;
  }
  static bool LogHolds(const std::string& text) {
    for (int32_t i = 0; qm_NoteForm && i < qm_NoteForm->FullTextCount; ++i)
      if (qm_NoteForm->FullTexts[static_cast<size_t>(i)].find(text) != std::string::npos) return true;
    return false;
  }
  uint64_t crowdAhead = 0;
};

TEST_F(WindowPicturesProgramTest, EachWindowOfTheWalkThroughFindsItsPictures) {
  server.ServeLogin({});
  server.CrowdClock = [this] { return platform::MonotonicMs() + crowdAhead; };
  ASSERT_TRUE(StartAtLogin());
  Step(5);
  EXPECT_EQ(MissingSince(0), std::vector<std::string>{}) << "the news page and the login window";

  Tqm_StageCtrl* st = qm_StageCtrl;
  st->GatewayHost = GatewayAddress;
  st->GatewayPort = GatewayPortNumber;
  st->Login(LauncherAccount, LauncherPassword);
  ASSERT_TRUE(RunUntil([&] {
    return st->CurrentStage == Tqm_StageCtrl::kStageGame && qm_SceneCtrl &&
           qm_SceneCtrl->MapId == loopback::LoopbackServer::kTownMap && !qm_SceneCtrl->SceneWait;
  }));
  // The whole crowd has come (the later groups too).
  crowdAhead = 20000;
  ASSERT_TRUE(RunUntil([] { return ManManager->GetCount() > 25; }, 600));
  Step(30);
  EXPECT_EQ(MissingSince(0), std::vector<std::string>{}) << "the town, its crowd and NPCs";
  // "显示人名" (the names take the pointer), "人物置中" off (the view stays
  // where it is put).
  ASSERT_TRUE(SwitchOptions({5, Tqm_SpecialForm::kCentredRole}));

  // Each topic page of the guide (游戏资讯), each of the three pages of
  // 门派介绍: a click leaves a page (or turns to the next).
  for (int32_t topic = 0; topic < Tqm_NewInfoForm::kTopicCount; ++topic) {
    SCOPED_TRACE(Tqm_NewInfoForm::TopicTitle(topic));
    SystemMenuEntry(2);
    clock->Advance(300);
    Step(20);
    ASSERT_TRUE(qm_NewInfoForm && qm_NewInfoForm->Visible);
    const size_t mark = MissingPictures.Names().size();
    Tqm_NewInfoForm& guide = *qm_NewInfoForm;
    Click(TPoint{guide.Left + 30 + 100 * (topic % 2) + 10, guide.Top + 25 + 20 * (topic / 2) + 8});
    EXPECT_EQ(guide.Topic, topic);
    Click(Centre(guide.EnterButton));
    Step(5);
    for (int sub = 0; sub < (topic == 2 ? 3 : 1); ++sub) {
      EXPECT_EQ(guide.PageShown, 1) << "page " << sub + 1;
      EXPECT_EQ(MissingSince(mark), std::vector<std::string>{}) << "page " << sub + 1;
      Click(TPoint{400, 300});
      Step(5);
    }
    EXPECT_EQ(guide.PageShown, 0);
    Click(Centre(guide.CloseButton));
    CloseAll();
    RunUntil([] { return !qm_MenuHandler->Modal; }, 100);
  }

  // A case's window shows when shown() holds; without one, when a window
  // shows that did not before.
  struct Case {
    const char* window;
    std::function<void()> open;
    std::function<bool()> shown;
    std::function<void()> close = {};  // before the Esc presses
    // Opens the window the case's window is opened from (the windows this
    // shows are not the case's own).
    std::function<void()> from = {};
  };
  const auto page = [](int n) { return [n] { return qm_CommandForm->Visible && qm_CommandForm->Page() == n; }; };
  const auto inventory = [](int n) {
    return [n] {
      const Tqm_ItemForm* form = ItemsView().Inventory();
      return form && form->Visible && form->Page() == n;
    };
  };
  const auto lists = [] { return OrgView().DrelStopListen() && OrgView().DrelStopListen()->Visible; };
  const auto closeLists = [&] {
    if (OrgView().DrelStopListen()) Click(Centre(OrgView().DrelStopListen()->CloseButton));
  };
  const auto jobs = [] {
    return EscortView().BodyGaurdListCanSendForm() && EscortView().BodyGaurdListCanSendForm()->Visible;
  };
  const auto auction = [] {
    return AuctionView().AuctionWindow() && AuctionView().AuctionWindow()->Visible;
  };
  // The channel switches hold the game until they are answered and the
  // battle takes the town's place: the last two.
  const Case cases[] = {
      {"the martial skills sheet (Ctrl+1)", [&] { CtrlKey(SDLK_1); }, {}},
      {"the attribute sheet (Ctrl+2)", [&] { CtrlKey(SDLK_2); }, {}},
      {"the inventory's first page (Ctrl+3)", [&] { CtrlKey(SDLK_3); }, {}},
      {"the command panel's chat page", [&] { CommandPanelPage(1); }, page(1)},
      {"the command panel's fight page", [&] { CommandPanelPage(2); }, page(2)},
      {"the command panel's inner power page", [&] { CommandPanelPage(3); }, page(3)},
      {"the command panel's emote page", [&] { CommandPanelPage(4); }, page(4)},
      {"the command panel's organisation page", [&] { CommandPanelPage(5); }, page(5)},
      {"the command panel's service page", [&] { CommandPanelPage(6); }, page(6)},
      {"the system menu (Ctrl+5)", [&] { CtrlKey(SDLK_5); }, {}},
      {"the world map (Ctrl+M)", [&] { CtrlKey(SDLK_m); }, {}},
      {"the options (系统设定)", [&] { SystemMenuEntry(7); },
       [] { return NpcTalkView().SpecialWindow() && NpcTalkView().SpecialWindow()->Visible; },
       [&] {
         if (NpcTalkView().SpecialWindow()) Click(Centre(NpcTalkView().SpecialWindow()->CancelButton));
       }},
      {"the guide (游戏资讯)", [&] { SystemMenuEntry(2); }, [] { return qm_NewInfoForm && qm_NewInfoForm->Visible; },
       [&] {
         if (qm_NewInfoForm) Click(Centre(qm_NewInfoForm->CloseButton));
       }},
      {"the auction house (拍卖)",
       [&] {
         Command(6, 2);
         RunUntil(auction, 200);
       },
       auction,
       [&] {
         if (auction()) Click(Centre(AuctionView().AuctionWindow()->CloseButton));
         RunUntil([] { return AuctionView().AuctionWindow() == nullptr; }, 100);
       }},
      {"the pet window (Q宝状态)", [&] { Command(2, 17); },
       [] { return PetsView().PetForm() && PetsView().PetForm()->Visible; },
       [&] {
         if (PetsView().PetForm()) Click(Centre(PetsView().PetForm()->CloseButton));
       }},
      {"the collection backpack (系统背包)", [&] { Command(6, 22); },
       [] { return BankView().BackHandle() && BankView().BackHandle()->Form->Visible; },
       [&] {
         if (BankView().BackHandle()) Click(Centre(BankView().BackHandle()->Form->CloseButton));
       }},
      {"the talk window with the agency head's portrait",
       [&] {
         Step(60);  // past the NPC's click interval
         Click(NpcNamePoint(*NPCManager->FindByMapId(1)));
         RunUntil([] { return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible; }, 300);
       },
       [] { return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible; }, [&] { LeaveTalk(); }},
      {"the escort head's job list (接镖, 镖局包裹)",
       [&] {
         Answer("接镖");
         RunUntil([] { return NpcTalkView().TalkWindow()->Visible && NpcTalkView().TalkWindow()->HasAnswers; },
                  100);
         Answer("镖局包裹");
         RunUntil(jobs, 200);
       },
       jobs,
       {},
       [&] {
         Step(60);  // past the NPC's click interval
         Click(NpcNamePoint(*NPCManager->FindByMapId(1)));
         RunUntil([] { return NpcTalkView().TalkWindow() && NpcTalkView().TalkWindow()->Visible; }, 300);
         TurnToQuestion();
       }},
      // The town's services, each where a player finds it: the scholar's
      // notice board, the banker's deposit window and stored items, the
      // grocer's stall east of the square.
      {"the scholar's talk and the notice board",
       [&] {
         TalkTo(gendata::kNoticeBoardNpc);
         TurnToQuestion();
         RunUntil([] { return LogHolds("西门外野狼伤人"); }, 300);
       },
       [&] { return server.NoticeBoardRequests == 1 && LogHolds("西门外野狼伤人"); },
       [&] { RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300); }},
      {"the bank's deposit window (存放物品)",
       [&] {
         Answer("存放物品");
         RunUntil([] { return BankView().BankItemForm() && BankView().BankItemForm()->Visible; }, 300);
         // Each of its pages.
         for (size_t i = 0; BankView().BankItemForm() && i < BankView().BankItemForm()->Tabs.size(); ++i) {
           Tqm_Button* tab = BankView().BankItemForm()->Tabs[i];
           Click(Centre(tab));
           Step(5);
         }
       },
       [] { return BankView().BankItemForm() && BankView().BankItemForm()->Visible; },
       [&] {
         if (BankView().BankItemForm()) Click(Centre(BankView().BankItemForm()->CloseButton));
         RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300);
       },
       [&] {
         TalkTo(gendata::kBankNpc);
         TurnToQuestion();
       }},
      {"the bank's stored items (领取物品)",
       [&] {
         Answer("领取物品");
         RunUntil(
             [] { return BankView().BankReciveObjForm() && BankView().BankReciveObjForm()->Visible; }, 300);
       },
       [] { return BankView().BankReciveObjForm() && BankView().BankReciveObjForm()->Visible; },
       [&] {
         if (BankView().BankReciveObjForm())
           Click(Centre(BankView().BankReciveObjForm()->CloseButton));
         RunUntil([] { return qm_SceneCtrl->ActionCount == 0; }, 300);
       },
       [&] {
         TalkTo(gendata::kBankNpc);
         TurnToQuestion();
       }},
      {"the grocer's stall and its buying window",
       [&] {
         Tqm_GroundItem* good = StallGood();
         if (!good) return;
         const std::optional<TPoint> at =
             PointOver(good, good->X - qm_MapCtrl->OriginX, good->Y - qm_MapCtrl->OriginY);
         if (at) Click(*at);
         RunUntil([] { return TradeView().TimedStallBuyWindow() != nullptr; }, 300);
         // The pointer on the offered item: its description with its picture.
         if (const TK_StallTradeForm* form = TradeView().TimedStallBuyWindow()) {
           program->Input().InjectMouseMove(form->Left + 90, form->Top + 90);
           Step(5);
         }
       },
       [] { return TradeView().TimedStallBuyWindow() && TradeView().TimedStallBuyWindow()->Visible; },
       [&] {
         if (TradeView().TimedStallBuyWindow()) Click(Centre(TradeView().TimedStallBuyWindow()->CancelButton));
       },
       [&] {
         RunUntil([] { return StallGood() != nullptr; }, 300);
         // Along the town's road to below the stall.
         EXPECT_TRUE(WalkNear(loopback::LoopbackServer::kStallX, 720));
       }},
      {"the child care window and its portrait strip",
       [&] {
         server.SendOwnChild(static_cast<int32_t>(qm_Role1->FCharacterId));
         RunUntil([] { return ChildrenView().CareWindow() != nullptr; }, 50);
       },
       [] { return ChildrenView().CareWindow() && ChildrenView().CareWindow()->Visible; },
       [&] {
         if (ChildrenView().CareWindow()) Click(Centre(ChildrenView().CareWindow()->CloseButton));
       }},
      {"the refuse-to-hear list (拒听名单)", [&] { Command(1, 7); }, lists, closeLists},
      {"the friend list (设定好友名单)", [&] { Command(1, 8); }, lists, closeLists},
      {"the chat-channel switches", [&] { SystemMenuEntry(4); }, {}},
      {"the inventory's second page", [&] { InventoryPage(2); }, inventory(2)},
      {"the inventory's third page", [&] { InventoryPage(3); }, inventory(3)},
      {"the inventory's fourth page", [&] { InventoryPage(4); }, inventory(4)},
      {"the password change (修改密码)", [&] { SystemMenuEntry(1); }, {}},
      {"the leave-game question (离开游戏)", [&] { SystemMenuEntry(9); }, {}},
      {"the whisper-target window (传音入密)", [&] { Command(1, 1); }, {}},
      {"the channel switch choice (设定切换频道)", [&] { Command(1, 11); }, {}},
      {"the pet's growth points window",
       [&] {
         if (PetsView().PetForm()) Click(Centre(PetsView().PetForm()->PointButton));
       },
       {},
       {},
       [&] {
         Command(2, 17);
         clock->Advance(300);
         RunUntil([] { return PetsView().PetForm() && PetsView().PetForm()->Visible; }, 200);
         Step(20);
       }},
      {"the auction's batch window (拍卖)",
       [&] {
         if (auction()) Click(Centre(AuctionView().AuctionWindow()->SellButtons[0]));
       },
       {},
       {},
       [&] {
         Command(6, 2);
         clock->Advance(300);
         RunUntil(auction, 200);
         Step(20);
       }},
      {"the channel colours (设定字型颜色)", [&] { ChannelColours(); },
       [] { return OrgView().DrelSetNoteColor() && OrgView().DrelSetNoteColor()->Visible; }},
      {"the colour chooser",
       [&] {
         const TDrel_SetNoteColor& w = *OrgView().DrelSetNoteColor();
         Click(TPoint{w.Left + 120, w.Top + 72 + 20 * 6 + 5});  // 好友交谈
       },
       [] { return OrgView().DrelSelectColor() && OrgView().DrelSelectColor()->Visible; },
       {},
       [&] { ChannelColours(); }},
      {"a battle against the wolves with its command bar",
       [&] {
         server.StartDemoBattle();
         RunUntil([] { return QoFight && QoFight->CurCommand.Visible == 1 && QoFight->CurCommand.Stage == 1; });
         program->Input().InjectMouseMove(799, 300);  // both sides scrolled into view
         Step(20);
         program->Input().InjectMouseMove(400, 200);
       },
       [] { return qm_SceneCtrl->SceneKind == 2 && QoFight && QoFight->CurCommand.Visible == 1; }},
  };
  for (const Case& c : cases) {
    const size_t mark = MissingPictures.Names().size();
    if (c.from) c.from();
    const std::set<const Tqm_GrBasic*> before = ShownWindows();
    c.open();
    clock->Advance(300);  // a pressed entry's look ends, then it opens its window
    Step(20);
    bool opened = false;
    if (c.shown)
      opened = c.shown();
    else
      for (const Tqm_GrBasic* w : ShownWindows()) opened = opened || before.count(w) == 0;
    EXPECT_TRUE(opened) << c.window << " did not open";
    EXPECT_EQ(MissingSince(mark), std::vector<std::string>{}) << c.window;
    if (c.close) {
      c.close();
      clock->Advance(300);
    }
    CloseAll();
    RunUntil([] { return !qm_MenuHandler->Modal; }, 100);
    EXPECT_FALSE(qm_MenuHandler->Modal) << c.window << " still holds the game";
  }
}

}  // namespace
}  // namespace shelltest
