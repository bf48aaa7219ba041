#pragma once
// An answer card of the assistant and the buttons under it. Cards are values: a changed card is a
// new copy (`withAgain`, `withBasis`); their line and step lists are never changed after a card is made.
//
// Builders (`later`, `again`, a step's `run` and `plan`) are plain std::function objects. A builder
// that needs data must be a plain lambda calling a free coroutine with copies of what it needs:
// coroutine lambdas that capture outlive their closure and corrupt the heap.
#include "shell/live/intent_step.h"
#include "shell/words/skin_catalog.h"
#include "theme/card_style.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QRgb>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QWidget;

namespace quandrel {

struct IntentAnswer;
struct PlanSession;

// What a card rests on. Only identity is compared.
enum class AnswerBasis { figures, reasoned, knowledge, loose, talk };

// `alert` is drawn red; no answer sets it yet.
enum class NoteTone { info, tip, warn, good, alert };

// How a value is coloured; `automatic` lets the value text decide.
enum class FigureKind { automatic, money, profit, loss, percent, date, plain };

// "FigureKind.auto", "NoteTone.tip", "AnswerBasis.figures".
[[nodiscard]] QString enumText(FigureKind kind);
[[nodiscard]] QString enumText(NoteTone tone);
[[nodiscard]] QString enumText(AnswerBasis basis);

// The kind a figure's text reads as (never automatic).
[[nodiscard]] FigureKind figureKindOf(const QString& text);
// The colour a figure of that kind is drawn in.
[[nodiscard]] QRgb kindColor(FigureKind kind);

// A text with an optional detail; with a detail it is a label-and-value row.
struct DetailLine final {
    QString text;
    std::optional<QString> detail;
    bool operator==(const DetailLine&) const = default;
};

struct HeadingLine final {
    QString text;
    bool operator==(const HeadingLine&) const = default;
};

struct NoteLine final {
    QString text;
    NoteTone tone = NoteTone::info;
    bool operator==(const NoteLine&) const = default;
};

struct ValueLine final {
    QString label;
    QString value;
    FigureKind kind = FigureKind::automatic;
    std::optional<QString> note;
    // Its own kind, or the one its value reads as.
    [[nodiscard]] FigureKind shownKind() const;
    bool operator==(const ValueLine&) const = default;
};

struct GainLine final {
    QString label;                 // what moved
    std::optional<QString> move;   // "from → to"
    std::optional<QString> change; // signed amount or percent
    bool falling = false;
    bool operator==(const GainLine&) const = default;
};

struct TermLine final {
    QString term;
    QString meaning;
    bool operator==(const TermLine&) const = default;
};

struct ChartLine final {
    QList<double> points;  // oldest first
    QString caption;
    bool bars = false;
    QStringList labels;    // one per bar; empty for a line
    bool operator==(const ChartLine&) const = default;
};

struct LeadLine final {
    QString text;
    bool operator==(const LeadLine&) const = default;
};

struct BulletLine final {
    QString text;
    bool operator==(const BulletLine&) const = default;
};

struct StepLine final {
    int number = 0;
    QString text;
    bool operator==(const StepLine&) const = default;
};

struct FormulaLine final {
    QString label;
    QString formula;
    std::optional<QString> result;
    FigureKind kind = FigureKind::automatic;
    // Its own kind, or the one its result reads as (plain without a result).
    [[nodiscard]] FigureKind shownKind() const;
    bool operator==(const FormulaLine&) const = default;
};

// A venue row of a buy line: every sum is a finished text.
struct BuyVenueRow {
    QString venue;
    QString limit;  // the highest price per copy the plan still buys at
    QString pay;    // one copy with the venue's fee
    std::optional<int> lots;  // copies on offer within the limit; none when not known
    std::optional<QString> url;  // the offer's page
    bool lotsExact = false;  // else the count is a lower bound
    std::optional<int> upToLimit;
    bool upToLimitExact = false;
    std::optional<QString> take;
    std::optional<QString> takePay;
    std::optional<QString> shown;  // the shelf price, when it differs from the price to pay
    std::optional<QString> note;
    bool operator==(const BuyVenueRow&) const = default;
};

struct LadderVenueRow final : BuyVenueRow {
    bool operator==(const LadderVenueRow&) const = default;
};

using VenueRow = std::variant<BuyVenueRow, LadderVenueRow>;
[[nodiscard]] const BuyVenueRow& venueRowOf(const VenueRow& row);
// "AVAN: предел 1 200 ₽ (к оплате 1 228 ₽ за шт.) · лотов в цене 4".
[[nodiscard]] QString venueRowText(const BuyVenueRow& row);

struct BuyLine final {
    std::optional<QString> name;
    std::optional<QRgb> nameColor;
    std::optional<int> copies;
    std::optional<QString> outlay;
    QList<VenueRow> venues;
    QList<VenueRow> dearer;
    QStringList gone;
    std::optional<QString> sale;
    std::optional<QString> profitEach;
    std::optional<QString> profitTotal;
    std::optional<QString> forecast;
    QString sellableFrom;  // "dd.MM", seven days after the line is made
    std::optional<QString> note;
    bool operator==(const BuyLine&) const = default;
};

struct PlanSummaryLine final {
    QString spend;
    QString profit;                        // by fact
    std::optional<QString> profitPercent;  // the return
    int copies = 0;
    std::optional<QString> left;
    std::optional<QString> lead;           // what was picked
    QString forecast;
    bool operator==(const PlanSummaryLine&) const = default;
};

struct DealRowLine final {
    QString name;  // market hash name
    std::optional<QRgb> nameColor;
    std::optional<QString> buy;
    std::optional<QString> sale;
    std::optional<QString> profit;  // the figure at the row's right
    bool falling = false;           // the figure is a loss
    QStringList chips;              // the first is highlighted
    QList<QPair<QString, QString>> figures;  // (label, value) rows
    std::optional<QString> why;     // the note under the row
    bool operator==(const DealRowLine&) const = default;
};

// A line that embeds a live view (an inline panel of the desk chat).
struct InlineViewLine final {
    QString id;
    QString title;
    std::function<QWidget*()> build;
};

struct FoldLine;

using AnswerLine = std::variant<QString, DetailLine, HeadingLine, NoteLine, ValueLine, GainLine, TermLine, ChartLine,
                                LeadLine, BulletLine, StepLine, FormulaLine, BuyLine, PlanSummaryLine, DealRowLine,
                                FoldLine, InlineViewLine>;

// A titled group of lines shown when opened. Held through a shared pointer so the variant can hold it.
struct FoldLine final {
    QString title;
    std::shared_ptr<const QList<AnswerLine>> lines;
    [[nodiscard]] const QList<AnswerLine>& items() const;
};

struct IntentAnswer final {
    std::optional<QString> section;  // with an empty title the answer only opens this section
    QString glyph;                   // the section whose sign the card shows
    QRgb accent = style::card.accent;
    QString title;
    QList<AnswerLine> lines;
    QList<IntentStep> steps;
    // Set on a card that is not final: called once, its result takes the card's place.
    std::function<QCoro::Task<IntentAnswer>()> later;
    bool notUnderstood = false;
    std::optional<QString> topic;
    std::optional<SkinMatch> subject;
    AnswerBasis basis = AnswerBasis::figures;
    std::shared_ptr<PlanSession> plan;
    // Follow-up builder: a non-null result replaces the card while it is shown.
    std::function<QCoro::Task<std::optional<IntentAnswer>>()> again;
    // A setup answer, which the setup note leaves alone; a copy keeps it.
    bool setupMark = false;

    // True when the answer only opens its section instead of showing a card.
    [[nodiscard]] bool onlyOpens() const { return section && title.isEmpty(); }
};

// The same answer with `again` set; without a builder, the answer itself.
[[nodiscard]] IntentAnswer withAgain(IntentAnswer answer, std::function<QCoro::Task<std::optional<IntentAnswer>>()> again);
[[nodiscard]] IntentAnswer withBasis(IntentAnswer answer, AnswerBasis basis);

// A card told from the server's or the store's figures: its icon, accent and title.
[[nodiscard]] IntentAnswer figuresCard(const QString& glyph, QRgb accent, const QString& title);

// The buttons most cards carry: open a section, ask a question, open a page.
[[nodiscard]] IntentStep openStep(const QString& label, const QString& section, bool primary = false);
[[nodiscard]] IntentStep askStep(const QString& label, const QString& ask, bool primary = false);
[[nodiscard]] IntentStep pageStep(const QString& label, const QString& url, bool primary = false);

// The plain-text form of a line, used when an answer becomes text.
[[nodiscard]] QString lineText(const AnswerLine& line);

}  // namespace quandrel
