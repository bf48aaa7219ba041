#pragma once
// The price history of one skin over a span the ask names.
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/history_records.h"
#include "shell/cards/intent_answer.h"

namespace quandrel {

class ShellLive;

// A span of days (1..90) and the words that follow "за " ("неделю", "3 месяца").
struct HistorySpan final {
    int days = 30;
    QString words;
    bool operator==(const HistorySpan&) const = default;
};

// The span the ask names: a month when it names none, at most three months.
[[nodiscard]] HistorySpan historySpan(const QString& text);
// The phrase of a day count: "сутки", "неделю", "месяц", "3 месяца", else "N дней".
[[nodiscard]] QString historySpanWords(int days);
// At most 48 values for the chart: the first and last kept, the middle ones by runs.
[[nodiscard]] QList<double> thinned(const QList<double>& values);

// The wear question, or the waiting card whose builder reads the history.
[[nodiscard]] IntentAnswer historyCard(const SkinMatch& skin, const QString& text, ShellLive& live);

// The finished history card of one market name from its history; periodQuestions holds the
// question for the same history over 7, 30 and 90 days.
[[nodiscard]] IntentAnswer historyAnswer(const QString& name, int days, const QString& words, const PriceHistory& history,
                                         const QString& priceQuestion, const QMap<int, QString>& periodQuestions);

// The finished history card of one market name. periodQuestion gives the question for the same
// history over another day count; pass it as a named local.
[[nodiscard]] QCoro::Task<IntentAnswer> historyOf(QString marketName, int days, QString words, QPointer<ShellLive> live,
                                                  QString priceQuestion, std::function<QString(int)> periodQuestion);

}  // namespace quandrel
