// Loading a gun with bullets (item 58214): the carried bullets in a grid on
// the left, the gun's magazine as a column of cells on the right. Moving a
// bullet into the magazine sends a load request, moving it back an unload
// request; the server answers with the updated gun list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;

// One gun of the own guns list.
struct RPelk_GunInfo {
  std::string Name;
  std::string Range;
  uint16_t Key1 = 0;
  uint16_t Key2 = 0;
  uint8_t Key3 = 0;
  // How many bullets the gun takes; a loading result counts Free from it.
  uint8_t Capacity = 0;
  uint8_t Loaded = 0;
  uint8_t Free = 0;
};

class TPelk_GunBulletLoaded : public Tqm_Form {
 public:
  static constexpr uint16_t kBullet = 58214;
  static constexpr uint32_t kMoveMs = 500;

  explicit TPelk_GunBulletLoaded(int32_t gun);
  ~TPelk_GunBulletLoaded() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;
  void Open();
  void Close();

  // The gun worked on; null outside the list.
  static RPelk_GunInfo* Gun();
  // The grids' events: true lets the grid complete the move.
  bool MagazineItemIn();
  bool MagazineItemOut();
  bool BagItemIn();
  bool BagItemOut();
  // A click on a bullet: at most one move per 500 ms.
  void BagCellClick(uint16_t itemId, uint16_t count, uint8_t kind);
  void MagazineCellClick(uint16_t itemId, uint16_t count, uint8_t kind);

  int32_t BagBullets = 0;
  uint8_t MagazineSize = 0;
  uint32_t LastMove = 0;
  TDrel_Grid* BagGrid = nullptr;
  TDrel_Grid* MagazineGrid = nullptr;

 private:
  void Load();
  void Unload();
  int32_t Background = -1;
};

// The gun command: refused without bullets to load or unload, else the
// window for the gun (1-based).
void OpenGunBulletLoaded(int32_t gun);
