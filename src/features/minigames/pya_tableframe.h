// What the two four-player table games of the hall (chess mahjong and the
// climbing card game) share: the two-digit countdown (also the shark games'
// clock), the seats taken from the server's seating list with the own player
// always in seat 1, the notice of a player who leaves a table, the request
// that ends a player's use of a table, and the trimming of typed names.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class Tqm_MemSur;
class Tqm_Mem8bit;
class Tqm_MrgFile;
class TB_SGameBtn;
class TPya_Ani;
class Tqm_WidgetCanvas;

// A countdown of whole seconds drawn as two 55 x 55 digits of "Str_Num".
// Mode 0 takes off the seconds that passed since the last step, mode 1 one
// second a step.
class TPya_Num {
 public:
  explicit TPya_Num(uint8_t mode);
  // The digits are drawn from the place; the size is not used.
  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void Start(int32_t seconds);
  void Stop() { Running = false; }
  void Tick();
  // Only while running; digits picture from the given owner (may be null).
  void Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* digits) const;
  void Draw(Tqm_WidgetCanvas& canvas, const Tqm_Mem8bit* digits) const;
  // Where the digits go for a value: tens then ones; a digit of -1 is not drawn.
  struct TDigits {
    int32_t Tens = -1, TensX = 0, Ones = -1, OnesX = 0;
  };
  TDigits Layout() const;

  int32_t X = 0, Y = 0;
  uint8_t Mode = 0;
  uint32_t StepTime = 0;
  int32_t Value = 0;
  std::function<void()> OnTimeUp;
  bool Running = false;

 private:
  // Hands each digit to draw (only while running, with the digits picture)
  // as its place and its part of the picture.
  void EachDigit(const Tqm_Mem8bit* digits, const std::function<void(int32_t x, const TRect& part)>& blit) const;
};

// The text without the blanks at its ends: bytes of value 32 or less and the
// full-width space 0xA1 0x40, stripped again and again from both ends.
std::string TrimWideSpaces(std::string_view text);

// A seat of a four-player table.
struct TPya_TableSeat {
  int32_t Id = 0;
  std::string Money;
  int32_t Face = 0;  // face picture 1..18, 0 none
  std::string Name;
  TRect HeadRect, PlateRect;  // the face picture and the seat plate (screen)
};

// The face picture of a player's appearance: 1..4 -> 1..4, 11..14 -> 10..13,
// 128..132 -> 5..9, 138..142 -> 14..18, anything else 0.
int32_t TableFaceOf(int32_t appearance);
// The entry name of face picture 1..18 ("man01" .. "bwoman05"); empty for others.
std::string TableFaceEntry(int32_t face);

// The four seats of a table as their common part.
using TPya_SeatRefs = std::array<TPya_TableSeat*, 4>;
template <class Seat>
TPya_SeatRefs SeatRefs(std::array<Seat, 4>& seats) {
  return {&seats[0], &seats[1], &seats[2], &seats[3]};
}

// Where the seats sit (dx, dy) relative to a table: seat 1 the own player
// at the bottom, 2 on the right, 3 opposite, 4 on the left.
inline constexpr std::array<std::array<int32_t, 2>, 4> kTableSeatAt{{{83, 383}, {453, 320}, {381, 11}, {9, 39}}};
// Lays out the seats' face and plate rectangles for a table at (x, y).
void LayOutTableSeats(const TPya_SeatRefs& seats, int32_t x, int32_t y);
// Where seat 1..4's turn arrow and its winner (or feeder) animation play for
// a table at (x, y).
std::array<int32_t, 2> TableArrowAt(int32_t seat, int32_t x, int32_t y);
std::array<int32_t, 2> TableResultAt(int32_t seat, int32_t x, int32_t y);
// The hint of the seat part under the mouse: the name over a face, the
// currency's name, ":" and the money over a plate (currencies 1 and 2
// only); empty text for nothing. Box is where the hint shows.
struct TPya_SeatHint {
  std::string Text;
  TRect Box;
};
TPya_SeatHint TableSeatHint(const TPya_SeatRefs& seats, int32_t currency, int32_t mouseX, int32_t mouseY);
// Draws the seat hint once the mouse has rested 401 ms.
void DrawTableSeatHint(const TPya_SeatRefs& seats, int32_t currency);

// The turn arrows of a table ("A_Arr1".."A_Arr4", eight frames, repeating):
// one runs beside the seat whose turn it is.
struct TPya_TurnArrows {
  TPya_TurnArrows();
  ~TPya_TurnArrows();
  TPya_TurnArrows(const TPya_TurnArrows&) = delete;
  TPya_TurnArrows& operator=(const TPya_TurnArrows&) = delete;
  void Make(Tqm_MrgFile* archive);
  // Stops the running arrow and starts seat 1..4's (0 none).
  void Point(int32_t seat, int32_t x, int32_t y);
  void Stop();
  void Run();
  // The seat whose arrow runs, 0 none.
  int32_t RunningSeat() const;
  std::array<std::unique_ptr<TPya_Ani>, 4> Arrows;
};

// Seats the four ids with the own id in seat 1 and the others after it in
// the list's order (wrapping); false (seats unchanged) when the own id is
// not among them. Faces and names come from the players' manager, seat by
// seat, up to the first id it does not know (those keep none).
bool SeatTablePlayers(const TPya_SeatRefs& seats, const std::array<int32_t, 4>& ids, int32_t ownId);
// The seat 1..4 of an id, 0 when it is not at the table (id 0 never is).
template <class Seat>
int32_t TableSeatOf(const std::array<Seat, 4>& seats, int32_t id) {
  if (id == 0) return 0;
  for (size_t s = 0; s < seats.size(); ++s) {
    if (seats[s].Id == id) return static_cast<int32_t>(s + 1);
  }
  return 0;
}

// The emote records of a table message (player id, emote byte, to the end):
// each one of another seated player is shown with show(seat, emote); a
// record of the own seat or of an id not at the table ends the reading.
template <class Seat, class Reader, class Show>
void ReadTableEmotes(const std::array<Seat, 4>& seats, Reader& r, Show show) {
  while (r.Remaining() > 0) {
    const int32_t at = TableSeatOf(seats, r.NextI32("player id"));
    const uint8_t what = r.NextU8("emote");
    if (at <= 1) return;
    show(at, what);
  }
}

// A notice of the server about a table's player: the seat's name, or the
// players' manager's name when the id has no seat (or no table is open),
// followed by the reason's text (1 no chips, 2 left), in the message log.
void ShowTableLeaveNotice(const TPya_TableSeat* seat, int32_t id, uint8_t reason);

// The request that ends the player's use of a table game (0x98, 22: 5, 0).
void SendTableGameEnd();
// A table game's request (0x98): the table number, then the rest.
void SendTableAction(uint8_t table, uint8_t subCode, std::string_view rest);
// Ends the running table game: the hub frees it now, or after the game
// call that runs; the caller touches nothing of the game afterwards.
void EndTableGame();

// The currency names of the table games, 1 and 2; empty for others.
std::string TableCurrencyName(int32_t currency);

// pic\PyaGame.mrg opened for a game's construction; null when it is missing.
std::unique_ptr<Tqm_MrgFile> OpenPyaGameArchive();
// An entry name with "s" added in simplified mode.
std::string SimplifiedEntry(const std::string& name);
// A toggle-look button of the table games (style 2: the action fires when
// the pressed look ends, in the drawing of a later frame).
std::unique_ptr<TB_SGameBtn> MakeTableButton(Tqm_MrgFile* archive, const std::string& name, int32_t x, int32_t y,
                                             int32_t width, int32_t height, std::function<void()> action);
// Hands a left press to the button the window manager found under the
// mouse when it is one of these (and visible); whether one took it.
bool PressTableButton(const std::vector<TB_SGameBtn*>& buttons, int32_t x, int32_t y);
// Draws the visible buttons (finding the one under the mouse).
void DrawTableButtons(const std::vector<TB_SGameBtn*>& buttons);

// The buttons of the leave box (yes, no) and of the score box (again, over)
// that both tables have, at the table's origin (x, y).
struct TPya_TableBoxButtons {
  void Make(Tqm_MrgFile* archive, int32_t x, int32_t y, std::function<void()> leave, std::function<void()> stay,
            std::function<void()> again, std::function<void()> over);
  // Adds the buttons of the boxes that show.
  void AddLive(std::vector<TB_SGameBtn*>& buttons, bool scoreShown, bool leaveShown) const;
  std::unique_ptr<TB_SGameBtn> LeaveYes, LeaveNo, Again, Over;
};
