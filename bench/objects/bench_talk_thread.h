#pragma once
// The talk bench's cases: the thread of 3,000 messages (opened with 30 bubbles, «Ещё раньше», a silent reload), at 1280 and 420 px.
#include <QScrollArea>
#include <QSignalSpy>

#include "bench_frame.h"
#include "fake_server.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/thread_object.h"

namespace quandrel::bench {

inline void talkThreadCases(test::FakeServer& server) {
    Json messages = Json::array();
    const QDateTime start(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 3000; ++i) {
        messages.push_back(Json{{"id", "m-" + std::to_string(i)},
                                {"fromMe", i % 3 == 0},
                                {"text", "Сообщение номер " + std::to_string(i) + ": по цене договоримся, пиши."},
                                {"marketHashName", i % 7 == 0 ? Json("AK-47 | Redline (Field-Tested)") : Json(nullptr)},
                                {"createdAt", start.addSecs(60 * i).toString(Qt::ISODate).toStdString()}});
    }
    server.answerJson("GET", QStringLiteral("/messages/with/u-bench"), Json{{"displayName", "Аня"}, {"messages", messages}});
    for (int width : {1280, 420}) {
        std::vector<double> opened, earlier, earlierShown, reload;
        for (int run = 0; run < 15; ++run) {
            QScrollArea area;
            area.setWidgetResizable(true);
            area.resize(width, 900);
            area.show();
            waitExposed(area);
            QElapsedTimer t;
            t.start();
            auto* o = new ThreadObject(QStringLiteral("u-bench"), QStringLiteral("Аня"));
            QSignalSpy loaded(o, &ThreadObject::loaded);
            area.setWidget(o);
            loaded.wait(10000);
            frame(area);
            opened.push_back(double(t.nsecsElapsed()) / 1e6);
            auto* more = o->findChild<ObjButton*>(QStringLiteral("thread-earlier"));
            if (!more) continue;
            // The tap comes to a thread at rest: what its opening left for the loop's next turns
            // (the widgets' polish requests among them) is done before a user taps.
            settle();
            t.restart();
            more->click();
            frame(area);
            earlier.push_back(double(t.nsecsElapsed()) / 1e6);
            // Until shown and painted, with what the tap left to the loop's next turns.
            settle();
            frame(area);
            earlierShown.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            o->frame()->object().onRefresh();
            loaded.wait(10000);
            frame(area);
            reload.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // The opening and the reload include the loopback round trip of the 3,000 messages.
        report(QStringLiteral("thread of 3,000 opened with 30 bubbles, %1 px").arg(width), p50(opened), 20);
        report(QStringLiteral("thread, «Ещё раньше», %1 px").arg(width), p50(earlier), 10);
        report(QStringLiteral("thread, «Ещё раньше» shown, %1 px").arg(width), p50(earlierShown), 10);
        report(QStringLiteral("thread, a silent reload, %1 px").arg(width), p50(reload), 16);
    }
}

}  // namespace quandrel::bench
