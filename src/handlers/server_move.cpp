// Code 50 sub-code 67: the move to another game server. The server number
// is kept and the link is closed. A move to a server (its number neither 0
// nor the main window's starting number, its address a dotted IPv4
// address) is taken by the frame tick, which opens the login of the new
// server at that address; any other close is a lost link, which its
// handling reports to the player.
#include <string>
#include <string_view>

#include "base/qm_fieldreader.h"
#include "base/qm_filelog.h"
#include "handlers/handler_stage.h"
#include "handlers/handlers.h"
#include "protocol/qm_comm.h"

namespace {

// The text of a move address for the log: printable ASCII as it stands,
// anything else as '?'.
std::string PrintableAddress(std::string_view text) {
  std::string out;
  for (const char c : text) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

}  // namespace

// i32 server number, then the address.
void OnServerMove(HandlerContext& ctx, const std::string& rest) {
  const FieldReader r(rest, "server move (50/67)");
  const int32_t serverNumber = r.I32(0, "server number");
  // The address ends at the payload's end or at a zero byte; a port
  // (u16) may follow the zero byte, else the new server listens on
  // the port of the current one.
  const std::string_view tail = r.Rest(4, "server address");
  const size_t end = tail.find('\0');
  const std::string_view address = tail.substr(0, end);
  int32_t port = ctx.Stage.GatewayPort;
  if (end != std::string_view::npos && tail.size() - end - 1 >= 2) {
    FieldReader p(tail.substr(end + 1), "server port");
    port = p.U16(0, "port");
  }
  ctx.Stage.SetClientBuild(static_cast<uint32_t>(serverNumber));
  if (!Commute) return;
  Commute->SwitchPending = 0;
  // Server number 0 and the main window's starting number (384679) name no
  // server to move to.
  const bool named = serverNumber != 0 && serverNumber != 384679;
  if (named && Commute->RequestMove(address, port)) return;
  if (named)
    LogWarning("server move not made: \"" + PrintableAddress(address.substr(0, 32)) + "\" (" +
               std::to_string(address.size()) + " bytes) is not a dotted IPv4 address, or port " +
               std::to_string(port) + " is not valid");
  // The link is closed all the same, and not as a close of the client's
  // own: the lost-link handling tells the player (or, where the player
  // asked for it, logs in again).
  Commute->Disconnect();
}
