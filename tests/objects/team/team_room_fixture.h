#pragma once
// What the room, board, feed and people suites share: a signed-in scope over the fake server in
// UTC with a fixed objects' clock, overview answers made from a few fields, a panel shown under
// a host that records what it opens, and the short re-read tick.
#include <QtTest>
#include <ctime>
#include <memory>
#include <vector>

#include "objects/overview/service_objects_fixture.h"
#include "objects/team/team_overview_reader.h"
#include "shell/cards/shown_object.h"
#include "shell/chat/inline/inline_kit.h"

namespace quandrel::test {

inline QString trU8(const char* text) { return QString::fromUtf8(text); }

inline std::string teamAt(qint64 minutesBefore) {
    return kServiceNow.addSecs(-60 * minutesBefore).toString(Qt::ISODate).toStdString();
}

inline Json teamTaskJson(qint64 number, const char* title, Json extra = Json::object()) {
    Json t{{"number", number}, {"title", title}};
    for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
    return t;
}

// The overview with the five columns (each given its tasks by key) and `extra` over the rest.
inline Json teamOverviewJson(Json extra = Json::object(), Json tasksByColumn = Json::object()) {
    Json columns = Json::array();
    for (const char* key : {"обсуждение", "в работе", "на ревью", "принято", "отклонено"}) {
        QString title = QString::fromUtf8(key);
        title[0] = title[0].toUpper();
        Json c{{"key", key}, {"title", title.toStdString()}, {"tasks", Json::array()}};
        if (tasksByColumn.contains(key)) c["tasks"] = tasksByColumn[key];
        columns.push_back(c);
    }
    Json o{{"teamName", "Rivud"},
           {"url", "https://git.example.org/rivud"},
           {"me", {{"login", "alexey"}, {"role", "developer"}, {"name", "Алексей"}}},
           {"counts", {{"proposals", 0}, {"awaitingDecision", 0}, {"tasksOpen", 0}, {"inWork", 0}}},
           {"proposals", Json::array()},
           {"board", {{"columns", columns}}},
           {"activity", Json::array()},
           {"people", Json::array()}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o[it.key()] = it.value();
    return o;
}

struct TeamRoomPanels : ServiceObjectsFixture {
    std::vector<ShownObject> opened;
    std::unique_ptr<InlineHost> host;

    void up() {
        qputenv("TZ", "UTC");
        tzset();
        ServiceObjectsFixture::up();
        opened.clear();
        InlineServices services;
        services.showObject = HostCall<const ShownObject&>::of([this](const ShownObject& s) { opened.push_back(s); });
        host = std::make_unique<InlineHost>(services, nullptr, _host.get());
    }
    void down() {
        host.reset();
        TeamOverviewReader::setTickMsForTests(0);
        ServiceObjectsFixture::down();
        qunsetenv("TZ");
        tzset();
    }
    void answerOverview(const Json& overview) { server().answerJson("GET", "/team/overview", overview); }
    [[nodiscard]] int overviewReads() const { return _rest.server->count("GET", "/team/overview"); }

    // The panel shown under the recording host once its first read has ended.
    template <class T>
    std::unique_ptr<T> team() {
        auto o = std::make_unique<T>();
        o->setParent(_host.get());
        o->resize(900, 1400);
        host->attachTo(o.get());
        QSignalSpy loaded(o.get(), &T::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        settleViews();
        return o;
    }
    // The kinds and titles opened so far, "kind title" each.
    [[nodiscard]] QStringList openedTexts() const {
        QStringList out;
        for (const ShownObject& s : opened) out << s.line.id + QLatin1Char(' ') + s.title;
        return out;
    }
};

}  // namespace quandrel::test
