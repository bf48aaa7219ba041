/*
 * Shows the business report for a chosen number of days as a scrolling list of sections, in one or
 * two columns by width. load starts a read through _read, whose onShow either updates the period
 * bar alone or calls rebuild, which makes the whole body anew from the report, the error or
 * neither. _days is the period wanted, so it can run ahead of the report on show until the answer
 * comes. _twoColumns is set at the start of rebuild, and bodyMargins and resizeEvent depend on it.
 */
#include "screens/analytics/business_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/business_screen_texts.h"
#include "l10n/business_texts.h"
#include "l10n/section_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/tied_to.h"
#include "screens/analytics/business_calendar.h"
#include "screens/analytics/business_lines.h"
#include "screens/analytics/business_sections.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace bs = businessScreenTexts;
namespace bt = businessTexts;
const style::BusinessReportStyle& bizScreenSt = style::businessReport;

// A section builder may return null when it has nothing to show, as businessCalendar does for an
// empty calendar; nothing is then added to the column.
void bizAdd(QVBoxLayout* col, QWidget* section) {
    if (section) col->addWidget(section);
}

}  // namespace

BusinessScreen::BusinessScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("BusinessScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar(section_texts::businessTitle, this);
    _bar->hide();
    _bar->showOnPushedPage(this);
    outer->addWidget(_bar);
    _scroll = new PullRefreshScroll;
    _scroll->setObjectName(QStringLiteral("biz-scroll"));
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a pull passes true; the first load, a new period and the retry button read without
    // asking for a recount.
    connect(_scroll, &PullRefreshScroll::refreshRequested, this,
            [this] { launch(_scroll->finishPull(this, load(true))); });
    outer->addWidget(new GlowBackground(_scroll), 1);
    // The period shown when the read starts; a pull asks the server to count it anew.
    _read.setSource(clientRead<BusinessReport>(_ctx, [this](ApiClient& c, bool fresh) {
        return c.getBusinessReport(_days, fresh);
    }));
    _read.onShow = [this] {
        // With a report shown only the period bar changes until the answer comes.
        if (_read.busy() && _read.value() && _pills) {
            _pills->setDays(_days);
            _pills->setBusy(true);
        } else {
            rebuild();
        }
    };
    // The source and onShow are in place before the first read. This first rebuild finds no report
    // and puts up the skeleton list.
    rebuild();
    launch(load());
    // Labels take their colours from the theme as they are built, so a new look needs new widgets.
    redrawOnLookChange(this, [this] { rebuild(); });
}

QCoro::Task<> BusinessScreen::load(bool fresh) { return _read.read(fresh); }

std::optional<QString> BusinessScreen::errorText() const { return errorTextOf(_read.failure(), l10n().localeName()); }

// _days changes before load, because the source reads it when the read starts. Picking the current
// period again starts nothing.
void BusinessScreen::pick(int days) {
    if (days == _days) return;
    _days = days;
    launch(load());
}

bool BusinessScreen::twoColumnsFor(int bodyWidth) { return bodyWidth >= bizScreenSt.twoColumnsFrom; }

int BusinessScreen::bodyWidth() const { return _scroll->viewport()->width(); }

// The width limit follows _twoColumns, so that must be up to date first, as rebuild sees to.
QMargins BusinessScreen::bodyMargins() const {
    const int max = _twoColumns ? bizScreenSt.wideMaxWidth : bizScreenSt.narrowMaxWidth;
    return readableInsets(bodyWidth(), inset::page, max);
}

void BusinessScreen::rebuild() {
    _twoColumns = twoColumnsFor(bodyWidth());
    const QMargins margins = bodyMargins();
    QWidget* body = nullptr;
    const std::optional<BusinessReport>& report = _read.value();
    const bool loading = _read.busy();
    if (!report) {
        // The period bar stands only above a report. A failure is shown only here too: while a
        // report is held, the branch below draws it whatever errorText says.
        delete _pills.data();
        if (const std::optional<QString> error = errorText()) {
            auto* retry = new KitButton(ButtonKind::filled, bs::kRetry, nullptr, style::compactButton);
            connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
            body = new EmptyState(QStringLiteral("error_outline"), QString::fromUtf8(bt::kNotLoaded), *error, retry);
        } else
            body = new SkeletonCardList(bizScreenSt.skeletonCards, bizScreenSt.skeletonHeight, margins);
    } else {
        const BusinessReport& r = *report;
        body = new QWidget;
        auto* col = columnLayout(body, margins, bizScreenSt.sectionGap);
        auto* head = new QWidget;
        auto* headCol = flushColumn(head, space::xs);
        // The bar outlives the body it stands in, so its fill can move to a new period.
        if (_pills) {
            // Taken out of the old body, the bar is not destroyed with it when the content is
            // replaced.
            _pills->setParent(nullptr);
            _pills->setDays(_days);
            _pills->setBusy(loading);
        } else {
            _pills = new PeriodPills(_days, loading, [this](int d) { pick(d); });
        }
        headCol->addWidget(_pills);
        // Changing a widget's parent hides it, so the bar is shown again, and only once it stands
        // in head; shown without a parent it would open as a window of its own.
        _pills->show();
        if (r.generatedAt) {
            const AppTheme& t = AppTheme::current();
            QLabel* at = plainLabel(tx(bs::kCountedAt) + r.generatedAt->toLocalTime().toString(QStringLiteral("HH:mm")) +
                                        tx(bs::kPullToRecount),
                                    t.bodySmall, t.role(t.onSurfaceVariant));
            at->setObjectName(QStringLiteral("biz-generated"));
            headCol->addWidget(at);
        }
        if (_twoColumns) head->setFixedWidth(bizScreenSt.periodColumn);
        col->addWidget(head, 0, _twoColumns ? Qt::AlignLeft : Qt::Alignment());

        auto* mainGroup = new QWidget;
        mainGroup->setObjectName(QStringLiteral("biz-main-group"));
        auto* mainCol = flushColumn(mainGroup, bizScreenSt.sectionGap);
        bizAdd(mainCol, businessHeadline(r));
        bizAdd(mainCol, businessCalendar(r));
        bizAdd(mainCol, businessFlow(r));
        bizAdd(mainCol, businessTurnover(r));

        auto* secondGroup = new QWidget;
        secondGroup->setObjectName(QStringLiteral("biz-second-group"));
        auto* secondCol = flushColumn(secondGroup, bizScreenSt.sectionGap);
        const QString currency = r.currency;
        // The label function holds its own copy of the currency, so it does not reach back into
        // the report, which a later read may replace.
        bizAdd(secondCol, businessGroups(QString::fromUtf8(bt::kBands), tx(bs::kBandsAbout), r.bands,
                                         [currency](const QString& key) -> QString { return bandLabel(key, currency); }, currency,
                                         QStringLiteral("biz-bands")));
        bizAdd(secondCol, businessGroups(QString::fromUtf8(bt::kVenues), tx(bs::kVenuesAbout), r.venues,
                                         businessVenueLabel, currency, QStringLiteral("biz-venues")));
        bizAdd(secondCol, businessCohorts(r));
        bizAdd(secondCol, businessSkins(_ctx, r));
        bizAdd(secondCol, businessForecast(r));
        bizAdd(secondCol, businessExactness(r));
        bizAdd(secondCol, businessTextList(QString::fromUtf8(bt::kCapital), tx(bs::kCapitalAbout), r.capitalLines,
                                           QStringLiteral("biz-capital-risk")));
        bizAdd(secondCol, businessTextList(QString::fromUtf8(bt::kProject), tx(bs::kProjectAbout), r.projectLines,
                                           QStringLiteral("biz-project-expenses")));

        if (_twoColumns) {
            auto* columns = flushRow(nullptr, bizScreenSt.columnGap);
            mainCol->addStretch(1);
            secondCol->addStretch(1);
            // Equal stretch shares the width evenly, and top alignment keeps the shorter group
            // level with the top of the longer one.
            columns->addWidget(mainGroup, 1, Qt::AlignTop);
            columns->addWidget(secondGroup, 1, Qt::AlignTop);
            col->addLayout(columns);
        } else {
            col->addWidget(mainGroup);
            col->addWidget(secondGroup);
        }
        col->addStretch(1);
    }
    body->setObjectName(QStringLiteral("biz-list"));
    body->setAutoFillBackground(false);
    _body = body;
    _scroll->replaceContent(body);
    // Sent after a full rebuild, not when onShow merely updates the period bar.
    Q_EMIT redrawn();
}

void BusinessScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The viewport takes its new width once the layout has run.
    QTimer::singleShot(0, this, [this] {
        // Crossing the two-column width needs a new body; otherwise only the margins move and the
        // widgets stay. The skeleton was given its margins when made, so it is left alone.
        if (twoColumnsFor(bodyWidth()) != _twoColumns) return rebuild();
        if (_body && _body->layout() && report()) _body->layout()->setContentsMargins(bodyMargins());
    });
}

// Each call makes a new screen without a parent, so the receiver has to place it.
QUANDREL_SECTION_PAGE(business, [](const AppContext& c) -> QWidget* { return new BusinessScreen(c); });

}  // namespace quandrel
