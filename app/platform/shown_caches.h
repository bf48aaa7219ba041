#pragma once
// Caches of what the views have shown (laid-out texts, measured label sizes, lit signs, painted
// pictures) are kept for speed while a session lasts. They hold the session's own words and
// figures, so a session's end lets them go: a sign-out or a demo left keeps nothing of what it
// showed, and the next session starts from the memory the first one started from.
#include <QCache>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

namespace quandrel::shown_caches {

// Empties one cache; registered once, at the cache's first use, and run on the UI thread.
using Release = void (*)();
void add(Release release);

// Empties every registered cache, the toolkit's shared picture cache and its font engines with
// their drawn glyphs. Views still on screen keep what they hold and lay out again on a miss.
void releaseAll();

// How many times releaseAll ran (tests).
[[nodiscard]] int releases();

// What a closed window showed fills the caches up to their bounds and stays there, between the
// pages of what is still shown, so the heap cannot give those pages back. A window's close marks
// every entry old; a use makes one new again; the rest after the close lets the old ones go.
// `mark` and `drop` are registered once, at the cache's first use, and run on the UI thread.
void addAgeing(Release mark, Release drop);
// A window closed: every entry of the ageing caches is old from now on.
void markOld();
// The rest after a close: the entries still old go, and the toolkit's font engines with them
// (those the window alone used are otherwise kept up to a few megabytes; fonts still shown find
// theirs again on their next paint). Nothing happens without a mark since the last.
void dropOld();
// How many times dropOld let entries go (tests).
[[nodiscard]] int drops();

// Entries by text (or by another key), with those used since the last mark apart from the older ones.
template <typename Value, typename Key = QString>
class AgedTable final {
public:
    [[nodiscard]] std::optional<Value> find(const Key& key) {
        if (const auto it = _now.constFind(key); it != _now.cend()) return *it;
        const auto old = _old.find(key);
        if (old == _old.end()) return std::nullopt;
        Value value = std::move(*old);
        _old.erase(old);
        _now.insert(key, value);
        return value;
    }
    void insert(const Key& key, Value value) {
        _old.remove(key);
        _now.insert(key, std::move(value));
    }
    [[nodiscard]] qsizetype size() const { return _now.size() + _old.size(); }
    [[nodiscard]] bool isEmpty() const { return size() == 0; }
    void clear() {
        _now.clear();
        _old.clear();
    }
    void markOld() {
        if (_old.isEmpty()) _old = std::exchange(_now, {});
        else _old.insert(std::exchange(_now, {}));
    }
    void dropOld() { _old.clear(); }

private:
    QHash<Key, Value> _now;
    QHash<Key, Value> _old;
};

// A table keyed by text of what the views have shown, shared by all of them: emptied whole once
// it holds more than `bound` entries, and when a session ends; what no view used since a window
// closed goes at the rest after. `Tag` tells apart tables of one value type.
template <typename Tag, typename Value, qsizetype bound = 4096, typename Key = QString>
AgedTable<Value, Key>& sharedTable() {
    static AgedTable<Value, Key> table = [] {
        add([] { sharedTable<Tag, Value, bound, Key>().clear(); });
        addAgeing([] { sharedTable<Tag, Value, bound, Key>().markOld(); },
                  [] { sharedTable<Tag, Value, bound, Key>().dropOld(); });
        return AgedTable<Value, Key>();
    }();
    if (table.size() > bound) table.clear();
    return table;
}

// A cache of pictures bounded by their cost, whose entries age as a table's do: what no view drew
// since a window closed goes at the rest after.
template <typename Key, typename T>
class AgedCache final {
public:
    explicit AgedCache(qsizetype maxCost) : _cache(maxCost) {}
    // The entry under the key, new again; none when missing.
    [[nodiscard]] T* object(const Key& key) {
        Entry* e = _cache.object(key);
        if (!e) return nullptr;
        e->age = _age;
        return &e->value;
    }
    // The entry as kept; none when it costs more than the whole cache.
    T* insert(const Key& key, T value, qsizetype cost = 1) {
        auto* e = new Entry{std::move(value), _age};
        return _cache.insert(key, e, cost) ? &e->value : nullptr;
    }
    [[nodiscard]] qsizetype count() const { return _cache.count(); }
    [[nodiscard]] qsizetype totalCost() const { return _cache.totalCost(); }
    void clear() { _cache.clear(); }
    void markOld() { ++_age; }
    void dropOld() {
        for (const Key& key : _cache.keys())
            if (_cache.object(key)->age != _age) _cache.remove(key);
    }

private:
    struct Entry {
        T value;
        int age = 0;  // the mark it was last used after
    };
    QCache<Key, Entry> _cache;
    int _age = 0;
};

// A cache of pictures shared by every view, emptied when a session ends; what no view drew since a
// window closed goes at the rest after. Never destroyed: pictures must not outlive the toolkit.
template <typename Tag, typename Key, typename T, qsizetype maxCost>
AgedCache<Key, T>& sharedCache() {
    static auto* cache = [] {
        add([] { sharedCache<Tag, Key, T, maxCost>().clear(); });
        addAgeing([] { sharedCache<Tag, Key, T, maxCost>().markOld(); },
                  [] { sharedCache<Tag, Key, T, maxCost>().dropOld(); });
        return new AgedCache<Key, T>(maxCost);
    }();
    return *cache;
}

}  // namespace quandrel::shown_caches
