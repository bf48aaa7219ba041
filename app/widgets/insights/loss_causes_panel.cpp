/*
 * Draws one column of widgets from a loss report: a heading with the day count, then a spinner, a
 * failure row with a retry button, a nothing-found note, or the report itself. The data is either
 * read through _read, whose onShow calls redraw(), or handed to a constructor and drawn at once.
 * redraw() empties the column and builds it anew from _read, _days and _showAll, so a change to
 * one of these shows only after a redraw. The table of cause looks gives the row builders their
 * words, tones and order.
 */
#include "widgets/insights/loss_causes_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/insights/panel_read.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/skin_dive.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {

constexpr int kLossSkinsFolded = 8;

// How one cause is worded and coloured. The colour is a base tone that shown() turns into the
// current look's colour when a row is made, so the table need not change with the look. The
// explanation becomes the tooltip of the cause's line.
struct LossCauseLook {
    LossCause cause;
    const char* label;
    QRgb color;
    const char* explanation;
};

// In the order every list shows them.
const LossCauseLook kLossCauseLooks[] = {
    {LossCause::fx, "Курс доллара", tone::yellow,
     "Копия куплена за доллары, и доллар с покупки подешевел сильнее, чем продажа ушла в минус: в долларах она не "
     "убыточна, в рублях — курсовая разница."},
    {LossCause::purchase, "Дорогая закупка", tone::blue,
     "В момент продажи весь рынок уже стоял ниже нашей закупки — продать дороже было негде. Деньги потеряны при "
     "покупке."},
    {LossCause::lockFall, "Падение за трейд-лок", tone::violet,
     "Закупка была выгодной, но цена упала, пока Steam держал копию под трейд-локом 7 дней."},
    {LossCause::avoidable, "Продано дешевле, чем могли", tone::red,
     "Рынок стоял выше нашей закупки или покупатели платили больше в пределах двух дней — сама продажа была слишком "
     "дешёвой."},
    {LossCause::unknown, "Без данных о рынке", tone::muted, "Рядом с продажей нет снимка цен рынка — причину не определить."},
};

const LossCauseLook& lossCauseLook(LossCause cause) {
    for (const LossCauseLook& l : kLossCauseLooks)
        if (l.cause == cause) return l;
    // Index 4 is the entry for unknown, taken for a cause the table lacks. Moving that entry or
    // adding one before it means changing this index too.
    return kLossCauseLooks[4];
}

// Losses are shown as negative amounts.
QString lossAmountText(qint64 lossMinor, const QString& currency) {
    // Widened before the minus: the lowest qint64 has no positive counterpart in 64 bits. A loss
    // of 1500 minor units goes on as -1500.
    return wideMoneyText(-wide::Int(lossMinor), currency);
}


}  // namespace

// Days outside the range are not clipped to the nearer end: 0 gives 90, not 1, and 120 gives 90 as
// well.
int LossCausesPanel::windowFor(int days) { return days >= 1 && days <= 90 ? days : 90; }

std::optional<QString> LossCausesPanel::shareText(qint64 causeLossMinor, qint64 totalLossMinor) {
    // Keeps a zero total out of the division and a negative one out of the text. Both amounts
    // become double first, since 250 / 1000 in integers would be 0; here it is 0.25, then 25.
    if (totalLossMinor <= 0) return std::nullopt;
    return percentText(double(causeLossMinor) / double(totalLossMinor) * 100.0, 0, false);
}

LossCausesPanel::LossCausesPanel(AppContext context, int days, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _days(days) {
    // _column has to exist before reload(), because the read's result arrives in redraw(), which
    // starts by emptying it.
    build();
    // The request calls window() when it runs rather than keeping a number, so setDays() followed
    // by reload() asks for the new days.
    _read.setSource(clientRead<LossCauseReport>(_ctx, [this](ApiClient& c) { return c.getLossCauses(window()); }));
    _read.onShow = [this] { redraw(); };
    reload();
}

LossCausesPanel::LossCausesPanel(AppContext context, int days, LossCauseReport report, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _days(days), _fed(true) {
    build();
    // No onShow handler is set in this constructor, so storing the report is followed by an
    // explicit redraw().
    _read.setValue(std::move(report));
    redraw();
}

void LossCausesPanel::build() {
    setObjectName(QStringLiteral("loss-causes-panel"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(st().gap);
}

void LossCausesPanel::setDays(int days) {
    // The raw numbers are compared, not the windows: going from 90 to 120 reloads, though both ask
    // for 90 days. _days is written before the reload because the request reads it.
    if (days == _days) return;
    _days = days;
    if (_fed) {
        redraw();
        return;
    }
    reload();
}

void LossCausesPanel::reload() { launch(_read.read()); }

// The states exclude one another and are tested in this order. A held report wins over a running
// read and over a failed one, so the spinner and the error row appear only when there is no
// report. There is no early return: the closing space and redrawn() follow whichever state was
// drawn.
void LossCausesPanel::redraw() {
    // The widgets of the last drawing are deleted here, so no pointer to a row, button or label
    // may be kept from one redraw to the next.
    emptyLayout(_column);
    _column->addWidget(new KitSectionHeader(QString::fromUtf8(ip::kLossTitle) + QString::number(window()) +
                                            QString::fromUtf8(ip::kDays)));
    const std::optional<LossCauseReport>& report = _read.value();
    const std::optional<QString> failure = panelFailureText(_read.failure());
    if (_read.busy() && !report) {
        auto* spinner = new Spinner(st().spinner);
        spinner->setObjectName(QStringLiteral("loss-loading"));
        _column->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (failure && !report) {
        auto* row = new QHBoxLayout;
        QLabel* note = toneLabel(QString::fromUtf8(ip::kLossFailed) + *failure, tone::muted, st().noteSize);
        note->setObjectName(QStringLiteral("loss-error"));
        row->addWidget(note, 1);
        auto* retry = new KitButton(ButtonKind::text, QString::fromUtf8(ip::kRetry));
        retry->setObjectName(QStringLiteral("loss-retry"));
        connect(retry, &QPushButton::clicked, this, &LossCausesPanel::reload);
        row->addWidget(retry);
        _column->addLayout(row);
    } else if (!report || report->totals.empty()) {
        QLabel* none = toneLabel(QString::fromUtf8(ip::kLossNone), tone::muted, st().noteSize);
        none->setObjectName(QStringLiteral("loss-none"));
        _column->addWidget(none);
    } else {
        const LossCauseReport& r = *report;
        for (const LossTotal& t : r.totals) _column->addWidget(totalPanel(t), 0, Qt::AlignLeft);
        if (r.skippedReferenceCost > 0)
            _column->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossSkippedHead) +
                                             QString::number(r.skippedReferenceCost) +
                                             QString::fromUtf8(ip::kLossSkippedTail)));
        _column->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossSkinsNote)));
        // Folded, 12 skins give 8 rows and 5 give 5. The order is the report's own; nothing is
        // sorted here.
        const int shown = _showAll ? int(r.skins.size()) : std::min<int>(kLossSkinsFolded, int(r.skins.size()));
        for (int i = 0; i < shown; ++i) _column->addWidget(skinRow(r.skins[size_t(i)]));
        if (r.skins.size() > size_t(kLossSkinsFolded)) {
            const QString label = _showAll ? QString::fromUtf8(ip::kLossFold)
                                           : QString::fromUtf8(ip::kLossShowAll) + QString::number(r.skins.size());
            auto* fold = new KitButton(ButtonKind::text, label);
            fold->setObjectName(QStringLiteral("loss-fold"));
            // The same report is drawn again, without a request. _showAll is not reset by a
            // reload, so an opened list stays open for the next report.
            connect(fold, &QPushButton::clicked, this, [this] {
                _showAll = !_showAll;
                redraw();
            });
            _column->addWidget(fold, 0, Qt::AlignLeft);
        }
        if (r.months.size() >= 2) {
            _column->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossByMonth)));
            for (const LossMonth& m : r.months) _column->addWidget(monthRow(m));
        }
    }
    _column->addSpacing(space::l);
    Q_EMIT redrawn();
}

QWidget* LossCausesPanel::totalPanel(const LossTotal& total) const {
    auto* box = new QWidget;
    auto* col = flushColumn(box, space::xxs);
    col->addWidget(new MoneyHeadline(lossAmountText(total.lossMinor, total.currency),
                                     QString::fromUtf8(ip::kLossCaptionHead) + QString::number(total.losingSales) +
                                         QString::fromUtf8(ip::kLossCaptionTail),
                                     QColor::fromRgba(tone::red)));
    // Causes come in the table's order, and one without sales gets no line. The share is measured
    // against this currency's own total; at a total of 0 or less there is none and the detail is
    // the count alone.
    for (const LossCauseLook& look : kLossCauseLooks) {
        const CauseTotal& c = total.causes[look.cause];
        if (c.count <= 0) continue;
        QString detail = QString::number(c.count) + QString::fromUtf8(ip::kPieces);
        if (const auto share = shareText(c.lossMinor, total.lossMinor)) detail += QStringLiteral(" · ") + *share;
        auto* line = new MoneyLine({.label = QString::fromUtf8(look.label),
                                    .amount = lossAmountText(c.lossMinor, total.currency),
                                    .color = AppTheme::current().shown(look.color),
                                    .extra = detail,
                                    .tooltip = QString::fromUtf8(look.explanation)});
        line->setObjectName(QStringLiteral("loss-cause-") + lossCauseKey(look.cause));
        col->addWidget(line);
    }
    const CauseTotal& avoidable = total.causes[LossCause::avoidable];
    if (avoidable.avoidableMinor > 0)
        col->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossAvoidableHead) +
                                     moneyText(avoidable.avoidableMinor, total.currency) + QLatin1Char('.')));
    col->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossFeeNote)));
    if (total.estimatedCostSales > 0)
        col->addWidget(new MoneyNote(QString::fromUtf8(ip::kLossEstimatedHead) +
                                     QString::number(total.estimatedCostSales) +
                                     QString::fromUtf8(ip::kLossEstimatedTail)));
    auto* panel = new KitPanel(box);
    panel->setObjectName(QStringLiteral("loss-total"));
    panel->setMaximumWidth(st().panelMaxWidth);
    return panel;
}

QWidget* LossCausesPanel::skinRow(const LossSkin& skin) {
    auto* box = new QWidget;
    auto* row = flushRow(box, st().gap);
    auto* left = flushColumn(nullptr, space::xxs);
    SkinNameOptions options;
    options.lineLimit = 1;
    options.style = AppTheme::current().bodyMedium.withSize(st().nameSize);
    left->addWidget(new CopyableSkinName(_ctx, skin.marketHashName, options));
    auto* marks = flushRow(nullptr, space::xs);
    const LossCauseLook& look = lossCauseLook(skin.mainCause);
    marks->addWidget(new KitBadge(QString::fromUtf8(look.label), AppTheme::current().shown(look.color)));
    marks->addWidget(toneLabel(QString::number(skin.losingSales) + QString::fromUtf8(ip::kPieces), tone::muted,
                               st().noteSize));
    marks->addStretch(1);
    left->addLayout(marks);
    row->addLayout(left, 1);
    QLabel* amount = plainLabel(lossAmountText(skin.lossMinor, skin.currency), AppTheme::figureFont(textSize::body, 700),
                                AppTheme::current().shown(st().lossRed));
    amount->setWordWrap(false);
    row->addWidget(amount);
    // The tap handler needs its own copies: skin is a reference into the report, which a later
    // read can replace, while the handler runs at some later click.
    const QString name = skin.marketHashName;
    const AppContext ctx = _ctx;
    auto* panel = new KitPanel(box, inset::compactPanel, tiedTo(this, [this, ctx, name] {
        launch(openSkinDive(this, ctx, name));
    }));
    panel->setObjectName(QStringLiteral("loss-skin"));
    return panel;
}

QWidget* LossCausesPanel::monthRow(const LossMonth& month) const {
    // The split by cause goes into the tooltip, one line for each cause with sales, in the same
    // order as in the totals.
    QStringList tip;
    for (const LossCauseLook& look : kLossCauseLooks) {
        const CauseTotal& c = month.causes[look.cause];
        if (c.count <= 0) continue;
        tip << QString::fromUtf8(look.label) + QStringLiteral(": ") + lossAmountText(c.lossMinor, month.currency);
    }
    auto* line = new MoneyLine({.label = month.month,
                                .amount = lossAmountText(month.lossMinor, month.currency),
                                .color = AppTheme::current().shown(tone::red),
                                .extra = QString::number(month.losingSales) + QString::fromUtf8(ip::kPieces),
                                .extraColor = AppTheme::current().shown(tone::muted),
                                .tooltip = tip.join(QLatin1Char('\n'))});
    line->setObjectName(QStringLiteral("loss-month"));
    return line;
}

// The lines take their tones when made: a new look draws them again.
void LossCausesPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // redraw() works from the report already held, so a new look costs no request.
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
