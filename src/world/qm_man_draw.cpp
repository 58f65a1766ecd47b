// Drawing a character: the figure with its marker and pose, the aura and the
// light-shadow pictures (the map view's figure pass onto the screen work
// picture), and the speech bubble, emote and name block (its overlay pass,
// through the widget canvas).
#include <algorithm>
#include <array>
#include <bitset>
#include <span>

#include "base/qm_frameclock.h"
#include "base/qm_textutil.h"
#include "gamedata/const_records.h"
#include "gamedata/const_texts.h"
#include "graphics/kernels.h"
#include "graphics/maskpics.h"
#include "graphics/memsur.h"
#include "graphics/qm_tpu_chin.h"
#include "graphics/wex_kfmanager.h"
#include "graphics/widgets/qm_canvas.h"
#include "protocol/qm_comm.h"
#include "protocol/qm_gameset.h"
#include "protocol/requests/combat.h"
#include "protocol/requests/sender.h"
#include "world/emote_texts.h"
#include "world/figure_canvas.h"
#include "world/figure_hover.h"
#include "world/home_figures.h"
#include "world/mainrole.h"
#include "world/mapview_hooks.h"
#include "world/npc_hooks.h"
#include "world/qm_car.h"
#include "world/qm_factionmanager.h"
#include "world/qm_horse.h"
#include "world/qm_man.h"
#include "world/qm_manmanager.h"
#include "world/qm_orgmanager.h"
#include "world/qm_playermanager.h"
#include "world/qm_role.h"
#include "world/social_hooks.h"

namespace {

const Tqm_Player* PlayerRecord(int32_t id) {
  return qm_PlayerManager ? qm_PlayerManager->Items(qm_PlayerManager->IndexOfId(id)) : nullptr;
}

constexpr const char* kTrades[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿", "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr const char* kRanks[10] = {"新手", "初学者", "见习生", "学徒", "好手", "高手", "专家", "名人", "大师", "宗师"};

int32_t DrawLine(int32_t x, int32_t y, uint16_t colour, int32_t wrap, int32_t step, std::string_view text) {
  return WidgetCanvas().DrawText(0, x, y, Tqm_Man::kMapTextMode, colour, 0, wrap, step, text, true);
}

// A two-byte blank at a name's ends, shown as A1 B7: the first 56 codes of
// the blank table (the last four are blanks only where a text is
// sanitized), held as one bit a code so that a character is answered by one
// test.
bool DisplayNameBlank(uint8_t lead, uint8_t trail) {
  static const std::bitset<65536> blanks = [] {
    std::bitset<65536> set;
    for (const uint16_t code : std::span(SpecialDoubleByteCodes).first<56>()) set.set(code);
    return set;
  }();
  return blanks.test(static_cast<size_t>(lead) << 8 | trail);
}

// The own ride (a scheduled cart or ferry) is seen from inside.
bool ManRideSeenFromInside() {
  bool scene = false;
  return MapViewHooks.RideSeenFromInside && MapViewHooks.RideSeenFromInside(scene);
}

// The own role's horse-race mode on the race map.
bool ManHorseRaceShown() {
  const Tqm_Man* own = OwnMan();
  return own && qm_Role1 && own->MapNo == Tqm_Man::kRaceMap && qm_Role1->Scene6457Flag;
}

}  // namespace

// ---- colours, names, markers -----------------------------------------------------

uint16_t Tqm_Man::NameColour() const {
  if (PkValue >= 1) return kRed;
  if (GoodEvil >= 351) return kWhite;
  if (GoodEvil < -350) return kCyan;
  return kYellow;
}

uint16_t Tqm_Man::BubbleNameColour() const {
  if (PkValue >= 1) return kRed;
  if (GoodEvil >= 1) return kWhite;
  if (GoodEvil == 0) return kYellow;
  return kCyan;
}

int32_t Tqm_Man::ActiveMarkers(std::array<uint8_t, 16>& out, bool full) const {
  int32_t n = 0;
  const auto add = [&](bool on, uint8_t kind) {
    if (on && n < 16) out[static_cast<size_t>(n++)] = kind;
  };
  static constexpr struct {
    uint8_t bit, kind;
  } kMarkBits[] = {{0, 2}, {1, 7}, {2, 3}, {3, 5}, {5, 1}, {6, 10}, {7, 4}};
  for (const auto& m : kMarkBits) add((MarkBits >> m.bit) & 1, m.kind);
  add(HideState & 0x40, 6);
  add(HideState & 0x80, 9);
  static constexpr uint8_t kExtraKinds[7] = {28, 24, 7, 1, 26, 27, 25};
  if (full)
    for (size_t i = 0; i < ExtraFlags.size(); ++i) add(ExtraFlags[i] != 0, kExtraKinds[i]);
  return n;
}

uint8_t Tqm_Man::ChooseMarker(bool full) {
  std::array<uint8_t, 16> list{};
  const int32_t n = ActiveMarkers(list, full);
  uint8_t marker = 0;
  if (n == 1) {
    marker = list[0];
  } else if (n > 1) {
    int32_t at = -1;
    for (int32_t i = 0; i < n; ++i)
      if (list[static_cast<size_t>(i)] == AuraKind) at = i;
    if (AuraKind == 0) {
      marker = list[0];
      AuraSwitchTime = qm_NowTime;
    } else if (qm_NowTime - AuraSwitchTime < 2001) {
      if (at >= 0) {
        marker = AuraKind;
      } else {
        marker = list[0];
        AuraSwitchTime = qm_NowTime;
      }
    } else {
      marker = list[static_cast<size_t>((at + 1) % n)];
      AuraSwitchTime = qm_NowTime;
    }
    AuraKind = marker;
  }
  return marker;
}

std::string Tqm_Man::GetDisplayName() const {
  std::string spare;
  return std::string(DisplayNameOf(PlayerRecord(Id), spare));
}

std::string_view Tqm_Man::DisplayNameOf(const Tqm_Player* p, std::string& spare) const {
  // The player record's name; a character the players table does not hold
  // yet shows the name its own record brought. A blank at either end is
  // shown otherwise (the name copied into spare first); a name without one
  // is shown as it stands.
  const std::string& source = p ? p->GetName() : Name;
  std::string* shown = nullptr;
  const auto edit = [&]() -> std::string& {
    if (!shown) shown = &(spare = source);
    return *shown;
  };
  // Only the first character and one that ends the name are marked: the
  // walk finds where the characters start. A lead byte without its trail
  // ends the walk, and the character before it does not end the name.
  const size_t len = source.size();
  size_t i = 0, last = 0;
  while (i < len) {
    const bool two = static_cast<uint8_t>(source[i]) > 127;
    if (two && i + 1 >= len) break;
    last = i;
    i += two ? 2 : 1;
  }
  const auto mark = [&](size_t at) {
    const auto b = static_cast<uint8_t>(source[at]);
    if (b <= 127) {
      if (IsBlankChar(1, b, 0)) edit()[at] = 10;
    } else if (DisplayNameBlank(b, static_cast<uint8_t>(source[at + 1]))) {
      std::string& name = edit();
      name[at] = static_cast<char>(0xA1);
      name[at + 1] = static_cast<char>(0xB7);
    }
  };
  if (i > 0) mark(0);
  if (i == len && last > 0) mark(last);
  // On the cross-server battle server the name says where the player
  // comes from: his server's name, cut as in narrow places.
  if (Commute && Commute->AlternateServer)
    edit() += " " + (SocialHooks.CutForNarrowPlace ? SocialHooks.CutForNarrowPlace(LobbyName) : LobbyName);
  return shown ? std::string_view(*shown) : std::string_view(source);
}

// ---- speech and emotes -------------------------------------------------------------

void Tqm_Man::Say(const std::string& text) {
  BubbleDx = -83;
  BubbleDy = -118;
  BubbleVisible = 1;
  BubbleTime = qm_NowTime;
  BubbleText = text;
}

std::string Tqm_Man::EmoteLine(uint8_t n, uint32_t targetId, uint32_t ownId) const {
  if (n >= kEmoteCount) return {};
  const EmoteTexts& t = EmoteTable[n];
  const std::string a = GetDisplayName();
  std::string b;
  if (const Tqm_Man* target = ManManager ? ManManager->FindMan(targetId) : nullptr) b = target->GetDisplayName();
  const auto doer = static_cast<uint32_t>(Id);
  std::string s;
  if (doer != ownId) {
    if (targetId == ownId) return a + std::string(t[6]);
    if (targetId == 0) return a + std::string(t[1]);
    if (targetId == doer) return a + std::string(t[8]);
    s = a + std::string(t[4]) + b + std::string(t[5]);
    if (n == 4) s += b + "的肩膀都哭湿了。";
    return s;
  }
  if (targetId == 0) return std::string(t[0]);
  if (targetId == ownId) return std::string(t[7]);
  return std::string(t[2]) + b + std::string(t[3]);
}

void Tqm_Man::ShowEmote(uint8_t n, uint32_t targetId) {
  if (n >= kEmoteCount) return;
  const std::string picture = (n < 9 ? "fce00" : "fce0") + std::to_string(n + 1);
  EmotePicture = WidgetCanvas().FindPicture(picture);
  EmoteFrames = (n < 16 || n == 22 || n == 25) ? 4 : 5;
  EmoteShown = 1;
  EmoteTime = qm_NowTime;
  const Tqm_Man* own = OwnMan();
  const std::string line = EmoteLine(n, targetId, own ? static_cast<uint32_t>(own->Id) : 0);
  if (!line.empty() && MapViewHooks.TalkLine) MapViewHooks.TalkLine(line, 7);
}

// ---- light-shadow effects ----------------------------------------------------------

bool Tqm_Man::StartFlashPic(uint32_t id, int32_t seconds) {
  for (TSingleFlashPicDraw& f : FlashPics)
    if (!f.IsEmpty() && f.GetId() == id) return f.Start(id, seconds);
  for (TSingleFlashPicDraw& f : FlashPics)
    if (f.IsEmpty()) return f.Start(id, seconds);
  return false;
}

bool Tqm_Man::ClearFlashPic(uint32_t id) {
  if (TSingleFlashPicDraw* f = FindFlashPic(id)) {
    f->Clear();
    return true;
  }
  return false;
}

TSingleFlashPicDraw* Tqm_Man::FindFlashPic(uint32_t id) {
  for (TSingleFlashPicDraw& f : FlashPics)
    if (!f.IsEmpty() && f.GetId() == id) return &f;
  return nullptr;
}

// ---- the figure pass ----------------------------------------------------------------

namespace {

// The timed effect of a character (an item's aura), after its figure: while
// EffectShown, the skill data manager's player of EffectPicture plays (its
// plain copy, speed grade 10) at the character (its map position while the
// own role rides a cart, on the deck of a character riding a ship while the
// ship sails) plus the offsets; EffectShown then stays set while
// EffectDuration ms have not passed since EffectStart.
void DrawManTimedEffect(Tqm_Man& m, int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (m.EffectShown && KFManager) {
    // Riding a cart the characters stand on the screen at their map
    // position; one riding a ship (his ship id set) stands at his deck
    // position while the ship sails.
    const bool cart = qm_Role1 && qm_Role1->FCarriageId != 0;
    const bool deck = !cart && m.RideOwnerId != 0 && ManManager && ManManager->Aboard;
    const int32_t x = cart ? m.X + m.EffectX : (deck ? m.DeckX : m.X) - originX + m.EffectX;
    const int32_t y = cart ? m.Y + m.EffectY : (deck ? m.DeckY : m.Y) - originY + m.EffectY;
    int32_t kind = 0;
    const int32_t index = KFManager->NewEffect(m.EffectPicture, kind, 0, 0);
    KFManager->SpeedGrade = 10;
    KFManager->PlayEffectSolid(x, y, x, y, index, 1, &dest);
  }
  m.EffectShown = qm_NowTime - m.EffectStart < m.EffectDuration ? 1 : 0;
}

}  // namespace

void Tqm_Man::Draw(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  // A passenger of a scheduled cart or ferry, or a character aboard a ship,
  // is drawn whole while the ride is seen from inside, on its deck while the
  // ship sails, else not at all: the vehicle is drawn in its place.
  // The cart asked once: nothing of the figure pass before its figure
  // changes what the character rides.
  const uint16_t cart = AboardShip ? 0 : RideCartId();
  if (!AboardShip && cart == 0) DrawFullRiding(originX, originY, dest, 0);
  else if (ManRideSeenFromInside()) DrawFullRiding(originX, originY, dest, AboardShip ? -1 : cart);
  else if (ManManager && ManManager->Aboard) DrawAboard(originX, originY, dest);
  DrawManTimedEffect(*this, originX, originY, dest);
}

std::array<uint16_t, 3> Tqm_Man::ShownItems() const {
  std::array<uint16_t, 3> items = VisibleItems();
  // Two schools carry their weapons only under their own weapon rule.
  if ((SchoolNo == 10 && CarryMark != 1) || (SchoolNo == 19 && CarryMark != 2)) items[0] = 0xFFFE;
  return items;
}

void Tqm_Man::DrawFull(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  DrawFullRiding(originX, originY, dest, -1);
}

void Tqm_Man::DrawFullRiding(int32_t originX, int32_t originY, Tqm_MemSur& dest, int32_t knownCart) {
  if (Id >= 100 && Id <= 400) SetFigure(250);
  if (AppearHold == 1 && this != OwnMan()) {
    if (qm_NowTime - AppearTime < 2000) return;
    AppearHold = 0;
    AppearTime = 0;
  }
  if ((HideState & 0x3F) == 10) return;
  const int32_t sx = X - originX, sy = Y - originY;
  // Without a mark bit, disguise mark or extra flag no marker is active:
  // the choice among them is made only when one is.
  uint8_t marker = 0;
  if (MarkBits != 0 || (HideState & 0xC0) != 0 || AnyFlagByte(ExtraFlags)) marker = ChooseMarker(true);
  if (Mark21) marker = 21;
  if (Mark22) marker = 22;
  // The night cloak in the second visible slot tints the figure until the
  // third double-hour.
  if (VisibleItems()[1] == 27068 && NpcDoubleHour() < 3) marker = 10;
  // The holder the players table shows in the title figure.
  if (Id != 0 && qm_PlayerManager && qm_PlayerManager->TitleFigureId == static_cast<uint32_t>(Id))
    SetFigure(Figure >= 128 ? 131 : 5);
  // The map view draws its characters at three quarters of their size;
  // the scenes of kinds 1, 6 and 8 at full size; other kinds no figure.
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  const bool small = kind == 0;
  // In leap mode the own character lights its leap range first, in its own
  // place of the draw order.
  if (small && ManManager && ManManager->LeapFlag && this == ManManager->OwnMan && !ManHorseRaceShown())
    ManManager->DrawLeapRange(originX, originY, dest);
  if ((HeadEffectFlags & kCouplePoseBit) && (small || kind == 1 || kind == 6 || kind == 8))
    DrawCoupleRing(originX, originY, dest);
  const bool race = small && ManHorseRaceShown();
  // On the race map the own character first shows the next checkpoint's
  // marker and the start line's horses.
  if (race && qm_Role1 && ManManager && this == ManManager->OwnMan) {
    qm_Role1->DrawAspectMarker(originX, originY, dest);
    qm_Role1->DrawAspectFigures(originX, originY, dest);
  }
  // The character is the object under the mouse on the drawn pixels of his
  // figure (a click picks him, an item or a body is dropped on him).
  DrawFigureUnderMouse(
      [&, originX, originY, sx, sy, marker, small, kind, race, knownCart] {
        if (race) DrawRaceRider(originX, originY, marker, dest);
        if (!race && !SkipFigure && (small || kind == 1 || kind == 6 || kind == 8)) {
          const int32_t place = Id >= 1 ? IndexInPlayerListC(static_cast<uint32_t>(Id)) : 0;
          // The player homes draw the scene's figures in their three-quarter forms.
          const bool smallFigure = small || ViewSmallSceneFigures();
          if (small && (knownCart >= 0 ? knownCart : RideCartId()) != 0) {
            // A passenger of a cart, drawn while its ride is seen from inside,
            // stands at full size in the cart's interior.
            ManFigureCanvas().Composite(false, sx, sy, GetFigure(), Pose(), Dir, Frame, ShownItems(), marker, dest);
          } else if (TransformFlag && TransformFigure) {
            // A whole look-code figure: standing is its action 2.
            const int32_t pose = Pose() == 7 ? 2 : Pose();
            ManFigureCanvas().Role(smallFigure, sx, sy, TransformFigure, pose, Dir, Frame, marker, dest);
          } else if (TransformFlag) {
            DrawTransformed(originX, originY, TransformFlag, Pose(), smallFigure, dest);
          } else if (place > 0) {
            DrawSpecialFigure(originX, originY, place, small ? 1 : 0, Pose(), dest);
          } else if (Casting && Action == 5) {
            // A casting character rises over its circle; the marks around it follow.
            if (smallFigure) DrawTeleportCast2(originX, originY, dest);
            else DrawTeleportCast(originX, originY, dest);
          } else if (smallFigure) {
            DrawByFigure2(originX, originY, ShownItems(), Pose(), marker, dest);
          } else {
            DrawByFigure(originX, originY, ShownItems(), Pose(), marker, dest);
          }
        }
      },
      this);
  if (small || kind == 1 || kind == 6 || kind == 8) DrawTitleOverlays(originX, originY, !small, dest);
  if (qm_Role1 && ManManager && this == ManManager->OwnMan) qm_Role1->PillTimersTick(MapNo);
  if (KongfuEffect) DrawKongfuPictures(originX, originY, dest);
  if (HeadEffectFlags & kGlowMarkBit) DrawHeadGlow(originX, originY, dest);
  // The aura of levels 1..4 and the aura effects of the set pill marks;
  // most characters show neither, told here without a call.
  if (AuraLevel >= 1 && AuraLevel <= 4) DrawAura(originX, originY, dest);
  if (HasPillMark()) DrawAuraEffects(originX, originY, dest);
  // An empty slot draws nothing: asked inline, not in a call for each.
  for (TSingleFlashPicDraw& f : FlashPics)
    if (!f.IsEmpty()) f.Draw(X, Y, originY, originX, dest);
}

void Tqm_Man::DrawRaceRider(int32_t originX, int32_t originY, int32_t marker, Tqm_MemSur& dest) {
  const int32_t pose = Pose();
  const bool walking = pose == 1 || pose == 8;
  if (!walking && pose != 7 && pose != 9) return;
  // The merchants' figures ride the race's own horse in a rider's figure
  // (their own figure comes back after the draw); everyone else rides the
  // horse of his place in the race table, or is not drawn.
  const uint8_t figure = Figure;
  int32_t horse = 20581;
  if ((Figure >= 11 && Figure <= 18) || (Figure >= 138 && Figure <= 145)) {
    SetFigure(Figure >= 128 ? 128 : 1);
  } else {
    const Tqm_Role::RaceEntry* entry = nullptr;
    for (size_t k = 1; k < qm_Role1->RaceEntries.size(); ++k)
      if (Id != 0 && qm_Role1->RaceEntries[k].RiderId == Id) entry = &qm_Role1->RaceEntries[k];
    if (!entry || entry->Place >= gamedata::HorseKinds.size()) return;
    horse = gamedata::HorseKinds[entry->Place].bodyCode;
  }
  // The horse at full size, its rider at three quarters above it.
  ManFigureCanvas().Role(false, X - originX, Y - originY, horse, walking ? 1 : 2, Dir, Frame, 0, dest);
  DrawByFigure2(originX, originY + 20, ShownItems(), walking ? 8 : 9, marker, dest);
  SetFigure(figure);
}

void Tqm_Man::DrawAura(int32_t originX, int32_t originY, Tqm_MemSur& dest) const {
  if (AuraLevel < 1 || AuraLevel > 4 || !dest.Pixels) return;
  const Tqm_PlainPic* pic = MaskPicture(static_cast<int>(AuraLevel), Frame % 2);
  if (!pic || !pic->Pixels) return;
  const int32_t x = X - originX - pic->Width / 2, y = Y - originY - pic->Height / 2;
  const Tqm_MemSur::Clip c = dest.ClipWhole(x, y, *pic);
  if (c.Empty()) return;
  // The aura lies on the scene's colours, not on a light map: it adds its
  // glow. The signed brightest-of blend of the light masks would put the
  // picture's dark pixels over every colour whose top bit is set (a red of
  // 16 or more), a black box around the character.
  BlitAddKeyed(pic->Pixels, dest.Pixels, &c.src, c.dstX, c.dstY, 0, pic->Pitch, dest.Pitch);
}

// ---- the overlay pass -------------------------------------------------------------

int32_t Tqm_Man::BubbleHeightOf(std::string_view text) {
  const int32_t h = BubbleHeight(text.size());
  if (!ChineseFont) return h;
  return std::max(h, ChineseFont->TextLines(text, 0, kBubbleTextWidth) * kBubbleLineStep + 30);
}

void Tqm_Man::KeepBubbleOnScreen(int32_t& x, int32_t& y, int32_t w, int32_t h) {
  x = std::max(0, std::min(x, kScreenWidth - w));
  y = std::max(0, std::min(y, kScreenHeight - h));
}

void Tqm_Man::DrawBubble(int32_t originX, int32_t originY) {
  if ((HideState & 0x3F) == 10) return;
  // Riding a cart seen from outside, no bubble shows; seen from inside the
  // passengers of a cart up to 499 (and from 700) stand on the screen.
  const int32_t ownCart = qm_Role1 ? qm_Role1->FCarriageId : 0;
  const bool inside = ManRideSeenFromInside();
  if (ownCart != 0 && !inside) return;
  const int32_t sx = X - originX, sy = Y - originY;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  if (!BubbleText.empty()) {
    int32_t bx = sx + BubbleDx, by = sy + BubbleDy;
    if (ownCart != 0) {
      const bool scrolls = ownCart >= 500 && ownCart <= 699;
      bx = X + BubbleDx - (scrolls ? originX : 0);
      by = Y + BubbleDy - (scrolls ? originY : 0);
    } else if (qm_Role1 && qm_Role1->FShipId != 0 && ManManager && ManManager->Aboard) {
      // Sailing: the speakers stand on the deck.
      bx = DeckX + BubbleDx - originX;
      by = DeckY + BubbleDy - originY;
    }
    const int32_t h = BubbleHeightOf(BubbleText);
    KeepBubbleOnScreen(bx, by, kBubbleWidth, h);
    canvas.FillRect(TRect{bx, by, bx + kBubbleWidth, by + h}, 0x8C71);
    canvas.FillRect(TRect{bx + 1, by + 1, bx + kBubbleWidth - 1, by + h - 1}, 0x10A3);
    const Tqm_Player* p = PlayerRecord(Id);
    DrawLine(bx + 10, by + 8, BubbleNameColour(), 128, 18, p ? p->GetName() : Name);
    DrawLine(bx + 6, by + 26, kWhite, kBubbleTextWidth, kBubbleLineStep, BubbleText);
  }
  if (FaceAnimStart) {
    FaceAnimStart = 0;
    FaceAnimOn = 1;
    FaceAnimTime = qm_NowTime;
  }
  if (FaceAnimOn) {
    if (qm_NowTime - FaceAnimTime > 15000) {
      FaceAnimOn = 0;
    } else {
      const int32_t frame = static_cast<int32_t>(((qm_NowTime - FaceAnimTime) / 200) & 3);
      const int32_t pic = canvas.FindPicture("ptface1");
      if (pic >= 0) canvas.DrawPictureRect(pic, sx - 50, sy - 200, TRect{frame * 88, 0, frame * 88 + 88, 88}, true);
    }
  }
}

void Tqm_Man::DrawStallSign(int32_t originX, int32_t originY) {
  if ((StatusFlags1 & 8) == 0 || StallSentenceCount == 0) return;
  const int32_t sx = StallX - originX, sy = StallY - originY;
  if (sx < -200 || sx > 1000 || sy < -120 || sy > 720) return;
  const bool right = sx >= 400;
  const uint8_t kind = ViewSceneKind();
  const int32_t y = kind == 0 ? sy - 140 : kind == 1 ? sy - 155 : sy;
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t pic = canvas.FindPicture(right ? "vendor03" : "vendor04");
  if (pic >= 0) canvas.DrawPicture(pic, right ? sx - 135 : sx + 15, y, true);
  if (qm_NowTime - StallLineTime > 3000) {
    StallLineTime = qm_NowTime;
    StallLine = StallLine >= 4 ? 0 : static_cast<uint8_t>(StallLine + 1);
    for (int k = 0; k < 5; ++k) {
      const auto at = static_cast<uint8_t>((StallLine + k) % 5);
      if (StallSentences[at].empty()) continue;
      StallLine = at;
      break;
    }
  }
  DrawLine(right ? sx - 125 : sx + 37, y + 15, StallColour, 100, 25, StallSentences[StallLine < 5 ? StallLine : 0]);
}

void Tqm_Man::DrawHeadEffects(int32_t originX, int32_t originY) {
  if (HeadEffectFlags & kYearMarkBit) DrawYearMark(originX, originY);
  if (HeadEffectFlags & kCouplePoseBit) DrawPoseName(originX, originY);
  if (HeadEffectFlags & kMartialMarkBit) DrawMartialMark(originX, originY);
  if (!EmoteShown) return;
  if (qm_NowTime - EmoteTime >= 4001) {
    EmoteShown = 0;
    return;
  }
  if ((HideState & 0x3F) == 10 || EmotePicture < 0 || EmoteFrames == 0) return;
  // Aboard a cart the emote shows only from inside, over a cart up to 500
  // on the screen.
  const uint16_t cart = RideCartId();
  const bool inside = cart != 0 && ManRideSeenFromInside();
  if (cart != 0 && !inside) return;
  const bool onScreen = inside && cart <= 500;
  const int32_t ex = X - (onScreen ? 0 : originX) - 50, ey = Y - (onScreen ? 0 : originY) - 200;
  const int32_t frame = static_cast<int32_t>(((qm_NowTime - EmoteTime) / 120) % EmoteFrames);
  WidgetCanvas().DrawPictureRect(EmotePicture, ex, ey, TRect{frame * 88, 0, frame * 88 + 88, 88}, true);
}

// ---- head effects -------------------------------------------------------------------

namespace {

// The head effect's frame of this draw: a step when its time has come, the
// frames counted round.
int32_t StepHeadEffectFrame(Tqm_Man& m, int32_t frames) {
  if (qm_NowTime - m.HeadEffectStart > m.HeadEffectDelay * m.HeadEffectStep) {
    ++m.HeadEffectStep;
    m.HeadEffectFrame = static_cast<uint8_t>((m.HeadEffectFrame + 1) % frames);
  }
  return m.HeadEffectFrame % frames;
}

}  // namespace

void Tqm_Man::DrawClippedAdditive(const Tqm_MemSur& picture, int32_t x, const TRect& frame, int32_t y) {
  if (!picture.Pixels) return;
  const int32_t left = std::max(x, 0), top = std::max(y, 0);
  const int32_t right = std::min(x + frame.Right - frame.Left, 800), bottom = std::min(y + frame.Bottom - frame.Top, 490);
  if (right <= left || bottom <= top) return;
  const TRect part{frame.Left + left - x, frame.Top + top - y, frame.Left + right - x, frame.Top + bottom - y};
  WidgetCanvas().DrawMemAdditive(left, top, picture, part);
}

void Tqm_Man::DrawYearMark(int32_t originX, int32_t originY) {
  if (qm_NowTime - HeadEffectStart >= 15001) {
    HeadEffectFlags &= static_cast<uint8_t>(~kYearMarkBit);
    return;
  }
  const int32_t frame = StepHeadEffectFrame(*this, 15);
  if (!ManManager || HeadEffectKind < 1 || HeadEffectKind > 2) return;
  DrawClippedAdditive(ManManager->YearPictures[HeadEffectKind - 1], X - originX - 50,
                      TRect{0, frame * 110, 100, frame * 110 + 110}, Y - originY - 100);
}

void Tqm_Man::DrawMartialMark(int32_t originX, int32_t originY) {
  if (qm_NowTime - HeadEffectStart >= 10001) {
    HeadEffectFlags &= static_cast<uint8_t>(~kMartialMarkBit);
    return;
  }
  // Frame side, frame count and the offset of each kind's picture.
  static constexpr struct {
    int32_t side, frames, dx, dy;
  } kKinds[4] = {{150, 10, -75, -110}, {150, 10, -75, -110}, {230, 16, -130, -140}, {200, 14, -100, -120}};
  if (HeadEffectKind < 1 || HeadEffectKind > 4) return;
  const auto& k = kKinds[HeadEffectKind - 1];
  const int32_t frame = StepHeadEffectFrame(*this, k.frames);
  if (!ManManager) return;
  DrawClippedAdditive(ManManager->MartialPictures[HeadEffectKind - 1], X - originX + k.dx,
                      TRect{0, frame * k.side, k.side, frame * k.side + k.side}, Y - originY + k.dy);
}

void Tqm_Man::DrawHeadGlow(int32_t originX, int32_t originY, Tqm_MemSur& dest) {
  if (qm_NowTime - HeadEffectStart > HeadEffectDelay) {
    HeadEffectFrame = static_cast<uint8_t>(HeadEffectFrame >= 13 ? 0 : HeadEffectFrame + 1);
    HeadEffectStart = qm_NowTime;
  }
  const uint8_t kind = MapViewHooks.SceneKind ? MapViewHooks.SceneKind() : 0;
  int32_t dy = 0;
  if (kind == 1 || kind == 6) dy = -120;
  else if (kind == 0 || kind == 8) dy = -105;
  else return;
  if (!ManManager || !ManManager->GlowPicture.Pixels || !dest.Pixels) return;
  const int32_t f = HeadEffectFrame;
  dest.DrawAdditiveRect(X - originX - 75, Y - originY + dy, ManManager->GlowPicture, TRect{0, f * 150, 150, f * 150 + 150},
                        true);
}

void Tqm_Man::DrawOrgMedals(uint16_t org, int32_t baseX, int32_t baseY) {
  if (org == 0 || !qm_OrgManager) return;
  // Holders 5 down to 1 with badges 5..1, then the sea headquarters' holder
  // with badge 9.
  std::array<int, 6> badges{};
  int n = 0;
  for (int h = 5; h >= 1; --h)
    if (qm_OrgManager->HqHolders[static_cast<size_t>(h - 1)] == org) badges[static_cast<size_t>(n++)] = h;
  if (qm_OrgManager->SeaHqOrgId == org) badges[static_cast<size_t>(n++)] = 9;
  if (n == 0) return;
  static constexpr int32_t kMedalRise[7] = {0, 74, 92, 92, 110, 110, 128};
  static constexpr struct {
    int32_t dx, dy;
  } kMedalPlace[7] = {{0, 0}, {-28, -78}, {-5, -78}, {14, -60}, {-50, -60}, {30, -42}, {-71, -42}};
  const int32_t medalY = baseY - kMedalRise[n];
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int i = 0, place = n; i < n; ++i, --place) {
    const int32_t picture = canvas.FindPicture(Tqm_OrgManager::kBadgeNames[static_cast<size_t>(badges[static_cast<size_t>(i)] - 1)]);
    if (picture >= 0)
      canvas.DrawPicture(picture, baseX + kMedalPlace[place].dx, medalY + kMedalPlace[place].dy, true);
  }
}

void Tqm_Man::GmWatchLine(const std::function<void(uint16_t, std::string_view)>& line) {
  // The watch runs for the game masters' own numbers while the names are
  // off (only the block of the character under the mouse is drawn): a
  // character in disguise state 2 is watched, the battle screen asked for
  // its value once, and the value shows while the battle screen holds it;
  // any other character ends the watch.
  const Tqm_Man* own = OwnMan();
  const int32_t ownId = own ? own->Id : -1;
  const bool watcher = (ownId >= 90 && ownId <= 400) || (ownId >= 4 && ownId <= 6) || ownId == 1020 || ownId == 1069;
  if (!watcher || !ManManager || !qm_GameSet || qm_GameSet->ShowNames()) return;
  int32_t& watched = ManManager->GmWatchedId;
  if ((HideState & 0x3F) != 2) {
    watched = 0;
    return;
  }
  if (watched != Id && this != own) {
    watched = Id;
    if (qm_MsgSender) SendPlayerValueQuery(*qm_MsgSender, 2, Id);
  }
  const uint32_t value = MapViewHooks.WatchedValue ? MapViewHooks.WatchedValue() : 0;
  if (watched == Id && value != 0) line(kYellow, "第 " + std::to_string(value) + " 驹初");
}

void Tqm_Man::DrawNameBlock(int32_t originX, int32_t originY) {
  if (SkipFigure || (HideState & 0x3F) == 10) return;
  const bool sailing = AboardShip && ManManager && ManManager->Aboard;
  const int32_t x = (sailing ? DeckX : X) - originX - 40;
  int32_t y = (sailing ? DeckY : Y) - originY - 118;
  // The medals stand above the base point whatever lines come before them.
  const int32_t baseY = y + 118;
  // Each line drawn takes its 18 pixels, an empty one too (a player
  // without a second name keeps his name where it stands for one with it).
  const auto line = [&](uint16_t colour, std::string_view text) {
    if (!text.empty()) DrawLine(x, y, colour, 200, 15, text);
    y += 18;
  };
  const Tqm_Player* p = PlayerRecord(Id);
  // The name comes last: the font is asked now for what draws it again.
  if (ChineseFont) ChineseFont->PrefetchKept(p ? p->GetName() : Name);
  const Tqm_PlayerManager* pm = qm_PlayerManager;
  const auto id = static_cast<uint32_t>(Id);
  if (GmFlag) {
    GmWatchLine(line);
    // Game masters see every character's id.
    line(kYellow, std::to_string(Id));
  }
  if (pm && Id != 0 && pm->SchoolSpecialId == id) line(IsInPlayerListA(id) ? kCyan : kOrange, "自创第一人");
  if (pm && Id != 0) {
    static constexpr const char* kWorldTitles[3] = {"武林盟主", "武林霸主", "武林少主"};
    for (size_t i = 0; i < 3; ++i)
      if (pm->TitleHolders1[i] == id) line(kOrange, kWorldTitles[i]);
    // The player the team battle marks.
    if (pm->MarkedPlayerId == Id) line(kOrange, "战神");
  }
  // The organisation: the medals of the headquarters it holds, the first
  // one's mark (or its words) and name first.
  const uint16_t org = p ? p->OrgId : OrgId;
  DrawOrgMedals(org, x + 40, baseY);
  // Drawn from the record's (or the organisation table's) name itself, not
  // a copy: its bytes stay where the font found them the frame before.
  std::string_view orgName = p ? std::string_view(p->GetOrgName()) : std::string_view();
  if (orgName.empty() && org && qm_OrgManager)
    if (const Tqm_Organization* o = qm_OrgManager->FindOrg(org)) orgName = o->Name;
  const bool firstOrg = org != 0 && qm_OrgManager && qm_OrgManager->FirstOrgId == org;
  if (firstOrg) {
    Tqm_WidgetCanvas& canvas = WidgetCanvas();
    const int32_t mark = canvas.FindPicture("org1st");
    if (mark < 0) {
      line(kOrange, "天下第一帮");
    } else {
      canvas.DrawPicture(mark, x, y, true);
      y += 20;
    }
    if (!orgName.empty()) line(kRed, orgName);
  }
  if (Id != 0 && SocialHooks.RankingHolderPlayer && SocialHooks.RankingHolderPlayer() == Id) line(kYellow, "群雄之首");
  // The school: a school's name, or the player's own sect and its title,
  // with the player's post in it.
  if (SchoolNo != 0) {
    std::string school;
    if (SchoolNo < 100) {
      if (SchoolNo >= 10 && SchoolNo <= 41) school = gamedata::SchoolNames[SchoolNo - 10];
    } else if (p) {
      // Across servers the school's name comes from its server's page of
      // the lobby's table.
      std::string crossName;
      const bool cross = LobbyPage >= 1 && LobbyPage <= 200 && SocialHooks.CrossServerSchoolName &&
                         SocialHooks.CrossServerSchoolName(LobbyPage, SchoolNo, crossName);
      school = (cross ? crossName : p->GetSectName()) + " " + p->GetSectTitle();
    }
    if (FactionManager) school += FactionManager->GetSchoolTitle(id, Figure);
    line(kGreen, school);
  }
  // An organisation the block has no name for has no line.
  if (!firstOrg && !orgName.empty()) line(kRed, orgName);
  if (CraftTitle >= 1 && CraftTitle <= 110 && qm_GameSet && qm_GameSet->ShowWorkTitles())
    line(kOrange, std::string(kTrades[(CraftTitle - 1) / 10]) + kRanks[(CraftTitle - 1) % 10]);
  line(NameColour(), p ? p->SecondName : SecondName);
  // A player past the meridian stage has his name in dark purple, one past
  // the third transformation in blue.
  uint16_t nameColour = NameColour();
  if (p && p->MeridianMark) nameColour = kDarkPurple;
  if (p && p->ThirdTransformMark) nameColour = kBlue;
  std::string spare;
  line(nameColour, DisplayNameOf(p, spare));
  DrawRaceLines(x, y);
}

void Tqm_Man::NameBlocksAhead(const std::vector<Tqm_Man*>& men, size_t i) {
  const Tqm_PlayerManager* pm = qm_PlayerManager;
  if (!pm) return;
  const size_t n = men.size();
  if (i + 3 < n) pm->PrefetchIdCell(men[i + 3]->Id);
  if (i + 2 < n) pm->PrefetchSlotOfId(men[i + 2]->Id);
  if (i + 1 < n)
    if (const Tqm_Player* p = pm->Find(men[i + 1]->Id)) {
      Tqm_Chinese::PrefetchLine(reinterpret_cast<const char*>(&p->Name));
      Tqm_Chinese::PrefetchLine(reinterpret_cast<const char*>(&p->OrgId));
    }
}

uint16_t Tqm_Man::RideCartId() const {
  if (this == OwnMan() && qm_Role1) return qm_Role1->FCarriageId;
  return CarHooks.RidingCart ? CarHooks.RidingCart(*this) : 0;
}

void Tqm_Man::DrawNameBlockOnBoard(int32_t originX, int32_t originY) {
  if ((HideState & 0x3F) == 10) return;
  uint16_t cart = RideCartId();
  if (cart == 0 && qm_Role1) cart = qm_Role1->FCarriageId;
  const bool onScreen = cart <= 500;
  const int32_t baseX = X - (onScreen ? 0 : originX) - 40;
  const int32_t baseY = Y - (onScreen ? 0 : originY) - 118;
  const Tqm_Player* p = PlayerRecord(Id);
  const uint16_t org = p ? p->OrgId : OrgId;
  // The headquarters 8 down to 1 the organisation holds, with their badges.
  std::array<int, 8> badges{};
  int n = 0;
  if (org != 0 && qm_OrgManager)
    for (int h = 8; h >= 1; --h)
      if (qm_OrgManager->HqHolders[static_cast<size_t>(h - 1)] == org) badges[static_cast<size_t>(n++)] = h;
  int32_t y = baseY - (n == 0 ? 74 : n <= 2 ? 92 : 110);
  static constexpr struct {
    int32_t dx, dy;
  } kBoardMedalPlace[6] = {{0, 0}, {-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}};
  Tqm_WidgetCanvas& canvas = WidgetCanvas();
  for (int i = 0, place = n; i < n; ++i, --place) {
    if (place > 5) continue;  // five places around the block
    const int32_t picture =
        canvas.FindPicture(Tqm_OrgManager::kBadgeNames[static_cast<size_t>(badges[static_cast<size_t>(i)] - 1)]);
    if (picture >= 0) canvas.DrawPicture(picture, baseX + kBoardMedalPlace[place].dx, y + kBoardMedalPlace[place].dy, true);
  }
  // As over the map, an empty second name keeps its line.
  const auto line = [&](uint16_t colour, std::string_view text) {
    if (!text.empty()) DrawLine(baseX, y, colour, 200, 15, text);
    y += 18;
  };
  if (GmFlag) line(kYellow, std::to_string(Id));
  if (SchoolNo >= 10 && SchoolNo <= 41) {
    std::string school(gamedata::SchoolNames[SchoolNo - 10]);
    if (FactionManager) school += FactionManager->GetSchoolTitle(static_cast<uint32_t>(Id), Figure);
    line(kGreen, school);
  }
  std::string orgName = p ? p->GetOrgName() : std::string();
  if (orgName.empty() && org && qm_OrgManager) orgName = qm_OrgManager->NameOf(org);
  if (!orgName.empty()) line(kRed, orgName);
  if (CraftTitle >= 1 && CraftTitle <= 110 && qm_GameSet && qm_GameSet->ShowWorkTitles())
    line(kOrange, std::string(kTrades[(CraftTitle - 1) / 10]) + kRanks[(CraftTitle - 1) % 10]);
  line(NameColour(), p ? p->SecondName : SecondName);
  std::string spare;
  line(NameColour(), DisplayNameOf(p, spare));
}

void Tqm_Man::DrawRaceLines(int32_t x, int32_t y) const {
  // The horse race: under a rider's name the horse it rides (the race
  // table's entry gives its horse kind); the own rider also sees whether
  // it sprints and its speed.
  const Tqm_Man* own = OwnMan();
  const Tqm_Role* role = qm_Role1;
  if (!ManHorseRaceShown() || Id == 0) return;
  for (size_t k = 1; k < role->RaceEntries.size(); ++k) {
    const Tqm_Role::RaceEntry& e = role->RaceEntries[k];
    if (e.RiderId != Id) continue;
    if (e.Place >= gamedata::HorseKinds.size()) return;
    std::string horse(gamedata::HorseKinds[e.Place].name);
    if (this != own) {
      DrawLine(x, y, kYellow, 300, 15, horse);
      return;
    }
    if (role->Sprinting) horse += " (状态:冲刺)";
    DrawLine(x, y, kYellow, 300, 15, horse);
    y += 18;
    // The speed bar: ten pixels a step of speed.
    const int32_t speed = std::min<int32_t>(e.Speed, kRaceTopSpeed);
    WidgetCanvas().FillRect(TRect{x, y + 4, x + 10 * speed, y + 10}, kCyan);
    y += 18;
    DrawLine(x, y, kCyan, 200, 15, "Speed:" + std::to_string(e.Speed) + "/10");
    return;
  }
}

// ---- the marker pass ----------------------------------------------------------------

void Tqm_Man::ShowBattleMark() {
  BattleMark = 1;
  BattleMarkTime = qm_NowTime;
  BattleMarkPicture = WidgetCanvas().FindPicture("FGT002");
}

void Tqm_Man::DrawBattleMark(int32_t originX, int32_t originY) {
  if (!BattleMark) return;
  if (qm_NowTime - BattleMarkTime >= 8001) {
    BattleMark = 0;
    return;
  }
  if ((HideState & 0x3F) == 10 || BattleMarkPicture < 0) return;
  const int32_t frame = static_cast<int32_t>(((qm_NowTime - BattleMarkTime) / 120) % 6);
  WidgetCanvas().DrawPictureRect(BattleMarkPicture, X - originX - 40, Y - originY - 140,
                                 TRect{frame * 80, 0, frame * 80 + 80, 40}, true);
}
