/*
 * Warns about missing venue keys wherever an answer rests on purchases. The live store supplies
 * the gaps, gapsByVenue groups them, and from the groups come one warning line and one step per
 * venue. purchaseKeyCard makes a card of these parts, while withSetupNote puts them ahead of an
 * existing answer's lines and steps. An answer that is still to be built gets its builder wrapped,
 * and the check runs on the finished card. The opening words kNoteFirst are how a note already in
 * place is recognised.
 */
#include "shell/answers/account/setup_note.h"

#include <QPointer>
#include <QSet>

#include "l10n/setup_router_texts.h"
#include "shell/answers/account/intent_setup.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace srt = setupRouterTexts;

QString noteWord(const char* text) { return QString::fromUtf8(text); }

constexpr QRgb kKeyCardAccent = 0xFFF2E35C;
// Up to two account labels are named in the note; from three on their number is given instead.
constexpr qsizetype kNamedLabels = 2;

const QRegularExpression& purchaseWords() {
    // Mostly word stems that may match inside a word, so "купит" also finds "купить". The short
    // "fee" is held between non-letters, or "coffee" would count as a purchase word. The
    // expression is built once, on the first call.
    static const QRegularExpression re = rx(
        uR"rx((купит|купл|покуп|закуп|скупит|сделк|сделок|арбитраж|выгодн|вложит|вложен|бюджет|что взять|стоит ли (брать|взять)|себестоим|прибыл|заработ|навар|окупа|безубыт|убыт|в минус|потер|комисси|портф[еo]л|маржа|p&l|deal|buy|purchas|profit|(?:^|[^\p{L}])fees?(?![\p{L}])|invest|margin|купити|прибут|комісі|арбітраж|угод))rx"_s);
    return re;
}

QString loweredRequest(const QString& text) {
    QString lowered = text.toLower();
    // The stems are spelled with "е", so the request has to lose its "ё" before it is compared.
    lowered.replace(u'ё', u'е');
    return matchableText(lowered);
}

QString venueWordOf(const SetupGap& gap) {
    if (gap.id() == QLatin1String("aim_market_key_missing")) return kAimMarketName;
    if (gap.id() == QLatin1String("waxpeer_key_missing")) return noteWord(srt::kWaxpeerWord);
    // Any id other than the two above is taken for Lis-skins. A gap of a further venue needs its
    // own branch, or it would be grouped and named under the wrong one.
    return noteWord(srt::kLisWord);
}

// The gaps by venue word, venues in the order they first occur.
QList<std::pair<QString, std::vector<SetupGap>>> gapsByVenue(const std::vector<SetupGap>& gaps) {
    QList<std::pair<QString, std::vector<SetupGap>>> groups;
    for (const SetupGap& g : gaps) {
        const QString word = venueWordOf(g);
        auto it = std::find_if(groups.begin(), groups.end(), [&word](const auto& group) { return group.first == word; });
        if (it == groups.end()) {
            groups.append({word, {g}});
        } else {
            it->second.push_back(g);
        }
    }
    return groups;
}

// The parameters are taken by value so that they live in the coroutine while it waits. The store
// may be destroyed in that time; the pointer then reads null and withSetupNote returns the card
// without a note.
QCoro::Task<IntentAnswer> notedLater(std::function<QCoro::Task<IntentAnswer>()> inner, QPointer<ShellLive> store,
                                     QString text) {
    IntentAnswer card = co_await inner();
    co_return withSetupNote(std::move(card), store.data(), text);
}

}  // namespace

bool standsOnPurchases(const IntentAnswer& answer, const QString& text) {
    // A known topic outweighs the words: a "history" answer is no purchase answer even if the
    // request says "прибыль". Topics outside the two lists are judged by the words.
    if (answer.topic) {
        const QString& topic = *answer.topic;
        if (topic == u"deals"_s || topic == u"skin"_s || topic == u"sales"_s) return true;
        if (topic == u"history"_s || topic == u"team"_s) return false;
    }
    return patternHits(purchaseWords(), loweredRequest(text));
}

QString _keysWords(const std::vector<SetupGap>& gaps) {
    QStringList parts;
    for (const auto& [word, group] : gapsByVenue(gaps)) {
        QStringList labels;
        for (const SetupGap& g : group) {
            // Two gaps with the same label name it once. A gap without a label adds nothing here,
            // and a venue with no labels at all is named by its key alone.
            if (g.accountLabel() && !labels.contains(*g.accountLabel())) labels.append(*g.accountLabel());
        }
        QString part = noteWord(srt::kKey) + word;
        if (!labels.isEmpty()) {
            part += noteWord(srt::kAt);
            if (labels.size() > kNamedLabels) {
                part += QString::number(labels.size()) + noteWord(srt::kAccounts);
            } else {
                QStringList quoted;
                for (const QString& l : labels) quoted.append(noteWord(srt::kOpenQuote) + l + noteWord(srt::kCloseQuote));
                part += quoted.join(noteWord(srt::kAnd));
            }
        }
        parts.append(part);
    }
    return parts.join(noteWord(srt::kComma));
}

NoteLine purchaseKeyLine(const std::vector<SetupGap>& gaps) {
    // kNoteFirst has to stay at the front, because withSetupNote looks for it to avoid adding a
    // second note.
    return NoteLine{noteWord(srt::kNoteFirst) + noteWord(srt::kNoteAdd) + _keysWords(gaps) + noteWord(srt::kNoteTail),
                    NoteTone::warn};
}

QList<IntentStep> purchaseKeySteps(const std::vector<SetupGap>& gaps, ShellLive* live) {
    QList<IntentStep> steps;
    for (const auto& [word, group] : gapsByVenue(gaps)) {
        AccountRefs accounts;
        for (const SetupGap& g : group) {
            // A gap without an account id is left out of the field's accounts, while a missing
            // label is passed on as an empty one.
            if (g.accountId()) accounts.append(AccountRef{*g.accountId(), g.accountLabel().value_or(QString())});
        }
        IntentStep s;
        s.label = noteWord(srt::kAddKey) + word;
        // The list is still empty for the first venue alone, which gives exactly one primary step.
        s.primary = steps.isEmpty();
        // A group headed by a gap no field fixes shows that gap's own card instead.
        const std::optional<SetupFix> fix = fixFor(group.front().id());
        s.answer = std::make_shared<const IntentAnswer>(fix ? setupFieldCard(*fix, live, accounts)
                                                            : setupGapCard(group.front(), live));
        steps.append(std::move(s));
    }
    return steps;
}

std::optional<IntentAnswer> purchaseKeyCard(ShellLive* live, const QString& text) {
    if (!live) return std::nullopt;
    const std::vector<SetupGap> gaps = live->purchaseKeyGaps();
    if (gaps.empty()) return std::nullopt;
    if (!patternHits(purchaseWords(), loweredRequest(text))) return std::nullopt;
    IntentAnswer a;
    // One gap is named in the title; several get a general title and are spelled out in the line
    // below.
    a.title = gaps.size() == 1 ? noteWord(srt::kFirstTitle) + setupShortName(gaps.front()) : noteWord(srt::kFirstKeys);
    a.lines.append(purchaseKeyLine(gaps));
    a.lines.append(LeadLine{noteWord(srt::kKeyLead)});
    a.steps = purchaseKeySteps(gaps, live);
    IntentStep guide;
    guide.label = noteWord(srt::kGuide);
    // The first gap alone decides which guide is offered, even when the gaps cover several venues.
    guide.answer = std::make_shared<const IntentAnswer>(
        setupGuideCard(gaps.front().id().startsWith(u"lis_skins_key"_s) ? u"lis"_s : u"venues"_s));
    a.steps.append(std::move(guide));
    a.glyph = u"accounts"_s;
    a.accent = kKeyCardAccent;
    a.basis = AnswerBasis::reasoned;
    return markedSetup(std::move(a));
}

std::optional<InlineViewLine> setupBriefingLine(const ShellLive& live) {
    std::vector<SetupGap> gaps;
    for (const SetupGap& g : live.openSetupGaps()) {
        if (g.notOptional()) gaps.push_back(g);
    }
    if (gaps.empty()) return std::nullopt;
    QStringList names;
    for (const SetupGap& g : gaps) {
        const QString name = setupShortName(g);
        if (!names.contains(name)) names.append(name);
    }
    // The number counts gaps while the names are listed without repeats, so three gaps may come
    // with two names. The text has to be made before the gaps are moved into the view below.
    const QString text = noteWord(srt::kNotSetUp) + QString::number(gaps.size()) + noteWord(srt::kDash) +
                         names.join(noteWord(srt::kComma));
    return setupBriefingView(u"setup-gaps"_s, text, std::move(gaps));
}

IntentAnswer _copy(const IntentAnswer& answer, std::optional<QList<AnswerLine>> lines,
                   std::optional<QList<IntentStep>> steps,
                   std::optional<std::function<QCoro::Task<IntentAnswer>()>> later) {
    IntentAnswer a = answer;
    // An absent value keeps what the answer had, whereas an empty list that is given clears it.
    if (lines) a.lines = std::move(*lines);
    if (steps) a.steps = std::move(*steps);
    if (later) a.later = std::move(*later);
    a.again = nullptr;
    return a;
}

IntentAnswer withSetupNote(IntentAnswer answer, ShellLive* live, const QString& asked) {
    // Compiled with the first answer of any kind, so the router's warm-up leaves it ready.
    (void)purchaseWords();
    if (isSetupAnswer(answer) || answer.notUnderstood || answer.section || answer.title.isEmpty()) return answer;
    // A card still to be built is handled before the purchase test, since its final topic and
    // lines are not known yet. The finished card comes back through this function by way of
    // notedLater.
    if (answer.later) {
        QPointer<ShellLive> store(live);
        std::function<QCoro::Task<IntentAnswer>()> inner = answer.later;
        std::function<QCoro::Task<IntentAnswer>()> noted = [inner, store, asked] {
            // The captured builder is const inside this lambda, so a copy is made to move from.
            // The original stays whole and the callback can be run again.
            std::function<QCoro::Task<IntentAnswer>()> own = inner;
            return notedLater(std::move(own), store, asked);
        };
        return _copy(answer, std::nullopt, std::nullopt, std::move(noted));
    }
    if (!standsOnPurchases(answer, asked)) return answer;
    if (!answer.lines.isEmpty()) {
        if (const auto* note = std::get_if<NoteLine>(&answer.lines.first());
            note && note->text.startsWith(noteWord(srt::kNoteFirst)))
            return answer;
    }
    if (!live) return answer;
    const std::vector<SetupGap> gaps = live->purchaseKeyGaps();
    if (gaps.empty()) return answer;
    // The note goes first because the check above looks at the first line alone, and its steps
    // likewise come before the answer's own.
    QList<AnswerLine> lines{purchaseKeyLine(gaps)};
    lines.append(answer.lines);
    QList<IntentStep> steps = purchaseKeySteps(gaps, live);
    steps.append(answer.steps);
    return _copy(answer, std::move(lines), std::move(steps));
}

}  // namespace quandrel
