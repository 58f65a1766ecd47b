// Movement and scene requests: walking with its distance field and the
// checkpoint map's race walk, position reports, group moves, marks and scene changes.
#include <cmath>

#include "base/qm_bytes.h"
#include "base/qm_frameclock.h"
#include "protocol/qm_msgsender.h"
#include "protocol/race_route.h"
#include "protocol/request_hooks.h"
#include "protocol/requests/move.h"

namespace {

// Distance between two points as the walk request carries it: 20000 when
// the squares overflow 32 bits or the root does not fit a word.
int32_t WalkDistance(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // Widening to 64 bits before subtracting keeps the difference of two extreme 32-bit coordinates
  // from overflowing.
  const int64_t dx = static_cast<int64_t>(x0) - x1, dy = static_cast<int64_t>(y0) - y1;
  // This bound comes before squaring: with both differences inside it, the sum of the squares
  // still fits a signed 64-bit integer.
  if (dx > 2147483647 || dx < -2147483647 || dy > 2147483647 || dy < -2147483647) return 20000;
  const int64_t sum = dx * dx + dy * dy;
  // A difference of 46340 squares to 2147395600 and passes, while 46341 gives 2147488281 and
  // yields 20000.
  if (dx * dx > 2147483647 || dy * dy > 2147483647 || sum > 2147483647) return 20000;
  // The floating-point root is only a first estimate; the two loops settle it on the exact whole
  // root, rounded down. A sum of 18 gives 4.
  auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(sum)));
  while (root * root > sum) --root;
  while ((root + 1) * (root + 1) <= sum) ++root;
  return root > 65535 ? 20000 : static_cast<int32_t>(root);
}

}  // namespace

// Sends a walk unless its target equals the last one sent, a memory shared with SendPosition. The
// distance field covers the ground between the character's position at the previous send and now,
// not the way from the start to the target.
void SendWalk(Tqm_MsgSender& sender, uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY) {
  if (toX == sender.LastSentX && toY == sender.LastSentY) return;
  const TOwnCharacterView own = requesthooks::OwnCharacter();
  const int32_t curX = own.X, curY = own.Y;
  // Must run before the origin and last target are overwritten below. LastSentX of -1 means
  // nothing was sent yet, so the distance is 0. With the origin at (100,100) and the character at
  // (103,104) it is 5.
  const int32_t distance = sender.LastSentX == -1 ? 0 : WalkDistance(sender.WalkOriginX, sender.WalkOriginY, curX, curY);
  sender.WalkOriginX = curX;
  sender.WalkOriginY = curY;
  sender.LastSentX = toX;
  sender.LastSentY = toY;
  Tqm_MsgText walk(0x06);
  walk.Word(fromX).Word(fromY).Word(toX).Word(toY).Word(distance);
  // The fourth accepted walk gets the extra byte 0x02 and restarts the count. Walks on the
  // checkpoint map count too, though this message is not the one sent there.
  if (++sender.WalkCount == 4) {
    sender.WalkCount = 0;
    walk.Byte(0x02);
  }
  if (!own.Present || own.MapNo != kCheckpointMap) {
    sender.Send(walk);
    return;
  }
  // The checkpoint map: the race's own walk request instead.
  sender.Send(Tqm_MsgText(0x9B, 0x2D).Word(fromX).Word(fromY).Word(toX).Word(toY));
  const TRaceProgressView race = requesthooks::RaceProgress();
  // Route and NextPoint count from 1, so this check must precede the table lookup, which subtracts
  // 1 from both.
  if (race.Route < 1 || race.Route > kRaceRouteCount || race.NextPoint < 1 || race.NextPoint > kRaceRoutePoints) return;
  const TRacePoint& point = RaceRoutes[race.Route - 1][race.NextPoint - 1];
  // The box always reaches 80 left of and 60 above the point; the caller gives the other two
  // sides. For a point at (1000,1000), inside(182, 128) accepts x 920 to 1182 and y 940 to 1128.
  const auto inside = [&](int32_t right, int32_t down) {
    return curX >= point.X - 80 && curX <= point.X + right && curY >= point.Y - 60 && curY <= point.Y + down;
  };
  // Reaching a point walks on from where the character stands.
  const auto walkOn = [&] {
    sender.Send(Tqm_MsgText(0x9B, 0x2D).Word(curX).Word(curY).Word(toX).Word(toY));
  };
  if (point.Kind == kRaceEndPoint) {
    // The end point counts only while OnRoute is set, and 0 is passed for that value below once it
    // is reached.
    if (!inside(242, 155) || !race.OnRoute) return;
    walkOn();
    sender.Send(Tqm_MsgText(0x9B, 0x2B));
    requesthooks::SetRaceProgress(race.NextPoint, 0);
    requesthooks::AddNote("已到达终点", 0);
  } else if (point.Kind >= 1 && point.Kind <= 12) {
    if (!inside(182, 128)) return;
    walkOn();
    // The number of the point just reached goes out before progress moves on: with NextPoint 3, 3
    // is sent and 4 is then set.
    sender.Send(Tqm_MsgText(0x9B, 0x2C).Word(race.NextPoint));
    requesthooks::AddNote("请前往下一点", 0);
    requesthooks::SetRaceProgress(static_cast<uint8_t>(race.NextPoint + 1), race.OnRoute);
  }
}

void SendPosition(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t facing) {
  // A position equal to the last sent target is dropped before the pending move is cancelled, so
  // that move stays in place.
  if (x == sender.LastSentX && y == sender.LastSentY) return;
  requesthooks::CancelPendingMove();
  // Resetting the origin as well makes the next walk measure its distance from this position.
  sender.LastSentX = sender.WalkOriginX = x;
  sender.LastSentY = sender.WalkOriginY = y;
  sender.Send(Tqm_MsgText(0x07, 0x01).Word(x).Word(y).Byte(facing));
}

namespace {
void AppendMembers(Tqm_MsgText& m, int32_t count, std::span<const MemberPos> list) {
  // The count may be smaller than the list, and then only the leading entries are sent. The check
  // runs before the first entry is added.
  if (count < 0 || static_cast<size_t>(count) > list.size()) RaiseRangeError();
  for (int32_t i = 0; i < count; ++i) m.DWord(list[i].id).Word(list[i].x).Word(list[i].y);
}
}  // namespace

void SendGroupPosition(Tqm_MsgSender& sender, uint16_t x, uint16_t y, uint8_t facing, int32_t count,
                       std::span<const MemberPos> members) {
  Tqm_MsgText m(0x07, 0x02);
  m.Word(x).Word(y).Byte(facing);
  AppendMembers(m, count, members);
  sender.Send(m);
}

void SendMark(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint8_t d) {
  Tqm_MsgText m(0x08);
  m.Serial(sender).Word(a).Word(b).Word(c).Byte(d);
  const uint32_t now = qm_NowTime;
  // Unsigned subtraction survives a clock wrap: from 0xFFFFFF00 to 0x100 gives 512. MarkTime moves
  // only when the extra byte is added, so marks in between do not postpone it.
  if (now - sender.MarkTime > 1800000u) {
    sender.MarkTime = now;
    m.Byte(0x01);
  }
  sender.Send(m);
}

void SendSceneLoaded(Tqm_MsgSender& sender, uint8_t value) { sender.Send(Tqm_MsgText(0x12).Byte(value)); }

void SendGroupMoves(Tqm_MsgSender& sender, int32_t count, std::span<const MemberPos> moves) {
  Tqm_MsgText m(0x2E);
  AppendMembers(m, count, moves);
  sender.Send(m);
}

void SendGroupCommand(Tqm_MsgSender& sender, uint16_t value, uint8_t kind, int32_t count,
                      std::span<const MemberPos> moves) {
  Tqm_MsgText m(0x2F);
  m.Serial(sender).Word(value).Byte(kind);
  AppendMembers(m, count, moves);
  sender.Send(m);
}

// Produces the same 0x2F message as SendGroupCommand.
void SendGroupCommand2(Tqm_MsgSender& sender, uint16_t value, uint8_t kind, int32_t count,
                       std::span<const MemberPos> moves) {
  SendGroupCommand(sender, value, kind, count, moves);
}

void SendNoticeBoardRequest(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x56, 0x01)); }
void SendPromptClosed(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x01).Serial(sender)); }
void SendRecoveryStepEnd(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x57, 0x02).Serial(sender)); }

void SendSceneChange(Tqm_MsgSender& sender, uint16_t a, uint16_t b, uint16_t c, uint8_t d) {
  // The serial closes this message, whereas in SendMark and SendGroupCommand it comes straight
  // after the code.
  sender.Send(Tqm_MsgText(0x5D).Word(a).Word(b).Word(c).Byte(d).Serial(sender));
}

void SendSceneReady(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x72)); }

// The words carry no count in front; an empty span sends the code alone.
void SendHunterChase(Tqm_MsgSender& sender, std::span<const uint16_t> words) {  // 0x82
  Tqm_MsgText m(0x82);
  for (uint16_t w : words) m.Word(w);
  sender.Send(m);
}

void SendHunterGiveUp(Tqm_MsgSender& sender, std::span<const uint16_t> words) {  // 0x83
  Tqm_MsgText m(0x83);
  for (uint16_t w : words) m.Word(w);
  sender.Send(m);
}

void SendResourceNpcClick(Tqm_MsgSender& sender, uint16_t number, uint16_t x, uint16_t y) {  // 0x31 0x7B
  sender.Send(Tqm_MsgText(0x31, 0x7B).Word(number).Word(x).Word(y));
}
void SendEventGameResult(Tqm_MsgSender& sender, uint16_t value1, uint16_t value2, uint16_t value3, uint8_t failed) {
  sender.Send(Tqm_MsgText(0x31, 0x7C).Word(value1).Word(value2).Word(value3).Byte(failed));
}

// The number comes last here, but first in SendResourceNpcClick.
void SendResourceNpcGather(Tqm_MsgSender& sender, uint16_t map, uint16_t x, uint16_t y, uint16_t number) {  // 0x31 0x33
  sender.Send(Tqm_MsgText(0x31, 0x33).Word(map).Word(x).Word(y).Word(number));
}

void SendMapGameNpcClick(Tqm_MsgSender& sender, uint8_t game, uint8_t value) {  // 0xD1 0x02
  sender.Send(Tqm_MsgText(0xD1, 0x02).Byte(game).Byte(value));
}

// Returns the message's bytes instead of sending them, so the caller decides when they go out.
std::string SpecialSceneNpcRequest(uint16_t number, uint16_t x, uint16_t y) {  // 0x31 0xBA
  return Tqm_MsgText(0x31, 0xBA).Word(number).Word(x).Word(y).Data();
}

void SendMaterialBoxTake(Tqm_MsgSender& sender) { sender.Send(Tqm_MsgText(0x31, 0x69)); }  // 0x31 0x69
