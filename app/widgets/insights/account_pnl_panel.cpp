/*
 * Shows profit figures per account as a table or as cards, built anew whenever something changes.
 * The constructor lays out a head, a body and a footnote, then starts the read; the read's onShow,
 * a window chip, a width change across the table limit and a palette change all lead to redraw.
 * That empties head and body and makes new widgets from the rows in _read, the chosen _window and
 * the present width. Choosing another window starts no new read, because each row is asked for its
 * window while it is drawn.
 */
#include "widgets/insights/account_pnl_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {


// Muted means there is no profit to judge: no window, or a costedCount of 0. Zero counts as a
// gain, so with costedCount 2 a profitMinor of 0 is green and -1 is red.
QRgb pnlProfitTone(const std::optional<PnlWindow>& w) {
    if (!w || w->costedCount == 0) return tone::muted;
    return w->profitMinor < 0 ? st().lossRed : tone::green;
}

QRgb pnlRoiTone(const std::optional<PnlWindow>& w) {
    if (!w || !w->roiPercent) return tone::muted;
    return *w->roiPercent < 0 ? st().lossRed : tone::green;
}

QString pnlRoiText(const std::optional<PnlWindow>& w) {
    return w && w->roiPercent ? percentText(*w->roiPercent, 1, true) : QString::fromUtf8(ip::kDash);
}

// Capital is a field of the account, not of a window, so it stays the same when the period
// changes.
QString pnlCapitalText(const AccountPnl& a) {
    return a.capitalMinor ? moneyText(*a.capitalMinor, a.currency) : QString::fromUtf8(ip::kDash);
}

QLabel* pnlCell(const QString& text, QRgb color, int weight = 400, qreal size = textSize::body) {
    QLabel* l = plainLabel(text, AppTheme::figureFont(size, weight), AppTheme::current().shown(color));
    l->setWordWrap(false);
    return l;
}

}  // namespace

// An account without this window shows a signed zero and no mark. Otherwise the mark is worked out
// from the same three counts as the note in feeTooltip, so mark and explanation rest on the same
// data.
QString AccountPnlPanel::profitText(const AccountPnl& account, int days) {
    const std::optional<PnlWindow> w = account.window(days);
    if (!w) return moneyText(0, account.currency, {.showSign = true});
    return approxMark(w->soldCount, w->costedCount, w->estimatedCostCount) +
           moneyText(w->profitMinor, account.currency, {.showSign = true});
}

QString AccountPnlPanel::feeTooltip(const AccountPnl& account, int days) {
    QString tip = QString::fromUtf8(ip::kPnlFeeTip);
    const std::optional<PnlWindow> w = account.window(days);
    if (!w) return tip;
    if (const auto note = costNote(w->soldCount, w->costedCount, w->estimatedCostCount))
        tip += QStringLiteral(" ~ ") + *note + QLatin1Char('.');
    return tip;
}

AccountPnlPanel::AccountPnlPanel(AppContext context, QWidget* parent) : QWidget(parent), _ctx(std::move(context)) {
    build();
    // The source and onShow are set before reload, so that the first read has something to run and
    // its outcome is drawn; the constructor itself does not call redraw.
    _read.setSource(clientRead<std::vector<AccountPnl>>(_ctx, [](ApiClient& c) { return c.getPnlByAccount(); }));
    // Shown figures stay as they are while they are read again.
    _read.onShow = [this] {
        if (!_read.busy() || !_read.value()) redraw();
    };
    reload();
}

void AccountPnlPanel::build() {
    setObjectName(QStringLiteral("account-pnl-panel"));
    auto* column = flushColumn(this, st().gap);
    // These two layouts live as long as the panel: redraw empties them but keeps them. The note is
    // added to the column itself, below both, and so outlives each redraw.
    _head = new QVBoxLayout;
    _body = new QVBoxLayout;
    _body->setSpacing(st().gap);
    column->addLayout(_head);
    column->addLayout(_body);
    column->addWidget(new MoneyNote(QString::fromUtf8(ip::kPnlNote)));
}

void AccountPnlPanel::setWindow(int days) {
    if (days == _window || (days != 7 && days != 30)) return;
    _window = days;
    redraw();
}

void AccountPnlPanel::reload() { launch(_read.read()); }

bool AccountPnlPanel::wide() const { return width() >= st().tableFrom; }

void AccountPnlPanel::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const std::optional<std::vector<AccountPnl>>& rows = _read.value();
    // Only crossing the limit needs new widgets. With the limit at 600, going from 700 to 650
    // keeps the table, while 610 to 590 turns it into cards. The spinner, the error and the empty
    // note are the same at both widths and are left alone.
    if (rows && !rows->empty() && wide() != _shownWide) redraw();
}

void AccountPnlPanel::redraw() {
    emptyLayout(_head);
    emptyLayout(_body);
    auto* headRow = flushRow(nullptr, st().gap);
    headRow->addWidget(new KitSectionHeader(QString::fromUtf8(ip::kPnlTitle)), 1);
    for (int days : {7, 30}) {
        auto* chip = new AnswerChip(QString::number(days) + QString::fromUtf8(ip::kDays), days == _window,
                                    [this, days] { setWindow(days); }, QColor::fromRgba(tone::cyan));
        chip->setObjectName(QStringLiteral("pnl-window-%1").arg(days));
        headRow->addWidget(chip);
    }
    _head->addLayout(headRow);

    const AppTheme& t = AppTheme::current();
    const std::optional<std::vector<AccountPnl>>& rows = _read.value();
    const std::optional<QString> failure = panelFailureText(_read.failure());
    // Rows win over a failure: while there are figures to show, no error line appears. The next
    // branch is reached only with a failure present, which is why *failure may be read there.
    if (!rows && !failure) {
        auto* spinner = new Spinner(st().spinner);
        spinner->setObjectName(QStringLiteral("pnl-loading"));
        _body->addWidget(spinner, 0, Qt::AlignHCenter);
    } else if (!rows) {
        auto* row = new QHBoxLayout;
        QLabel* note = toneLabel(QString::fromUtf8(ip::kPnlFailed) + *failure, tone::muted, st().noteSize);
        note->setObjectName(QStringLiteral("pnl-error"));
        row->addWidget(note, 1);
        auto* retry = new KitButton(ButtonKind::text, QString::fromUtf8(ip::kRetry));
        retry->setObjectName(QStringLiteral("pnl-retry"));
        connect(retry, &QPushButton::clicked, this, &AccountPnlPanel::reload);
        row->addWidget(retry);
        _body->addLayout(row);
    } else if (rows->empty()) {
        QLabel* none = toneLabel(QString::fromUtf8(ip::kPnlNone), tone::muted, st().noteSize);
        none->setObjectName(QStringLiteral("pnl-none"));
        _body->addWidget(none);
    } else if (wide()) {
        auto* area = new QScrollArea;
        area->setObjectName(QStringLiteral("pnl-table-area"));
        area->setFrameShape(QFrame::NoFrame);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidgetResizable(true);
        area->viewport()->setAutoFillBackground(false);
        auto* panel = new KitPanel(table());
        area->setWidget(panel);
        // The vertical bar is off, so the area must be as tall as the whole table. The horizontal
        // bar's height is added so that it does not cover the last row when it appears: a table of
        // 200 and a bar of 14 give 214.
        area->setFixedHeight(panel->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
        _body->addWidget(area);
    } else {
        for (const AccountPnl& a : *rows) _body->addWidget(card(a));
    }
    // Remembers the shape really drawn, for resizeEvent to compare with; it is false for the
    // spinner, error and empty states even on a wide panel.
    _shownWide = rows && !rows->empty() && wide();
    (void)t;
    Q_EMIT redrawn();
}

// Needs rows to be present, since _read.value() is dereferenced without a check; redraw calls it
// only in a branch where they are.
QWidget* AccountPnlPanel::table() const {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("pnl-table"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(space::l);
    grid->setVerticalSpacing(st().rowGap);
    const char* heads[] = {ip::kColAccount, ip::kColSold, ip::kColTurnover, ip::kColProfit,
                           ip::kColCapital, ip::kColRoi, ip::kColCancels};
    for (int c = 0; c < 7; ++c) {
        QLabel* h = plainLabel(QString::fromUtf8(heads[c]), AppTheme::textFont(textSize::small, QFont::DemiBold),
                               AppTheme::current().shown(tone::muted));
        h->setWordWrap(false);
        grid->addWidget(h, 0, c, c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    const QRgb normal = st().nearWhite;
    int r = 1;
    for (const AccountPnl& a : *_read.value()) {
        const std::optional<PnlWindow> w = a.window(_window);
        const QString cur = a.currency;
        QLabel* name = pnlCell(QString(), normal, 400);
        // The text is set after the label is made because the cut is measured with the label's own
        // font. The limit is a width, so how many letters remain depends on the letters.
        name->setText(name->fontMetrics().elidedText(a.label, Qt::ElideRight, st().labelCut));
        name->setObjectName(QStringLiteral("pnl-label"));
        // A missing window still gives a full row: counts and turnover are 0, the profit is a
        // signed zero and the return is a dash.
        QLabel* sold = pnlCell(QString::number(w ? w->soldCount : 0), normal);
        QLabel* turnover = pnlCell(moneyText(w ? w->turnoverMinor : 0, cur), normal);
        QLabel* profit = pnlCell(profitText(a, _window), pnlProfitTone(w), 700);
        profit->setObjectName(QStringLiteral("pnl-profit"));
        profit->setToolTip(plainToolTip(feeTooltip(a, _window)));
        QLabel* capital = pnlCell(pnlCapitalText(a), tone::blue);
        QLabel* roi = pnlCell(pnlRoiText(w), pnlRoiTone(w), 700);
        roi->setObjectName(QStringLiteral("pnl-roi"));
        const qint64 cancels = w ? w->cancelledCount : 0;
        QLabel* cancelled = pnlCell(QString::number(cancels), cancels < 1 ? tone::muted : tone::yellow);
        cancelled->setObjectName(QStringLiteral("pnl-cancels"));
        // The order must match heads above. Both loops run to 7, so a new column means changing
        // the two arrays and both limits.
        QLabel* cells[] = {name, sold, turnover, profit, capital, roi, cancelled};
        for (int c = 0; c < 7; ++c)
            grid->addWidget(cells[c], r, c,
                            c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        ++r;
    }
    return box;
}

QWidget* AccountPnlPanel::card(const AccountPnl& a) const {
    const std::optional<PnlWindow> w = a.window(_window);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("pnl-card"));
    box->setAutoFillBackground(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, AppTheme::current().isDark ? QColor::fromRgba(st().cardFill)
                                                                : AppTheme::current().role(AppTheme::current().card));
    // Set on the card and not on the panel: a palette change of the panel would reach changeEvent,
    // which redraws and would make the cards again.
    box->setPalette(pal);
    auto* col = columnLayout(box, inset::compactPanel, space::xxs);
    auto* first = flushRow(nullptr, st().gap);
    QLabel* name = plainLabel(QString(), AppTheme::textFont(textSize::body, QFont::Bold),
                              AppTheme::current().shown(st().nearWhite));
    name->setWordWrap(false);
    name->setMinimumWidth(0);
    // With the Ignored policy and the stretch of 1, the name takes whatever width the figures
    // leave; a long name is cut off instead of pushing profit and return out of the card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(a.label);
    name->setObjectName(QStringLiteral("pnl-label"));
    first->addWidget(name, 1);
    QLabel* profit = pnlCell(profitText(a, _window), pnlProfitTone(w), 700, textSize::regular);
    profit->setObjectName(QStringLiteral("pnl-profit"));
    profit->setToolTip(plainToolTip(feeTooltip(a, _window)));
    first->addWidget(profit);
    QLabel* roi = pnlCell(pnlRoiText(w), pnlRoiTone(w), 700);
    roi->setObjectName(QStringLiteral("pnl-roi"));
    first->addWidget(roi);
    col->addLayout(first);
    auto* second = new WrapLayout(0, 0);
    const QString cur = a.currency;
    // One label carries one tone, so the muted text ends with kCardCapital and the blue amount
    // follows as a label of its own.
    second->addWidget(pnlCell(QString::number(w ? w->soldCount : 0) + QString::fromUtf8(ip::kCardSold) +
                               moneyText(w ? w->turnoverMinor : 0, cur) + QString::fromUtf8(ip::kCardCapital),
                           tone::muted, 400, textSize::small));
    second->addWidget(pnlCell(pnlCapitalText(a), tone::blue, 400, textSize::small));
    // Unlike the table, which shows a muted 0, a card leaves cancellations out when there are
    // none.
    if (w && w->cancelledCount > 0) {
        second->addWidget(pnlCell(QString::fromUtf8(ip::kCardCancels), tone::muted, 400, textSize::small));
        QLabel* c = pnlCell(QString::number(w->cancelledCount), tone::yellow, 400, textSize::small);
        c->setObjectName(QStringLiteral("pnl-cancels"));
        second->addWidget(c);
    }
    col->addLayout(second);
    return box;
}

// The lines take their tones when made: a new look draws them again.
void AccountPnlPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
