// Wiping a text that held a secret: every byte of its buffer (the spare
// capacity too) is overwritten before the text takes the filler, so that the
// secret does not stay behind in memory.
#pragma once
#include <string>

void WipeText(std::string& text, const char* filler = "");
