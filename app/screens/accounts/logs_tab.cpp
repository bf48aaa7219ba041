#include "screens/accounts/logs_tab.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/account_detail_texts.h"
#include "l10n/item_hosts_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "state/account_detail_controller.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/items/explain_line.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace htx = itemHostsTexts;
namespace adt = accountDetailTexts;

namespace {

QFont logMessageFont() { return AppTheme::textFont(textSize::body); }
QFont logTimeFont() { return AppTheme::textFont(textSize::small); }

QColor levelColour(LogLevel level, const AppTheme& t) {
    switch (level) {
        case LogLevel::error: return t.shown(tone::red);
        case LogLevel::warn: return t.shown(tone::yellow);
        case LogLevel::info: break;
    }
    return t.role(t.mutedText);
}

// The message's lines at that width, laid out once per paint of a visible row.
int laidHeight(const QString& text, const QFont& font, int width, QTextLayout* layout = nullptr) {
    QTextLayout local(text, font);
    QTextLayout& l = layout ? *layout : local;
    l.setText(text);
    l.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    l.setTextOption(option);
    l.beginLayout();
    qreal y = 0;
    for (QTextLine line = l.createLine(); line.isValid(); line = l.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    l.endLayout();
    return int(std::ceil(y));
}

}  // namespace

LogLinesView::LogLinesView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("log-lines"));
    setMouseTracking(false);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    _press.setSingleShot(true);
    _press.setInterval(kLongPressMs);
    connect(&_press, &QTimer::timeout, this, [this] {
        const int row = _pressedRow;
        _pressedRow = -1;
        if (row >= 0 && row < count()) Q_EMIT explainRequested(row);
    });
}

QString LogLinesView::timeText(const QDateTime& at) {
    if (!at.isValid()) return QString::fromUtf8("—");
    return at.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

void LogLinesView::setEntries(const std::vector<LogEntry>& entries) {
    _entries = entries;
    // Heights and layouts of lines that left are not kept: a long run of live lines stays at the cap.
    if (_heights.size() > 2 * qsizetype(_entries.size()) + 64) {
        QHash<QString, Height> kept;
        for (const LogEntry& e : _entries)
            if (auto it = _heights.constFind(e.id); it != _heights.constEnd()) kept.insert(e.id, *it);
        _heights = std::move(kept);
    }
    if (_laid.size() > 2 * qsizetype(_entries.size()) + 64) {
        QHash<QString, Laid> kept;
        for (const LogEntry& e : _entries)
            if (auto it = _laid.constFind(e.id); it != _laid.constEnd()) kept.insert(e.id, *it);
        _laid = std::move(kept);
    }
    relayout();
}

int LogLinesView::messageWidth(int width) const {
    return std::max(40, width - kTimeColumn - space::s - kMenuSide - space::xs - space::s);
}

int LogLinesView::rowHeight(const LogEntry& e, int width) const {
    const auto work = [this, &e](int w) {
        const int text = laidHeight(e.message, logMessageFont(), messageWidth(w));
        return std::max({text, QFontMetrics(logTimeFont()).height(), kMenuSide});
    };
    if (e.id.isEmpty()) return work(width);
    Height& kept = _heights[e.id];
    if (kept.message != e.message) {
        kept.message = e.message;
        kept.byWidth.clear();
    }
    return kept.byWidth.get(width, work);
}

void LogLinesView::relayout() {
    const int w = width() > 0 ? width() : 600;
    _laidWidth = w;
    _tops.assign(_entries.size() + 1, 0);
    int y = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        _tops[i] = y;
        y += rowHeight(_entries[i], w) + kRowGap;
    }
    _tops[_entries.size()] = std::max(0, y - kRowGap);
    updateGeometry();
    update();
}

int LogLinesView::heightForWidth(int width) const {
    if (width == _laidWidth && !_tops.empty()) return _tops.back();
    int y = 0;
    for (const LogEntry& e : _entries) y += rowHeight(e, width) + kRowGap;
    return std::max(0, y - kRowGap);
}

QSize LogLinesView::sizeHint() const { return {400, heightForWidth(width() > 0 ? width() : 400)}; }

QRect LogLinesView::rowRect(int row) const {
    if (row < 0 || row >= count() || std::size_t(row) + 1 >= _tops.size()) return {};
    const int bottom = std::size_t(row) + 1 < _entries.size() ? _tops[std::size_t(row) + 1] - kRowGap : _tops.back();
    return QRect(0, _tops[std::size_t(row)], width(), bottom - _tops[std::size_t(row)]);
}

QRect LogLinesView::menuRect(int row) const {
    const QRect r = rowRect(row);
    if (r.isNull()) return {};
    return QRect(r.right() - kMenuSide + 1, r.top(), kMenuSide, kMenuSide);
}

int LogLinesView::rowAt(QPoint point) const {
    if (_entries.empty() || point.y() < 0) return -1;
    const auto it = std::upper_bound(_tops.begin(), _tops.end() - 1, point.y());
    const int row = int(it - _tops.begin()) - 1;
    if (row < 0 || row >= count()) return -1;
    return rowRect(row).contains(point) ? row : -1;
}

void LogLinesView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() != _laidWidth) relayout();
}

void LogLinesView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        _heights.clear();
        _laid.clear();
        relayout();
    }
}

const LogLinesView::Laid& LogLinesView::laid(const LogEntry& e, int messageWidth) {
    Laid* line = &_unkept;
    if (!e.id.isEmpty()) {
        line = &_laid[e.id];
        if (line->text && line->width == messageWidth && line->message == e.message &&
            line->storedLevel == e.storedLevel && line->createdAt == e.createdAt)
            return *line;
    }
    const bool fresh = !line->text || line->message != e.message || line->storedLevel != e.storedLevel ||
                       line->createdAt != e.createdAt;
    if (fresh) {
        line->message = e.message;
        line->storedLevel = e.storedLevel;
        line->createdAt = e.createdAt;
        line->level = e.level();
        line->time = QStaticText(timeText(e.createdAt));
        line->time.setTextFormat(Qt::PlainText);
        line->time.prepare(QTransform(), logTimeFont());
        line->text = std::make_shared<QTextLayout>();
    }
    line->width = messageWidth;
    laidHeight(e.message, logMessageFont(), messageWidth, line->text.get());
    return *line;
}

void LogLinesView::paintEvent(QPaintEvent* event) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    const QRect clip = event->rect();
    const QFont timeFont = logTimeFont();
    const QFont messageFont = logMessageFont();
    const int messageLeft = kTimeColumn + space::s;
    const int mw = messageWidth(width());
    const int lineH = QFontMetrics(messageFont).height();
    const int timeH = QFontMetrics(timeFont).height();
    const QColor timeColour = t.role(t.outline);
    const QColor textColour = t.role(t.text);
    p.setFont(timeFont);
    const auto first = std::upper_bound(_tops.begin(), _tops.end() - 1, clip.top());
    for (int row = std::max(0, int(first - _tops.begin()) - 1); row < count(); ++row) {
        const QRect r = rowRect(row);
        if (r.top() > clip.bottom()) break;
        const Laid& line = laid(_entries[std::size_t(row)], mw);
        const QColor mark = levelColour(line.level, t);
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawEllipse(QRectF(0, r.top() + lineH / 2.0 - 1.5, 3, 3));
        // The time stands centred on the message's first line, as the text of a one-line box would.
        p.setPen(timeColour);
        p.drawStaticText(QPointF(space::s, r.top() + (lineH - timeH) / 2.0), line.time);
        p.setPen(line.level == LogLevel::info ? textColour : mark);
        line.text->draw(&p, QPointF(messageLeft, r.top()));
        // The three dots of the row's menu.
        const QRectF dots = menuRect(row);
        p.setPen(Qt::NoPen);
        p.setBrush(t.role(t.mutedText));
        for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(dots.center().x(), dots.center().y() + i * 5), 1.6, 1.6);
    }
}

QMenu* LogLinesView::openMenu(int row) {
    if (row < 0 || row >= count()) return nullptr;
    if (_menu) _menu->deleteLater();
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("log-row-menu"));
    KitStyle::markMenu(_menu);
    _menu->setToolTip(QString::fromUtf8(htx::kLogMenuTip));
    QAction* explain = _menu->addAction(QString::fromUtf8(htx::kExplain));
    explain->setData(QStringLiteral("explain"));
    const QString id = _entries[std::size_t(row)].id;
    connect(explain, &QAction::triggered, this, [this, row, id] {
        // The row may have moved down under live lines while the menu stood open.
        for (int i = 0; i < count(); ++i)
            if (_entries[std::size_t(i)].id == id) return Q_EMIT explainRequested(i);
        if (row < count()) Q_EMIT explainRequested(row);
    });
    connect(_menu, &QMenu::aboutToHide, _menu, &QObject::deleteLater);
    _menu->popup(mapToGlobal(menuRect(row).bottomLeft()));
    return _menu;
}

void LogLinesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    if (row < 0) return;
    if (menuRect(row).contains(at)) {
        openMenu(row);
        return;
    }
    _pressedRow = row;
    _press.start();
}

void LogLinesView::mouseReleaseEvent(QMouseEvent* event) {
    _press.stop();
    _pressedRow = -1;
    QWidget::mouseReleaseEvent(event);
}

// ---- the tab ----

AccountLogsTab::AccountLogsTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("account-logs-tab"));
    auto* column = flushColumn(this);
    auto* content = new QWidget;
    auto* inner = columnLayout(content, inset::page);
    _lines = new LogLinesView(content);
    inner->addWidget(_lines);
    inner->addStretch(1);
    _scroll = new PullRefreshScroll(content);
    _scroll->setObjectName(QStringLiteral("logs-scroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, [this] { launch(pulled()); });
    column->addWidget(_scroll);
    connect(_lines, &LogLinesView::explainRequested, this, &AccountLogsTab::explain);
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    connect(detail.get(), &AccountDetailController::changed, this, &AccountLogsTab::rebuild);
    rebuild();
}

int AccountLogsTab::rowCount() const { return _lines->count(); }

void AccountLogsTab::rebuild() {
    const AccountDetailState& s = _ctx.get<AccountDetailHolder>().controller(_accountId)->state();
    QString state;
    if (!s.logs.empty())
        state = QStringLiteral("lines");
    else if (s.loading)
        state = QStringLiteral("loading");
    else if (s.error)
        state = QStringLiteral("failed");
    else
        state = QStringLiteral("empty");
    _stateName = state;
    if (state == QLatin1String("lines")) {
        if (_other) _other->hide();
        // The holder also changes for the inventory: the lines are laid again only when they changed.
        const bool same = std::size_t(_lines->count()) == s.logs.size() &&
                          (s.logs.empty() || _lines->entry(0).id == s.logs.front().id) &&
                          (s.logs.empty() || _lines->entry(_lines->count() - 1).id == s.logs.back().id);
        if (!same) _lines->setEntries(s.logs);
        _lines->show();
        return;
    }
    _lines->setEntries({});
    _lines->hide();
    const QString key = state + (s.error ? *s.error : QString());
    if (_other && _otherFor == key) {
        _other->show();
        return;
    }
    if (_other) {
        _other->hide();
        _other->deleteLater();
    }
    _otherFor = key;
    if (state == QLatin1String("loading")) {
        auto* box = new QWidget;
        auto* l = flushColumn(box, space::s);
        for (int i = 0; i < 8; ++i) l->addWidget(new ShimmerBox(28, box));
        _other = box;
    } else if (state == QLatin1String("failed")) {
        _other = EmptyState::failed(*s.error, tiedTo(this, [this] { launch(reload()); }), tx(adt::kLogsFailed));
    } else {
        _other = new EmptyState(QStringLiteral("history"), tx(htx::kNoEvents), tx(adt::kNoEventsText));
    }
    _other->setObjectName(QStringLiteral("logs-") + state);
    static_cast<QVBoxLayout*>(_lines->parentWidget()->layout())->insertWidget(0, _other);
}

QCoro::Task<> AccountLogsTab::reload() {
    auto detail = _ctx.get<AccountDetailHolder>().controller(_accountId);
    co_await tiedTo(this, detail->load());
}

QCoro::Task<> AccountLogsTab::pulled() {
    QCoro::Task<> reloading = reload();
    const std::exception_ptr failure = (co_await failureOf(this, std::move(reloading))).error;
    _scroll->setRefreshing(false);
    if (failure) std::rethrow_exception(failure);
}

void AccountLogsTab::explain(int row) {
    if (row < 0 || row >= _lines->count()) return;
    launch(showLineExplanation(apiExplainLine(_ctx), _lines->entry(row).message));
}

}  // namespace quandrel
