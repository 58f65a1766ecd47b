// The sect's status, its four posts with their holders and its members. In
// mode 1 the head assigns the holders of the posts; mode 2 shows the status
// in full with the ten sect features. A press on a person's line makes that
// person the whisper target.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/org/drel_myfactionform.h"
#include "graphics/widgets/drel_scrollbar.h"
#include "graphics/widgets/qm_button.h"

struct SectMemberRec {
  std::string Name;   // at most 16 bytes
  std::string Title;  // at most 8 bytes
  uint8_t Formal = 0;
};

class TDrel_MyFactionMember : public Tqm_Form {
 public:
  explicit TDrel_MyFactionMember(uint8_t mode);

  // The status answer: status record, post holders, members. A short
  // payload is read as far as it goes: missing names are empty and the
  // member list holds the whole records present.
  void ShowMembers(std::string_view payload);
  // The 8 holder ids from the own sect's record (unchanged without it).
  void LoadHolders();
  void OkClick();
  void ResetClick();
  void CloseForm();
  void HolderAnswer(bool answered, const std::string& name);
  bool IsOtherHolder(int32_t player) const;
  bool HasThreePosts(int32_t player) const;
  bool IsTrainee(int32_t player) const;
  // The post line (post 1..4, holder 0 or 1) of a holder name.
  static std::string PostLine(int32_t post, int32_t holder, std::string_view name);

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void MouseDown(TShiftState shift, int32_t x, int32_t y) override;

  uint8_t Mode = 2;
  SectStatusRec Status;
  std::array<std::string, 8> HolderNames;
  std::vector<SectMemberRec> Members;
  std::vector<std::string> PostList;
  std::vector<std::string> MainList;
  std::array<int32_t, 8> HolderIds{};
  int32_t SelectedLine = -1;
  std::string PaymentText;
  std::string FoundingText;
  std::array<std::string, 10> Signs;
  Tqm_Button* OkButton = nullptr;
  Tqm_Button* ResetButton = nullptr;
  Tqm_CloseButton* CloseButton = nullptr;
  TDrel_ScrollBar* PostBar = nullptr;
  TDrel_ScrollBar* MainBar = nullptr;
  int32_t BackPicture = -1, PanelPicture = -1, FramePicture = -1, BoxPicture = -1;

 private:
  // The entry of the post list (mode 1) or main list row under a screen
  // point; -1 none.
  int32_t PostRowAt(int32_t x, int32_t y) const;
  int32_t MainRowAt(int32_t x, int32_t y) const;
  void WhisperByName(const std::string& name);
  void DrawStatus();
  void DrawStatusView();
};
