/*
 * Wipes in place: resizing to capacity() never reallocates, and explicit_bzero is not optimised
 * away.
 */
#include "base/qm_wipe.h"

#include <string.h>

void WipeText(std::string& text, const char* filler) {
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.assign(filler);
}
