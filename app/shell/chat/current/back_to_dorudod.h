#pragma once
// The pill with a back arrow that leaves the shown windows for the conversation. While it is
// up, Escape anywhere brings the conversation back, unless a dialog, a popup or a layer its owner
// names is open over it.
#include <functional>

#include "widgets/kit/kit_buttons.h"

class QLabel;

namespace quandrel {

class BackToDorudod final : public QWidget {
    Q_OBJECT
public:
    explicit BackToDorudod(std::function<void()> onBack, QWidget* parent = nullptr);
    ~BackToDorudod() override;
    [[nodiscard]] KitButton* button() const { return _button; }
    // A layer of the owner's over the windows (the signs, the keys' help): while it says so,
    // Escape is that layer's to close.
    void setCoveredWhile(std::function<bool()> covered) { _covered = std::move(covered); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Something the user must answer or dismiss first: Escape is theirs.
    [[nodiscard]] bool somethingOver() const;
    std::function<void()> _onBack;
    std::function<bool()> _covered;
    KitButton* _button;
    QLabel* _hint;
};

}  // namespace quandrel
