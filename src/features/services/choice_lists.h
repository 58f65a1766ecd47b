// The local choice lists of the shared text and choice window: a list kind
// sets the window's frame, title and rows and what a chosen row does. Only
// mode 0 acts; kinds without a list here open nothing.
#pragma once
#include <cstdint>
#include <string>

// The kinds answered in list_answers.h open there.
void ShowChoiceList(int32_t mode, int32_t kind, const std::string& text);
