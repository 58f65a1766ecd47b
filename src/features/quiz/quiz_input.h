// The quizzes' part in the game's input (the guessing lanterns).
#pragma once

struct Tqm_InputRegistry;

// Adds the quizzes' steps to the input router's lists (WireGameInput).
void RegisterQuizInput(Tqm_InputRegistry& input);
