#pragma once
// What a pressed card button is handed by the conversation entry it sits under: a way to show
// progress in place of the entry's card and a way to open pages while the conversation lives.
#include <QList>
#include <QString>
#include <functional>

#include "shell/cards/page_walk.h"

namespace quandrel {

struct PlanRunner final {
    // Replaces the entry's card by a progress card (title and lines) while the entry is shown.
    std::function<void(const QString& title, const QList<QString>& lines)> progress;
    // Opens the pages in order while the conversation view lives; says how many it opened.
    PageRunner openPages;
};

}  // namespace quandrel
