// The ranking holder: the holder of the ranking, his holding side (which
// the ranking statues show) and his map mark.
#pragma once
#include <cstdint>
#include <string>

class Tqm_RankUnion {
 public:
  // The holder, as code 181 sub-code 35 gives him.
  int32_t HolderId = 0;
  int32_t SecondValue = 0;  // not 0: the holder id is an organisation's
  int32_t State = 0;        // a byte: 1 and 2 the holding side, the statue's
  std::string HolderName;   // at most 16 bytes
  std::string OrgName;
  int32_t MarkPicture = 0;  // the picture of the holder's map mark, 0 none
  static constexpr size_t kHolderNameMax = 16;

  // Reads the holder from the payload after the sub-code, leniently (0 and
  // empty past the end): holder id; when at least 1 also the second value,
  // the state byte and the name (a 16-bit length, cut to 16 bytes). A
  // holder id below 1 empties the holder. With a second value the holder id
  // names an organisation: an id outside 0..65535 is a range error that ends
  // the load there (the fields read stay, the organisation name and the map
  // mark keep their values). Then the map mark follows the state.
  void Load(const std::string& payload);
  // The holder's mark on the scene's ranking statue (map element 37 of
  // NPC 41288): state 1 and 2 show the sides' pictures 41387 and 41390;
  // another state shows the empty statue 41378 once and clears the mark.
  // Without that element only the mark picture changes.
  void ShowRankHolderMark();
};
