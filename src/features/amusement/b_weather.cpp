/*
 * Holds the shared weather state and decides by map number whether a kind of weather may show. The
 * announced weather and the manager's own are separate objects, and nothing here copies one into
 * the other. EnsureWeatherMgr makes the manager on its first call and hands out the same one while
 * the pointer stays set.
 */
#include "features/amusement/b_weather.h"

#include <utility>

TServerWeather ServerWeather;
TB_WeatherManager* WeatherMgr = nullptr;

TB_WeatherManager& EnsureWeatherMgr() {
  if (!WeatherMgr) WeatherMgr = new TB_WeatherManager();
  return *WeatherMgr;
}

namespace {

using MapRange = std::pair<uint16_t, uint16_t>;

// Both ends of a range belong to it, so a single map is written twice.
constexpr MapRange kRainMaps[] = {{1400, 1401}, {3200, 3202}, {9122, 9122}, {10100, 10109}};

// This table also covers each rain map: 9122, for one, lies in 9121 to 9124.
constexpr MapRange kWeatherMaps[] = {
    {66, 66},       {1000, 1000},   {1100, 1100},   {1200, 1200},   {1300, 1305},   {1400, 1401},
    {1500, 1502},   {1510, 1510},   {1600, 1602},   {1700, 1700},   {1900, 1901},   {2000, 2000},
    {2100, 2102},   {2108, 2108},   {2200, 2201},   {2203, 2203},   {2300, 2303},   {2400, 2402},
    {2449, 2449},   {2500, 2501},   {2800, 2803},   {2806, 2810},   {3000, 3000},   {3100, 3100},
    {3200, 3202},   {3300, 3304},   {3400, 3400},   {3404, 3404},   {3500, 3502},   {3701, 3701},
    {3706, 3706},   {3800, 3800},   {3802, 3802},   {3809, 3809},   {4000, 4000},   {4100, 4100},
    {4200, 4200},   {4300, 4302},   {4500, 4501},   {4600, 4600},   {4802, 4802},   {4901, 4901},
    {5000, 5000},   {5100, 5100},   {5200, 5200},   {5301, 5302},   {6000, 6000},   {6100, 6100},
    {6200, 6200},   {6301, 6301},   {6400, 6400},   {6450, 6450},   {7000, 7000},   {7101, 7102},
    {7201, 7202},   {7301, 7301},   {7303, 7303},   {7305, 7305},   {8000, 8000},   {8100, 8106},
    {9000, 9000},   {9121, 9124},   {9501, 9524},   {10100, 10109}, {10200, 10201}, {10300, 10301},
    {10307, 10307}, {10309, 10309}, {10400, 10400}, {10701, 10706}, {21000, 21009}, {22000, 22007},
};

// The array size is deduced and the scan is linear, so ranges can be added in any order.
template <size_t N>
bool MapInRanges(const MapRange (&ranges)[N], uint16_t map) {
  for (const MapRange& r : ranges) {
    if (map >= r.first && map <= r.second) return true;
  }
  return false;
}

}  // namespace

bool WeatherAllowedInScene(uint8_t kind, uint16_t map) {
  // Kinds other than 2, 0 included, use the wide table: map 1000 refuses kind 2 but accepts kind
  // 3.
  return kind == 2 ? MapInRanges(kRainMaps, map) : MapInRanges(kWeatherMaps, map);
}
