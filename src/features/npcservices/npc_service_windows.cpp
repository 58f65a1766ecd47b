// The services that open a feature window, sometimes after a short test.
#include <algorithm>

#include "battle/qm_qo.h"
#include "features/bank/bank_module.h"
#include "features/building/building_module.h"
#include "features/competitions/competitions_module.h"
#include "features/items/items_module.h"
#include "features/lottery/lottery_module.h"
#include "features/minigames/minigames_module.h"
#include "features/npcservices/npc_service.h"
#include "features/npcservices/npc_service_parts.h"
#include "features/npctalk/npctalk_module.h"
#include "features/org/org_module.h"
#include "features/pets/pets_module.h"
#include "features/sea/sea_module.h"
#include "features/skills/skills_module.h"
#include "features/trade/trade_module.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "world/qm_man.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace npcsvc {

namespace {

// Makes the window into its instance when that is empty and registers it;
// true when it was made now.
template <typename T>
bool EnsureWindow(T*& instance) {
  const bool made = !instance;
  EnsureManagedForm(instance);
  return made;
}

// The pass that sends the headquarters NPC's visitor straight to the
// campaign of map 6111.
constexpr uint16_t kHqTalkCampaignPass = 53071;

}  // namespace

void OpenSchoolRanking(uint16_t school) {
  CompetitionsModule::Get().OpenSchoolRanking(school);
}

bool WindowService(int32_t code, TObject* source, Ending& ending) {
  switch (code) {
    case 14: case 18: case 19:
      // Nothing while the notice board or the top-ten board is open.
      CompetitionsModule::Get().OpenNoticeBoard(code == 14 ? 1 : code == 18 ? 2 : 3);
      return true;
    case 17:
      SkillsModule::Get().OpenSkillDeletion();
      return true;
    case 27:
      LotteryModule::Get().OpenLotteryTicketEntry();
      return true;
    case 32: case 34: {
      PetsModule::Get().OpenJailList(code == 32 ? 0 : 2, dynamic_cast<const Tqm_NPC*>(source));
      return true;
    }
    case 35: {
      PetsModule::Get().OpenAppearanceWindow(0);
      return true;
    }
    case 37:
      if (TradeModule::Get().OpenZoneStoreResources()) ending = Ending::Wait;  // the window ends the action
      return true;
    case 47: {
      // The headquarters NPC: the summit battle's question while the event
      // runs (talk mode 1); otherwise (0) a pass sends the visitor to the
      // campaign at once, else the NPC warns of its traps.
      if (OrgModule::Get().IsNpcTalkOpen()) return true;
      if (qm_CommandForm) qm_CommandForm->TalkNpcId = std::max(SourceId(source), 0);
      const uint8_t mode = qm_Qo ? qm_Qo->EventFieldFlag : 0;
      if (mode == 1) OrgModule::Get().OpenNpcTalk(3, "", 0);
      else if (mode == 0 && Carries(kHqTalkCampaignPass)) SendExitToMap6111();
      else if (mode == 0) OrgModule::Get().OpenNpcTalk(4, "", 0);
      return true;
    }
    case 51: case 52: case 53:
      CompetitionsModule::Get().OpenContestPop(3, code == 51 ? 1 : code == 52 ? 0 : 2);
      return true;
    case 63: case 64: case 69: {
      if (code != 69 && MiniGamesModule::Get().IsCasinoOpen()) return Line("请先离开娱乐场"), true;
      if (InGroup() || SeaModule::Get().DockMenuOpen()) return true;
      const Tqm_Man* own = Own();
      const uint8_t kind = code == 63 ? 1 : 2;
      const uint8_t set = code == 63 ? 2 : code == 69 ? 4 : own && own->MapNo == 66 ? 5 : 3;
      SeaModule::Get().OpenDockMenu(kind, set);
      return true;
    }
    case 88:
      if (IsSimplifiedMode(false)) return true;
      CompetitionsModule::Get().OpenTeamContest();
      return true;
    case 99:
      LotteryModule::Get().OpenTicketWindowForNpc();
      ending = Ending::Wait;  // the window ends the action when it closes
      return true;
    case 100:
      LotteryModule::Get().OpenPrizeWindowForNpc();
      ending = Ending::Wait;  // the window ends the action when it closes
      return true;
    case 102:
      NpcTalkModule::Get().ShowDeleteRoleConfirm(6);
      return true;
    case 122: {
      // The own school's ranking; 101 for a role of no contest school.
      const uint16_t school = qm_Role1 ? qm_Role1->GetOwnSchool() : 0;
      OpenSchoolRanking(school > 100 ? school : 101);
      return true;
    }
    case 123:
      if (InGroup()) return Line("请解散队伍"), true;
      CompetitionsModule::Get().OpenEminentFightPick();
      return true;
    case 149:
      TradeModule::Get().ShowMall();
      return true;
    case 150:
      ItemsModule::Get().OpenInlay(1);
      return true;
    case 152:
      // The keeper's own choice is ending the rent; applying opens the code
      // window from the server's answer.
      BankModule::Get().OpenStrongBoxRentEnd();
      return true;
    case 156: {
      const Tqm_Man* own = Own();
      if (!own || own->MapNo != 17011) return true;
      TradeModule::Get().ShowDotaStore(0);
      return true;
    }
    case 206:
      SkillsModule::Get().OpenLogoutStudy();
      return true;
    case 209:
      BuildingModule::Get().OpenGameBoard();
      return true;
    default:
      return false;
  }
}

}  // namespace npcsvc
