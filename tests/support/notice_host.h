#pragma once
// A shown window installed as the overlay host for as long as it lives, so notices have a place
// to show and `Notices::currentText()` reads them.
#include <QWidget>

#include "platform/overlay_host.h"

namespace quandrel::test {

class NoticeHost final {
public:
    NoticeHost() {
        _window.resize(800, 600);
        _window.show();
        OverlayHost::set(&_window);
    }
    ~NoticeHost() { OverlayHost::set(nullptr); }
    NoticeHost(const NoticeHost&) = delete;
    NoticeHost& operator=(const NoticeHost&) = delete;
    [[nodiscard]] QWidget* window() { return &_window; }

private:
    QWidget _window;
};

}  // namespace quandrel::test
