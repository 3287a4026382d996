// The program's entry point. The command line is not read.
#include "engine/core/cApplication.h"

int main() { return cApplication::Run(); }
