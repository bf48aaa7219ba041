#include "shell/chat/desk/desk_pages.h"

#include <cmath>

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "l10n/desk_chat_texts.h"
#include "platform/paced_animation.h"
#include "platform/shown_caches.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/kept_picture.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

namespace pageWords = desk_chat_texts;
const DeskChatStyle& pageLook = style::deskChat;

QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

template <typename T>
QString orNull(const std::optional<T>& v, const std::function<QString(const T&)>& text) {
    return v ? text(*v) : QStringLiteral("null");
}

// The plate's gradient over its outline's box `r`.
QLinearGradient plateFill(const QRectF& r) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor::fromRgba(pageLook.plateTop));
    fill.setColorAt(1, QColor::fromRgba(pageLook.plateBottom));
    return fill;
}

// The plate's rounded outline with its gradient, over a box of `size` (logical).
void paintPlate(QPainter& p, QSizeF size) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(r, pageLook.plateRadius, pageLook.plateRadius);
    p.fillPath(path, plateFill(r));
    p.setPen(QPen(QColor::fromRgba(pageLook.plateGlow), 1.5));
    p.drawPath(path);
}

// The plate's rounded corners and its two sides at one size, drawn once: an antialiased fill of
// the whole plate costs more than the rest of a page move, and a picture of the whole top and
// bottom edges is half a megabyte a size. Between the corners the edges are straight: a gradient
// fill and a line; the middle is a plain gradient fill, with nothing to smooth there.
struct PlateEdges {
    static constexpr int side = 4;
    static int band() { return static_cast<int>(std::ceil(pageLook.plateRadius)) + 2; }
    QImage topLeft, topRight, bottomLeft, bottomRight, left, right;
};

// Pictures of what a session showed: its end lets them go with the other shown caches.
QHash<QPair<int, int>, PlateEdges>& plateEdgesKept() {
    static QHash<QPair<int, int>, PlateEdges> edges = [] {
        shown_caches::add([] { plateEdgesKept().clear(); });
        return QHash<QPair<int, int>, PlateEdges>();
    }();
    return edges;
}

const PlateEdges& plateEdges(QSize size, qreal dpr) {
    QHash<QPair<int, int>, PlateEdges>& edges = plateEdgesKept();
    const QPair<int, int> key(size.width(), size.height());
    if (auto it = edges.constFind(key); it != edges.cend() && qFuzzyCompare(it->left.devicePixelRatio(), dpr)) return *it;
    // A few sizes are in use at a time (the pages, the panes); a resize leaves the old ones.
    if (edges.size() >= 8) edges.clear();
    const auto piece = [&](QRect area) {
        QImage picture((QSizeF(area.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.translate(-area.topLeft());
            paintPlate(p, QSizeF(size));
        }
        return keptPicture(picture);
    };
    const int w = size.width(), h = size.height(), band = PlateEdges::band(), side = PlateEdges::side;
    return *edges.insert(key, PlateEdges{piece(QRect(0, 0, band, band)), piece(QRect(w - band, 0, band, band)),
                                         piece(QRect(0, h - band, band, band)),
                                         piece(QRect(w - band, h - band, band, band)),
                                         piece(QRect(0, band, side, h - 2 * band)),
                                         piece(QRect(w - side, band, side, h - 2 * band))});
}

// The dark rounded plate a page and the whole list stand on.
class DeskPlate final : public QWidget {
public:
    explicit DeskPlate(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("desk-plate")); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.setClipRect(event->rect());
        const int w = width(), h = height(), band = PlateEdges::band(), side = PlateEdges::side;
        if (h <= 2 * band || w <= 2 * band) {
            paintPlate(p, QSizeF(size()));
            return;
        }
        const PlateEdges& edges = plateEdges(size(), devicePixelRatioF());
        p.drawImage(QPoint(0, 0), edges.topLeft);
        p.drawImage(QPoint(w - band, 0), edges.topRight);
        p.drawImage(QPoint(0, h - band), edges.bottomLeft);
        p.drawImage(QPoint(w - band, h - band), edges.bottomRight);
        p.drawImage(QPoint(0, band), edges.left);
        p.drawImage(QPoint(w - side, band), edges.right);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QLinearGradient fill = plateFill(r);
        p.fillRect(QRect(side, band, w - 2 * side, h - 2 * band), fill);
        // Between the corners the top and bottom edges are straight: the fill up to the outline and
        // the outline's line, as the rounded path draws them there.
        p.fillRect(QRectF(band, r.top(), w - 2 * band, band - r.top()), fill);
        p.fillRect(QRectF(band, h - band, w - 2 * band, r.bottom() - (h - band)), fill);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(pageLook.plateGlow), 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(band, r.top()), QPointF(w - band, r.top()));
        p.drawLine(QPointF(band, r.bottom()), QPointF(w - band, r.bottom()));
    }
};

}  // namespace

void DeskSeenFlag::setSeen(bool seen) {
    if (_seen == seen) return;
    _seen = seen;
    Q_EMIT changed(seen);
}

DeskSeen::DeskSeen(DeskSeenFlag* flag, QWidget* child, QWidget* parent) : QWidget(parent), _flag(flag), _child(child) {
    setObjectName(QStringLiteral("desk-seen"));
    auto* box = flushColumn(this);
    child->setParent(this);
    box->addWidget(child);
}

DeskSeenFlag* DeskSeen::flagOf(const QWidget* inside) {
    for (const QWidget* w = inside; w; w = w->parentWidget()) {
        if (const auto* seen = qobject_cast<const DeskSeen*>(w)) return seen->flag();
    }
    return nullptr;
}

bool DeskSeen::now(const QWidget* inside) {
    const DeskSeenFlag* flag = flagOf(inside);
    return !flag || flag->seen();
}

QString deskPageSignature(const OracleEntry& entry, const ChatParts& parts, bool compact, bool headless) {
    const std::function<QString(const IntentAnswer&)> cardCode = [&entry](const IntentAnswer&) {
        return QString::number(entry.revision());
    };
    const std::function<QString(const IntentAnswer&)> deferred = [](const IntentAnswer& c) {
        return flagText(static_cast<bool>(c.later));
    };
    const QString said = entry.saidText().value_or(QString());
    const std::function<QString(const bool&)> thumb = [](const bool& good) { return flagText(good); };
    const std::function<QString(const QString&)> same = [](const QString& t) { return t; };
    const QStringList parts15{
        orNull(entry.card(), cardCode),
        orNull(entry.card(), deferred),
        entry.saidText() ? QString::number(said.size()) : QStringLiteral("null"),
        entry.saidText() ? QString::number(qHash(said)) : QStringLiteral("null"),
        flagText(entry.isPending()),
        flagText(entry.isModel()),
        orNull(entry.thumb(), thumb),
        orNull(entry.reason(), same),
        flagText(entry.isBusy() || parts.busy),
        orNull(entry.summary(), same),
        QString::number(entry.footnotes().size()),
        QString::number(entry.steps().size()),
        flagText(compact),
        flagText(!parts.asked()),
        flagText(headless),
    };
    return parts15.join(QLatin1Char('|'));
}

DeskPage::DeskPage(QWidget* body, bool handheld, std::function<void()> onPull, int maxWidth, QSize size, QWidget* parent)
    : QWidget(parent), _body(body), _scroll(new QScrollArea(this)), _onPull(std::move(onPull)) {
    setObjectName(QStringLiteral("desk-page"));
    auto* outer = flushColumn(this);
    auto* plate = new DeskPlate(this);
    if (maxWidth > 0) plate->setMaximumWidth(maxWidth);
    auto* plateBox = flushColumn(plate);
    _scroll->setParent(plate);
    _scroll->setObjectName(QStringLiteral("chat-stage"));
    asColumnScroll(_scroll);
    _scroll->setAutoFillBackground(false);
    // Made inside the page, so a body made in the window moves within it: taking it out of the
    // window would walk the window's whole focus chain (thousands of widgets in a long talk).
    auto* holder = new QWidget(this);
    auto* in = columnLayout(holder, handheld ? pageLook.handheldPagePadding : pageLook.pagePadding);
    body->setParent(holder);
    in->addWidget(body);
    in->addStretch(1);
    // Sized before it is set: the scroll view would otherwise lay the card out at its natural
    // width and at its own first size, only to lay it out again at the page's.
    holder->resize(1, 1);
    if (size.isValid()) _scroll->resize(maxWidth > 0 ? std::min(size.width(), maxWidth) : size.width(), size.height());
    _scroll->setWidget(holder);
    holder->setAutoFillBackground(false);
    plateBox->addWidget(_scroll);
    // Past its widest the plate stands in the middle.
    auto* centre = flushRow(nullptr);
    centre->addStretch(0);
    centre->addWidget(plate, 1);
    centre->addStretch(0);
    outer->addLayout(centre, 1);
    _scroll->viewport()->installEventFilter(this);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { scrolledTo(v); });
}

void DeskPage::overscrolled(qreal amount) {
    if (!_onPull || amount >= 0) return;
    _pull += -amount;
    checkPull();
}

void DeskPage::scrolledTo(qreal position) {
    if (!_onPull || position >= 0) return;
    _pull = -position;
    checkPull();
}

void DeskPage::scrollEnded() { _pull = 0; }

void DeskPage::checkPull() {
    if (_pull <= pageLook.pull) return;
    _pull = 0;
    if (_onPull) _onPull();
}

bool DeskPage::eventFilter(QObject* watched, QEvent* event) {
    // A drag downwards while the page shows its top pulls it.
    if (watched == _scroll->viewport() && _onPull) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            _dragFrom = e->position().toPoint();
            _dragTop = _scroll->verticalScrollBar()->value() == 0;
            break;
        }
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!_dragTop || !(e->buttons() & Qt::LeftButton)) break;
            const QPoint at = e->position().toPoint();
            overscrolled(-(at.y() - _dragFrom.y()));
            _dragFrom = at;
            break;
        }
        case QEvent::MouseButtonRelease:
            _dragTop = false;
            scrollEnded();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DeskPage::enter() {
    if (_entered) return;
    _entered = true;
    if (!PacedLoop::mayMove() || PacedAnimation::motionReduced()) return;
    _fade = new QGraphicsOpacityEffect(this);
    _fade->setOpacity(0);
    setGraphicsEffect(_fade);
    _rise = new QVariantAnimation(this);
    _rise->setDuration(pageLook.entranceMs);
    _rise->setEasingCurve(QEasingCurve::OutCubic);
    _rise->setStartValue(0.0);
    _rise->setEndValue(1.0);
    connect(_rise, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qreal t = v.toReal();
        if (_fade) _fade->setOpacity(t);
        if (auto* box = static_cast<QVBoxLayout*>(layout()))
            box->setContentsMargins(0, static_cast<int>(std::lround((1 - t) * pageLook.entranceRise)), 0, 0);
    });
    connect(_rise, &QVariantAnimation::finished, this, [this] {
        setGraphicsEffect(nullptr);
        _fade = nullptr;
        layout()->setContentsMargins(0, 0, 0, 0);
    });
    _rise->start(QAbstractAnimation::DeleteWhenStopped);
}

bool DeskPage::entering() const { return _fade != nullptr; }

DeskWholeThread::DeskWholeThread(const QList<OracleEntryPtr>& answers, int current, std::function<void(int)> onPick,
                                 std::function<void()> onBack, std::function<void(const OracleEntryPtr&)> onClose,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desk-whole"));
    auto* outer = flushColumn(this);
    auto* plate = new DeskPlate(this);
    outer->addWidget(plate);
    auto* column = columnLayout(plate, QMargins(16, 12, 12, 12));
    auto* head = new QHBoxLayout;
    head->addWidget(plainLabel(tx(pageWords::wholeTitle), AppTheme::textFont(pageLook.wholeTitleSize, 700), QColor::fromRgba(pageLook.text), plate), 1);
    HeadMarkOptions back;
    back.icon = QStringLiteral("arrow_upward");
    back.tooltip = tx(pageWords::backToAnswer);
    back.onTap = std::move(onBack);
    back.key = QStringLiteral("desk-whole-back");
    head->addWidget(new HeadMark(back, plate));
    column->addLayout(head);
    auto* list = new QScrollArea(plate);
    list->setObjectName(QStringLiteral("chat-thread"));
    asColumnScroll(list);
    auto* rows = new QWidget;
    auto* rowsBox = flushColumn(rows, 2);
    const auto pick = std::make_shared<std::function<void(int)>>(std::move(onPick));
    const auto close = std::make_shared<std::function<void(const OracleEntryPtr&)>>(std::move(onClose));
    for (int i = 0; i < answers.size(); ++i) {
        TurnRowSetup row;
        row.entry = answers[i];
        row.current = i == current;
        row.onTap = [pick, i] { if (*pick) (*pick)(i); };
        row.onClose = [close, e = answers[i]] { if (*close) (*close)(e); };
        rowsBox->addWidget(new DeskTurnRow(std::move(row), rows));
    }
    rowsBox->addStretch(1);
    list->setWidget(rows);
    rows->setAutoFillBackground(false);
    column->addWidget(list, 1);
}

}  // namespace quandrel
