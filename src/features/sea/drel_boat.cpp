/*
 * Runs the ships of the sea map: their look by kind and damage, sailing, contacts, gates, deck
 * entry and drawing. A shared base holds the figure, animation and lights, and player ships and
 * NPC ships add their own movement. In both, State 1 is sailing, 0 is at rest and 3 stops movement
 * and animation; Update advances a sailing ship in steps of 100 ms and the draw methods show the
 * result. Course and contact messages go out from one client: for a player ship the one that owns
 * it, for an NPC ship the one whose character it chases. Ships find one another, the equipment and
 * the rain through the boat manager held in SeaState.
 */
#include "features/sea/drel_boat.h"

#include <algorithm>
#include <cmath>

#include "base/qm_frameclock.h"
#include "features/sea/drel_boatmanager.h"
#include "features/sea/drel_ctrlboat.h"
#include "features/sea/drel_seaboat.h"
#include "features/sea/sea_state.h"
#include "gamedata/const_texts.h"
#include "graphics/cachepicdb.h"
#include "graphics/kernels.h"
#include "graphics/memsur.h"
#include "graphics/qm_menuhandler.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/widgets/qm_button.h"
#include "graphics/widgets/qm_cursor.h"
#include "protocol/requests/sea.h"
#include "scene/mib_draw.h"
#include "scene/qm_scenectrl.h"
#include "ui/qm_commandform.h"
#include "ui/qm_noteform.h"
#include "world/figure_hover.h"
#include "world/mainrole.h"
#include "world/qm_manmanager.h"
#include "world/qm_role.h"

namespace sea {

// Kinds 7 and 8 reuse the figures of 2 and 1, but 8 steps its frames at 500 ms instead of 400. An
// unknown kind gets the struct's defaults.
KindInfo KindOf(uint8_t kind) {
  switch (kind) {
    case 1: return {20601, 400, kSmall};
    case 2: return {20602, 400, kSmall};
    case 3: return {20603, 500, kMiddle};
    case 4: return {20604, 500, kMiddle};
    case 5: return {20605, 600, kLarge};
    case 6: return {20606, 600, kLarge};
    case 7: return {20602, 400, kSmall};
    case 8: return {20601, 500, kSmall};
    default: return {};
  }
}

// 0 means that the kind has no damaged figure, and ApplyDamageLook then leaves the figure as it
// is.
uint32_t DamagedFigure(uint8_t kind) {
  switch (kind) {
    case 1: case 2: case 8: return 20609;
    case 3: case 4: return 20608;
    case 5: case 6: return 20607;
    default: return 0;
  }
}

uint32_t WreckFigure(uint8_t kind) {
  if (kind == 5 || kind == 6) return 41094;
  if ((kind >= 1 && kind <= 4) || kind == 8) return 41095;
  return 0;
}

bool IsWreckFigure(uint32_t figure) { return figure == 41094 || figure == 41095; }

// Offset from the ship's point to its bow. Headings count from up and turn left, so heading 2 in
// the first group is (-40, 0). A heading above 7 returns false and leaves dx and dy untouched;
// group is used as an index unchecked and must name one of the three rows.
bool BowOffset(SizeGroup group, uint8_t direction, int32_t& dx, int32_t& dy) {
  static constexpr int32_t kBow[3][8][2] = {
      {{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}},
      {{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}},
      {{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}}};
  if (direction > 7) return false;
  dx = kBow[group][direction][0];
  dy = kBow[group][direction][1];
  return true;
}

// Without a loaded map object nothing counts as blocked.
bool SeaCellBlocked(int32_t x, int32_t y) { return MibDraw && MibDraw->IsSeaCellBlocked(x, y); }

// One step of 100 ms, rounded to whole pixels with the remainder lost. A velocity of 40 moves 5
// pixels and 4 still moves 1 (0.5036), but 3 moves none (0.3777), so a very slow ship stands
// still.
int32_t StepCoordinate(int32_t position, int32_t velocity) {
  return static_cast<int32_t>(std::nearbyint(position + velocity * 0.1259));
}

}  // namespace sea

namespace {

uint16_t SeaMapId() { return qm_SceneCtrl ? qm_SceneCtrl->MapId : 0; }
uint8_t SeaSceneKind() { return qm_SceneCtrl ? qm_SceneCtrl->SceneKind : 0; }
uint32_t OwnManId() {
  const Tqm_Man* own = OwnMan();
  return own ? static_cast<uint32_t>(own->Id) : 0;
}
// Periods 11, 0 and 1 of a cycle of twelve are night, so period 23 counts as 11. Without a scene 6
// is used, which is day.
bool NightHour() {
  const uint8_t h = qm_SceneCtrl ? qm_SceneCtrl->Period % 12 : 6;
  return h == 0 || h == 1 || h == 11;
}

struct LightInfo {
  uint16_t OffsetX, OffsetY;
  int32_t FirstPicture;  // index into the manager's light pictures
};
// Each entry owns two pictures in a row: DrawLights takes the first while Phase is 0 and the next
// one otherwise.
constexpr LightInfo kLights[3] = {{110, 55, 4}, {110, 120, 2}, {135, 130, 0}};

// Whether a polygon (winding fill) holds the point.
template <size_t N>
bool InPolygon(const int32_t (&q)[N][2], int32_t x, int32_t y) {
  // Counts edges that pass the point's height, plus one going down the screen and minus one going
  // up, when the point lies on their inner side. The end with the larger y is left out, so a
  // corner shared by two edges is not counted twice. In kGateZone1, (5350, 5500) gets 1 and is
  // inside, while (5100, 5500) gets 1 - 1 = 0.
  int winding = 0;
  for (size_t i = 0; i < N; ++i) {
    const int64_t x0 = q[i][0], y0 = q[i][1], x1 = q[(i + 1) % N][0], y1 = q[(i + 1) % N][1];
    const int64_t cross = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0);
    if (y0 <= y) {
      if (y1 > y && cross > 0) ++winding;
    } else if (y1 <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

// The two gate zones of map 9857 that open the gates for ships in them.
constexpr int32_t kGateZone1[4][2] = {{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}};
constexpr int32_t kGateZone2[4][2] = {{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}};
// The passages of the two gates (a ship of camp 2 touching one with
// strength left reports it) and the sea zone's mark.
constexpr int32_t kGatePassage1[5][2] = {{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}};
constexpr int32_t kGatePassage2[5][2] = {{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}};
constexpr int32_t kZoneMark[6][2] = {{7344, 3600}, {7824, 3840}, {7824, 4032}, {7392, 4272}, {6912, 3984}, {6912, 3792}};

}  // namespace

// ---- shared ---------------------------------------------------------------------

TDrel_ShipBase::TDrel_ShipBase(uint8_t kind) : Kind(kind) {
  const sea::KindInfo k = sea::KindOf(kind);
  Figure = k.Figure;
  FramePeriod = k.FramePeriod;
  Group = k.Group;
  const LightInfo& l = kLights[Group];
  LightOffsetX = l.OffsetX;
  LightOffsetY = l.OffsetY;
}

// Callers set x and y to the ship's own point first, because a heading above 7 leaves them
// unchanged.
void TDrel_ShipBase::BowPoint(int32_t& x, int32_t& y) const {
  int32_t dx = 0, dy = 0;
  if (!sea::BowOffset(Group, Direction, dx, dy)) return;
  x = X + dx;
  y = Y + dy;
}

// A wreck is final: once the figure is one, later values are ignored. A max of 0 is turned away
// because it divides below.
void TDrel_ShipBase::ApplyDamageLook(uint16_t durability, uint16_t max) {
  if (sea::IsWreckFigure(Figure) || max == 0 || Kind == 7) return;
  // 65535 marks a wreck and is not a strength. With FrameCount 0, Animate puts Frame back to 0 at
  // each step, so the wreck does not move.
  if (durability == 65535) {
    Direction = 0;
    Frame = 0;
    FrameCount = 0;
    Figure = sea::WreckFigure(Kind);
    return;
  }
  const uint32_t damaged = sea::DamagedFigure(Kind);
  if (damaged == 0) return;
  // The test runs both ways: 300 of 1000 shows the damaged figure and 301 the normal one, so a
  // repaired ship regains its look.
  Figure = static_cast<double>(durability) / max <= 0.3 ? damaged : sea::KindOf(Kind).Figure;
}

// Frame drives the hull and Phase the lights, on separate clocks, so the lights keep their pace
// whatever the kind's FramePeriod.
void TDrel_ShipBase::Animate() {
  if (State == 3) return;
  if (FramePeriod > 0 && qm_NowTime - FrameTime > FramePeriod) {
    ++Frame;
    if (Frame >= FrameCount) Frame = 0;
    FrameTime = qm_NowTime;
  }
  if (qm_NowTime - PhaseTime > 150) {
    ++Phase;
    if (Phase > PhaseMax) Phase = 0;
    PhaseTime = qm_NowTime;
  }
}

void TDrel_ShipBase::DrawHull(int32_t originX, int32_t originY, int32_t layer) const {
  if (!MainRole || !ScreenPic.Pixels) return;
  const int32_t action = State == 1 ? 1 : 2;
  MainRole->DrawRole(X - originX, Y - originY, nullptr, static_cast<int32_t>(Figure), action, Direction, Frame,
                     ScreenPic, 0, layer, 1, 1, 0, 0);
}

void TDrel_ShipBase::DrawLights(int32_t originX, int32_t originY) const {
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager || !LightPic.Whole()) return;
  const auto& pic =
      SeaState::Of(SeaModule::Get())
          .qm_BoatManager->LightPictures[static_cast<size_t>(kLights[Group].FirstPicture + (Phase ? 1 : 0))];
  if (!pic || !pic->Pixels) return;
  const int32_t left = X - originX - LightOffsetX, top = Y - originY - LightOffsetY;
  TRect src{0, 0, pic->Width, pic->Height};
  // Clips the picture by hand to the 800 by 600 screen. A left edge at -30 becomes dx = 0 with the
  // source starting at column 30; a picture wholly outside leaves an empty rectangle and is
  // dropped.
  int32_t dx = left, dy = top;
  if (dx < 0) src.Left -= dx, dx = 0;
  if (dy < 0) src.Top -= dy, dy = 0;
  src.Right = std::min(src.Right, src.Left + 800 - dx);
  src.Bottom = std::min(src.Bottom, src.Top + 600 - dy);
  if (src.Right <= src.Left || src.Bottom <= src.Top) return;
  Tqm_PlainPic& light = LightPic.Pic();
  BlitMax(pic->Pixels, light.Pixels, &src, dx, dy, pic->Pitch, light.Pitch);
}

void TDrel_ShipBase::DrawNameText(int32_t originX, int32_t originY, uint16_t colour, Tqm_MemSur& dest) const {
  if (!ChineseFont || !dest.Pixels || Name.empty()) return;
  const int32_t length = static_cast<int32_t>(Name.size());
  // Counts 8 pixels per byte and centres the name on X: a name of 8 bytes starts at X - 32 on the
  // screen.
  const int32_t x = X - originX - 64 + (128 - 8 * length) / 2;
  DrawText(x, Y - originY - 20, 0, colour, 0, 200, 15, Name, dest, true);
}

// ---- player ships ---------------------------------------------------------------

TDrel_Boat::TDrel_Boat(uint8_t kind) : TDrel_ShipBase(kind) {}

// Asks for a new course; TargetX and TargetY keep their old values here. Any visible ship goes to
// State 1, but the message and the panel change are for the own ship.
void TDrel_Boat::RequestCourse(int32_t x, int32_t y) {
  if (Hidden) return;
  PrevTargetX = TargetX;
  PrevTargetY = TargetY;
  SetState(1);
  const uint8_t d = Drel_SeaBoat::DirectionTo(X, Y, x, y);
  if (!SeaState::Of(SeaModule::Get()).qm_BoatManager || Id != SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId) return;
  if (x == PrevTargetX && y == PrevTargetY) return;
  const uint16_t h = Drel_SeaBoat::HeadingTo(d, X, Y, x, y);
  // Small turns are not sent: from heading 90, 92 sends nothing and 93 does. The anchor flag and
  // its hint below are set in either case.
  if (std::abs(static_cast<int32_t>(Heading) - h) >= 3) {
    Heading = h;
    if (qm_MsgSender)
      SendShipCourse(*qm_MsgSender, h, static_cast<uint16_t>(std::clamp(x, 0, 65535)),
                     static_cast<uint16_t>(std::clamp(y, 0, 65535)), d);
  }
  if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat) {
    SeaState::Of(SeaModule::Get()).qm_CtrlBoat->AnchorFlag = 1;
    if (SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Buttons[2])
      SeaState::Of(SeaModule::Get()).qm_CtrlBoat->Buttons[2]->SetHint(gamedata::ShipCommandHints[2]);
  }
}

void TDrel_Boat::Update() {
  const uint32_t elapsed = qm_NowTime - StepTime;
  Tqm_Man* own = OwnMan();
  const bool carriesOwn = own && static_cast<uint32_t>(own->Id) == Id;
  // Contacts and gates come before the return for State 3, so they are still checked when the ship
  // itself no longer moves.
  if (carriesOwn && ContactDone == 0 && Kind == 8) CheckContact(own->GetX(), own->GetY());
  if (carriesOwn && SeaMapId() == 9857 && Camp < 2) UpdateGates();
  if (State == 3) return;
  if (State == 1) {
    // Arrival needs both step coordinates to equal the target exactly.
    if (StepX == TargetX && StepY == TargetY) {
      State = 0;
      return;
    }
    if (elapsed >= 100) {
      StepX = sea::StepCoordinate(StepX, VelX);
      StepY = sea::StepCoordinate(StepY, VelY);
      // Carries the rest of the time over: at 130 ms, 30 stay and the next step is due 70 ms
      // later. At 250 ms one step is made now and another in the next frame, so a slow frame is
      // caught up gradually.
      StepTime = qm_NowTime - (elapsed - 100);
      // Must come before X and Y take the new step, since the distance is the difference between
      // the two, summed over both axes.
      if (SeaState::Of(SeaModule::Get()).qm_BoatManager && Id == SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId)
        SeaState::Of(SeaModule::Get()).qm_BoatManager->SailedDistance += std::abs(StepX - X) + std::abs(StepY - Y);
      X = StepX;
      Y = StepY;
    }
    if (X < 0 || Y < 0) {
      X = std::max(X, 0);
      Y = std::max(Y, 0);
      State = 0;
    }
    // The own character travels with the ship, and CheckContact is given its position, so the two
    // have to stay together.
    if (carriesOwn) {
      own->SetX(X);
      own->SetY(Y);
    }
    int32_t bx = X, by = Y;
    BowPoint(bx, by);
    // The ship halts when its bow or its own point is on a blocked cell. State stays 1, so a new
    // velocity lets it sail on. With the bow outside the sea neither cell is looked up.
    if (bx >= 0 && by >= 0 && bx < sea::kSeaWidth && by < sea::kSeaHeight &&
        (sea::SeaCellBlocked(bx, by) || sea::SeaCellBlocked(X, Y))) {
      VelX = 0;
      VelY = 0;
    }
    if (SeaState::Of(SeaModule::Get()).qm_BoatManager && Id == SeaState::Of(SeaModule::Get()).qm_BoatManager->OwnShipId &&
        SeaState::Of(SeaModule::Get()).qm_BoatManager->RainOn) {
      const auto& r = SeaState::Of(SeaModule::Get()).qm_BoatManager->RainRect;
      // Rain belongs to a fixed area, and sailing out of it ends the rain. The right and bottom
      // edges already count as outside.
      if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom) SeaState::Of(SeaModule::Get()).qm_BoatManager->StopRain();
    }
  }
  Animate();
}

void TDrel_Boat::Draw(int32_t originX, int32_t originY, Tqm_MemSur&) {
  if (Hidden || SeaSceneKind() != 0) return;
  const int32_t layer = Kind == 8 || (Kind == 7 && State != 3) ? 10 : 0;
  // The hull takes the mouse where its pixels are (a click on it enters the deck).
  DrawFigureUnderMouse([&] { DrawHull(originX, originY, layer); }, this);
  if (NightHour() && State != 3) DrawLights(originX, originY);
}

void TDrel_Boat::DrawName(int32_t originX, int32_t originY, Tqm_MemSur& dest) const {
  DrawNameText(originX, originY, Camp >= 2 ? 0xFC00 : 0xFFFF, dest);
}

namespace {

// The sea-zone battle's lock (code 182 sub-code 20) holds on the sea-zone map.
bool SeaZoneLocked() {
  return qm_SceneCtrl && qm_SceneCtrl->MapId == 9857 && qm_CommandForm && qm_CommandForm->HqWarBlocked;
}

}  // namespace

void TDrel_Boat::EnterDeck() {
  TDrel_BoatManager* m = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  // The deck opens for the player's current ship with the crew aboard. The OnDeck test also keeps
  // a second click from entering again.
  if (Kind == 8 || SeaZoneLocked() || !m || !m->CrewAboard || Id != m->OwnShipId || !m->OwnShip || m->OnDeck) return;
  TDrel_CtrlBoat* panel = SeaState::Of(SeaModule::Get()).qm_CtrlBoat.get();
  // The player whose id is the ship's id may go on deck at any time; others are refused while
  // PostsTaken holds.
  if (OwnManId() != Id && panel && panel->PostsTaken()) {
    AddNote("你不是待命人员，无法到甲板上", 0);
    return;
  }
  if (qm_Cursor) qm_Cursor->ChangeCursor(11);
  m->OnDeck = 1;
  // The crew is drawn and walks at its deck positions on the deck map; the
  // view switch leads back to the sea.
  if (ManManager) ManManager->Aboard = true;
  if (panel) panel->PlaceCrewOnDeck();
  // Kinds 3 to 6 use one deck map, the remaining kinds the other.
  if (qm_SceneCtrl) qm_SceneCtrl->SwitchToMap(Kind >= 3 && Kind <= 6 ? 9902 : 9903);
  if (qm_MenuHandler && SeaState::Of(SeaModule::Get()).RideViewButton) qm_MenuHandler->AddRestoreForm(SeaState::Of(SeaModule::Get()).RideViewButton.get());
  if (m->HeavyDamage && !m->DeckFiresLit) m->LightDeckFires();
}

// Looks for the first contact in a fixed order: zone mark, gate passages, player ships, NPC ships.
// A hit ends the search, so one point is reported even when several things touch.
void TDrel_Boat::CheckContact(int32_t cx, int32_t cy) {
  TDrel_BoatManager* m = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  if (Kind != 8 || ContactDone || !m || Id != m->OwnShipId) return;
  // The box is not symmetric and its far edges are excluded. Around (1000, 1000), a ship at (1059,
  // 1049) is a contact and one at (1060, 1000) is not.
  const auto inR = [cx, cy](int32_t x, int32_t y) { return x >= cx - 60 && x < cx + 60 && y >= cy - 40 && y < cy + 50; };
  int32_t px = 0, py = 0;
  bool hit = false;
  if (Camp == 2 && m->ZoneMark && InPolygon(kZoneMark, cx, cy)) {
    hit = true;
    px = cx;
    py = cy;
  }
  for (int32_t i = 0; i < m->EquipmentCount && Camp == 2 && !hit; ++i) {
    const TPelk_SeaZoneEqu* e = m->Equipment[static_cast<size_t>(i)].get();
    // A gate with no strength left can be passed without a report. The gate's X tells which
    // passage belongs to it.
    if (!e || e->Kind != TPelk_SeaZoneEqu::kWaterGate || e->Strength == 0) continue;
    if ((e->X == 5344 && InPolygon(kGatePassage1, cx, cy)) || (e->X == 4816 && InPolygon(kGatePassage2, cx, cy))) {
      hit = true;
      px = cx;
      py = cy;
    }
  }
  const bool locked = SeaZoneLocked();
  for (int32_t i = 0; i < m->ShipHighWater && !hit; ++i) {
    const TDrel_Boat* b = m->Ships[static_cast<size_t>(i)].get();
    // During the lock ships of the same camp do not count. The point reported for a player ship is
    // this ship's own, while for an NPC ship it is the NPC's.
    if (b && b != this && (!locked || b->Camp != Camp) && inR(b->X, b->Y)) {
      hit = true;
      px = X;
      py = Y;
    }
  }
  for (int32_t i = 0; i < m->NpcHighWater && !hit; ++i) {
    const TDrel_NpcBoat* n = m->NpcShips[static_cast<size_t>(i)].get();
    if (n && inR(n->X, n->Y)) {
      hit = true;
      px = n->X;
      py = n->Y;
    }
  }
  if (!hit) return;
  if (qm_MsgSender)
    SendShipContact(*qm_MsgSender, static_cast<uint16_t>(std::clamp(px, 0, 65535)),
                    static_cast<uint16_t>(std::clamp(py, 0, 65535)));
  // Stops further reports, because both Update and the test at the top look at this flag.
  ContactDone = 1;
}

// Works out which gate zones hold a ship, then sets the gate pictures to match. Player ships of
// either camp count and NPC ships do not.
void TDrel_Boat::UpdateGates() {
  TDrel_BoatManager* m = SeaState::Of(SeaModule::Get()).qm_BoatManager.get();
  if (!m) return;
  bool flag1 = false, flag2 = false;
  for (int32_t i = 0; i < m->ShipHighWater && !(flag1 && flag2); ++i) {
    const TDrel_Boat* b = m->Ships[static_cast<size_t>(i)].get();
    if (!b) continue;
    flag1 = flag1 || InPolygon(kGateZone1, b->X, b->Y);
    flag2 = flag2 || InPolygon(kGateZone2, b->X, b->Y);
  }
  if (!qm_CommandForm || !qm_CommandForm->SeaZoneFlag) return;
  for (int32_t i = 0; i < m->EquipmentCount; ++i) {
    TPelk_SeaZoneEqu* e = m->Equipment[static_cast<size_t>(i)].get();
    if (!e || (e->X != 5344 && e->X != 4816)) continue;
    const bool open = e->X == 5344 ? flag1 : flag2;
    // Pictures come in pairs, 41195 with 41196 and 41197 with 41198, and a gate changes only
    // within its pair. A picture that already fits is left alone, so running this each frame is
    // harmless.
    if (open && e->Picture == 41195) e->Picture = 41196;
    else if (open && e->Picture == 41197) e->Picture = 41198;
    else if (!open && e->Picture == 41196) e->Picture = 41195;
    else if (!open && e->Picture == 41198) e->Picture = 41197;
  }
}

// ---- NPC ships --------------------------------------------------------------------

TDrel_NpcBoat::TDrel_NpcBoat(uint8_t kind) : TDrel_ShipBase(kind) {
  if (PicDB) Icon = PicDB->FindPicture("seaf78");
}

// Unlike RequestCourse, this sets the target at once and sends on every call, so the caller has to
// space the calls out; Update does so with CourseTime.
void TDrel_NpcBoat::SetCourse(int32_t x, int32_t y) {
  TargetX = x;
  TargetY = y;
  SetState(1);
  const uint8_t d = Drel_SeaBoat::DirectionTo(X, Y, x, y);
  Heading = Drel_SeaBoat::HeadingTo(d, X, Y, x, y);
  if (qm_MsgSender)
    SendNpcShipCourse(*qm_MsgSender, Id, Heading, static_cast<uint16_t>(std::clamp(x, 0, 65535)),
                      static_cast<uint16_t>(std::clamp(y, 0, 65535)), d);
}

void TDrel_NpcBoat::Update() {
  if (State == 3) return;
  // Set afresh in each frame, so the steering below reacts to the current position and not to an
  // old collision.
  Blocked = 0;
  if (State == 1) {
    const uint32_t elapsed = qm_NowTime - StepTime;
    if (elapsed >= 100) {
      X = sea::StepCoordinate(X, VelX);
      Y = sea::StepCoordinate(Y, VelY);
      StepTime = qm_NowTime - (elapsed - 100);
    }
    if (X < 0 || Y < 0) {
      X = std::max(X, 0);
      Y = std::max(Y, 0);
      State = 0;
    }
    int32_t bx = X, by = Y;
    BowPoint(bx, by);
    if (bx >= 0 && by >= 0 && bx < sea::kSeaWidth && by < sea::kSeaHeight &&
        (sea::SeaCellBlocked(bx, by) || sea::SeaCellBlocked(X, Y))) {
      VelX = 0;
      VelY = 0;
      Blocked = 1;
    }
  }
  const uint32_t own = OwnManId();
  // Steering and firing are done by the client whose character is being chased; the others just
  // move the ship. Without the test for 0, a client with no character would match a ship that
  // chases nobody.
  const bool mine = ChaseId != 0 && ChaseId == own;
  if (State == 1 && mine && qm_NowTime - CourseTime > 4000) {
    const int32_t r = SeaState::Of(SeaModule::Get()).qm_BoatManager ? SeaState::Of(SeaModule::Get()).qm_BoatManager->FindShipRecord(Id) : -1;
    if (Blocked) {
      if (r >= 0) {
        const auto& rec = SeaState::Of(SeaModule::Get()).qm_BoatManager->ShipRecords[static_cast<size_t>(r)];
        // A blocked ship is sent home unless one of its target coordinates is already that of its
        // home, which keeps the same order from being repeated.
        if (rec.HomeX != TargetX && rec.HomeY != TargetY) {
          SetCourse(rec.HomeX, rec.HomeY);
          CourseTime = qm_NowTime;
        }
      }
    } else if (!(InPatrolRect(X, Y) && (VelX != 0 || VelY != 0))) {
      // Reached when the ship has left its patrol area or stands still. Without a target it goes
      // to State 0, and no course is chosen here until State is 1 again.
      if (ChooseTarget()) {
        SetCourse(TargetX, TargetY);
        CourseTime = qm_NowTime;
      } else {
        State = 0;
      }
    }
  }
  Animate();
  if (mine) {
    // Targets are picked before firing, so a round due in the same frame comes after the new
    // choice. This runs at rest as well as under sail.
    if (qm_NowTime - TargetPickTime > 8000) PickGunTargets();
    if (VolleyDone == 0 && qm_NowTime - VolleyTime > 1000) FireRound();
  }
}

void TDrel_NpcBoat::Draw(int32_t originX, int32_t originY, Tqm_MemSur&) {
  // Comes before the scene test, so a sunken ship is marked Gone after 4 seconds even while
  // another scene is shown.
  if (State == 3 && qm_NowTime - SinkTime > 4000) {
    Gone = 1;
    return;
  }
  if (SeaSceneKind() != 0) return;
  // Under the mouse the ship shows its name and flag.
  DrawFigureUnderMouse([&] { DrawHull(originX, originY, 0); }, this);
  if (NightHour() && State != 3) DrawLights(originX, originY);
}

void TDrel_NpcBoat::DrawName(int32_t originX, int32_t originY, Tqm_MemSur& dest) const {
  if (PicDB && dest.Pixels && Icon >= 0) PicDB->DrawToMem(Icon, dest, X - originX - 14, Y - originY - 120, true);
  DrawNameText(originX, originY, 0xFFFF, dest);
}
