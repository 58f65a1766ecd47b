/*
 * Defines the shared number choice pointer, null until a window is set.
 */
#include "features/amusement/b_selectnumform.h"

TB_SelectNumForm* B_SelectNumForm = nullptr;
