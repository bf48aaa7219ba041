#pragma once
// The bubble a post or a message stands in, and the row that places it at its side: at most a
// share of the row's width, as wide as its longest line up to that, with an optional lead (the
// author's avatar or the gap where it would be) on the left. The classic screens and the desk's
// thread both stand on it, each in its own look.
#include <QLabel>
#include <QMargins>
#include <QWidget>
#include <array>
#include <functional>

class QVBoxLayout;

namespace quandrel {

// One line of plain text cut with an ellipsis at the width it gets; it asks for the whole text's
// width, so it grows back when there is room.
class ElidedLine final : public QLabel {
    Q_OBJECT
public:
    ElidedLine(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
    [[nodiscard]] const QString& fullText() const { return _full; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _full;
};

enum class BubbleFill { ownPost, otherPost, ownMessage, otherMessage };

// How a bubble is drawn where it stands: its fill (asked at each paint, so a change of look shows
// at once), its corners, its padding and the gap between its lines.
struct BubbleLook {
    std::function<QColor()> fill;
    qreal radius = 0;
    QMargins pad;
    int spacing = 0;
    // Lines measured to the nearest pixel rather than up to the next (the desk's bubbles).
    bool roundedWidth = false;
};

// The classic messages screens' look of each kind of bubble.
[[nodiscard]] BubbleLook messagesBubbleLook(BubbleFill fill);

class MessageBubble final : public QWidget {
    Q_OBJECT
public:
    explicit MessageBubble(BubbleFill fill, QWidget* parent = nullptr);
    explicit MessageBubble(BubbleLook look, QWidget* parent = nullptr);
    // A plain-text line of the bubble; selectable lines leave the right click to the bubble.
    QLabel* addLine(const QString& text, const QFont& font, const QColor& color, bool selectable = true,
                    Qt::Alignment align = Qt::AlignLeft);
    // The widest line's advance plus the padding.
    [[nodiscard]] int naturalWidth() const;
    [[nodiscard]] QColor fillColour() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    BubbleLook _look;
    QVBoxLayout* _column;
    QList<QLabel*> _lines;
};

class BubbleRow : public QWidget {
    Q_OBJECT
public:
    // Room the classic lists keep free on both sides of a row.
    static constexpr int kSide = 12;
    // lead may be null; leadWidth is kept free on the left either way (0 for none); side is the
    // room kept free on both sides.
    BubbleRow(MessageBubble* bubble, bool right, qreal share, int topGap, QWidget* lead, int leadWidth,
              int side = kSide, QWidget* parent = nullptr);
    // What a row assumes of its bubble's height before it is first measured.
    static constexpr int kUnmeasuredHeight = 40;
    [[nodiscard]] MessageBubble* bubble() const { return _bubble; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] int bubbleWidthFor(int width) const;
    // The bubble's height at a bubble width: its text never changes, and laying out its lines
    // costs more than the rest of the row.
    [[nodiscard]] int bubbleHeightFor(int bubbleWidth) const;
    MessageBubble* _bubble;
    QWidget* _lead;
    bool _right;
    qreal _share;
    int _topGap;
    int _leadWidth;
    int _side;
    mutable int _natural = -1;
    // The last few bubble widths asked for and their heights; a change of look makes a new row.
    mutable std::array<std::pair<int, int>, 3> _heights{{{-1, 0}, {-1, 0}, {-1, 0}}};
    mutable int _nextHeight = 0;
};

}  // namespace quandrel
