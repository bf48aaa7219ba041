/*
 * Derives what the chat looks show around an answer from its entry and card: folded runs, headline
 * figures, provenance, waiting words and the reading of the question. Nearly all of it is computed
 * afresh on each call. The exception is the answered-at store, which provenanceOf fills the first
 * time it sees a labelled, settled answer and reads on later calls. That first call therefore sets
 * the duration shown, and the replaceable clock is read only there.
 */
#include "shell/chat/kit/chat_kit_functions.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/shown_caches.h"
#include "shell/cards/plan_session.h"
#include "shell/chat/kit/answer_lines.h"

namespace quandrel {

QString FoldedRun::text() const {
    QStringList out;
    out.reserve(lines.size());
    for (const AnswerLine& line : lines) out << lineText(line);
    return out.join(QLatin1Char('\n'));
}

namespace {

constexpr qsizetype kRunKeep = 3;
// Folding from five with three kept means a fold hides at least two lines, never a single one.
constexpr qsizetype kRunFoldFrom = 5;

// 0 for a line that starts no run, else the run kind (1 buy, 2 deal).
int kitRunKind(const AnswerLine& line) {
    if (std::holds_alternative<BuyLine>(line)) return 1;
    if (std::holds_alternative<DealRowLine>(line)) return 2;
    return 0;
}

}  // namespace

QList<KitLine> foldRuns(const QList<AnswerLine>& lines) {
    QList<KitLine> out;
    out.reserve(lines.size());
    qsizetype i = 0;
    while (i < lines.size()) {
        const int kind = kitRunKind(lines[i]);
        if (kind == 0) {
            out << KitLine(lines[i]);
            ++i;
            continue;
        }
        // A run ends at the first line of another kind, so buy lines directly followed by deal
        // rows form two runs. Seven buy lines, a text and four deal rows become three buy lines, a
        // fold of four, the text and the four deal rows.
        qsizetype end = i + 1;
        while (end < lines.size() && kitRunKind(lines[end]) == kind) ++end;
        const qsizetype length = end - i;
        if (length < kRunFoldFrom) {
            for (qsizetype k = i; k < end; ++k) out << KitLine(lines[k]);
        } else {
            for (qsizetype k = i; k < i + kRunKeep; ++k) out << KitLine(lines[k]);
            FoldedRun run;
            run.deals = kind == 2;
            for (qsizetype k = i + kRunKeep; k < end; ++k) run.lines << lines[k];
            out << KitLine(std::move(run));
        }
        // end is at least i + 1, so the loop moves forward on every pass.
        i = end;
    }
    return out;
}

namespace {

constexpr qsizetype kHeadLabelMax = 34;
constexpr qsizetype kHeadValueMax = 16;
constexpr int kHeadMax = 3;

std::optional<QPair<QString, QString>> headlinePairOf(const AnswerLine& line) {
    if (const auto* v = std::get_if<ValueLine>(&line)) return QPair<QString, QString>{v->label, v->value};
    // A label-and-value record: a text with its detail.
    if (const auto* d = std::get_if<DetailLine>(&line); d && d->detail) return QPair<QString, QString>{d->text, *d->detail};
    return std::nullopt;
}

// A kind without a colour gives none, and headlineOf then leaves that line in the card's body.
std::optional<QRgb> headlineColorOf(FigureKind kind) {
    switch (kind) {
        case FigureKind::money: return headlineColor::money;
        case FigureKind::profit: return headlineColor::profit;
        case FigureKind::loss: return headlineColor::loss;
        case FigureKind::percent: return headlineColor::light;
        default: return std::nullopt;
    }
}

}  // namespace

Headline headlineOf(const IntentAnswer& answer) {
    Headline out;
    // The whole card is searched for a plan summary before any other figure is considered, so a
    // plan in the last line still wins over values above it. It gives exactly three figures, the
    // third being the percentage or, without one, the number of copies.
    for (int i = 0; i < answer.lines.size(); ++i) {
        const auto* plan = std::get_if<PlanSummaryLine>(&answer.lines[i]);
        if (!plan) continue;
        out.figures << HeadlineFigure{headlineColor::money, QStringLiteral("Потратите"), plan->spend};
        out.figures << HeadlineFigure{headlineColor::profit, QStringLiteral("Прибыль по факту"), plan->profit};
        if (plan->profitPercent)
            out.figures << HeadlineFigure{headlineColor::profit, QStringLiteral("Доходность"), *plan->profitPercent};
        else
            out.figures << HeadlineFigure{headlineColor::light, QStringLiteral("Копий"), QString::number(plan->copies)};
        out.used.insert(i);
        return out;
    }
    for (int i = 0; i < answer.lines.size() && out.figures.size() < kHeadMax; ++i) {
        const auto pair = headlinePairOf(answer.lines[i]);
        if (!pair) continue;
        const auto& [label, value] = *pair;
        // Lengths are in UTF-16 units. A label of 34 or a value of 16 still fits; a longer one is
        // skipped and the search goes on to the next line.
        if (label.size() > kHeadLabelMax || value.size() > kHeadValueMax) continue;
        const auto color = headlineColorOf(figureKindOf(value));
        if (!color) continue;
        out.figures << HeadlineFigure{*color, label, value};
        // The index counts in answer.lines, not in the list foldRuns returns, so used lines have
        // to be dropped before folding.
        out.used.insert(i);
    }
    // A lone figure makes no strip. Returning an empty Headline also clears the used indexes, so
    // that line is still drawn in the body.
    if (out.figures.size() < 2) return {};
    return out;
}

namespace {

KitClock& kitClock() {
    static KitClock clock;
    return clock;
}

QDateTime kitNow() { return kitClock() ? kitClock()() : QDateTime::currentDateTime(); }

// "chat-answered": entries to the time their answer was first seen settled. Held weakly, so a
// dropped entry drops its time; a reused address is told apart by the weak pointer.
struct AnsweredAt {
    std::weak_ptr<OracleEntry> entry;
    QDateTime at;
};

// The clearing callback is registered once, when the store is first used.
QHash<const OracleEntry*, AnsweredAt>& answeredStore() {
    // Gone entries stay here until the store is full; a session's end lets them all go.
    static QHash<const OracleEntry*, AnsweredAt> store = [] {
        shown_caches::add([] { answeredStore().clear(); });
        return QHash<const OracleEntry*, AnsweredAt>();
    }();
    return store;
}

QDateTime answeredAt(const OracleEntryPtr& entry) {
    auto& store = answeredStore();
    const auto found = store.constFind(entry.get());
    // The pointer is only the key. A new entry allocated at a freed address finds the old record,
    // but its weak pointer no longer locks to this entry, so the record is overwritten below
    // instead of lending its time.
    if (found != store.constEnd() && found->entry.lock() == entry) return found->at;
    // Let the times of entries gone by go before adding one.
    if (store.size() > 256)
        for (auto it = store.begin(); it != store.end();) it = it->entry.expired() ? store.erase(it) : std::next(it);
    const QDateTime now = kitNow();
    store.insert(entry.get(), AnsweredAt{entry, now});
    return now;
}

// The model flag outranks the layer name. A layer missing from the table falls through to the card
// check, and without a card there is no label.
std::optional<QString> provenanceLabel(const OracleEntry& entry) {
    const std::optional<QString> source =
        entry.isModel() ? std::optional<QString>(QStringLiteral("model")) : entry.layer();
    static const QHash<QString, QString> labels{
        {QStringLiteral("rules"), QStringLiteral("правила")},
        {QStringLiteral("bank"), QStringLiteral("банк команд")},
        {QStringLiteral("guide"), QStringLiteral("справка")},
        {QStringLiteral("clarify"), QStringLiteral("уточнение")},
        {QStringLiteral("model"), QStringLiteral("модель")},
    };
    if (source) {
        const auto it = labels.constFind(*source);
        if (it != labels.constEnd()) return *it;
    }
    if (entry.card()) return QStringLiteral("правила");
    return std::nullopt;
}

}  // namespace

void setKitClockForTests(KitClock clock) { kitClock() = std::move(clock); }

std::optional<Provenance> provenanceOf(const OracleEntryPtr& entry) {
    if (!entry || entry->isPending() || entry->asked()) return std::nullopt;
    // Must come before answeredAt: a reply still coming in would otherwise have its time fixed at
    // the first draw, and the finished answer would show too short a duration.
    if (isStreaming(*entry)) return Provenance{QStringLiteral("модель"), std::nullopt};
    const auto label = provenanceLabel(*entry);
    if (!label) return std::nullopt;
    const QDateTime done = answeredAt(entry);
    // A clock set back between the two times gives a negative span, which tookText shows as zero.
    return Provenance{*label, tookText(std::chrono::milliseconds(entry->at().msecsTo(done)))};
}

QString tookText(std::chrono::milliseconds duration) {
    const qint64 ms = std::max<qint64>(0, duration.count());
    if (ms < 1000) return QString::number(ms) + QStringLiteral(" мс");
    if (ms < 60'000) {
        // Adding 50 rounds to the nearest tenth: 1540 ms gives 15 tenths, "1,5 с", and 1950 ms
        // gives 20, "2,0 с". From a minute on, the part below a second is dropped: 125 900 ms is
        // "2 мин 5 с".
        const qint64 tenths = (ms + 50) / 100;
        return QString::number(tenths / 10) + QLatin1Char(',') + QString::number(tenths % 10) + QStringLiteral(" с");
    }
    const qint64 seconds = ms / 1000;
    return QString::number(seconds / 60) + QStringLiteral(" мин ") + QString::number(seconds % 60) +
           QStringLiteral(" с");
}

QString thinkingWords(std::chrono::milliseconds elapsed, bool deep) {
    // thinkingLine gives nothing before 3 s, so the words below serve only that first stretch.
    if (const auto line = thinkingLine(elapsed, deep)) return *line;
    return deep ? QStringLiteral("Собираю факты…") : QStringLiteral("Читаю вопрос…");
}

std::optional<QString> understoodOf(const OracleEntry& entry) {
    if (!entry.question() || entry.isPending()) return std::nullopt;
    // The rules' own reading comes first; one that is blank after trimming counts as absent and
    // the card is tried next.
    if (entry.rulesAsked()) {
        const QString read = entry.rulesAsked()->trimmed();
        if (!read.isEmpty()) return read;
    }
    if (const auto& card = entry.card()) {
        static const QHash<QString, QString> topics{
            {QStringLiteral("deals"), QStringLiteral("сделки")},
            {QStringLiteral("sales"), QStringLiteral("продажи")},
            {QStringLiteral("plan"), QStringLiteral("план закупки")},
            {QStringLiteral("history"), QStringLiteral("история цены")},
            {QStringLiteral("team"), QStringLiteral("команда")},
            {QStringLiteral("course"), QStringLiteral("курс")},
        };
        // Once there is a card the answer is settled in this block: an unknown topic without a
        // plan gives none, even for a model entry.
        const QString topic = card->topic.value_or(QString());
        if (topic == QLatin1String("skin")) return card->subject ? card->subject->base() : QStringLiteral("скин");
        const auto it = topics.constFind(topic);
        if (it != topics.constEnd()) return *it;
        if (card->plan) return QStringLiteral("план закупки");
        return std::nullopt;
    }
    if (entry.isModel()) return QStringLiteral("вопрос к модели");
    return std::nullopt;
}

bool isStreaming(const OracleEntry& entry) {
    // An entry without said text counts as empty, and so as not streaming.
    return entry.saidText().value_or(QString()).endsWith(kStreamCursor);
}

QString streamedText(const OracleEntry& entry) {
    QString text = entry.saidText().value_or(QString());
    // Only a cursor at the very end is cut; a reply that has finished comes back whole.
    if (text.endsWith(kStreamCursor)) text.chop(kStreamCursor.size());
    return text;
}

}  // namespace quandrel
