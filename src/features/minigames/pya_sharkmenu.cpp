/*
 * Shows the pet shark's values and the shark food in the bags, and turns clicks into requests.
 * Open caches the texts, FillFoodList copies matching bag items into FoodList, and ShowSlots fills
 * the twelve slots from the scroll position on. SlotClick sends an item at once or hands it to the
 * attribute window, and marks it as in use; HandleMessage later removes it or takes the mark off.
 * SelectedEntry ties the click to the answer. The shark record in the module state may be absent,
 * so code that reads it tests for it first.
 */
#include "features/minigames/pya_sharkmenu.h"

#include "base/qm_bytes.h"
#include "base/qm_fieldreader.h"
#include "features/minigames/minigames_state.h"
#include "features/minigames/pya_petshark.h"
#include "features/minigames/pya_sharkpoint.h"
#include "features/minigames/pya_tableframe.h"
#include "graphics/kits/b_listbox.h"
#include "graphics/kits/pya_widgets.h"
#include "graphics/mrgfile.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/travel.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_controlform.h"
#include "ui/qm_dialogform.h"
#include "ui/qm_msgbox.h"
#include "ui/qm_noteform.h"
#include "ui/qm_textinputform.h"
#include "world/qm_role.h"

namespace {

constexpr std::array<const char*, 7> kSharkMenuLabels{"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};
// Indexed by the result byte of sub-code 38 less one: result 1 gives the first text, result 6 the
// last.
constexpr std::array<const char*, 6> kSharkItemRefusals{"目前鲨鱼还不饿", "已经有强化丹的药效", "已有服用大补丸",
                                                        "不可与敏捷丹同时使用", "已有服用敏捷丹", "不可与大补丸同时使用"};

// The first payload byte names the action; what follows depends on it. With no message sender the
// request is dropped without a note.
void SendSharkRequest(std::string_view payload) {
  if (qm_MsgSender) SendMountRequest(*qm_MsgSender, payload);
}

}  // namespace

TPya_SharkMenu::TPya_SharkMenu() {
  SetBounds(133, 90, 534, 420);
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.FindPicture("PyaF005");
  FeedPicture = canvas.FindPicture("PyaSF1");
  Tqm_Button* close = NewCloseButton(this, 505, 13, 16, 16);
  close->Enabled = true;
  close->OnMouseDown = [this] { Close(); };
  const std::array<std::pair<const char*, void (TPya_SharkMenu::*)()>, 6> actions{{
      {"PyaB011", &TPya_SharkMenu::TrainClick}, {"PyaB012", &TPya_SharkMenu::FeedClick},
      {"PyaB013", &TPya_SharkMenu::PlayClick}, {"PyaB014", &TPya_SharkMenu::PointsClick},
      {"PyaB015", &TPya_SharkMenu::RenameClick}, {"PyaB016", &TPya_SharkMenu::AbandonClick}}};
  for (size_t i = 0; i < actions.size(); ++i) {
    Tqm_Button* b = NewPictureButton(this, actions[i].first, 28 + 81 * static_cast<int32_t>(i), 367, 72, 28);
    b->Enabled = true;
    // Copied out of the local array because the click handler runs after the constructor has
    // returned.
    const auto action = actions[i].second;
    b->OnMouseDown = [this, action] { (this->*action)(); };
  }
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t c = 0; c < 4; ++c) {
      auto* slot = new TPya_ItemImage(this);
      slot->SetBounds(75 + 40 * c, 226 + 40 * r, 42, 42);
      // Values run from 1 to 12, row by row: the last slot is 2 * 4 + 3 + 1 = 12. SlotClick takes
      // the 1 off again.
      slot->Value = r * 4 + c + 1;
      slot->OnValueDown = [this](int32_t v) { SlotClick(v); };
      Slots[static_cast<size_t>(r * 4 + c)] = slot;
    }
  }
  // The food list's vertical bar: its own arrows and thumb in place of the
  // common layout's.
  Scroll = std::make_unique<TPya_Scroll>(this, 1);
  Scroll->SetLayout(252, 217, 18, 135);
  Scroll->UpButton->SetBounds(252, 217, 18, 20);
  Scroll->UpButton->Picture = canvas.FindPicture("PyaB017U");
  Scroll->DownButton->SetBounds(252, 332, 18, 20);
  Scroll->DownButton->Picture = canvas.FindPicture("PyaB017D");
  Scroll->Thumb->SetBounds(248, 235, 24, 100);
  Scroll->Thumb->Picture = canvas.FindPicture("Scr003");
  Scroll->Thumb->MinPos = 240;
  Scroll->Thumb->MaxPos = 308;
  Scroll->OnChange = [this] { ShowSlots(); };
  // Without the archive FeedAnimation stays null, so its users test it.
  if (const auto archive = OpenPyaGameArchive(); archive) {
    FeedAnimation = std::make_unique<TPya_Ani>(*archive, "PyaSAni1", 16, 1);
    FeedAnimation->EndMode = 2;
  }
  SetVisible(false);
}

TPya_SharkMenu::~TPya_SharkMenu() = default;

std::string TPya_SharkMenu::RenameBytes(const std::string& typed) { return CutAtCharacter(typed, 16); }

// The texts are a copy, so a changed record shows only after another call. Without a record the
// old texts stay.
void TPya_SharkMenu::RefreshValues() {
  if (!MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark) return;
  const TPya_PetShark& s = *MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark;
  for (int n = 1; n <= 4; ++n) Values[static_cast<size_t>(n - 1)] = std::to_string(s.Attribute(n));
  Values[4] = std::to_string(s.TrainingDegree());
  Values[5] = std::to_string(s.Satiety());
  Values[6] = std::to_string(s.FreePoints());
}

void TPya_SharkMenu::Open() {
  SetVisible(true);
  if (qm_MenuHandler) {
    qm_MenuHandler->SetModal(true, this);
    qm_MenuHandler->SetActive(this);
  }
  RefreshValues();
  // Indexed by colour less one, not in the order of the picture names: colour 1 shows PyaS2,
  // colour 3 PyaS1. A missing record or a colour outside 1 to 4 gives -1.
  static constexpr std::array<const char*, 4> kPictures{"PyaS2", "PyaS3", "PyaS1", "PyaS4"};
  const uint8_t colour = MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark ? MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->Colour() : 0;
  SharkPicture = colour >= 1 && colour <= 4 ? WidgetCanvas().FindPicture(kPictures[colour - 1u]) : -1;
  FillFoodList();
  ShowSlots();
}

void TPya_SharkMenu::Close() {
  if (FeedAnimation) FeedAnimation->Playing = false;
  SetVisible(false);
  if (qm_MenuHandler) qm_MenuHandler->SetModal(false, nullptr);
}

void TPya_SharkMenu::FillFoodList() {
  FoodList.clear();
  if (qm_Role1) {
    // The outer loop runs over item ids, so the list is sorted by id and, within one id, by bag
    // slot. Each entry keeps its bag slot, through which SlotClick and ReleaseSelection mark the
    // real item.
    for (uint16_t id = 54101; id <= 54106; ++id) {
      for (int32_t slot = 0; slot < Tqm_Role::kContainerSlots; ++slot) {
        const RoleItemRec& item = qm_Role1->Slot(3, slot);
        if (item.ItemId != id) continue;
        if (FoodList.size() == kMaxFood) break;  // the list holds a hundred entries
        FoodList.push_back({id, item.Word, item.ItemByte, 0, slot});
      }
    }
  }
  // The bar moves by rows of four, and its maximum lets the last filled row reach the top: 13
  // entries give 12 / 4 = 3, 12 entries give 11 / 4 = 2. The empty list is handled apart because
  // size() - 1 would wrap round.
  Scroll->SetMax(FoodList.empty() ? 0 : static_cast<int32_t>(FoodList.size() - 1) / 4);
}

void TPya_SharkMenu::ShowSlots() {
  for (size_t i = 0; i < Slots.size(); ++i) {
    // At scroll position 2 the first slot shows entry 0 + 4 * 2 = 8. Slots past the end of the
    // list are emptied and disabled.
    const size_t entry = i + 4 * static_cast<size_t>(Scroll->Position);
    if (entry < FoodList.size() && FoodList[entry].ItemId != 0) {
      const TPya_SharkFood& f = FoodList[entry];
      Slots[i]->SetItem(f.ItemId, f.InfoWord, f.InfoByte, 0, f.State);
      Slots[i]->Enabled = true;
    } else {
      Slots[i]->SetItem(0, 0, 0, 0, 0);
      Slots[i]->Enabled = false;
    }
  }
}

// Common path of training and play. Hunger is tested before the daily count, so a shark with
// satiety below 10 gets the hunger note even when its ten turns are used up. A refusal sends
// nothing and leaves the window open.
void TPya_SharkMenu::StartPool(uint8_t request, int32_t game, uint8_t doneToday, const char* tired) {
  if (!MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark) return;
  if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->Satiety() < 10) {
    AddNote("鲨鱼肚子饿了，无法进行！", 0);
    return;
  }
  if (doneToday >= 10) {
    AddNote(tired, 0);
    return;
  }
  if (qm_MenuHandler) qm_MenuHandler->AddHideForm(this);
  SendSharkRequest(std::string(1, static_cast<char>(request)));
  if (qm_SceneCtrl) qm_SceneCtrl->StartMiniGame(game);
  Close();
}

void TPya_SharkMenu::TrainClick() {
  // The 0 for a missing record is never judged, since StartPool returns at once in that case.
  StartPool(0x09, 57, MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark ? MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->TrainingsToday() : 0,
            "鲨鱼今天已经很累了，不适宜再训练！");
}

void TPya_SharkMenu::PlayClick() {
  StartPool(0x0D, 58, MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark ? MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->GamesToday() : 0,
            "鲨鱼今天已经很累了，不适宜再玩游戏！");
}

void TPya_SharkMenu::FeedClick() {
  // The price is not asked again while the animation of the last feeding still runs.
  if (FeedAnimation && FeedAnimation->Playing) return;
  AskOkCancel(0, "喂食一次需花费10000两。", [this](uint8_t answer, int32_t) {
    if (answer != 1) return;
    // Starts on the player's yes, without waiting for the server's answer.
    if (FeedAnimation) FeedAnimation->Start(Left + 97, Top + 80, 200, 0);
    SendSharkRequest(std::string(1, '\x0C'));
  });
}

void TPya_SharkMenu::OpenPoints(uint8_t mode, uint8_t limit, const std::string& request) {
  if (!MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark) return;
  EnsureManagedForm(MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkPoint);
  // The handler looks the care window up when it runs instead of holding `this`, so it does
  // nothing if the window is gone by then. Focus and modal state go back only to a visible window.
  MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkPoint->OnClosed = [](bool done) {
    TPya_SharkMenu* care = MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkMenu.get();
    if (!care) return;
    if (care->Visible && qm_MenuHandler) {
      qm_MenuHandler->SetActive(care);
      qm_MenuHandler->SetModal(true, care);
    }
    if (!done) care->ReleaseSelection();
  };
  MiniGamesState::Of(MiniGamesModule::Get()).PyaSharkPoint->Open(*MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark, mode, limit, request);
}

void TPya_SharkMenu::PointsClick() { OpenPoints(TPya_SharkPoint::kPoints, 0, {}); }

void TPya_SharkMenu::RenameClick() {
  AskTextPlain("请输入新的名字", [this](bool ok, const std::string& typed) {
    if (!ok) return;
    if (qm_ControlForm && qm_ControlForm->HasBannedWord(typed)) {
      ShowMessage("请输入正确名称");
      return;
    }
    if (typed.empty()) {
      AddNote("输入错误", 0);
      return;
    }
    SendSharkRequest(std::string(1, '\x10') + RenameBytes(typed));
  });
}

void TPya_SharkMenu::AbandonClick() {
  AskOkCancel(0, "确定要抛弃鲨鱼", [this](uint8_t answer, int32_t) {
    if (answer != 1) return;
    SendSharkRequest(std::string(1, '\x11'));
    Close();
  });
}

// Ordinary food is sent at once; the two pills go to the attribute window, which sends the pill's
// bytes together with the new values. A refused click returns before the marking at the end, with
// nothing selected.
void TPya_SharkMenu::SlotClick(int32_t value) {
  SelectedEntry = -1;
  // Slot value 5 at scroll position 2 gives 5 - 1 + 8, entry 12.
  const int32_t entry = value - 1 + 4 * Scroll->Position;
  if (entry < 0 || entry >= static_cast<int32_t>(FoodList.size()) || !MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark) return;
  TPya_SharkFood& f = FoodList[static_cast<size_t>(entry)];
  const std::string request = PackWord(f.ItemId) + PackWord(f.InfoWord) + static_cast<char>(f.InfoByte);
  if (f.ItemId == kResetPill) {
    if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->ResetPillsTaken() == 1) {
      AddNote("你的鲨鱼已经服用过" + std::string("属性重整丹"), 0);
      return;
    }
    OpenPoints(TPya_SharkPoint::kResetPill, 0, request);
  } else if (f.ItemId == kQiankunPill) {
    if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->QiankunPillsTaken() >= 10) {
      AddNote("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...", 0);
      return;
    }
    OpenPoints(TPya_SharkPoint::kQiankunPill, 1, request);
  } else {
    SendSharkRequest(std::string(1, '\x1C') + request);
  }
  // State 23 goes on both the list entry and the bag item, and HandleMessage passes the same 23 to
  // RemoveItem. BagSlot came from Slot(3, ...) and serves here as the index into Bags[2].
  SelectedEntry = entry;
  f.State = 23;
  if (qm_Role1) qm_Role1->Bags[2][static_cast<size_t>(f.BagSlot)].State = 23;
  ShowSlots();
}

// Undoes the marking of SlotClick when the server refuses the item or the attribute window closes
// without OK.
void TPya_SharkMenu::ReleaseSelection() {
  if (SelectedEntry < 0 || SelectedEntry >= static_cast<int32_t>(FoodList.size())) return;
  TPya_SharkFood& f = FoodList[static_cast<size_t>(SelectedEntry)];
  f.State = 0;
  if (qm_Role1) qm_Role1->Bags[2][static_cast<size_t>(f.BagSlot)].State = 0;
  ShowSlots();
}

void TPya_SharkMenu::HandleMessage(uint8_t subCode, std::string_view payload) {
  if (payload.empty()) return;
  FieldReader r(payload, "shark care (172)");
  if (subCode == 39 || subCode == 40) {
    if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark)
      MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->SetDoubleBytes(
          subCode == 39 ? TPya_PetShark::kFirstDoubleAt : TPya_PetShark::kSecondDoubleAt, r.Span(0, 8, "value"));
    return;
  }
  if (subCode != 38) return;
  const uint8_t result = r.U8(0, "result");
  // The item was used. It must leave the bag before FillFoodList runs, or the rebuilt list would
  // show it again.
  if (result == 0) {
    if (SelectedEntry >= 0 && SelectedEntry < static_cast<int32_t>(FoodList.size())) {
      const TPya_SharkFood f = FoodList[static_cast<size_t>(SelectedEntry)];
      if (qm_Role1) qm_Role1->RemoveItem(f.ItemId, f.InfoWord, f.InfoByte, 23);
      // The pill counts are kept up here because SlotClick checks them before it opens the
      // attribute window.
      if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark && f.ItemId == kResetPill)
        MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->SetResetPillsTaken(MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->ResetPillsTaken() +
                                                               1);
      if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark && f.ItemId == kQiankunPill)
        MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->SetQiankunPillsTaken(
            MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->QiankunPillsTaken() + 1);
    }
    // Entry numbers do not survive a rebuild of the list, so the selection is dropped first.
    SelectedEntry = -1;
    FillFoodList();
    ShowSlots();
  } else if (result <= kSharkItemRefusals.size()) {
    // Result is 1 to 6 here, so the index is 0 to 5; a higher result is passed over.
    AddNote(kSharkItemRefusals[result - 1u], 0);
    ReleaseSelection();
  }
}

void TPya_SharkMenu::Paint() {
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark)
    canvas.DrawText(0, Left + 66, Top + 180, 0, 0xFFFF, 0, 200, 20, MiniGamesState::Of(MiniGamesModule::Get()).OwnPetShark->Name(), true);
  canvas.DrawPicture(SharkPicture, Left + 139, Top + 45, true);
  for (size_t i = 0; i < Values.size(); ++i)
    canvas.DrawText(0, Left + 309, Top + 189 + 23 * static_cast<int32_t>(i), 0, 0xFFFF, 0, 200, 20,
                    std::string(kSharkMenuLabels[i]) + Values[i], true);
}

void TPya_SharkMenu::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Tqm_Form::Draw(handler);
  // Drawn after the form, so the feeding picture lies over it and the animation over the picture.
  if (FeedAnimation && FeedAnimation->Playing) {
    WidgetCanvas().DrawPicture(FeedPicture, Left + 92, Top + 75, true);
    FeedAnimation->Run();
  }
}
