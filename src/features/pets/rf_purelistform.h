// The jail list: the prisoners of one jail with their release times. In the
// ransom mode a press on a name asks whether to pay 100,000 taels for that
// prisoner and sends the rescue; in the view mode a press only selects. One
// instance, kept while the game stage lasts; a battle start hides it while
// it is shown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "graphics/widgets/qm_scroll.h"

struct Trf_JailEntry {
  uint32_t PlayerId = 0;
  std::string Name;  // at most 16 bytes
  uint32_t ReleaseTime = 0;
};

class Trf_PureListForm : public Tqm_Form {
 public:
  static constexpr int32_t kRowsPerPage = 10;

  Trf_PureListForm();

  // The release time (quarter hours of the game calendar) as month, day,
  // double hour and quarter.
  static std::string ReleaseTimeText(uint32_t time);

  // Stores the mode, fills the rows from Entries, active and modal.
  void ShowEntries(uint8_t mode);
  // The answer of the rescue question about a prisoner (id and name as
  // they were when asked).
  void RescueAnswer(bool yes, uint32_t playerId, const std::string& name);
  void UpClick();
  void DownClick();
  // The thumb placed from the top index, and the top index from the thumb.
  void PlaceThumb();
  void ThumbMoved();
  // The list index of the row under a screen point; -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  // 0 the ransom list, 2 the view list.
  uint8_t ListMode = 0;
  std::string Title;
  std::vector<Trf_JailEntry> Entries;
  std::vector<std::string> Names;
  std::vector<std::string> Times;
  int32_t RowsShown = 0;
  int32_t EntryCount = 0;
  int32_t TopIndex = 0;
  int32_t Selected = -1;
  std::string RescuedName;
  int32_t JailScene = 0;
  Tqm_CloseButton* CloseButton = nullptr;
  Tqm_Button* UpButton = nullptr;
  Tqm_Button* DownButton = nullptr;
  Tqm_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
};
