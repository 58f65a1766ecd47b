// Code 175, the jail: the list of prisoners, the result of a rescue, the
// answer whether a player may be fought as a public enemy, the notice that
// the own character was rescued and a character's new looks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "features/pets/pets_module.h"
#include "features/pets/pets_received.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_menuhandler.h"
#include "protocol/requests/table.h"
#include "ui/qm_commandform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "world/npc_hooks.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

std::string JailNameOf(int32_t id) {
  const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(id) : nullptr;
  return p ? p->GetName() : std::string();
}

// The escape test: the own entry's time lying more than 96 beyond the tick
// time refuses; a time already passed, or no own entry, allows it.
bool OwnJailEscapeAllowed(const std::vector<Trf_JailEntry>& entries) {
  const int64_t own = OwnManOrRoleId();
  for (const Trf_JailEntry& e : entries) {
    if (static_cast<int64_t>(e.PlayerId) != own) continue;
    const int64_t left = static_cast<int64_t>(static_cast<int32_t>(e.ReleaseTime)) - static_cast<int64_t>(qm_NowTime);
    return left <= 96;
  }
  return true;
}

// The escape's fight: the NPC under the mouse, numbered 10000 or more, is
// fought as a clicked NPC under the attack cursor is, the own character
// stopping first; nothing otherwise.
void FightTargetNpc() {
  const auto* npc = dynamic_cast<const Tqm_NPC*>(qm_MenuHandler ? qm_MenuHandler->Hover : nullptr);
  if (!npc || npc->Number < 10000) return;
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  if (NpcHooks.AttackNpc) NpcHooks.AttackNpc(npc->Number, npc->MapId);
}

// The entries of a jail list: 8-byte records (u32 player, u32 release
// time) after two unread bytes; a trailing partial record is ignored. A
// known player's name is cut to 16 bytes.
std::vector<Trf_JailEntry> ReadJailEntries(std::string_view payload) {
  std::vector<Trf_JailEntry> out;
  if (payload.size() < 2) return out;
  const FieldReader r(payload, "jail list");
  const size_t m = (payload.size() - 2) / 8;
  for (size_t i = 0; i < m; ++i) {
    Trf_JailEntry e;
    e.PlayerId = r.U32(2 + 8 * i, "player id");
    e.ReleaseTime = r.U32(6 + 8 * i, "release time");
    const Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(static_cast<int32_t>(e.PlayerId)) : nullptr;
    if (p) e.Name = p->GetName().substr(0, 16);
    out.push_back(std::move(e));
  }
  return out;
}

void OnJailList(const std::string& rest) {
  std::vector<Trf_JailEntry> entries = ReadJailEntries(rest);
  // The escape is tested on the received list.
  const bool escapeAllowed = OwnJailEscapeAllowed(entries);
  if (!PetsModule::Get().ShowJailList(std::move(entries))) return;
  if (!escapeAllowed) return AddNote("玩家监禁时间大于三天不能逃狱", 0);
  FightTargetNpc();
}

void OnRescueResult(const std::string& rest) {
  const FieldReader r(rest, "rescue result (175/2)");
  const int32_t id = r.I32(2, "player id");
  const uint8_t result = r.U8(6, "result");
  std::string name = JailNameOf(id);
  if (!qm_PlayerManager || !qm_PlayerManager->Find(id))
    name = PetsModule::Get().RescuedName();
  std::string text;
  if (result == 1) text = "救人成功_" + name + "，已被送往狱卒处(纪录点)";
  else if (result == 2) text = "银两不足，救人失败！";
  else if (result == 3) text = name + "不在线上" + "，" + "救人" + "失败" + "！";
  AddNote(text, 0);
  PetsModule::Get().AskJailListAgain();
}

void OnPublicEnemyAnswer(const std::string& rest) {
  const uint8_t answer = FieldReader(rest, "public enemy answer (175/3)").U8(4, "answer");
  if (answer == 1) {
    if (qm_CommandForm) qm_CommandForm->AttackSectEnemy();
    return;
  }
  const int64_t own = OwnManOrRoleId();
  const Tqm_Player* p = qm_PlayerManager && own >= 0 ? qm_PlayerManager->Find(static_cast<int32_t>(own)) : nullptr;
  const uint16_t sect = p ? p->Sect : 0;
  if (sect < 10 || sect > 41) return;
  ShowMessage("该玩家非" + std::string(gamedata::SchoolNames[sect - 10u]) + "公敌");
}

void OnRescued(const std::string& rest) {
  const int32_t id = FieldReader(rest, "rescued (175/4)").I32(0, "rescuer");
  ShowMessage("你被" + JailNameOf(id) + "搭救出来了" + "，" + "好好谢谢他吧" + "。");
}

void OnLookChange(const std::string& rest) {
  const FieldReader r(rest, "look change (175/5)");
  const int32_t id = r.I32(0, "man id");
  const uint8_t figure = r.U8(4, "figure");
  const uint8_t face = r.U8(5, "face");
  if (Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(id)) : nullptr) {
    man->SetFigure(figure);
    man->SetFace(face);
  }
  if (qm_Role1 && static_cast<uint32_t>(id) == qm_Role1->FCharacterId) {
    qm_Role1->FFace = face;
    qm_Role1->FFigure = figure;
  }
}

}  // namespace

void OnJailFamily(const std::string& payload) {
  if (payload.empty()) return;
  const std::string rest = payload.substr(1);
  switch (static_cast<uint8_t>(payload[0])) {
    case 1: return OnJailList(rest);
    case 2: return OnRescueResult(rest);
    case 3: return OnPublicEnemyAnswer(rest);
    case 4: return OnRescued(rest);
    case 5: return OnLookChange(rest);
    default: return;
  }
}
