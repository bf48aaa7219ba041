#pragma once
// Small views for money figures in reports, boards and insight panels: a labelled amount per
// line, a large headline amount with a caption, and a grey note. They take texts already
// written by the money formatters and keep no state.
#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>

#include "theme/app_theme.h"

namespace quandrel {

class NeonFigure;
class ClampedText;

struct MoneyLineConfig {
    QString label;
    QString amount;
    std::optional<QColor> color;        // amount and icon; none: the surrounding text colour
    std::optional<QString> extra;       // a second figure after the amount, joined by " · "
    std::optional<QColor> extraColor;   // none: the amount's colour
    std::optional<QString> tooltip;     // shown on tap for 8 s
    std::optional<QString> icon;        // an icon name, drawn before the label
};

// One labelled amount; falls back to label over amount when they do not fit side by side.
class MoneyLine final : public QWidget {
    Q_OBJECT
public:
    explicit MoneyLine(MoneyLineConfig config, QWidget* parent = nullptr);

    // Whether label and amount share one row at width w.
    [[nodiscard]] bool fits(qreal w) const;
    [[nodiscard]] QString amountText() const;
    [[nodiscard]] const MoneyLineConfig& config() const { return _c; }
    [[nodiscard]] static QFont amountFont();
    [[nodiscard]] static QFont labelFont();
    // Label words measured by fits() so far: cheap cases must decide without measuring.
    [[nodiscard]] static int wordMeasures();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct Layout {
        bool oneRow;
        QRectF icon, label, amount;
        qreal amountScale;
        qreal height;
    };
    [[nodiscard]] Layout layoutFor(qreal w) const;
    [[nodiscard]] qreal labelHeight(qreal w) const;
    [[nodiscard]] qreal iconRoom() const { return _c.icon ? 20 : 0; }

    MoneyLineConfig _c;
};

// A large neon amount (shrunk to its width, never enlarged) over a caption.
class MoneyHeadline final : public QWidget {
    Q_OBJECT
public:
    MoneyHeadline(QString amount, QString caption, QColor color = QColor::fromRgba(tone::lightText), QWidget* parent = nullptr);
    [[nodiscard]] NeonFigure* figure() const { return _figure; }

private:
    NeonFigure* _figure;
    ClampedText* _caption;
};

// A small grey explanation under money figures.
class MoneyNote final : public QWidget {
    Q_OBJECT
public:
    explicit MoneyNote(QString text, QWidget* parent = nullptr);
};

}  // namespace quandrel
