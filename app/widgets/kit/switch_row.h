#pragma once
// The settings row with a switch: a title, a wrapped subtitle under it, and the switch track
// centred at the right end. Tapping the row or pressing Space or Enter flips it.
#include <QFont>
#include <QWidget>
#include <functional>
#include <optional>

#include "l10n/app_localizations.h"
#include "widgets/kit/width_heights.h"

namespace quandrel {

struct SwitchRowLook {
    int padV = 12;  // above the title and below the subtitle
    QFont titleFont;
    QFont subtitleFont;
    QColor accent;       // the switch and the focus ring, as shown
    bool boxed = false;  // a rounded panel behind the row; the focus ring goes round it, else round the track
};

// How a settings page's switch rows look: boxed, a large title over a note, in the primary tone.
[[nodiscard]] SwitchRowLook settingsSwitchLook();

class SwitchRow : public QWidget {
    Q_OBJECT
public:
    // The look is asked for at every layout and paint, so it follows the theme.
    SwitchRow(Text title, Text subtitle, std::function<SwitchRowLook()> look, std::function<void(bool)> onToggle,
              QWidget* parent = nullptr);
    void setOn(bool on);
    // A subtitle made at run time (from a server's figures), in place of the fixed one.
    void setSubtitle(const QString& subtitle);
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isOn() const { return _on; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override;
    // The switch's track, right in the row.
    [[nodiscard]] QRectF trackRect() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void flip();
    Text _title, _subtitle;
    std::optional<QString> _subtitleText;
    std::function<SwitchRowLook()> _look;
    std::function<void(bool)> _onToggle;
    bool _on = false;
    // Heights by width, for the subtitle and look they were worked out in.
    struct Shape {
        QString subtitle;
        QFont titleFont, subtitleFont;
        int padV = 0;
        bool operator==(const Shape&) const = default;
    };
    mutable Shape _shape;
    mutable WidthHeights _heights;
};

}  // namespace quandrel
