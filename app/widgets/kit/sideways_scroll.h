#pragma once
// A one-row strip that scrolls sideways: no scroll bars over its row, and a wheel turned over it
// moves it sideways (a vertical wheel too, as most mice have no other).
#include <QScrollArea>

namespace quandrel {

class SidewaysScroll final : public QScrollArea {
public:
    explicit SidewaysScroll(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

}  // namespace quandrel
