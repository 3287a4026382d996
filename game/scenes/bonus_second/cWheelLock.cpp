/*
 * Keeps the wheels as text, so a click changes one character and comparing strings tells whether
 * the lock is open; the strip geometry is worked out separately from the digit alone.
 */
#include "game/scenes/bonus_second/cWheelLock.h"

#include "game/scenes/common/SceneKit.h"

// Digit 1 gives (499 + 451) / 2 = 475, digit 9 gives 84.
int cWheelLock::CentreRow(int digit) {
  if (digit >= 10) return kRolloverRow;
  if (digit < 1) digit = 1;
  return (kBounds[size_t(digit - 1)] + kBounds[size_t(digit)]) / 2;
}

cWheelLock::cSlice cWheelLock::DigitRect(int digit) {
  const int centre = CentreRow(digit);
  return {0, centre - 75, 32, centre + 35};
}

bool cWheelLock::IsValidCode(const std::wstring& code) {
  if (code.size() != size_t(kWheels)) return false;
  for (wchar_t c : code)
    if (c < L'1' || c > L'9') return false;
  return true;
}

cWheelLock::cWheelLock(std::wstring solutionCode) : solution(std::move(solutionCode)) {}

bool cWheelLock::Roll(int wheel) {
  if (wheel < 0 || wheel >= kWheels) return IsOpen();
  wchar_t& c = code[size_t(wheel)];
  c = c >= L'9' ? L'1' : wchar_t(c + 1);
  return IsOpen();
}
