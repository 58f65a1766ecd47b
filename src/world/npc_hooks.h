// What the NPCs and the hunting monsters need of the layers above the world
// (the game clock of the scene controller, the map events, the message log,
// the windows a click opens) and the switches other subsystems keep for the
// NPC visibility rules. The shell installs the hooks when the game stage
// begins; an unset hook answers as "nothing there".
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TObject;

struct TNpcHooks {
  // The game clock: the double-hour 0..11 and its quarter 0..7.
  std::function<uint8_t()> DoubleHour;
  std::function<uint8_t()> Quarter;
  // A text of the map events' text pool (empty when there is none).
  std::function<std::string(int32_t id)> EventText;
  // The conditions of a map object hold (a hunter's object).
  std::function<bool(int32_t objId)> CheckObject;
  // Raises the map events of an NPC (by its map id) or of a map object.
  std::function<void(int32_t id, TObject* source)> HappenNpc;
  std::function<void(int32_t objId)> HappenObject;
  // A line of the message log.
  std::function<void(const std::string& text, uint8_t colour)> AddNote;
  // A line of the error log and of the common log (with the account name
  // put in by the caller's format).
  std::function<void(const std::string& line)> ErrorLog;
  std::function<void(const std::string& line)> CommonLog;
  // The account name of the stage controller.
  std::function<std::string()> AccountName;
  // The windows a click on an NPC opens: the slot machine's prize groups,
  // the tournament menu (page, mode), the recipe choice for an NPC number.
  std::function<void()> OpenPrizeGroups;
  std::function<void(int32_t page, int32_t mode)> OpenTournamentMenu;
  std::function<void(uint16_t number)> OpenRecipeChoice;
  // The attack cursor on an NPC: prepare the battle field and request the fight.
  std::function<void(uint16_t number, uint16_t mapId)> AttackNpc;
  // The scene blocks the cells under a statue figure at a map point.
  std::function<void(int32_t figure, int32_t x, int32_t y)> BlockFigureCells;
  // The sea point (in pixels) is blocked (the map view's sea cells).
  std::function<bool(int32_t x, int32_t y)> SeaBlocked;
  // The second widget set's talk panel for an NPC number on a map (it opens
  // only for its own NPC and map).
  std::function<void(uint16_t number, uint16_t map)> StartNpcTalk;
  // The control panel: a click on a resource NPC (mode 0, or 5 for one that
  // fights), its pending request bytes, and the guide's NPCs of the map
  // (mode 1 or 2).
  std::function<void(uint16_t number, int32_t x, int32_t y, uint8_t mode)> ResourceNpcClicked;
  std::function<void(const std::string& bytes)> SetPanelRequest;
  std::function<void(int32_t mode)> ListGuideNpcs;
  // The shared choice window with a local list (mode, list kind, text).
  std::function<void(int32_t mode, int32_t kind, const std::string& text)> ShowChoiceList;
  // The ranking statue's window with one prize row (1..3).
  std::function<void(int32_t row)> OpenStatueWindow;
  // The stage controller's ranking entries 1..3: the side byte (1 or 2) and
  // the name; and its practice-ground state (0..5: the sea headquarters'
  // sacred-beast level).
  std::function<uint8_t(int32_t entry)> RankingSide;
  std::function<std::string(int32_t entry)> RankingName;
  std::function<uint8_t()> PracticeGroundState;
  // The ranking holder's statue side (1 or 2).
  std::function<int32_t()> HolderStatueSide;
  // The ranking holder's organisation name and his own name; false while
  // the ranking has no holder.
  std::function<bool(std::string& orgName, std::string& holderName)> RankingHolderNames;
  // The one way to talk with an NPC: opens the conversation window with the
  // partner's portrait and name on the pages of text (a click on an NPC and
  // the map events both call it).
  std::function<void(TObject* partner, const std::vector<std::string>& pages)> OpenTalk;
  // The state byte of the ship the own role is aboard (-1 when there is no
  // ship manager or no ship); in state 7 the hunters do not chase.
  std::function<int32_t()> AboardShipState;
  // The own role's advanced life skills' flag: while set, hunters ask after
  // 300 ms instead of 10000 ms and idle 600 ms less.
  std::function<bool()> AdvancedSkillFlag;
  // Whether the own character is in the control panel's special scene (the
  // ghost hunt on its maps): the NPCs and monsters there take their second
  // figure, and its four hunt NPCs ask the panel.
  std::function<bool()> SpecialScene;
  // The test flag is on and the own character is one of the listed test
  // characters: the NPCs' names carry their numbers.
  std::function<bool()> OwnIsListedTestId;
};
extern TNpcHooks NpcHooks;

// The switches and tables that other subsystems keep and the NPC rules read.
struct TNpcSwitches {
  // The command panel's six NPC switch bytes (1..6).
  std::array<uint8_t, 7> CommandSwitches{};
  // The server's NPC position table: six flag bytes (1..6) and 21 entries.
  std::array<uint8_t, 7> ServerFlags{};
  struct Position {
    uint16_t Number = 0;
    uint32_t Map = 0;
    uint32_t X = 0, Y = 0;
  };
  std::array<Position, 21> ServerPositions{};
  // The control panel's region event: on, region 1..4, chosen side 1..7,
  // its kind, the map of the NPC numbered 60375 and the practice counters
  // (1..24).
  uint8_t RegionEventOn = 0;
  uint8_t Region = 0;
  uint8_t ChosenSide = 0;
  uint8_t RegionEventKind = 0;
  // The panel's display byte of the region event: 2 hides the region's NPCs.
  uint8_t RegionDisplay = 0;
  uint16_t Npc60375Map = 0;
  std::array<int32_t, 25> PracticeCounters{};
  // The control panel's event flags (1..21) and its event stamp (a frame
  // clock time; the blinking NPC of map 2496 hides for 60 s after it).
  std::array<uint8_t, 22> EventFlags{};
  uint32_t EventStamp = 0;
};
extern TNpcSwitches NpcSwitches;

// The current double-hour and quarter through the hooks (0 without them).
uint8_t NpcDoubleHour();
// The control panel's special scene through the hook (false without it).
bool NpcSpecialScene();
uint8_t NpcQuarter();
// The scene kind and map number of the map view's hooks.
uint8_t NpcSceneKind();
uint16_t NpcMapNumber();
// The map rectangle whose NPCs and monsters enter the draw list, for the view
// origin (ox, oy): a margin round the screen in scene kinds 0 and 1; false in
// the other kinds (nothing is entered).
struct TNpcViewRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};
bool NpcDrawRect(int32_t ox, int32_t oy, TNpcViewRect& rect);
// The own character's map (the map the rules read), else the scene's map.
uint16_t NpcOwnMap();
// The own map lies in the region (1..4) of the region event: region 1 maps
// 3300..3305, 3307, 3309..3317, 3320, 3321; 2 maps 1300..1306, 1309..1317;
// 3 maps 2800..2805, 2822..2829; 4 maps 8100..8107, 8115..8117, 8120..8124.
bool NpcInEventRegion();
// The control panel hides the region's NPCs: display byte 2 while the own
// map lies in the event's region.
bool NpcRegionNpcsHidden();
