/*
 * Checks how a log entry is made from a live event or from a stored record, and how its level is
 * found. A live event passes through the live helper with a currency and a language, and its type
 * decides whether the message is taken over, composed as a sentence or written out from the whole
 * event. The level isn't simply the stored one: an unknown or absent level is judged from the
 * words of the message. Stored records go through fromJson, which is stricter about missing keys.
 */
#include <QtTest>

#include "models/log_entry.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
// Stops the whole run when the event gives no entry, because a check macro can't return from a
// function that has a result. The one case that expects a dropped event therefore calls
// fromLiveEvent directly.
LogEntry live(const char* json, const char* currency = "RUB", const char* lang = "ru") {
    auto e = LogEntry::fromLiveEvent(Json::parse(json), QString::fromLatin1(currency), QString::fromLatin1(lang));
    if (!e) qFatal("event dropped: %s", json);
    return *e;
}
// The no-break space between a sum and its currency sign. It looks like an ordinary blank in a
// literal, so it is joined in by name.
const QString nb = QString(QChar(0x00A0));
}  // namespace

class LogEntryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainLog() {
        // Without a type the event counts as "log". The entry also gets an id and the current
        // time; the check leaves five seconds for a slow run.
        const auto e = live(R"j({"message":"Цикл завершён"})j");
        QCOMPARE(e.type, QStringLiteral("log"));
        QCOMPARE(e.message, QStringLiteral("Цикл завершён"));
        QVERIFY(!e.storedLevel);
        QCOMPARE(e.level(), LogLevel::info);
        QVERIFY(!e.id.isEmpty());
        QVERIFY(qAbs(e.createdAt.secsTo(QDateTime::currentDateTime())) < 5);
    }

    void priceChange() {
        // The sums are minor units, given as a number, a text and a fraction. They are shown in
        // whole roubles: 12345 gives 123, "12000" gives 120 and 11999.9 gives 120.
        const auto e = live(R"j({"type":"priceChange","marketHashName":"AWP | Asiimov (Field-Tested)",
            "from":12345,"to":"12000","competitor":11999.9,"writesPaused":true})j");
        QCOMPARE(e.message, QStringLiteral("AWP | Asiimov (Field-Tested): 123") + nb + QStringLiteral("₽ -> 120") + nb +
                                QStringLiteral("₽ (конкурент 120") + nb + QStringLiteral("₽) [не отправлено]"));
        // Unreadable sums don't drop the event but read as zero. Dollars show two decimals, and
        // the decimal comma stays even in English.
        const auto en = live(R"j({"type":"priceChange","marketHashName":"X","from":"abc","to":null,"competitor":[1]})j",
                             "USD", "en");
        QCOMPARE(en.message, QStringLiteral("X: 0,00") + nb + QStringLiteral("$ -> 0,00") + nb +
                                 QStringLiteral("$ (competitor 0,00") + nb + QStringLiteral("$)"));
    }

    void status() {
        QCOMPARE(live(R"j({"type":"status","running":true})j").message, QStringLiteral("Бот запущен"));
        // Only the flag true means running; the text "true" is treated as stopped.
        QCOMPARE(live(R"j({"type":"status","running":"true"})j").message, QStringLiteral("Бот остановлен"));
        QCOMPARE(live(R"j({"type":"status","running":true})j", "RUB", "en").message, QStringLiteral("Bot started"));
    }

    void soldItems() {
        QCOMPARE(live(R"j({"type":"soldItems","items":[1,2,3]})j").message,
                 QStringLiteral("Продано предметов: 3 — передаём на https://market.csgo.com"));
        QVERIFY(live(R"j({"type":"soldItems"})j", "RUB", "en").message.startsWith(QStringLiteral("Items sold: 0 — handing off to ")));
        // Items that aren't a list can't be counted, so the event is written out in full instead.
        QCOMPARE(live(R"j({"type":"soldItems","items":{"a":1}})j").message,
                 QStringLiteral("{type: soldItems, items: {a: 1}}"));
    }

    void renderedAndDropped() {
        const auto e = live(R"j({"type":"healthAlert","accountId":"a1","count":2,"ok":false,"x":null,"r":1.0})j");
        // The written form has no quotes and keeps the keys in the order of the event. Null and
        // false are spelled out, and 1.0 keeps its decimal.
        QCOMPARE(e.message, QStringLiteral("{type: healthAlert, accountId: a1, count: 2, ok: false, x: null, r: 1.0}"));
        QVERIFY(!e.storedLevel);
        // A type that isn't text makes the event unusable, and no entry is given.
        QVERIFY(!LogEntry::fromLiveEvent(Json::parse(R"j({"type":5})j"), "RUB", "ru"));
        QCOMPARE(live(R"j({"message":{"deep":[1,"a"]}})j").message, QStringLiteral("{message: {deep: [1, a]}}"));
    }

    void levels() {
        // The unknown level is kept as it came but can't be used, so the words of the message
        // decide and give a warning.
        const auto odd = live(R"j({"type":"log","level":"notice","message":"Need more NEED"})j");
        QCOMPARE(odd.storedLevel, std::optional(QStringLiteral("notice")));
        QCOMPARE(odd.level(), LogLevel::warn);
        QCOMPARE(live(R"j({"level":"debug","message":"Ошибка сети"})j").level(), LogLevel::error);
        // The message holds words for an error and for a warning; the error wins.
        QCOMPARE(live(R"j({"message":"request failed, holding at floor"})j").level(), LogLevel::error);
        QCOMPARE(live(R"j({"message":"holding at floor"})j").level(), LogLevel::warn);
        // A known level settles the matter, whatever the message says.
        QCOMPARE(live(R"j({"level":"info","message":"error"})j").level(), LogLevel::info);
        // A level outside "log" events is not kept.
        QVERIFY(!live(R"j({"type":"status","level":"error"})j").storedLevel);
        QVERIFY(LogLevel::info < LogLevel::warn && LogLevel::warn < LogLevel::error);
    }

    void fromJson() {
        const auto e = LogEntry::fromJson(Json::parse(
            R"j({"id":"1","type":"log","message":"m","createdAt":"2024-05-01T10:00:00Z","level":"verbose"})j"));
        // An unknown level isn't kept when a stored record is read, whereas a live "log" event
        // keeps "notice".
        QVERIFY(!e.storedLevel);
        QVERIFY(e.createdAt.isValid());
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)LogEntry::fromJson(Json::parse(R"j({"id":"1"})j")));
    }
};

QUANDREL_TEST(LogEntryTest);
#include "tst_log_entry.moc"
