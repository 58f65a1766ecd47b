// A child figure on the map: a married player's child, shown as a small
// character of its own. It follows its parent, walks town route lines on its
// own, works in work zones, rides along in carts and on ships, jumps along
// with its parent and comes and goes in a whirl of wind. A walk is one
// straight segment recomputed every frame from the clock. The children
// registry (TDrel_ChildManager) makes, keeps and frees the figures.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/widgets/qm_object.h"
#include "world/child_route.h"

class Tqm_MemSur;

class TDrel_ChildMan : public TObject {
 public:
  // A child's id is its parent player's id plus this.
  static constexpr uint32_t kIdOffset = 30000000;

  TDrel_ChildMan();

  int32_t WalkFrameInterval = 100;
  // 1: drawn and hit-tested.
  uint8_t Shown = 1;
  uint32_t IconFrameTime = 0;
  int32_t IconFrame = 0;
  int32_t X = 0, Y = 0;
  uint32_t Id = 0;
  // The map the figure is on; only figures on the current map are drawn.
  uint16_t NowMap = 0;
  int32_t TargetX = 0, TargetY = 0;
  // Pixels per 2000 ms.
  int32_t Speed = 260;
  uint32_t StartTime = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  // 0 idle, 1 walking, 4 jumping.
  uint8_t Action = 0;
  uint8_t Dir = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  // 0 stops the frame clock.
  uint16_t FrameDelay = 100;
  std::string Name;
  // Chooses the girl or boy portrait in the child windows.
  uint8_t Sex = 0;
  // The body picture number; above 127 a girl.
  uint8_t Figure = 0;
  // The point on the deck while the parent sails.
  int32_t DeckX = 0, DeckY = 0;
  // 1 while the parent is at sea.
  uint8_t AtSea = 0;
  std::array<float, 3> JumpStart{};
  std::array<float, 3> JumpVelocity{};
  int32_t JumpDuration = 0;
  // Equipment shown on the figure: the child's equipment slots 1, 3 and 6.
  struct WornItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  std::array<WornItem, 3> WornItems{};
  // 0 with its parent; 1..4 busy (4 working in a work zone); 5 and 6
  // walking a town route; 7 doing a skill for its owner.
  uint8_t State = 0;
  TChild_Route::Line RouteLine{};
  int8_t RoutePoint = 0;
  // The city route walked, or -1 while the route line is used.
  int8_t CityRoute = -1;
  uint32_t ReportTime = 0;
  // The cart or ferry ridden with the parent (0 none): up to 500 the
  // position is a point of the cart's own picture, above a map point.
  int32_t CartId = 0;
  // Not 0 while riding another character's vehicle with the parent.
  int32_t RideOwnerId = 0;
  uint32_t WorkTime = 0;
  uint8_t WorkStep = 0;
  uint8_t Working = 0;
  uint8_t WorkZone = 0;
  uint16_t WorkItem = 0;
  // Bit 1 (value 2) set while a whirl runs.
  uint8_t WhirlFlags = 0;
  uint8_t WhirlTick = 0;
  // 0..40 in steps of 10; kWhirlDone when the whirl has finished.
  uint8_t WhirlLevel = 0;
  uint8_t WhirlTickLength = 0;
  uint8_t WhirlMode = 0;
  uint32_t WhirlTurnTime = 0;
  uint32_t WhirlTickTime = 0;
  uint8_t Transformed = 0;
  uint16_t TransformFigure = 0;

  static constexpr uint8_t kWhirlRunning = 2;
  static constexpr uint8_t kWhirlDone = 255;

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetX(int32_t x) { X = x; }
  void SetY(int32_t y) { Y = y; }
  void SetId(uint32_t id) { Id = id; }
  // Keeps the first 16 bytes.
  void SetName(std::string_view name);
  const std::string& GetName() const { return Name; }
  void SetSex(uint8_t sex) { Sex = sex; }
  uint8_t GetSex() const { return Sex; }
  uint8_t GetFigure() const { return Figure; }
  // The face the child window shows (above 127 a girl's), and the body the
  // appearance window starts from.
  uint8_t GetLook() const { return Sex; }
  uint8_t GetStyle() const { return Figure; }
  void SetNowMap(uint16_t map) { NowMap = map; }
  uint32_t ParentId() const { return Id - kIdOffset; }

  // The same action again keeps the running animation.
  void SetAction(uint8_t action, uint8_t frame, uint16_t frameDelay, uint8_t frameCount);
  // Fills the figure from a 39-byte kid record; a short record raises
  // TFieldError before anything changes.
  void LoadFromRecord(std::string_view rec);
  void PlaceAt(int32_t x, int32_t y, uint8_t dir);
  void WalkTo(int32_t x, int32_t y);
  // As WalkTo, from the deck point.
  void WalkFromDeck(int32_t x, int32_t y);
  void JumpTo(int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);

  // The per-frame step on the map, and while the ship manager sails.
  void Update();
  void UpdateAboard();
  void RunWhirl();

  // Town walks.
  void GoHome();
  void StartLineAt(uint16_t map);
  void WalkLineFrom(int32_t k);
  void StartCityRoute();
  void WalkToRoutePoint();
  void NextRouteStep();

  // Work in a zone.
  void StartWork();
  void WorkTick();

  // The pose drawn: 1 walking (and jumping until JumpDuration), else 7.
  int32_t Pose() const;
  // The tint of the worn items: 10 for item 27068 in worn slot 2 before
  // stage 3, else 0.
  int32_t WornTint() const;
  // The whirl level as a tint: a finished whirl (or any level outside the
  // tint tables) draws untinted.
  int32_t WhirlTint() const;
  std::array<uint16_t, 3> WornIds() const { return {WornItems[0].ItemId, WornItems[1].ItemId, WornItems[2].ItemId}; }

  // Drawing (drel_childman_draw.cpp).
  void Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawFigure(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawAboard(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawTransformed(bool small, int32_t originX, int32_t originY, int32_t tint, int32_t pose, Tqm_MemSur& dest);
  void DrawWhirl(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void DrawNameLabel(int32_t originX, int32_t originY);
  // The name of a child in a cart: above cart 500 at its map point, up to
  // 500 at its point in the cart's own picture.
  void DrawNameLabelInCart(int32_t originX, int32_t originY);
  // The name label the overlay pass and the hover draw: in the cart while
  // the cart view is on and the child is with its parent, else on the map.
  void DrawLabels(int32_t originX, int32_t originY);
  // The icon of a busy state (1..4) over the child, three frames of 240 ms.
  void DrawStateIcon(int32_t originX, int32_t originY);
  // The picture of a busy state's icon; null for the other states.
  static const char* StateIconPicture(uint8_t state);

  // A right press on the child.
  virtual void RightSelect() {}
  // The map click on the own child: the children's menu.
  void OpenKidsMenu();

 private:
  // One walk step of (x, y) along the segment; true on arrival.
  bool MoveAlongSegment(int32_t& x, int32_t& y);
};
