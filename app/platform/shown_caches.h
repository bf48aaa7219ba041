#pragma once
// Caches of what the views have shown (laid-out texts, measured label sizes, lit signs, painted
// pictures) are kept for speed while a session lasts. They hold the session's own words and
// figures, so a session's end lets them go: a sign-out or a demo left keeps nothing of what it
// showed, and the next session starts from the memory the first one started from.
namespace quandrel::shown_caches {

// Empties one cache; registered once, at the cache's first use, and run on the UI thread.
using Release = void (*)();
void add(Release release);

// Empties every registered cache and the toolkit's shared picture cache. Views still on screen
// keep what they hold and lay out again on a miss.
void releaseAll();

// How many times releaseAll ran (tests).
[[nodiscard]] int releases();

}  // namespace quandrel::shown_caches
