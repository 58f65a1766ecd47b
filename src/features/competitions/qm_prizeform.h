// The champions' prize choice: the prizes of the competition's kind as
// icons in a pool of 18 places and three rank slots; the player orders them
// by dragging icons and confirms the three ranks.
#pragma once
#include <array>
#include <cstdint>

#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_grbasic.h"
#include "ui/qm_restitemimage.h"

class Tqm_ScrollButton;

// A prize icon: draws its item (none while dragged or empty) and shows the
// item's description once the mouse rested on it 400 ms.
class Tqm_PrizeImage : public Tqm_RestItemImage {
 public:
  explicit Tqm_PrizeImage(Tqm_GrBasic* parent = nullptr) : Tqm_RestItemImage(parent, false) {}

  // Sets the item (0: empty) and the locked flag.
  void Set(uint32_t item, bool locked) {
    Item = item;
    DragLocked = locked ? 1 : 0;
  }
};

class Tqm_PrizeForm : public Tqm_Form {
 public:
  static constexpr size_t kMaxIds = 8, kPool = 18, kRanks = 3;
  Tqm_PrizeForm();
  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // Every icon empty and locked.
  void Clear();
  // The kind's (1..3) prizes: the received ids (the first count) in the
  // rank slots, the rest in the pool; ids not among the kind's first 15
  // entries or repeating a placed one are dropped.
  void Fill(uint16_t count, const std::array<uint16_t, kMaxIds>& ids, uint8_t kind);
  // End of a drag: two prize icons exchange their items and locked flags.
  static void SwapIcons(Tqm_GrBasic* dragged, TObject* target);
  // The confirm button: the three ranks' items as the prize request, or a
  // note when a rank is empty.
  void Confirm();

  std::array<Tqm_PrizeImage*, kPool> Pool{};  // children: freed with the window
  std::array<Tqm_PrizeImage*, kRanks> Ranks{};
  Tqm_ScrollButton* Thumb = nullptr;
  Tqm_Button* ConfirmButton = nullptr;
  Tqm_ModalButton* CancelButton = nullptr;
};
