#pragma once
// The overlay listing the desktop's keyboard and mouse shortcuts: a dark scrim over the whole
// desk and a panel of its rows (13, or 12 without the section digits). Esc, F1, "?", a tap outside the panel or its close button close it
// (through the desktop's own closing); every other key passes on to the views around it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "theme/desk_style.h"

namespace quandrel {

class IconButton;

struct ShellShortcut {
    QStringList keys;  // each shown as one key cap
    QString text;
};

// The fixed table, in its order; without the section digits when the desk does not answer them.
[[nodiscard]] const QList<ShellShortcut>& shellShortcuts(bool digitKeys = true);

class ShortcutsHelp final : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutsHelp(std::function<void()> onClose, QWidget* parent = nullptr,
                           const ShortcutsHelpStyle& st = style::shortcutsHelp, bool digitKeys = true);

    static constexpr int kEdge = 16;
    static constexpr int kNarrow = 480;  // below it the key caps stand above their text
    static constexpr int kKeyColumn = 150;

    // The panel's widest: 560 on a screen at least 600 wide, else 520.
    [[nodiscard]] static int maxPanelWidth(int screenWidth);
    [[nodiscard]] QWidget* panel() const { return _panel; }
    [[nodiscard]] IconButton* closeButton() const { return _close; }
    [[nodiscard]] bool capsAbove() const { return _capsAbove; }
    // The rows as built: each one's caps and its text widget.
    struct RowView {
        QList<QWidget*> caps;
        QWidget* text = nullptr;
    };
    [[nodiscard]] const QList<RowView>& rows() const { return _rows; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildRows();
    void place();
    void requestClose();
    const ShortcutsHelpStyle& _st;
    std::function<void()> _onClose;
    QWidget* _panel;
    QWidget* _rowsBox;
    IconButton* _close;
    QList<RowView> _rows;
    bool _digitKeys;
    bool _capsAbove = false;
    bool _built = false;
    bool _pressedOutside = false;
};

}  // namespace quandrel
