#include "screens/accounts/live_ticker.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/kit_texts.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"

namespace quandrel {
namespace {
constexpr int kBodyHeight = 190;
constexpr int kGlyph = 13;
constexpr int kGlyphGap = 8;
constexpr int kTimeColumn = 60;
constexpr int kRowPad = 4;

QFont messageFont() { return AppTheme::current().bodySmall.font(); }
QFont timeFont() { return AppTheme::current().bodySmall.withSize(textSize::tiny).font(); }
QFont accountFont() { return AppTheme::current().bodySmall.withSize(textSize::micro).font(); }
int messageWidth(int rowWidth) { return std::max(20, rowWidth - kGlyph - kGlyphGap - kTimeColumn); }
}  // namespace

PulsingDot::PulsingDot(QWidget* parent) : QWidget(parent) { setFixedSize(8, 8); }

qreal PulsingDot::opacity() const {
    if (!_anim) return 1.0;
    // 0..2 over one breath: in for 1100 ms, out for 1100 ms, each eased in and out.
    static const QEasingCurve ease = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    const qreal v = _anim->currentValue().toReal();
    const qreal phase = v <= 1 ? v : 2 - v;
    return 0.35 + 0.65 * ease.valueForProgress(std::clamp(phase, 0.0, 1.0));
}

void PulsingDot::showEvent(QShowEvent*) {
    if (!_anim) {
        _anim = new QVariantAnimation(this);
        _anim->setStartValue(0.0);
        _anim->setEndValue(2.0);
        _anim->setDuration(2200);
        _anim->setLoopCount(-1);
        connect(_anim, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    _anim->start();
}

void PulsingDot::hideEvent(QHideEvent*) {
    if (!_anim) return;
    delete _anim;  // released when the dot goes; made again if it comes back
    _anim = nullptr;
}

void PulsingDot::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(AppTheme::current().shown(tone::cyan), opacity()));
    p.drawEllipse(QRectF(rect()));
}

namespace ticker_row {
QString timeText(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("HH:mm:ss")); }

QString glyphFor(const QString& type) {
    if (type == QLatin1String("priceChange")) return QStringLiteral("trending_down");
    if (type == QLatin1String("status")) return QStringLiteral("power_settings_new");
    if (type == QLatin1String("soldItems")) return QStringLiteral("sell");
    return QStringLiteral("circle");
}

QColor severityColor(LogLevel level) {
    const auto& t = AppTheme::current();
    switch (level) {
    case LogLevel::error: return t.shown(tone::red);
    case LogLevel::warn: return t.shown(tone::yellow);
    case LogLevel::info: break;
    }
    return t.role(t.onSurfaceVariant);
}
}  // namespace ticker_row

TickerModel::TickerModel(LiveTickerController& source, QObject* parent)
    : QAbstractListModel(parent), _events(source.events()) {
    connect(&source, &Holder::changed, this, [this, &source] {
        beginResetModel();
        _events = source.events();
        endResetModel();
    });
}

int TickerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(_events.size()); }

QVariant TickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _events.size()) return {};
    if (role == Qt::DisplayRole) return _events[index.row()].entry.message;
    if (role == Qt::AccessibleTextRole)
        return QString(_events[index.row()].entry.message + QStringLiteral(" — ") + _events[index.row()].accountLabel);
    return {};
}

QStringList TickerRowDelegate::messageLines(const QString& message, int rowWidth) {
    return ClampedText::clampLines(message, messageFont(), messageWidth(rowWidth), 2);
}

QSize TickerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const TickerModel*>(index.model());
    if (!model) return {};
    const int w = option.rect.width() > 0 ? option.rect.width()
                                          : (option.widget ? option.widget->width() : 320);
    const int lines = std::max<int>(1, int(messageLines(model->at(index.row()).entry.message, w).size()));
    const qreal h = lines * QFontMetricsF(messageFont()).height() + QFontMetricsF(accountFont()).height();
    return {w, int(std::ceil(h)) + 2 * kRowPad};
}

void TickerRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const TickerModel*>(index.model());
    if (!model) return;
    const TickerEvent& ev = model->at(index.row());
    const auto& t = AppTheme::current();
    const LogLevel level = ev.entry.level();
    const QColor severity = ticker_row::severityColor(level);
    const QRect r = option.rect.adjusted(0, kRowPad, 0, -kRowPad);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF mfm(messageFont());
    // The glyph and the time sit on the message's first line.
    const qreal firstLine = mfm.height();
    paintIcon(*p, QRectF(r.left(), r.top() + (firstLine - kGlyph) / 2, kGlyph, kGlyph),
              ticker_row::glyphFor(ev.entry.type), severity);
    p->setFont(timeFont());
    p->setPen(t.role(t.outline));
    p->drawText(QRectF(r.left() + kGlyph + kGlyphGap, r.top(), kTimeColumn, firstLine), Qt::AlignLeft | Qt::AlignVCenter,
                ticker_row::timeText(ev.entry.createdAt));
    const qreal x = r.left() + kGlyph + kGlyphGap + kTimeColumn;
    const qreal w = r.right() + 1 - x;
    p->setFont(messageFont());
    p->setPen(level == LogLevel::info ? t.role(t.bodySmall.color) : severity);
    qreal y = r.top();
    for (const QString& line : messageLines(ev.entry.message, option.rect.width())) {
        p->drawText(QRectF(x, y, w, firstLine), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += firstLine;
    }
    p->setFont(accountFont());
    p->setPen(t.role(t.outline));
    const QFontMetricsF afm(accountFont());
    p->drawText(QRectF(x, y, w, afm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                afm.elidedText(ev.accountLabel, Qt::ElideRight, w));
    p->restore();
}

LiveTicker::LiveTicker(LiveTickerController& source, QWidget* parent) : QWidget(parent), _source(source) {
    auto* outer = columnLayout(this, QMargins(space::l + space::m, space::l + space::m, space::l + space::m, space::m),
                               space::sm);
    auto* title = flushRow(nullptr, space::s);
    _dot = new PulsingDot;
    title->addWidget(_dot, 0, Qt::AlignVCenter);
    const auto& t = AppTheme::current();
    auto* heading = new ClampedText(tx(kit_texts::liveFeed), t.titleSmall.font(),
                                    [] { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }, 1);
    title->addWidget(heading, 1, Qt::AlignVCenter);
    outer->addLayout(title);

    _body = new QStackedWidget;
    _body->setFixedHeight(kBodyHeight);
    _quiet = new ClampedText(tx(kit_texts::liveQuiet), t.bodySmall.font(),
                             [] { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }, 4);
    _quiet->setAlignment(Qt::AlignHCenter);
    auto* quietBox = new QWidget;
    auto* ql = columnLayout(quietBox, QMargins(space::s, 0, space::s, 0));
    ql->addStretch();
    ql->addWidget(_quiet);
    ql->addStretch();
    _body->addWidget(quietBox);

    _model = new TickerModel(source, this);
    _list = new QListView;
    _list->setModel(_model);
    _list->setItemDelegate(new TickerRowDelegate(_list));
    _list->setFrameShape(QFrame::NoFrame);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setResizeMode(QListView::Adjust);
    _list->setUniformItemSizes(false);
    _list->viewport()->setAutoFillBackground(false);
    _list->setAutoFillBackground(false);
    _body->addWidget(_list);
    outer->addWidget(_body);
    connect(&source, &Holder::changed, this, &LiveTicker::follow);
    follow();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool LiveTicker::showsQuiet() const { return _body->currentIndex() == 0; }

void LiveTicker::follow() { _body->setCurrentIndex(_source.events().isEmpty() ? 0 : 1); }

void LiveTicker::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QRectF panel = QRectF(rect()).adjusted(16, 16, -16, 0);
    p.fillPath(ClippedCornerBorder{8}.path(panel), withOpacity(t.role(t.surfaceContainerHighest), 0.5));
}

}  // namespace quandrel
