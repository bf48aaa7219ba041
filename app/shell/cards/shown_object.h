#pragma once
// An object panel shown as a card in the conversation: the card's title, the section whose sign
// heads it, its accent and the line holding the panel.
#include <QColor>
#include <QString>

#include "shell/cards/intent_answer.h"

namespace quandrel {

struct ShownObject final {
    QString title;    // e.g. "Steam · " + the account's label
    QString section;  // the section whose sign heads the card
    QColor accent;
    InlineViewLine line;
};

}  // namespace quandrel
