#include "features/sea/pelk_seazoneequ.h"

void TPelk_SeaZoneEqu::SetKind(uint8_t kind) {
  Kind = kind;
  switch (kind) {
    case kBanner: MaxStrength = 50000; break;
    case kWaterGate: MaxStrength = 10000; Picture = 41195; break;
    case kFortress: MaxStrength = 5000; Picture = 41201; break;
    case kCannon: MaxStrength = 2000; Picture = 41200; break;
    case kBigMine: Picture = 41193; break;
    case kSmallMine: Picture = 41194; break;
    default: break;
  }
}

void TPelk_SeaZoneEqu::UpdatePicture() {
  switch (Kind) {
    case kWaterGate: Picture = Strength >= 7000 ? 41195 : Strength > 0 ? 41197 : 41199; break;
    case kFortress: Picture = Strength >= 4000 ? 41201 : Strength > 0 ? 41202 : 41203; break;
    case kCannon:
    case kBigMine:
    case kSmallMine:
      if (Strength <= 0) Picture = 0;
      break;
    default: break;
  }
}

std::string_view TPelk_SeaZoneEqu::KindName(uint8_t kind) {
  switch (kind) {
    case kBanner: return "总坛标志";
    case kWaterGate: return "水闸门";
    case kFortress: return "炮台碉堡";
    case kCannon: return "炮台";
    case kBigMine: return "大水雷";
    case kSmallMine: return "小水雷";
    default: return "";
  }
}
