#include "screens/messages/message_bubble.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <QEvent>
#include <QResizeEvent>
#include <array>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

// A line of a bubble, painted from one text layout of its own. A selectable QLabel keeps a whole
// text document and lays it out again for every hint and paint; here the text is shaped once, at
// no width (which gives the natural width, and serves every width at least that wide), and only
// laid out again at a narrower width. Selection by mouse, a double click on a word, Ctrl+C and
// select-all work as on a selectable label; the X11 selection gets the selected text too.
class BubbleText final : public QLabel {
public:
    BubbleText(const QString& text, const QFont& font, const QColor& color, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFont(font);
        inkLabel(this, color);
        setText(text);
    }

    void setSelectable(bool on) {
        _selectable = on;
        setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
        if (on) setCursor(Qt::IBeamCursor);
        else unsetCursor();
    }
    [[nodiscard]] bool selectable() const { return _selectable; }
    [[nodiscard]] QString selectedText() const {
        const auto [from, to] = selection();
        return text().mid(from, to - from);
    }
    void select(int from, int to) {
        _anchor = std::clamp(from, 0, int(text().size()));
        _cursor = std::clamp(to, 0, int(text().size()));
        update();
    }

    // The widest line's advance, ceiled, or rounded to the nearest pixel.
    [[nodiscard]] int naturalWidth(bool rounded = false) const {
        measure();
        return rounded ? qRound(_naturalExact) : _natural;
    }
    QSize sizeHint() const override {
        measure();
        const QMargins m = contentsMargins();
        return {std::min(_natural + 2, 4000) + m.left() + m.right(), _unboundedHeight + m.top() + m.bottom()};
    }
    QSize minimumSizeHint() const override {
        return {std::min(sizeHint().width(), 24), QFontMetrics(font()).height()};
    }
    bool hasHeightForWidth() const override { return wordWrap(); }
    int heightForWidth(int w) const override {
        const QMargins m = contentsMargins();
        return laidHeight(w - m.left() - m.right()) + m.top() + m.bottom();
    }

protected:
    bool event(QEvent* event) override {
        // Copy and select-all are the line's own while it has the focus, before any shortcut.
        if (event->type() == QEvent::ShortcutOverride && _selectable) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
                event->accept();
                return true;
            }
        }
        // A label that takes the focus makes a whole text document of its own as it is polished;
        // this line lays out, paints and selects from its own layout, so it goes without one.
        if (event->type() == QEvent::Polish) return QFrame::event(event);
        return QLabel::event(event);
    }
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            _laidFor = Laid::none;
            _measured = false;
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect area = contentsRect();
        ensureLaid(area.width());
        QPointF at = area.topLeft();
        if (const int h = _laidHeight; h < area.height()) {
            if (alignment() & Qt::AlignVCenter) at.ry() += (area.height() - h) / 2.0;
            else if (alignment() & Qt::AlignBottom) at.ry() += area.height() - h;
        }
        p.setPen(palette().color(QPalette::WindowText));
        QList<QTextLayout::FormatRange> marks;
        if (const auto [from, to] = selection(); to > from) {
            QTextLayout::FormatRange mark;
            mark.start = from;
            mark.length = to - from;
            mark.format.setBackground(palette().brush(QPalette::Highlight));
            mark.format.setForeground(palette().brush(QPalette::HighlightedText));
            marks << mark;
        }
        _layout.draw(&p, at, marks);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (!_selectable || event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
        _anchor = _cursor = cursorAt(event->position());
        _dragging = true;
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!_dragging) return QLabel::mouseMoveEvent(event);
        const int at = cursorAt(event->position());
        if (at != _cursor) {
            _cursor = at;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!_dragging || event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
        _dragging = false;
        offerSelection();
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (!_selectable || event->button() != Qt::LeftButton) return QLabel::mouseDoubleClickEvent(event);
        const int at = cursorAt(event->position());
        ensureLaid(contentsRect().width());
        const QString& t = text();
        auto inWord = [&t](int i) { return i >= 0 && i < t.size() && (t[i].isLetterOrNumber() || t[i] == QLatin1Char('_')); };
        int from = at;
        int to = at;
        while (inWord(from - 1)) --from;
        while (inWord(to)) ++to;
        if (from == to && at < t.size()) to = at + 1;
        _anchor = from;
        _cursor = to;
        _dragging = false;
        update();
        offerSelection();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (_selectable && event->matches(QKeySequence::Copy)) {
            if (const QString chosen = selectedText(); !chosen.isEmpty()) QGuiApplication::clipboard()->setText(chosen);
            return;
        }
        if (_selectable && event->matches(QKeySequence::SelectAll)) {
            select(0, int(text().size()));
            offerSelection();
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        // A label's selection goes when another widget takes the focus, not for a popup.
        if (event->reason() != Qt::PopupFocusReason && _anchor != _cursor) {
            _anchor = _cursor = 0;
            update();
        }
    }

private:
    enum class Laid { none, unbounded, width };
    // A line width no text here reaches: lines break only where the text does.
    static constexpr qreal kUnbounded = 1e6;

    [[nodiscard]] std::pair<int, int> selection() const { return {std::min(_anchor, _cursor), std::max(_anchor, _cursor)}; }

    void offerSelection() const {
        QClipboard* board = QGuiApplication::clipboard();
        if (!board->supportsSelection()) return;
        if (const QString chosen = selectedText(); !chosen.isEmpty()) board->setText(chosen, QClipboard::Selection);
    }

    [[nodiscard]] int cursorAt(QPointF pos) const {
        const QRect area = contentsRect();
        ensureLaid(area.width());
        const QPointF at = pos - QPointF(area.topLeft());
        const int n = _layout.lineCount();
        if (n == 0) return 0;
        for (int i = 0; i < n; ++i) {
            const QTextLine line = _layout.lineAt(i);
            if (at.y() < line.y() + line.height() || i == n - 1) return line.xToCursor(at.x());
        }
        return 0;
    }

    // Lays the text out for a width (-1: no width); a width at least the natural one takes the
    // unbounded lines as they are, only placed again for the alignment.
    void ensureLaid(int width) const {
        const int align = int(alignment() & Qt::AlignHorizontal_Mask);
        if (_laidFor != Laid::none && (_laidWrap != wordWrap() || _laidAlign != align || !sameText()))
            _laidFor = Laid::none;
        if (_laidFor == Laid::none) _measured = false;
        if (!_measured) layOut(-1);
        const bool fits = width < 0 || !wordWrap() || width >= _natural;
        if (fits) {
            if (_laidFor != Laid::unbounded) layOut(-1);
        } else if (_laidFor != Laid::width || _laidWidth != width) {
            layOut(width);
        }
        place(width < 0 ? _natural : width);
    }

    void layOut(int width) const {
        QString shown = text();
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        _layout.setText(shown);
        _layout.setFont(font());
        QTextOption option;
        option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        option.setUseDesignMetrics(false);
        _layout.setTextOption(option);
        _layout.setCacheEnabled(true);
        qreal y = 0;
        qreal most = 0;
        _layout.beginLayout();
        for (QTextLine line = _layout.createLine(); line.isValid(); line = _layout.createLine()) {
            line.setLineWidth(width >= 0 ? qreal(width) : kUnbounded);
            line.setPosition(QPointF(0, y));
            y += line.height();
            most = std::max(most, line.naturalTextWidth());
        }
        _layout.endLayout();
        _laidText = text();
        _laidWrap = wordWrap();
        _laidAlign = int(alignment() & Qt::AlignHorizontal_Mask);
        _placedWidth = -1;
        if (width < 0) {
            _natural = int(std::ceil(most));
            _naturalExact = most;
            _unboundedHeight = int(std::ceil(y));
            _measured = true;
            _laidFor = Laid::unbounded;
        } else {
            _laidFor = Laid::width;
            _laidWidth = width;
        }
        _laidHeight = int(std::ceil(y));
    }

    // Each line's left edge for the alignment at a width.
    void place(int width) const {
        if (_placedWidth == width) return;
        _placedWidth = width;
        const Qt::Alignment align = alignment();
        for (int i = 0; i < _layout.lineCount(); ++i) {
            QTextLine line = _layout.lineAt(i);
            const qreal room = std::max<qreal>(0, width - line.naturalTextWidth());
            const qreal x = align & Qt::AlignRight ? room : align & Qt::AlignHCenter ? room / 2 : 0;
            line.setPosition(QPointF(x, line.y()));
        }
    }

    [[nodiscard]] bool sameText() const {
        const QString now = text();
        return _laidText.constData() == now.constData() || _laidText == now;
    }
    // The natural width and height, from the unbounded lines, laid out only when not known yet.
    void measure() const {
        if (_measured && _laidWrap == wordWrap() && sameText()) return;
        _laidFor = Laid::none;
        layOut(-1);
    }

    [[nodiscard]] int laidHeight(int width) const {
        ensureLaid(width);
        return _laidHeight;
    }

    mutable QTextLayout _layout;
    mutable Laid _laidFor = Laid::none;
    mutable QString _laidText;
    mutable bool _laidWrap = false;
    mutable int _laidAlign = 0;
    mutable int _laidWidth = -1;
    mutable int _placedWidth = -1;
    mutable int _laidHeight = 0;
    mutable int _natural = 0;
    mutable qreal _naturalExact = 0;
    mutable int _unboundedHeight = 0;
    mutable bool _measured = false;
    bool _selectable = false;
    bool _dragging = false;
    int _anchor = 0;
    int _cursor = 0;
};

}  // namespace

ElidedLine::ElidedLine(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QLabel(parent), _full(text.simplified()) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    inkLabel(this, color);
    setWordWrap(false);
    setText(_full);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ElidedLine::sizeHint() const {
    const QFontMetrics fm(font());
    // A very long text asks for no more than a wide window gives.
    return {std::min(fm.horizontalAdvance(_full.left(400)) + 2, 4000), fm.height()};
}

QSize ElidedLine::minimumSizeHint() const { return {1, QFontMetrics(font()).height()}; }

void ElidedLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    setText(QFontMetrics(font()).elidedText(_full.left(2000), Qt::ElideRight, std::max(1, width())));
}

BubbleLook messagesBubbleLook(BubbleFill fill) {
    const MessagesStyle& st = style::messages;
    const auto fillNow = [fill, &st]() -> QColor {
        const AppTheme& t = AppTheme::current();
        switch (fill) {
            case BubbleFill::ownPost: return withOpacity(QColor::fromRgba(st.accent), st.ownPostFill);
            case BubbleFill::otherPost: return withOpacity(t.role(t.surfaceContainerHighest), st.otherPostFill);
            case BubbleFill::ownMessage: return QColor::fromRgba(st.accent);
            case BubbleFill::otherMessage: return t.role(t.surfaceContainerHighest);
        }
        return {};
    };
    return {fillNow, st.bubbleRadius, st.bubblePad, space::hair};
}

MessageBubble::MessageBubble(BubbleFill fill, QWidget* parent) : MessageBubble(messagesBubbleLook(fill), parent) {}

MessageBubble::MessageBubble(BubbleLook look, QWidget* parent) : QWidget(parent), _look(std::move(look)) {
    setObjectName(QStringLiteral("bubble"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(_look.pad);
    _column->setSpacing(_look.spacing);
}

QLabel* MessageBubble::addLine(const QString& text, const QFont& font, const QColor& color, bool selectable,
                               Qt::Alignment align) {
    // A text longer than any message the app lets one type is shown up to that much: laying out a
    // megabyte in a label would hold the window for seconds.
    const int most = style::messages.shownTextMost;
    auto* l = new BubbleText(text.size() > most ? text.left(most) + QChar(0x2026) : text, font, color, this);
    l->setWordWrap(true);
    l->setAlignment(align);
    l->setSelectable(selectable);
    // The bubble's own menu answers a right click, not the label's copy menu.
    l->setContextMenuPolicy(Qt::NoContextMenu);
    _column->addWidget(l);
    _lines << l;
    return l;
}

int MessageBubble::naturalWidth() const {
    int most = 0;
    for (const QLabel* l : _lines) most = std::max(most, static_cast<const BubbleText*>(l)->naturalWidth(_look.roundedWidth));
    const QMargins m = _column->contentsMargins();
    return most + m.left() + m.right() + 2;
}

QColor MessageBubble::fillColour() const { return _look.fill ? _look.fill() : QColor(); }

void MessageBubble::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour());
    p.drawRoundedRect(QRectF(rect()), _look.radius, _look.radius);
}

BubbleRow::BubbleRow(MessageBubble* bubble, bool right, qreal share, int topGap, QWidget* lead, int leadWidth,
                     int side, QWidget* parent)
    : QWidget(parent), _bubble(bubble), _lead(lead), _right(right), _share(share), _topGap(topGap),
      _leadWidth(leadWidth), _side(side) {
    _bubble->setParent(this);
    if (_lead) _lead->setParent(this);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int BubbleRow::bubbleWidthFor(int width) const {
    if (_natural < 0) _natural = _bubble->naturalWidth();
    const int room = std::max(1, width - _leadWidth - 2 * _side);
    return std::max(1, std::min({_natural, int(width * _share), room}));
}

int BubbleRow::bubbleHeightFor(int bubbleWidth) const {
    for (const auto& [w, h] : _heights)
        if (w == bubbleWidth) return h;
    const int h = _bubble->layout()->hasHeightForWidth() ? _bubble->layout()->totalHeightForWidth(bubbleWidth)
                                                         : _bubble->sizeHint().height();
    _heights[std::size_t(_nextHeight)] = {bubbleWidth, h};
    _nextHeight = (_nextHeight + 1) % int(_heights.size());
    return h;
}

int BubbleRow::heightForWidth(int width) const {
    int h = bubbleHeightFor(bubbleWidthFor(width));
    if (_lead) h = std::max(h, _lead->sizeHint().height());
    return _topGap + h;
}

// The list places every row itself by its height for the list's width; the hint is only what a
// row shown before it is placed assumes, so it lays nothing out at a made-up width.
QSize BubbleRow::sizeHint() const {
    for (const auto& [w, h] : _heights)
        if (w >= 0) return {400, _topGap + h};
    return {400, _topGap + kUnmeasuredHeight};
}

void BubbleRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    const int bw = bubbleWidthFor(w);
    const int bh = bubbleHeightFor(bw);
    const int x = _right ? w - _side - bw : _side + _leadWidth;
    _bubble->setGeometry(x, _topGap, bw, bh);
    if (_lead) _lead->setGeometry(QRect(QPoint(_side, _topGap), _lead->sizeHint()));
}

}  // namespace quandrel
