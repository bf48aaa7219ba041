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

inline IntentStep opensStep(const QString& label, const char* section, bool primary = false) {
    IntentStep s;
    s.label = label;
    s.open = QString::fromLatin1(section);
    s.primary = primary;
    return s;
}

inline IntentStep asksStep(const QString& label, const QString& ask, bool primary = false) {
    IntentStep s;
    s.label = label;
    s.ask = ask;
    s.primary = primary;
    return s;
}

}  // namespace quandrel::orderParts
