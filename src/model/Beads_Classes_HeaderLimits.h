#pragma once
// The gaps and the grid's place a chart may have: what the program itself
// offers (Options > Row Gap and Column Gap, 1 to 10; the grid is placed 5
// pixels in and never moved). A pattern file may give up to 65,535 of each,
// which would lay a small chart out over millions of pixels; the reader takes
// the nearest value within these ranges instead and says so.
constexpr int MinBeadGap = 1;
constexpr int MaxBeadGap = 10;
constexpr int MinGridOrigin = 0;
constexpr int MaxGridOrigin = 10;
