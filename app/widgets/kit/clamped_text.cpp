/*
 * Breaks text into a limited number of lines and paints them at an even step. Two stores avoid
 * repeated breaking: each widget keeps its lines by width, and behind that a shared table serves
 * widgets with the same text, font, width and limit. Measuring and painting both go through
 * linesAt, so the height asked for matches the lines drawn at that width.
 */
#include "widgets/kit/clamped_text.h"

#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "platform/shown_caches.h"
#include "theme/app_theme.h"
#include "widgets/kit/height_for_width.h"

namespace quandrel {

ClampedText::ClampedText(QString text, QFont font, ColorFn color, int maxLines, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _font(std::move(font)), _color(std::move(color)), _maxLines(std::max(1, maxLines)) {
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Minimum);
}

// The kept lines and the kept advance both derive from the text, so they must be dropped before
// the layout asks for sizes again.
void ClampedText::setText(const QString& text) {
    if (text == _text) return;
    _text = text;
    _lines.clear();
    _advance = -1;
    updateGeometry();
    update();
}

void ClampedText::setColor(ColorFn color) {
    _color = std::move(color);
    update();
}

void ClampedText::setAlignment(Qt::Alignment a) {
    _align = a;
    update();
}

void ClampedText::setLineHeight(qreal factor) {
    _lineHeight = factor;
    updateGeometry();
}

const QStringList& ClampedText::linesAt(int width) const {
    return _lines.get(width, [this](int w) { return clampLines(_text, _font, w, _maxLines); });
}

// The factor can widen the step but not squeeze it below the font's own height. A pixel size of 12
// with factor 1.5 asks for 18.
qreal ClampedText::lineStep() const {
    const QFontMetricsF fm(_font);
    return _lineHeight > 0 ? std::max(fm.height(), _font.pixelSize() * _lineHeight) : fm.height();
}

namespace {

// The lines of texts already broken, by text, font, width and line limit: rows and tiles made
// again (a rebuilt report, a list scrolled back) and tiles sharing a caption break it once.
struct ClampedKeptTag;
shown_caches::AgedTable<QStringList>& clampedKept() { return shown_caches::sharedTable<ClampedKeptTag, QStringList>(); }

}  // namespace

// Everything that affects the breaking has to be part of the key, or one widget would be given
// another's lines. Empty text or a width of zero or less gives no lines and bypasses the table.
QStringList ClampedText::clampLines(const QString& source, const QFont& font, int width, int maxLines) {
    if (source.isEmpty() || width <= 0) return {};
    const QString key = QString::number(width) + QLatin1Char(',') + QString::number(maxLines) + QLatin1Char('|') +
                        font.key() + QLatin1Char('|') + source;
    auto& kept = clampedKept();
    if (std::optional<QStringList> found = kept.find(key)) return *std::move(found);
    QStringList out = breakClamped(source, font, width, maxLines);
    kept.insert(key, out);
    return out;
}

QStringList ClampedText::breakClamped(const QString& source, const QFont& font, int width, int maxLines) {
    QStringList out;
    QString text = source;
    // QTextLayout does not break at a newline character, but it does at a line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (int i = 0; i < maxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const bool lastAllowed = i == maxLines - 1;
        const int end = line.textStart() + line.textLength();
        if (lastAllowed && end < text.size()) {
            // Elides everything from this line's start to the end of the text, since the line
            // alone would fit and get no ellipsis. simplified() turns the remaining line
            // separators into spaces.
            out.append(QFontMetricsF(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        out.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return out;
}

int ClampedText::heightForWidth(int w) const {
    // Text without lines still takes up the height of one.
    const int n = std::max<int>(1, int(linesAt(w).size()));
    return int(std::ceil(n * lineStep()));
}

QSize ClampedText::sizeHint() const {
    // The advance is measured on first use; -1 marks it as not yet known.
    if (_advance < 0) _advance = QFontMetricsF(_font).horizontalAdvance(_text);
    // The extra pixel guards against the text wrapping through rounding at its own preferred
    // width.
    const int w = int(std::ceil(_advance)) + 1;
    return {std::min(w, 480), int(std::ceil(lineStep()))};
}

QSize ClampedText::minimumSizeHint() const { return {16, int(std::ceil(lineStep()))}; }

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(_font);
    p.setPen(_color ? _color() : palette().color(QPalette::WindowText));
    const qreal step = lineStep();
    const QFontMetricsF fm(_font);
    // The extra space of a larger line step is split evenly above and below the text.
    qreal y = (step - fm.height()) / 2;
    for (const QString& line : linesAt(width())) {
        p.drawText(QRectF(0, y, width(), fm.height()), (_align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        y += step;
    }
}

}  // namespace quandrel
