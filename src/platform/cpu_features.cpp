/*
 * Allows AVX-512 code only when the environment does not forbid it and the processor reports both
 * F and BW; non-x86 builds get false.
 */
#include "platform/cpu_features.h"

#include <cstdlib>
#include <cstring>

namespace platform {

bool Avx512SwitchedOff() {
  const char* v = std::getenv("FALRENNE_NO_AVX512");
  return v && std::strcmp(v, "1") == 0;
}

bool Avx512Allowed() {
  if (Avx512SwitchedOff()) return false;
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
#else
  return false;
#endif
}

}  // namespace platform
