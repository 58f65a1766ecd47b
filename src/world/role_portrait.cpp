#include "world/role_portrait.h"

#include "graphics/cachepicdb.h"
#include "world/qm_role.h"
#include "world/role_sex.h"

int32_t RolePortraitPicture(const Tqm_Role& role, int32_t face) {
  // The portrait tables: 0 male, 1 female.
  const int32_t sex = RoleIsMale(role) ? 0 : RoleIsFemale(role) ? 1 : -1;
  if (!PicDB || sex < 0) return -1;
  if (face == 11 || face == 138) return PicDB->PictureTable(sex, 4, 2);
  if (face == 12 || face == 139) return PicDB->PictureTable(sex, 4, 4);
  if (face >= 13 && face <= 18) return PicDB->PictureTable(sex, 4, face - 2);
  if (face >= 140 && face <= 145) return PicDB->PictureTable(sex, 4, face - 129);
  int32_t n = role.FFace;
  if (n > 127) n -= 127;
  // The table holds faces 1..16; another number (a bad record) draws none.
  if (sex < 0 || sex > 1 || n < 1 || n > 16) return -1;
  return PicDB->PictureTable(sex, 1, n);
}
