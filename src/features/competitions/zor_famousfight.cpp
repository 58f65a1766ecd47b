#include "features/competitions/zor_famousfight.h"

#include "base/qm_fieldreader.h"
#include "graphics/qm_menuhandler.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

Tzor_FamousFight* FamousFight = nullptr;
Tzor_SelFamousFight_Num* SelFamousFightNum = nullptr;

int Tzor_FamousFight::AddMember(int camp, int32_t id, const std::string& name) {
  if (camp < 1 || camp > kCamps) return 0;
  auto& slots = Camps[static_cast<size_t>(camp)];
  for (int s = 1; s <= kCampSlots; ++s) {
    Member& m = slots[static_cast<size_t>(s)];
    if (m.Id != 0) continue;
    m.Id = id;
    m.Name = name;
    return s;
  }
  return 0;
}

void Tzor_FamousFight::ShowModal() {
  SetVisible(true);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(true, this);
}

void Tzor_FamousFight::CloseBattle() {
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, this);
  SetVisible(false);
}

void Tzor_SelFamousFight_Num::LoadMatches(const std::string& records) {
  Matches = {};
  FieldReader r(records, "famous-schools match list");
  while (r.Remaining() > 0) {
    const size_t at = r.Position();
    const uint8_t number = r.NextU8("match number");
    if (number < 1 || number > 10) r.BadValue(at, number, "match number");
    const int32_t opener = r.NextI32("opener id");
    int players = r.NextU8("camp 1 count");
    players += r.NextU8("camp 2 count");
    players += r.NextU8("camp 3 count");
    if (players > 255) r.BadValue(at, players, "players");
    Match& m = Matches[number];
    m.OpenerId = opener;
    const Tqm_Man* man = ManManager ? ManManager->FindMan(static_cast<uint32_t>(opener)) : nullptr;
    m.OpenerName = man ? man->Name : std::string();
    m.Players = static_cast<uint8_t>(players);
    m.State = r.NextU8("state");
  }
}
