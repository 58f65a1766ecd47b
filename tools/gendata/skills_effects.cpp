// Sample martial-skill data: the skill tables dat\KFName.dat, dat\KFAtr.dat
// and dat\KFLearn.dat, one effect of every kind (0-13, 98, 99) in
// dat\KKF.dat and dat\KKF10.dat (effect ids 700000 + kind), the battle's
// effects in dat\KKF2.dat (the school technique 5500's fireball 550001 ..
// 550015, the plain attacks 800101 .. 800701 and 801201, the strike 801001
// and the burst 801401; the items' auras 900001 .. 900014 shown over a
// character on the map), their pictures and the made-skill pictures in
// pic\KongFu2.mrg (the strike and burst pictures are the battle's own in
// pic\KongFu.mrg), the fighters' status badge "048" (pic\KongFu2.mrg, 17
// cells of 150), a player's timed charge effect "014" (pic\KongFu2.mrg, 14
// cells of 150), the joint-attack
// lights ("383" in pic\KongFu6.mrg, "399" in pic\KongFu7.mrg) and the light
// preview's background "g10002" (Pic\SceneBG.mrg); the lights themselves
// are skills_lights'.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "datawriter/datawriter.h"
#include "gendata/generator.h"
#include "gendata/rgb565.h"
#include "platform/paths.h"

namespace {

using datawriter::Bytes;

void SkPutByte(Bytes& out, int v) { out.push_back(static_cast<uint8_t>(v)); }
void SkPutShort(Bytes& out, const std::string& text, size_t capacity) {
  out.push_back(static_cast<uint8_t>(text.size()));
  for (size_t i = 0; i < capacity; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}
void SkPutAt(Bytes& out, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// count square cells of side size stacked downwards: a spinning flare whose
// arms turn and whose core grows with the cell.
Bytes SkillFlare(int32_t size, int32_t count, int r, int g, int b, int arms) {
  std::vector<uint16_t> palette(16, 0);
  for (int i = 1; i < 16; ++i)
    palette[static_cast<size_t>(i)] = gendata::PackRgb565(r * i / 15, g * i / 15, b * i / 15);
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * count, 0);
  for (int32_t f = 0; f < count; ++f)
    for (int32_t y = 0; y < size; ++y)
      for (int32_t x = 0; x < size; ++x) {
        const double dx = x - size / 2.0, dy = y - size / 2.0;
        const double d = std::hypot(dx, dy) / (size / 2.0);
        if (d >= 1.0) continue;
        const double a = std::atan2(dy, dx) + f * 0.5;
        const double core = 1.0 - d / (0.25 + 0.05 * (f % 6));
        const double arm = (0.5 + 0.5 * std::cos(a * arms)) * (1.0 - d);
        const int level = static_cast<int>(std::clamp(std::max(core, arm), 0.0, 1.0) * 15);
        px[static_cast<size_t>(f * size + y) * size + x] = static_cast<uint8_t>(level);
      }
  return datawriter::RlePicture(size, size * count, 0, 0, palette, px);
}

// One layer record (75 bytes).
void SkLayer(Bytes& out, int x, int y, const std::string& picture, int cell, int size) {
  datawriter::PutU16(out, static_cast<uint16_t>(x));
  datawriter::PutU16(out, static_cast<uint16_t>(y));
  SkPutByte(out, 1);
  SkPutShort(out, picture, 50);
  datawriter::PutU16(out, 0);
  SkPutByte(out, 0);
  datawriter::PutI32(out, 0);
  datawriter::PutI32(out, cell * size);
  datawriter::PutI32(out, size);
  datawriter::PutI32(out, cell * size + size);
}

// The sound block of an effect without sounds: two empty names, no sound
// frames.
void SkSilentSound(Bytes& e) {
  Bytes sound;
  SkPutShort(sound, "", 60);
  SkPutShort(sound, "", 60);
  datawriter::PutU16(sound, 0xFFFF);
  datawriter::PutU16(sound, 0xFFFF);
  datawriter::PutU16(sound, 0);
  datawriter::Append(e, sound);
}

// An effect entry of the kind: frames frames, the first loopStart + 1 at the
// caster; every frame shows a cell of "501" and, on odd frames, a cell of
// "502" beside it; frame 1 carries one extra record.
Bytes SkEffect(int kind, int frames, int loopStart) {
  Bytes e = {1, 2, 3};
  SkPutByte(e, loopStart);
  SkPutByte(e, kind);
  SkPutByte(e, frames - 1);
  for (int f = 0; f < frames; ++f) {
    const int layers = f % 2 ? 2 : 1, extras = f == 1 ? 1 : 0;
    SkPutByte(e, layers);
    SkPutByte(e, extras);
    for (int i = 0; i < extras; ++i) {
      datawriter::PutU16(e, 7);
      datawriter::PutU16(e, 8);
      SkPutByte(e, 9);
      SkPutShort(e, "spark", 60);
      datawriter::PutU16(e, 10);
      SkPutByte(e, 11);
      datawriter::PutI32(e, 12);
      datawriter::PutI32(e, 13);
    }
    SkLayer(e, (kind % 5) * 3, -(f % 3) * 2, "501", f % 8, 64);
    if (layers == 2) SkLayer(e, 20, 10, "502", f % 6, 48);
  }
  datawriter::PutU16(e, 20);  // speed 20: no delay in the moving phase
  SkSilentSound(e);
  return e;
}

// The fireball of a school technique (kind 1: it flies in steps of 70
// pixels to the target): frames 0..3 gather a glow ("504") at the caster,
// frames 4..8 fly the fireball ("503") with a spark ("502") behind it;
// speed 50 (30 ms a frame in flight).
Bytes SkFireball() {
  constexpr int kFrames = 10, kLoopStart = 3;
  Bytes e = {0, 0, 0};
  SkPutByte(e, kLoopStart);
  SkPutByte(e, 1);
  SkPutByte(e, kFrames - 1);
  for (int f = 0; f < kFrames; ++f) {
    const bool gathering = f <= kLoopStart;
    SkPutByte(e, gathering ? 1 : 2);
    SkPutByte(e, 0);
    if (gathering) {
      SkLayer(e, 0, -30, "504", f, 64);
    } else {
      SkLayer(e, 0, -20, "503", (f - kLoopStart - 1) % 8, 96);
      SkLayer(e, -36, -14, "502", f % 6, 48);
    }
  }
  datawriter::PutU16(e, 50);
  SkSilentSound(e);
  return e;
}

// A blow at the target (kind 6): an empty first frame at the attacker, then
// cells of the battle's strike picture (120-pixel cells of "801001" or
// "801401" in pic\KongFu.mrg) over the target; speed 20, one cell a frame
// tick: a blow lands about a quarter of a second after the action starts
// (the hit is judged when it lands, so a longer blow lets its target step
// out of the struck cell first).
Bytes SkBlow(const std::string& picture, int cells) {
  Bytes e = {0, 0, 0};
  SkPutByte(e, 0);
  SkPutByte(e, 6);
  SkPutByte(e, cells);
  SkPutByte(e, 0);  // frame 0: no layers
  SkPutByte(e, 0);
  for (int f = 1; f <= cells; ++f) {
    SkPutByte(e, 1);
    SkPutByte(e, 0);
    SkLayer(e, 0, -20, picture, f - 1, 120);
  }
  datawriter::PutU16(e, 20);
  SkSilentSound(e);
  return e;
}

// An item's aura over a character on the map (kind 0: drawn where the
// character stands): eight cells of the aura ring ("505", 120 pixels),
// the first two at the start-up; speed 40.
Bytes SkAura() {
  constexpr int kFrames = 9;
  Bytes e = {0, 0, 0};
  SkPutByte(e, 1);
  SkPutByte(e, 0);
  SkPutByte(e, kFrames - 1);
  for (int f = 0; f < kFrames; ++f) {
    SkPutByte(e, 1);
    SkPutByte(e, 0);
    SkLayer(e, 0, 0, "505", f % 8, 120);
  }
  datawriter::PutU16(e, 40);
  SkSilentSound(e);
  return e;
}

void WriteSkillTables(const std::string& root) {
  struct Skill {
    int32_t id;
    const char* name;
    float a, b, c;
    uint8_t kind, teach, flag, category;
  };
  const Skill kSkills[] = {
      {1001, "太祖长拳", 2.0f, 1.0f, 10.0f, 1, 0, 0, 12},
      {1003, "罗汉拳", 1.5f, 1.1f, 5.0f, 1, 2, 0, 12},
      {1027, "独孤九剑", 3.0f, 1.2f, 0.0f, 3, 1, 0, 3},
      {1206, "降龙十八掌", 4.0f, 1.0f, 20.0f, 2, 4, 1, 12},
      {2618, "凌波微步", 0.5f, 2.0f, 1.0f, 8, 0, 0, 8},
      // The walking force whose menu (travel by the force) bears its name.
      {1305, "神行百变", 0.5f, 2.0f, 1.0f, 8, 0, 0, 8},
      {5507, "天外飞仙", 1.0f, 1.0f, 1.0f, 3, 1, 0, 3},
      // A school technique (listed apart: flag 1) for the bare hand.
      {5500, "烈焰掌", 1.0f, 1.0f, 1.0f, 3, 1, 1, 12},
  };
  Bytes names, attrs;
  datawriter::PutU16(names, std::size(kSkills));
  datawriter::PutU16(attrs, std::size(kSkills));
  for (const Skill& s : kSkills) {
    datawriter::PutI32(names, s.id);
    SkPutShort(names, s.name, 30);
    Bytes r(77, 0);
    SkPutAt(r, 0, static_cast<uint32_t>(s.id), 4);
    r[4] = 1;
    r[7] = s.category;
    SkPutAt(r, 28, std::bit_cast<uint32_t>(s.a), 4);
    SkPutAt(r, 32, std::bit_cast<uint32_t>(s.b), 4);
    SkPutAt(r, 36, std::bit_cast<uint32_t>(s.c), 4);
    SkPutAt(r, 64, 120, 2);
    r[72] = s.kind;
    r[73] = s.teach;
    r[76] = s.flag;
    datawriter::Append(attrs, r);
  }
  // Learning rules: 1003 needs 1001 at level 30 and strength 20; 1206 needs
  // school 3, comprehension 40 and good/evil 0..500.
  Bytes learn;
  datawriter::PutU16(learn, 2);
  Bytes r1(86, 0);
  SkPutAt(r1, 1, 1003, 2);
  r1[6] = 9;
  SkPutAt(r1, 7, static_cast<uint32_t>(-1000), 2);
  SkPutAt(r1, 9, 1000, 2);
  SkPutAt(r1, 24, 1001, 2);
  SkPutAt(r1, 30, 30, 2);
  r1[36] = 30;
  SkPutAt(r1, 46, 20, 4);
  datawriter::Append(learn, r1);
  Bytes r2(86, 0);
  SkPutAt(r2, 1, 1206, 2);
  SkPutAt(r2, 4, 3, 2);
  r2[6] = 9;
  SkPutAt(r2, 7, 0, 2);
  SkPutAt(r2, 9, 500, 2);
  r2[36] = 32;
  SkPutAt(r2, 46, 40, 4);
  datawriter::Append(learn, r2);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\KFName.dat"), names);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\KFAtr.dat"), attrs);
  datawriter::WriteFileBytes(platform::ResolvePath(root, "dat\\KFLearn.dat"), learn);
}

void WriteSkillEffects(const std::string& root) {
  datawriter::MrgWriter kkf, kkf10;
  for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 98, 99}) {
    // Kinds drawn only at the caster (and the made-skill kinds) stay there
    // for the whole run.
    const bool casterOnly = kind == 7 || kind == 12 || kind == 13 || kind >= 98;
    const int frames = 6 + kind % 4;
    Bytes e = SkEffect(kind, frames, casterOnly ? frames - 1 : 2);
    (kind <= 7 ? kkf : kkf10).Add(std::to_string(700000 + kind), std::move(e));
  }
  // The battle's effects: 5500's fireball in its fifteen variants (five per
  // level band), the plain attacks, the strike and the burst.
  // They lie in dat\KKF2.dat: entry 0 of dat\KKF.dat stays the effect of
  // kind 0 (what an effect no archive holds plays).
  datawriter::MrgWriter kkf2;
  for (int v = 1; v <= 15; ++v) kkf2.Add(std::to_string(550000 + v), SkFireball());
  for (int id : {800101, 800201, 800301, 800401, 800501, 800701, 801201, 801001})
    kkf2.Add(std::to_string(id), SkBlow("801001", 9));
  kkf2.Add("801401", SkBlow("801401", 9));
  // The auras of the items used on a character (the fixed entries).
  for (int id : {900001, 900004, 900005, 900011, 900012, 900013, 900014}) kkf2.Add(std::to_string(id), SkAura());
  kkf.WriteFile(platform::ResolvePath(root, "dat\\KKF.dat"));
  kkf2.WriteFile(platform::ResolvePath(root, "dat\\KKF2.dat"));
  kkf10.WriteFile(platform::ResolvePath(root, "dat\\KKF10.dat"));
  datawriter::MrgWriter pics;
  pics.Add("501", SkillFlare(64, 8, 255, 180, 60, 5));
  pics.Add("502", SkillFlare(48, 6, 90, 170, 255, 3));
  pics.Add("503", SkillFlare(96, 8, 255, 110, 30, 6));
  pics.Add("504", SkillFlare(64, 4, 255, 220, 120, 4));
  pics.Add("505", SkillFlare(120, 8, 140, 255, 200, 10));
  // Made-skill pictures: 6 cells (1001-1080) and 12 cells (1081-1208) of 350.
  pics.Add("1001", SkillFlare(350, 6, 255, 90, 90, 4));
  pics.Add("1081", SkillFlare(350, 12, 120, 255, 140, 6));
  // The status badge over a fighter: 17 cells of 150.
  pics.Add("048", SkillFlare(150, 17, 255, 200, 80, 6));
  // A player's timed charge effect: 14 cells of 150.
  pics.Add("014", SkillFlare(150, 14, 120, 200, 255, 8));
  pics.WriteFile(platform::ResolvePath(root, "pic\\KongFu2.mrg"));
  datawriter::MrgWriter light6, light7;
  light6.Add("383", SkillFlare(180, 17, 255, 240, 160, 8));
  light7.Add("399", SkillFlare(80, 8, 160, 220, 255, 8));
  light6.WriteFile(platform::ResolvePath(root, "pic\\KongFu6.mrg"));
  light7.WriteFile(platform::ResolvePath(root, "pic\\KongFu7.mrg"));
}

// The light preview's ground: 1200 x 600, a dusk sky over a stone court
// with a row of flagstones and a low wall.
void WritePreviewGround(const std::string& root) {
  constexpr int32_t w = 1200, h = 600;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (y < 220) {
        p[0] = static_cast<uint8_t>(40 + y / 4);
        p[1] = static_cast<uint8_t>(30 + y / 6);
        p[2] = static_cast<uint8_t>(90 + y / 5);
      } else if (y < 250) {
        const bool joint = x % 60 < 3 || (y - 220) % 15 < 2;
        p[0] = p[1] = p[2] = static_cast<uint8_t>(joint ? 70 : 120);
      } else {
        const bool seam = x % 80 < 2 || (y - 250) % 50 < 2;
        const int32_t n = (x * 7 + y * 13) % 9;
        p[0] = static_cast<uint8_t>(seam ? 60 : 150 + n);
        p[1] = static_cast<uint8_t>(seam ? 55 : 140 + n);
        p[2] = static_cast<uint8_t>(seam ? 50 : 120 + n);
      }
    }
  datawriter::MrgWriter grounds;
  grounds.Add("g10002", datawriter::JpegPicture(w, h, rgb, datawriter::JpegColour::Rgb, 85));
  grounds.WriteFileKeeping(platform::ResolvePath(root, "Pic\\SceneBG.mrg"));
}

gendata::RegisterFamily skills("skills_effects", [](const std::string& root) {
  WriteSkillTables(root);
  WriteSkillEffects(root);
  WritePreviewGround(root);
});

}  // namespace
