// The processor's wide vector instructions the program may use. The
// AVX-512 forms (the pixel kernels' palette conversion and keyed blits, the
// present's row steps, the battle's move maps by diagonals) can be switched
// off with the environment variable FALRENNE_NO_AVX512=1, so that a machine
// with AVX-512 also measures and runs the program as one without it.
#pragma once

namespace platform {

// True when FALRENNE_NO_AVX512 is 1 (read at each call).
bool Avx512SwitchedOff();
// True when the processor has AVX-512 F and BW and they are not switched
// off (read at each call).
bool Avx512Allowed();

}  // namespace platform
