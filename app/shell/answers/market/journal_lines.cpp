/*
 * Recognises a pasted journal line by known fragments and turns the server's explanation of it
 * into a card. journalLineIntent tests the raw text and returns a waiting card whose builder asks
 * the store; journalLineCard then renders the result, or the unknown-line card when there is none.
 * The explanation's action picks the sentence about who acts and the accent, while its kind
 * decides whether a step is offered.
 */
#include "shell/answers/market/journal_lines.h"

#include <QPointer>
#include <QRegularExpression>

#include "l10n/answer_texts.h"
#include "shell/answers/later_card.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString journalWord(const char* text) { return QString::fromUtf8(text); }

// Compiled once, on first use. The marks are unanchored alternatives, so one fragment anywhere in
// the text is enough, such as "HTTP 503 on GET /". They are tested against the output of
// matchableText, so a new mark must fit that form.
const QRegularExpression& kJournalMarks() {
    static const QRegularExpression re = rx(
        uR"~(\bHTTP [45]\d\d on (GET|POST) /|keepalive ping failed|ping failed, bot may go offline|session build failed|could not (list|check|fetch)|check token or mobile authenticator|you cant trade until|ограничил частоту изменений|неверная ссылка для обмена|отклонена площадкой|bad_item|timeout of \d+ ?ms exceeded|proxy connection timed out|ждут подтверждения в приложении steam|не удалось прочитать инвентарь steam)~"_s,
        true);
    return re;
}

IntentAnswer journalShell() {
    IntentAnswer a;
    a.glyph = u"guide"_s;
    a.accent = tone::cyan;
    a.basis = AnswerBasis::reasoned;
    return a;
}

// A store already gone gives the unknown-line card rather than an error. It is not touched after
// the wait, so one check is enough; an exception from explainLine passes through.
QCoro::Task<IntentAnswer> explainJournalLine(QPointer<ShellLive> live, QString text) {
    std::optional<LineExplanation> explanation;
    if (live) explanation = co_await live->explainLine(text);
    co_return journalLineCard(explanation);
}

}  // namespace

bool isJournalLine(const QString& text) { return kJournalMarks().match(matchableText(text)).hasMatch(); }

std::optional<IntentAnswer> journalLineIntent(const QString& raw, ShellLive& live) {
    if (!isJournalLine(raw)) return std::nullopt;
    IntentAnswer a = journalShell();
    a.title = journalWord(answerTexts::kJournalReading);
    return withLater(std::move(a), &live, explainJournalLine, raw);  // the store cuts it to what the server reads
}

IntentAnswer journalLineCard(const std::optional<LineExplanation>& explanation) {
    IntentAnswer a = journalShell();
    if (!explanation) {
        a.title = journalWord(answerTexts::kJournalUnknown);
        a.lines = {journalWord(answerTexts::kJournalUnknownLine)};
        return a;
    }
    const LineExplanation& e = *explanation;
    a.title = e.title();
    a.lines << e.what();
    // Any action other than "person" or "wait" falls to the last branch, so a new action value is
    // described as the bot's own decision until it gets a case here.
    if (e.action() == u"person"_s)
        a.lines << journalWord(answerTexts::kJournalYouAct);
    else if (e.action() == u"wait"_s)
        a.lines << journalWord(answerTexts::kJournalBotRetries);
    else
        a.lines << journalWord(answerTexts::kJournalBotDecided);
    if (e.todo()) a.lines << *e.todo();
    // Kinds that lead to the accounts section. A kind outside this list and other than
    // "hand_confirmation" gets no step.
    static const QStringList fixedInSettings{u"bad_key"_s, u"steam_session"_s, u"trade_link"_s, u"pay_password"_s};
    if (fixedInSettings.contains(e.kind())) {
        IntentStep accounts;
        accounts.label = journalWord(answerTexts::kStepAccounts);
        accounts.open = u"accounts"_s;
        accounts.primary = true;
        a.steps << accounts;
    } else if (e.kind() == u"hand_confirmation"_s) {
        a.steps << askStep(journalWord(answerTexts::kStepConfirmations), journalWord(answerTexts::kAskConfirmSale));
    }
    a.accent = e.action() == u"person"_s ? tone::yellow : tone::cyan;
    return a;
}

}  // namespace quandrel
