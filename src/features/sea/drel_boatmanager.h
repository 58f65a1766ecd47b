// The sea of the current map: every player ship and NPC ship, the shots in
// flight, the effect animations, the deck fires and the rain, the sea zone's
// installations and mark, the two sea tables, and the player's own place at
// sea (which ship is the own ship, whether the player stands on its deck).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/drel_ammufire.h"
#include "features/sea/drel_ammunition.h"
#include "features/sea/drel_boat.h"
#include "features/sea/pelk_seazoneequ.h"

class Tqm_MemSur;
class Tqm_MrgFile;
class Tqm_PlainPic;

class TDrel_BoatManager {
 public:
  static constexpr int32_t kEquipmentMax = 1000;
  static constexpr int32_t kShipSlots = 2400;
  static constexpr int32_t kNpcSlots = 50;
  static constexpr int32_t kShotSlots = 1000;
  static constexpr int32_t kFireSlots = 1000;
  static constexpr int32_t kDeckFireSlots = 28;
  static constexpr int32_t kRainDrops = 15;
  static constexpr int32_t kShipRecordSize = 31;
  static constexpr int32_t kShipRecordMax = 500;
  static constexpr int32_t kShipItemSize = 54;

  // loadFiles: read the sea tables and the pictures (tests leave them out).
  explicit TDrel_BoatManager(bool loadFiles = false);
  ~TDrel_BoatManager();
  TDrel_BoatManager(const TDrel_BoatManager&) = delete;
  TDrel_BoatManager& operator=(const TDrel_BoatManager&) = delete;

  uint32_t OwnShipId = 0;  // the ship the player sails or serves on; 0 none
  uint8_t OnDeck = 0;      // the player views the own ship's deck map
  // The phase of the own ship's event (0 none): the deck shows the elements
  // of that phase.
  uint8_t DeckEventPhase = 0;
  // The camp byte of the ship the own role is aboard (7: the hunters on the
  // map do not chase).
  uint8_t OwnShipState = 0;
  int32_t ShipCount = 0;
  int32_t FireCount = 0;
  int32_t ShotCount = 0;
  int32_t NpcCount = 0;
  int32_t NpcHighWater = 0;
  std::array<std::unique_ptr<TDrel_Boat>, kShipSlots> Ships;
  std::array<std::unique_ptr<TDrel_NpcBoat>, kNpcSlots> NpcShips;
  // The NPC ship records: id u32, name (length byte and up to 22 bytes),
  // home x u16, home y u16.
  struct ShipRecord {
    uint32_t Id = 0;
    std::string Name;
    uint16_t HomeX = 0, HomeY = 0;
  };
  std::vector<ShipRecord> ShipRecords;
  std::array<std::unique_ptr<TDrel_AmmuFire>, kFireSlots> Fires;
  std::array<std::unique_ptr<TDrel_Ammunition>, kShotSlots> Shots;
  std::array<std::unique_ptr<TDrel_BoatFire>, kDeckFireSlots> DeckFires;
  std::array<std::unique_ptr<TDrel_SeaRain>, kRainDrops> RainDrops;
  uint8_t FiresActive = 0;
  uint8_t CrewAboard = 0;
  uint8_t ControlActive = 0;
  // The ship part records in their file form (54 bytes each).
  std::vector<std::string> ShipItems;
  // "AFire" 1-2, "BFire" 1-2, "CFire" 1-2, "DFire" 1-5.
  std::array<std::unique_ptr<Tqm_PlainPic>, 11> LightPictures;
  std::unique_ptr<Tqm_MrgFile> ShipArchive;
  std::unique_ptr<Tqm_MrgFile> ShipArchive01;
  uint8_t HeavyDamage = 0;
  uint8_t DeckFiresLit = 0;
  uint8_t ShakeCount = 0;
  uint32_t ShakeTime = 0;
  struct Rect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  Rect RainRect;
  // The sea zone the own ship was last found in when a sea map loaded.
  std::string ZoneName;
  uint32_t SightCheckTime = 0;
  TDrel_Boat* OwnShip = nullptr;
  int32_t ShipHighWater = 0;
  int32_t FireHighWater = 0;
  int32_t ShotHighWater = 0;
  uint8_t Shaking = 0;
  uint8_t RainOn = 0;
  // The name of the own ship's captain.
  std::string CaptainName;
  // Pixels the own ship has sailed.
  int64_t SailedDistance = 0;

  // ---- the sea zone's installations (numbers 1..1000 at 0..999) -----------
  std::array<std::unique_ptr<TPelk_SeaZoneEqu>, kEquipmentMax> Equipment;
  int32_t EquipmentCount = 0;
  std::unique_ptr<TPelk_SeaZoneMark> ZoneMark;
  // The installation of a number up to the count, null for any other number.
  TPelk_SeaZoneEqu* EquipmentOf(int32_t number) const {
    return number >= 1 && number <= EquipmentCount ? Equipment[static_cast<size_t>(number - 1)].get() : nullptr;
  }
  void ClearEquipment() {
    for (auto& e : Equipment) e.reset();
    EquipmentCount = 0;
  }

  // ---- tables -----------------------------------------------------------------
  // Reads the NPC ship records (31 bytes each, at most 500) and the ship part
  // table (a count, then 54-byte records; a count beyond the file is cut).
  void ReadShipRecords(const std::vector<uint8_t>& bytes);
  void ReadShipItems(const std::vector<uint8_t>& bytes);
  int32_t FindShipRecord(uint32_t npcId) const;
  int32_t FindShipItem(uint8_t type) const;

  // ---- ships ------------------------------------------------------------------
  TDrel_Boat* GetBoat(int32_t slot) const;
  int32_t FindBoat(uint32_t id) const;
  int32_t FindNpcBoat(uint32_t id) const;
  TDrel_Boat* BoatById(uint32_t id) const { return GetBoat(FindBoat(id)); }
  TDrel_NpcBoat* NpcById(uint32_t id) const;
  int32_t AddBoat(uint32_t id, uint8_t kind, const std::string& name, int32_t x, int32_t y, uint16_t durability,
                  uint16_t max);
  // record: id u32, durability u16, x u16, y u16, chased id u32 (14 bytes).
  int32_t AddNpcBoat(const std::string& record);
  // record: id u32 (4 bytes): the ship at its home point.
  int32_t AddNpcBoatAtHome(const std::string& record);
  void RemoveBoat(uint32_t id);
  void ClearOthers();
  // record: id, velocity x and y (+30000), a word, x, y, destination x, y,
  // direction (19 bytes).
  void ApplyMove(const std::string& record);
  void SetSailing(uint32_t id, uint8_t flag);
  void SetDurability(uint32_t id, uint16_t durability);
  void SetDamageLook(TDrel_Boat& ship, uint16_t durability, uint16_t max);
  void SetNpcDamageLook(TDrel_NpcBoat& ship, uint16_t durability, uint16_t max);
  void Sink(uint32_t id, int32_t x, int32_t y);
  void SetChase(uint32_t npcId, uint32_t chasedId);
  void StopChaseOf(uint32_t shipId);
  // A sea map has loaded: the own role's ship, when there is one, sails
  // where the own character stands and names the zone; the gun waits no
  // more in any case.
  void OnSceneLoaded();
  void LeaveShip();
  void EnterOwnDeck();
  // Ends the deck view: the characters stand at sea again, the own
  // character's map is shown again, the view switch is hidden. Nothing when
  // the deck is not shown.
  void LeaveDeck();
  bool IsOwnShipMoving() const;
  void SendStandHere(int32_t x, int32_t y);

  // ---- the frame --------------------------------------------------------------
  void Tick();
  void AddToDrawList(int32_t originX, int32_t originY);
  void DrawEffects(int32_t originX, int32_t originY);
  void DrawFires(int32_t originX, int32_t originY);
  void DrawShots(int32_t originX, int32_t originY);
  void DrawDeckFires(int32_t originX, int32_t originY);
  void DrawNames(int32_t originX, int32_t originY, Tqm_MemSur& dest);
  void SailTo(int32_t x, int32_t y);
  bool IsNearView(int32_t x, int32_t y) const;
  bool OverDeckHotSpot() const;

  // ---- shots -----------------------------------------------------------------
  int32_t AddShot(uint32_t shotId, uint8_t kind, int32_t elevation, int32_t sx, int32_t sy, int32_t tx, int32_t ty,
                  uint8_t reports, uint8_t fromNpc, int32_t gunClass);
  void RemoveShot(uint32_t shotId);
  void FireShot(uint32_t shooter, int32_t tx, int32_t ty, uint32_t shotId, uint8_t kind, int32_t elevation,
                uint8_t reports, int32_t gunClass);
  static void MuzzlePoint(uint8_t kind, uint8_t shipDirection, uint8_t firing, int32_t& x, int32_t& y);
  void ShowHit(uint32_t shotId, uint8_t hullSize, int32_t x, int32_t y, uint32_t hitShip, uint8_t hitType);
  // A received impact: effects near the view, the shake of the own deck.
  void Impact(uint32_t shotId, int32_t x, int32_t y, uint32_t hitShip, uint8_t hullSize, uint8_t hitType);
  std::vector<uint32_t> ShipsNearPoint(int32_t x, int32_t y) const;
  std::vector<uint32_t> PlayerShipsNearPoint(int32_t x, int32_t y) const;
  // The landing report of a reported shot at (x, y).
  void ReportLanding(const TDrel_Ammunition& shot, int32_t x, int32_t y);

  // ---- effects -----------------------------------------------------------------
  int32_t AddFire(uint32_t id, uint8_t kind, int32_t x, int32_t y, uint32_t pin);
  void TrimFireHighWater();
  void AddDeckFire(uint32_t id, uint8_t kind, int32_t x, int32_t y);
  void LightDeckFires();
  void ClearDeckFires();
  void StartRain();
  void StartRainDrops();
  void StopRain();

  // ---- sea-zone structures -------------------------------------------------
  // A battery (of the slot below the count) fires from above its position.
  void StructureShootAt(int32_t slot, int32_t tx, int32_t ty);
  void StructureShoot(int32_t slot, int32_t sx, int32_t sy, int32_t tx, int32_t ty);
  void AddStructureEffect(int32_t slot, uint8_t kind, int32_t effectSlot, int32_t x, int32_t y);

  // ---- NPC decisions -----------------------------------------------------------
  void CheckNpcSight();
  void CheckNpcFollow();

 private:
  int32_t FirstFreeShip() const;
  void LoadPictures();
};

// The manager, made (with its tables and pictures) when missing.
TDrel_BoatManager& EnsureBoatManager();

// Links the character of id, when it is on the map, to the ship of shipId
// (a ship's id is its captain's; 0: ashore): the character's aboard flag and
// the id of the ship it is aboard. Id 0 is nobody.
void LinkCharacterToShip(uint32_t id, uint32_t shipId);
