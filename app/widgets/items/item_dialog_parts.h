#pragma once
// Small widgets the item dialogs share: a plain label in one of the look's tones that follows a
// switch of look, and an option row (a checkbox with a title and a subtitle, lit on hover).
#include <QLabel>
#include <QWidget>
#include <functional>

#include "l10n/app_localizations.h"

class QCheckBox;
class QHBoxLayout;

namespace quandrel {

class KitButton;

// A text pair made at run time (a label that carries the currency) kept alive by its owner, for
// the kit's widgets that take their labels as pairs.
[[nodiscard]] Text keptText(QObject* owner, const QString& ru, const QString& en);

enum class LabelTone { text, muted, error, accent };

class DialogLabel final : public QLabel {
    Q_OBJECT
public:
    DialogLabel(const QString& text, qreal pixelSize, LabelTone tone, QWidget* parent = nullptr, int weight = 400,
              bool italic = false);
    [[nodiscard]] LabelTone tone() const { return _tone; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();
    LabelTone _tone;
    bool _recolouring = false;
};

// The colour of a tone in the current look.
[[nodiscard]] QColor toneColour(LabelTone tone);

// A small pill of one line in the accent: its text in the accent over an accent tint.
class AccentPill final : public QLabel {
    Q_OBJECT
public:
    explicit AccentPill(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recolour();
    bool _recolouring = false;
};

// A thin line between parts of a dialog, in the look's faint outline.
class DialogDivider final : public QWidget {
    Q_OBJECT
public:
    explicit DialogDivider(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent*) override;
};

// The closing row of a dialog: a text cancel and a filled confirm pushed to the right edge.
struct DialogActions {
    QHBoxLayout* row = nullptr;
    KitButton* cancel = nullptr;
    KitButton* confirm = nullptr;
};
[[nodiscard]] DialogActions dialogActions(QWidget* owner, Text cancelText, const QString& cancelName, Text confirmText,
                                          const QString& confirmName);

class OptionRow final : public QWidget {
    Q_OBJECT
public:
    OptionRow(const QString& title, const QString& subtitle, bool on, QWidget* parent = nullptr);
    [[nodiscard]] QCheckBox* box() const { return _box; }
    // The field or other content shown under the row while it is on.
    void setBody(QWidget* body);

Q_SIGNALS:
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* _box;
    QWidget* _body = nullptr;
};

}  // namespace quandrel
