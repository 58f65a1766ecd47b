/*
 * Plays two wells side by side in Step and paints them in Draw. WellState takes a well through a
 * cycle: a ball falls until LandingCheck fixes it in a cell, SearchFrom removes a large enough
 * group, SearchWell repeats that for chain reactions, and NewBall starts over. Cells keep their
 * place on the screen; only their content travels, through TakeContent. Step depends on Draw,
 * which updates the ElapsedSeconds that Step reads before raising the floor, and which also
 * advances blinking and bursts. Once GameState is 5, Step counts frames, sets gone_ and ends the
 * game through qm_SceneCtrl.
 */
#include "features/minigames/rf_magicball.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "features/minigames/drel_game.h"
#include "features/minigames/qm_minigames.h"
#include "graphics/sound_manager.h"
#include "platform/random.h"
#include "scene/qm_scenectrl.h"

namespace {

constexpr int32_t kBallLeft[2] = {70, 367};
// kBallBottom is the fall offset of the lowest row: 14 rows of 25 pixels below row 0 make 350. Row
// r therefore rests at offset 25 * r, which MayMove and LandingCheck rely on.
constexpr int32_t kBallTop = 38, kBallCell = 25, kBallBottom = 350;

uint8_t BallRandomColour() { return static_cast<uint8_t>(platform::Random(7) + 1); }

void BallText(Tqm_MemSur& dest, int32_t x, int32_t y, const std::string& text, int32_t colour, int32_t wrap) {
  DrelBigText(dest, x, y, text, colour, 0, 14, wrap);
}

int32_t BallDigits(int64_t n) { return static_cast<int32_t>(std::to_string(n).size()); }

}  // namespace

// ---- the ball and the burst ---------------------------------------------------------------

void Trf_Ball::Reset() {
  InUse = Visible = 0;
  Mode = 2;
  Unvisited = 1;
}

// X and Y stay behind because a cell is a fixed place on the screen, and Unvisited belongs to a
// running search rather than to the ball.
void Trf_Ball::TakeContent(const Trf_Ball& from) {
  Colour = from.Colour;
  InUse = from.InUse;
  Visible = from.Visible;
  Mode = from.Mode;
}

void Trf_Ball::Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* picture) {
  if (!InUse || !Visible || !picture || picture->Width <= 0) return;
  const int32_t w = picture->Width, half = picture->Height / 2;
  bool top = Mode == 1;
  // SearchFrom sets mode 3 on touching balls of one colour, also in groups too small to vanish, so
  // pairs and triples go on blinking.
  if (Mode == 3) {
    if (MsSince(FrameStamp) > FrameInterval) {
      Frame = Frame == 1 ? 2 : 1;
      FrameStamp = qm_NowTime;
    }
    top = Frame == 1;
  }
  DrelDrawRect(dest, X, Y, *picture, top ? TRect{0, 0, w, half} : TRect{0, half, w, 2 * half});
}

void Trf_BallBoom::Start(uint8_t kind, int32_t x, int32_t y) {
  Kind = kind;
  X = x;
  Y = y;
  Frame = 1;
  FrameStamp = qm_NowTime;
  InUse = Playing = 1;
}

void Trf_BallBoom::Draw(Tqm_MemSur& dest, const Tqm_Mem8bit* picture) {
  if (!InUse || !Playing) return;
  if (picture && picture->Width > 0) {
    const int32_t w = picture->Width / 6;
    dest.DrawAdditiveRect(X, Y, *picture, TRect{w * (Frame - 1), 0, w * Frame, picture->Height}, true);
  }
  // The timing runs even without a picture, so a burst whose sprite is missing still comes to its
  // end.
  if (MsSince(FrameStamp) > FrameInterval) {
    FrameStamp = qm_NowTime;
    if (++Frame > 6) {
      Frame = 1;
      Playing = 0;
    }
  }
}

// ---- the game ---------------------------------------------------------------------------------

Trf_MagicBall::Trf_MagicBall(int32_t playerWell) : PlayerWell(static_cast<uint8_t>(playerWell)) {
  for (int32_t w = 0; w < 2; ++w)
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t c = 0; c < kColumns; ++c) {
        Trf_Ball& b = Cell(w, r, c);
        b.Colour = 1;
        // Cells get their position here and keep it. Well 1, row 2, column 3 lies at x = 75 + 367
        // + 75 = 517 and y = 0 + 38 + 50 = 88.
        b.MoveTo(OriginX + kBallLeft[w] + kBallCell * c, OriginY + kBallTop + kBallCell * r);
      }
  DrelLoadJpeg("Pic\\DrelGB3.mrg", "MB000", 640, 480, Background, Bgr);
  for (int32_t w = 0; w < 2; ++w) {
    for (Trf_Ball* b : {&Falling[static_cast<size_t>(w)], &Next[static_cast<size_t>(w)]}) {
      SetColour(*b, BallRandomColour());
      b->InUse = b->Visible = 1;
    }
  }
  // The stamps start from now; left at 0 they could count as long expired in the first Step.
  GameStart = FloorStamp = MoveStamp = DropStamp = qm_NowTime;
  FallStamp = {qm_NowTime, qm_NowTime};
  // Only the preview balls are placed here, since Step places the falling ones anew in each frame.
  Next[0].MoveTo(OriginX + 12, 67);
  Next[1].MoveTo(OriginX + 601, 67);
  PlayMusic(MusicName);
}

Trf_MagicBall::~Trf_MagicBall() {
  StopMusic();
  // Hands the music back to the scene and sets MusicKind to match the track started here. Without
  // a scene controller the track is BAK001.
  const bool second = qm_SceneCtrl && qm_SceneCtrl->SceneMusicKind() == 2;
  PlayMusic(second ? "SCENE1" : "BAK001");
  if (qm_SceneCtrl) qm_SceneCtrl->MusicKind = second ? 2 : 1;
}

const Tqm_Mem8bit* Trf_MagicBall::BallPicture(uint8_t colour) {
  // The slot is filled before loading, so a picture that fails to load is not tried again. The
  // numbering skips a name: colour 2 is MB002, colour 3 is MB004, and the stone, 10, is MB010 from
  // the other archive.
  auto& slot = ballPictures_[colour];
  if (!slot) {
    slot = std::make_unique<Tqm_Mem8bit>();
    if (colour == 1 || colour == 2) DrelLoadSprite("Pic\\DrelGame3.mrg", "MB00" + std::to_string(colour), *slot);
    else if (colour >= 3 && colour <= 9) DrelLoadSprite("Pic\\DrelGame3.mrg", "MB00" + std::to_string(colour + 1), *slot);
    else DrelLoadSprite("Pic\\DrelGame4.mrg", "MB0" + std::to_string(colour), *slot);
  }
  return slot.get();
}

const Tqm_Mem8bit* Trf_MagicBall::BurstPicture(uint8_t kind) {
  auto& slot = burstPictures_[kind];
  if (!slot) {
    slot = std::make_unique<Tqm_Mem8bit>();
    DrelLoadSprite("Pic\\DrelGame3.mrg", "MB01" + std::to_string(kind), *slot);
  }
  return slot.get();
}

void Trf_MagicBall::SetColour(Trf_Ball& ball, uint8_t colour) { ball.Colour = colour; }

// Holds one pending sound for Step to play; a later request replaces an earlier one. A group of
// six asks for sg16 and then 390903b within one search, so sg16 never reaches Step.
void Trf_MagicBall::Sound(const std::string& name, uint8_t times) {
  SoundName = name;
  SoundRepeat = times;
}

int32_t Trf_MagicBall::Result() const {
  if (GameState != 5) return -1;
  // The byte names the well that filled up, hence the inversion: 0, the left well, gives 1. With 2
  // the scores decide, and equal scores give 0.
  if (ResultByte == 0) return 1;
  if (ResultByte == 1) return 0;
  return Score[1] <= Score[0] ? 0 : 1;
}

bool Trf_MagicBall::MayMove(int32_t well, int32_t to) const {
  if (to < 0 || to >= kColumns) return false;
  const auto& cells = Cells[static_cast<size_t>(well)];
  for (int32_t r = 1; r < kRows; ++r) {
    const Trf_Ball& b = cells[static_cast<size_t>(r)][static_cast<size_t>(to)];
    // An occupied cell blocks the move once the ball has sunk past the resting place on top of it.
    // At offset 60 a ball in row 3 blocks (25 * 2 = 50 < 60), while one in row 4 does not (75).
    if (b.Occupied() && kBallCell * (r - 1) < FallOffset[static_cast<size_t>(well)]) return false;
  }
  return true;
}

void Trf_MagicBall::KeyDown(uint16_t key, uint32_t shift) {
  (void)shift;
  const size_t p = PlayerWell;
  if (key == 39) {
    if (MayMove(PlayerWell, Column[p] + 1)) ++Column[p];
  } else if (key == 37) {
    if (MayMove(PlayerWell, Column[p] - 1)) --Column[p];
  } else if (key == 40) {
    // The limit is tested before adding, so 345 may become 355. LandingCheck compares with >= and
    // puts the ball into a cell, so the excess is lost.
    if (FallOffset[p] < kBallBottom) {
      FallOffset[p] += 10;
      ++Score[p];
    }
  }
}

void Trf_MagicBall::RiseColumns(int32_t well, int32_t count) {
  for (int32_t c = 0; c < count && c < kColumns; ++c) {
    // Working from the top down lets a row read its lower neighbour before that one is
    // overwritten. An occupied cell that reaches row 0 this way ends the game at the next
    // LandingCheck.
    for (int32_t r = 0; r < kRows - 1; ++r) Cell(well, r, c).TakeContent(Cell(well, r + 1, c));
    Trf_Ball& bottom = Cell(well, kRows - 1, c);
    bottom.Colour = kStone;
    bottom.InUse = bottom.Visible = 1;
    bottom.Mode = 1;
  }
}

// Walks breadth first over neighbours of the same colour. A cell is marked visited only when it
// leaves the queue, so one reached from two sides counts twice: in a 2 x 2 square the far corner
// is queued by both its neighbours, and group becomes 5.
bool Trf_MagicBall::SearchFrom(int32_t well, int32_t row, int32_t column) {
  Queue& q = Queues[static_cast<size_t>(well)];
  q.Entries[0] = {static_cast<uint8_t>(row), static_cast<uint8_t>(column)};
  q.Head = 0;
  q.Last = 0;
  q.Pending = 1;
  int32_t group = 1;
  while (q.Pending > 0) {
    const auto [hr, hc] = q.Entries[static_cast<size_t>(q.Head)];
    Trf_Ball& head = Cell(well, hr, hc);
    if (head.Colour != kStone) {
      const int32_t nr[4] = {hr, hr, hr - 1, hr + 1}, nc[4] = {hc - 1, hc + 1, hc, hc};
      // The upper neighbour needs hr > 1, so the walk never climbs into row 0.
      const bool ok[4] = {hc > 0, hc < kColumns - 1, hr > 1, hr < kRows - 1};
      for (int32_t i = 0; i < 4; ++i) {
        if (!ok[i]) continue;
        Trf_Ball& n = Cell(well, nr[i], nc[i]);
        if (!n.Occupied() || !n.Unvisited || n.Colour != head.Colour) continue;
        head.Mode = 3;
        n.Mode = 3;
        ++group;
        if (q.Last + 1 < kQueueSize) {
          ++q.Last;
          q.Entries[static_cast<size_t>(q.Last)] = {static_cast<uint8_t>(nr[i]), static_cast<uint8_t>(nc[i])};
          ++q.Pending;
        }
      }
    }
    head.Unvisited = 0;
    ++q.Head;
    --q.Pending;
  }
  // Unvisited must go back to 1 for the queued cells, or later searches would pass these balls by.
  for (int32_t i = 0; i <= q.Last; ++i) Cell(well, q.Entries[static_cast<size_t>(i)][0], q.Entries[static_cast<size_t>(i)][1]).Unvisited = 1;
  LastGroup = group;
  bool removed = false;
  if (group >= 4) {
    Sound("sg16", 2);
    q.BurstIndex = 0;
    auto& flags = ColumnFlags[static_cast<size_t>(well)];
    flags.fill(0);
    for (int32_t i = 0; i <= q.Last; ++i) {
      const int32_t r = q.Entries[static_cast<size_t>(i)][0], c = q.Entries[static_cast<size_t>(i)][1];
      Trf_Ball& b = Cell(well, r, c);
      // A cell queued twice is emptied at its first entry and skipped at the second, so it gets
      // one burst.
      if (!b.Occupied() || b.Mode != 3) continue;
      b.InUse = b.Visible = 0;
      // The result stays within 1..4: colours 3, 4, 5, 6 and 7 become 4, 1, 2, 3 and 4.
      const uint8_t kind = b.Colour == 1 ? 1 : b.Colour == 2 ? 2 : static_cast<uint8_t>(b.Colour % 4 + 1);
      Bursts[static_cast<size_t>(well)][static_cast<size_t>(q.BurstIndex)].Start(kind, b.X - 58, b.Y - 76);
      // The index stops at 19, so further bursts reuse the last slot instead of running past the
      // array.
      q.BurstIndex = std::min(q.BurstIndex + 1, kBursts - 1);
      flags[static_cast<size_t>(c)] = 1;
    }
    for (int32_t c = 0; c < kColumns; ++c) {
      if (!flags[static_cast<size_t>(c)]) continue;
      // Closes the gaps from the bottom up. An empty cell still in mode 3 was just removed, while
      // ordinary empty cells have another mode. After a shift the same row is tested again,
      // because the cell that came down may be a gap too: with rows 12 to 14 removed, row 14 needs
      // three shifts to receive the old row 11.
      int32_t r = kRows - 1, shifts = 0;
      while (r >= 1) {
        const Trf_Ball& b = Cell(well, r, c);
        // Each row above can come down at most once into this row.
        if (!b.Occupied() && b.Mode == 3 && shifts < r) {
          for (int32_t k = r; k >= 1; --k) Cell(well, k, c).TakeContent(Cell(well, k - 1, c));
          ++shifts;
          continue;
        }
        --r;
        shifts = 0;
      }
      // Row 0 has no row above to take content from, so it is emptied by hand; mode 2 keeps it
      // from being taken for a gap later.
      Trf_Ball& top = Cell(well, 0, c);
      top.InUse = top.Visible = 0;
      top.Mode = 2;
    }
    removed = true;
  }
  if (group >= 6) {
    Sound("390903b", 2);
    // Stones come in layers of at most eight. A group of 10 raises all columns of the other well
    // by one row, then columns 0 and 1 once more.
    for (int32_t n = group; n > 0;) {
      const int32_t k = std::min(n, kColumns);
      n -= k;
      RiseColumns(1 - well, k);
    }
  }
  int32_t& score = Score[static_cast<size_t>(well)];
  // From six on the product is cut to a whole number: a group of 7 adds trunc(10.5) = 10.
  if (group == 4) score += 300;
  else if (group == 5) score += 500;
  else if (group >= 6) score += static_cast<int32_t>(std::trunc(1.5 * group));
  return removed;
}

// Looks for groups that formed when balls dropped into gaps. It stops at the first removal and
// stays in state 2 with a new stamp, so chain reactions follow one another at least 300 ms apart;
// a scan without removal releases the next ball.
void Trf_MagicBall::SearchWell(int32_t well) {
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      const Trf_Ball& b = Cell(well, r, c);
      if (!b.Occupied() || b.Colour == kStone) continue;
      if (SearchFrom(well, r, c)) {
        WellState[static_cast<size_t>(well)] = 2;
        ResolveStamp[static_cast<size_t>(well)] = qm_NowTime;
        return;
      }
    }
  WellState[static_cast<size_t>(well)] = 3;
}

void Trf_MagicBall::LandingCheck(int32_t well) {
  if (GameState == 5) {
    Falling[0].Visible = Falling[1].Visible = 0;
    if (EndSoundPending) Sound(ResultByte == 1 ? "sg17" : "800901", 1);
    return;
  }
  // Either well's falling ball triggers this test of both top rows, so a ball lifted to row 0 by
  // stones counts like one that landed there.
  for (int32_t c = 0; c < kColumns; ++c) {
    const bool left = Cell(0, 0, c).Occupied(), right = Cell(1, 0, c).Occupied();
    if (!left && !right) continue;
    ResultByte = left && right ? 2 : left ? 0 : 1;
    GameState = 5;
    return;
  }
  const size_t w = static_cast<size_t>(well);
  // An empty column lets the ball down to row 14 at offset 350. Otherwise it rests on the topmost
  // ball: with that one in row 10 it lands in row 9, as soon as the offset reaches 225.
  int32_t row = kRows - 1, offset = kBallBottom;
  for (int32_t r = 1; r < kRows; ++r)
    if (Cell(well, r, Column[w]).Occupied()) {
      row = r - 1;
      offset = kBallCell * (r - 1);
      break;
    }
  if (FallOffset[w] < offset) return;
  Falling[w].Visible = 0;
  Trf_Ball& cell = Cell(well, row, Column[w]);
  cell.Colour = Falling[w].Colour;
  cell.InUse = cell.Visible = 1;
  cell.Mode = 1;
  Sound("sg19", 1);
  if (SearchFrom(well, row, Column[w])) {
    WellState[w] = 2;
    ResolveStamp[w] = qm_NowTime;
  } else {
    WellState[w] = 3;
  }
}

void Trf_MagicBall::NewBall(int32_t well) {
  const size_t w = static_cast<size_t>(well);
  Column[w] = platform::Random(kColumns);
  // The offset keeps growing in Step while the well resolves, so it must be cleared before state 1
  // returns.
  FallOffset[w] = 0;
  SetColour(Falling[w], Next[w].Colour);
  Falling[w].InUse = Falling[w].Visible = 1;
  SetColour(Next[w], BallRandomColour());
  WellState[w] = 1;
}

void Trf_MagicBall::ComputerPlayer() {
  if (MsSince(MoveStamp) > MoveInterval) {
    const uint8_t k = Falling[1].Colour;
    auto inUse = [this](int32_t r, int32_t x) { return Cell(1, r, x).InUse != 0; };
    int32_t target = -1;
    // The first ball of the falling colour that yields a target wins, scanning columns from the
    // left and rows from the bottom. A gap between two such balls comes first, then a free cell to
    // the left, one to the right, and last the top of the ball's own column.
    for (int32_t x = 0; x < kColumns && target < 0; ++x)
      for (int32_t r = kRows - 1; r >= 0 && target < 0; --r) {
        const Trf_Ball& b = Cell(1, r, x);
        if (!b.Occupied() || b.Colour != k) continue;
        if (x >= 2 && Cell(1, r, x - 2).Occupied() && Cell(1, r, x - 2).Colour == k && !inUse(r, x - 1)) target = x - 1;
        else if (x + 1 < kColumns - 1 && inUse(r, x + 2) && Cell(1, r, x + 2).Colour == k && !inUse(r, x + 1)) target = x + 1;
        else if (x > 0 && !inUse(r, x - 1)) target = x - 1;
        else if (x < kColumns - 1 && !inUse(r, x + 1)) target = x + 1;
        else {
          bool above = false;
          for (int32_t a = 0; a < r; ++a) above |= inUse(a, x);
          if (!above) target = x;
        }
      }
    // With no matching ball to join, the leftmost empty cell of the lowest row that has one is
    // taken.
    for (int32_t r = kRows - 1; r >= 0 && target < 0; --r)
      for (int32_t x = 0; x < kColumns && target < 0; ++x)
        if (!Cell(1, r, x).InUse && !Cell(1, r, x).Visible) target = x;
    if (target < 0) target = Column[1];
    // One column per MoveInterval at most; a blocked step is simply tried again at a later turn.
    if (target > Column[1] && MayMove(1, Column[1] + 1)) ++Column[1];
    else if (target < Column[1] && MayMove(1, Column[1] - 1)) --Column[1];
    MoveStamp = qm_NowTime;
    ComputerTarget = target;
  }
  // Once above its target the computer speeds the ball up and earns a point per push, as the
  // player does with the down key.
  if (MsSince(DropStamp) > DropInterval && ComputerTarget == Column[1]) {
    FallOffset[1] += 9;
    ++Score[1];
    DropStamp = qm_NowTime;
  }
}

void Trf_MagicBall::Step() {
  if (gone_) return;
  for (size_t w = 0; w < 2; ++w)
    Falling[w].MoveTo(OriginX + kBallLeft[w] + kBallCell * Column[w], OriginY + kBallTop + FallOffset[w]);
  if (ComputerFlag && GameState == 4) ComputerPlayer();  // the computer plays only while the game runs
  // The pace rises by the minute: 1 pixel per 150 ms at first, then 5 per 100, 10 per 70 and
  // finally 12 per 50. The computer's pause between moves shrinks along with it, from 500 to 190
  // ms.
  const uint32_t played = MsSince(GameStart);
  if (played > 60000) {
    const bool second = played <= 120000, third = played > 120000 && played <= 180000;
    const uint8_t step = second ? 5 : third ? 10 : 12;
    const uint16_t interval = second ? 100 : third ? 70 : 50;
    FallStep = {step, step};
    FallInterval = {interval, interval};
    MoveInterval = second ? 300 : third ? 200 : 190;
  }
  // FloorStamp dates from the start of the game, so the first stone row comes at 121 seconds, and
  // further ones follow more than 60 seconds apart.
  if (GameState == 4 && ElapsedSeconds > 120 && MsSince(FloorStamp) > 60000) {
    RiseColumns(0, kColumns);
    RiseColumns(1, kColumns);
    FloorStamp = qm_NowTime;
  }
  for (size_t w = 0; w < 2; ++w)
    if (MsSince(FallStamp[w]) > FallInterval[w]) {
      if (FallOffset[w] < kBallBottom) FallOffset[w] += FallStep[w];
      FallStamp[w] = qm_NowTime;
    }
  // One handler per well and frame: a state set here is acted on in the next Step at the earliest.
  for (int32_t w = 0; w < 2; ++w) {
    const size_t i = static_cast<size_t>(w);
    if (WellState[i] == 1) LandingCheck(w);
    else if (WellState[i] == 2 && MsSince(ResolveStamp[i]) > 300) SearchWell(w);
    else if (WellState[i] == 3) NewBall(w);
  }
  // A repeat count of 2 starts the sound in two successive frames.
  if (SoundRepeat > 0) {
    if (!SoundName.empty()) PlaySound(SoundName, true);
    --SoundRepeat;
  }
  if (GameState == 5) EndSoundPending = 0;
  if (GameState == 5) {
    // The frame that ended the game and thirty more are counted, leaving the result on screen.
    // gone_ is set before the call, after which Step and Draw do nothing.
    if (FramesSinceEnd > 30) {
      gone_ = true;
      if (qm_SceneCtrl) qm_SceneCtrl->EndMiniGame();
      return;
    }
    ++FramesSinceEnd;
  }
}

void Trf_MagicBall::Draw(Tqm_MemSur& dest) {
  if (gone_) return;
  if (Background.Width > 0) dest.Draw(OriginX, OriginY, Background, false);
  for (auto& well : Cells)
    for (auto& row : well)
      for (Trf_Ball& b : row) b.Draw(dest, BallPicture(b.Colour));
  for (Trf_Ball* b : {&Falling[0], &Falling[1], &Next[0], &Next[1]}) b->Draw(dest, BallPicture(b->Colour));
  for (int32_t w = 0; w < 2; ++w)
    for (int32_t i = 0; i <= Queues[static_cast<size_t>(w)].BurstIndex; ++i) {
      Trf_BallBoom& burst = Bursts[static_cast<size_t>(w)][static_cast<size_t>(i)];
      burst.Draw(dest, BurstPicture(burst.Kind));
    }
  if (GameState == 4) {
    ElapsedSeconds = MsSince(GameStart) / 1000;
    const int32_t n = BallDigits(ElapsedSeconds);
    // Centres the number in a field 101 pixels wide: two digits take 28, so the text starts 36
    // pixels in.
    BallText(dest, OriginX + 275 + (101 - 14 * n) / 2, 443, std::to_string(ElapsedSeconds), 0xFFE0, 14 * n);
  }
  const int32_t np = BallDigits(Score[0]), nc = BallDigits(Score[1]);
  // Fewer digits start further right: a three-digit score is moved by 12 * 7 = 84 pixels.
  BallText(dest, OriginX + 115 + 12 * (10 - np), 450, std::to_string(Score[0]), 0x07FF, 14 * np);
  BallText(dest, OriginX + 416 + 12 * (10 - nc), 450, std::to_string(Score[1]), 0x07FF, 14 * nc);
  DrelText(dest, OriginX + 100, 0, "请使用键盘的左右键控制球的方向，向下键加速球的落下速度", 0xFFE0, 0, 12, 648);
  if (GameState == 5) {
    // 1 is a win, 0 a draw and -1 a loss for the left well; the scores are compared only when
    // ResultByte is neither 0 nor 1.
    int32_t shown = ResultByte == 0 ? -1 : ResultByte == 1 ? 1 : Score[1] < Score[0] ? 1 : Score[1] == Score[0] ? 0 : -1;
    if (shown == 1) BallText(dest, OriginX + 270, 113, "You Win!", 0xFFE0, 112);
    else if (shown == 0) BallText(dest, OriginX + 270, 113, "不分胜负", 0xFFE0, 112);
    else BallText(dest, OriginX + 263, 120, "You Lose!", 0xF800, 126);
  }
}
