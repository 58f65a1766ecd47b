// The sailing control panel: while the own character is aboard a ship it
// takes the control panel's place at the bottom of the screen. It keeps the
// ship as its crew sees it (who stands at which post, the parts and what they
// add up to, the supplies, the wind, the chosen and applied heading, the
// propulsion, the gun's loading, the anchor, sail and rowing switches), is
// driven by the ship messages of code 186, draws the compass, sails, bars and
// numbers, and sends the crew's commands (steering, the gun, the eight ship
// commands). While it is shown it hears every key that reaches the windows.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_shipitems.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_controlform.h"

class Tqm_Button;
class Tqm_Editor;
class TDrel_Boat;
class TDrel_TimeBar;
class TDrel_WorkerPop;

// One member of the crew, also an entry of the four post lists. Post is the
// post code (0 standby, 1..3 masts, 10..16 gun decks, 20..26 repair rooms)
// or, in the mast list, the sail frame 1..16.
struct TDrel_Sailor {
  uint32_t Id = 0;  // 0 an empty entry
  std::string Name;
  uint8_t Post = 0;
};

class TDrel_CtrlBoat : public Tqm_Form {
 public:
  // ---- tables -----------------------------------------------------------------
  static constexpr std::array<uint16_t, 17> kHeadingAngles = {0,   90,  113, 135, 158, 180, 203, 225, 248,
                                                              270, 293, 315, 338, 0,   23,  45,  68};
  // The sector (0..7, 8 none) of a wind angle.
  static uint8_t WindSectorOf(uint16_t angle);
  // The sail frame of a wind sector (5 for sector 8).
  static uint8_t SailFrameOf(uint8_t sector);
  // Heading h (1..16) turned round when the wind of the sector comes against it.
  static uint8_t WindCorrected(uint8_t sector, uint8_t h);
  // The heading 1..16 of an angle in degrees.
  static uint8_t HeadingOfAngle(uint32_t angle);
  // The share (-1..1) of a sail's power at d degrees between wind and sail.
  static double SailFactor(uint32_t d);
  // The base propulsion of a ship kind 1..8 (0 for another kind).
  static int32_t BasePower(uint8_t kind);
  // The land map of a harbour's sea map, 0 for another map.
  static uint16_t HarbourExit(uint16_t seaMap);

  TDrel_CtrlBoat();
  ~TDrel_CtrlBoat() override;
  TDrel_CtrlBoat(const TDrel_CtrlBoat&) = delete;
  TDrel_CtrlBoat& operator=(const TDrel_CtrlBoat&) = delete;

  // ---- state --------------------------------------------------------------------
  std::array<TDrel_Sailor, 8> Crew{};  // 1..7, the captain in 1
  ShipItemTable Parts;
  uint8_t AnchorFlag = 1;  // 1 under way, 0 moored
  uint8_t SailsFurled = 1;
  uint8_t Rowing = 0;
  std::array<Tqm_Button*, 9> Buttons{};  // 1..8
  int32_t PanelPicture = -1, SidePicture = -1, CompassPicture = -1, HeadingPicture = -1, PendingPicture = -1,
          ShipPicture = -1, WindPicture = -1, FirePicture = -1, LabelPicture = -1, CourseNormalPicture = -1,
          CourseBlinkPicture = -1, IconPicture = -1, MarkPicture = -1, BarPicture = -1, SailPicture = -1,
          RudderCoverPicture = -1, CourseCoverPicture = -1;
  Tqm_Editor* ChatEditor = nullptr;
  TDrel_DlgButton* ChannelButton = nullptr;
  TDrel_ChannelPop* ChannelPop = nullptr;
  Tqm_Button *CourseButton = nullptr, *RightButton = nullptr;
  Tqm_Button *AimButton = nullptr, *FireButton = nullptr, *PrevShellButton = nullptr, *NextShellButton = nullptr;
  Tqm_Editor* ElevationEdit = nullptr;
  uint8_t CompassFrame = 0, WindFrame = 0, FireFrame = 0;
  uint32_t AnimTime = 0, FireTime = 0, CrewPopTime = 0, BlinkTime = 0;
  uint8_t Heading = 5;
  uint8_t EffectiveHeading = 0;
  uint8_t ShipDirFrame = 0;
  uint8_t AppliedHeading = 5;
  uint8_t WindSector = 0;
  uint8_t CoursePending = 0;
  uint8_t FireAnimOn = 0;
  uint8_t CrewPopPending = 0;
  uint16_t FirePeriod = 100;
  uint16_t Durability = 0, MaxDurability = 0;
  std::array<std::string, 6> PostNames;  // 1..5
  int32_t ShownFood = 0, ShellTotal = 0, ShownSailors = 0, FourthValue = 0;
  std::array<uint16_t, 9> Supplies{};  // 1 food, 2 sailors, 3..8 shell kinds 1..6
  uint8_t AtMast = 0, AtGun = 0, AtRepair = 0, OnStandby = 0;
  uint8_t OwnMast = 0;
  uint8_t OwnRepairPost = 0;
  std::array<TDrel_Sailor, 5> Masts{};         // 1..4
  std::array<TDrel_Sailor, 8> Guns{};          // 1..7
  std::array<TDrel_Sailor, 8> RepairRooms{};   // 1..7
  uint16_t WindAngle = 0xFFFF;
  uint8_t SailCount = 0, GunCount = 0, RepairRoomCount = 0;
  uint8_t HasAmmunition = 0;
  struct Sail {
    uint16_t Angle = 0;
    uint16_t Power = 0;
  };
  std::array<Sail, 6> Sails{};             // 1..5
  std::array<int32_t, 4> MastPower{};      // 1..3
  uint8_t CurrentShell = 1;
  TRect ShellIconRect{};
  TDrel_TimeBar* ReloadBar = nullptr;
  int32_t PowerModifier = 0;
  TDrel_WorkerPop* CrewPop = nullptr;
  std::vector<uint8_t> GunParts;
  // Where the own ship was last put or sent: its position when it set out
  // or cast anchor, or the point of the last course click on the sea. A
  // boarding of the own ship on the sea map puts the ship there.
  int32_t ShipX = 0, ShipY = 0;
  int32_t MaxPower = 0, Power = 0;
  uint16_t FoodCapacity = 0, SailorCapacity = 0, ShellRoomCapacity = 0;
  std::vector<std::string> PartIds;  // sorted as text
  int32_t Elevation = 0;
  uint8_t ShipKind = 0;
  int8_t ShotGun = 0;
  uint8_t OwnGunPost = 0;
  std::array<TDrel_Sailor, 8> Standby{};  // 1..7
  uint8_t GunBusy = 0;
  uint8_t GunClass = 0;
  // The dock's ship request was sent (it is sent once).
  uint8_t RequestSent = 0;

  // The deck entry refuses a member who holds a mast, gun deck or repair room.
  bool PostsTaken() const { return AtMast || AtGun || AtRepair; }

  // ---- ship state and messages -----------------------------------------------------
  void Activate();
  // The part entries of the boarding message: 3 bytes each (slot, part id,
  // durability); a cut entry at the end is dropped with a warning-log line.
  void ApplyShipItems(const std::string& entries);
  // A ship message of code 186 with its sub-code byte first.
  void ApplyShipMessage(const std::string& payload);
  void UseAmmunition(uint8_t kind);
  void StartFireAnimation();
  void StartSeaBattle(uint32_t ownId, uint32_t otherId);
  int32_t CrewIndexOf(uint32_t id) const;
  int32_t FreeCrewIndex() const;
  uint8_t PartCapacity(uint8_t partId) const;
  std::string PartName(uint8_t partId) const;
  void DistributeCrew();
  void PlaceCrewOnDeck();
  void RemoveFromPosts(uint32_t id);
  void SetupSails();
  void UpdateMaxPower();
  void UpdatePower();
  void SelectFirstAmmunition();
  void UpdateSupplyTotals();
  void SetWindSector();
  uint8_t WindCorrectedHeading(uint8_t h) const { return WindCorrected(WindSector, h); }
  void MarkCrewAboard();
  void ClearCrewAboard();
  bool OwnIsCaptain() const;

  // ---- chat -----------------------------------------------------------------------
  void ChatEnter();
  void ChatHistoryPrev();
  void ChatHistoryNext();
  void PopChannels();
  void SetChannel(int32_t n);
  void SelectChannel(int32_t n);
  void SetTalkTarget(int32_t playerId);
  void SetTalkTargetByName(const std::string& name);

  // ---- face -----------------------------------------------------------------------
  void SetAmmunitionIcon();
  void Animate();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState, int32_t, int32_t) override {}
  void DrawPostLabel(int32_t i);

  // ---- commands and keys -------------------------------------------------------------
  void CommandPress(int32_t n);
  void TurnLeft();
  void TurnRight();
  void ConfirmCourse();
  void CancelCourse();
  void AimCannon();
  // The aimed shot at a map point (the cursor's click with cursor 46).
  void AimedShot(int32_t mapX, int32_t mapY);
  void FireBroadside();
  void PrevAmmunition();
  void NextAmmunition();
  void MeleePicked(TDrel_Boat* ship);
  void AidPicked(TDrel_Boat* ship);
  void LandPicked(int32_t mapX, int32_t mapY);
  void RepairAnswer(bool yes, uint8_t room);
  // The captain's default posts: 5-byte entries (own ship id, post 1, 10, 20)
  // for the first mast, gun deck and repair room of the part list.
  std::string BuildDefaultPosts() const;
  void SendDefaultPosts();
  // The own ship's position becomes the cursor's sea point, where a later
  // boarding of the own ship on the sea map puts it.
  void StoreShipPosition();
  void KeyDown(uint16_t& key, TShiftState shift) override;

 private:
  void PlaceMember(const TDrel_Sailor& member, bool own, int32_t& standby);
  void EndVoyage(bool loadLand);
  bool SteeringAllowed();
};

// Removes the panel from the window manager and frees it (every crew
// member's character and the own role lose their ship id) and shows the
// control panel again.
void CloseCtrlBoat();
// The departure question (dialog kind 927): yes sends the captain's default
// posts (when there are any) and sets out (0x9C 0x12 1), no stays (2).
void AnswerDeparture(bool yes);
// Asks that question.
void AskDeparture();
