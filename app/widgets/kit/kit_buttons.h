#pragma once
// The buttons of screens and dialogs: filled, raised, outlined and text buttons with an optional
// icon and a busy spinner, the round icon button of title bars, and the small spinner itself.
// Texts are given as pairs and follow the interface language by themselves.
#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "l10n/app_localizations.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/hovered.h"

class QPainterPath;
class QTimer;

namespace quandrel {

// The ring of a focused control along a shape, in the look's focus colour.
void paintFocusRing(QPainter& p, const QPainterPath& shape);

// A small turning arc in a colour, for buttons and waits.
class Spinner final : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(qreal size = 16, qreal lineWidth = 2, QWidget* parent = nullptr);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    qreal _size;
    qreal _lineWidth;
    std::optional<QColor> _color;
    QTimer* _timer;
    int _angle = 0;
};

enum class ButtonKind { filled, raised, outlined, text };

class KitButton final : public Hovered<QPushButton> {
    Q_OBJECT
public:
    // The style must outlive the button (the style:: ones do).
    KitButton(ButtonKind kind, Text text, QWidget* parent = nullptr, const ButtonStyle& st = style::defaultButton);
    // The same text in both languages (names, codes).
    KitButton(ButtonKind kind, const QString& text, QWidget* parent = nullptr,
              const ButtonStyle& st = style::defaultButton);

    void setText(Text text);
    void setPlainText(const QString& text);
    void setIconName(const QString& iconName);
    void setKind(ButtonKind kind);
    // Busy: disabled, a small spinner in place of the text (or of the icon when keepText).
    void setBusy(bool busy, bool keepText = false);
    void setAccent(std::optional<QColor> accent);
    // For a button on a surface that stays dark in both looks (the demo bar): drawn in the dark look.
    void setOnDarkSurface(bool onDark);
    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] ButtonKind kind() const { return _kind; }
    // The colours the button paints its label and (outlined) its outline with, at rest.
    [[nodiscard]] QColor labelColor() const;
    [[nodiscard]] QColor outlineColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    [[nodiscard]] QColor accentColor() const;
    [[nodiscard]] const AppTheme& theme() const;
    const ButtonStyle& _st;
    ButtonKind _kind;
    std::optional<Text> _text;
    QString _iconName;
    std::optional<QColor> _accent;
    bool _busy = false;
    bool _keepText = false;
    bool _onDark = false;
    Spinner* _spinner;
};

// A round icon button with a tooltip, as title bars carry them.
class IconButton final : public Hovered<QToolButton> {
    Q_OBJECT
public:
    IconButton(const QString& iconName, Text tooltip, QWidget* parent = nullptr,
               const IconButtonStyle& st = style::iconButton);
    void setIconName(const QString& iconName);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    const IconButtonStyle& _st;
    QString _iconName;
    Text _tooltip;
    std::optional<QColor> _color;
};

}  // namespace quandrel
