// Game tables (code 0x98): the lobby's requests, the set-up of a table, and
// the moves, requests and answers of the Go and five-in-a-row boards.
#include "base/qm_bytes.h"
#include "base/qm_wipe.h"
#include "protocol/qm_msgsender.h"

namespace {

Tqm_MsgText TableMsg(int32_t sub) { return Tqm_MsgText(0x98, sub); }

// A table pass on the wire: 6 bytes, cut or padded with spaces.
std::string TablePass6(std::string_view pass) {
  std::string padded(pass.substr(0, 6));
  padded.resize(6, ' ');
  return padded;
}

constexpr size_t kTableNoteMax = 100;

}  // namespace

void Tqm_MsgSender::SendTablePage(uint8_t gameKind, uint8_t page) {
  Send(TableMsg(0x16).Byte(gameKind).Byte(page));
}

void Tqm_MsgSender::SendTableLeaveSeat(uint8_t gameKind, uint8_t table) {
  Send(TableMsg(0x18).Byte(gameKind).Byte(table));
}

void Tqm_MsgSender::SendTableJoin(uint8_t gameKind, uint8_t table) { Send(TableMsg(0x1A).Byte(gameKind).Byte(table)); }

// The pass is sent as typed (no conversion); every copy of it is wiped once
// the message is queued.
void Tqm_MsgSender::SendTableJoinPrivate(uint8_t gameKind, uint8_t table, std::string_view pass) {
  std::string padded = TablePass6(pass);
  Tqm_MsgText m = TableMsg(0x1A).Byte(gameKind).Byte(table).Rest(padded);
  WipeText(padded);
  Send(m);
  m.Wipe();
}

void Tqm_MsgSender::SendTableStart(uint8_t gameKind, uint8_t table) { Send(TableMsg(0x1B).Byte(gameKind).Byte(table)); }

void Tqm_MsgSender::SendTableClose(uint8_t gameKind, uint8_t table) { Send(TableMsg(0x1C).Byte(gameKind).Byte(table)); }

void Tqm_MsgSender::SendTableSetup(uint8_t gameKind, uint8_t table, std::string_view pass, uint8_t time,
                                   std::string_view note) {
  if (note.size() > kTableNoteMax) RaiseRangeError();
  std::string padded = TablePass6(pass);
  Tqm_MsgText m = TableMsg(0x19).Byte(gameKind).Byte(table).Rest(padded).Byte(time).Rest(note);
  WipeText(padded);
  Send(m);
  m.Wipe();
}

void Tqm_MsgSender::SendTableStake(uint8_t gameKind, uint8_t table, uint8_t currency, uint32_t stake) {
  Send(TableMsg(0xC1).Byte(gameKind).Byte(table).Byte(currency).Long(stake));
}

void Tqm_MsgSender::SendChessMjStake(uint8_t table, uint8_t choice, uint8_t currency) {
  Send(TableMsg(0xB6).Byte(table).Byte(choice).Byte(currency));
}

void Tqm_MsgSender::SendPokerStake(uint8_t table, uint8_t choice, uint8_t currency) {
  Send(TableMsg(0xBC).Byte(table).Byte(choice).Byte(currency));
}

void Tqm_MsgSender::SendBoardLeave(uint8_t table) { Send(TableMsg(0xBE).Byte(table).Byte(3)); }

void Tqm_MsgSender::SendBoardSceneLeave() { Send(TableMsg(0x16).Byte(5).Byte(0)); }

// ---- the Go board ------------------------------------------------------------------

void Tqm_MsgSender::SendGoPlace(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y) {
  Send(TableMsg(0x50).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y));
}

void Tqm_MsgSender::SendGoPass(uint8_t table, uint8_t seat) { Send(TableMsg(0x51).Byte(table).Byte(seat)); }

void Tqm_MsgSender::SendGoRequest(uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer) {
  Send(TableMsg(0x52).Byte(table).Byte(seat).Byte(kind).Byte(answer));
}

void Tqm_MsgSender::SendGoAgain(uint8_t table, uint8_t choice) { Send(TableMsg(0x53).Byte(table).Byte(choice)); }

// ---- the five-in-a-row board -------------------------------------------------------

void Tqm_MsgSender::SendGoBangPlace(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y) {
  Send(TableMsg(0x6E).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y));
}

void Tqm_MsgSender::SendGoBangRequest(uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer) {
  Send(TableMsg(0x6F).Byte(table).Byte(seat).Byte(kind).Byte(answer));
}

void Tqm_MsgSender::SendGoBangAgain(uint8_t table, uint8_t choice) { Send(TableMsg(0x70).Byte(table).Byte(choice)); }

void Tqm_MsgSender::SendGoBangFive(uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y,
                                   uint8_t direction) {
  Send(TableMsg(0x71).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y).Byte(direction));
}
