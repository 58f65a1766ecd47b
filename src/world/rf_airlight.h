// Sky lanterns: released lanterns rise from their release point, hover for
// a while, rise again and vanish after their lifetime. The map view drives
// them every frame (they keep going while their drawing is switched off);
// each is drawn as a figure with a glow behind the map objects, a light
// picture and its two texts.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class Tqm_MemSur;

class Trf_AirLight {
 public:
  int32_t Height = 0;
  int32_t LightX = 0, LightY = 0;
  int32_t FigureX = 0, FigureY = 0;
  int32_t GlowX = 0, GlowY = 0;
  int32_t GlowCode = 66002;
  int32_t ReleaseX = 0, ReleaseY = 0;
  // 1 rising, 2 hovering, 3 rising again.
  uint8_t Phase = 1;
  int32_t GlowOffset = 90;
  int32_t RiseLimit = 250;
  // 42006, 42005 or 42004 by the lantern item; 0 for other items.
  int32_t FigureCode = 0;
  uint16_t MapNo = 0;
  uint8_t Active = 0;
  // The two state bytes handed to the compositor with the figure and glow.
  static constexpr uint8_t kState1 = 1, kState2 = 0;
  uint8_t FrameNo = 0;
  std::string UpperText, LowerText;
  uint16_t UpperColour = 0xF800, LowerColour = 0xFFE0;
  uint32_t StartTime = 0, HoverStart = 0;
  uint32_t HoverDuration = 10000, Lifetime = 60000;
  uint32_t FrameTime = 0, FrameInterval = 80;

  // Release point, map, start time, texts and the values of the scene kind.
  void Setup(const std::string& lower, uint16_t itemId, uint16_t map, uint32_t start, int32_t x, int32_t y,
             const std::string& upper, uint8_t sceneKind);
  // One frame: rises or hovers, recomputes its points, draws when shown,
  // and ends after its lifetime.
  void Advance(int32_t originX, int32_t originY, bool shown, Tqm_MemSur* dest);
  void DrawFigure(Tqm_MemSur& dest) const;
  void DrawLight(Tqm_MemSur& dest) const;
  void DrawGlow(Tqm_MemSur& dest) const;
  void DrawTexts(Tqm_MemSur& dest) const;
  // Where the texts go: x, y of the upper and lower text for the scene kind.
  void TextPlaces(uint8_t sceneKind, int32_t& upperX, int32_t& upperY, int32_t& lowerX, int32_t& lowerY) const;
};

class Trf_AirLightManager {
 public:
  static constexpr int32_t kCapacity = 2000;

  Trf_AirLightManager() = default;
  ~Trf_AirLightManager();
  Trf_AirLightManager(const Trf_AirLightManager&) = delete;
  Trf_AirLightManager& operator=(const Trf_AirLightManager&) = delete;

  int32_t HighWater = 0;
  Trf_AirLight* Items(int32_t slot) const;

  // Places a new lantern in the first empty slot up to the mark (slot 0
  // when none is empty: the oldest gives way); returns its slot.
  int32_t Add(const std::string& lower, uint16_t itemId, uint16_t map, uint32_t start, int32_t x, int32_t y,
              const std::string& upper);
  // Every frame: advances every lantern, draws it in front of the map
  // objects when shown, and frees the expired ones.
  void DrawInFront(int32_t originX, int32_t originY, bool shown, Tqm_MemSur* dest);
  void DrawBehind(Tqm_MemSur& dest) const;
  void DrawLabels(Tqm_MemSur& dest) const;

 private:
  std::array<Trf_AirLight*, kCapacity> Slots{};
};

// The sky lanterns (null until the first one or the world is built).
extern Trf_AirLightManager* AirLightManager;
