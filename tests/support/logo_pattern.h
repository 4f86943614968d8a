// logo_pattern.h — a full logo to program when any picture will do.
#pragma once

#include "bytes.h"

// Row ROW (0..95) of a varied 432-dot logo, 54 bytes: every byte value turns
// up somewhere in the 96 rows.
Bytes PatternRow(int row);
