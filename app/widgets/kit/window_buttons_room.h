#pragma once
// Room at the right end of a page's top row that no app bar stands over (a board's search and
// filters): in a desk window whose buttons show, it keeps the row's last control clear of them,
// as the window keeps an app bar's actions; anywhere else it takes no room.
#include <QWidget>

namespace quandrel {

class WindowButtonsRoom final : public QWidget {
    Q_OBJECT
public:
    // From the window's right edge: the buttons' box, its 12 from the edge and a gap.
    static constexpr int kRoom = 76;
    // The property a window sets on its page's host: the room its buttons take, 0 without them.
    static constexpr const char* kHostProperty = "windowButtonsRoom";

    // `besideEdge`: what the row already leaves between this room and the page's right edge.
    explicit WindowButtonsRoom(int besideEdge, QWidget* parent = nullptr);

    // The room from the window's edge this row keeps now (0: none, hidden).
    void setRoom(int fromEdge);
    [[nodiscard]] int room() const { return _room; }

protected:
    bool event(QEvent* event) override;

private:
    int _besideEdge;
    int _room = 0;
    bool _asked = false;
};

}  // namespace quandrel
