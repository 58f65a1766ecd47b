// The start-up pictures: the eight mask pictures that characters, pets and
// map objects lay over themselves, entries 0 to 7 of pic\mask.mrg. Each
// overlay kind 1..4 has a pair of frames (0 and 1).
#pragma once
#include "graphics/memsur.h"

extern Tqm_PlainPic MaskPic1[2];
extern Tqm_PlainPic MaskPic2[2];
extern Tqm_PlainPic MaskPic3[2];
extern Tqm_PlainPic MaskPic4[2];

// Reads the eight pictures (after the data folder is decided). A missing
// archive or entry leaves that picture empty (0 x 0, drawn as nothing) and
// the answer is false. Archive read errors (EMrgError) reach the caller.
bool LoadStartupPictures();
// Frees the eight pictures (program end).
void FreeStartupPictures();
// The frame of an overlay kind 1..4 (frame 0 or 1); nullptr for another kind.
Tqm_PlainPic* MaskPicture(int kind, int frame);
