// The building's received codes of the sacred beasts: code 169, sub-code 51
// (the slots' kinds and levels) and 53, 54 (a feeding's contribution and
// the beast's total, 54 with its lines).
#include <string>

#include "base/qm_fieldreader.h"
#include "features/building/building_module.h"
#include "features/building/building_received.h"
#include "features/building/building_state.h"
#include "features/building/zor_newholy.h"
#include "ui/qm_noteform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"

namespace {

// Slot 1..8: an empty slot shows its own picture; slots 1..5 a picture per
// kind and level; slots 6..8 one per pair of levels (levels of 6 and more
// keep the picture).
void SetSacredBeastPicture(int slot) {
  static const std::string kWhat = "sacred-beast slot";
  if (slot < 1 || slot > 8) FieldReader(kWhat).BadValue(0, slot, "slot");
  static constexpr int32_t kEmpty[] = {41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
  BuildingState::SacredBeastSlot& s = BuildingState::Of(BuildingModule::Get()).SacredBeasts[static_cast<size_t>(slot - 1)];
  if (s.Kind == 0) {
    s.Picture = kEmpty[slot - 1];
  } else if (slot <= 5) {
    const int step = (s.Kind - 1) * 5 + s.Level;
    if (step > 255) FieldReader(kWhat).BadValue(0, step, "kind and level");
    s.Picture = 44000 + (slot - 1) * 15 + step;
  } else if (s.Level < 2) {
    s.Picture = kEmpty[slot - 1];
  } else if (s.Level <= 3) {
    s.Picture = 41394 + (slot - 6);
  } else if (s.Level <= 5) {
    s.Picture = 41397 + (slot - 6);
  }
}

// 53 and 54: i32 this contribution, i32 the beast's total (both not
// negative). On the beast maps 9601..9613 the map's slot takes the total.
void ReadBeastFeeding(const std::string& rest, bool logged) {
  const FieldReader r(rest, "beast feeding (169/53, 54)");
  const int32_t contribution = r.NonNegativeI32(0, "contribution");
  const int32_t total = r.NonNegativeI32(4, "feeding total");
  const Tqm_Man* own = OwnMan();
  const int map = own ? own->MapNo : 0;
  if (OnHolyBeastMap(map)) {
    const int slot = HolyBeastIndex(map);
    BuildingState::Of(BuildingModule::Get()).SacredBeasts[static_cast<size_t>(slot - 1)].FeedingTotal = total;
    SetSacredBeastPicture(slot);
    // An open beast window shows the new total.
    BuildingModule::Get().ShowHolyBeastExperience(total);
  }
  if (logged) {
    AddNote("此次贡献喂养值:" + std::to_string(contribution), 2);
    AddNote("圣兽累计喂养值:" + std::to_string(total), 2);
  }
}

}  // namespace

// 51: records {u8 slot 1..8, u8 kind, u8 level} to the end; a slot outside
// ends the list, the records before it stay.
void OnSacredBeasts(const std::string& rest) {
  FieldReader r(rest, "sacred beasts (169/51)");
  while (r.Remaining() > 0) {
    const uint8_t slot = r.NextU8("slot");
    const uint8_t kind = r.NextU8("kind");
    const uint8_t level = r.NextU8("level");
    if (slot < 1 || slot > 8) r.BadValue(r.Position() - 3, slot, "slot");
    BuildingState::SacredBeastSlot& s = BuildingState::Of(BuildingModule::Get()).SacredBeasts[slot - 1];
    s.Kind = kind;
    s.Level = level;
    SetSacredBeastPicture(slot);
  }
}

void OnBeastFeeding(const std::string& rest) { ReadBeastFeeding(rest, false); }
void OnBeastFeedingLogged(const std::string& rest) { ReadBeastFeeding(rest, true); }
