#pragma once
// What the lock, release and card-language tests share: a store over the fake server with a
// fixed clock, and a card as the conversation entry answering a typed question shows it.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/conversation/oracle_thread.h"

#include "test_metatypes.h"

namespace quandrel::test {

inline const QDateTime kMoreCardsNow(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());

// The card as the entry of the conversation that answers the typed question shows it.
inline IntentAnswer shownAnswering(const QString& typed, IntentAnswer card) {
    const OracleEntryPtr entry = OracleEntry::pending();
    entry->setQuestion(typed);
    entry->setAnswer(std::move(card));
    return *entry->card();
}

// The finished card of a waiting one; fails the test process when the builder fails.
inline IntentAnswer settledCard(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = settle(waiting.later());
    if (!out.ok()) qFatal("a card builder failed");
    return *out.value;
}

}  // namespace quandrel::test
