#pragma once
// The pieces every order card is made of: its text constants read as UTF-8, the card shell that
// answers from figures, and the buttons that open a section or ask again.
#include <QString>

#include "shell/cards/intent_answer.h"

namespace quandrel::orderParts {

inline QString word(const char* text) { return QString::fromUtf8(text); }

inline IntentAnswer card(const char* glyph, QRgb accent, const QString& title) {
    IntentAnswer a;
    a.glyph = QString::fromLatin1(glyph);
    a.accent = accent;
    a.title = title;
    a.basis = AnswerBasis::figures;
    return a;
}

}  // namespace quandrel::orderParts
