#include "screens/messages/message_bubble.h"

#include <QPainter>
#include <QEvent>
#include <QResizeEvent>
#include <array>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

// A line of a bubble. The bubble's row gives it its width, so the hints Qt asks of a wrapped
// label (a layout at no width and at a guessed one, each a full text layout) are answered from
// the font's measures instead; its height for a width is laid out once per width.
class BubbleText final : public QLabel {
public:
    BubbleText(const QString& text, const QFont& font, const QColor& color, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setFont(font);
        inkLabel(this, color);
        setText(text);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        if (_natural < 0) {
            int most = 0;
            for (const QStringView line : QStringView(text()).left(4000).split(QLatin1Char('\n')))
                most = std::max(most, fm.horizontalAdvance(line.toString()));
            _natural = std::min(most + 2, 4000);
        }
        return {_natural, fm.height()};
    }
    QSize minimumSizeHint() const override {
        return {std::min(sizeHint().width(), 24), QFontMetrics(font()).height()};
    }
    int heightForWidth(int w) const override {
        for (const auto& [width, height] : _heights)
            if (width == w) return height;
        const int h = QLabel::heightForWidth(w);
        _heights[std::size_t(_next)] = {w, h};
        _next = (_next + 1) % int(_heights.size());
        return h;
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            _natural = -1;
            _heights.fill({-1, 0});
        }
    }

private:
    mutable int _natural = -1;
    mutable std::array<std::pair<int, int>, 3> _heights{{{-1, 0}, {-1, 0}, {-1, 0}}};
    mutable int _next = 0;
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

MessageBubble::MessageBubble(BubbleFill fill, QWidget* parent) : QWidget(parent), _fill(fill) {
    setObjectName(QStringLiteral("bubble"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(style::messages.bubblePad);
    _column->setSpacing(space::hair);
}

QLabel* MessageBubble::addLine(const QString& text, const QFont& font, const QColor& color, bool selectable,
                               Qt::Alignment align) {
    // A text longer than any message the app lets one type is shown up to that much: laying out a
    // megabyte in a label would hold the window for seconds.
    const int most = style::messages.shownTextMost;
    QLabel* l = new BubbleText(text.size() > most ? text.left(most) + QChar(0x2026) : text, font, color, this);
    l->setWordWrap(true);
    l->setAlignment(align);
    if (selectable) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The bubble's own menu answers a right click, not the label's copy menu.
    l->setContextMenuPolicy(Qt::NoContextMenu);
    _column->addWidget(l);
    _lines << l;
    return l;
}

int MessageBubble::naturalWidth() const {
    int most = 0;
    for (const QLabel* l : _lines) {
        const QFontMetrics fm(l->font());
        const QString t = l->text();
        // A very long text wraps anyway: its first few thousand characters tell enough.
        for (const QStringView line : QStringView(t).left(4000).split(QLatin1Char('\n')))
            most = std::max(most, fm.horizontalAdvance(line.toString()));
    }
    const QMargins m = _column->contentsMargins();
    return most + m.left() + m.right() + 2;
}

QColor MessageBubble::fillColour() const {
    const AppTheme& t = AppTheme::current();
    const MessagesStyle& st = style::messages;
    switch (_fill) {
        case BubbleFill::ownPost: return withOpacity(QColor::fromRgba(st.accent), st.ownPostFill);
        case BubbleFill::otherPost: return withOpacity(t.role(t.surfaceContainerHighest), st.otherPostFill);
        case BubbleFill::ownMessage: return QColor::fromRgba(st.accent);
        case BubbleFill::otherMessage: return t.role(t.surfaceContainerHighest);
    }
    return {};
}

void MessageBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour());
    const qreal r = style::messages.bubbleRadius;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

BubbleRow::BubbleRow(MessageBubble* bubble, bool right, qreal share, int topGap, QWidget* lead, int leadWidth,
                     QWidget* parent)
    : QWidget(parent), _bubble(bubble), _lead(lead), _right(right), _share(share), _topGap(topGap),
      _leadWidth(leadWidth) {
    _bubble->setParent(this);
    if (_lead) _lead->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int BubbleRow::bubbleWidthFor(int width) const {
    if (_natural < 0) _natural = _bubble->naturalWidth();
    const int room = std::max(1, width - _leadWidth - 2 * kSide);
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
    const int x = _right ? w - kSide - bw : kSide + _leadWidth;
    _bubble->setGeometry(x, _topGap, bw, bh);
    if (_lead) _lead->setGeometry(QRect(QPoint(kSide, _topGap), _lead->sizeHint()));
}

}  // namespace quandrel
