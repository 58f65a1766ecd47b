/*
 * Reads the ranking holder from a payload and passes his state on to a statue in the scene. Load
 * fills the fields in wire order, then calls ShowRankHolderMark, which looks up the statue afresh
 * and changes its figure. MarkPicture carries over between calls and tells whether a side was
 * shown before.
 */
#include "features/competitions/qm_rankunion.h"

#include <stdexcept>

#include "base/qm_netcommon_read.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"
#include "world/qm_orgmanager.h"

void Tqm_RankUnion::Load(const std::string& payload) {
  TNetCommon_Read reader;
  reader.SetData(payload, 1);
  HolderId = static_cast<int32_t>(reader.ReadDWord());
  if (HolderId < 1) {
    SecondValue = 0;
    State = 0;
    HolderName.clear();
    OrgName.clear();
  } else {
    SecondValue = static_cast<int32_t>(reader.ReadDWord());
    State = reader.ReadByte();
    HolderName = reader.ReadString();
    if (HolderName.size() > kHolderNameMax) HolderName.resize(kHolderNameMax);
    if (SecondValue != 0) {
      // The id is tested before the narrowing cast, since 65537 would otherwise be looked up as
      // organisation 1.
      if (HolderId > 0xFFFF) throw std::out_of_range("ranking holder: organisation id out of range");
      const Tqm_Organization* org = qm_OrgManager ? qm_OrgManager->FindOrg(static_cast<uint16_t>(HolderId)) : nullptr;
      OrgName = org ? org->Name : std::string();
    } else {
      OrgName.clear();
    }
  }
  ShowRankHolderMark();
}

void Tqm_RankUnion::ShowRankHolderMark() {
  Tqm_NPC* statue = nullptr;
  if (NPCManager)
    for (int32_t i = 0; i < Tqm_NPCManager::kCapacity && !statue; ++i) {
      Tqm_NPC* n = NPCManager->Items(i);
      if (n && n->Number == 41288 && n->MapId == 37) statue = n;
    }
  if (State == 1 || State == 2) {
    MarkPicture = State == 1 ? 41387 : 41390;
    if (statue) statue->Figure = static_cast<uint16_t>(MarkPicture);
    return;
  }
  // A nonzero mark means a side was showing, so the empty figure is written on that change and not
  // again on later loads.
  if (MarkPicture != 0 && statue) statue->Figure = 41378;
  MarkPicture = 0;
}
