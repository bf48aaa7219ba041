#pragma once
// What every chat look agrees on about an answer: how long runs of buy and deal lines fold, which
// figures make a card's headline, where a finished answer came from and how long it took, the
// words while the dorudod thinks, how a question was understood, and a reply still streaming in.
// Free functions over entries and cards; only the answered-at times are kept, and they go with
// their entries.
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <variant>

#include "shell/cards/intent_answer.h"
#include "theme/chat_kit_style.h"
#include "shell/chat/kit/confirm_wipe.h"
#include "shell/conversation/oracle_thread.h"

namespace quandrel {

// A folded run of buy lines or of deal rows (at least two), in their order.
struct FoldedRun final {
    QList<AnswerLine> lines;
    bool deals = false;
    // The lines' text forms, one a line.
    [[nodiscard]] QString text() const;
};

// A card line after folding: a line as it was, or a folded run.
using KitLine = std::variant<AnswerLine, FoldedRun>;

// Runs of five or more buy lines (or deal rows) keep their first three and fold the rest.
[[nodiscard]] QList<KitLine> foldRuns(const QList<AnswerLine>& lines);

struct HeadlineFigure final {
    QRgb color = 0;
    QString label;
    QString value;
    bool operator==(const HeadlineFigure&) const = default;
};

// The figures drawn as a strip before a card's lines (none, two or three) and the indexes of the
// lines they came from, which the body then leaves out.
struct Headline final {
    QList<HeadlineFigure> figures;
    QSet<int> used;
    [[nodiscard]] bool isEmpty() const { return figures.isEmpty(); }
};

[[nodiscard]] Headline headlineOf(const IntentAnswer& answer);

namespace headlineColor {
inline constexpr QRgb money = style::chatKit.money;
inline constexpr QRgb profit = style::chatKit.profit;
inline constexpr QRgb loss = style::chatKit.loss;
inline constexpr QRgb light = style::chatKit.light;
}  // namespace headlineColor

// Where a finished answer came from ("правила", "модель" …) and how long it took.
struct Provenance final {
    QString label;
    std::optional<QString> took;
    bool operator==(const Provenance&) const = default;
};

// None for a question or a pending entry. The first call after the answer settled fixes its
// answered-at time, so later draws show the same took text.
[[nodiscard]] std::optional<Provenance> provenanceOf(const OracleEntryPtr& entry);

// The clock the answered-at store reads; none restores the system clock (tests).
using KitClock = std::function<QDateTime()>;
void setKitClockForTests(KitClock clock);

// "850 мс", "1,5 с", "2 мин 5 с"; a negative duration is 0 мс.
[[nodiscard]] QString tookText(std::chrono::milliseconds duration);

// The waiting words of a pending entry: "Читаю вопрос…", "Думаю…", "Собираю факты…".
[[nodiscard]] QString thinkingWords(std::chrono::milliseconds elapsed, bool deep);

// How the question this entry answers was understood; none for a question or pending entry.
[[nodiscard]] std::optional<QString> understoodOf(const OracleEntry& entry);

// The cursor a model reply carries while it is still coming in.
inline const QString kStreamCursor = QStringLiteral("\u258D");

[[nodiscard]] bool isStreaming(const OracleEntry& entry);
// The said text without the trailing cursor; empty without one.
[[nodiscard]] QString streamedText(const OracleEntry& entry);

}  // namespace quandrel
