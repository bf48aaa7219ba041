#pragma once
// What a widget worked out for the last few widths it was asked (a height, or the lines of its
// text). A layout pass asks the same few widths over and over, and laying text out for each is
// the costly part of a height. The owner drops it all (clear) whenever anything the values
// depend on changes: its text, font or style.
#include <array>
#include <utility>

namespace quandrel {

template <class T, int N = 4>
class WidthKept {
    static_assert(N > 0);

public:
    // The value kept for the width, or null.
    [[nodiscard]] const T* find(int width) const {
        for (int i = 0; i < _count; ++i)
            if (_widths[std::size_t(i)] == width) return &_values[std::size_t(i)];
        return nullptr;
    }
    // Keeps a value for the width, in place of the one kept longest once all places are taken.
    const T& keep(int width, T value) {
        for (int i = 0; i < _count; ++i)
            if (_widths[std::size_t(i)] == width) return _values[std::size_t(i)] = std::move(value);
        const int slot = _count < N ? _count++ : std::exchange(_next, (_next + 1) % N);
        _widths[std::size_t(slot)] = width;
        return _values[std::size_t(slot)] = std::move(value);
    }
    // The value for the width: the kept one, else work(width), kept.
    template <class Work>
    const T& get(int width, Work&& work) {
        if (const T* kept = find(width)) return *kept;
        return keep(width, std::forward<Work>(work)(width));
    }
    void clear() {
        _count = 0;
        _next = 0;
        _values = {};
    }
    [[nodiscard]] int size() const { return _count; }

private:
    std::array<int, N> _widths{};
    std::array<T, N> _values{};
    int _count = 0;
    int _next = 0;
};

// The usual case: a height by width.
using WidthHeights = WidthKept<int>;

}  // namespace quandrel
