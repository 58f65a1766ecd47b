// Pieces the message-driven fuzz targets share: taking one payload from the
// input and handing it to the dispatcher as the program's tick does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "shell/qm_stagectrl.h"

// The next n bytes at i, cut at the end of the input; i moves past them.
inline std::string TakePayload(const uint8_t* data, size_t size, size_t& i, size_t n) {
  if (n > size - i) n = size - i;
  std::string payload(reinterpret_cast<const char*>(data + i), n);
  i += n;
  return payload;
}

// Dispatches one message; one that throws is dropped, as the tick drops it,
// and the next goes on.
inline void DispatchOrDrop(Tqm_StageCtrl& stage, int code, const std::string& payload) {
  try {
    stage.Dispatch(code, payload);
  } catch (const std::exception&) {
  }
}
