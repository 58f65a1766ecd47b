// Game tables (code 0x98): the lobby's requests, the set-up of a table, and
// the moves, requests and answers of the Go and five-in-a-row boards.
#include "base/qm_bytes.h"
#include "base/qm_wipe.h"
#include "protocol/qm_msgsender.h"
#include "protocol/requests/tables.h"

namespace {

// Every message of these tables starts here, so the code 0x98 stands in one place and the callers
// give only the sub code.
Tqm_MsgText TableMsg(int32_t sub) { return Tqm_MsgText(0x98, sub); }

// A table pass on the wire: 6 bytes, cut or padded with spaces.
std::string TablePass6(std::string_view pass) {
  // A string_view's substr stops at the end of the text, so a short or empty pass is no error:
  // "abc" becomes "abc" and three spaces, "12345678" becomes "123456", and an empty pass becomes
  // six spaces.
  std::string padded(pass.substr(0, 6));
  padded.resize(6, ' ');
  return padded;
}

// The longest note in bytes, not characters, that SendTableSetup accepts.
constexpr size_t kTableNoteMax = 100;

}  // namespace

void SendTablePage(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t page) {
  sender.Send(TableMsg(0x16).Byte(gameKind).Byte(page));
}

void SendTableLeaveSeat(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table) {
  sender.Send(TableMsg(0x18).Byte(gameKind).Byte(table));
}

// Sends the same sub code 0x1A as SendTableJoinPrivate; the private form has six more bytes for
// the pass.
void SendTableJoin(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table) { sender.Send(TableMsg(0x1A).Byte(gameKind).Byte(table)); }

// The pass is sent as typed (no conversion); every copy of it is wiped once
// the message is queued.
void SendTableJoinPrivate(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, std::string_view pass) {
  std::string padded = TablePass6(pass);
  Tqm_MsgText m = TableMsg(0x1A).Byte(gameKind).Byte(table).Rest(padded);
  // The padded text can go as soon as Rest has put it into the message. The message itself is
  // wiped only after Send, which still has to read it.
  WipeText(padded);
  sender.Send(m);
  m.Wipe();
}

void SendTableStart(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table) { sender.Send(TableMsg(0x1B).Byte(gameKind).Byte(table)); }

void SendTableClose(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table) { sender.Send(TableMsg(0x1C).Byte(gameKind).Byte(table)); }

void SendTableSetup(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, std::string_view pass, uint8_t time,
                    std::string_view note) {
  // Tested before the pass is copied, so a refused note leaves no padded copy behind.
  if (note.size() > kTableNoteMax) RaiseRangeError();
  std::string padded = TablePass6(pass);
  // The pass has a fixed width, so the time byte sits at a fixed place after it. The note has no
  // length and must therefore stay last.
  Tqm_MsgText m = TableMsg(0x19).Byte(gameKind).Byte(table).Rest(padded).Byte(time).Rest(note);
  WipeText(padded);
  sender.Send(m);
  m.Wipe();
}

// Here the stake travels as an amount. SendChessMjStake and SendPokerStake send a choice byte
// instead, and no game kind, since their sub codes already tell the game.
void SendTableStake(Tqm_MsgSender& sender, uint8_t gameKind, uint8_t table, uint8_t currency, uint32_t stake) {
  sender.Send(TableMsg(0xC1).Byte(gameKind).Byte(table).Byte(currency).Long(stake));
}

void SendChessMjStake(Tqm_MsgSender& sender, uint8_t table, uint8_t choice, uint8_t currency) {
  sender.Send(TableMsg(0xB6).Byte(table).Byte(choice).Byte(currency));
}

void SendPokerStake(Tqm_MsgSender& sender, uint8_t table, uint8_t choice, uint8_t currency) {
  sender.Send(TableMsg(0xBC).Byte(table).Byte(choice).Byte(currency));
}

void SendBoardLeave(Tqm_MsgSender& sender, uint8_t table) { sender.Send(TableMsg(0xBE).Byte(table).Byte(3)); }

// Gives the same bytes as SendTablePage with game kind 5 and page 0.
void SendBoardSceneLeave(Tqm_MsgSender& sender) { sender.Send(TableMsg(0x16).Byte(5).Byte(0)); }

// ---- the Go board ------------------------------------------------------------------

void SendGoPlace(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y) {
  sender.Send(TableMsg(0x50).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y));
}

void SendGoPass(Tqm_MsgSender& sender, uint8_t table, uint8_t seat) { sender.Send(TableMsg(0x51).Byte(table).Byte(seat)); }

// One message serves both asking and answering: kind tells the matter and answer is always
// present. SendGoBangRequest has the same layout under its own sub code.
void SendGoRequest(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer) {
  sender.Send(TableMsg(0x52).Byte(table).Byte(seat).Byte(kind).Byte(answer));
}

void SendGoAgain(Tqm_MsgSender& sender, uint8_t table, uint8_t choice) { sender.Send(TableMsg(0x53).Byte(table).Byte(choice)); }

// ---- the five-in-a-row board -------------------------------------------------------

void SendGoBangPlace(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y) {
  sender.Send(TableMsg(0x6E).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y));
}

void SendGoBangRequest(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t kind, uint8_t answer) {
  sender.Send(TableMsg(0x6F).Byte(table).Byte(seat).Byte(kind).Byte(answer));
}

void SendGoBangAgain(Tqm_MsgSender& sender, uint8_t table, uint8_t choice) { sender.Send(TableMsg(0x70).Byte(table).Byte(choice)); }

// Repeats the fields of SendGoBangPlace in the same order and adds the direction at the end.
void SendGoBangFive(Tqm_MsgSender& sender, uint8_t table, uint8_t seat, uint8_t colour, uint8_t x, uint8_t y,
                    uint8_t direction) {
  sender.Send(TableMsg(0x71).Byte(table).Byte(seat).Byte(colour).Byte(x).Byte(y).Byte(direction));
}
