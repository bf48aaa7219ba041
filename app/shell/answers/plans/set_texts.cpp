/*
 * Formats a set request and its finished plan into card text; no skin is picked and no price
 * worked out here. setTitle and setHow each give one string, while setLeadLines gives the body,
 * going from remarks on the request through the slots row by row to a closing warning about empty
 * slots. Slots hold no price, so each filled one is joined to the budget pick of the same skin
 * name.
 */
#include "shell/answers/plans/set_texts.h"

#include <algorithm>

#include "l10n/set_card_texts.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace T = setCardTexts;

namespace {

QString setCardText(const char* text) { return QString::fromUtf8(text); }

// An empty side list reads as the CT side, through the default passed to value().
QString setSidePhrase(const SetAsk& ask) {
    if (ask.sides.size() >= 2) return u"стороны КТ и Т"_s;
    return u"стороны "_s + setSideWord(ask.sides.value(0, CsSide::ct));
}

}  // namespace

QString setTitle(const SetAsk& ask, const BudgetPlan& plan) {
    const QString head = setCardText(T::kTitleHead) + ask.sideWords();
    if (plan.picks.isEmpty()) return head + setCardText(T::kTitleNone);
    const qint64 n = plan.picks.size();
    return head + u": "_s + QString::number(n) + u' ' + ruPlural(n, u"скин"_s, u"скина"_s, u"скинов"_s) + u" на "_s +
           moneyText(plan.spentMinor(), plan.currency) + u", прибыль ≈"_s +
           moneyText(plan.saleProfitMinor(), plan.currency, MoneyStyle{.showSign = true});
}

QString setHow(const SetAsk& ask) { return setCardText(T::kHowHead) + setSidePhrase(ask) + setCardText(T::kHowTail); }

QList<AnswerLine> setLeadLines(const SetPlan& set) {
    QList<AnswerLine> lines;
    if (!set.frame.setAsk) return lines;
    const SetAsk& ask = *set.frame.setAsk;
    const BudgetPlan& plan = set.plan;
    if (ask.sidesGuessed) lines.append(NoteLine{setCardText(T::kSidesGuessed), NoteTone::tip});
    if (ask.theme.any()) {
        QString text = setCardText(T::kThemeHead) + ask.theme.words();
        if (ask.theme.colour) text += setCardText(T::kThemeColour);
        lines.append(NoteLine{text + u'.', NoteTone::info});
    }
    // With no budget to measure against, the total gets a line of its own; an empty plan has no
    // total to show.
    if (!ask.budgetMinor && !plan.picks.isEmpty())
        lines.append(ValueLine{setCardText(T::kWholeSet), moneyText(plan.spentMinor(), plan.currency),
                               FigureKind::automatic, setCardText(T::kNoBudget)});
    for (const QString& note : ask.layout().notes) lines.append(NoteLine{note, NoteTone::info});

    // Looked up before the rows are written, because the gear heading is added ahead of the slots
    // below it.
    const bool zeus = std::any_of(set.slots.cbegin(), set.slots.cend(),
                                  [](const SetSlotPick& sp) { return sp.slot.key == u"zeus"_s; });
    // This list fixes the order of the rows, whatever the order of set.slots; a row without slots
    // gets no heading.
    for (SetRow row : {SetRow::start, SetRow::pistols, SetRow::mid, SetRow::rifles, SetRow::gear}) {
        bool headed = false;
        for (const SetSlotPick& sp : set.slots) {
            if (sp.slot.row != row) continue;
            if (!headed) {
                lines.append(HeadingLine{row == SetRow::gear && zeus ? setCardText(T::kGearWithZeus) : setRowLabel(row)});
                headed = true;
            }
            if (sp.name) {
                std::optional<QString> detail;
                // The first pick with this name supplies the price; with no match the line shows
                // the name alone.
                for (const BudgetPick& p : plan.picks) {
                    if (p.row.marketHashName == *sp.name) {
                        detail = moneyText(p.outlayMinor, plan.currency);
                        break;
                    }
                }
                lines.append(ValueLine{sp.slot.label, planName(*sp.name), FigureKind::automatic, detail});
            } else {
                lines.append(ValueLine{sp.slot.label, u"—"_s, FigureKind::automatic, sp.reason});
            }
        }
    }

    QStringList empty;
    // Read only when exactly one slot is empty, so by then it is set and points to that slot.
    const SetSlotPick* only = nullptr;
    for (const SetSlotPick& sp : set.slots) {
        if (sp.name) continue;
        only = &sp;
        empty.append(sp.slot.label + u" ("_s + sp.reason.value_or(QString()) + u')');
    }
    if (empty.size() == 1) {
        lines.append(NoteLine{setCardText(T::kOneEmpty) + only->slot.label + u' ' + only->reason.value_or(QString()) + u'.',
                              NoteTone::warn});
    } else if (empty.size() > 1) {
        lines.append(NoteLine{setCardText(T::kManyEmpty) + empty.join(u", "_s) + u'.', NoteTone::warn});
    }
    return lines;
}

}  // namespace quandrel
