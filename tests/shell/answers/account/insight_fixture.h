#pragma once
// What the insight tests share: a store over the fake server, a card settled from its builder,
// and every line written out with its parts ("text | detail", "label | value | change ↓").
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "optional_types.h"
#include "shell/answers/account/insight_readers.h"
#include "test_registry.h"

namespace quandrel::test {

inline QString insightShown(const AnswerLine& l) {
    if (const auto* d = std::get_if<DetailLine>(&l)) return d->detail ? d->text + " | " + *d->detail : d->text;
    if (const auto* g = std::get_if<GainLine>(&l))
        return g->label + " | " + g->move.value_or("-") + " | " + g->change.value_or("-") +
               (g->falling ? QStringLiteral(" ↓") : QStringLiteral(" ↑"));
    return QStringLiteral("other: ") + lineText(l);
}

inline QStringList insightLines(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines) out << insightShown(l);
    return out;
}

// The finished card of a provisional one; the builder must never fail.
inline IntentAnswer insightSettled(const IntentAnswer& waiting) {
    if (!waiting.later) qFatal("an insight card came without a builder");
    auto out = settle(waiting.later());
    if (!out.ok()) qFatal("an insight builder failed");
    return *out.value;
}

// The result of a guarded read, which never fails.
inline insight::ReadResult insightRead(QCoro::Task<insight::ReadResult> task) {
    auto out = settle(std::move(task));
    if (!out.ok()) qFatal("a guarded read failed");
    return *out.value;
}

inline const QString kInsightFailedTitle = QStringLiteral("Не получилось спросить сервер");
inline const QString kInsightUnavailableLine =
    QStringLiteral("Сервер ещё не умеет так считать: расчёт появится с обновлением бота.");

inline Json insightError(const char* message) { return Json{{"error", "internal"}, {"message", message}}; }

}  // namespace quandrel::test

