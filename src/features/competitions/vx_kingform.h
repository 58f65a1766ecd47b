// The champions' contest: the list of 20 squad places (TVX_KingForm), where
// a group leader registers a squad and players join or leave one, and the
// prize box (TVX_KingBox) the player takes prize items from. The tables
// belong to the stage controller; the windows read them through pointers
// set when they are made.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"

class Tqm_ScrollButton;

// A squad place: whether it has a password (the bytes are never kept) and
// members 1..10 (member 1 the leader; empty: a free seat; an empty leader: a
// free place).
struct ChampionTeamRecord {
  bool HasPassword = false;
  std::array<std::string, 10> Members{};
  bool Listed() const { return !Members[0].empty(); }
  int32_t MemberCount() const;
};
using ChampionSquadTable = std::array<ChampionTeamRecord, 20>;

// A prize of the box: the item, how many may be taken and its name.
struct ChampionPrizeRow {
  uint16_t ItemId = 0, Count = 0;
  std::string Name;
};

// The scroll rule of both windows: top = (thumb - lowest) * (count - rows)
// div (highest - lowest) when the count exceeds the rows, and the thumb of
// a top.
int32_t ChampionTopOfThumb(int32_t thumb, int32_t lowest, int32_t highest, int32_t count, int32_t rows);
int32_t ChampionThumbOfTop(int32_t top, int32_t lowest, int32_t highest, int32_t count, int32_t rows);

class TVX_KingForm : public Tqm_Form {
 public:
  static constexpr int32_t kSquads = 20, kRows = 14;
  TVX_KingForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // 20 rows to scroll over, 14 shown; brings the window up.
  void Refresh();
  // The own character's squad (1..20), or 0.
  int32_t OwnSquad() const;
  // The action labels.
  void Register();
  // Joins squad 1..20; 0 asks for the leader's name.
  void JoinTeam(int32_t squad);
  void Leave();
  void ShowMembers();
  void ScrollBy(int32_t step);
  void ThumbMoved();

  const ChampionSquadTable* Squads = nullptr;  // the stage controller's table
  int32_t CserPicture = -1, LinePicture = -1, LockPicture = -1;
  int32_t SquadCount = 0;
  int32_t WaitingSquad = 0;  // the squad whose password is being asked
  int32_t RowsShown = kRows, TopRow = 0;
  Tqm_ScrollButton* Thumb = nullptr;  // a child: freed with the window

 private:
  const ChampionTeamRecord& Squad(int32_t n) const { return (*Squads)[static_cast<size_t>(n - 1)]; }
};

class TVX_KingBox : public Tqm_Form {
 public:
  static constexpr int32_t kRows = 10;
  TVX_KingBox();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
  bool ClosesItself() const override { return true; }

  // Stores the entry count; 10 rows shown, fewer when the list ends
  // sooner; brings the window up.
  void Show(int32_t count);
  // Selects entry top + row + 1 and asks how many of its item to take.
  void TakeRow(int32_t row);
  // The quantity answer for the remembered item.
  void TakeAnswer(bool ok, int32_t number);
  void ScrollBy(int32_t step);
  void ThumbMoved();

  const std::vector<ChampionPrizeRow>* Prizes = nullptr;  // the stage controller's table
  int32_t EntryCount = 0;
  int32_t Selected = -1;
  int32_t RowsShown = kRows, TopRow = 0;
  int32_t ChosenItem = 0;
  Tqm_ScrollButton* Thumb = nullptr;  // a child: freed with the window

 private:
  const ChampionPrizeRow* Entry(int32_t e) const;
};

// Ends any cursor drag and closes and frees the prize box (nothing when it
// is not open).
void CloseKingBox();
