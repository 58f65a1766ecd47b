// The player's pet shark: its 74-byte record as the server sends it, with
// the fields the client itself writes named, and three values after it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TPya_PetShark {
 public:
  static constexpr size_t kRecordSize = 74;
  std::array<uint8_t, kRecordSize> Record{};
  uint16_t ValueB = 0, ValueC = 0, ValueD = 0;

  // The whole record from 74 bytes (the caller checks the size).
  void Load(std::string_view bytes);
  void Clear() { Record = {}; }

  // The name: a length byte and at most 16 bytes.
  std::string Name() const;
  void SetName(std::string_view name);
  // Attributes 1..5.
  uint8_t Attribute(int n) const;
  void SetAttribute(int n, uint8_t value);
  uint8_t Satiety() const { return Record[kSatietyAt]; }
  void SetSatiety(uint8_t v) { Record[kSatietyAt] = v; }
  uint16_t TrainingDegree() const;
  void SetTrainingDegree(uint16_t v);
  uint8_t ValueA() const { return Record[kValueAAt]; }
  void SetValueA(uint8_t v) { Record[kValueAAt] = v; }
  uint8_t Fatigue() const { return Record[kFatigueAt]; }
  void SetFatigue(uint8_t v) { Record[kFatigueAt] = v; }
  uint8_t Colour() const { return Record[kColourAt]; }
  uint8_t FreePoints() const { return Record[kAttribute5At]; }
  uint8_t ResetPillsTaken() const { return Record[kResetPillsAt]; }
  void SetResetPillsTaken(uint8_t v) { Record[kResetPillsAt] = v; }
  uint8_t QiankunPillsTaken() const { return Record[kQiankunPillsAt]; }
  void SetQiankunPillsTaken(uint8_t v) { Record[kQiankunPillsAt] = v; }
  uint8_t TrainingsToday() const { return Record[kValueAAt]; }
  uint8_t GamesToday() const { return Record[kFatigueAt]; }
  // The doubles at 38 and 46 as they came (eight bytes each).
  void SetDoubleBytes(size_t at, std::string_view eight);
  double DoubleAt(size_t at) const;
  static constexpr size_t kFirstDoubleAt = 38, kSecondDoubleAt = 46;
  // The eight bytes of the time value as they came.
  void SetTimeBytes(std::string_view eight);
  double Time() const;

 private:
  static constexpr size_t kAttributesAt = 21, kSatietyAt = 25, kTrainingAt = 27, kAttribute5At = 29;
  static constexpr size_t kValueAAt = 32, kFatigueAt = 33, kTimeAt = 54;
  static constexpr size_t kColourAt = 26, kResetPillsAt = 30, kQiankunPillsAt = 31;
};

