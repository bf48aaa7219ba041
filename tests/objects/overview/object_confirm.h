#pragma once
// The object confirmation as tests work it: its title, and a press on yes or no once it is up.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

namespace quandrel::test {

// The shown confirmation's title, or empty while none is up.
inline QString confirmTitle() {
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != QLatin1String("obj-confirm") || !w->isVisible()) continue;
        if (auto* l = w->findChild<QLabel*>()) return l->text();
    }
    return {};
}

// Presses yes or no on the confirmation once it is up; false when none came.
inline bool answerConfirm(bool yes, int limitMs = 5000) {
    QElapsedTimer waited;
    waited.start();
    const QLatin1String name(yes ? "confirm-yes" : "confirm-no");
    while (waited.elapsed() < limitMs) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                static_cast<QAbstractButton*>(w)->click();
                return true;
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return false;
}

}  // namespace quandrel::test
