// The picks the command panel answers on the map: catching an enemy of the
// own sect (and the fight once the server says it is one), putting out to
// sea, lighting a camp fire and placing a pumpkin, a tree, a snowman or a
// sand castle. Each checks the character or the place under the mouse,
// writes its refusal to the message log, or sends one request.
#include <cstdlib>
#include <string>

#include "base/qm_bytes.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/game.h"
#include "protocol/requests/sea.h"
#include "protocol/requests/table.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_commandrules.h"
#include "ui/registries.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_manwalk.h"
#include "world/qm_mapctrl.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"

namespace {

using cmdrule::Note;

// The map point under the mouse and its map-view cell.
struct PlacePoint {
  int32_t X = 0, Y = 0;
  int32_t CellX() const { return X / 16; }
  int32_t CellY() const { return Y / 16; }
};

PlacePoint PlaceUnderMouse() {
  PlacePoint p;
  p.X = (qm_MapCtrl ? qm_MapCtrl->OriginX : 0) + MenuMouseX();
  p.Y = (qm_MapCtrl ? qm_MapCtrl->OriginY : 0) + MenuMouseY();
  return p;
}

// How far the own character stands from the point on each axis (no own
// character: out of every reach).
struct PlaceOffset {
  int64_t Dx = 0, Dy = 0;
};
PlaceOffset OffsetFromOwn(const PlacePoint& p) {
  const Tqm_Man* own = OwnMan();
  if (!own) return PlaceOffset{INT32_MAX, INT32_MAX};
  return PlaceOffset{std::llabs(int64_t{own->GetX()} - p.X), std::llabs(int64_t{own->GetY()} - p.Y)};
}

// The ground under a placed object: the cell of the point and the cells
// two above to three below it, in that order; a cell outside the map (or
// with no map at all) is blocked.
bool PlaceGroundBlocked(const PlacePoint& p) {
  static constexpr int32_t kRows[6] = {0, -2, -1, 1, 2, 3};
  for (const int32_t row : kRows)
    if (!MibDraw || MibDraw->IsBlocked(p.CellX(), p.CellY() + row)) return true;
  return false;
}

bool PlaceOnPlacedObject(const PlacePoint& p) { return ui_registry::PlacedObjectAt(p.X, p.Y); }

std::string PlacePayload(const PlacePoint& p) {
  return PackWord(static_cast<uint16_t>(p.X)) + PackWord(static_cast<uint16_t>(p.Y));
}

void PlaceResetCursor() {
  if (qm_Cursor) qm_Cursor->Reset();
}

bool IsInnScene(int32_t scene) {
  switch (scene) {
    case 1309: case 1310: case 2822: case 2823: case 3309: case 3310: case 3320: case 3321:
      return true;
    default:
      return false;
  }
}

// One procedure for the four placed objects, with their two refusals.
void PlaceObject(const char* groundRefusal, const char* closeRefusal) {
  const PlacePoint p = PlaceUnderMouse();
  if (PlaceGroundBlocked(p)) return Note(groundRefusal), PlaceResetCursor();
  if (PlaceOnPlacedObject(p)) return Note(closeRefusal), PlaceResetCursor();
  const PlaceOffset d = OffsetFromOwn(p);
  if (d.Dx > 100 || d.Dy > 100) return Note("距离太远"), PlaceResetCursor();
  if (qm_MsgSender) SendGameAction(*qm_MsgSender, 90, PlacePayload(p));
  if (!qm_Cursor || qm_Cursor->ShortcutSlot < 0) return;
  if (qm_Role1) qm_Role1->ClearShortcut(qm_Cursor->ShortcutSlot);
  qm_Cursor->Reset();
}

}  // namespace

void Tqm_CommandForm::PickSectEnemy() {
  TObject* hover = qm_MenuHandler ? qm_MenuHandler->Hover : nullptr;
  if (!hover) return;
  const auto* man = dynamic_cast<const Tqm_Man*>(hover);
  if (!man) return Note("欲抓拿门派公敌请点选玩家");
  if (IsInnScene(cmdrule::SceneMap())) return Note("客栈内无法攻击");
  const Tqm_Man* own = OwnMan();
  if (own && man->Id == own->Id) return Note("欲抓拿门派公敌请点选玩家");
  if (cmdrule::OwnSect() == 0) return Note("你目前未加入任何门派，不可使用抓拿公敌指令");
  if (man->Id == -1) return;
  SectEnemyId = man->Id;
  if (qm_MsgSender) SendSectEnemy(*qm_MsgSender, man->Id);
}

void Tqm_CommandForm::AttackSectEnemy() {
  // The index kept at the asking may be stale by now: the character is
  // found again by its id, and one that has left the view is not fought.
  Tqm_Man* enemy = ManManager && SectEnemyId != -1 ? ManManager->FindMan(static_cast<uint32_t>(SectEnemyId)) : nullptr;
  if (!enemy) return;
  const int32_t id = enemy->GetSelectId();
  if (!ManWalk || !ManWalk->CanReachMan(static_cast<uint32_t>(id))) return;
  if (Tqm_Man* own = OwnMan()) own->StopHere();
  PlaceResetCursor();
  if (!qm_SceneCtrl) return;
  int64_t target = id;
  qm_SceneCtrl->PrepareBattle(target, 1, 1, 1, 0, 7);
  const TFightRequest& r = qm_SceneCtrl->FightRequest;
  if (qm_MsgSender)
    SendFightRequest(*qm_MsgSender, target, r.RequestKind, r.OptionB, r.OptionA, r.FieldKind, r.OptionC, r.OptionD, r.FieldId,
                     r.RandomValue, 0, 0);
}

void Tqm_CommandForm::PickSeaPoint() {
  PlaceResetCursor();
  const PlacePoint p = PlaceUnderMouse();
  const PlaceOffset d = OffsetFromOwn(p);
  if (d.Dx > 300 || d.Dy > 300) return Note("距离太远，无法出海");
  // Ships sail where the sea map is open and the ground is not walkable.
  if (!MibDraw || MibDraw->IsSeaCellBlocked(p.X, p.Y) || !MibDraw->IsBlocked(p.CellX(), p.CellY())) return;
  if (qm_MsgSender) SendBoatRequest(*qm_MsgSender, 54, PlacePayload(p));
}

void Tqm_CommandForm::PickFirePlace() {
  const PlacePoint p = PlaceUnderMouse();
  const PlaceOffset d = OffsetFromOwn(p);
  if (PlaceGroundBlocked(p) || PlaceOnPlacedObject(p)) Note("此地不能生火");
  else if (d.Dx > 100 && d.Dy > 100) Note("距离太远");
  else if (qm_MsgSender) SendGameAction(*qm_MsgSender, 16, PlacePayload(p));
  PlaceResetCursor();
}

void Tqm_CommandForm::PickNothing() {}

void Tqm_CommandForm::PlacePumpkin() { PlaceObject("此地不能种南瓜", "南瓜之间不能太靠近"); }
void Tqm_CommandForm::PlaceTree() { PlaceObject("此地不能种", "树之间不能太靠近"); }
void Tqm_CommandForm::PlaceSnowman() { PlaceObject("此地不能堆雪人", "雪人之间不能太靠近"); }
void Tqm_CommandForm::PlaceSandCastle() { PlaceObject("此地不能堆沙堡", "沙堡之间不能太靠近"); }
