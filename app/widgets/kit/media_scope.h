#pragma once
// The width a view lays its content out at. A media scope is a widget whose content takes its
// size for the screen's: a desk window's body (its pages see the window, not the app's window),
// a pane laid out at its own size. Outside any scope a view takes its window's width.
#include <QVariant>
#include <QWidget>

namespace quandrel {

inline constexpr const char* kMediaScopeProperty = "quandrel.mediaScope";

// Makes the widget the media scope of everything under it: they take its width.
inline void setMediaScope(QWidget* view, bool on = true) {
    if (view) view->setProperty(kMediaScopeProperty, on);
}

// The width of the nearest media scope above the view (the view itself included), else its
// window's; 0 without a view.
[[nodiscard]] inline int mediaWidth(const QWidget* view) {
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (w->property(kMediaScopeProperty).toBool()) return w->width();
    const QWidget* window = view ? view->window() : nullptr;
    return window ? window->width() : 0;
}

}  // namespace quandrel
