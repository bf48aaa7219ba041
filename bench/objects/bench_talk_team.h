#pragma once
// The talk bench's cases: the board over 5 × 300 tasks (opened, a filter switch) and a 2,000-event feed, at 1280 and 420 px.
#include <QElapsedTimer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "bench_frame.h"
#include "fake_server.h"
#include "objects/team/team_overview_reader.h"
#include "objects/team/team_board_object.h"
#include "objects/team/team_feed_people.h"

namespace quandrel::bench {

inline Json talkTeamOverview() {
    Json columns = Json::array();
    int number = 1;
    for (const char* key : {"обсуждение", "в работе", "на ревью", "принято", "отклонено"}) {
        Json tasks = Json::array();
        for (int i = 0; i < 300; ++i, ++number) {
            tasks.push_back(Json{{"number", number},
                                 {"title", "Учитывать стенки стакана при выставлении"},
                                 {"kind", i % 2 ? "баг" : "идея"},
                                 {"comments", i % 7},
                                 {"author", {{"login", i % 3 ? "roman" : "alexey"}, {"name", "Роман"}}},
                                 {"assignees", Json::array({Json{{"login", "marina-k"}, {"name", "Марина К."}}})},
                                 {"linkedProposals", Json::array({44})}});
        }
        columns.push_back(Json{{"key", key}, {"title", key}, {"tasks", tasks}});
    }
    Json activity = Json::array();
    const QDateTime start(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < 2000; ++i) {
        activity.push_back(Json{{"at", start.addSecs(-600 * i).toString(Qt::ISODate).toStdString()},
                                {"kind", i % 3 ? "comment" : "review"},
                                {"actor", {{"login", "roman"}, {"name", "Роман"}}},
                                {"number", 1 + i % 1500},
                                {"title", "Стенки стакана"},
                                {"text", "попросил поправить упавший тест"}});
    }
    return Json{{"teamName", "Rivud"},
                {"url", "https://git.example.org/rivud"},
                {"me", {{"login", "alexey"}, {"role", "developer"}, {"name", "Алексей"}}},
                {"board", {{"columns", columns}}},
                {"activity", activity}};
}

// Opened, as the UI thread pays for it: the panel built and shown while it reads, then, from the
// moment its answer is in, the panel made from it, laid out and painted. The read between (the
// loopback round trip, its reading off the UI thread) is printed beside, not counted.
template <class T>
inline std::pair<double, double> talkTeamOpened(int width, T** out, QScrollArea& area) {
    area.setWidgetResizable(true);
    area.resize(width, 900);
    area.show();
    waitExposed(area);
    QElapsedTimer t, shown, whole;
    whole.start();
    t.start();
    auto* o = new T;
    QSignalSpy loaded(o, &T::loaded);
    QObject::connect(o->reader(), &TeamOverviewReader::answered, o, [&shown] { shown.start(); });
    area.setWidget(o);
    frame(area);
    const double built = double(t.nsecsElapsed()) / 1e6;
    loaded.wait(10000);
    frame(area);
    *out = o;
    return {built + (shown.isValid() ? double(shown.nsecsElapsed()) / 1e6 : 0), double(whole.nsecsElapsed()) / 1e6};
}

inline void talkTeamCases(test::FakeServer& server) {
    server.answerJson("GET", "/team/overview", talkTeamOverview());
    for (int width : {1280, 420}) {
        std::vector<double> opened, switched, switchedShown, feed, whole;
        for (int run = 0; run < 11; ++run) {
            QScrollArea area;
            TeamBoardObject* board = nullptr;
            const auto [ui, all] = talkTeamOpened(width, &board, area);
            opened.push_back(ui);
            whole.push_back(all);
            // The switch starts from a board at rest: what its opening left for the loop's next
            // turns (the widgets' polish requests among them) is done before a user taps a chip.
            settle();
            QElapsedTimer t;
            t.start();
            board->setFilter(run % 2 ? QStringLiteral("mine") : QStringLiteral("closed"));
            frame(area);
            switched.push_back(double(t.nsecsElapsed()) / 1e6);
            // Until shown and painted, with what the switch left to the loop's next turns.
            settle();
            frame(area);
            switchedShown.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        for (int run = 0; run < 11; ++run) {
            QScrollArea area;
            TeamFeedObject* o = nullptr;
            feed.push_back(talkTeamOpened(width, &o, area).first);
        }
        qInfo("%-58s %9.3f ms", qPrintable(QStringLiteral("team board opened with its read, %1 px").arg(width)),
              p50(whole));
        report(QStringLiteral("team board, 5 × 300 tasks opened, %1 px").arg(width), p50(opened), 40);
        report(QStringLiteral("team board, a filter switch, %1 px").arg(width), p50(switched), 16);
        report(QStringLiteral("team board, a filter switch shown, %1 px").arg(width), p50(switchedShown), 16);
        report(QStringLiteral("team feed, 2,000 events opened, %1 px").arg(width), p50(feed), 20);
    }
}

}  // namespace quandrel::bench
