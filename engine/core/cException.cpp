/*
 * Keeps a bounded, terminated copy of the message text; null gives a default.
 */
#include "engine/core/cException.h"

#include <cwchar>

cException::cException() : cException(nullptr) {}

cException::cException(const wchar_t* text) {
  std::wcsncpy(message, text != nullptr ? text : L"Unknown exception.", 511);
  message[511] = L'\0';
}
