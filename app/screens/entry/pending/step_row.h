#pragma once
// One numbered step of the set-up: a disc (number, or a check when done), the text and an
// optional second line; with a tap action the whole row reacts and ends with a chevron.
#include <QWidget>
#include <functional>
#include <optional>

namespace quandrel {

class HoverGlow;

class PendingStepRow final : public QWidget {
    Q_OBJECT
public:
    PendingStepRow(int number, const QString& text, bool done, std::optional<QString> secondLine = std::nullopt,
                   std::function<void()> onTap = {}, QWidget* parent = nullptr);
    [[nodiscard]] bool isDone() const { return _done; }
    [[nodiscard]] bool isTappable() const { return bool(_onTap); }
    [[nodiscard]] const QString& text() const { return _text; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool _done;
    QString _text;
    std::function<void()> _onTap;
};

}  // namespace quandrel
