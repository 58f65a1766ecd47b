// The portraits (see pictures_portraits.h). A face is drawn at the picture's
// own size from ellipses (hair behind, shoulders in a robe, the head, hair
// in front, brows, eyes and mouth) with an ink outline; a whole person is
// the figure of the character pictures (figures_people.h) facing the viewer,
// scaled to the frame.
#include "gendata/pictures_portraits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gendata/figures_people.h"
#include "gendata/pictures_look.h"
#include "gendata/pictures_roles.h"

namespace gendata {

namespace {

constexpr uint16_t kPortraitOutline = 0x2104;
constexpr uint16_t kPortraitLip = 0xB208;
constexpr uint16_t kPortraitCheek = 0xF4D2;

uint32_t PortraitHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h ^ (h >> 13);
}

bool PortraitIsFace(const std::string& name) {
  for (const char* prefix : {"hbd", "hgd", "Nhb0", "Nhg0"})
    if (name.rfind(prefix, 0) == 0) return true;
  return false;
}

bool PortraitIsGirl(const std::string& name) { return name.rfind("hgd", 0) == 0 || name.rfind("Nhg0", 0) == 0; }

// The portrait number of an NPC portrait's name, 0 for another name.
int32_t PortraitNumber(const std::string& name) {
  std::string digits = name;
  if (!digits.empty() && digits.front() == 's')
    digits.erase(0, 1);
  else if (!digits.empty() && digits.back() == 's')
    digits.pop_back();
  else
    return 0;
  if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoi(digits);
}

// A layer over the picture: 0 where nothing is painted.
struct PortraitLayer {
  int32_t w, h;
  std::vector<uint16_t> px;
  PortraitLayer(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  void Set(int32_t x, int32_t y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  uint16_t At(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < w && y < h ? px[static_cast<size_t>(y) * w + x] : 0;
  }
  // A filled ellipse; only its part above (or below) the row cut when given.
  void Ellipse(float cx, float cy, float rx, float ry, uint16_t c, float fromY = -1e9f, float toY = 1e9f) {
    for (auto y = static_cast<int32_t>(std::floor(cy - ry)); y <= static_cast<int32_t>(std::ceil(cy + ry)); ++y) {
      if (static_cast<float>(y) < fromY || static_cast<float>(y) > toY) continue;
      for (auto x = static_cast<int32_t>(std::floor(cx - rx)); x <= static_cast<int32_t>(std::ceil(cx + rx)); ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1.0f) Set(x, y, c);
      }
    }
  }
  // An ink outline round what is painted.
  void Outline(uint16_t ink) {
    const std::vector<uint16_t> before = px;
    const auto at = [&](int32_t x, int32_t y) {
      return x >= 0 && y >= 0 && x < w && y < h ? before[static_cast<size_t>(y) * w + x] : 0;
    };
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        if (at(x, y) == 0 && (at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1))) Set(x, y, ink);
  }
};

// The frame: a wood border round a paper face.
std::vector<uint16_t> PortraitFrame(int32_t w, int32_t h, int32_t& band) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  band = std::max(3, std::min(w, h) / 20);
  LookWindow(px, w, h, 0, 0, w, h, LookTexture::Wood, LookTexture::Paper, band);
  return px;
}

// Lays the layer over the picture inside the frame's band.
void PortraitCompose(std::vector<uint16_t>& px, const PortraitLayer& layer, int32_t band) {
  for (int32_t y = band; y < layer.h - band; ++y)
    for (int32_t x = band; x < layer.w - band; ++x)
      if (const uint16_t c = layer.At(x, y)) px[static_cast<size_t>(y) * layer.w + x] = c;
}

std::vector<uint16_t> DrawFace(const std::string& name, int32_t w, int32_t h) {
  int32_t band = 0;
  std::vector<uint16_t> px = PortraitFrame(w, h, band);
  const uint32_t v = PortraitHash(name);
  const bool girl = PortraitIsGirl(name);
  const auto W = static_cast<float>(w), H = static_cast<float>(h);
  const float cx = W / 2;
  const uint16_t robe = kRoleClothes[v % 6];
  const uint16_t trim = LookScale(robe, 0.55f) | 0x0821;
  const uint16_t hair = (v >> 4) % 3 == 0 ? 0x4A45 : kRoleHair;
  const uint16_t skin = (v >> 6) % 2 == 0 ? kRoleSkin : 0xE52C;
  PortraitLayer f(w, h);
  const float headY = 0.42f * H, headRx = 0.19f * W, headRy = 0.235f * H;
  // Long hair falls behind the head onto the shoulders.
  if (girl) f.Ellipse(cx, headY + 0.08f * H, headRx * 1.35f, headRy * 1.35f, hair);
  // The shoulders in the robe, the collar crossing at the front.
  f.Ellipse(cx, H * 1.02f, 0.42f * W, 0.3f * H, robe);
  for (int32_t y = static_cast<int32_t>(0.74f * H); y < h; ++y) {
    const float t = (static_cast<float>(y) - 0.74f * H) / (0.28f * H);
    const float half = 0.05f * W + 0.12f * W * t;
    for (float side : {-1.0f, 1.0f})
      for (float d = -0.025f * W; d <= 0.025f * W; d += 1.0f)
        f.Set(static_cast<int32_t>(cx + side * half + d), y, trim);
  }
  // The neck.
  f.Ellipse(cx, 0.66f * H, 0.075f * W, 0.1f * H, LookScale(skin, 0.85f));
  // Ears, the head and its cheeks.
  for (float side : {-1.0f, 1.0f})
    f.Ellipse(cx + side * headRx * 0.98f, headY + 0.01f * H, 0.035f * W, 0.05f * H, skin);
  f.Ellipse(cx, headY, headRx, headRy, skin);
  for (float side : {-1.0f, 1.0f})
    f.Ellipse(cx + side * headRx * 0.55f, headY + 0.1f * H, 0.04f * W, 0.025f * H, kPortraitCheek);
  // The hair over the brow: a cap over the upper head, with a topknot, two
  // buns or a band.
  f.Ellipse(cx, headY - 0.03f * H, headRx * 1.06f, headRy * 1.02f, hair, -1e9f, headY - 0.09f * H);
  if (girl) {
    for (float side : {-1.0f, 1.0f})
      f.Ellipse(cx + side * headRx * 0.85f, headY - headRy * 0.85f, 0.07f * W, 0.07f * H, hair);
  } else {
    f.Ellipse(cx, headY - headRy * 1.08f, 0.065f * W, 0.06f * H, hair);
    if ((v >> 8) % 2 == 0)
      for (int32_t x = static_cast<int32_t>(cx - headRx); x <= static_cast<int32_t>(cx + headRx); ++x)
        for (int32_t y = static_cast<int32_t>(headY - 0.11f * H); y <= static_cast<int32_t>(headY - 0.09f * H); ++y)
          if (f.At(x, y) != 0) f.Set(x, y, 0xB0A2);
  }
  // Brows, eyes and the mouth.
  for (float side : {-1.0f, 1.0f}) {
    const float ex = cx + side * headRx * 0.42f, ey = headY + 0.0f * H;
    for (float d = -0.05f * W; d <= 0.05f * W; d += 1.0f)
      f.Set(static_cast<int32_t>(ex + d), static_cast<int32_t>(ey - 0.06f * H + (girl ? 0.0f : side * d * 0.1f)), hair);
    f.Ellipse(ex, ey, 0.035f * W, 0.022f * H, 0xFFFF);
    f.Ellipse(ex, ey, 0.018f * W, 0.022f * H, kRoleEye);
  }
  f.Ellipse(cx, headY + 0.05f * H, 0.015f * W, 0.03f * H, LookScale(skin, 0.85f));
  f.Ellipse(cx, headY + 0.14f * H, (girl ? 0.04f : 0.05f) * W, 0.015f * H, girl ? kPortraitLip : LookScale(skin, 0.6f));
  f.Outline(kPortraitOutline);
  PortraitCompose(px, f, band);
  return px;
}

std::vector<uint16_t> DrawWholePerson(int32_t number, int32_t w, int32_t h) {
  int32_t band = 0;
  std::vector<uint16_t> px = PortraitFrame(w, h, band);
  // The person of the NPC look the portrait portrays, in the look's own
  // hair and robe: the talk window shows the NPC the player met on the map.
  const int32_t look = PortraitLook(number);
  FigureCanvas c(kPersonWidth, kPersonHeight);
  PaintPersonBody(c, 4, 2, 0, PersonLookHair(look));
  PaintPersonRobe(c, 4, 2, 0);
  const std::vector<uint16_t> palette = PersonLookColours(look);
  // The painted rows and columns.
  int32_t top = c.h, bottom = -1, left = c.w, right = -1;
  for (int32_t y = 0; y < c.h; ++y)
    for (int32_t x = 0; x < c.w; ++x)
      if (c.px[static_cast<size_t>(y) * c.w + x] != 0)
        top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
  if (bottom < 0) return px;
  // Scaled to stand on the frame's foot with a margin above the head.
  const int32_t room = h - 2 * band - 6;
  const float k = std::min(1.0f, static_cast<float>(room) / static_cast<float>(bottom - top + 1));
  const auto outW = static_cast<int32_t>(static_cast<float>(right - left + 1) * k);
  const auto outH = static_cast<int32_t>(static_cast<float>(bottom - top + 1) * k);
  PortraitLayer f(w, h);
  const int32_t x0 = (w - outW) / 2, y0 = h - band - 3 - outH;
  for (int32_t y = 0; y < outH; ++y)
    for (int32_t x = 0; x < outW; ++x) {
      const auto sx = left + static_cast<int32_t>(static_cast<float>(x) / k);
      const auto sy = top + static_cast<int32_t>(static_cast<float>(y) / k);
      const uint8_t i = c.px[static_cast<size_t>(sy) * c.w + std::min(sx, c.w - 1)];
      if (i != 0) f.Set(x0 + x, y0 + y, palette[i] != 0 ? palette[i] : kPortraitOutline);
    }
  f.Outline(kPortraitOutline);
  // A shadow under the feet.
  for (int32_t x = x0 - 4; x < x0 + outW + 4; ++x)
    for (int32_t y = h - band - 5; y < h - band - 1; ++y)
      if (f.At(x, y) == 0) px[static_cast<size_t>(y) * w + x] = LookScale(px[static_cast<size_t>(y) * w + x], 0.75f);
  PortraitCompose(px, f, band);
  return px;
}

}  // namespace

int32_t PortraitLook(int32_t number) { return kFirstPersonLook + (number - kFirstPortrait) % kPersonLookCount; }

int32_t PortraitOfLook(int32_t look, size_t variety) {
  constexpr int32_t kCopies = (kLastPortrait - kFirstPortrait + 1) / kPersonLookCount;
  return kFirstPortrait + (look - kFirstPersonLook) + kPersonLookCount * static_cast<int32_t>(variety % kCopies);
}

bool IsPortraitPicture(const std::string& name, int32_t width, int32_t height) {
  if (width != height || (width != 96 && width != 120)) return false;
  const int32_t number = PortraitNumber(name);
  return PortraitIsFace(name) || (number >= kFirstPortrait && number <= kLastPortrait);
}

std::vector<uint16_t> DrawPortraitPicture(const std::string& name, int32_t width, int32_t height) {
  if (PortraitIsFace(name)) return DrawFace(name, width, height);
  return DrawWholePerson(PortraitNumber(name), width, height);
}

}  // namespace gendata
