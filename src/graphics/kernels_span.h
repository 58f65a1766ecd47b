// The span fill of the kernels (kernels.h): one row of a rectangle fill, in
// the kernel form chosen there, bit for bit the same in every form.
#pragma once
#include <cstdint>

#include "graphics/kernels.h"

// colour into n consecutive pixels.
void FillSpan(uint16_t* bits, int32_t n, uint16_t colour);
// n pixels from src to dst; the two rows may overlap (a picture drawn onto
// itself).
void CopySpan(uint16_t* dst, const uint16_t* src, int32_t n);
// Copies h rows of w pixels (pitches in bytes), as CopySpan row by row. Short
// rows are copied inline, not a call of memcpy each: with SSE2 rows of 8 to
// 128 pixels (a ground tile's 48) sixteen bytes a step, without it rows of
// 32 to 64 pixels in two fixed-size moves.
void CopyRows(uint16_t* dst, int32_t dstPitch, const uint16_t* src, int32_t srcPitch, int32_t w, int32_t h);

using FillSpanFn = void (*)(uint16_t* bits, int32_t n, uint16_t colour);
// The span fill of one form; nullptr when the processor lacks it.
FillSpanFn FillSpanFor(KernelLevel level);
// The span fill of the form in use (for a loop over many rows).
FillSpanFn ActiveFillSpan();
