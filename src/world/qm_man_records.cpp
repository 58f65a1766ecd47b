// The character's server records, visible equipment, the leap and the figure.
#include <algorithm>
#include <cmath>
#include <span>

#include "base/qm_fieldreader.h"
#include "base/qm_frameclock.h"
#include "graphics/memsur.h"
#include "world/drel_childmanager.h"
#include "world/mainrole.h"
#include "world/projection.h"
#include "world/qm_factionmanager.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"

// Decoded form of the block that the records of LoadFromRecord and LoadAppearance both carry.
// Decoding is kept apart from applying, so the whole block has been read before
// ApplyAppearanceBlock changes a member of the character.
struct Tqm_Man::AppearanceBlock {
  std::array<uint16_t, 3> Items{};
  uint16_t Virtue = 0;
  uint8_t PkMark = 0, HideState = 0, MarkBits = 0, WeaponRule = 0, TitleNo = 0;
  uint16_t BodyguardKind = 0;
  uint8_t AuraLevel = 0;
  uint16_t MercenaryKind = 0;
  std::string MercenaryName;
  uint16_t PetKind = 0;
  std::string PetName;
  uint8_t SpeedLevel = 0;
};

// The order of the reads is the layout of the block: the reader moves on with every call, so a
// field added, dropped or moved here shifts all that follow it.
Tqm_Man::AppearanceBlock Tqm_Man::ReadAppearanceBlock(std::string_view bytes) {
  FieldReader r(bytes, "appearance block");
  AppearanceBlock b;
  for (uint16_t& item : b.Items) item = r.NextU16("visible item");
  b.Virtue = r.NextU16("virtue");
  b.PkMark = r.NextU8("pk mark");
  b.HideState = r.NextU8("hide state");
  b.MarkBits = r.NextU8("mark bits");
  b.WeaponRule = r.NextU8("weapon rule");
  b.TitleNo = r.NextU8("title");
  b.BodyguardKind = r.NextU16("bodyguard kind");
  b.AuraLevel = r.NextU8("aura level");
  b.MercenaryKind = r.NextU16("mercenary kind");
  b.MercenaryName = r.NextShort(10, nullptr, "mercenary name");
  b.PetKind = r.NextU16("pet kind");
  b.PetName = r.NextShort(10, nullptr, "pet name");
  b.SpeedLevel = r.NextU8("speed level");
  return b;
}

void Tqm_Man::ApplyAppearanceBlock(const AppearanceBlock& b) {
  Worn[0].ItemId = b.Items[0];
  Worn[2].ItemId = b.Items[1];
  Worn[5].ItemId = b.Items[2];
  // The value travels unsigned with 2000 added: 0 gives -2000, 2000 gives 0 and 2600 gives 600.
  GoodEvil = static_cast<int32_t>(b.Virtue) - 2000;
  PkValue = b.PkMark;
  Qi = 100;
  HideState = b.HideState;
  MarkBits = b.MarkBits;
  CarryMark = b.WeaponRule;
  CraftTitle = b.TitleNo;
  if (b.BodyguardKind != 0) SetBodyguard(b.BodyguardKind);
  // The own character's aura is not taken from the block; after a map change RecreateOwnMan puts
  // it back from the kept state.
  if (this != OwnMan()) SetAuraByLevel(b.AuraLevel);
  if (b.MercenaryKind != 0) SetMercenary(b.MercenaryKind, b.MercenaryName);
  if (b.PetKind > 0) SetPet(b.PetKind, b.PetName);
  SetSpeed(b.SpeedLevel);
  SetAction(0, 0, 8, 100);
}

// Takes one record off the front of text, so what follows it is ready for the next reader. The
// fields are decoded into locals before the first member is written.
void Tqm_Man::LoadFromRecord(std::string& text) {
  FieldReader r(text, "character record");
  const uint16_t x = r.NextU16("x");
  const uint16_t y = r.NextU16("y");
  const uint8_t dir = r.NextU8("direction");
  const std::string name = r.NextShort(16, nullptr, "name");
  const std::string second = r.NextShort(16, nullptr, "second name");
  const uint16_t school = r.NextU16("school");
  const uint16_t org = r.NextU16("organisation");
  const uint16_t party = r.NextU16("party");
  const uint8_t face = r.NextU8("face");
  const uint8_t figure = r.NextU8("figure");
  const AppearanceBlock block = ReadAppearanceBlock(r.NextBytes(kAppearanceBlockSize, "appearance block"));
  // The name keeps the first 16 bytes of its short string, the length byte
  // among them: 15 bytes of text.
  Name = Tqm_ManManager::SanitizeName(name).substr(0, kRecordNameBytes);
  SecondName = second;
  SchoolNo = school;
  OrgId = org;
  PartyId = party;
  SetFace(face);
  SetFigure(figure);
  Dir = dir;
  // The position comes first: the followers the block brings stand at it.
  SetX(x);
  SetY(y);
  ApplyAppearanceBlock(block);
  // Comes after the block so that the call sees the finished character, and before the trim below,
  // which cuts the name the player record holds by then.
  StoreManInPlayer(*this);
  // The record's organisation name is a short string of up to 19 bytes.
  if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(Id) : nullptr)
    p->SetOrgName(p->GetOrgName().substr(0, kRecordOrgNameBytes));
  // Done at the very end: an exception further up leaves the text unconsumed.
  text.erase(0, kRecordSize);
}

void Tqm_Man::LoadAppearance(std::string& text) {
  // A cast under way ends first, also when the record is cut short.
  Casting = 0;
  FieldReader r(text, "appearance record");
  const uint16_t x = r.NextU16("x");
  const uint16_t y = r.NextU16("y");
  const uint8_t dir = r.NextU8("direction");
  const AppearanceBlock block = ReadAppearanceBlock(r.NextBytes(kAppearanceBlockSize, "appearance block"));
  Dir = dir;
  SetX(x);
  SetY(y);
  ApplyAppearanceBlock(block);
  // The names of the school and the organisation follow their tables: one
  // unknown when the record came may be known now, one the tables no
  // longer hold is gone.
  if (Tqm_Player* p = qm_PlayerManager ? qm_PlayerManager->Find(Id) : nullptr) {
    p->SetSectName(FactionManager ? FactionManager->NameOf(p->Sect) : std::string());
    p->SetOrgName(qm_OrgManager ? qm_OrgManager->NameOf(p->OrgId) : std::string());
  }
  text.erase(0, kAppearanceSize);
}

// Reads at fixed offsets instead of field after field, and from a view, so nothing is consumed.
void Tqm_Man::LoadFromMessage(std::string_view text) {
  const FieldReader r(text, "own character record");
  r.Span(0, kMessageRecordSize, "own character record");
  // A length byte followed by up to 16 bytes of text. The cap keeps a larger length byte from
  // running into the next field: the name at 4 ends with byte 20, just before the second name at
  // 21, which ends with byte 37, just before the map at 38.
  const auto shortAt = [&](size_t at, const char* field) {
    const size_t n = std::min<size_t>(r.U8(at, field), 16);
    return std::string(r.Span(at + 1, n, field));
  };
  const std::string name = shortAt(4, "name");
  const std::string second = shortAt(21, "second name");
  const uint16_t map = r.U16(38, "map");
  const uint16_t x = r.U16(42, "x");
  const uint16_t y = r.U16(46, "y");
  Name = Tqm_ManManager::SanitizeName(name);
  SecondName = second;
  if (Tqm_Player* p = qm_PlayerManager && Id != 0 ? qm_PlayerManager->Ensure(Id) : nullptr) {
    p->SetName(Name);
    p->SetNickname(SecondName);
  }
  X = x;
  Y = y;
  MapNo = map;
  if (map == 3345) {
    TransformFlag = 1;
    TransformFigure = 10102;
  }
  Dir = 4;
  SetAction(0, 0, 8, 100);
}

// The slots that ApplyAppearanceBlock fills as Worn[0], Worn[2] and Worn[5]: slot numbers count
// from 1, the array from 0.
void Tqm_Man::ClearWornItems() {
  for (int slot : {1, 3, 6}) ClearWornItem(slot);
}

// Sets up a throw that LeapStep then evaluates from StartTime. The arc is computed in the ground
// plane, not in map pixels, and height is negative upwards.
void Tqm_Man::Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x1 == X && y1 == Y) return;
  X = x0;
  Y = y0;
  TargetX = x1;
  TargetY = y1;
  StartX = x0;
  StartY = y0;
  StartTime = qm_NowTime;
  Dir = DirectionTo(x0, y0, x1, y1);
  Action = 4;
  // The child leaps along.
  if (HasChild && ChildManager) ChildManager->ChildJumpWithParent(static_cast<uint32_t>(Id), x1, y1);
  const WorldPoint w0 = ScreenToWorld(static_cast<float>(x0), static_cast<float>(y0));
  const WorldPoint w1 = ScreenToWorld(static_cast<float>(x1), static_cast<float>(y1));
  const float d = std::hypot(w1.X - w0.X, w1.Y - w0.Y);
  // Written as a negation so that a NaN distance lands here too; d is a divisor below.
  if (!(d > 0.0f)) {
    // No range in the ground plane: the throw has no arc; land at once.
    X = x1;
    Y = y1;
    Action = 0;
    return;
  }
  // Launch speed of a 60 degree throw with range d: 0.866 of it goes up and half of it along the
  // ground. For d = 100, v is about 0.961 and LeapVZ about -0.832; LeapStep's height is back at
  // zero after about 1040 time units, when the ground distance covered is 100.
  const float v = std::sqrt(0.008f * d / 0.866f);
  LeapVZ = -v * 1.732f / 2.0f;
  LeapVX = (w1.X - w0.X) * v / (2.0f * d);
  LeapVY = (w1.Y - w0.Y) * v / (2.0f * d);
  // This is a third of the flight, not the moment of the highest point: about 346 of 1040 for d =
  // 100. Pose switches the figure at this time.
  LeapRiseTime = static_cast<int32_t>(-2.0f * LeapVZ * 5.0f / 0.024f);
  LeapX0 = w0.X;
  LeapY0 = w0.Y;
}

// Computes the position from the time since the start instead of adding to the last one, so
// skipped frames do not bend the path.
void Tqm_Man::LeapStep() {
  const double t = static_cast<double>(qm_NowTime - StartTime);
  const double wx = LeapX0 + t * LeapVX / 5.0;
  const double wy = LeapY0 + t * LeapVY / 5.0;
  const double wz = t * LeapVZ / 5.0 + 0.004 * t * t / 25.0;
  // Positive height means below the ground, so the throw is over. At t = 0 the height is exactly 0
  // and the leap goes on. Taking the target itself avoids a landing that is off by rounding.
  if (wz > 0) {
    X = TargetX;
    Y = TargetY;
    Action = 0;
    return;
  }
  const WorldPoint s = WorldToScreen(static_cast<float>(wx), static_cast<float>(wy), static_cast<float>(wz));
  X = static_cast<int32_t>(s.X);
  Y = static_cast<int32_t>(s.Y);
  // Keeps X + Y even on the way: (101, 200) becomes (102, 200). Comparing with 0 also catches the
  // remainder -1 of a negative sum.
  if ((X + Y) % 2 != 0) X += 1;
}

int32_t Tqm_Man::Pose() const {
  int32_t pose = 7;
  // A leaping figure has the walking pose up to LeapRiseTime and falls back to 7 for the rest of
  // the flight.
  if (Action == 1 || (Action == 4 && static_cast<int64_t>(qm_NowTime - StartTime) <= LeapRiseTime)) pose = 1;
  if (Riding) pose = pose == 1 ? 8 : 9;
  return pose;
}
