// The real program, headless, against the loopback server: every modal
// window it opens here lets the player out, by its close button and by Esc,
// and afterwards the game takes the mouse and the keys again.
#include <functional>
#include <string>

#include "base/qm_bytes.h"
#include "features/npctalk/npctalk_module.h"
#include "features/npctalk/qm_talkform.h"
#include "features/pets/pets_module.h"
#include "features/pets/rf_petform.h"
#include "features/skills/pelk_highlevelskillrepair.h"
#include "features/skills/pelk_permitworkerform.h"
#include "features/skills/skills_module.h"
#include "features/trade/mib_store.h"
#include "features/trade/mib_store_form.h"
#include "features/trade/trade_module.h"
#include "gendata/events_scripts.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "loopback/loopback_server.h"
#include "program_loopback_fixture.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace shelltest {
namespace {

using loopback::LoopbackServer;

class ModalExitsProgramTest;

// One modal window: how the program opens it, the window while it is open
// and its close button.
struct ModalCase {
  const char* name;
  std::function<void(ModalExitsProgramTest&)> open;
  std::function<Tqm_GrBasic*()> window;
  std::function<Tqm_GrBasic*()> closeButton;
};

enum class WayOut { CloseButton, Escape };

class ModalExitsProgramTest : public ProgramLoopbackTest,
                              public ::testing::WithParamInterface<std::tuple<size_t, WayOut>> {
 public:
  void TalkToShopkeeper() {
    ASSERT_TRUE(RunUntil([] { return NPCManager && NPCManager->FindByMapId(gendata::kShopNpc); }));
    Tqm_NPC* master = NPCManager->FindByMapId(gendata::kShopNpc);
    master->DoSelect();
    ASSERT_TRUE(RunUntil([&] { return NpcTalkModule::Get().TalkForm && NpcTalkModule::Get().TalkForm->Visible; }));
    NpcTalkModule::Get().TalkForm->EndConversation();
    ASSERT_TRUE(
        RunUntil([&] { return TradeModule::Get().Mib_Store && TradeModule::Get().Mib_Store->GoodsCount == 3; }));
  }
  void PetCommand() {
    ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->Pet; }));
    qm_CommandForm->RunCommand(2017);
  }
  // 189/9: the players permitted on the own resource spot 7.
  void PermitList() { server.SendShort(0xBD, std::string(1, '\x09') + PackWord(7) + PackLong(20001)); }
  void RepairDeal() { server.SendRepairDeal(); }
};

template <class T>
Tqm_GrBasic* Shown(T* window) {
  return window && window->Visible ? window : nullptr;
}

const ModalCase kCases[] = {
    {"shop", [](ModalExitsProgramTest& t) { t.TalkToShopkeeper(); },
     [] { return Shown(TradeModule::Get().Mib_Store_Form); },
     [] { return static_cast<Tqm_GrBasic*>(TradeModule::Get().Mib_Store_Form->CloseButton); }},
    {"pet", [](ModalExitsProgramTest& t) { t.PetCommand(); }, [] { return Shown(PetsModule::Get().PetForm); },
     [] { return static_cast<Tqm_GrBasic*>(PetsModule::Get().PetForm->CloseButton); }},
    {"permit list", [](ModalExitsProgramTest& t) { t.PermitList(); },
     [] { return Shown(SkillsModule::Get().PermitWorkerForm); },
     [] { return static_cast<Tqm_GrBasic*>(SkillsModule::Get().PermitWorkerForm->CloseButton); }},
    {"repair", [](ModalExitsProgramTest& t) { t.RepairDeal(); },
     [] { return Shown(SkillsModule::Get().HighLevelSkillRepair); },
     [] { return static_cast<Tqm_GrBasic*>(SkillsModule::Get().HighLevelSkillRepair->CloseButton); }},
};

TEST_P(ModalExitsProgramTest, TheWindowClosesAndTheGameTakesInputAgain) {
  const ModalCase& c = kCases[std::get<0>(GetParam())];
  const WayOut way = std::get<1>(GetParam());
  SCOPED_TRACE(c.name);
  ASSERT_TRUE(EnterTownQuietly());
  c.open(*this);
  ASSERT_TRUE(
      RunUntil([&] { return c.window() && qm_MenuHandler->Modal && qm_MenuHandler->ModalRoot == c.window(); }, 300));
  Step(40);  // buttons take presses once their first look has ended
  if (way == WayOut::CloseButton) {
    Click(Centre(c.closeButton()));
  } else {
    program->Input().InjectKey(SDLK_ESCAPE, true);
    Step();
    program->Input().InjectKey(SDLK_ESCAPE, false);
    Step();
  }
  ASSERT_TRUE(RunUntil([&] { return !c.window() && !qm_MenuHandler->Modal; }, 100));
  // A click on the ground walks the own character again.
  Tqm_Man* own = OwnMan();
  const int32_t fromX = own->X;
  Click(TPoint{own->X - qm_MapCtrl->OriginX + 160, own->Y - qm_MapCtrl->OriginY + 40});
  EXPECT_TRUE(RunUntil([&] { return own->X != fromX; }, 300));
}

INSTANTIATE_TEST_SUITE_P(Windows, ModalExitsProgramTest,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kCases)),
                                            ::testing::Values(WayOut::CloseButton, WayOut::Escape)),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, WayOut>>& info) {
                           std::string name = kCases[std::get<0>(info.param)].name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name + (std::get<1>(info.param) == WayOut::Escape ? "_Esc" : "_Button");
                         });

}  // namespace
}  // namespace shelltest
