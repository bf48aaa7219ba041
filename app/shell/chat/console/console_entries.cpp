#include "shell/chat/console/console_entries.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/chat/kit/conversation_views.h"
#include "theme/app_theme.h"
#include "theme/console_style.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

const ConsoleStyle& cs() { return style::console; }

QColor consoleTint(QRgb rgb, qreal opacity) { return withOpacity(QColor::fromRgba(rgb), opacity); }

int consoleRound(qreal v) { return int(std::lround(v)); }

}  // namespace

// ---- scan bar ----

std::optional<QRectF> consoleScanBeam(qreal width, qreal height, qreal t) {
    const qreal beam = cs().scanBeam * width;
    const qreal x = (width + beam) * t - beam;
    const QRectF cut = QRectF(x, 0, beam, height).intersected(QRectF(0, 0, width, height));
    if (cut.width() <= 0 || cut.height() <= 0) return std::nullopt;
    return cut;
}

ConsoleScan::ConsoleScan(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("console-scan"));
    const QSize size(cs().scanWidth, cs().scanHeight);
    _paint = new PacedPaint(size, cs().scanPeriodMs, cs().scanRest, [](QPainter& p, const QRectF& box, qreal t) {
        const QColor accent = QColor::fromRgba(cs().accent);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(accent, cs().scanTrack));
        p.drawRoundedRect(box, cs().scanRadius, cs().scanRadius);
        const std::optional<QRectF> cut = consoleScanBeam(box.width(), box.height(), t);
        if (!cut) return;
        const qreal beam = cs().scanBeam * box.width();
        const qreal x = (box.width() + beam) * t - beam;
        QLinearGradient glow(QPointF(box.left() + x, 0), QPointF(box.left() + x + beam, 0));
        glow.setColorAt(0, withOpacity(accent, 0));
        glow.setColorAt(0.5, accent);
        glow.setColorAt(1, QColor::fromRgba(cs().scanGlint));
        p.setBrush(glow);
        p.drawRoundedRect(cut->translated(box.topLeft()), cs().scanRadius, cs().scanRadius);
    }, this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_paint, 0, Qt::AlignVCenter);
    setFixedWidth(cs().scanWidth);
}

// ---- panel frame ----

ConsoleTone::ConsoleTone(QWidget* child, QMargins padding, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("console-tone"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(padding);
    box->setSpacing(0);
    if (child) box->addWidget(child);
}

QMargins ConsoleTone::padding(ChatScale scale) {
    const int side = consoleRound(scale.pick(cs().tonePad));
    return {side, side, side, side};
}

void ConsoleTone::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, cs().toneRadius, cs().toneRadius);
    // Dark and a little translucent, lighter at the top left, so the stage's light shows through.
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor(0x12, 0x1A, 0x28, 0xE6));
    fill.setColorAt(1, QColor(0x08, 0x0D, 0x16, 0xD9));
    p.fillPath(path, fill);
    p.setPen(QPen(consoleTint(cs().accent, 0.16), 1));
    p.drawPath(path);
}

// ---- command button ----

ConsoleCommand::ConsoleCommand(const QString& label, Kind kind, std::optional<QString> badge,
                               std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : QWidget(parent), _label(label), _kind(kind), _badge(std::move(badge)), _onTap(std::move(onTap)), _scale(scale) {
    setObjectName(QStringLiteral("console-cmd"));
    const QColor text = textColor();
    _text = new ClampedText(label, AppTheme::textFont(scale.pick(cs().cmdText), 700), [text] { return text; }, 2, this);
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QColor ConsoleCommand::fill() const {
    if (_kind.danger) return consoleTint(cs().danger, cs().dangerFill);
    if (_kind.primary) return QColor::fromRgba(cs().accent);
    return withOpacity(Qt::white, cs().otherFill);
}

QColor ConsoleCommand::textColor() const {
    if (_kind.danger) return QColor::fromRgba(cs().dangerText);
    if (_kind.primary) return QColor::fromRgba(cs().ink);
    return QColor::fromRgba(cs().light);
}

int ConsoleCommand::maxWidth() const {
    const QWidget* w = window();
    const int windowWidth = w ? w->width() : 0;
    return windowWidth > cs().cmdWindowLess ? windowWidth - cs().cmdWindowLess : QWIDGETSIZE_MAX;
}

int ConsoleCommand::badgeWidth() const {
    if (!_badge) return 0;
    const QFontMetrics fm(AppTheme::figureFont(cs().badgeText, 800));
    return fm.horizontalAdvance(*_badge) + 10 + 6;  // the plate's own margin, then the gap to the label
}

QSize ConsoleCommand::sizeHint() const {
    const QFontMetrics fm(AppTheme::textFont(_scale.pick(cs().cmdText), 700));
    const int textWidth = fm.horizontalAdvance(_label) + 2;
    const int width = std::min(maxWidth(), 2 * cs().cmdSide + badgeWidth() + textWidth);
    const int inner = std::max(1, width - 2 * cs().cmdSide - badgeWidth());
    const int textHeight = _text->heightForWidth(inner);
    const int height = std::max(consoleRound(_scale.pick(cs().cmdHeight)), textHeight + 12);
    return {width, height};
}

QSize ConsoleCommand::minimumSizeHint() const {
    const QSize hint = sizeHint();
    return {std::min(hint.width(), 2 * cs().cmdSide + badgeWidth() + 24), hint.height()};
}

void ConsoleCommand::resizeEvent(QResizeEvent*) {
    const int left = cs().cmdSide + badgeWidth();
    const int inner = std::max(1, width() - left - cs().cmdSide);
    const int h = _text->heightForWidth(inner);
    _text->setGeometry(left, (height() - h) / 2, inner, h);
}

void ConsoleCommand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor shade = fill();
    if (_down) shade = shade.lighter(115);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(rect()), cs().cmdRadius, cs().cmdRadius);
    if (!_badge) return;
    const QFont font = AppTheme::figureFont(cs().badgeText, 800);
    const QFontMetrics fm(font);
    const QRectF plate(cs().cmdSide, (height() - fm.height() - 4) / 2.0, fm.horizontalAdvance(*_badge) + 10,
                       fm.height() + 4);
    p.setBrush(_kind.primary && !_kind.danger ? withOpacity(Qt::black, cs().badgePlateOnPrimary)
                                              : withOpacity(Qt::white, cs().badgePlate));
    p.drawRoundedRect(plate, 5, 5);
    p.setFont(font);
    p.setPen(textColor());
    p.drawText(plate, Qt::AlignCenter, *_badge);
}

void ConsoleCommand::mousePressEvent(QMouseEvent* e) {
    if (!_onTap || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    _down = true;
    update();
}

void ConsoleCommand::mouseReleaseEvent(QMouseEvent* e) {
    if (!_onTap || !_down) {
        e->ignore();
        return;
    }
    _down = false;
    update();
    if (rect().contains(e->position().toPoint())) press();
}

void ConsoleCommand::press() {
    if (_onTap) _onTap();
}

// ---- command row ----

ConsoleCommands::ConsoleCommands(const QList<IntentStep>& steps, bool badges, OnStep onStep, QWidget* trailing,
                                 ChatScale scale, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-commands"));
    auto* flowBox = new QWidget(this);
    auto* flow = new WrapLayout(cs().cmdGap, cs().cmdGap, flowBox);
    flow->setContentsMargins(0, 0, 0, 0);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const IntentStep& step = steps[i];
        std::optional<QString> badge;
        if (badges && i < 9) badge = QStringLiteral("Alt ") + QString::number(i + 1);
        std::function<void()> tap;
        if (onStep) tap = [onStep, step] { onStep(step); };
        auto* button = new ConsoleCommand(step.label, {step.primary, step.danger}, badge, std::move(tap), scale, flowBox);
        flow->addWidget(button);
        _buttons << button;
    }
    if (scale.handheld) {
        // One centred flow: the buttons, then the marks.
        if (trailing) flow->addWidget(trailing);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(flowBox);
        return;
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(cs().cmdGap);
    row->addWidget(flowBox, 1, Qt::AlignBottom);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignBottom | Qt::AlignRight);
}

// ---- marks ----

ConsoleMarks::ConsoleMarks(const ChatParts& parts, const OracleEntryPtr& entry, std::optional<QString> text,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-marks"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    if (entry && ChatParts::ratable(*entry)) {
        const std::weak_ptr<OracleEntry> held = entry;
        auto thumb = parts.thumb;
        auto* thumbs = new Thumbs(entry->thumb(), [held, thumb](bool good) {
            if (const OracleEntryPtr e = held.lock(); e && thumb) thumb(e, good);
        }, this);
        row->addWidget(thumbs);
    }
    if (text) {
        row->addWidget(new SpeakButton(this));
        auto* copy = new CopyButton(*text);
        row->addWidget(new CsTouchTarget(copy, Qt::AlignCenter, cs().markTarget, this));
    }
}

}  // namespace quandrel
