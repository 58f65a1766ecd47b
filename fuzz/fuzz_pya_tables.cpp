// The hall's four-player tables and the shark race fed with server messages
// directly (no hub: a message that ends a game finds none to end). Each
// message stops with an error or is handled; nothing reads past a payload,
// and the tables' counts stay within their piles, hands and lanes.
//
// Input: one byte choosing the object (bit 0..1: 0 chess mahjong, 1 the card
// game, 2 the race), then messages: a sub-code byte, a 16-bit length (low
// byte first) and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "features/minigames/pya_chessmj.h"
#include "features/minigames/pya_poker.h"
#include "features/minigames/pya_sharkrace.h"
#include "fuzz_input.h"

namespace {

template <class Game>
void PyaTablesFeed(Game& game, uint8_t sub, const std::string& payload) {
  try {
    game.HandleMessage(sub, payload);
    game.Step();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] & 3;
  std::unique_ptr<TPya_ChessMJ> chess;
  std::unique_ptr<TPya_Poker> poker;
  std::unique_ptr<TPya_SharkRace> race;
  if (kind == 0) chess = std::make_unique<TPya_ChessMJ>();
  else if (kind == 1) poker = std::make_unique<TPya_Poker>();
  else race = std::make_unique<TPya_SharkRace>();
  size_t i = 1;
  while (i + 3 <= size) {
    const uint8_t sub = data[i];
    const size_t n = static_cast<size_t>(data[i + 1] | data[i + 2] << 8);
    i += 3;
    const std::string payload = TakePayload(data, size, i, n);
    if (chess) {
      PyaTablesFeed(*chess, sub, payload);
      if (chess->DiscardCount > 16 || chess->WallCount > 32) std::abort();
    } else if (poker) {
      PyaTablesFeed(*poker, sub, payload);
      for (const auto& seat : poker->Seats) {
        if (seat.PlayedCount > 5) std::abort();
      }
    } else {
      try {
        race->HandleMessage(sub, payload);
        race->Update();
      } catch (const std::exception&) {
      }
      if (race->Runners.size() > TPya_SharkRace::kMaxRunners || race->Sprites.size() != race->Runners.size()) std::abort();
      if (race->ShownPiece > 4) std::abort();
    }
  }
  return 0;
}
