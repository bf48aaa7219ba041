#pragma once
// One offer of a skin on a venue: its name, price, a coloured note, an optional warning and
// extra lines, on one line, stacked, or as a compact grid cell, inside a tappable patch that
// is tinted yellow for the best offer. Sizes grow on handheld-width windows.
#include <QColor>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

namespace quandrel {

enum class VenueButtonLayout { line, stacked, cell };

// True when the window is narrow enough to count as handheld (under 600 px).
[[nodiscard]] bool venueTouch(const QWidget* context);

// A tappable patch with rounded corners around one child.
class VenuePatch final : public QWidget {
    Q_OBJECT
public:
    VenuePatch(bool best, std::function<void()> onTap, const QString& tip, QWidget* child, qreal radius,
               QWidget* parent = nullptr);
    [[nodiscard]] bool isButton() const;
    [[nodiscard]] QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    bool _best;
    std::function<void()> _onTap;
    qreal _radius;
    bool _hover = false, _pressed = false;
    QVariantAnimation _hoverFade;
};

class VenueButton final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString venueLabel;
        std::optional<QString> lead;
        std::optional<QString> price;
        std::optional<QString> note;
        bool noteIsGood = true;
        std::optional<QString> warning;
        QStringList extraLines;
        QString tip;
        bool best = false;
        VenueButtonLayout layout = VenueButtonLayout::line;
        std::function<void()> onTap;
        QString icon = QStringLiteral("open_in_new");
    };
    explicit VenueButton(Inputs inputs, QWidget* parent = nullptr);

    // Inside a horizontal scroller the width is unbounded: nothing is squeezed.
    void setUnboundedWidth(bool unbounded);

    // What the last layout chose (tests read these).
    [[nodiscard]] bool isStacked() const { return _stacked; }
    [[nodiscard]] bool isSqueezed() const { return _squeezed; }
    // The width the button needs besides its label.
    [[nodiscard]] qreal fixedWidth() const;
    [[nodiscard]] qreal labelSize() const;
    [[nodiscard]] qreal figureSize() const;
    [[nodiscard]] int labelWeight() const { return _in.best ? 800 : 700; }
    // The width the trailing group is drawn in (its natural width unless squeezed).
    [[nodiscard]] qreal trailingWidth() const { return _trailingWidth; }
    [[nodiscard]] VenuePatch* patch() const { return _patch; }
    [[nodiscard]] const Inputs& inputs() const { return _in; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    bool event(QEvent* e) override;

private:
    class Body;
    friend class Body;
    [[nodiscard]] bool handheld() const { return venueTouch(this); }
    [[nodiscard]] QMargins innerSpacing() const;
    [[nodiscard]] qreal iconSize() const { return handheld() ? 17 : 15; }
    [[nodiscard]] qreal warningSize() const { return handheld() ? 12 : 11; }
    [[nodiscard]] qreal extraSize() const { return handheld() ? 12 : 11; }
    [[nodiscard]] QFont labelFont() const;
    [[nodiscard]] QFont figureFont(int weight) const;
    [[nodiscard]] qreal labelNaturalWidth() const;
    [[nodiscard]] qreal priceWidth() const;
    [[nodiscard]] qreal noteWidth() const;
    [[nodiscard]] qreal trailingNaturalWidth() const;
    // The texts' natural widths in the fonts of the window's current size; measured once per size
    // (shaping a text costs more than the rest of the button's layout and paint).
    struct Widths {
        bool made = false;
        bool handheld = false;
        qreal label = 0, lead = 0, price = 0, note = 0, warning = 0;
        QList<qreal> extra;
    };
    [[nodiscard]] const Widths& widths() const;
    [[nodiscard]] qreal lineHeight(qreal size) const { return size * 1.2; }
    // Decides the body for an available width; fills stacked/squeezed.
    void choose(qreal available, bool& stacked, bool& squeezed) const;
    [[nodiscard]] qreal bodyHeight(bool stacked) const;
    [[nodiscard]] qreal naturalLineWidth() const;
    void relayout();

    Inputs _in;
    VenuePatch* _patch;
    Body* _body;
    bool _unbounded = false;
    bool _stacked = false, _squeezed = false;
    qreal _trailingWidth = 0;
    mutable Widths _widths;
};

}  // namespace quandrel
