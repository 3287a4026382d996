#pragma once

// The point-list reader moved to engine/core with the other file readers.
#include "engine/core/cPointListFile.h"
