/*
 * Shows nothing until its single read succeeds, then one tappable summary line. The constructor
 * hides the widget and launches read, which stores the report, has build draw the line and then
 * sends loaded. A tap calls open, which makes the sheet's content from the stored report without
 * asking the server again. _report is what everything depends on: while it is empty, build and
 * open do nothing, so a palette change before the answer is harmless to the hidden line.
 */
#include "widgets/operator/heartbeat_line.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {

// needsLook is asked before the status, so a row that needs a look is red even if its status is
// "ok". Any other status that needs no look is muted, not green.
QColor heartbeatTone(const HeartbeatRow& row) {
    const AppTheme& t = AppTheme::current();
    if (row.needsLook()) return t.role(t.error);
    if (row.status == QLatin1String("ok")) return t.shown(tone::green);
    return t.shown(tone::muted);
}
}  // namespace

QString HeartbeatLine::statusWord(const QString& status) {
    static const std::pair<const char*, const char*> words[] = {
        {"ok", "в срок"},
        {"silent", "молчит дольше положенного"},
        {"missing", "нет отметки"},
        {"never", "ни разу"},
        {"future", "время впереди часов сервера"},
        {"pending", "ещё не было с запуска"},
        {"failing", "падает"},
        {"off", "выключено"},
    };
    for (const auto& [key, word] : words)
        if (status == QLatin1String(key)) return u(word);
    // A status the table does not know still gets a neutral word, so a new one from the server
    // leaves no gap in the subtitle.
    return u("для сведения");
}

// The age and the note are left out when absent, and joining the parts keeps a stray separator
// from appearing: a row with neither shows its status word alone.
QString HeartbeatLine::subtitle(const HeartbeatRow& row) {
    QStringList parts{statusWord(row.status)};
    if (row.ageMinutes) parts << heartbeatAge(row.ageMinutes);
    if (row.note) parts << *row.note;
    return parts.join(QStringLiteral(" · "));
}

HeartbeatLine::HeartbeatLine(Load load, QWidget* parent) : QWidget(parent), _load(std::move(load)) {
    setObjectName(QStringLiteral("heartbeat"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    setVisible(false);
    launch(read());
}

QCoro::Task<> HeartbeatLine::read() {
    // The copy lives in the coroutine's own frame, so the callable outlasts the widget if that
    // goes during the wait.
    Load load = _load;
    try {
        // Called inside the try, so a loader that throws at once is handled like one that fails
        // later.
        QCoro::Task<HeartbeatReport> pending = load();
        _report = co_await tiedTo(this, std::move(pending));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        // The widget stays hidden, loaded is not sent, and no later read is started.
        co_return;  // the line stays empty
    }
    build();
    Q_EMIT loaded();
}

void HeartbeatLine::build() {
    emptyLayout(_column);
    if (!_report) return;
    setVisible(true);
    const AppTheme& t = AppTheme::current();
    // One service that needs a look is enough to turn the icon to the error colour.
    const bool needing = !_report->needing().empty();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("heartbeat-line"));
    auto* row = flushRow(box, st().gap);
    auto* icon = new IconView(QStringLiteral("monitor_heart"), st().icon,
                              needing ? t.role(t.error) : t.shown(tone::green));
    icon->setObjectName(QStringLiteral("heartbeat-icon"));
    row->addWidget(icon);
    auto* text = new ClampedText(heartbeatSummary(*_report), AppTheme::textFont(textSize::body),
                                 [] { return AppTheme::current().role(AppTheme::current().text); }, 2);
    text->setObjectName(QStringLiteral("heartbeat-summary"));
    row->addWidget(text, 1);
    row->addWidget(new IconView(QStringLiteral("chevron_right"), st().icon, t.role(t.mutedText)));
    auto* panel = new KitPanel(box, inset::compactPanel, tiedTo(this, [this] { open(); }));
    _column->addWidget(panel);
}

QWidget* HeartbeatLine::sheetContent(const HeartbeatReport& report) {
    const AppTheme& t = AppTheme::current();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("heartbeat-sheet"));
    auto* col = columnLayout(body, inset::dialog, st().rowGap);
    col->addWidget(toneLabel(u(ip::kPulseTitle), st().nearWhite, textSize::title, QFont::Bold));
    for (const HeartbeatRow& r : report.rows) {
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("heartbeat-row"));
        auto* row = rowLayout(entry, QMargins(0, space::xxs, 0, space::xxs), st().gap);
        auto* icon = new IconView(r.needsLook() ? QStringLiteral("warning_amber") : QStringLiteral("check_circle"),
                                  st().icon, heartbeatTone(r));
        icon->setObjectName(r.needsLook() ? QStringLiteral("heartbeat-alert") : QStringLiteral("heartbeat-check"));
        row->addWidget(icon, 0, Qt::AlignTop);
        // Made without a parent widget, as the row takes this layout in below.
        auto* texts = flushColumn(nullptr, 0);
        texts->addWidget(toneLabel(r.label, style::insight.nearWhite, textSize::body));
        QLabel* sub = toneLabel(subtitle(r), tone::muted, textSize::small);
        sub->setObjectName(QStringLiteral("heartbeat-subtitle"));
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        col->addWidget(entry);
    }
    if (!report.deferred.isEmpty()) {
        col->addSpacing(space::m);
        QLabel* head = toneLabel(u(ip::kPulseDeferred), st().nearWhite, textSize::body, QFont::DemiBold);
        head->setObjectName(QStringLiteral("heartbeat-deferred"));
        col->addWidget(head);
        for (const QString& label : report.deferred) col->addWidget(toneLabel(QStringLiteral("• ") + label, tone::muted, textSize::small));
    }
    // The scroll area stretches its content to its own height; the stretch takes up the spare
    // room, so a short list stays at the top.
    col->addStretch(1);
    (void)t;
    return body;
}

void HeartbeatLine::open() {
    if (!_report) return;
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(sheetContent(*_report));
    // The sheet may take at most four fifths of the window: 720 in a window 900 high. Longer lists
    // scroll.
    if (QWidget* w = window()) area->setMaximumHeight(int(w->height() * 0.8));
    auto* sheet = new ModalSheet(area, ModalSheet::Placement::bottom);
    // The sheet is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would go with the temporary lambda at the end of this statement.
    launch([](ModalSheet* s) -> QCoro::Task<> { co_await ModalSheet::present(s); }(sheet));
}

// The lines take their tones when made: a new look draws them again.
void HeartbeatLine::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) build();
}

}  // namespace quandrel
