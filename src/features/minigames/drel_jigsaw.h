// The jigsaw puzzle: a 320 x 480 picture cut into equal pieces that lie
// shuffled in a tray on the right; the player drags them onto the empty
// board on the left, or swaps pieces on the board, until every piece sits
// in its own cell, before the countdown runs out. Variant 0 plays three
// stages of growing piece counts, variants 1..3 one stage.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/drel_game.h"

class Tqm_MemSur;

struct JigsawPieceRec {
  uint8_t Number = 0;
  uint8_t Present = 0;
  TRect Rect{};  // the piece's source rectangle in the picture
};

class TDrel_Jigsaw {
 public:
  // The variant 0..3 (games 24, 33, 34, 35; 50 plays variant 1).
  explicit TDrel_Jigsaw(int32_t variant);
  virtual ~TDrel_Jigsaw() = default;
  TDrel_Jigsaw(const TDrel_Jigsaw&) = delete;
  TDrel_Jigsaw& operator=(const TDrel_Jigsaw&) = delete;

  // Sets the stage's layout, shuffles the new pieces in and builds the
  // tray and the empty board.
  void Start();
  // The countdown and the end delays.
  void Step();
  // Draws the tray, the board, the thumbnail, the held piece, the time and
  // the grid; ends a finished game.
  void Draw(Tqm_MemSur& dest);
  // Left button, screen coordinates.
  void MouseDown(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);
  // The grid lines of the board (green) and the tray (red), for the
  // composed frame.
  void DrawGrid(std::vector<TFrameFill>& out) const;

  // The cell of the board (left 34) or the tray (left 354) under the screen
  // point, or -1.
  int32_t CellAt(int32_t left, int32_t x, int32_t y) const;
  // Every board cell holds its own piece.
  bool Complete() const;
  // The names a variant's pictures are drawn from.
  static std::vector<std::string> NamesOf(int32_t variant);
  // The thumbnail's entry name of a picture name.
  static std::string ThumbnailOf(const std::string& name);
  // Loads the current stage's picture and thumbnail.
  void LoadStage();

  Tqm_PlainPic Picture;
  std::vector<uint8_t> Bgr;
  Tqm_Mem8bit Thumbnail;
  uint16_t PieceCount = 0;
  std::vector<int32_t> Shuffle;  // tray cell k holds piece Shuffle[k]
  uint8_t Stage = 1;
  uint8_t PieceWidth = 0, PieceHeight = 0;
  uint8_t Columns = 0, Rows = 0;
  std::vector<JigsawPieceRec> Tray;   // by piece number
  std::vector<JigsawPieceRec> Board;  // by cell number
  std::array<std::string, 3> PictureNames, ThumbnailNames;
  int8_t HeldTray = -1, HeldBoard = -1;
  int16_t TimeLeft = 0;
  uint8_t Lost = 0, Finished = 0, Won = 0;
  uint32_t SecondTime = 0;
  uint8_t Variant = 0;
  uint32_t Frames = 0, DrawnFrames = 0;
};
