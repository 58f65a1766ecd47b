// The game-table lobby: the tables of one game kind (who owns and sits at
// each, public or private, its time rule, stake and the owner's note), the
// players in the hall, and the player's standing (browsing, waiting to join
// or to open, seated, owner). It opens on the server's table list (code 184
// sub-code 32), sends the player's wishes (0x98 22, 24..28) and hands a
// started table to the scene's mini-game hub.
//
// The window shows eight tables of a page with figures on their seats, a
// balloon with the details of the table under the mouse, the panel of the
// selected table and the hall list (drel_casino_window.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/drel_scrollform.h"

class FieldReader;

class TDrel_Casino : public TDrel_ScrollForm {
 public:
  static constexpr int kTables = 96;
  static constexpr int kSlots = 8;

  // One table of the hall, numbered 1..96.
  struct CasinoTable {
    uint8_t State = 0;  // 0 none, 1 being set up, 2 public, 3 private
    uint8_t SeatCount = 0;
    std::string OwnerName;
    std::array<uint32_t, 5> SeatIds{};  // 1..4; seat 1 the owner
    uint8_t Time = 0;
    uint8_t Currency = 0;
    std::string InfoText;  // the stake padded to 22 bytes, then the note (at most 100)
  };
  struct SeatBlink {
    uint32_t StartMs = 0;
    uint8_t Frame = 0;
    uint16_t PeriodMs = 0;
  };
  // One table spot of the shown page, numbered 1..8.
  struct CasinoSlot {
    uint8_t State = 0;
    uint8_t SeatCount = 0;
    std::array<std::string, 5> SeatNames;  // 1..4
    std::array<uint32_t, 5> SeatIds{};
    std::array<uint8_t, 5> SeatFigures{};
    std::array<SeatBlink, 5> SeatBlinks{};
  };

  TDrel_Casino();
  ~TDrel_Casino() override;

  // ---- the game kinds ------------------------------------------------------------
  static uint8_t SeatsOfKind(uint8_t kind);       // 2, 4, or 0 for another kind
  static uint8_t TableCountOfKind(uint8_t kind);  // 40 for kinds 3, 5, 6, else 16
  static int32_t MiniGameOfKind(uint8_t kind);    // 36, 37, 38, 39, 55, 56; 0 none
  static std::string KindName(uint8_t kind);
  // The stake text of a stake choice 1..4 of kinds 5 and 6 ("" otherwise).
  static std::string StakeChoiceText(uint8_t kind, uint8_t currency, uint32_t choice);

  // ---- opening and the server's messages (code 184) ---------------------------
  // Takes the game kind from the command panel's service value (and clears
  // it), sets the kind's name, table count and picture.
  void InitGameKind();
  void LoadTables(std::string_view records);                 // 32
  void TableOpened(std::string_view record);                  // 35 after its result byte
  void SeatTaken(uint8_t kind, uint8_t table, uint32_t id);   // 37
  void SeatLeft(uint8_t kind, uint8_t table, uint32_t id);    // 38
  // 39: true when the game of the awaited table started (the lobby is then
  // freed: the caller must not touch it afterwards).
  bool StartTableGame(uint8_t kind, uint8_t table);
  void TableClosed(uint8_t kind, uint8_t table);              // 40
  void AddHallPlayers(std::string_view payload);              // 41 after the kind byte
  void HallPlayerChanged(uint8_t kind, uint32_t id, uint8_t flag);  // 42

  // ---- the player's operations ------------------------------------------------
  void PrevPage();
  void NextPage();
  void SelectSlot(int32_t slot);
  void JoinClick();
  void LeaveClick();
  void StartClick();
  void SendStoredSetup();
  void CloseHook() override;

  // ---- the window ------------------------------------------------------------------
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  // The blinking buttons and seat figures (each frame).
  void TickBlinks();
  // The balloon texts of slot j, in drawing order (tests read them).
  std::vector<std::string> BalloonLines(int32_t slot) const;

  // ---- helpers ---------------------------------------------------------------------
  int32_t FirstTable() const { return (Page - 1) * 8 + 1; }
  bool OnShownPage(int32_t table) const { return table >= FirstTable() && table <= FirstTable() + 7; }
  static int32_t SlotOf(int32_t table) { return table % 8 == 0 ? 8 : table % 8; }
  bool OwnsTable(int32_t table) const;
  // True when a valid table number (1..96).
  static bool ValidTable(int32_t table) { return table >= 1 && table <= kTables; }
  void RefreshHallView();

  // ---- the lobby's state ----------------------------------------------------------
  int32_t TablePicture = -1;
  int32_t SelectedRow = -1;
  std::vector<std::string> HallNames;
  uint8_t GameKind = 0;
  uint8_t TableCount = 16;
  uint8_t Page = 1;
  std::array<CasinoTable, kTables + 1> Tables{};  // 1..96
  std::array<CasinoSlot, kSlots + 1> Slots{};     // 1..8
  uint8_t SelectedTable = 0;
  std::array<std::string, 3> SelectedSeatNames;   // seats 2, 3, 4
  uint8_t SetupPrivacy = 1;
  std::string SetupPass = "      ";
  uint8_t SetupTime = 0;
  uint32_t SetupStake = 0;
  uint8_t CurrencyKind = 0;
  std::string SetupNote;
  uint32_t StartBlinkMs = 0, JoinBlinkMs = 0;
  uint8_t BlinkPhase = 0;
  bool SetupStored = false;
  std::string GameName;
  bool TableFull = false;
  bool JoinPossible = false;
  bool Idle = true;
  uint16_t AwaitedTable = 0;

  Tqm_Button* PrevButton = nullptr;
  Tqm_Button* NextButton = nullptr;
  Tqm_Button* JoinButton = nullptr;
  Tqm_Button* LeaveButton = nullptr;
  Tqm_Button* StartButton = nullptr;
  int32_t JoinSteady = -1, JoinBlink = -1, StartSteady = -1, StartBlink = -1;

 private:
  // One table record after its table number; seats are read when withSeats
  // (a list record), else only the owner's id.
  void ReadRecord(FieldReader& r, int32_t table, bool withSeats, CasinoTable& t);
  void FillSlotSeat(CasinoSlot& slot, int32_t seat, uint32_t id);
  void BuildPageSlots();
  void EmptyTable(int32_t table);
  void EmptySlot(int32_t slot);
  // Empties a seat of a table, and of its slot when the table is on the
  // shown page.
  void EmptySeat(int32_t table, int seat);
  void LeaveSeatLocal(int32_t table);
  void PassEntered(bool ok, std::string& text);
  void RemoveHallName(const std::string& name);
  void AddHallName(uint32_t id);
  void StartCasinoGame(int32_t table);
  void SetJoinSteady();
  void SetStartSteady();
  void DrawBalloon(int32_t slot, int32_t bx, int32_t by) const;
  void DrawPanel(Tqm_MenuHandler& handler) const;
  void DrawHallList(Tqm_MenuHandler& handler) const;
};

// Frees the lobby without a request (the game start's close).
void CloseCasino();
// What the player was doing as the game list takes the cursor over, kept
// in the cursor's saved mode (`CursorMode`): 1 martial practice (its window
// is open), 3 a tool's cursor (47 or 88, 65 with the tool mark, or the
// furnace window); 0 anything else.
void SaveGameCursor();
// Who gives the cursor back: the lobby as it closes; the game list closed
// without a choice (saved mode 2 gives cursor 22 whatever the role does);
// the end of a game (the practice window its start hid comes back first,
// and saved mode 3 gives back only 47 or the furnace's 89).
enum class TGameCursorGiver : uint8_t { Lobby, GameList, GameEnd };
// The game cursor as it was before a game window took it over, by the
// saved mode, which is then cleared.
void RestoreGameCursor(TGameCursorGiver giver = TGameCursorGiver::Lobby);
