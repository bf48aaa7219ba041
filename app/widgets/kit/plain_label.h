#pragma once
// The one way a wrapped plain-text label in a fixed style is made (outside text is never read
// as rich text).
#include <QHashFunctions>
#include <QLabel>
#include <optional>

#include "theme/app_theme.h"
#include "widgets/kit/width_heights.h"

namespace quandrel {

// A label size's key in the shared table: the shape as two digests of 64 bits (the table
// would otherwise hold a copy of every text it sizes, in each of its keys), the size's kind and
// the width asked.
struct LabelSizeKey {
    quint64 shapeA = 0, shapeB = 0;
    int width = 0;
    char16_t kind = 0;
    friend bool operator==(const LabelSizeKey&, const LabelSizeKey&) = default;
    friend size_t qHash(const LabelSizeKey& k, size_t seed = 0) { return qHashMulti(seed, k.shapeA, k.width, k.kind); }
};

// A label whose sizes are worked out once per text, font, settings and width, shared by every
// label of the same make (laying a wrapped text out is the costly part of a layout pass), with
// the last few heights of this label kept beside it until anything they depend on changes.
class PlainLabel : public QLabel {
public:
    explicit PlainLabel(const QString& text = QString(), QWidget* parent = nullptr) : QLabel(text, parent) {}

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] int heightForWidth(int w) const override;

private:
    // Only a text's sizes are shared: an empty label may be showing a picture.
    [[nodiscard]] bool shared() const { return !text().isEmpty(); }
    void hints() const;

    // Everything QLabel's sizes read.
    struct Shape {
        QString text;
        QFont font;
        QMargins margins;
        int indent = -1, margin = 0;
        Qt::Alignment alignment;
        bool wrap = false;
        Qt::TextFormat format = Qt::AutoText;
        int frameWidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        int maxWidth = 0, minWidth = 0, minHeight = 0;
        Qt::TextInteractionFlags interaction;
        bool operator==(const Shape& o) const {
            return wrap == o.wrap && indent == o.indent && margin == o.margin && alignment == o.alignment &&
                   format == o.format && margins == o.margins && frameWidth == o.frameWidth &&
                   direction == o.direction && maxWidth == o.maxWidth && minWidth == o.minWidth &&
                   minHeight == o.minHeight && interaction == o.interaction && text == o.text && font == o.font;
        }
    };
    [[nodiscard]] Shape shapeNow() const;
    // Drops what was kept once the shape has changed.
    void follow() const;
    [[nodiscard]] LabelSizeKey sizeKey(char16_t kind, int width) const;
    mutable Shape _shape;
    mutable bool _shapeKnown = false;
    mutable quint64 _shapeA = 0, _shapeB = 0;
    mutable WidthHeights _heights;
    mutable bool _hintsKnown = false;
    mutable QSize _hint;
    mutable QSize _minHint;
};

// In the given font and colour (already as shown).
[[nodiscard]] QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color,
                                 QWidget* parent = nullptr);
// In a theme style: its colour unless one is given.
[[nodiscard]] QLabel* plainLabel(const QString& text, const TextStyle& style,
                                 std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

// Sets a label's text colour in its palette (a style sheet would stop later palette changes);
// a label that follows the look (made in a theme style) follows the new colour.
void inkLabel(QLabel* label, const QColor& color);
// The same, and the label keeps it in every later look: a role of the current look stays that
// role, a tone is shown as the next look shows it. Inked again, it follows the new colour.
void inkFollowingLook(QLabel* label, const QColor& color);

// A place that lays a ground of its own under its texts, darker than the page (a tinted panel):
// a label made in a theme style inside it takes an ink that reads on that ground, in each look.
class InkGround {
public:
    // The darkest ground the place lays in that look; none when it lays no tint.
    [[nodiscard]] virtual std::optional<QColor> inkGround(const AppTheme& look) const = 0;

protected:
    // The widget that is this place: the labels inside it find it by that widget, with no
    // run-time type look-up up their parents (which would touch type data across the libraries).
    explicit InkGround(const QWidget* self);
    ~InkGround();
    InkGround(const InkGround&) = delete;
    InkGround& operator=(const InkGround&) = delete;

private:
    const QWidget* _self;
};

// Works the inks of the look-following labels under root out again: their place or its ground
// has changed.
void reinkLabels(QWidget* root);

// A font's key (QFont::key), remembered for the last few fonts asked: the key costs more to
// make than a look-up keyed by it, and a page asks the same few fonts many times.
[[nodiscard]] QString fontKeyOf(const QFont& font);

// The label sizes worked out and kept for labels of the same key (tests).
[[nodiscard]] int labelSizesKept();

// A tooltip text that Qt shows as written: text that Qt would guess to be rich text is escaped.
[[nodiscard]] QString plainToolTip(const QString& text);

}  // namespace quandrel
