#pragma once

// Thrown only when the graphics device cannot start; the entry point shows
// the message in a "Fatal error" box and exits.
class cException {
 public:
  cException();
  explicit cException(const wchar_t* message);
  ~cException() {}

  const wchar_t* GetMessage() const { return message; }

 private:
  wchar_t message[512];
};
