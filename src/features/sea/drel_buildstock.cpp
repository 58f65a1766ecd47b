/*
 * Runs the panel along the bottom of the shipyard: chat line, scroll buttons, the workers' time
 * bars and the tips and frames drawn over the yard. It keeps no parts of its own; slots, stock,
 * selection and drag state are read from the TDrel_BuildShip held in SeaState, which may be
 * absent, so its pointer is tested before use. Button clicks go to that object's step methods,
 * which in turn show or hide the buttons here. Painting also drives the time bars, and a finished
 * bar reports to the server and clears the place's animation. OpenBuildStock and CloseBuildStock
 * manage the one shared instance.
 */
#include "features/sea/drel_buildstock.h"

#include <algorithm>

#include "base/qm_frameclock.h"
#include "features/sea/drel_buildship.h"
#include "features/sea/drel_channelpop.h"
#include "features/sea/drel_doshipitem.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/drel_seaforms.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/qm_editor.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/requests/docks.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/qm_selecttalkerform.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_playermanager.h"

namespace {

// Screen heights of the time bars, just below the worker places: place 2 ends at 181 + 60 = 241,
// where its bar begins.
constexpr int32_t kStockBarTops[4] = {136, 241, 346, 446};

}  // namespace

// Child positions are relative to the panel, whose top is at 480. The row buttons have negative
// tops and so lie above it, over the ship: -88 is screen height 392, beside the upper row.
TDrel_BuildStock::TDrel_BuildStock() {
  SetBounds(0, 480, 800, 120);
  SetBorder(0);
  Tqm_WidgetCanvas& c = WidgetCanvas();
  InfoPlatePic = c.FindPicture("seaf33");
  DiscardPic = c.FindPicture("seaf31");
  HoverFramePic = c.FindPicture("seaf22");
  SelectFramePic = c.FindPicture("seaf23");
  FinishButton = NewPictureButton(this, "seaf21", 3, 8, 55, 26);
  FinishButton->OnMouseDown = [this] { EndBuilding(); };
  ChannelListButton = NewPictureButton(this, "btn001", 153, 12, 20, 20);
  ChannelListButton->OnMouseDown = [this] { PopChannels(); };
  ChatLine = new Tqm_Editor(this);
  ChatLine->SetBounds(246, 12, 336, 20);
  ChatLine->SetMaxLength(84);
  ChatLine->OnEnter = [this] { ChatEnter(); };
  ChatLine->OnPageUp = [this] { ChatHistoryPrev(); };
  ChatLine->OnPageDown = [this] { ChatHistoryNext(); };
  ChannelButton = new TDrel_DlgButton(this);
  ChannelButton->SetBounds(173, 13, 76, 20);
  // ChatLine has to exist by now, because the channel button keeps a pointer to it.
  ChannelButton->ChatLine = ChatLine;
  // Takes over the channel chosen on the control panel, if there is one. SetChannel writes later
  // choices back to it.
  if (qm_ControlForm) {
    ChannelButton->Value = qm_ControlForm->ChannelButton.Value;
    ChannelButton->SetCaption(qm_ControlForm->ChannelButton.Caption);
  }
  GroupsLeftButton = NewPictureButton(this, "seaf29", 23, 74, 28, 28);
  GroupsLeftButton->OnMouseDown = [] {
    // Looked up at each click rather than captured, as the yard object can be gone while the
    // button still exists. The other scroll buttons do the same.
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepGroups(-1);
  };
  GroupsRightButton = NewPictureButton(this, "seaf30", 658, 74, 28, 28);
  GroupsRightButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepGroups(1);
  };
  UpperBackButton = NewPictureButton(this, "seaf27", 136, -88, 16, 16);
  UpperBackButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepUpperRow(-1);
  };
  UpperOnButton = NewPictureButton(this, "seaf28", 552, -88, 16, 16);
  UpperOnButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepUpperRow(1);
  };
  LowerBackButton = NewPictureButton(this, "seaf27", 166, -32, 16, 16);
  LowerBackButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepLowerRow(-1);
  };
  LowerOnButton = NewPictureButton(this, "seaf28", 509, -32, 16, 16);
  LowerOnButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepLowerRow(1);
  };
  EntryUpButton = NewPictureButton(this, "seaf25", 62, 72, 10, 11);
  EntryUpButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepEntry(-1);
  };
  EntryDownButton = NewPictureButton(this, "seaf26", 62, 89, 10, 11);
  EntryDownButton->OnMouseDown = [] {
    if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->StepEntry(1);
  };
  ChannelList = new TDrel_ChannelPop(1);
  // The list is a form of its own beside this panel, which is why the destructor frees it
  // separately.
  if (qm_MenuHandler) qm_MenuHandler->AddForm(ChannelList);
  SetVisible(true);
}

TDrel_BuildStock::~TDrel_BuildStock() {
  // When the panel is deleted by someone other than its unique_ptr, that pointer would delete it a
  // second time. Releasing it first prevents this.
  if (SeaState::Of(SeaModule::Get()).BuildStock.get() == this) SeaState::Of(SeaModule::Get()).BuildStock.release();
  FreeManagedForm(ChannelList);
}

void OpenBuildStock() {
  // A second call while the panel is open changes nothing.
  if (SeaState::Of(SeaModule::Get()).BuildStock) return;
  SeaState::Of(SeaModule::Get()).BuildStock.reset(new TDrel_BuildStock());
  if (qm_MenuHandler) qm_MenuHandler->AddForm(SeaState::Of(SeaModule::Get()).BuildStock.get());
  SeaState::Of(SeaModule::Get()).BuildStock->FocusChat();
  if (SeaState::Of(SeaModule::Get()).BuildShip && SeaState::Of(SeaModule::Get()).BuildShip->ShipClass == 1)
    SeaState::Of(SeaModule::Get()).BuildStock->HideLowerRowButtons();
}

// The order window goes first, then the channel list, which is reached through BuildStock and so
// has to be freed before the panel itself is retired.
void CloseBuildStock() {
  if (SeaState::Of(SeaModule::Get()).DoShipItem) CloseDoShipItem();
  if (SeaState::Of(SeaModule::Get()).BuildStock) FreeManagedForm(SeaState::Of(SeaModule::Get()).BuildStock->ChannelList);
  RetireSeaForm(SeaState::Of(SeaModule::Get()).BuildStock);
}

void TDrel_BuildStock::FocusChat() {
  if (qm_MenuHandler) qm_MenuHandler->SetActive(ChatLine);
  // Activating a widget shows its whole window again.
  if (SeaState::Of(SeaModule::Get()).BuildShip && SeaState::Of(SeaModule::Get()).BuildShip->ShipClass == 1) HideLowerRowButtons();
}

void TDrel_BuildStock::ChatEnter() { SeaChatSend(*ChatLine); }

void TDrel_BuildStock::ChatHistoryPrev() { SeaChatHistory(*ChatLine, true); }

void TDrel_BuildStock::ChatHistoryNext() { SeaChatHistory(*ChatLine, false); }

void TDrel_BuildStock::PopChannels() {
  if (ChannelList) ChannelList->Popup(0, 0);
}

// Sets the channel on this panel and on the control panel together, so both show the same choice.
// An index outside 0 to 8 is ignored, and the keyboard goes back to the chat line.
void TDrel_BuildStock::SetChannel(int32_t index) {
  if (index < 0 || index > 8) return;
  ChannelButton->SetChoice(index);
  if (qm_ControlForm) qm_ControlForm->ChannelButton.SetChoice(index);
  FocusChat();
}

void TDrel_BuildStock::ChooseChannel(int32_t index) {
  SetChannel(index);
  // Clears the talker input only when channel 1 is picked this way. SetTalkTarget calls SetChannel
  // directly and leaves that input alone.
  if (index == 1 && qm_SelectTalkerForm) qm_SelectTalkerForm->ClearInput();
}

void TDrel_BuildStock::SetTalkTarget(const std::string& name) {
  const Tqm_Player* player = OnlinePlayer(name);
  // Unlike the control panel's, this note does not repeat the name.
  if (!player) return AddNote(" 不在游戏中", 0);
  // Stored on the control panel, as this panel has no target of its own. For a player who is not
  // online the method has already returned, leaving target and channel unchanged.
  if (qm_ControlForm) qm_ControlForm->WhisperTargetId = player->Id;
  AddTalkLine("交谈对象设为 " + name, 3, -1, true);
  SetChannel(1);
}

void TDrel_BuildStock::HideLowerRowButtons() {
  LowerBackButton->SetVisible(false);
  LowerOnButton->SetVisible(false);
}

void TDrel_BuildStock::SetEntryButtons(bool up, bool down) {
  EntryUpButton->SetVisible(up);
  EntryDownButton->SetVisible(down);
}

// Sends the request to finish and changes nothing locally. It is ignored for anyone but the
// captain and while the part order window is open.
void TDrel_BuildStock::EndBuilding() {
  if (!SeaState::Of(SeaModule::Get()).BuildShip || SeaState::Of(SeaModule::Get()).BuildShip->OrderOpen ||
      !SeaState::Of(SeaModule::Get()).BuildShip->OwnIsCaptain())
    return;
  if (qm_MsgSender) SendYardFinish(*qm_MsgSender, static_cast<uint8_t>(SeaState::Of(SeaModule::Get()).BuildShip->YardNo));
}

// Starts the bar for places 1 to 4 and ignores other numbers. A bar already running there is
// replaced and starts over.
void TDrel_BuildStock::StartTimeBar(int32_t place) {
  if (place < 1 || place > 4) return;
  const auto i = static_cast<size_t>(place - 1);
  TimeBars[i] = std::make_unique<TDrel_TimeBar>();
  const int32_t top = kStockBarTops[i];
  TimeBars[i]->Start(3, {0, 0, 48, 6}, {732, top, 794, top + 12}, 21, 31, 120);
  // Otherwise a report sent for the previous job could hold back the first report of this one.
  Reported[i] = false;
}

void TDrel_BuildStock::FreeTimeBar(int32_t place) {
  if (place < 1 || place > 4) return;
  TimeBars[static_cast<size_t>(place - 1)].reset();
  Reported[static_cast<size_t>(place - 1)] = false;
}

// Updates and draws the bars, then handles finished ones by who is looking. A worker who is not
// the captain reports and keeps the bar. The captain reports once and removes it. Other players
// send nothing and just remove it.
void TDrel_BuildStock::TickTimeBars() {
  TDrel_BuildShip* yard = SeaState::Of(SeaModule::Get()).BuildShip.get();
  if (!yard) return;
  const Tqm_Man* own = OwnMan();
  for (int32_t place = 1; place <= 4; ++place) {
    const auto i = static_cast<size_t>(place - 1);
    TDrel_TimeBar* bar = TimeBars[i].get();
    if (!bar) continue;
    bar->Update();
    bar->Draw();
    if (!bar->Finished) continue;
    const auto yardNo = static_cast<uint8_t>(yard->YardNo);
    // The test for an empty own name keeps a player without a name from matching a place whose
    // WorkerName is empty.
    const bool ownWorker = own && !own->Name.empty() && own->Name == yard->Worker(place).WorkerName;
    // A captain working at the place himself does not enter here; he is served by the captain's
    // path below.
    if (!yard->OwnIsCaptain() && ownWorker) {
      // Sent once; again only every 2 s until the server ends the stay.
      if (Reported[i] && MsSince(ReportedAt[i]) < kReportRepeatMs) continue;
      if (qm_MsgSender) SendPartBuilt(*qm_MsgSender, yardNo, static_cast<uint8_t>(place));
      Reported[i] = true;
      ReportedAt[i] = qm_NowTime;
      continue;
    }
    if (yard->OwnIsCaptain() && qm_MsgSender) SendPartBuilt(*qm_MsgSender, yardNo, static_cast<uint8_t>(place));
    // Stage 0 makes the yard's Draw skip the place, and a timer of 0 lets the next Tick begin at
    // stage 1 without waiting.
    yard->StageFrames[i] = 0;
    yard->AnimFrames[i] = 0;
    yard->StageTimers[i] = 0;
    if (yard->CaptainPlace == place) yard->CaptainPlace = 0;
    // Destroys what bar points to, so bar may not be used after this line.
    TimeBars[i].reset();
  }
}

void TDrel_BuildStock::MouseDown(TShiftState shift, int32_t x, int32_t y) {
  Tqm_Form::MouseDown(shift, x, y);
  // The stock cells, at heights 529 to 589, lie inside this panel's area of 480 to 600, so its
  // clicks are handed to the yard. PickAt is used instead of the yard's MouseDown, so a click here
  // does not open a part order.
  if (SeaState::Of(SeaModule::Get()).BuildShip) SeaState::Of(SeaModule::Get()).BuildShip->PickAt(x, y);
}

void TDrel_BuildStock::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  TDrel_BuildShip* yard = SeaState::Of(SeaModule::Get()).BuildShip.get();
  if (!yard) return;
  // Classes outside 1 to 8 have no name in the table and give an empty text.
  const std::string_view kind =
      yard->ShipClass >= 1 && yard->ShipClass <= 8 ? gamedata::ShipKindNames[yard->ShipClass] : std::string_view();
  // The plate with the ship's kind shows beside the chat line (not while the
  // part order window hides it).
  if (ChatLine->Visible) {
    c.DrawPicture(InfoPlatePic, 152, 490, true);
    // Centres the text in 112 pixels, counting 8 per byte: 8 bytes take 64, so it starts at 142 +
    // 24 = 166. The ship's name below is centred in 138 pixels the same way.
    c.DrawText(0, 142 + (112 - 8 * static_cast<int32_t>(kind.size())) / 2, 342, 0, 0x0015, 0, 300, 20, std::string(kind),
               true);
  }
  c.DrawText(0, 75 + (138 - 8 * static_cast<int32_t>(yard->ShipName.size())) / 2, 19, 0, 0xFFE0, 0, 300, 20,
             yard->ShipName, true);
  // The bars are advanced from painting, and Draw leaves early when the panel is hidden. A hidden
  // panel therefore neither moves its bars nor reports finished parts.
  TickTimeBars();
  for (int32_t place = 1; place <= 4; ++place) {
    const ShipPartRec& w = yard->Worker(place);
    if (w.PartId != 0)
      c.DrawText(0, 730, 148 + 105 * (place - 1), 0, 0xFFFF, 0x0540, 128, 16, w.WorkerName, true);
  }
}

// Order decides what covers what: the panel first, then the frames, the child widgets, and at the
// end the tips and the dragged frame.
void TDrel_BuildStock::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  TDrel_BuildShip* yard = SeaState::Of(SeaModule::Get()).BuildShip.get();
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  if (yard && TDrel_BuildShip::kDiscardArea.Holds(mx, my)) {
    // The picture appears only during a drag, while the caption below shows whenever the pointer
    // is over the area.
    if (yard->DragSource != 0) c.DrawPicture(DiscardPic, 716, 540, true);
    c.DrawText(0, 748, 564, 0, 0x0841, 0xFFE0, 100, 20, "丢弃", true);
  }
  if (yard && yard->SelectedPos != 0) {
    // SelectedPos counts from 1 and the stock cells start at Rects[4], hence 3 + SelectedPos. The
    // offsets -1 and 10 below follow the same rule for places and ship cells.
    const auto& r = yard->Rects[static_cast<size_t>(3 + yard->SelectedPos)];
    c.DrawPicture(SelectFramePic, r.Left, r.Top, true);
  }
  HoverIfInside(handler, TRect{Left, Top, Left + Width, Top + Height});
  DrawChildren(handler);
  if (!yard) return;
  // No part tips during a drag or while the order window is open.
  if (!yard->OrderOpen && yard->DragSource == 0) {
    const int32_t w = TDrel_BuildShip::HitTest(&yard->Rects[0], 4, mx, my);
    const int32_t p = TDrel_BuildShip::HitTest(&yard->Rects[4], 7, mx, my);
    const int32_t r = TDrel_BuildShip::HitTest(&yard->Rects[11], 21, mx, my);
    if (w > 0) {
      const std::string& name = yard->Worker(w).Name;
      // The places are at the right edge of the screen, so the name is put left of the pointer, by
      // 8 pixels per byte: 10 bytes start 80 pixels to the left.
      c.DrawText(0, mx - 8 * static_cast<int32_t>(name.size()), my - 20, 0, 0xFFFF, 0x001F, 200, 16, name, true);
      if (yard->Worker(w).PartId == 0) {
        const auto& rect = yard->Rects[static_cast<size_t>(w - 1)];
        c.DrawPicture(HoverFramePic, rect.Left, rect.Top, true);
      }
    } else if (p > 0) {
      const int32_t g = yard->FirstGroup + p - 1;
      // With FirstGroup above 1 the last positions can run past the groups, so this comes before
      // Entry is read.
      if (g <= TDrel_BuildShip::kGroups) {
        const ShipPartRec& e = yard->Entry(g, std::max<int32_t>(1, yard->GroupCursor[static_cast<size_t>(g - 1)]));
        if (e.PartId != 0) {
          const auto& rect = yard->Rects[static_cast<size_t>(3 + p)];
          c.DrawPicture(HoverFramePic, rect.Left, rect.Top, true);
          DrawPartInfo(e, mx + 15, my - 40, p == yard->SelectedPos);
        }
      }
    } else if (r > 0) {
      const int32_t slot = yard->SlotOfRect(r);
      if (slot >= 1 && slot <= TDrel_BuildShip::kSlots && yard->Slot(slot).PartId != 0) {
        const auto& rect = yard->Rects[static_cast<size_t>(10 + r)];
        c.DrawPicture(HoverFramePic, rect.Left, rect.Top, true);
        // The cabin is part of the ship and shows a fixed caption in place of name and durability.
        if (slot == TDrel_BuildShip::kCabinSlot)
          c.DrawText(0, mx + 15, my - 40, 0, 0xFFFF, 0x001F, 200, 16, "舰长室", true);
        else
          DrawPartInfo(yard->Slot(slot), mx + 15, my - 40, false);
      }
    }
  }
  struct Hint {
    TRect Area;
    const char* Text;
  };
  // Areas are relative to the panel and repeat the button positions from the constructor by hand,
  // so moving a button means moving its area too. Right and bottom edges do not count as inside.
  static constexpr Hint kHints[4] = {{{62, 72, 72, 83}, "快键 按「↑」"},
                                     {{62, 89, 72, 100}, "快键 按「↓」"},
                                     {{23, 74, 51, 108}, "快键 按「←」"},
                                     {{658, 74, 686, 108}, "快键 按「→」"}};
  for (const Hint& h : kHints)
    if (mx >= Left + h.Area.Left && mx < Left + h.Area.Right && my >= Top + h.Area.Top && my < Top + h.Area.Bottom)
      c.DrawText(0, mx + 15, my, 0, 0x0841, 0xFFE0, 200, 20, h.Text, true);
  if (yard->DragSource != 0) {
    if (yard->DragSource > 100) {
      // Marks the cell the part was taken from. DragSource 103 is the third ship cell, Rects[13].
      const auto& rect = yard->Rects[static_cast<size_t>(10 + yard->DragSource - 100)];
      c.DrawPicture(SelectFramePic, rect.Left, rect.Top, true);
    }
    // Cells are 60 pixels wide, so half of that centres the frame on the pointer.
    c.DrawPicture(HoverFramePic, mx - 30, my - 30, true);
  }
}

void TDrel_BuildStock::DrawPartInfo(const ShipPartRec& part, int32_t x, int32_t y, bool selected) {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  // Writes one line and moves y down by 20 for the next, so the lines depend on the order of the
  // calls.
  auto line = [&](const std::string& text) {
    c.DrawText(0, x, y, 0, 0xFFFF, 0x001F, 200, 16, text, true);
    y += 20;
  };
  line(part.Name);
  line("耐久度：" + std::to_string(part.Durability));
  const ShipItemRec* rec = SeaState::Of(SeaModule::Get()).BuildShip
                               ? SeaState::Of(SeaModule::Get()).BuildShip->ShipItems.Find(static_cast<uint8_t>(part.PartId))
                               : nullptr;
  if (rec) {
    if (rec->Capacity != 0) line("置入量：" + std::to_string(rec->Capacity));
    if (rec->Power != 0) c.DrawText(0, x, y, 0, 0xFFFF, 0x001F, 200, 16, "影响动力：" + std::to_string(rec->Power), true);
    // Moves on even when there was no power line, so the range keeps its row. From y = 100 with a
    // capacity, the range is at 180 either way; without a capacity everything after it moves up by
    // 20.
    y += 20;
    const uint16_t id = part.PartId;
    std::string range;
    if (id == 20) range = "射程：长程";
    else if (id == 21 || id == 22) range = "射程：中程";
    else if (id == 23 || id == 24) range = "射程：短程";
    else if (id >= 40 && id <= 44) range = "防御：" + std::string(gamedata::SupplyNames[static_cast<size_t>(id - 37)]);
    else if (id == 45)
      range = "防御：" + std::string(gamedata::SupplyNames[3]) + "," + std::string(gamedata::SupplyNames[7]);
    if (!range.empty()) line(range);
  }
  // For the selected stock cell, adds under the text the position of the shown entry within its
  // group, as last set by PickAt or the step methods.
  if (selected && SeaState::Of(SeaModule::Get()).BuildShip)
    c.DrawText(0, x, y, 0, 0xFFFF, 0x0540, 24, 16, std::to_string(SeaState::Of(SeaModule::Get()).BuildShip->ShownIndex), true);
}
