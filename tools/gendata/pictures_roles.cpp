// Sample character pictures (see pictures_roles.h): role\boy01.mrg ..
// role\boy15.mrg, role\girl.mrg .. role\girl14.mrg, the palette files
// role\girl.pal, role\boy01.pal and role\boy02.pal, and looks in role\NPC.mrg
// and role\npc11.mrg.
#include "gendata/pictures_roles.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/figures_people.h"
#include "gendata/figures_wolf.h"
#include "gendata/generator.h"
#include "gendata/pictures_look.h"
#include "platform/paths.h"
#include "world/mainrole.h"

namespace gendata {

namespace {

using datawriter::Bytes;
using datawriter::FrameSetFrame;

// The painter and the palette share this index: ShadowFrame fills with it and WriteRolePictures
// puts the shadow colour at the same slot, so both have to change together.
constexpr uint8_t kShadowIndex = 1;

// A small canvas of palette indexes for the blob, chest, wheel, furnace and still shadows. Pixels
// that no Fill touches keep index 0, and a later Fill overwrites an earlier one, so the order of
// the calls decides what lies on top.
struct RolesCanvas {
  int32_t w, h;
  std::vector<uint8_t> px;
  RolesCanvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  // Both corners are inclusive, so Fill(x, y, x, y) paints one pixel. Parts outside the canvas are
  // dropped pixel by pixel, and a box whose end lies before its start paints nothing.
  void Fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index) {
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = index;
  }
  // Hands out the whole canvas uncropped, with a copy of the pixels. The offsets place its top
  // left corner relative to the figure's point, so a 40-row canvas at y offset 12 covers rows 12
  // to 51.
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

// Frames are stored direction by direction: with 8 frames per direction, frame 3 of direction 2 is
// number 2 * 8 + 3 = 19. The painter is a plain function pointer, so it cannot carry a look code;
// painters that need one go through RoleEntry.
Bytes FrameSetOf(const std::vector<uint16_t>& palette, int32_t perDirection, int32_t directions,
                 FrameSetFrame (*make)(int32_t, int32_t, int32_t), int32_t action) {
  std::vector<FrameSetFrame> frames;
  for (int32_t d = 0; d < directions; ++d)
    for (int32_t f = 0; f < perDirection; ++f) frames.push_back(make(d, action, f));
  return datawriter::FrameSetEntry(palette, frames);
}

// One entry of a person layer: 8 directions x 15 frames of an action.
template <class Paint>
Bytes PersonEntry(const std::vector<uint16_t>& palette, int32_t action, Paint paint) {
  // Body, robe, hat and weapon all pass through here with the same canvas size and offsets, which
  // is what makes the separate layers line up when drawn over each other. Each frame starts on a
  // fresh canvas, so nothing carries over from the one before.
  return RoleEntry(palette, kRoleFramesPerDirection, [&](int32_t d, int32_t f) {
    FigureCanvas c(kRoleBodyWidth, kRoleBodyHeight);
    paint(c, d, action, f);
    return c.Frame(kRoleBodyOffsetX, kRoleBodyOffsetY);
  });
}

// The parameters are unnamed because the shadow is the same in all directions, actions and frames;
// they are there to fit the painter type of FrameSetOf.
FrameSetFrame ShadowFrame(int32_t, int32_t, int32_t) {
  FigureCanvas c(40, 12);
  c.Ellipse(20, 6, 20, 6, kShadowIndex);
  return c.Frame(-20, 47);
}

// The looks of the figures: hair by figure, weapon by figure (a school's
// arm: sword, saber or staff).
HairStyle FigureHair(int32_t figure) {
  // Figures from 128 up are the female ones: 129 gets twin buns, 130 long hair. Below that the
  // remainder by 3 decides: 1 gives a topknot, 2 a headband and 3 a shaven head.
  if (figure >= 128) return figure % 2 ? HairStyle::TwinBuns : HairStyle::Long;
  static constexpr HairStyle kMale[] = {HairStyle::Topknot, HairStyle::Headband, HairStyle::Shaven};
  return kMale[static_cast<size_t>(figure % 3 == 1 ? 0 : figure % 3 == 2 ? 1 : 2)];
}
WeaponKind FigureWeapon(int32_t figure) {
  static constexpr WeaponKind kKinds[] = {WeaponKind::Sword, WeaponKind::Saber, WeaponKind::Staff};
  // Adding 2 instead of subtracting 1 keeps the remainder from going negative at figure 0. Figure
  // 1 gives index 0, the sword; 2 the saber; 3 the staff; 4 the sword again.
  return kKinds[static_cast<size_t>((figure + 2) % 3)];
}

// Builds one palette for each of the six clothing variants. The slots are the ones painted by the
// robe, hat and weapon layers; skin, hair and the other body slots stay 0 here because the body
// entries carry their own palette.
std::vector<std::vector<uint16_t>> RolePalettes() {
  using namespace person;
  static constexpr uint16_t kSashes[6] = {0xE6A0, 0xC580, 0x8A22, 0x4208, 0xE6A0, 0x7800};
  std::vector<std::vector<uint16_t>> p(6, std::vector<uint16_t>(256, 0));
  for (int v = 0; v < 6; ++v) {
    p[v][kRobe] = kRoleClothes[v];
    // Halves the three channels of a 5-6-5 colour at once. The mask drops the bits that the shift
    // pushes into the neighbouring channel, and 0x0821 sets the lowest bit of each channel so that
    // the trim is never 0. For 0xA800 this gives 0x5000, then 0x5821.
    p[v][kTrim] = static_cast<uint16_t>(((kRoleClothes[v] >> 1) & 0x7BEF) | 0x0821);
    p[v][kSash] = kSashes[v];
    // A half plus a quarter gives about three quarters of the robe colour, between trim and robe.
    // Each part is masked first, so the sum cannot carry from one channel into the next: 0xA800
    // gives 0x5000 + 0x2800 = 0x7800.
    p[v][kFold] = static_cast<uint16_t>(((kRoleClothes[v] >> 1) & 0x7BEF) + ((kRoleClothes[v] >> 2) & 0x39E7));
    p[v][kBlade] = kRoleBlade;
    p[v][kHilt] = 0x8200;
    p[v][kGuard] = 0xC560;
    p[v][kHat] = kRoleHat;
    p[v][kHatRim] = 0x5AA0;
  }
  return p;
}

// The same layer tags end the entry names in the figure archives, as in MA01.cp1. A new layer
// needs its tag here too, or it gets no palette record.
const char* const kPrefixes[] = {"MA01", "PA01", "WA01"};

// Look figures: the NPCs' looks are people in a robe of the look's colour;
// the other looks a blob with eyes that bobs while walking.
bool PersonLook(int32_t code) { return code >= 2000 && code <= 2004; }

// Draws single pixels for the eyes and moves them with the direction. With left 8 and right 19,
// direction 4 faces the viewer with eyes at 10 and 17, direction 3 has them at 8 and 11, and
// direction 2 shows one at 8.
void Eyes(RolesCanvas& c, int32_t direction, int32_t row, int32_t left, int32_t right, uint8_t index) {
  switch (direction) {
    case 2: c.Fill(left, row, left, row, index); break;
    case 3: c.Fill(left, row, left, row, index), c.Fill(left + 3, row, left + 3, row, index); break;
    case 4: c.Fill(left + 2, row, left + 2, row, index), c.Fill(right - 2, row, right - 2, row, index); break;
    case 5: c.Fill(right - 3, row, right - 3, row, index), c.Fill(right, row, right, row, index); break;
    case 6: c.Fill(right, row, right, row, index); break;
    default: break;  // seen from behind
  }
}

FrameSetFrame LookFrame(int32_t direction, int32_t action, int32_t frame) {
  RolesCanvas c(kLookWidth, kLookHeight);
  // Walking lowers the top of the body and the eyes by one pixel in odd frames, while the feet
  // stay on their row. Standing has neither bob nor reach, so its frames are all alike.
  const int32_t bob = action == 1 ? frame % 2 : 0;
  // An attack repeats every five frames, and in steps 3 and 4 the arms grow by two pixels on each
  // side, from columns 2 to 25 out to 0 to 27, the full canvas width.
  const int32_t reach = action == 3 ? frame % 5 : 0;
  c.Fill(4, 6 + bob, 23, 39, 1);
  c.Fill(2 - (reach > 2 ? 2 : 0), 16, 25 + (reach > 2 ? 2 : 0), 24, 1);
  Eyes(c, direction, 12 + bob, 8, 19, 2);
  c.Fill(6, 36, 21, 39, 3);
  // Centres the figure on its point and puts the last row at 51 whatever the height is. The chest,
  // wheel, furnace and person looks use the same formula, so they stand on one ground line.
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

// The chest: ink outline, a lit lid over a dark body, a gold band and lock
// with an ink keyhole, standing on the foot row like the looks.
constexpr uint8_t kChestWood = 1, kChestLid = 2, kChestGold = 3, kChestInk = 4;

FrameSetFrame ChestFrame(int32_t, int32_t, int32_t) {
  RolesCanvas c(kLookWidth, kLookHeight);
  // The whole outline box is inked first and the parts are laid inside it, which leaves a
  // one-pixel border.
  c.Fill(2, 15, 25, 39, kChestInk);
  c.Fill(3, 16, 24, 22, kChestLid);
  c.Fill(4, 15, 23, 15, kChestInk);
  c.Fill(3, 23, 24, 24, kChestGold);
  c.Fill(3, 25, 24, 38, kChestWood);
  c.Fill(3, 30, 24, 30, kChestInk);
  // The side bands come after the wood and its seam at row 30, so they run over both; the lock and
  // then its keyhole follow for the same reason.
  for (int32_t x : {3, 24}) c.Fill(x, 16, x, 38, kChestGold);
  c.Fill(11, 21, 16, 28, kChestGold);
  c.Fill(13, 24, 14, 26, kChestInk);
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

// The spinning wheel: a rim with four spokes that turn one step a frame,
// the stand below it, and a spindle of thread on the stand's right.
constexpr uint8_t kWheelWood = 1, kWheelLight = 2, kWheelThread = 3, kWheelInk = 4;

FrameSetFrame SpinningWheelFrame(int32_t, int32_t, int32_t frame) {
  RolesCanvas c(kLookWidth, kLookHeight);
  // The centre lies between two pixels, in the middle of the 28 columns, so the rim comes out
  // symmetric. The hub below, columns 12 to 15 and rows 14 to 17, has the same centre.
  const float cx = 13.5f, cy = 15.5f, r = 10.0f;
  for (int32_t y = 0; y < kLookHeight; ++y)
    for (int32_t x = 0; x < kLookWidth; ++x) {
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
      // The rim covers distances 8.5 to 10.5 from the centre; the part beyond 9.5 is inked as its
      // outer edge.
      if (d >= r - 1.5f && d <= r + 0.5f) c.Fill(x, y, x, y, d > r - 0.5f ? kWheelInk : kWheelWood);
    }
  for (int32_t k = 0; k < 4; ++k) {
    const float a = (static_cast<float>(frame % 8) / 8.0f + static_cast<float>(k) / 4.0f) * 3.14159265f;
    // Half-pixel steps leave no gaps once the points are rounded, and the walk stops short of 8.5,
    // where the rim starts.
    for (float t = 1.0f; t < r - 1.5f; t += 0.5f) {
      const auto x = static_cast<int32_t>(std::lround(cx + std::cos(a) * t));
      const auto y = static_cast<int32_t>(std::lround(cy + std::sin(a) * t));
      c.Fill(x, y, x, y, kWheelLight);
    }
  }
  // Painted after the spokes to cover their inner ends. The post starts at row 26, directly under
  // the last rim row.
  c.Fill(12, 14, 15, 17, kWheelInk);  // the hub
  c.Fill(12, 26, 15, 35, kWheelWood);  // the post
  c.Fill(3, 36, 24, 39, kWheelWood);  // the foot
  c.Fill(3, 36, 24, 36, kWheelLight);
  c.Fill(21, 27, 25, 35, kWheelThread);  // the spindle
  c.Fill(23, 25, 23, 35, kWheelInk);
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

// The furnace: a brick body on a stone foot, a chimney, and a mouth whose
// fire flickers from frame to frame.
constexpr uint8_t kFurnaceBrick = 1, kFurnaceMortar = 2, kFurnaceFire = 3, kFurnaceGlow = 4, kFurnaceInk = 5;

FrameSetFrame FurnaceFrame(int32_t, int32_t, int32_t frame) {
  RolesCanvas c(kLookWidth, kLookHeight);
  c.Fill(9, 0, 15, 9, kFurnaceBrick);  // the chimney
  c.Fill(9, 0, 15, 0, kFurnaceInk);
  c.Fill(3, 10, 24, 35, kFurnaceBrick);  // the body
  // The mortar lines go in before the mouth, which then covers the ones that cross it.
  for (int32_t y = 13; y < 35; y += 4) c.Fill(3, y, 24, y, kFurnaceMortar);
  c.Fill(2, 36, 25, 39, kFurnaceMortar);  // the foot
  c.Fill(2, 10, 25, 10, kFurnaceInk);
  c.Fill(8, 21, 19, 33, kFurnaceInk);  // the mouth
  // Multiplying by 3 makes the flame jump about instead of climbing evenly: frames 0 to 4 put its
  // top at rows 24, 27, 25, 28 and 26. The glow starts three rows lower, at 31 at most, so it
  // stays inside the mouth, which ends at row 33.
  const int32_t flame = 24 + (frame * 3) % 5;
  c.Fill(9, flame, 18, 33, kFurnaceFire);
  c.Fill(11, flame + 3, 16, 33, kFurnaceGlow);
  return c.Frame(-kLookWidth / 2, 52 - kLookHeight);
}

// A person look: walk 1, stand 2, attack 3; painted whole (the hair by code).
FrameSetFrame PersonLookFrame(int32_t code, int32_t direction, int32_t action, int32_t frame) {
  // Unlike the role figures, whose layers are separate entries, a person look has body and robe on
  // one canvas. The robe must come second to lie over the body.
  FigureCanvas c(kPersonWidth, kPersonHeight);
  PaintPersonBody(c, direction, action, frame, PersonLookHair(code));
  PaintPersonRobe(c, direction, action, frame);
  return c.Frame(-kPersonWidth / 2, 52 - kPersonHeight);
}

std::vector<uint16_t> PersonLookPalette(int32_t code) {
  using namespace person;
  // The picture mixes body and robe indexes, so the body palette is the base and the clothing
  // slots are filled in on top. Robe and trim must be set before the fold, which copies the trim.
  std::vector<uint16_t> p = RoleBodyPalette();
  p[kRobe] = SampleLookColour(code);
  p[kTrim] = static_cast<uint16_t>(((p[kRobe] >> 1) & 0x7BEF) | 0x0821);
  p[kSash] = 0x4208;
  p[kFold] = p[kTrim];
  return p;
}

// Two overlapping boxes make a rounded shape: the corners of the 28 x 10 canvas stay unpainted.
FrameSetFrame StillShadowFrame(int32_t, int32_t, int32_t) {
  RolesCanvas c(28, 10);
  c.Fill(4, 0, 23, 9, 1);
  c.Fill(0, 2, 27, 7, 1);
  return c.Frame(-10, 63);
}

// Wider than the still shadow and centred on its point: columns -16 to 15, rows -4 to 5.
FrameSetFrame GroundShadowFrame(int32_t, int32_t, int32_t) {
  RolesCanvas c(32, 10);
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
  // The robe, hat and weapon entries go out with an all-zero palette; the colours for their
  // indexes are written to the .pal files further down.
  const std::vector<uint16_t> noPalette(256, 0);

  // Every figure: body and shadow for actions 1..4, the robe MA01, the hat
  // PA01 and the weapon WA01; the characters on the map stand in action 7,
  // and the role-creation preview's idle actions 5 and 6 (which figures 1, 2
  // and 128 keep) are the standing frames again. The body follows the figure's hair and the
  // weapon its kind, so each entry is built once per look.
  std::map<std::pair<HairStyle, int32_t>, Bytes> body;
  // These maps keep finished entries by look and action. The lambdas below return references into
  // them, which stay valid because a std::map does not move its elements when others are added.
  std::map<std::pair<WeaponKind, int32_t>, Bytes> weapon;
  std::vector<Bytes> shadow, clothes, hat;
  // Shadow, robe and hat do not depend on the figure, so they are built once for all. Action a
  // ends up at index a - 1, which the archive loop relies on.
  for (int32_t a = 1; a <= 4; ++a) {
    shadow.push_back(FrameSetOf(shadowPalette, kRoleFramesPerDirection, 8, ShadowFrame, a));
    clothes.push_back(PersonEntry(noPalette, a, PaintPersonRobe));
    hat.push_back(
        PersonEntry(noPalette, a, [](FigureCanvas& c, int32_t d, int32_t, int32_t) { PaintPersonHat(c, d); }));
  }
  const auto bodyOf = [&](HairStyle hair, int32_t a) -> const Bytes& {
    Bytes& b = body[{hair, a}];
    // An empty entry means not built yet, as the lookup above creates it on first use.
    if (b.empty())
      b = PersonEntry(bodyPalette, a, [hair](FigureCanvas& c, int32_t d, int32_t action, int32_t f) {
        PaintPersonBody(c, d, action, f, hair);
      });
    return b;
  };
  const auto weaponOf = [&](WeaponKind kind, int32_t a) -> const Bytes& {
    Bytes& b = weapon[{kind, a}];
    if (b.empty())
      b = PersonEntry(noPalette, a, [kind](FigureCanvas& c, int32_t d, int32_t action, int32_t f) {
        PaintPersonWeapon(c, d, action, f, kind);
      });
    return b;
  };
  Bytes boyPal, girlPal;
  const auto palettes = RolePalettes();
  for (int32_t figure : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24, 25, 128, 129, 130, 131, 132, 133, 134, 135,
                         146, 147, 148, 149, 150, 151}) {
    const RoleFigureInfo* info = FindRoleFigure(figure);
    // A number without figure data is skipped whole: no archive and no palette records.
    if (!info) continue;
    datawriter::MrgWriter archive;
    for (int32_t a : {1, 2, 3, 4, 5, 6, 7}) {
      // The entry name keeps the requested action while the pixels come from this one. Action 6 is
      // thus stored under 6 but holds the standing frames, at index 1 of the shared layers.
      const int32_t from = a >= 5 ? 2 : a;
      const std::string action = std::to_string(a);
      archive.Add(std::string(info->BodyTable) + action, bodyOf(FigureHair(figure), from));
      archive.Add(std::string(info->ShadowTable) + action, shadow[static_cast<size_t>(from - 1)]);
      archive.Add(std::string(info->EquipTag) + "MA01.cp" + action, clothes[static_cast<size_t>(from - 1)]);
      archive.Add(std::string(info->EquipTag) + "PA01.cp" + action, hat[static_cast<size_t>(from - 1)]);
      archive.Add(std::string(info->EquipTag) + "WA01.cp" + action, weaponOf(FigureWeapon(figure), from));
    }
    archive.WriteFile(platform::ResolvePath(root, info->Archive));
    // Records pile up over all figures, three for each, and are written after the loop because one
    // palette file serves many figures.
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
    const std::string stem = "role\\" + PadNumber4(code);
    if (PersonLook(code)) {
      for (const auto& [suffix, action] : {std::pair{"w.cp", 1}, std::pair{"s.cp", 2}, std::pair{"a.cp", 3}})
        npc.Add(stem + suffix, RoleEntry(PersonLookPalette(code), 8, [code, action](int32_t d, int32_t f) {
                  return PersonLookFrame(code, d, action, f);
                }));
      // Without this the code would also run through the blob branch and add the same three names
      // again.
      continue;
    }
    std::vector<uint16_t> palette(256, 0);
    palette[1] = SampleLookColour(code);
    palette[2] = 0xFFFF;
    palette[3] = 0x4208;
    npc.Add(stem + "w.cp", FrameSetOf(palette, 8, 8, LookFrame, 1));
    npc.Add(stem + "s.cp", FrameSetOf(palette, 8, 8, LookFrame, 2));
    // Code 10001 attacks for 20 frames, which is four rounds of the five-step reach in LookFrame;
    // the others get 8 frames, with a single reach in frames 3 and 4.
    npc.Add(stem + "a.cp", FrameSetOf(palette, code == 10001 ? 20 : 8, 8, LookFrame, 3));
  }
  // The wolf: walking, standing and lunging.
  const std::string wolfStem = "role\\" + PadNumber4(kWolfFigure);
  // The wolf's frame count differs by action, so it travels with the suffix and action number.
  for (const auto& [suffix, action, frames] :
       {std::tuple{"w.cp", 1, kWolfWalkFrames}, std::tuple{"s.cp", 2, kWolfStandFrames},
        std::tuple{"a.cp", 3, kWolfAttackFrames}})
    npc.Add(wolfStem + suffix, FrameSetOf(WolfPalette(), frames, 8, WolfFrame, action));
  std::vector<uint16_t> chest(256, 0);
  chest[kChestWood] = kLookWood;
  chest[kChestLid] = kLookWoodLight;
  chest[kChestGold] = kLookGold;
  chest[kChestInk] = kLookInk;
  const std::string chestStem = "role\\" + PadNumber4(kChestFigure);
  for (int32_t action : {1, 2, 3}) {
    // Actions count from 1, so the suffixes start at slot 1 and the action number serves as the
    // index.
    static const char* const kSuffix[4] = {"", "w.cp", "s.cp", "a.cp"};
    npc.Add(chestStem + kSuffix[action], FrameSetOf(chest, 8, 8, ChestFrame, action));
  }
  std::vector<uint16_t> wheel(256, 0);
  wheel[kWheelWood] = kLookWood;
  wheel[kWheelLight] = kLookWoodLight;
  wheel[kWheelThread] = 0xFFDB;
  wheel[kWheelInk] = kLookInk;
  const std::string wheelStem = "role\\" + PadNumber4(kSpinningWheelFigure);
  for (const auto& [suffix, action] : {std::pair{"w.cp", 1}, std::pair{"s.cp", 2}, std::pair{"a.cp", 3}})
    npc.Add(wheelStem + suffix, FrameSetOf(wheel, 8, 8, SpinningWheelFrame, action));
  std::vector<uint16_t> furnace(256, 0);
  furnace[kFurnaceBrick] = 0xA145;
  furnace[kFurnaceMortar] = 0x8410;
  furnace[kFurnaceFire] = 0xFA00;
  furnace[kFurnaceGlow] = 0xFFE0;
  furnace[kFurnaceInk] = kLookInk;
  const std::string furnaceStem = "role\\" + PadNumber4(kFurnaceFigure);
  for (const auto& [suffix, action] : {std::pair{"w.cp", 1}, std::pair{"s.cp", 2}, std::pair{"a.cp", 3}})
    npc.Add(furnaceStem + suffix, FrameSetOf(furnace, 8, 8, FurnaceFrame, action));
  std::vector<uint16_t> shadowLook(256, 0);
  shadowLook[1] = kRoleShadow;
  // One frame for each of the 8 directions makes a still picture. The shadow painters ignore the
  // action passed here.
  npc11.Add("role\\65005.cp", FrameSetOf(shadowLook, 1, 8, StillShadowFrame, 4));
  for (int32_t code : {66002, 66003, 66004})
    npc11.Add("role\\" + std::to_string(code) + ".cp", FrameSetOf(shadowLook, 1, 8, GroundShadowFrame, 4));
  // The blast fire (look 42007): three still phases of flame colours.
  for (int32_t phase = 1; phase <= 3; ++phase) {
    std::vector<uint16_t> flame(256, 0);
    flame[1] = phase == 2 ? 0xFC00 : 0xF800;
    flame[2] = 0xFFE0;
    flame[3] = 0xFB00;
    // The fire reuses the blob figure with flame colours. Action 4 is neither walk nor attack in
    // LookFrame, so the shape is the same in all three phases, and the change of index 1 in phase
    // 2 makes the flicker.
    npc11.Add("role\\42007" + std::to_string(phase) + ".cp", FrameSetOf(flame, 1, 8, LookFrame, 4));
  }
  npc.WriteFile(platform::ResolvePath(root, "role\\NPC.mrg"));
  npc11.WriteFile(platform::ResolvePath(root, "role\\npc11.mrg"));
}

// Constructed during static initialisation, this hands the writer to the generator under its
// family name; no direct call to WriteRolePictures is needed.
RegisterFamily rolesFamily("pictures_roles", WriteRolePictures);

}  // namespace

// A code added here gets walk, stand and attack entries without further changes. Chest, wheel and
// furnace have their own painters and stay out of the list, or they would also be added as blobs.
std::vector<int32_t> SampleLookCodes() {
  // The last ones stand on battle maps: fixed figures and the snakes' figure.
  return {2000, 2001, 2002, 2003, 2004, 10001, 10002, 10598, 10599, 20501,
          41131, 41133, 10614, 10762, 10763};
}

uint16_t SampleLookColour(int32_t code) {
  static constexpr uint16_t kColours[] = {0x8A22, 0x2A8A, 0x8A8A, 0xA145, 0x45A1, 0x6B4D, 0xB5A0};
  // Colours repeat after seven codes, so different looks can share one: 2003 and 41133 both leave
  // remainder 1 and get 0x2A8A. The unsigned cast keeps the index in range even for a negative
  // code.
  return kColours[static_cast<size_t>(code) % std::size(kColours)];
}

bool IsPersonLook(int32_t code) { return PersonLook(code); }

HairStyle PersonLookHair(int32_t code) { return FigureHair(code % 5 == 3 ? 130 : code); }

std::vector<uint16_t> PersonLookColours(int32_t code) { return PersonLookPalette(code); }

// Fills the body slots and leaves the clothing slots at 0; PersonLookPalette adds those for looks
// that wear a robe in the same picture.
std::vector<uint16_t> RoleBodyPalette() {
  using namespace person;
  std::vector<uint16_t> p(256, 0);
  p[kSkin] = kRoleSkin;
  p[kHair] = kRoleHair;
  p[kEye] = kRoleEye;
  p[kTrousers] = kRoleTrousers;
  p[kShoes] = kRoleShoes;
  p[kSkinShade] = 0xCC8C;
  p[kMouth] = 0xB208;
  p[kBand] = 0xB0A2;
  return p;
}

FrameSetFrame RoleBodyFrame(int32_t direction, int32_t action, int32_t frame) {
  FigureCanvas c(kRoleBodyWidth, kRoleBodyHeight);
  // The topknot is fixed, so these frames match the archive bodies of figures such as 1, 4 and 7,
  // but not those of figure 2, which wears a headband.
  PaintPersonBody(c, direction, action, frame, HairStyle::Topknot);
  return c.Frame(kRoleBodyOffsetX, kRoleBodyOffsetY);
}

// Gives the same pixels as the MA01 robe entries, on the body's canvas and offsets, so it can be
// laid directly over RoleBodyFrame.
FrameSetFrame RoleClothesFrame(int32_t direction, int32_t action, int32_t frame) {
  FigureCanvas c(kRoleBodyWidth, kRoleBodyHeight);
  PaintPersonRobe(c, direction, action, frame);
  return c.Frame(kRoleBodyOffsetX, kRoleBodyOffsetY);
}

}  // namespace gendata
