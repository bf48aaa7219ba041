#pragma once
// What the answer-card tests read of a card: its lines and steps as texts, and a signed-in
// person for the per-user preferences.
#include <QStringList>

#include "shell/live/live_fixture.h"
#include "services/last_figures.h"
#include "shell/cards/intent_answer.h"
#include "utils/money_text.h"

namespace quandrel::test {

inline QString rub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }
inline QString signedRub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB"), MoneyStyle{false, true}); }

inline const ChartLine* chartOf(const IntentAnswer& a) {
    for (const AnswerLine& l : a.lines)
        if (const auto* c = std::get_if<ChartLine>(&l)) return c;
    return nullptr;
}

inline const IntentStep* stepLabelled(const IntentAnswer& a, const QString& label) {
    for (const IntentStep& s : a.steps)
        if (s.label == label) return &s;
    return nullptr;
}

inline QStringList linesOf(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) out << lineText(l);
    return out;
}

// "label" for a step, "label>open", "label?ask", "label!action"; "*" in front of a primary one.
inline QStringList stepsOf(const IntentAnswer& a) {
    QStringList out;
    for (const IntentStep& s : a.steps) {
        QString t = (s.primary ? QStringLiteral("*") : QString()) + s.label;
        if (s.open) t += QStringLiteral(">") + *s.open;
        if (s.ask) t += QStringLiteral("?") + *s.ask;
        if (s.action) t += QStringLiteral("!") + s.action->text();
        out << t;
    }
    return out;
}

// Binds the per-user preferences of the fixture's scope to the user.
inline void signInAs(ScopeFixture& scope, const QString& userId) {
    (void)settle(scope.scope->get<LastFigures>().bindOwner(userId));
}

}  // namespace quandrel::test

#include "test_metatypes.h"
