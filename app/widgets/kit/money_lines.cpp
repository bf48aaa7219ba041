#include "widgets/kit/money_lines.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/clicks.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/neon_figures.h"

namespace quandrel {
namespace {
constexpr qreal kPad = 3;          // above and below the line
constexpr qreal kGap = 10;         // label to amount
constexpr qreal kWide = 600;       // from this width a line is always one row
constexpr qreal kLabelSize = textSize::note;
const QString kJoin = QStringLiteral(" · ");
int gWordMeasures = 0;

qreal wrappedHeight(const QString& text, const QFont& font, qreal width) {
    if (text.isEmpty()) return QFontMetricsF(font).height();
    QTextLayout layout(text, font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(opt);
    layout.beginLayout();
    qreal h = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(std::max(1.0, width));
        h += line.height();
    }
    layout.endLayout();
    return h;
}
}  // namespace

MoneyLine::MoneyLine(MoneyLineConfig config, QWidget* parent) : QWidget(parent), _c(std::move(config)) {
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont MoneyLine::amountFont() { return AppTheme::figureFont(textSize::medium, 700); }
QFont MoneyLine::labelFont() { return AppTheme::textFont(kLabelSize); }
int MoneyLine::wordMeasures() { return gWordMeasures; }

QString MoneyLine::amountText() const { return _c.extra ? _c.amount + kJoin + *_c.extra : _c.amount; }

bool MoneyLine::fits(qreal w) const {
    if (w >= kWide) return true;
    const qreal a = QFontMetricsF(amountFont()).horizontalAdvance(amountText());
    // The longest run of non-blank characters (the first of equally long ones); any Unicode
    // blank separates, the no-break spaces of money texts included.
    QString longest, piece;
    for (qsizetype i = 0; i <= _c.label.size(); ++i) {
        if (i == _c.label.size() || _c.label.at(i).isSpace()) {
            if (piece.size() > longest.size()) longest = piece;
            piece.clear();
        } else {
            piece += _c.label.at(i);
        }
    }
    if (longest.isEmpty()) return true;
    const qreal e = qreal(longest.size()) * kLabelSize;
    const qreal free = w - iconRoom() - kGap - a;
    if (0.75 * e <= free) return true;
    if (free < 0.35 * e) return false;
    ++gWordMeasures;
    return QFontMetricsF(labelFont()).horizontalAdvance(longest) + 1 <= free;
}

qreal MoneyLine::labelHeight(qreal w) const { return wrappedHeight(_c.label, labelFont(), w); }

MoneyLine::Layout MoneyLine::layoutFor(qreal w) const {
    Layout l{};
    const QFontMetricsF am(amountFont());
    const qreal a = am.horizontalAdvance(amountText());
    const qreal ah = am.height();
    l.oneRow = fits(w);
    const qreal room = iconRoom();
    if (l.oneRow) {
        const qreal labelW = std::max(1.0, w - room - kGap - a);
        const qreal lh = labelHeight(labelW);
        const qreal rowH = std::max(lh, ah);
        l.label = QRectF(room, kPad + (rowH - lh) / 2, labelW, lh);
        l.amount = QRectF(w - a, kPad + (rowH - ah) / 2, a, ah);
        l.amountScale = 1;
        l.height = rowH + 2 * kPad;
        if (_c.icon) l.icon = QRectF(0, kPad + (rowH - 14) / 2, 14, 14);
    } else {
        const qreal labelW = std::max(1.0, w - room);
        const qreal lh = labelHeight(labelW);
        const qreal top = std::max(lh, _c.icon ? 14.0 : 0.0);
        l.label = QRectF(room, kPad + (top - lh) / 2, labelW, lh);
        if (_c.icon) l.icon = QRectF(0, kPad + (top - 14) / 2, 14, 14);
        l.amountScale = a > w && a > 0 ? w / a : 1;
        const qreal shownW = a * l.amountScale, shownH = ah * l.amountScale;
        l.amount = QRectF(w - shownW, kPad + top, shownW, shownH);
        l.height = top + shownH + 2 * kPad;
    }
    return l;
}

int MoneyLine::heightForWidth(int w) const { return int(std::ceil(layoutFor(w).height)); }

QSize MoneyLine::sizeHint() const {
    const qreal a = QFontMetricsF(amountFont()).horizontalAdvance(amountText());
    const qreal lw = QFontMetricsF(labelFont()).horizontalAdvance(_c.label);
    const int w = int(std::ceil(iconRoom() + lw + kGap + a));
    return {w, heightForWidth(w)};
}

QSize MoneyLine::minimumSizeHint() const { return {60, heightForWidth(60)}; }

void MoneyLine::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    const Layout l = layoutFor(width());
    SmoothPainter p(this);
    const QColor amountColor = _c.color ? t.shown(*_c.color) : palette().color(QPalette::WindowText);
    if (_c.icon) paintIcon(p, l.icon, *_c.icon, amountColor);

    p.setFont(labelFont());
    p.setPen(t.shown(tone::muted));
    p.drawText(l.label, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, _c.label);

    p.save();
    p.translate(l.amount.topLeft());
    p.scale(l.amountScale, l.amountScale);
    const QFont af = amountFont();
    const QFontMetricsF am(af);
    p.setFont(af);
    p.setPen(amountColor);
    p.drawText(QPointF(0, am.ascent()), _c.amount);
    if (_c.extra) {
        p.setPen(_c.extraColor ? t.shown(*_c.extraColor) : amountColor);
        p.drawText(QPointF(am.horizontalAdvance(_c.amount), am.ascent()), kJoin + *_c.extra);
    }
    p.restore();
}

void MoneyLine::mouseReleaseEvent(QMouseEvent* e) {
    if (_c.tooltip && isLeftClickInside(*this, *e))
        QToolTip::showText(e->globalPosition().toPoint(), *_c.tooltip, this, rect(), 8000);
}

MoneyHeadline::MoneyHeadline(QString amount, QString caption, QColor color, QWidget* parent) : QWidget(parent) {
    auto* l = flushColumn(this, 0);
    _figure = new NeonFigure(std::move(amount), color, 26, false);
    _figure->setScaleDown(true);
    l->addWidget(_figure);
    l->addSpacing(std::max(0, space::hair - _figure->glowPad()));
    _caption = new ClampedText(std::move(caption), AppTheme::textFont(textSize::note, 600),
                               [] { return AppTheme::current().shown(tone::muted); }, 1000);
    auto* row = rowLayout(nullptr, QMargins(_figure->glowPad(), 0, 0, 0));
    row->addWidget(_caption);
    l->addLayout(row);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

MoneyNote::MoneyNote(QString text, QWidget* parent) : QWidget(parent) {
    auto* l = columnLayout(this, QMargins(0, space::hair, 0, space::hair));
    auto* body = new ClampedText(std::move(text), AppTheme::textFont(textSize::tiny),
                                 [] { return AppTheme::current().shown(tone::muted); }, 1000);
    body->setLineHeight(1.3);
    l->addWidget(body);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

}  // namespace quandrel
