/*
 * Checks grid.h's index arithmetic and its inverse at compile time.
 */
#include "board/grid.h"

static_assert(chainfall::CellIndex(2, 1, 3) == 5);
static_assert(chainfall::CellColumn(5, 3) == 2 && chainfall::CellRow(5, 3) == 1);
