// The loopback game server as a program.
//
//   falrenne_loopback_server [--port N] [--timeout SECONDS] [--refuse CODE] [--battle-mode 1|3]
//                            [--drop-link SECONDS] [--silent] [SCRIPT]
//
// It answers the client's login itself: a login request (0x01) is answered
// with a greeting frame that logs in (or, with --refuse, refuses with that
// failure code), the password requests (0x58, 0x14) with a password result
// (0x16) that accepts them, and login step 1 (0x19) with the enter-game
// message (0x1E).
// A login with the account "newrole" takes the role-creation path: the login
// result leads the client into the role-choice stage, base attributes follow
// (again at each reroll request), the name check is answered as free, and the
// role record (login step 1) with the enter-game message.
// --battle-mode 3 fights the country wolf's battle in battle mode 3 on the
// sample meadow (battle field 5001) instead of mode 1 on the sample arena.
// --drop-link SECONDS closes the client's connection once, that many
// seconds after the first client connected, and then serves the client's
// next login (a reconnect) as before.
// With --silent it answers nothing by itself: a server that takes the
// connection and then stalls, or (with a script) one that sends only what
// the script says.
// Listens on 127.0.0.1 (port 0 picks a free one; the first line printed is
// "listening PORT"), serves one client at a time and prints every message it
// receives as "recv CODE HEX" (the requests that carry passwords are printed
// without them). A script, run once a client is connected, says
// what to send, one command a line (numbers decimal or 0x-hex, payloads hex):
//   greeting CODE [HEX]    the first message of a session
//   short CODE [HEX]       a short frame
//   long CODE [HEX]        a long frame
//   session ROW COLUMN     the session-value frame
//   expect CODE            wait until a message of that code has arrived
//   sleep MS               wait
//   battle                 start the small battle (as the country's wolf does)
//   close                  close the client's connection
//   zeros COUNT SIZE       COUNT blocks of SIZE zero bytes (1..65535), as
//                          a broken or hostile server sends them
// The program ends when the script is done and the client has gone, or when
// it has been without a client for the time-out (default 600 s): while a
// client is connected it runs on, however long the session.
#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gendata/battle_fields.h"
#include "loopback/loopback_server.h"
#include "platform/clock.h"

namespace {

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

bool FromHex(const std::string& text, std::string& out) {
  out.clear();
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[i + k];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out.push_back(static_cast<char>(v));
  }
  return true;
}

bool ToNumber(const std::string& text, long& out) {
  try {
    size_t used = 0;
    out = std::stol(text, &used, 0);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

void SleepMs(long ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  long port = 0;
  long timeoutSeconds = 600;
  long refuse = 0;
  long battleMode = 1;
  long dropLinkSeconds = -1;
  std::string scriptPath;
  bool silent = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--silent") {
      silent = true;
    } else if ((a == "--port" || a == "--timeout" || a == "--refuse" || a == "--battle-mode" ||
                a == "--drop-link") &&
               i + 1 < argc) {
      long v = 0;
      if (!ToNumber(argv[++i], v) || v < 0 || (a == "--refuse" && v > 255) ||
          (a == "--battle-mode" && v != 1 && v != 3)) {
        std::fprintf(stderr, "bad number: %s\n", argv[i]);
        return 2;
      }
      (a == "--port"          ? port
       : a == "--timeout"     ? timeoutSeconds
       : a == "--refuse"      ? refuse
       : a == "--battle-mode" ? battleMode
                              : dropLinkSeconds) = v;
    } else if (!a.empty() && a[0] != '-' && scriptPath.empty()) {
      scriptPath = a;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--port N] [--timeout SECONDS] [--refuse CODE] [--battle-mode 1|3] "
                   "[--drop-link SECONDS] [--silent] [SCRIPT]\n",
                   argv[0]);
      return 2;
    }
  }
  std::vector<std::string> script;
  if (!scriptPath.empty()) {
    std::ifstream in(scriptPath);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') script.push_back(line);
    }
  }

  loopback::LoopbackServer server(static_cast<int>(port));
  // The player fights the demo battle's wolves with the mouse: the server
  // deals no blows of its own.
  server.DemoBlows = false;
  // The demo role carries the trade-level stall's item and may use it.
  server.GiveStallItem = true;
  // The demo role has a child that walks beside it.
  server.GiveDemoChild = true;
  server.GiveOwnHouse = true;
  server.GiveLightBodyArt = true;
  server.GiveSchoolTechnique = true;
  if (battleMode == 3) {
    server.DemoBattleMode = 3;
    server.DemoBattleMap = gendata::kMeadowFieldId;
  }
  // A mining pick and smelting tongs for the mine and the furnace.
  server.GiveWorkKit = true;
  // Food for the Q-pet, fed in the pet window.
  server.GivePetFood = true;
  loopback::LoopbackServer::LoginReply reply;
  reply.refuse = static_cast<uint8_t>(refuse);
  // Each account plays a role of its own: the client keeps the channel and
  // the other per-role files by the role's id.
  reply.rolePerAccount = true;
  if (!silent) server.ServeLogin(reply);
  std::printf("listening %d\n", server.Port());
  std::fflush(stdout);

  const uint64_t idleLimitMs = static_cast<uint64_t>(timeoutSeconds) * 1000;
  size_t next = 0;
  uint64_t sleepUntil = 0;
  long expectCode = -1;
  bool hadClient = false;
  // When the link is dropped (--drop-link): 0 not yet known, UINT64_MAX done.
  uint64_t dropAt = 0;
  int status = 0;
  while (true) {
    server.Poll();
    if (server.IdleOver(platform::MonotonicMs(), idleLimitMs)) break;
    if (dropLinkSeconds >= 0 && dropAt == 0 && server.HasClient())
      dropAt = platform::MonotonicMs() + static_cast<uint64_t>(dropLinkSeconds) * 1000;
    if (dropAt != 0 && dropAt != UINT64_MAX && platform::MonotonicMs() >= dropAt && server.HasClient()) {
      // Once: the client's next login is served as the first was.
      server.DropClient();
      dropAt = UINT64_MAX;
      hadClient = false;
      std::printf("dropped the link\n");
    }
    while (!server.Received.empty()) {
      const loopback::Message& m = server.Received.front();
      if (m.code == 0x01 || m.code == 0x14 || m.code == 0x58 || m.code == 0x33 || m.code == 0x67) {
        // Requests that carry passwords: only their size is printed.
        std::printf("recv %u (%zu bytes)\n", m.code, m.payload.size());
      } else {
        std::printf("recv %u %s\n", m.code, Hex(m.payload).c_str());
      }
      if (expectCode >= 0 && m.code == expectCode) expectCode = -1;
      server.Received.pop_front();
    }
    std::fflush(stdout);
    if (server.HasClient()) hadClient = true;
    bool scriptDone = next >= script.size() && expectCode < 0;
    if (hadClient && !server.HasClient() && scriptDone) break;
    if (!server.HasClient() || expectCode >= 0 || platform::MonotonicMs() < sleepUntil || next >= script.size()) {
      SleepMs(2);
      continue;
    }
    std::istringstream words(script[next++]);
    std::string command, a1, a2;
    words >> command >> a1 >> a2;
    long n1 = 0, n2 = 0;
    std::string payload;
    bool ok = true;
    if (command == "greeting" || command == "short" || command == "long") {
      ok = ToNumber(a1, n1) && n1 >= 0 && n1 <= 255 && FromHex(a2, payload);
      if (ok) {
        try {
          if (command == "greeting") server.SendGreeting(static_cast<uint8_t>(n1), payload);
          if (command == "short") server.SendShort(static_cast<uint8_t>(n1), payload);
          if (command == "long") server.SendLong(static_cast<uint8_t>(n1), payload);
        } catch (const std::exception&) {
          ok = false;
        }
      }
    } else if (command == "session") {
      ok = ToNumber(a1, n1) && ToNumber(a2, n2) && n1 >= 0 && n1 < qm_frame::kMarkerRows && n2 >= 0 &&
           n2 < qm_frame::kMarkerColumns;
      if (ok) server.SendSessionValue({static_cast<int>(n1), static_cast<int>(n2)});
    } else if (command == "expect") {
      ok = ToNumber(a1, n1) && n1 >= 0 && n1 <= 255;
      if (ok) expectCode = n1;
    } else if (command == "sleep") {
      ok = ToNumber(a1, n1) && n1 >= 0;
      if (ok) sleepUntil = platform::MonotonicMs() + static_cast<uint64_t>(n1);
    } else if (command == "zeros") {
      ok = ToNumber(a1, n1) && ToNumber(a2, n2) && n1 >= 0 && n2 >= 1 && n2 <= 65535;
      if (ok) {
        std::string block(static_cast<size_t>(n2) + 2, '\0');
        block[0] = static_cast<char>(n2 & 0xFF);
        block[1] = static_cast<char>(n2 >> 8);
        std::string all;
        all.reserve(block.size() * static_cast<size_t>(n1));
        for (long i = 0; i < n1; ++i) all += block;
        server.SendRaw(std::move(all));
      }
    } else if (command == "close") {
      server.DropClient();
    } else if (command == "battle") {
      server.StartDemoBattle();
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "bad script line: %s\n", script[next - 1].c_str());
      status = 2;
      break;
    }
  }
  return status;
}
