#pragma once
// The shared panel kit of screens, objects and dialogs: panel, section heading, stat, badge
// and chip. Colours come from the current theme.
#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <QPointer>

#include "theme/metrics.h"
#include "widgets/kit/plain_label.h"

class QCheckBox;
class QHBoxLayout;

namespace quandrel {

class HoverGlow;
struct TextStyle;

// The standard panel: fill, top sheen, optional accent strip; glows under the pointer only
// when it has a tap action. Its texts read on the accent's tint.
class KitPanel final : public QWidget, public InkGround {
    Q_OBJECT
public:
    explicit KitPanel(QWidget* child, QMargins padding = inset::panel, std::function<void()> onTap = {},
                     std::optional<QColor> accent = std::nullopt, QWidget* parent = nullptr);
    [[nodiscard]] bool isLit() const;
    [[nodiscard]] bool hasGlow() const { return _glow != nullptr; }
    // Another tint for a panel made with an accent (a list row shown again); one made without
    // keeps none, its padding having no room for it.
    void setAccent(const QColor& accent);
    [[nodiscard]] std::optional<QColor> accent() const { return _accent; }
    [[nodiscard]] std::optional<QColor> inkGround(const AppTheme& look) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> _onTap;
    std::optional<QColor> _accent;
    HoverGlow* _glow = nullptr;
};

// The dorudod mark and a title, with an optional trailing text or text button.
class KitSectionHeader final : public QWidget {
    Q_OBJECT
public:
    explicit KitSectionHeader(const QString& title, std::optional<QString> trailing = std::nullopt,
                             std::function<void()> onTrailing = {}, QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasTrailingButton() const { return _trailing && bool(_onTrailing); }
    static void paintMark(QPainter& p, const QRectF& box);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    [[nodiscard]] QRectF trailingRect() const;
    QString _title;
    std::optional<QString> _trailing;
    std::function<void()> _onTrailing;
};

// A panel's head: a glyph in a colour and the title beside it, the title taking the rest of the
// row. For the panel's own column.
[[nodiscard]] QHBoxLayout* iconTitleRow(const QString& icon, qreal iconSize, QColor iconColor, QWidget* title,
                                        int spacing = space::sm);

// A figure over a label.
class KitStat final : public QWidget {
    Q_OBJECT
public:
    KitStat(const QString& value, const QString& label, std::optional<QColor> valueColor = std::nullopt,
           QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _value, _label;
    std::optional<QColor> _color;
};

// A rounded badge: tinted box, optional icon, text in readable ink.
class KitBadge final : public QWidget {
    Q_OBJECT
public:
    KitBadge(const QString& text, QColor color, std::optional<QString> icon = std::nullopt, QWidget* parent = nullptr);
    // Another text, colour and icon in the same badge (a list row shown again).
    void setLook(const QString& text, QColor color, std::optional<QString> icon);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
    QColor _color;
    std::optional<QString> _icon;
};

// A compact chip, one or two lines.
class KitChip final : public QWidget {
    Q_OBJECT
public:
    KitChip(const QString& text, QColor color, qreal verticalPadding = 4, bool twoLines = true,
           QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
    QColor _color;
    qreal _vpad;
    bool _twoLines;
};

// Insets widened left and right so content stays at most maxWidth wide and centred.
[[nodiscard]] QMargins readableInsets(int screenWidth, QMargins insets, int maxWidth = 860);
// The same for the width the view lays out at (its media scope's, else its window's).
[[nodiscard]] QMargins readableInsets(const QWidget* view, QMargins insets, int maxWidth = 860);

// One item of a long list kept to the readable column of whatever width the list gives it: the
// insets' left and right as readableInsets widens them, their top and bottom as room above and
// below. It asks the height its child needs at the inner width.
class KitReadableItem final : public QWidget {
public:
    KitReadableItem(QWidget* child, QMargins insets, int maxWidth = 860, QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    [[nodiscard]] QMargins margins(int w) const { return readableInsets(w, _insets, _maxWidth); }
    QWidget* _child;
    QMargins _insets;
    int _maxWidth;
};

// On a touch screen (a window under 600 px) a small control gets a square hit area of at
// least minSize; a press in the padding works the control as if at its centre. Elsewhere
// the control keeps its own size.
class KitTouchTarget final : public QWidget {
    Q_OBJECT
public:
    explicit KitTouchTarget(QWidget* child, Qt::Alignment alignment = Qt::AlignCenter, qreal minSize = 44,
                           QWidget* parent = nullptr);
    [[nodiscard]] QWidget* child() const { return _child; }
    [[nodiscard]] bool isEnlarged() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    [[nodiscard]] QSize padded(QSize child) const;
    void place();
    QWidget* _child;
    Qt::Alignment _alignment;
    qreal _minSize;
    QWidget* _watchedWindow = nullptr;
    bool _forwarding = false;
};

// The kit's name for it beside the other touch-comfort pieces.
using CsTouchTarget = KitTouchTarget;

// Marks a control that opens its own menu on a secondary click or a long press, so the
// surfaces around it leave those to it. Shows the control unchanged.
class OwnRightClick final : public QWidget {
    Q_OBJECT
public:
    explicit OwnRightClick(QWidget* child, QWidget* parent = nullptr);
    // True when the widget is such a control or lies inside one.
    [[nodiscard]] static bool covers(const QWidget* widget);
    // Marks a control as its own, for a control that cannot stand inside a wrapper.
    static void mark(QWidget* control);
};

// A link tile's face: a faint outlined card (white in the light look) with the focus ring
// while the tile has the focus. For a tile's own paintEvent.
void paintLinkTileFace(QWidget& tile, qreal radius);

// A check box with its words beside it, wrapped on a narrow window (a check box's own text
// never wraps); a click on the words ticks the box. The box keeps the words as its name.
[[nodiscard]] QHBoxLayout* boxWithWords(QCheckBox* box, const QString& text, const TextStyle& style);

// A bare column of the given widgets (null ones left out), with no margins.
[[nodiscard]] QWidget* plainColumn(const QList<QWidget*>& children, int spacing);

}  // namespace quandrel
