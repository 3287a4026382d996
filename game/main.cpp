// The program's entry point. The command line is not read.
#include "engine/core/cLog.h"

int main() {
  cLog::GetInstance().Log(L"Vlm:Tessalyne(EN)");
  return 0;
}
