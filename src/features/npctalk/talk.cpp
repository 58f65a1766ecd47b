/*
 * Runs one modal option panel. Open marks the panel, its root and the window manager as busy
 * together, and Close takes all of that back. In between, mouse calls feed the option list and
 * Draw paints it. An accepted click only starts a short wait; Draw notices when the wait is over
 * and calls Close, so the panel must go on being drawn in order to disappear.
 */
#include "features/npctalk/talk.h"

#include <cmath>

#include "features/npctalk/qo_menu.h"
#include "gamedata/npc_table.h"
#include "graphics/dxsurface.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_canvas.h"
#include "graphics/widgets/qo_handle.h"
#include "platform/clock.h"
#include "world/mainrole.h"

TTalk::TTalk() {
  Picture = WidgetCanvas().FindPicture("tlk002");
  Title = "叫匡拒:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342";
  Options.RelX = 205;
  Options.RelY = 235;
  // Left and Top still hold their defaults of 100 here, so the list starts at 305, 335.
  Options.SetBounds(Left + Options.RelX, Top + Options.RelY, 0, 0, 343, 108);
  Options.RowHeight = 18;
  Options.Count = 4;
  Options.NormalColor = 0xFFFF;
  Options.HoverTextColor = 0xF800;
  Options.Items[0] = "1.我选择佣兵全自动";
  Options.Items[1] = "2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434";
  Options.Items[2] = "3.我选择逃离战场";
  Options.Items[3] = "4.取消";
  Options.FitItems();
}

void TTalk::Open(uint16_t npcNumber, uint16_t mapNumber) {
  if (mapNumber != kMapNumber || npcNumber != kNpcNumber) return;
  if (qm_MenuHandler) qm_MenuHandler->Modal = true;
  if (QoMenu) QoMenu->Active = 1;
  Visible = 1;
  Closing = 0;
  NpcNumber = npcNumber;
  Options.Show();
}

void TTalk::Close() {
  if (qm_MenuHandler) qm_MenuHandler->Modal = false;
  if (QoMenu) QoMenu->Active = 0;
  Visible = 0;
  Closing = 0;
  Options.Visible = 0;
}

void TTalk::BeginClose() {
  Closing = 1;
  CloseTime = platform::NowAsDateTime();
}

void TTalk::MouseDown() {
  if (!Visible) return;
  const int32_t x = QoHandle.X, y = QoHandle.Y;
  // The panel's edge does not count: with the defaults, x passes from 101 to 692.
  if (Left < x && x < Left + Width && Top < y && y < Top + Height && Options.MouseDown()) BeginClose();
}

void TTalk::MouseMove() {
  if (!Visible) return;
  Options.MouseMove();
}

void TTalk::Draw() {
  if (!Visible) return;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(Picture, Left, Top, SourceRect, true);
  canvas.DrawText(0, Left + 207, Top + 50, 0, 0xFFFF, 0, 320, 20, Title, true);
  Options.Draw();
  const uint16_t index = gamedata::NpcIndex[NpcNumber];
  if (index <= gamedata::kNpcCapacity) {
    const gamedata::NpcRecord& npc = gamedata::NpcTable[index];
    const std::string name = npc.Name();
    // Centres the name on Left + 107 by stepping back 4 pixels per byte: 8 bytes start at Left +
    // 75.
    canvas.DrawText(0, Left + 107 - 4 * static_cast<int32_t>(name.size()), Top + 211, 0, 0xFFFF, 0, 128, 20, name,
                    true);
    if (npc.Portrait() != 0) {
      const int32_t portrait = canvas.FindPicture(std::to_string(npc.Portrait()) + "s");
      canvas.DrawPicture(portrait, Left + 50, Top + 58, true);
    } else if (MainRole && DXDraw) {
      // Without a portrait, the NPC's figure standing in the portrait frame.
      MainRole->DrawRoleInWindow(Left + 110, Top + 158, 0, npc.Figure(), 2, 5, 0, *DXDraw,
                                 TRect{Left + 48, Top + 56, Left + 172, Top + 180}, 0);
    }
  }
  if (Closing) {
    // Days become whole milliseconds; at 150 the panel still stands, at 151 it closes.
    const double elapsed = std::round((platform::NowAsDateTime() - CloseTime) * 86400000.0);
    if (elapsed > 150) Close();
  }
}
