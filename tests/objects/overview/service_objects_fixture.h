#pragma once
// What the fee and notifications object tests share: a signed-in scope over the fake server with
// a window for notices and dialogs, a fixed object clock, a shown object after its first load,
// and pressing the confirmation's buttons once it is up.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <memory>

#include "object_confirm.h"
#include "objects/framework/object_clock.h"
#include "panel_fixture.h"
#include "platform/notices.h"

namespace quandrel::test {

inline const QDateTime kServiceNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

struct ServiceObjectsFixture : SignedInPanels {
    void up() {
        signedInStart();
        setObjectClock([] { return kServiceNow; });
    }
    void down() {
        Notices::hide();
        setObjectClock({});
        signedInStop();
    }
    FakeServer& server() { return *_rest.server; }

    // The object shown in the window, once its first load has ended (none when it never did).
    template <class T>
    std::unique_ptr<T> shown() {
        auto o = std::make_unique<T>();
        o->setParent(_host.get());
        o->resize(900, 1200);
        QSignalSpy loaded(o.get(), &T::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        settleViews();
        return o;
    }
};

// The colour of a row's dot.
inline std::optional<QColor> rowDot(const QWidget* row) {
    const QWidget* dot = row ? row->findChild<QWidget*>(QStringLiteral("obj-row-dot")) : nullptr;
    if (!dot) return std::nullopt;
    return dot->property("dotColor").value<QColor>();
}

}  // namespace quandrel::test
