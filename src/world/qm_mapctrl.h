// The map view: which part of the map the screen shows, and the frame's draw
// list of every object standing on the map, drawn in painter's order. A map
// point is the screen point plus the view's origin.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/drel_fire.h"

class TDrel_ChildMan;
class TObject;
class Tqm_Car;
class Tqm_Horse;
class Tqm_Hunter;
class Tqm_Man;
class Trf_Pet;
class Tqm_MemSur;

class Tqm_MapCtrl {
 public:

  // The map point shown at screen (0, 0), in map pixels.
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // Keyboard scrolling: 0 none, 1 down, 2 right, 3 up, 4 left (set while an
  // arrow key is held and the settings' margin scrolling is on).
  int32_t ScrollDir = 0;
  // The map's size in pixels, set when a map is entered.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  // The origin's range on each axis: a map smaller than the screen is
  // centred (a negative offset), a larger one scrolls from 0 to its size
  // less the screen's.
  int32_t MinOriginX = 0, MaxOriginX = 0;
  int32_t MinOriginY = 0, MaxOriginY = 0;
  // The settings' lanterns-shown and bodies-on-top options (lanterns on and
  // bodies in their order without settings).
  static bool LanternsShown();
  static bool BodiesOnTop();
  // The settings' names option (on without settings): the overlay pass
  // draws the name blocks and labels of everyone in view.
  static bool NamesShown();
  // Ctrl is held: the ground items and the NPCs show their names whatever
  // the names option says.
  static bool CtrlHeld();

  static constexpr int32_t kViewWidth = 800;
  static constexpr int32_t kViewHeight = 600;

  void SetMapSize(int32_t width, int32_t height) {
    MapWidth = width;
    MapHeight = height;
  }
  // Places the view around a map point at once.
  void CenterOn(int32_t x, int32_t y);
  // Once a frame: keeps the followed point (normally the own character) in
  // view, scrolling with the mouse at a screen edge or an arrow key.
  void Follow(int32_t x, int32_t y);

  // ---- the draw list of the frame ------------------------------------------------
  // An entry with an object stands for that object; one without stands for an
  // element of the scene itself (decoration, building, scene element) whose
  // number is the index.
  struct DrawItem {
    int32_t X = 0, Y = 0;
    TObject* Object = nullptr;
    int32_t Index = 0;
    // How the passes over the list treat the object, by its class, taken
    // when the item is entered (the map view's own business).
    uint8_t Branch = 0;
    uint8_t Overlays = 0;
  };
  static constexpr int32_t kDrawCapacity = 2000;
  // Enters an item, keeping the list in ascending order of y, then x; an item
  // equal to entries already there goes before them (never before entry 0).
  // A full list takes nothing more (the item is not drawn): false.
  bool AddDrawItem(TObject* object, int32_t index, int32_t x, int32_t y);
  int32_t GetDrawCount() const { return DrawCount; }
  const DrawItem& GetDrawItem(int32_t i) const { return DrawList[static_cast<size_t>(i)]; }
  void ClearDrawList() { DrawCount = 0; }

  // The frame's map drawing onto dest by the scene kind: the ground, then the
  // draw list in order (characters by their figure, scene elements and other
  // managers' objects through the scene's hooks), then the layers above.
  // Scene kinds other than 0, 1, 6, 8 and 12 draw nothing here.
  virtual void Draw(Tqm_MemSur& dest);
  // The overlay pass after the frame's drawing, through the widget canvas:
  // every character of the draw list draws its speech bubble, its emote and,
  // while the settings' names option is on, its name block (every horse its
  // label); then the fireworks, the lanterns' texts and the cash gifts go
  // onto the lit frame, and the celebration over them.
  void DrawOverlays();
  // The marker pass after it: the battle mark of every character and
  // fighting hunter of the draw list, in list order.
  void DrawBattleMarks();
  // The ride seen from inside, at the origin: the interior scene's ground,
  // the passengers of the own vehicle and their children; the interior's
  // elements and top layers only while scene is set.
  void DrawCartRide(int32_t originX, int32_t originY, bool scene, Tqm_MemSur& dest);
  // The deck of the own ship: the deck scene with the crew at their deck
  // positions and their children; the deck's elements by the ship event's
  // phase (DeckElementStrip).
  void DrawShipScene(Tqm_MemSur& dest);
  // How the deck draws its element of that number (the name's number, taken
  // modulo 1000) in the ship event's phase: the strip mode (0 whole, 1 and 6
  // an upper band), or -1 when it is not drawn.
  static int32_t DeckElementStrip(int64_t number, uint8_t phase);

  // ---- fireworks shows ---------------------------------------------------------
  // A show: firework kind 1..5 (0 free), its spread and its particles.
  struct FireShow {
    int8_t Spread = 0;
    uint8_t Kind = 0;
    uint16_t Count = 0;
    std::vector<std::unique_ptr<TDrel_Fire>> Particles;
  };
  static constexpr int32_t kShowCount = 100;
  std::array<FireShow, kShowCount> Shows{};
  // Per show: 0 idle, 1..99 running, 100 ending.
  std::array<int16_t, kShowCount> ShowFrames{};
  uint32_t FireStepTime = 0;
  // A fireworks event: its starter sets the step counter (0, or 70 for a
  // short event) and the active flag, and may set the first-show flag and
  // the launcher kind (0 random shows, 1..3 a colour set).
  uint8_t FireActive = 0;
  uint8_t FirePendingFirst = 0;
  int16_t FireStep = 0;
  uint8_t FireLauncherKind = 0;

  // ---- the wedding celebration (qm_mapctrl_celebration.cpp) -----------------------
  // Two small pictures ("qmbd001" A, "qmbd002" B; strips of five 36 x 36
  // frames) rise in five fans from the bottom corners, a pair crosses the
  // screen and releases the blessing, and three pairs rise as fountains from
  // the bottom centre. Set by the wedding; while it is off the sprites wait
  // at their starting places.
  uint8_t Celebration = 0;
  struct CelebrationPair {
    int32_t AX = 0, AY = 0, BX = 0, BY = 0;
  };
  static constexpr int32_t kCelebrationW = 800, kCelebrationH = 600;
  CelebrationPair Crossing{kCelebrationW - 50, 100, 0, 100};
  std::array<CelebrationPair, 5> Fans{{{kCelebrationW - 50, kCelebrationH, 0, kCelebrationH},
                                       {kCelebrationW - 50, kCelebrationH, 0, kCelebrationH},
                                       {kCelebrationW - 50, kCelebrationH, 0, kCelebrationH},
                                       {kCelebrationW - 50, kCelebrationH, 0, kCelebrationH},
                                       {kCelebrationW - 50, kCelebrationH, 0, kCelebrationH}}};
  std::array<CelebrationPair, 3> Fountains{{{kCelebrationW / 2 - 18, kCelebrationH - 100, kCelebrationW / 2 - 18,
                                             kCelebrationH - 100},
                                            {kCelebrationW / 2 - 18, kCelebrationH - 100, kCelebrationW / 2 - 18,
                                             kCelebrationH - 100},
                                            {kCelebrationW / 2 - 18, kCelebrationH - 100, kCelebrationW / 2 - 18,
                                             kCelebrationH - 100}}};
  uint8_t CelebrationPhase1 = 0, CelebrationPhase2 = 0;
  // The strip frame drawn (0..4) and when it last stepped (every 100 ms).
  int32_t CelebrationFrame = 0;
  int32_t CelebrationShownFrame = 0;
  uint32_t CelebrationFrameTime = 0;
  // Every sprite back at its starting place.
  void ResetCelebration();
  // One frame of the celebration: draws the sprites through the widget
  // canvas and moves them on.
  void DrawCelebration();
  // The blessing in firework letters, in the first free slot of FireTextRegistry.
  void ShowBlessing();

  virtual ~Tqm_MapCtrl();
  Tqm_MapCtrl() = default;
  // Movable (the shows own their sparks), not copyable.
  Tqm_MapCtrl(Tqm_MapCtrl&&) = default;
  Tqm_MapCtrl& operator=(Tqm_MapCtrl&&) = default;

  // Starts one show of firework kind 1..5 and style 1..5 at a screen point;
  // nothing when all 100 shows run.
  void AddFireworks(int32_t x, int32_t y, uint8_t kind, uint8_t style);
  // Once a frame (after Follow): every running show a step older; a show of
  // 100 steps ends, and the event ends when every show is idle after its
  // launches (step 75 and on).
  void AdvanceFireworks();
  // The next show of an event at the step counter's launch position.
  void LaunchFireworks();
  void LaunchFireworksOfKind(uint8_t kind);
  // Once a frame above the map: launches while the event runs (a step each
  // 300 ms, until step 75) and draws the running shows.
  void DrawShows(Tqm_MemSur& dest);
  void DrawFireworks(Tqm_MemSur& dest) const;

 private:
  int32_t DrawCount = 0;
  std::array<DrawItem, kDrawCapacity> DrawList{};
  // Where the last item entered went (a place to try first for the next).
  int32_t LastDrawAt = -1;
  // Which elements the main pass draws: every one whole, none, or the
  // deck's by the ship event's phase.
  enum class ElementRule : uint8_t { All, None, Deck };
  // The main pass over the draw list: elements (by the rule) through the
  // scene of the kind, objects by their class; with deferredShips, the ships
  // are kept there instead of drawn.
  void DrawEntries(uint8_t kind, int32_t ox, int32_t oy, Tqm_MemSur& dest, ElementRule elements,
                   std::vector<TObject*>* deferredShips = nullptr);
  // Every ground item of the draw list drawn again (on top, with its name).
  void DrawGroundItemsAgain(int32_t ox, int32_t oy, Tqm_MemSur& dest);
  // The draw list's objects that draw in the overlay passes (characters,
  // children, pets, carts, horses, monsters) with the passes they take part
  // in, and its characters alone, each in list order, sorted out once for
  // the overlay passes.
  void SortOverlayObjects();
  // The fireworks, the lanterns' texts and the cash gifts, onto the frame
  // the widgets draw on (nothing without one).
  void DrawLitEffects();
  struct OverlayEntry {
    TObject* Object = nullptr;
    uint8_t Lists = 0;
  };
  std::vector<OverlayEntry> overlayEntries_;
  std::vector<Tqm_Man*> overlayMen_;
  void FollowAxis(int32_t point, int32_t mapSize, int32_t viewSize, int32_t mouse, bool towardLow, bool towardHigh,
                  bool isX, int32_t lowEdge, int32_t& origin, int32_t lowest, int32_t highest) const;
};

// The map view; null outside the game.
extern Tqm_MapCtrl* qm_MapCtrl;
