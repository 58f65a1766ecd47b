// The entries to the large battles that an NPC dialogue opens: the
// headquarters war (maps 9601..9613) and the campaign of map 6111. Each
// moves the own character into its side's entrance area and asks for the
// battle.
#include "battle/battle_feature_hooks.h"
#include "battle/qm_qo.h"
#include "battle/qo_fight.h"
#include "graphics/qm_menuhandler.h"
#include "platform/random.h"
#include "platform/sysinfo.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/move.h"
#include "ui/qm_noteform.h"
#include "world/qm_role.h"

namespace {

// The window manager's current map number: the shown scene's, or the war
// scene the headquarters guard's talk set before the entry.
int32_t EntryMapNumber() { return qm_MenuHandler ? qm_MenuHandler->CurrentMapNumber : 0; }

// The fight request of an entry: request byte 1, then the record's second
// parameter, its first, the battle kind (the request's field kind), the
// third and fourth parameters, the battle field and a random value; the
// rest 0. The scene then waits for the battle, as after every fight request.
void SendEntryFightRequest(uint8_t kind, uint8_t p1, uint8_t p2, uint8_t p3, uint8_t p4, int64_t field) {
  if (qm_MsgSender) SendFightRequest(*qm_MsgSender, 0, 1, p2, p1, kind, p3, p4, field, platform::Random(65535), 0, 0);
  requesthooks::WaitForFight();
}

void SendEntrySceneChange(int32_t map, uint16_t a, uint16_t b) {
  if (qm_MsgSender) SendMark(*qm_MsgSender, static_cast<uint16_t>(map), a, b, 7);
}

}  // namespace

void TQo::PickEntryPoint(uint8_t kind, uint16_t& a, uint16_t& b) {
  const int32_t m = EntryMapNumber();
  int32_t x = 0, y = b;
  if (m >= 9601 && m <= 9606) {
    if (kind == 0) x = 700 + platform::Random(500);
    else if (kind == 1) x = 1200 + platform::Random(550);
    else x = 150 + platform::Random(550);
    y = platform::Random(80) + (x - 150) / 3 + 1185;
  } else if (kind == 0) {
    x = 700 + platform::Random(500);
  } else if (kind == 1) {
    x = 3800 + platform::Random(350);
    y = 1250 + platform::Random(80);
  } else {
    x = 90 + platform::Random(350);
    y = platform::Random(80) + (x - 150) / 3 + 2700;  // truncates toward zero below 150
  }
  a = static_cast<uint16_t>((x / 20) * 48);
  b = static_cast<uint16_t>((y / 20) * 48);
}

namespace {

// A headquarters war entry of the side (kind) with its last parameter.
void WarEntry(TQo& qo, uint8_t kind, uint8_t side, uint8_t last, bool attackers) {
  if (qo.IsLowOnMemory(1)) return;
  const int32_t m = EntryMapNumber();
  if (m < 9601 || m > 9613) return;
  if (attackers && qm_Role1) {
    const bool a = qm_Role1->CompareItemCount(48038, 0, 1), b = qm_Role1->CompareItemCount(48039, 0, 1);
    if (a || b) {
      if (BattleFeatureHooks.ShowContestPop) {
        if (a && b) BattleFeatureHooks.ShowContestPop(3, 11);
        else BattleFeatureHooks.ShowContestPop(2, a ? 12 : 13);
      }
      return;
    }
  }
  uint16_t x = 0, y = 0;
  qo.PickEntryPoint(kind, x, y);
  SendEntrySceneChange(m, x, y);
  SendEntryFightRequest(5, 1, side, 0, last, m);
}

void CampaignEntry(TQo& qo, uint8_t last) {
  if (qo.IsLowOnMemory(1)) return;
  const int32_t b = 2600 + platform::Random(200);
  const int32_t a = 820 + platform::Random(200);
  SendEntrySceneChange(6111, static_cast<uint16_t>(a), static_cast<uint16_t>(b));
  SendEntryFightRequest(7, 1, 1, 0, last, 611100);
}

}  // namespace

void TQo::JoinWarAttackers() { WarEntry(*this, 2, 2, 5, true); }
void TQo::JoinWarDefenders() { WarEntry(*this, 1, 1, 5, false); }
void TQo::WatchWar() { WarEntry(*this, 0, 1, 6, false); }
void TQo::JoinCampaign6111() { CampaignEntry(*this, 8); }
void TQo::WatchCampaign6111() { CampaignEntry(*this, 6); }

void SendExitToMap6111() {
  if (qm_Qo) qm_Qo->JoinCampaign6111();
}
