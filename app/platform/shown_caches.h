#pragma once
// Caches of what the views have shown (laid-out texts, measured label sizes, lit signs, painted
// pictures) are kept for speed while a session lasts. They hold the session's own words and
// figures, so a session's end lets them go: a sign-out or a demo left keeps nothing of what it
// showed, and the next session starts from the memory the first one started from.
#include <QHash>
#include <QString>

namespace quandrel::shown_caches {

// Empties one cache; registered once, at the cache's first use, and run on the UI thread.
using Release = void (*)();
void add(Release release);

// Empties every registered cache, the toolkit's shared picture cache and its font engines with
// their drawn glyphs. Views still on screen keep what they hold and lay out again on a miss.
void releaseAll();

// How many times releaseAll ran (tests).
[[nodiscard]] int releases();

// A table keyed by text of what the views have shown, shared by all of them: emptied whole once
// it holds more than `bound` entries, and when a session ends. `Tag` tells apart tables of one
// value type.
template <typename Tag, typename Value, qsizetype bound = 4096>
QHash<QString, Value>& sharedTable() {
    static QHash<QString, Value> table = [] {
        add([] { sharedTable<Tag, Value, bound>().clear(); });
        return QHash<QString, Value>();
    }();
    if (table.size() > bound) table.clear();
    return table;
}

}  // namespace quandrel::shown_caches
