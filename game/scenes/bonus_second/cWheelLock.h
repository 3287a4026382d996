#pragma once

#include <array>
#include <cstddef>
#include <string>

// The cinema door's five-wheel code lock as a plain model: five wheels of
// the digits 1 to 9, each click turning one wheel on by one (9 turns over to
// 1), and the lock open once the wheels read the solution. There is no enter
// button and no count of tries.
class cWheelLock {
 public:
  static constexpr int kWheels = 5;
  // The digit strip: eleven boundary rows, digit 1 lowest.
  static constexpr std::array<int, 11> kBounds{499, 451, 403, 352, 305, 256, 207, 158, 109, 60, 12};
  // The row above the 9, where a 1 rolls in when a 9 turns over.
  static constexpr int kRolloverRow = 36;

  struct cSlice {
    int left, top, right, bottom;
  };

  // The centre row of digit d on the strip (d from 1 to 10; 10 is the 1
  // above the 9).
  static int CentreRow(int digit);
  // The texture slice that shows digit d in the wheel's window.
  static cSlice DigitRect(int digit);
  // How far the strip moves down when digit d rolls on to the next.
  static int RollDistance(int digit) { return CentreRow(digit) - CentreRow(digit + 1); }
  // Whether a text is a valid code: five characters, each "1" to "9".
  static bool IsValidCode(const std::wstring& code);

  explicit cWheelLock(std::wstring solution);

  // Every wheel back at 1 (each visit).
  void Reset() { code = L"11111"; }
  // Turns wheel i on by one; true when the code now matches the solution.
  bool Roll(int wheel);
  int Digit(int wheel) const { return code[size_t(wheel)] - L'0'; }
  const std::wstring& Code() const { return code; }
  bool IsOpen() const { return code == solution; }

 private:
  std::wstring solution;
  std::wstring code = L"11111";
};
