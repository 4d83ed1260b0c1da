#pragma once
// Where the tap's link search keeps its code. A tap comes after frames of drawing, which push
// the search's code out of the caches; run as it lies, the search then waits on memory for
// each line of code in turn, and that wait is most of what the first search after a join
// costs. So the functions it runs stand together in one section of the program
// (PAIRU_SEARCH_CODE on each), and a tile about to search asks for all of that section at
// once (prefetchSearchCode), so the lines arrive side by side instead of one after another.
// Searches run in a row (hints, the bot's look ahead) find the code warm and do not ask.
// Where the toolchain cannot name a section's bounds, both do nothing.

namespace PairuGame {

#if defined(__ELF__)
#define PAIRU_SEARCH_CODE __attribute__((section("pairu_search")))
#else
#define PAIRU_SEARCH_CODE
#endif

/// Asks for the search's code to be brought into the caches (it never waits for it).
void prefetchSearchCode();

}  // namespace PairuGame
