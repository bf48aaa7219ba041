#pragma once
// An answer card of the assistant and the buttons under it, in the form the live data store
// and the desktop make and read them. The answer cards and the intent router grow them.
#include <QCoro/QCoroTask>
#include <QList>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class QWidget;

namespace quandrel {

// One button under an answer card.
struct IntentStep final {
    QString label;
    std::optional<QString> ask;      // the follow-up question it asks
    std::optional<QString> section;  // the section id it opens
    std::optional<QString> action;   // "startAll", "stopAll", "fleetStop", "fleetRestart", "start:<id>", "stop:<id>"
    std::optional<QString> page;     // an outside page address
    bool primary = false;

    bool operator==(const IntentStep&) const = default;
};

// What an answer rests on.
enum class AnswerBasis { none, figures };

// A line of a price change.
struct GainLine final {
    QString period;
    QString change;
    QString percent;
    bool falling = false;
    bool operator==(const GainLine&) const = default;
};

// A line that embeds a live view.
struct InlineViewLine final {
    QString id;
    QString title;
    std::function<QWidget*()> build;
};

// A text with an optional detail under it.
struct DetailLine final {
    QString text;
    std::optional<QString> detail;
    bool operator==(const DetailLine&) const = default;
};

using AnswerLine = std::variant<QString, DetailLine, GainLine, InlineViewLine>;

struct IntentAnswer final {
    std::optional<QString> glyph;  // a section id
    std::optional<QRgb> accent;
    QString title;
    QList<AnswerLine> lines;
    QList<IntentStep> steps;
    AnswerBasis basis = AnswerBasis::none;
    std::optional<QString> topic;
    // Builds the finished card when the first one is only a placeholder.
    std::function<QCoro::Task<IntentAnswer>()> later;
    bool notUnderstood = false;
};

}  // namespace quandrel
