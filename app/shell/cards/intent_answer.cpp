#include "shell/cards/intent_answer.h"

#include "shell/cards/plan_session.h"

namespace quandrel {

const QList<AnswerLine>& FoldLine::items() const {
    static const QList<AnswerLine> none;
    return lines ? *lines : none;
}

IntentAnswer withAgain(IntentAnswer answer, std::function<QCoro::Task<std::optional<IntentAnswer>>()> again) {
    if (again) answer.again = std::move(again);
    return answer;
}

IntentAnswer withBasis(IntentAnswer answer, AnswerBasis basis) {
    answer.basis = basis;
    return answer;
}

namespace {

const QString kDash = QStringLiteral(" — ");

QString rowText(const VenueRow& row) {
    const BuyVenueRow& base = std::visit([](const auto& r) -> const BuyVenueRow& { return r; }, row);
    QString out = base.venue + QStringLiteral(": до ") + base.limit + QStringLiteral(", платить ") + base.pay;
    if (const auto* ladder = std::get_if<LadderVenueRow>(&row)) {
        out += QStringLiteral(", лотов ") + (ladder->lotsExact ? QString() : QStringLiteral("не меньше ")) +
               QString::number(base.lots);
        if (ladder->take) out += QStringLiteral(", взять ") + *ladder->take;
        if (ladder->takePay) out += QStringLiteral(" за ") + *ladder->takePay;
        if (ladder->shown) out += QStringLiteral(" (на витрине ") + *ladder->shown + QLatin1Char(')');
        if (ladder->note) out += QStringLiteral(". ") + *ladder->note;
    } else {
        out += QStringLiteral(", лотов ") + QString::number(base.lots);
    }
    return out;
}

}  // namespace

QString lineText(const AnswerLine& line) {
    return std::visit(
        [](const auto& l) -> QString {
            using T = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<T, QString>) {
                return l;
            } else if constexpr (std::is_same_v<T, DetailLine>) {
                return l.detail ? l.text + kDash + *l.detail : l.text;
            } else if constexpr (std::is_same_v<T, HeadingLine> || std::is_same_v<T, NoteLine> ||
                                 std::is_same_v<T, LeadLine> || std::is_same_v<T, BulletLine>) {
                return l.text;
            } else if constexpr (std::is_same_v<T, ValueLine>) {
                QString out = l.label + kDash + l.value;
                if (l.note) out += QStringLiteral(" (") + *l.note + QLatin1Char(')');
                return out;
            } else if constexpr (std::is_same_v<T, GainLine>) {
                QString out = l.label;
                if (l.move) out += kDash + *l.move;
                if (l.change) out += QLatin1Char(' ') + *l.change;
                return out;
            } else if constexpr (std::is_same_v<T, TermLine>) {
                return l.term + kDash + l.meaning;
            } else if constexpr (std::is_same_v<T, ChartLine>) {
                return l.caption;
            } else if constexpr (std::is_same_v<T, StepLine>) {
                return QString::number(l.number) + QStringLiteral(". ") + l.text;
            } else if constexpr (std::is_same_v<T, FormulaLine>) {
                return l.label + kDash + l.formula + (l.result ? QStringLiteral(" = ") + *l.result : QString());
            } else if constexpr (std::is_same_v<T, BuyLine>) {
                QStringList parts;
                if (l.name) parts << *l.name;
                if (l.copies) parts << QString::number(*l.copies) + QStringLiteral(" шт");
                if (l.outlay) parts << QStringLiteral("вложение ") + *l.outlay;
                for (const VenueRow& row : l.venues) parts << rowText(row);
                if (l.sale) parts << QStringLiteral("продажа ") + *l.sale;
                if (l.profitTotal) parts << QStringLiteral("прибыль ") + *l.profitTotal;
                if (l.forecast) parts << *l.forecast;
                if (!l.sellableFrom.isEmpty()) parts << QStringLiteral("продать можно с ") + l.sellableFrom;
                if (l.note) parts << *l.note;
                return parts.join(QStringLiteral("; "));
            } else if constexpr (std::is_same_v<T, PlanSummaryLine>) {
                QString out = QStringLiteral("Потратить ") + l.spend + QStringLiteral(", прибыль ") + l.profit;
                if (l.profitPercent) out += QStringLiteral(" (") + *l.profitPercent + QLatin1Char(')');
                out += QStringLiteral(", копий ") + QString::number(l.copies);
                if (l.left) out += QStringLiteral(", останется ") + *l.left;
                if (!l.forecast.isEmpty()) out += QStringLiteral(". ") + l.forecast;
                return l.lead ? *l.lead + QStringLiteral(": ") + out : out;
            } else if constexpr (std::is_same_v<T, DealRowLine>) {
                QString out = l.name;
                QStringList trade;
                if (l.buy) trade << QStringLiteral("купить ") + *l.buy;
                if (l.sale) trade << QStringLiteral("продать ") + *l.sale;
                if (!trade.isEmpty()) out += kDash + trade.join(QStringLiteral(" → "));
                if (l.profit) out += QLatin1Char(' ') + *l.profit;
                QStringList extra = l.chips;
                for (const auto& [label, value] : l.figures) extra << label + QStringLiteral(": ") + value;
                if (!extra.isEmpty()) out += QStringLiteral("\n  ") + extra.join(QStringLiteral(", "));
                if (l.why) out += QStringLiteral("\n  ") + *l.why;
                return out;
            } else if constexpr (std::is_same_v<T, FoldLine>) {
                QStringList parts{l.title};
                for (const AnswerLine& inner : l.items()) parts << lineText(inner);
                return parts.join(QLatin1Char('\n'));
            } else {
                return l.title;
            }
        },
        line);
}

}  // namespace quandrel
