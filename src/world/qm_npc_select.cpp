// A click on an NPC: the cart and the click interval, the NPCs bound to
// windows, services and map games, the cursor's kind (map events, attack,
// crafting), and the ranking statues.
#include <cstdio>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/move.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_role.h"

namespace {

std::string Account() { return NpcHooks.AccountName ? NpcHooks.AccountName() : std::string(); }

void ErrorLine(const std::string& line) {
  if (NpcHooks.ErrorLog) NpcHooks.ErrorLog(line);
}

void NpcNote(const std::string& text) {
  if (NpcHooks.AddNote) NpcHooks.AddNote(text, 0);
}

bool RoleCarries(uint16_t item) { return qm_Role1 && qm_Role1->CompareItemCount(item, 0, 1); }

// The maps of the resource NPCs of the control panel's region event.
bool ResourceMap(uint16_t map) {
  return (map >= 1301 && map <= 1306) || (map >= 2801 && map <= 2803) || (map >= 3301 && map <= 3305) ||
         map == 3307 || (map >= 8101 && map <= 8106);
}

// The maps of the third map game and the map of the fourth.
bool ThirdGameMap(uint16_t map) { return map == 17174 || map == 17175 || (map >= 17316 && map <= 17333); }
constexpr uint16_t kFourthGameMap = 17347;

void SendGameClick(uint8_t game, uint8_t value) {
  if (qm_MsgSender) SendMapGameNpcClick(*qm_MsgSender, game, value);
}

// The crafting NPCs' distance test with the window manager's mouse point;
// the refusal goes to the message log.
bool NearCraftingNpc(uint16_t number) {
  const Tqm_Man* own = OwnMan();
  if (own && own->IsNearServiceNpc(number, MenuMouseX(), MenuMouseY())) return true;
  NpcNote("距离太远，无法合成物品");
  return false;
}

void CursorToNormal() {
  if (qm_Cursor) qm_Cursor->ChangeCursor(0);
}

void OpenRecipes(uint16_t number) {
  CursorToNormal();
  if (NpcHooks.OpenRecipeChoice) NpcHooks.OpenRecipeChoice(number);
}

}  // namespace

void Tqm_NPC::DoSelect() {
  const uint32_t now = qm_NowTime;
  char line[160];
  if (qm_Role1 && qm_Role1->FCarriageId != 0) {
    std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(qm_Role1.FGetOnCartID=%d)! account=%s",
                  int{qm_Role1->FCarriageId}, Account().c_str());
    ErrorLine(line);
    return;
  }
  if (now - FSelectTime < qm_NPCGap) {
    std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(qm_NowTime=%u, FSelectTime=%u, qm_NPCGap=%u)! account=%s", now,
                  FSelectTime, qm_NPCGap, Account().c_str());
    ErrorLine(line);
    return;
  }
  FSelectTime = now;
  const uint16_t map = NpcMapNumber();
  if (NpcHooks.StartNpcTalk) NpcHooks.StartNpcTalk(Number, map);

  // The slot machine's and the tournament's NPCs of the main city.
  if (map == 8000 && Number == 39003 && MapId == 200) {
    if (RoleCarries(63057)) {
      if (NpcHooks.OpenPrizeGroups) NpcHooks.OpenPrizeGroups();
    } else {
      NpcNote("需有玄穹对对碰代币才能玩!");
    }
    return;
  }
  if (map == 8000 && Number == 39007 && MapId == 199) {
    if (NpcHooks.OpenTournamentMenu) NpcHooks.OpenTournamentMenu(2, 251);
    return;
  }

  // The resource NPCs of the region event.
  if (NpcSwitches.RegionEventOn && Number >= 60028 && Number <= 60063 && ResourceMap(map)) {
    const auto x = static_cast<uint16_t>(X), y = static_cast<uint16_t>(Y);
    if (NpcSwitches.RegionEventKind == 3) {
      if (RoleCarries(64548) && InBattle == 0 && qm_MsgSender) SendResourceNpcClick(*qm_MsgSender, Number, x, y);
    } else if (RoleCarries(51955)) {
      if (Number >= 60032 && qm_MsgSender) SendResourceNpcGather(*qm_MsgSender, map, x, y, Number);
      if (InBattle == 0) {
        if (NpcHooks.ResourceNpcClicked) NpcHooks.ResourceNpcClicked(Number, X, Y, 0);
      } else if (InBattle == 1 && Number <= 60031) {
        if (NpcHooks.ResourceNpcClicked) NpcHooks.ResourceNpcClicked(Number, X, Y, 5);
      }
    }
  }

  // The control panel's NPCs of its special scene keep a request for it.
  if (NpcSpecialScene() && Number >= 55001 && Number <= 55004 && NpcHooks.SetPanelRequest)
    NpcHooks.SetPanelRequest(
        SpecialSceneNpcRequest(Number, static_cast<uint16_t>(X), static_cast<uint16_t>(Y)));

  // The map games take a hero choice only until the own hero is chosen.
  const bool gameOpen = Visible != 0 && !(qm_Role1 && qm_Role1->HeroChosen != 0);
  if (ThirdGameMap(map) && gameOpen && Number == 60265) SendGameClick(3, 0);

  // NPCs bound to a service by number.
  if (Number == 41231) {
    if (map >= 15718 && map <= 15724 && NpcHooks.ListGuideNpcs) NpcHooks.ListGuideNpcs(1);
  } else if (Number == 41073 || Number == 41074) {
    if (map == 15195 && NpcHooks.ListGuideNpcs) NpcHooks.ListGuideNpcs(2);
  } else if (Number >= 41262 && Number <= 41267) {
    if (NearCraftingNpc(Number)) OpenRecipes(Number);
    return;
  } else if (Number == 41268) {
    if (!NearCraftingNpc(Number)) return;
    CursorToNormal();
    if (NpcHooks.ShowChoiceList) NpcHooks.ShowChoiceList(0, 22, std::string());
    return;
  } else if ((Number >= 60251 && Number <= 60257) || Number == 60265) {
    static constexpr uint8_t kFirstGame[7] = {5, 4, 6, 3, 2, 7, 1};
    if (map == 17004 && gameOpen) SendGameClick(1, Number == 60265 ? 0 : kFirstGame[Number - 60251]);
    if (map == kFourthGameMap && gameOpen && Number == 60265) SendGameClick(4, 0);
  } else {
    static constexpr uint16_t kGameNpcs[7] = {60797, 60799, 60802, 60803, 60804, 60806, 60820};
    static constexpr uint8_t kFourthGame[7] = {0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x32};
    for (int i = 0; i < 7; ++i) {
      if (Number != kGameNpcs[i]) continue;
      if (ThirdGameMap(map) && gameOpen) SendGameClick(3, static_cast<uint8_t>(Number - 60797 + 16));
      if (map == kFourthGameMap && gameOpen) SendGameClick(4, kFourthGame[i]);
    }
  }

  // The cursor's kind.
  const int32_t cursor = qm_Cursor ? qm_Cursor->CurrentCursor : 0;
  if (cursor == 0) {
    const Tqm_Man* own = OwnMan();
    if (own && own->GroupFollower()) {
      std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(qm_Cursor.Kind = %d)! account=%s", cursor, Account().c_str());
      if (NpcHooks.CommonLog) NpcHooks.CommonLog(line);
    } else if (NpcHooks.HappenNpc) {
      NpcHooks.HappenNpc(MapId, this);
    }
  } else if (cursor == 1 || cursor == 2) {
    if (SchoolCode >= 10 && SchoolCode <= 40) {
      qm_Cursor->Reset();
      if (Number < 10000) {
        std::snprintf(line, sizeof line, "Tqm_NPC.DoSelect(aid = %d)! account=%s", Number, Account().c_str());
        ErrorLine(line);
        return;
      }
      if (Tqm_Man* own = OwnMan()) own->StopHere();
      if (NpcHooks.AttackNpc) NpcHooks.AttackNpc(Number, MapId);
    }
  } else if (cursor == 25) {
    if (!NearCraftingNpc(Number)) return;
    OpenRecipes(Number);
  }

  // The ranking statues of map 2800 open the statue window with their prize row.
  if (map == 2800 && Number == 41288 && MapId != 37 && Figure >= 41379 && Figure <= 41390 &&
      NpcHooks.OpenStatueWindow)
    NpcHooks.OpenStatueWindow((Figure - 41379) % 3 + 1);
}
