// The pet shark's care window: its name, picture and attributes, the shark
// food and pills in the player's bags, and six actions: train (the training
// pool), feed, play (the feeding pool), give points (the attribute window),
// rename and abandon. Every action is a request of code 0x9F; the answers
// come back as sub-codes of code 172.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TPya_Ani;
class TPya_ItemImage;
class TPya_Scroll;
class TPya_PetShark;
class Tqm_Button;

struct TPya_SharkFood {
  uint16_t ItemId = 0;
  uint16_t InfoWord = 0;
  uint8_t InfoByte = 0;
  uint8_t State = 0;
  int32_t BagSlot = 0;
};

class TPya_SharkMenu : public Tqm_Form {
 public:
  static constexpr size_t kMaxFood = 100;
  static constexpr uint16_t kResetPill = 54102, kQiankunPill = 54106;

  TPya_SharkMenu();
  ~TPya_SharkMenu() override;
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The player's shark record (OwnPetShark) is what the window shows.
  void Open();
  void Close();
  void RefreshValues();
  void FillFoodList();
  void ShowSlots();
  void TrainClick();
  void FeedClick();
  void PlayClick();
  void PointsClick();
  void RenameClick();
  void AbandonClick();
  void SlotClick(int32_t value);
  // Sub-codes 38, 39 and 40 of code 172.
  void HandleMessage(uint8_t subCode, std::string_view payload);
  // The name a rename sends: at most 16 bytes, cut at a character boundary.
  static std::string RenameBytes(const std::string& typed);

  std::array<std::string, 7> Values;
  std::vector<TPya_SharkFood> FoodList;
  std::array<TPya_ItemImage*, 12> Slots{};
  std::unique_ptr<TPya_Scroll> Scroll;
  std::unique_ptr<TPya_Ani> FeedAnimation;
  int32_t FeedPicture = -1;
  int32_t SharkPicture = -1;
  int32_t SelectedEntry = -1;

 private:
  // Starts a pool game after its request (57 training, 58 feeding).
  void StartPool(uint8_t request, int32_t game, uint8_t doneToday, const char* tired);
  void ReleaseSelection();
  void OpenPoints(uint8_t mode, uint8_t limit, const std::string& request);
};
