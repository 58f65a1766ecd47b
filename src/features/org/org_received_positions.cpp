// Code 189 sub-code 67: the holders of the three contested positions of
// map 2800.
#include <algorithm>
#include <array>
#include <string>

#include "base/qm_fieldreader.h"
#include "features/org/org_module.h"
#include "features/org/org_received.h"
#include "features/org/org_state.h"
#include "scene/qm_scenectrl.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_npc.h"
#include "world/qm_npcmanager.h"

namespace {

constexpr size_t kHolderSide = 28;   // the holding side (0 none, 1, 2)
constexpr size_t kHolderName = 29;   // the holder's name: length byte, 15 bytes
constexpr size_t kPositionText = 8;  // a text's length byte

// The flags of the positions on map 2800: map elements 38, 39 and 36 of
// NPC kind 41288 show no holder, side 1 or side 2.
void ShowContestHolders() {
  if (!NPCManager) return;
  struct Flag {
    uint16_t element;
    uint16_t side1, side2;
  };
  static constexpr Flag kFlags[3] = {{38, 41385, 41388}, {39, 41386, 41389}, {36, 41387, 41390}};
  for (int32_t slot = 0; slot < NPCManager->HighWater; ++slot) {
    Tqm_NPC* npc = NPCManager->Items(slot);
    if (!npc || npc->Number != 41288) continue;
    for (size_t p = 0; p < 3; ++p) {
      if (npc->MapId != kFlags[p].element) continue;
      const uint8_t side = OrgState::Of(OrgModule::Get()).ContestedPositions[p][kHolderSide];
      npc->Figure = side == 1 ? kFlags[p].side1 : side == 2 ? kFlags[p].side2 : 41378;
    }
  }
}

}  // namespace

void OnContestedPositions(const std::string& rest) {
  OrgState& state = OrgState::Of(OrgModule::Get());
  if (rest.empty()) return;
  // Each record is copied whole; bytes the message does not hold keep
  // their old values.
  for (size_t i = 0; i < 3 * 45 && i < rest.size(); ++i)
    state.ContestedPositions[i / 45][i % 45] = static_cast<uint8_t>(rest[i]);
  for (size_t p = 0; p < 3; ++p) {
    std::array<uint8_t, 45>& record = state.ContestedPositions[p];
    if (record[kHolderSide] == 0) {
      record[kPositionText] = 0;
      const std::string vacant = "从缺";
      record[kHolderName] = static_cast<uint8_t>(vacant.size());
      std::copy(vacant.begin(), vacant.end(), record.begin() + kHolderName + 1);
    }
    const size_t length = std::min<size_t>(record[kHolderName], 15);
    state.RankEntries[p + 1].Side = record[kHolderSide] <= 2 ? record[kHolderSide] : 0;
    state.RankEntries[p + 1].Name.assign(reinterpret_cast<const char*>(record.data()) + kHolderName + 1, length);
  }
  const Tqm_Man* own = OwnMan();
  if ((own && own->MapNo == 2800) || (!own && qm_SceneCtrl && qm_SceneCtrl->MapId == 2800)) ShowContestHolders();
}
