// Sample character pictures (see pictures_roles.h): role\boy01.mrg ..
// role\boy15.mrg, role\girl.mrg .. role\girl14.mrg, the palette files
// role\girl.pal, role\boy01.pal and role\boy02.pal, and looks in role\NPC.mrg
// and role\npc11.mrg.
#include "gendata/pictures_roles.h"

#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"
#include "world/mainrole.h"

namespace gendata {

namespace {

using datawriter::Bytes;
using datawriter::FrameSetFrame;

constexpr uint8_t kSkin = 1, kHair = 2, kEye = 3, kTrousers = 4, kShoes = 5;
constexpr uint8_t kShadowIndex = 1;
constexpr uint8_t kClothesIndex = 16, kClothesTrim = 17, kBladeIndex = 32, kHiltIndex = 33, kHatIndex = 40;

struct Canvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  FrameSetFrame Frame(int16_t ox, int16_t oy) const {
    FrameSetFrame f;
    f.offsetX = ox;
    f.offsetY = oy;
    f.width = static_cast<uint16_t>(w);
    f.height = static_cast<uint16_t>(h);
    f.indices = px;
    return f;
  }
};

// Leg swing of a walk, arm of an attack.
int32_t Swing(int32_t action, int32_t frame) {
  if (action != 1) return 0;
  return (frame % 4 < 2) ? 1 : -1;
}

void Eyes(Canvas& c, int32_t direction, int32_t row, int32_t left, int32_t right, uint8_t index) {
  switch (direction) {
    case 2: c.Fill(left, row, left, row, index); break;
    case 3: c.Fill(left, row, left, row, index), c.Fill(left + 3, row, left + 3, row, index); break;
    case 4: c.Fill(left + 2, row, left + 2, row, index), c.Fill(right - 2, row, right - 2, row, index); break;
    case 5: c.Fill(right - 3, row, right - 3, row, index), c.Fill(right, row, right, row, index); break;
    case 6: c.Fill(right, row, right, row, index); break;
    default: break;  // seen from behind
  }
}

Bytes FrameSetOf(const std::vector<uint16_t>& palette, int32_t perDirection, int32_t directions,
                 FrameSetFrame (*make)(int32_t, int32_t, int32_t), int32_t action) {
  std::vector<FrameSetFrame> frames;
  for (int32_t d = 0; d < directions; ++d)
    for (int32_t f = 0; f < perDirection; ++f) frames.push_back(make(d, action, f));
  return datawriter::FrameSetEntry(palette, frames);
}

FrameSetFrame ShadowFrame(int32_t, int32_t, int32_t) {
  Canvas c(24, 8);
  c.Fill(4, 0, 19, 7, kShadowIndex);
  c.Fill(0, 2, 23, 5, kShadowIndex);
  return c.Frame(-12, 51);
}

FrameSetFrame WeaponFrame(int32_t direction, int32_t action, int32_t frame) {
  Canvas c(kRoleBodyWidth, kRoleBodyHeight);
  const int32_t lift = action == 3 ? (frame % 5) : 0;
  const int32_t x = (direction >= 1 && direction <= 3) ? 1 : 17;
  c.Fill(x, 6 - lift, x + 1, 22 - lift, kBladeIndex);
  c.Fill(x - 1, 23 - lift, x + 2, 24 - lift, kHiltIndex);
  return c.Frame(-10, 12);
}

FrameSetFrame HatFrame(int32_t, int32_t, int32_t) {
  Canvas c(kRoleBodyWidth, kRoleBodyHeight);
  c.Fill(4, 0, 15, 2, kHatIndex);
  return c.Frame(-10, 12);
}

FrameSetFrame BodyFrameOf(int32_t d, int32_t a, int32_t f) { return RoleBodyFrame(d, a, f); }
FrameSetFrame ClothesFrameOf(int32_t d, int32_t a, int32_t f) { return RoleClothesFrame(d, a, f); }

std::vector<std::vector<uint16_t>> RolePalettes() {
  std::vector<std::vector<uint16_t>> p(6, std::vector<uint16_t>(256, 0));
  for (int v = 0; v < 6; ++v) {
    p[v][kClothesIndex] = kRoleClothes[v];
    p[v][kClothesTrim] = static_cast<uint16_t>((kRoleClothes[v] >> 1) & 0x7BEF);
    p[v][kBladeIndex] = kRoleBlade;
    p[v][kHiltIndex] = 0x8200;
    p[v][kHatIndex] = kRoleHat;
  }
  return p;
}

const char* const kPrefixes[] = {"MA01", "PA01", "WA01"};

// Look figures: a blob with eyes that bobs while walking.
FrameSetFrame LookFrame(int32_t direction, int32_t action, int32_t frame) {
  Canvas c(kLookWidth, kLookHeight);
  const int32_t bob = action == 1 ? frame % 2 : 0;
  const int32_t reach = action == 3 ? frame % 5 : 0;
  c.Fill(4, 6 + bob, 23, 39, 1);
  c.Fill(2 - (reach > 2 ? 2 : 0), 16, 25 + (reach > 2 ? 2 : 0), 24, 1);
  Eyes(c, direction, 12 + bob, 8, 19, 2);
  c.Fill(6, 36, 21, 39, 3);
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

// The chest: ink outline, a lit lid over a dark body, a gold band and lock
// with an ink keyhole, standing on the foot row like the looks.
constexpr uint8_t kChestWood = 1, kChestLid = 2, kChestGold = 3, kChestInk = 4;

FrameSetFrame ChestFrame(int32_t, int32_t, int32_t) {
  Canvas c(kLookWidth, kLookHeight);
  c.Fill(2, 15, 25, 39, kChestInk);
  c.Fill(3, 16, 24, 22, kChestLid);
  c.Fill(4, 15, 23, 15, kChestInk);
  c.Fill(3, 23, 24, 24, kChestGold);
  c.Fill(3, 25, 24, 38, kChestWood);
  c.Fill(3, 30, 24, 30, kChestInk);
  for (int32_t x : {3, 24}) c.Fill(x, 16, x, 38, kChestGold);
  c.Fill(11, 21, 16, 28, kChestGold);
  c.Fill(13, 24, 14, 26, kChestInk);
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

FrameSetFrame StillShadowFrame(int32_t, int32_t, int32_t) {
  Canvas c(28, 10);
  c.Fill(4, 0, 23, 9, 1);
  c.Fill(0, 2, 27, 7, 1);
  return c.Frame(-10, 63);
}

FrameSetFrame GroundShadowFrame(int32_t, int32_t, int32_t) {
  Canvas c(32, 10);
  c.Fill(4, 0, 27, 9, 1);
  c.Fill(0, 2, 31, 7, 1);
  return c.Frame(-16, -4);
}

void WriteRolePictures(const std::string& root) {
  const std::vector<uint16_t> bodyPalette = RoleBodyPalette();
  const std::vector<uint16_t> shadowPalette = [] {
    std::vector<uint16_t> p(256, 0);
    p[kShadowIndex] = kRoleShadow;
    return p;
  }();
  const std::vector<uint16_t> noPalette(256, 0);

  // Every figure: body and shadow for actions 1..4, clothing MA01, and for
  // figures 1 and 128 a hat and a weapon. Frames are the same for every
  // figure, so each entry is built once.
  std::vector<Bytes> body, shadow, clothes, hat, weapon;
  for (int32_t a = 1; a <= 4; ++a) {
    body.push_back(FrameSetOf(bodyPalette, kRoleFramesPerDirection, 8, BodyFrameOf, a));
    shadow.push_back(FrameSetOf(shadowPalette, kRoleFramesPerDirection, 8, ShadowFrame, a));
    clothes.push_back(FrameSetOf(noPalette, kRoleFramesPerDirection, 8, ClothesFrameOf, a));
    hat.push_back(FrameSetOf(noPalette, kRoleFramesPerDirection, 8, HatFrame, a));
    weapon.push_back(FrameSetOf(noPalette, kRoleFramesPerDirection, 8, WeaponFrame, a));
  }
  Bytes boyPal, girlPal;
  const auto palettes = RolePalettes();
  for (int32_t figure : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 128, 129, 130, 131, 132, 133, 134, 135,
                         146, 147, 148, 149, 150, 151}) {
    const RoleFigureInfo* info = FindRoleFigure(figure);
    if (!info) continue;
    datawriter::MrgWriter archive;
    for (int32_t a = 1; a <= 4; ++a) {
      const std::string action = std::to_string(a);
      archive.Add(std::string(info->BodyTable) + action, body[static_cast<size_t>(a - 1)]);
      archive.Add(std::string(info->ShadowTable) + action, shadow[static_cast<size_t>(a - 1)]);
      archive.Add(std::string(info->EquipTag) + "MA01.cp" + action, clothes[static_cast<size_t>(a - 1)]);
      if (figure == 1 || figure == 128) {
        archive.Add(std::string(info->EquipTag) + "PA01.cp" + action, hat[static_cast<size_t>(a - 1)]);
        archive.Add(std::string(info->EquipTag) + "WA01.cp" + action, weapon[static_cast<size_t>(a - 1)]);
      }
    }
    // The characters on the map stand in action 7: the standing frames again.
    archive.Add(std::string(info->BodyTable) + "7", body[1]);
    archive.Add(std::string(info->ShadowTable) + "7", shadow[1]);
    archive.Add(std::string(info->EquipTag) + "MA01.cp7", clothes[1]);
    if (figure == 1 || figure == 128) {
      archive.Add(std::string(info->EquipTag) + "PA01.cp7", hat[1]);
      archive.Add(std::string(info->EquipTag) + "WA01.cp7", weapon[1]);
    }
    archive.WriteFile(platform::ResolvePath(root, info->Archive));
    for (const char* prefix : kPrefixes)
      datawriter::Append(info->Female ? girlPal : boyPal,
                         datawriter::RolePaletteRecord(std::string(info->PaletteTag) + prefix, palettes));
  }
  datawriter::WriteFileBytes(platform::ResolvePath(root, "role\\girl.pal"), girlPal);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "role\\boy01.pal"), boyPal);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "role\\boy02.pal"),
                             datawriter::RolePaletteRecord("M2MA02", palettes));

  // Looks: walk, stand and attack of the sample codes in role\NPC.mrg, the
  // shadows as still pictures in role\npc11.mrg.
  datawriter::MrgWriter npc, npc11;
  for (int32_t code : SampleLookCodes()) {
    std::vector<uint16_t> palette(256, 0);
    palette[1] = SampleLookColour(code);
    palette[2] = 0xFFFF;
    palette[3] = 0x4208;
    const std::string stem = "role\\" + PadNumber4(code);
    npc.Add(stem + "w.cp", FrameSetOf(palette, 8, 8, LookFrame, 1));
    npc.Add(stem + "s.cp", FrameSetOf(palette, 8, 8, LookFrame, 2));
    npc.Add(stem + "a.cp", FrameSetOf(palette, code == 10001 ? 20 : 8, 8, LookFrame, 3));
  }
  std::vector<uint16_t> chest(256, 0);
  chest[kChestWood] = kLookWood;
  chest[kChestLid] = kLookWoodLight;
  chest[kChestGold] = kLookGold;
  chest[kChestInk] = kLookInk;
  const std::string chestStem = "role\\" + PadNumber4(kChestFigure);
  for (int32_t action : {1, 2, 3}) {
    static const char* const kSuffix[4] = {"", "w.cp", "s.cp", "a.cp"};
    npc.Add(chestStem + kSuffix[action], FrameSetOf(chest, 8, 8, ChestFrame, action));
  }
  std::vector<uint16_t> shadowLook(256, 0);
  shadowLook[1] = kRoleShadow;
  npc11.Add("role\\65005.cp", FrameSetOf(shadowLook, 1, 8, StillShadowFrame, 4));
  for (int32_t code : {66002, 66003, 66004})
    npc11.Add("role\\" + std::to_string(code) + ".cp", FrameSetOf(shadowLook, 1, 8, GroundShadowFrame, 4));
  npc.WriteFile(platform::ResolvePath(root, "role\\NPC.mrg"));
  npc11.WriteFile(platform::ResolvePath(root, "role\\npc11.mrg"));
}

RegisterFamily rolesFamily("pictures_roles", WriteRolePictures);

}  // namespace

std::vector<int32_t> SampleLookCodes() {
  return {2000, 2001, 2002, 2003, 2004, 10001, 10002, 10598, 10599, 20501};
}

uint16_t SampleLookColour(int32_t code) {
  static constexpr uint16_t kColours[] = {0x8A22, 0x2A8A, 0x8A8A, 0xA145, 0x45A1, 0x6B4D, 0xB5A0};
  return kColours[static_cast<size_t>(code) % std::size(kColours)];
}

std::vector<uint16_t> RoleBodyPalette() {
  std::vector<uint16_t> p(256, 0);
  p[kSkin] = kRoleSkin;
  p[kHair] = kRoleHair;
  p[kEye] = kRoleEye;
  p[kTrousers] = kRoleTrousers;
  p[kShoes] = kRoleShoes;
  return p;
}

FrameSetFrame RoleBodyFrame(int32_t direction, int32_t action, int32_t frame) {
  Canvas c(kRoleBodyWidth, kRoleBodyHeight);
  const int32_t swing = Swing(action, frame);
  c.Fill(6, 1, 13, 9, kSkin);                                   // head
  c.Fill(5, 0, 14, direction == 0 || direction == 1 || direction == 7 ? 9 : 3, kHair);
  Eyes(c, direction, 5, 7, 12, kEye);
  c.Fill(5, 10, 14, 26, kSkin);                                 // torso
  const int32_t raise = action == 3 ? frame % 5 : 0;
  c.Fill(3, 11, 4, 24, kSkin);                                  // arms
  c.Fill(15, 11 - raise, 16, 24 - raise, kSkin);
  c.Fill(6 + swing, 27, 8 + swing, 41, kTrousers);              // legs
  c.Fill(11 - swing, 27, 13 - swing, 41, kTrousers);
  c.Fill(5 + swing, 42, 8 + swing, 43, kShoes);
  c.Fill(11 - swing, 42, 14 - swing, 43, kShoes);
  return c.Frame(-10, 12);
}

FrameSetFrame RoleClothesFrame(int32_t, int32_t action, int32_t frame) {
  Canvas c(kRoleBodyWidth, kRoleBodyHeight);
  const int32_t raise = action == 3 ? frame % 5 : 0;
  c.Fill(4, 10, 15, 30, kClothesIndex);
  c.Fill(4, 26, 15, 26, kClothesTrim);
  c.Fill(3, 11, 4, 20, kClothesIndex);
  c.Fill(15, 11 - raise, 16, 20 - raise, kClothesIndex);
  return c.Frame(-10, 12);
}

}  // namespace gendata
