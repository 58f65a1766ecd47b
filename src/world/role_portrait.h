// The portrait picture of a role for its look (the figure's face number):
// the attribute sheets and the store's own corner draw it.
#pragma once
#include <cstdint>

class Tqm_Role;

// The picture of the portrait tables, -1 for none (no picture store, an
// unknown sex or a face outside the tables).
int32_t RolePortraitPicture(const Tqm_Role& role, int32_t face);
