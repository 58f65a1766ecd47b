// The window of the martial arts the server keeps on record for the player:
// the recorded arts the role still has, with their recorded levels, in a
// scrolling list. Records of arts the role no longer has are not listed;
// their ids go back to the server. One instance (RecordWugon) while open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/drel_scrollform.h"

class TDrel_RecordWugon : public TDrel_ScrollForm {
 public:
  TDrel_RecordWugon();

  static constexpr int32_t kPageRows = 10;
  static constexpr int32_t kRowsTop = 70, kRowStep = 21, kRowHeight = 16, kRowLeft = 15, kRowRight = 224;
  static constexpr int32_t kThumbTop = 58;

  int32_t TrackPicture = -1;
  std::vector<std::string> Names;
  std::vector<uint16_t> Levels;

  // One recorded art: its skill id and recorded level.
  struct ArtRecord {
    uint16_t SkillId = 0, Level = 0;
  };
  // Lists the records of arts the role has, reports the others' ids in one
  // request, and makes the window active and modal.
  void Fill(const std::vector<ArtRecord>& records);
  // The list row (from TopRow) under a screen point; -1 none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void CloseHook() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The server's record list: nothing while the window is open; an empty list
// says so in the message log; otherwise the window opens with the list.
void ShowSkillRecords(const std::vector<TDrel_RecordWugon::ArtRecord>& records);
