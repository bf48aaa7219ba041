#pragma once
// The compact desk's heading beside its orb: the wordmark, the eye line and "tap to ask"; a tap
// anywhere on it asks.
#include <QWidget>
#include <functional>

namespace quandrel {

class LiveFigures;

class DeskHeading final : public QWidget {
    Q_OBJECT
public:
    DeskHeading(LiveFigures& live, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> _onTap;
};

}  // namespace quandrel
