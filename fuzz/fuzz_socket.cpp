// The whole receive path as one piece: bytes from the socket, cut into read
// events at any places, through the frame layer and the drain of the frame
// tick into the handlers, with the game objects of a real run (a battle
// included). Whatever the bytes, nothing crashes, reads out of bounds or
// hangs, and every received message reaches the dispatcher.
//
// Input: a state byte (bits 0..4 the game objects as game_fuzz.h says; bit 5
// the rest is messages for the target to frame; bit 6 the greeting is still
// awaited), a byte whose low two bits are the stage and the rest seeds the
// cuts, then either the raw stream or messages: a form byte (0 short, 1
// long, 2 greeting, 3 an unscrambled frame as it is), a code byte, a 16-bit
// length (low byte first) and that many payload bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game_fuzz.h"
#include "protocol/qm_frame.h"

namespace {

std::string FrameMessages(const uint8_t* data, size_t size) {
  std::string stream;
  size_t i = 0;
  while (i + 4 <= size) {
    const uint8_t form = data[i] & 3, code = data[i + 1];
    size_t n = static_cast<size_t>(data[i + 2] | data[i + 3] << 8);
    i += 4;
    if (n > size - i) n = size - i;
    const std::string_view payload(reinterpret_cast<const char*>(data + i), n);
    i += n;
    try {
      switch (form) {
        case 0: stream += qm_frame::MakeBlock(qm_frame::ServerShortFrame(code, payload)); break;
        case 1: stream += qm_frame::MakeBlock(qm_frame::ServerLongFrame(code, payload)); break;
        case 2: stream += qm_frame::MakeBlock(qm_frame::ServerGreetingFrame(code, payload)); break;
        default: stream += qm_frame::MakeBlock(std::string(payload)); break;
      }
    } catch (const std::exception&) {
      // A payload the form cannot hold is left out.
    }
  }
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1 << 16)) return 0;
  FuzzGame game(data[0]);
  Tqm_StageCtrl& stage = game.Stage();
  stage.CurrentStage = data[1] & 3;
  stage.Link = std::make_unique<Tqm_Commute>();
  Tqm_Commute* link = stage.Link.get();
  Commute = link;
  link->Greeting = (data[0] & 0x40) != 0;
  const std::string stream = (data[0] & 0x20) ? FrameMessages(data + 2, size - 2)
                                              : std::string(reinterpret_cast<const char*>(data + 2), size - 2);
  uint32_t state = (data[1] >> 2) * 2654435761u + 1;
  size_t pos = 0;
  while (pos < stream.size() && stage.Link.get() == link) {
    state = state * 134775813u + 1u;
    size_t cut = 1 + (state >> 24) % 64;
    if ((state >> 8 & 3) == 0) cut = stream.size();  // sometimes all at once
    if (cut > stream.size() - pos) cut = stream.size() - pos;
    link->ReceiveBytes(std::string_view(stream).substr(pos, cut));
    pos += cut;
    if (link->RecvTypes.size() != link->RecvPayloads.size()) std::abort();
    stage.DrainReceived();
    if (stage.Link.get() == link && !link->RecvTypes.empty()) std::abort();
    if (stage.Records.HiddenTitleCount > Tqm_ReceivedState::kHiddenTitleMax) std::abort();
  }
  if (Commute == link) Commute = nullptr;
  stage.Link.reset();
  return 0;
}
