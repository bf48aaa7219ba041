/*
 * Offers two small widgets that ask for the sales chart of one skin, and builds and runs the sheet
 * that shows such a chart. Both widgets pass their market name to the skin services, reached
 * through their own context or else through the installed StateScope. The sheet's coroutine waits
 * until the sheet closes and may then go on to the skin's history. Sheet and coroutine share one
 * heap bool for that choice: the sheet's button sets it, the coroutine reads it after the wait.
 */
#include "widgets/skin_story/sales_chart_sheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"
#include "widgets/item_icon.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "l10n/skin_story_texts.h"
#include "platform/sheets.h"
#include "theme/icons.h"
#include "theme/look_place.h"
#include "theme/skin_story_style.h"
#include "widgets/skin_story/story_parts.h"
#include <QScrollArea>

namespace quandrel {
SkinChartTap::SkinChartTap(QString marketName, QWidget* child, std::optional<AppContext> context, QWidget* parent)
    : QWidget(parent), _name(std::move(marketName)), _context(std::move(context)) {
    auto* l = flushColumn(this);
    // On a touch screen the hit area grows round the child, which keeps its place at the start.
    if (child) l->addWidget(new KitTouchTarget(child, Qt::AlignLeading | Qt::AlignTop, skinStoryStyle().chartTapTarget, this));
    setCursor(Qt::PointingHandCursor);
    // Tab brings the focus that keyPressEvent needs; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(plainToolTip(QString::fromUtf8(lineTexts::kChartTip)));
    setAccessibleName(QString::fromUtf8(lineTexts::kChartTip));
    DelayedTip::attach(this, skinStoryStyle().tipHoverMs);
}

// A context given at construction wins over the installed scope. With neither, the tap does
// nothing.
void SkinChartTap::open() {
    if (_context) {
        skinServices(*_context).showSalesChart(this, _name);
        return;
    }
    if (StateScope* scope = StateScope::installed()) scope->get<SkinServicesSlot>().get().showSalesChart(this, _name);
}

// Acts on release, and only inside the widget, so dragging off before letting go cancels the tap.
void SkinChartTap::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        open();
        // Taken here: a row around the icon must not take the same tap as its own.
        e->accept();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

// Other keys go to the base class, which leaves them unaccepted so that a parent can still handle
// them.
void SkinChartTap::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        open();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace quandrel

namespace quandrel {

SalesChartButton::SalesChartButton(QString marketName, std::optional<AppContext> context, QWidget* parent)
    : QToolButton(parent), _name(std::move(marketName)), _context(std::move(context)) {
    const SkinStoryStyle& st = skinStoryStyle();
    setObjectName(QStringLiteral("sales-chart-button-") + _name);
    setText(QString::fromUtf8(story::kChartLink));
    setIcon(glyphIcon(QStringLiteral("show_chart"), QColor::fromRgba(st.accent), 16, devicePixelRatioF()));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFont(TextStyle{12, 600}.font());
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, QColor::fromRgba(st.accent));
    setPalette(pal);
    setMinimumSize(st.buttonTarget, st.buttonTarget);
    // QToolButton emits clicked for the keyboard too, so no key handler is needed here. The
    // context is looked up in the same order as in SkinChartTap::open.
    connect(this, &QToolButton::clicked, this, [this] {
        if (_context) {
            skinServices(*_context).showSalesChart(this, _name);
            return;
        }
        if (StateScope* scope = StateScope::installed()) scope->get<SkinServicesSlot>().get().showSalesChart(this, _name);
    });
}

namespace {

// The chart sheet, dark whatever the look: its parts are made in the dark look and keep it
// through a switch, while the rest of the app keeps its own look.
DraggableSheet* makeSalesChartSheet(const AppContext& context, const QString& marketName, std::shared_ptr<bool> toHistory) {
    const SkinStoryStyle& st = skinStoryStyle();
    // Must stand before the first widget is made and live to the end of the function, as the parts
    // below are built under it.
    const ScopedAppTheme madeDark(AppTheme::dark());
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sales-chart-sheet"));
    markDarkPlace(content);
    content->setPalette(AppTheme::dark().palette());
    content->setFont(AppTheme::dark().bodyMedium.font());
    content->setAutoFillBackground(true);
    // Read back after the dark palette is set, so that only the Window colour differs from it;
    // autoFillBackground paints with that role.
    QPalette pal = content->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(st.sheetFill));
    content->setPalette(pal);
    const StorySheetFrame frame = storySheetFrame(content);
    frame.handle->setObjectName(QStringLiteral("sales-chart-handle"));
    auto* body = new QWidget;
    auto* b = columnLayout(body, QMargins(16, 8, 16, 16), 12);
    b->addLayout(storySkinHead(context, marketName, 48, body));
    b->addWidget(new SalesChartView(context, marketName, ChartPeriod::week, 210, body));
    auto* copies = new KitButton(ButtonKind::raised, QString::fromUtf8(story::kMyRounds), body);
    copies->setObjectName(QStringLiteral("sales-chart-copies"));
    copies->setIconName(QStringLiteral("history"));
    copies->setOnDarkSurface(true);
    b->addWidget(copies);
    // Takes up the spare height when the sheet is taller than its parts, which then stay together
    // at the top.
    b->addStretch(1);
    // The scroll area takes ownership of the body, which had no parent until now.
    frame.scroll->setWidget(body);
    auto* sheet = new DraggableSheet(content, st.chartSheetShare, st.leastShare, st.mostShare);
    // The flag is set before finish(), so it already holds when the waiting coroutine resumes. The
    // lambda keeps its own share of the flag, and the connection ends with the sheet.
    QObject::connect(copies, &QPushButton::clicked, sheet, [sheet, toHistory] {
        *toHistory = true;
        sheet->finish();
    });
    return sheet;
}

}  // namespace

// Context and name are taken by value because they are used again after the suspension, when a
// caller's references could dangle.
QCoro::Task<> openSalesChartSheet(QWidget* over, AppContext context, QString marketName) {
    auto toHistory = std::make_shared<bool>(false);
    DraggableSheet* sheet = makeSalesChartSheet(context, marketName, toHistory);
    // The widget may be destroyed while the sheet is open; the QPointer then gives null instead of
    // a dangling address.
    const QPointer<QWidget> from(over);
    co_await ModalSheet::present(sheet);
    // Closed first, then the history of the same skin with no sale.
    if (*toHistory) skinServices(context).showSkinDive(from.data(), marketName, std::nullopt);
}

}  // namespace quandrel
