/*
 * Turns a fact into a card marked as knowledge and sends the question of why trading stopped to
 * the accounts card. The fact, talk and schedule readers match no text here, and the schedule card
 * carries only the question as its title.
 */
#include "shell/answers/talk/talk_answers.h"

#include "shell/answers/market/router_cards.h"
#include "theme/app_theme.h"

namespace quandrel {

std::optional<Fact> factFor(const QString&) { return std::nullopt; }
IntentAnswer factCard(const Fact& fact) {
    IntentAnswer a;
    a.glyph = QStringLiteral("guide");
    a.accent = tone::cyan;
    a.title = fact.title;
    for (const QString& line : fact.lines) a.lines.append(line);
    a.basis = AnswerBasis::knowledge;
    return a;
}
std::optional<IntentAnswer> talkIntent(const QString&, const QString&, ShellLive*, const QList<ShellApp>&) {
    return std::nullopt;
}
IntentAnswer whyStoppedCard(const LiveFigures& live) { return accountsCard(live); }

std::optional<SendSchedule> scheduleIn(const QString&) { return std::nullopt; }
IntentAnswer scheduleCard(const SendSchedule& schedule, ShellLive*) {
    IntentAnswer a;
    a.title = schedule.question;
    return a;
}

}  // namespace quandrel
