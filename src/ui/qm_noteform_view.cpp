// The message log's look and mouse: the three display modes, background and
// scroll track, the lines in their kinds' colours with their item links and
// tooltip, the work status line, resizing by the top or bottom edge, the
// clicks on lines, the reminders and the friend notices.
#include <algorithm>
#include <cstdio>

#include "base/qm_frameclock.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "scene/qm_scenectrl.h"
#include "ui/drel_notepop.h"
#include "ui/qm_commandform.h"
#include "ui/qm_controlform.h"
#include "ui/qm_noteform.h"
#include "ui/registries.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

// Indexed by kind, 0 to 16. This log takes the chat kinds' colours from the settings instead, but
// the second log reads them from here through PlainColour.
constexpr uint16_t kPlainKindColours[17] = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0, 0xF816,
                                            0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0, 0xFFFF, 0x07FE};
// Serves two ends: the text colour of a line under the mouse, and the background of kinds 10 to
// 12, which are drawn in PlainColour on HighlightColour. A change to those three therefore alters
// their normal look as well.
constexpr uint16_t kHighlight[17] = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0, 0xF816,
                                     0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F, 0x07FE, 0x001F};
constexpr uint16_t kNoteYellow = 0xFFE0;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGreen = 0x07E0;


// These kinds take their colour from the player's settings; the others use the fixed tables.
bool ChatKind(uint8_t kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6 || kind == 7 || kind == 9 || kind == 13 || kind == 15; }

bool ShowNotices() { return !qm_GameSet || qm_GameSet->ShowNotices(); }

bool InBattle() { return qm_SceneCtrl && qm_SceneCtrl->SceneKind == 2; }

std::string Percent(int64_t v) { return std::to_string(v) + "%"; }

}  // namespace

// ---- colours ----------------------------------------------------------------------

uint16_t Tqm_NoteForm::ChannelColour(uint8_t kind) {
  // Before the settings exist, chat lines get colour 0, the same value as for a kind that is not
  // chat.
  return ChatKind(kind) && qm_GameSet ? qm_GameSet->LineColor(kind) : 0;
}
uint16_t Tqm_NoteForm::PlainColour(uint8_t kind) { return kind < 17 ? kPlainKindColours[kind] : 0; }
uint16_t Tqm_NoteForm::HighlightColour(uint8_t kind) { return kind < 17 ? kHighlight[kind] : 0; }

// ---- drawing -------------------------------------------------------------------------

void Tqm_NoteForm::GetOrigin(TPoint& p) const {
  p.X = Left;
  p.Y = Top + BorderWidth;
}

void Tqm_NoteForm::DrawNotices() {
  // The ticker advances before the setting is asked, so queued notices run on while they are
  // hidden.
  StepNotices();
  if (!ShowNotices()) return;
  DrawPieces(Columns, Left + TextLeft, Top + NoticeTop, LineHeight, Width);
}

void Tqm_NoteForm::DrawNoticesOverlay() {
  // Paint draws the notices while the panel is shown and this draws them while it is hidden, so
  // for a given PanelShown only one of the two advances the ticker.
  if (PanelShown == 0) DrawNotices();
}

void Tqm_NoteForm::Paint() {
  Tqm_WidgetCanvas& c = WidgetCanvas();
  if (PanelShown == 1) {
    if (DragEdge == 1) {
      // The background is made of two cuts of a picture 368 rows high, so both borders stay whole
      // at a smaller height. At height 200 the top 10 rows come first, then rows 178 to 368: 10 +
      // 190 = 200.
      c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, 10}, true);
      c.DrawPictureRect(Picture, Left, Top + 10, TRect{0, 378 - Height, Width, 368}, true);
    } else if (DragEdge == 2) {
      // With DragOffset = 378 - Height, the upper cut has Height - 10 rows and the bottom border's
      // 10 rows follow. Here the rows left out lie just above the bottom border, not just below
      // the top one.
      c.DrawPictureRect(Picture, Left, Top, TRect{0, 0, Width, 368 - DragOffset}, true);
      c.DrawPictureRect(Picture, Left, Top + 368 - DragOffset, TRect{0, 358, Width, 368}, true);
    }
  }
  c.DrawPictureRect(TrackPicture, Left + 1, Top + 44, TRect{0, 0, 10, Height - 80}, true);
  c.DrawPictureRect(TrackPicture, Left + 1, Top + Height - 36, TRect{0, 288, 10, 296}, true);
  if (PanelShown == 1) DrawNotices();
  if (LinesShown == 1) LinesLayer.Draw([this] { DrawLines(); });
  DrawWorkStatus();

  // The item link's tooltip: once per link the mouse comes to.
  if (TipPending == 1 && ItemHovered == 1) {
    const RowItem& item = LineItems[HoverItemLine][HoverItemSlot % 4];
    if (ShowItemLinkTip)
      ShowItemLinkTip(item, static_cast<int32_t>(item.text.size()) + item.x + Width, MenuMouseY());
    // Clearing TipPending keeps the tooltip from being opened again on the next frame. Clearing
    // MenuByClick marks the pop-up as one that may be closed when the mouse leaves the link.
    TipPending = 0;
    MenuByClick = 0;
  } else if (TipTracking == 1) {
    // While the mouse is on the log and off the last link, a pop-up that no
    // click on a line opened is closed.
    const RowItem& item = LineItems[HoverItemLine][HoverItemSlot % 4];
    const TRect r{HoverItemX, HoverItemY, HoverItemX + static_cast<int32_t>(item.text.size()) * CharWidth,
                  HoverItemY + LineHeight};
    if (!PointInRect(r, MenuMouseX(), MenuMouseY())) {
      // Lets hoverStep search for a link again and arms the tooltip for the next one it finds.
      ItemHovered = 0;
      TipPending = 1;
      if (MenuByClick == 0 && qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
    }
  }
}

void Tqm_NoteForm::DrawLines() {
  const int32_t n = std::min(LineCount - TopLine, VisibleLines);
  if (n <= 0) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t hover = LineAtMouse(MenuMouseX(), MenuMouseY());
  const int32_t x = Left + TextLeft;
  const int32_t step = LineHeight + 1;
  int32_t y = Top + LineTop(0);
  // The item-link hover step on the line under the mouse.
  auto hoverStep = [&](int32_t line, uint16_t back) {
    const auto& items = LineItems[static_cast<size_t>(line)];
    // Works over two frames: the first finds the link and records its place, the following ones
    // draw it from that record. No search is made until Paint or MouseLeave clears ItemHovered.
    if (ItemHovered == 1) {
      const RowItem& item = LineItems[HoverItemLine][HoverItemSlot % 4];
      c.DrawText(FontSize, HoverItemX, HoverItemY, 0, kNoteYellow, back, Width, step, item.text, false);
      return;
    }
    for (size_t slot = 0; slot < items.size(); ++slot) {
      const RowItem& item = items[slot];
      if (item.text.empty()) continue;
      // The width counts bytes, so a double-byte character takes two columns, as it does in the
      // wrapped text.
      const TRect r{x + item.x, y, x + item.x + static_cast<int32_t>(item.text.size()) * CharWidth, y + LineHeight};
      if (!PointInRect(r, MenuMouseX(), MenuMouseY())) continue;
      ItemHovered = 1;
      HoverItemLine = static_cast<uint8_t>(line);
      HoverItemSlot = static_cast<uint8_t>(slot);
      HoverItemX = r.Left;
      HoverItemY = y;
      return;
    }
  };
  for (int32_t i = 0; i < n; ++i) {
    const int32_t line = TopLine + i;
    // Lines can grow and shrink while the per-line tables are bound to Capacity, so the index is
    // held against both.
    if (line < 0 || line >= Capacity || static_cast<size_t>(line) >= Lines.size()) break;
    const uint8_t k = LineInfo[static_cast<size_t>(line)].kind;
    const std::string& text = Lines[static_cast<size_t>(line)];
    const auto& items = LineItems[static_cast<size_t>(line)];
    if (k >= 10 && k <= 12) {
      // The continue also skips the step of y, so a hidden notice leaves no blank row: the next
      // line is drawn in its place.
      if (k == 12 && !ShowNotices()) continue;
      c.DrawText(FontSize, x, y, 1, PlainColour(k), HighlightColour(k), Width, step, text, false);
    } else if (PanelShown == 1 && i == hover) {
      if (DisplayMode != 3) {
        uint16_t fore = ChatKind(k) ? ChannelColour(k) : HighlightColour(k);
        uint16_t back = BackColor;
        // Kinds 14 and 16 replace the colours chosen above with their own pair, the reverse of
        // what they have away from the mouse.
        if (k == 14) fore = kBlue, back = kNoteYellow;
        if (k == 16) fore = kBlue, back = kGreen;
        c.DrawText(FontSize, x, y, 0, fore, back, Width, step, text, false);
        for (const RowItem& item : items)
          if (!item.text.empty()) c.DrawText(FontSize, x + item.x, y, 0, kNoteYellow, BackColor, Width, step, item.text, false);
        hoverStep(line, 0x0015);
      }
    } else if (!(DisplayMode == 3 && PanelShown == 0)) {
      // In mode 3 with the panel hidden this branch is not entered, so of all lines only kinds 10
      // to 12 are drawn.
      if (k == 14) {
        c.DrawText(FontSize, x, y, 1, kNoteYellow, kBlue, Width, step, text, false);
      } else if (k == 16) {
        c.DrawText(FontSize, x, y, 0, kGreen, kBlue, Width, step, text, false);
      } else {
        const uint16_t fore = ChatKind(k) ? ChannelColour(k) : PlainColour(k);
        c.DrawText(FontSize, x, y, 0, fore, 0, Width, step, text, true);
      }
      // The links are drawn a second time over the finished line, each at its own offset, so this
      // must follow the line's text.
      for (const RowItem& item : items)
        if (!item.text.empty()) c.DrawText(FontSize, x + item.x, y, 0, kNoteYellow, 0, Width, step, item.text, true);
      // With the panel shown the hovered line was handled above, so this serves the hidden panel,
      // where links still answer to the mouse.
      if (i == hover) hoverStep(line, BackColor);
    }
    y += step;
  }
}

// ---- the work status line ------------------------------------------------------------

int32_t Tqm_NoteForm::WorkTargetSlot(int32_t id) {
  static constexpr int32_t kSlots[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  if (id < 63182 || id > 63511) return 0;
  // Ten neighbouring ids share a slot and the table repeats after 110 ids: 63205 gives 23 / 10 = 2
  // and slot 7, while 63292 gives 11 % 11 = 0 and slot 5. Slot 0 is also the result for ids out of
  // range, so it does not prove a match.
  return kSlots[((id - 63182) / 10) % 11];
}

Tqm_NoteForm::WorkStatus Tqm_NoteForm::CurrentWorkStatus() const {
  WorkStatus status;
  const Tqm_Role* role = qm_Role1;
  if (!role) return status;
  // Each display draws only when its index lies in its table: the indices
  // come from the server.
  auto basic = [&](const auto& table, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(table.size())) return;
    status = {true, std::to_string(table[static_cast<size_t>(index)].Level),
              std::to_string(table[static_cast<size_t>(index)].Exp)};
  };
  auto advanced = [&](int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(role->FAdvancedSkills.size())) return;
    const AdvancedSkillRec& s = role->FAdvancedSkills[static_cast<size_t>(index)];
    const int64_t p = s.Points + 4;
    // The full amount is (Points + 4) squared times 10. With 6 points that is 1000, so an Exp of
    // 250 shows 25%. The cast comes before the multiplication so that it is done in 64 bits.
    status = {true, std::to_string(s.Points), Percent(static_cast<int64_t>(s.Exp) * 100 / (p * p * 10))};
  };
  const uint8_t w = role->WorkKind;
  // The kind picks the table and the index: 1 to 99 read FWorkSkills from 0, 100 to 200 the
  // advanced skills by w % 100 (142 reads entry 42), and 201 upward FWorkSkills2 from 0. Kind 0
  // shows nothing.
  if (w > 200) basic(role->FWorkSkills2, w - 201);
  else if (w >= 100) advanced(w % 100);
  else if (w >= 1) basic(role->FWorkSkills, w - 1);

  // What a feature's work shows over the role's own work (the skills'
  // recent advanced skill and practice).
  ui_registry::WorkStatusShow show;
  // These functions refer to locals of this method, so they may be called only while
  // ShowWorkStatus runs. What they set replaces the status found above.
  show.Advanced = advanced;
  show.WorkSkill = [&](int64_t index, bool secondTable) {
    if (secondTable) basic(role->FWorkSkills2, index);
    else basic(role->FWorkSkills, index);
  };
  show.Plain = [&](int64_t level, int64_t value) { status = {true, std::to_string(level), std::to_string(value)}; };
  ui_registry::ShowWorkStatus(show);
  return status;
}

int32_t Tqm_NoteForm::WorkStatusTop() { return qm_ControlForm && qm_ControlForm->Collapsed ? 538 : 428; }

void Tqm_NoteForm::DrawWorkStatus() {
  const WorkStatus s = CurrentWorkStatus();
  if (!s.shown) return;
  Tqm_WidgetCanvas& c = WidgetCanvas();
  const int32_t y = WorkStatusTop();
  char level[16];
  // Pads the level to three places to fill the three blanks in the label. The level starts 16
  // pixels after the label, which is the width of "Lv" in the 8-pixel font. Longer text is cut to
  // the buffer.
  std::snprintf(level, sizeof level, "%3s", s.level.c_str());
  c.DrawText(0, Left + 60, y, 0, 0xFFFF, kBlue, 100, 20, "Lv   /", true);
  c.DrawText(0, Left + 76, y, 0, kNoteYellow, kBlue, 200, 20, level, true);
  c.DrawText(0, Left + 128, y, 0, kGreen, kBlue, 200, 20, s.value, true);
}

// ---- the frame ----------------------------------------------------------------------------

void Tqm_NoteForm::Draw(Tqm_MenuHandler& handler) {
  if (!Visible) return;
  Paint();
  // With the panel hidden the log takes the mouse only while a link is hovered. Paint must run
  // first, since it brings ItemHovered up to date for this frame.
  if ((PanelShown == 1 || ItemHovered == 1) && PointInRect(Rect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  DrawChildren(handler);
  WidgetCanvas().DrawText(0, Left + 1, Top - 19, 0, 0x528A, 0, 16, 16, "c", true);
  Reminders();
}

void Tqm_NoteForm::Reminders() {
  Tqm_CommandForm* command = qm_CommandForm;
  const bool quick = command && command->QuickResetActive != 0;
  const int64_t boost = ui_registry::Value(ui_registry::FeatureValue::ProficiencyBoost);
  if (!quick && boost == 0) return;
  if (!command) return;  // the timer lives in the command panel
  command->QuickResetTimer.Start();
  // Both reminders share this one timer and so come together. A boost outside 1 to 4 passes the
  // first test but brings no text.
  if (!command->QuickResetTimer.Passed(60000)) return;
  if (quick) AddNote("你现在是快速消点状态下.....", 0);
  if (boost >= 1 && boost <= 4) AddNote("你现在是熟练度加倍加成状态下.....", 0);
}

void Tqm_NoteForm::NotifyFriendOnline(int32_t playerId, int32_t online) {
  if (playerId >= 100 && playerId <= 300) return;
  if (!qm_PlayerManager || !qm_GameSet) return;
  // The name comes from the player's record, so a departure has to be reported while that record
  // still exists. Friends are matched by name.
  const Tqm_Player* player = qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(playerId));
  if (!player) return;
  const auto& friends = qm_GameSet->FriendNames;
  if (std::find(friends.begin(), friends.end(), player->GetName()) == friends.end()) return;
  AddNote("好友：" + player->GetName() + (online == 1 ? "  上线罗！" : "  下线罗！"), 0);
}

// ---- the mouse ------------------------------------------------------------------------------

int32_t Tqm_NoteForm::GetTag() {
  const int32_t mx = MenuMouseX(), my = MenuMouseY();
  if (PointInRect(TRect{Left, Top, Left + Width, Top + 10}, mx, my) ||
      PointInRect(TRect{Left, Top + Height - 10, Left + Width, Top + Height}, mx, my))
    return -7;
  return Tqm_Form::GetTag();
}

void Tqm_NoteForm::MouseEnter() {
  Tqm_Form::MouseEnter();
  // Arms the tooltip once on entry. From then on Paint switches TipPending off when a tooltip
  // opens and on again when the mouse leaves the link.
  if (TipPending == 0) {
    TipPending = 1;
    TipTracking = 1;
  }
}

void Tqm_NoteForm::MouseLeave() {
  Tqm_Form::MouseLeave();
  ItemHovered = 0;
  TipPending = 0;
  TipTracking = 0;
  // A menu opened by a click survives the mouse leaving the log; a tooltip does not.
  if (MenuByClick == 0 && qm_MenuHandler) qm_MenuHandler->SetPopup(nullptr);
}

void Tqm_NoteForm::MouseDown(TShiftState, int32_t x, int32_t y) {
  if (PointInRect(TRect{Left, Top, Left + Width, Top + 10}, x, y)) {
    DragEdge = 1;
    Dragging = 1;
  } else if (PointInRect(TRect{Left, Top + Height - 10, Left + Width, Top + Height}, x, y)) {
    DragEdge = 2;
    Dragging = 1;
  }
}

void Tqm_NoteForm::MouseMove(TShiftState, int32_t, int32_t y) {
  if (Dragging != 1) return;
  int32_t d = 0;
  if (DragEdge == 1) {
    // The limits keep the height within 100 to 368. Dragging the top edge to y = 174 gives d =
    // 110, Top = 174 and Height = 268, so the bottom rests at 442.
    if (y > 342 || y < 74) return;
    d = y - 64;
  } else {
    if (y > Top + 358 || y < Top + 100) return;
    // Top stays and the height becomes y - Top + 10: a mouse 200 below Top gives d = 168 and a
    // height of 210, which keeps the pointer at the upper end of the bottom strip.
    d = Top + 368 - y;
  }
  DragOffset = d;
  if (DragEdge == 1) Top = d + 64;
  Height = 378 - d;
  VisibleLines = (Height - 44) / (LineHeight + 1);
  if (DownButton) DownButton->Top = Height - 32;
  // The new height moves the end of the thumb's track, so the range is set before UpdateThumb
  // places the thumb.
  if (Thumb) Thumb->SetMaxPos(ThumbHigh());
  UpdateThumb();
}

void Tqm_NoteForm::MouseUp(TShiftState, int32_t, int32_t) { EndResize(); }

void Tqm_NoteForm::EndResize() {
  if (Dragging == 0) return;
  if (qm_Cursor) qm_Cursor->SetDragging(false);
  // DragEdge is left as it is, because Paint still needs it to choose how the resized background
  // is put together.
  Dragging = 0;
}

void Tqm_NoteForm::RightMouseDown(TShiftState, int32_t, int32_t) {
  if (LineClicksOff()) return;
  const int32_t x = MenuMouseX(), y = MenuMouseY();
  const int32_t row = LineAtMouse(x, y);
  if (row != -1) {
    // The line, speaker and text are stored now because the menu entries run later, when the log
    // may have scrolled. They read these fields, not the mouse position.
    ClickedLine = TopLine + row;
    ClickedSpeaker = ClickedLine >= 0 && ClickedLine < Capacity ? LineInfo[static_cast<size_t>(ClickedLine)].speakerId : 0;
    ClickedText = FullTextOf(ClickedLine);
    if (LineMenu) LineMenu->Popup(x, y - 20);
  }
  // Set after the menu opens, so that neither Paint nor MouseLeave closes it when the mouse moves
  // away.
  MenuByClick = 1;
}

bool Tqm_NoteForm::LineClicksOff() { return Commute && Commute->Jailed != 0; }

void Tqm_NoteForm::DblClick() {
  if (LineClicksOff()) return;
  const int32_t row = LineAtMouse(MenuMouseX(), MenuMouseY());
  if (row == -1) return;
  const int32_t line = TopLine + row;
  // LineAtMouse knows only rows, so a row below the last line has to be turned away here.
  if (line < 0 || line >= LineCount) return;
  const int32_t speaker = LineInfo[static_cast<size_t>(line)].speakerId;
  if (speaker <= 0) return;
  // The speaker becomes the talk target of the window that holds the chat
  // line: the sailing window, the mode-19 battle window while the control
  // panel is hidden, or the control panel.
  const bool panel = qm_ControlForm && qm_ControlForm->Visible;
  // Other windows get the first chance to take the speaker; the control panel follows only if none
  // did and it is visible.
  if (ui_registry::GiveTalkTarget(speaker, panel)) return;
  if (panel) qm_ControlForm->WhisperTo(speaker);
}

void Tqm_NoteForm::CycleDisplayMode() {
  DisplayMode = static_cast<uint8_t>(DisplayMode + 1);
  if (!InBattle()) {
    // Outside battle the modes run 1, 2, 3, 1 and only mode 2 shows the panel.
    if (DisplayMode > 3) DisplayMode = 1;
    PanelShown = DisplayMode == 2 ? 1 : 0;
  } else {
    if (DisplayMode > 3) DisplayMode = 1;
    // In battle mode 2 is passed over, so the button switches between 1 and 3 and leaves
    // PanelShown alone.
    if (DisplayMode == 2) DisplayMode = 3;
  }
}

void Tqm_NoteForm::ClearPressed() {
  Clear();
  AddNote("荧幕对话清除", 0);
}

// ---- the stream -----------------------------------------------------------------------------

void Tqm_NoteForm::LoadFromStream(Tqm_Stream& stream) {
  // A damaged file gives any number: the height stays within what the edges
  // can be dragged to.
  const int32_t height = std::clamp(stream.ReadI32(), 100, 368);
  Height = height;
  // Keeps the relation MouseMove sets up, on which Paint's cuts depend: a stored 500 becomes a
  // height of 368 and an offset of 10.
  DragOffset = 378 - height;
  if (DownButton) DownButton->Top = Height - 32;
  if (Thumb) Thumb->SetMaxPos(ThumbHigh());
  VisibleLines = (Height - 44) / (LineHeight + 1);
}

// LoadFromStream reads exactly this one 32-bit value, so what is written here and what is read
// there must change together.
void Tqm_NoteForm::SaveToStream(Tqm_Stream& stream) { stream.WriteI32(Height); }
