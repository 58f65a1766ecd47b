// The attribute upgrade of ancient weapons ("属性升级"): one cell for an
// ancient weapon of the map the character stands on, one for an attribute
// crystal; the confirm button sends both.
#pragma once
#include <array>
#include <cstdint>

#include "features/items/weapon_records.h"
#include "graphics/widgets/qm_grbasic.h"

class TDrel_Grid;

class Tzor_WeapPowerAdd : public Tqm_Form {
 public:
  Tzor_WeapPowerAdd();
  ~Tzor_WeapPowerAdd() override;

  void Paint() override;
  void Draw(Tqm_MenuHandler& handler) override;

  // The map an ancient weapon belongs to; 0 for another item.
  static uint16_t MapOfWeapon(uint16_t itemId);
  static bool IsCrystal(uint16_t itemId) { return itemId >= 44076 && itemId <= 44086; }
  // The bag: the ancient weapons of the own map (tab 1) and the crystals
  // (tab 4); then the window is raised modal.
  void Open();
  void FillBag();
  // The cells' events (true: the item is accepted); bagTab is the bag's
  // shown tab (1..4).
  bool WeaponItemIn(uint16_t itemId, uint16_t serial, uint8_t kind, int32_t bagTab);
  bool CrystalItemIn(uint16_t itemId, uint16_t word, uint8_t kind);
  bool BagItemIn(uint16_t itemId);
  // Both cells filled: the upgrade request; the window closes either way.
  void ConfirmClick();
  void Close();

  uint16_t WeaponId = 0, WeaponSerial = 0;
  uint8_t WeaponKind = 0;
  uint16_t CrystalId = 0, CrystalWord = 0;
  uint8_t CrystalKind = 0;
  TDrel_Grid* BagGrid = nullptr;
  TDrel_Grid* WeaponCell = nullptr;
  TDrel_Grid* CrystalCell = nullptr;

 private:
  int32_t Background = -1;
};

// The attribute-upgrade service: the window made when needed and opened.
void OpenWeapPowerAdd();
