#pragma once
// What the account log and journal tests share: the signed-in scope over the fake server with a
// fixed object clock, a shown object after its first load, and log pages made to measure.
#include <QSignalSpy>
#include <memory>

#include "objects/overview/service_objects_fixture.h"

namespace quandrel::test {

struct LogPanels : ServiceObjectsFixture {
    // The object shown in the window once its first load has ended (none when it never did).
    template <class T, class... Args>
    std::unique_ptr<T> shownLog(Args&&... args) {
        auto o = std::make_unique<T>(std::forward<Args>(args)...);
        o->setParent(_host.get());
        o->resize(900, 1200);
        QSignalSpy loaded(o.get(), &T::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        settleViews();
        return o;
    }
};

// An ISO text of the fixture's clock minus the minutes.
inline std::string minutesBack(int minutes) {
    return kServiceNow.addSecs(-60 * qint64(minutes)).toString(Qt::ISODate).toStdString();
}

}  // namespace quandrel::test
