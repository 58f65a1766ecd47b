#include "features/sea/drel_seaboat.h"

#include <cmath>
#include <stdexcept>

#include "base/qm_frameclock.h"
#include "gamedata/const_texts.h"
#include "graphics/cachepicdb.h"
#include "graphics/widgets/qm_canvas.h"

namespace {

// Rotation about the x axis by 60 degrees (rows give x, y, z).
constexpr float kSeaMatrix[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.866f}, {0.0f, -0.866f, 0.5f}};

std::array<uint16_t, 91> MakeTangents() {
  std::array<uint16_t, 91> t{};
  for (int k = 1; k <= 89; ++k) t[static_cast<size_t>(k)] = static_cast<uint16_t>(std::lround(100.0 * std::tan(k * M_PI / 180.0)));
  t[90] = 65535;
  return t;
}

int SignOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

struct SafeArea {
  int32_t Map, Left, Top, Right, Bottom;
};
constexpr SafeArea kSafeAreas[] = {{9801, 10320, 1776, 10512, 2016},
                                   {9804, 1200, 4704, 1487, 5072},
                                   {9812, 10944, 8736, 11088, 9120},
                                   {9813, 9936, 720, 10176, 912},
                                   {9823, 11616, 4752, 11808, 5040}};

}  // namespace

uint16_t UnpackWord(std::string_view s) {
  if (s.size() < 2) throw std::out_of_range("word field shorter than 2 bytes");
  return static_cast<uint16_t>(static_cast<uint8_t>(s[0]) | static_cast<uint8_t>(s[1]) << 8);
}

int32_t UnpackLong(std::string_view s) {
  if (s.size() < 4) throw std::out_of_range("long field shorter than 4 bytes");
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

void WorldToScreen(float x, float y, float z, float& sx, float& sy, float& sz) {
  const auto& m = kSeaMatrix;
  sx = m[0][0] * x + m[0][1] * y + m[0][2] * z;
  sy = m[1][0] * x + m[1][1] * y + m[1][2] * z;
  sz = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

void ScreenToWorld(float sx, float sy, float& x, float& y, float& z) {
  const auto& m = kSeaMatrix;
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  x = (sx * m[1][1] - sy * m[0][1]) / det;
  y = (sy * m[0][0] - sx * m[1][0]) / det;
  z = 0;
}

namespace Drel_SeaBoat {

std::array<double, 361> SineTable{};

std::string PackWord(uint32_t w) {
  if (w > 65535) throw std::out_of_range("word value above 65535");
  return ::PackWord(static_cast<uint16_t>(w));
}

uint8_t DirectionTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const double a = static_cast<double>(x0) - x1, b = static_cast<double>(y1) - y0, k = 0.41421;
  const int s1 = SignOf(a * k - b), s2 = SignOf(a - k * b), s3 = SignOf(a + k * b), s4 = SignOf(a * k + b);
  int c = 0;
  if (s3 >= 0 && s2 < 0) c = 0;
  if (s4 >= 0 && s3 < 0) c = 1;
  if (s1 <= 0 && s4 < 0) c = 2;
  if (s2 <= 0 && s1 > 0) c = 3;
  if (s3 <= 0 && s2 > 0) c = 4;
  if (s4 <= 0 && s3 > 0) c = 5;
  if (s1 >= 0 && s4 > 0) c = 6;
  if (s2 >= 0 && s1 < 0) c = 7;
  return static_cast<uint8_t>((c + 4) % 8);
}

const std::array<uint16_t, 91>& TangentTable() {
  static const std::array<uint16_t, 91> table = MakeTangents();
  return table;
}

uint16_t HeadingTo(uint8_t direction, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (y0 == y1) return x0 <= x1 ? 90 : 270;
  if (x0 == x1) return y1 < y0 ? 0 : 180;
  const float r = static_cast<float>(std::abs(static_cast<int64_t>(x0) - x1)) /
                  static_cast<float>(std::abs(static_cast<int64_t>(y0) - y1));
  const auto& t = TangentTable();
  int k = 90;
  for (int i = 1; i <= 90; ++i) {
    if (r <= static_cast<float>(t[static_cast<size_t>(i)]) / 100.0f) {
      k = i;
      break;
    }
  }
  int h = 0;
  switch (direction) {
    case 0: h = x1 > x0 ? k : 360 - k; break;
    case 1: h = 360 - k; break;
    case 2: h = y1 > y0 ? 180 + k : 360 - k; break;
    case 3: h = 180 + k; break;
    case 4: h = x1 > x0 ? 180 - k : 180 + k; break;
    case 5: h = 180 - k; break;
    case 6: h = y1 > y0 ? 180 - k : k; break;
    case 7: h = k; break;
    default: h = 0; break;
  }
  return static_cast<uint16_t>(h % 360);
}

void BuildSineTable() {
  for (int k = 0; k <= 360; ++k) SineTable[static_cast<size_t>(k)] = -std::sin(k * M_PI / 180.0);
}

int32_t NumeralIndex(std::string_view s) {
  for (int32_t i = 1; i <= 10; ++i)
    if (gamedata::ChineseNumerals[static_cast<size_t>(i)] == s) return i;
  return 0;
}

bool InSafeArea(int32_t mapId, int32_t x, int32_t y) {
  for (const SafeArea& a : kSafeAreas)
    if (a.Map == mapId) return x >= a.Left && x < a.Right && y >= a.Top && y < a.Bottom;
  return false;
}

std::string SeaZoneName(int32_t mapId) {
  const int32_t n = mapId % 9800;
  std::string name;
  const auto numeral = [](int32_t i) { return std::string(gamedata::ChineseNumerals[static_cast<size_t>(i)]); };
  if (n >= 1 && n <= 10) {
    name = "第" + numeral(n) + "海域";
  } else if (n >= 11 && n <= 30) {
    std::string number = n / 10 == 1 ? numeral(10) : numeral(n / 10) + numeral(10);
    if (n % 10) number += numeral(n % 10);
    name = "第" + number + "海域";
  }
  // Two harbours are named by their stations.
  if (mapId == 9853) name = std::string(gamedata::StationNames[16]);
  if (mapId == 9854) name = std::string(gamedata::StationNames[15]);
  return name;
}

}  // namespace Drel_SeaBoat

void TDrel_TimeBar::Start(uint8_t kind, const Rect& bar, const Rect& frame, uint16_t /*frameColour*/, uint16_t /*barColour*/,
                          uint16_t seconds) {
  Kind = kind;
  Duration = seconds;
  FrameRect = frame;
  FillRect = {bar.Left, bar.Top, bar.Left, bar.Bottom};
  RestRect = {bar.Left, bar.Top, bar.Right, bar.Bottom};
  Width = bar.Right - bar.Left;
  FillStart = bar.Left;
  Rate = Duration ? static_cast<double>(Width) / Duration * 2.0 : 0;
  Finished = 0;
  if (PicDB) {
    if (kind == 3) {
      Picture1 = PicDB->FindPicture("tbr001");
      Picture2 = PicDB->FindPicture("tbr002");
    } else if (kind == 4) {
      Picture1 = PicDB->FindPicture("seaf45");
    }
  }
  StartTime = qm_NowTime;
}

void TDrel_TimeBar::Update() {
  Elapsed = qm_NowTime - StartTime;
  const int32_t left = RestRect.Left;
  if (FillRect.Right - left < Width) {
    // A bar of no duration is full at once.
    Advance = Rate > 0 ? static_cast<int32_t>(Elapsed * Rate / 2000.0) : Width;
    FillRect.Right = std::min(FillStart + Advance, left + Width);
  }
  if (FillRect.Right - left >= Width) Finished = 1;
}

void TDrel_TimeBar::Draw() {
  if (Kind != 3 && Kind != 4) return;
  Update();
  // Onto the game surface, over the window that draws the bar.
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const TRect fill{FillRect.Left, FillRect.Top, FillRect.Right, FillRect.Bottom};
  if (Kind == 3) {
    c.DrawPicture(Picture2, FrameRect.Left, FrameRect.Top, true);
    c.DrawPictureRect(Picture1, FrameRect.Left + 6, FrameRect.Top + 3, fill, true);
  } else {
    c.DrawPictureRect(Picture1, FrameRect.Left, FrameRect.Top + 442, fill, true);
  }
}
