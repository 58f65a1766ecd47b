// The organisation windows' received codes: the server's refuse-mail list
// and the results of adding or removing a name (code 190, sub-codes 4 and
// 5), and the talk of a battle or headquarters NPC (code 169, sub-code 46).
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "features/org/drel_npctalk.h"
#include "features/org/drel_stoplisten.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"

// 4: the server's refuse-mail list, shown unless the lists window is open.
void OnRefuseMailList(const std::string& rest) {
  if (!OrgModule::Get().IsStopListenOpen()) OpenStopListen(3, rest);
}

// 5: the result of adding (kind 1) or removing (kind 2) a refuse-mail name,
// for the open lists window.
void OnRefuseMailResult(const std::string& rest) {
  const FieldReader r(rest, "refuse-mail result (190/5)");
  r.U8(0, "kind");
  r.U8(1, "result");
  OrgModule::Get().ApplyRefuseMailResult(rest);
}

// Sub-code 46: u8 variant, u8 talk group 1..10: a battle or headquarters
// NPC's talk of kind variant + the group's base, unless a talk is open.
void OnBattleNpcTalk(const std::string& rest) {
  static constexpr std::array<int, 11> kTalkBase = {0, 15, 17, 19, 21, 23, 26, 28, 33, 35, 37};
  const FieldReader r(rest, "battle NPC talk (169/46)");
  const uint8_t variant = r.U8(0, "variant");
  const uint8_t group = r.U8(1, "talk group");
  if (OrgModule::Get().IsNpcTalkOpen()) return;
  if (group < 1 || group > 10) return;
  const int kind = variant + kTalkBase[group];
  if (kind > 255) r.BadValue(0, variant, "variant");
  // The talk window knows kinds 1..40; a later kind has no lines to show.
  if (kind > 40) return LogWarning("battle NPC talk kind " + std::to_string(kind) + " is not shown");
  OpenNpcTalk(static_cast<uint8_t>(kind), "", 0);
}
