/*
 * Feeds short JSON texts to the readers of the admin records and checks the fields, the derived
 * Russian texts and the JsonReadError thrown for wrong input. Qt Test runs a _data slot first and
 * then the slot of the same name once for each row, so a QFETCH must match its column in name and
 * type. Two helpers build the input: one parses literal text, the other makes heartbeat rows from
 * a list of statuses. The slots share no state. A failed check leaves its slot at once, so a size
 * check guards the indexing after it.
 */
#include <QtTest>

#include "models/admin_records.h"
#include "record_test_types.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json careJson(const QString& text) { return Json::parse(text.toStdString()); }

// Heartbeat rows with these statuses, labelled "job 1", "job 2"… in order.
HeartbeatReport heartbeatsWith(const QStringList& statuses) {
    // Starts as an explicit array, so that an empty list of statuses still sends "rows" as [].
    Json rows = Json::array();
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        Json row = Json::object();
        row["label"] = QStringLiteral("job %1").arg(i + 1).toStdString();
        // An empty status leaves the key out, which lets a table row ask for the reader's own
        // default.
        if (!statuses[i].isEmpty()) row["status"] = statuses[i].toStdString();
        rows.push_back(row);
    }
    Json report = Json::object();
    report["rows"] = rows;
    return HeartbeatReport::fromJson(report);
}
using quandrel::test::OptInt;
}  // namespace

class AdminRecordsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void winBack() {
        const WinBackReport empty = WinBackReport::fromJson(Json::object());
        QCOMPARE(empty.approvedWithAccount, 0);
        QVERIFY(empty.quiet.empty());
        QCOMPARE(empty.resendDays, 7);

        const WinBackReport r = WinBackReport::fromJson(careJson(R"({"approvedWithAccount":5.8,"resendDays":null,"quiet":[
            {"userId":"u-8e02","quietDays":12,"sentAt":1765000000,"blockers":[{"kind":"service_fee","message":"стоит"}]},
            {"userId":"u-9f70","sentAt":"не отправлено"},
            {"userId":"u-1","sentAt":"2026-12-06T10:00:00Z","email":null}]})"));
        // The fraction is cut, not rounded: 5.8 gives 5, where rounding would give 6.
        QCOMPARE(r.approvedWithAccount, 5);
        // Null counts as missing, so the default of 7 applies just as it does for the empty object
        // above.
        QCOMPARE(r.resendDays, 7);
        QCOMPARE(r.quiet.size(), size_t(3));
        QVERIFY(!r.quiet[0].sentAt);  // a number is no time
        QCOMPARE(r.quiet[0].blockers.at(0).message, QStringLiteral("стоит"));
        QCOMPARE(r.quiet[0].blockers[0].accountLabel, QString());
        // Text that is no time gives an empty optional and no error, so one odd sentAt does not
        // lose the rest of the report.
        QVERIFY(!r.quiet[1].sentAt);
        QVERIFY(r.quiet[2].sentAt);
        // A null email reads as empty text. QString compares null and empty as equal, so this
        // check does not tell the two apart.
        QCOMPARE(r.quiet[2].email, QString());
    }

    void winBackSentTime() {
        // Taken before the reads, because a missing or unreadable sentAt falls back to the current
        // time. That can be tested only against clock readings around the call, with one second of
        // slack.
        const QDateTime before = QDateTime::currentDateTime();
        const WinBackSent none = WinBackSent::fromJson(Json::object());
        QVERIFY(none.sentAt >= before.addSecs(-1) && none.sentAt <= QDateTime::currentDateTime().addSecs(1));
        QVERIFY(WinBackSent::fromJson(careJson(R"({"sentAt":"soon"})")).sentAt >= before.addSecs(-1));
        const WinBackSent sent = WinBackSent::fromJson(careJson(R"({"channel":"email","sentAt":"2026-12-06T10:00:00Z"})"));
        QCOMPARE(sent.channel, QStringLiteral("email"));
        QCOMPARE(sent.sentAt.toUTC(), QDateTime(QDate(2026, 12, 6), QTime(10, 0), QTimeZone::utc()));
    }

    void heartbeatSummary_data() {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("summary");
        // The column is qint64, so the rows write 0LL and not 0: Qt Test rejects a value whose
        // type differs from its column.
        QTest::addColumn<qint64>("watched");
        QTest::newRow("no rows") << QStringList{} << "Пульс служб: всё по расписанию (0)" << 0LL;
        QTest::newRow("a row without status is info") << QStringList{""} << "Пульс служб: всё по расписанию (0)" << 0LL;
        // The row with "never" is not watched: silent, failing and ok make 3, and the first two of
        // them are reported. Its count does not show up in this form of the text.
        QTest::newRow("silent, failing, never and another")
            << QStringList{"silent", "failing", "never", "ok"} << "Пульс служб: молчат 2 из 3 — job 1, job 2" << 3LL;
        // "missing" and "future" count as silent too, which gives 5 of 5. Three labels are listed
        // and the ellipsis stands for the other two.
        QTest::newRow("five silent") << QStringList{"silent", "silent", "silent", "missing", "future"}
                                     << "Пульс служб: молчат 5 из 5 — job 1, job 2, job 3…" << 5LL;
        // With nothing silent the text gives the watched count, here 1 for "ok", and adds the
        // number of "never" rows at the end.
        QTest::newRow("another and never") << QStringList{"ok", "never"}
                                           << "Пульс служб: всё по расписанию (1); ни разу: 1" << 1LL;
        QTest::newRow("off and info are not watched") << QStringList{"off", "info", "ok"}
                                                      << "Пульс служб: всё по расписанию (1)" << 1LL;
    }
    void heartbeatSummary() {
        QFETCH(QStringList, statuses);
        QFETCH(QString, summary);
        QFETCH(qint64, watched);
        const HeartbeatReport r = heartbeatsWith(statuses);
        // The namespace is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(quandrel::heartbeatSummary(r), summary);
        QCOMPARE(r.watched(), watched);
    }

    void heartbeatLabelsStayAsSent() {
        // A label may itself contain %1 and %2. Put in before a further arg() call, it would have
        // those markers replaced, so the summary must carry them through unchanged.
        const auto r = HeartbeatReport::fromJson(careJson(R"({"rows":[{"label":"%1 и %2","status":"silent"}],
            "deferred":[{"label":"Рейтинг"},{"label":5},"x",{"id":"a"}]})"));
        QCOMPARE(quandrel::heartbeatSummary(r), QStringLiteral("Пульс служб: молчат 1 из 1 — %1 и %2"));
        // Of the four deferred elements one has a text label and is kept. The number label, the
        // bare text and the object without a label are dropped without an error.
        QCOMPARE(r.deferred, QStringList{QStringLiteral("Рейтинг")});
        QCOMPARE(r.rows[0].needsLook(), true);
        QCOMPARE(r.needing().size(), size_t(1));
    }

    void heartbeatAge_data() {
        QTest::addColumn<OptInt>("minutes");
        QTest::addColumn<QString>("age");
        QTest::newRow("never") << OptInt() << "ни разу";
        QTest::newRow("0") << OptInt(0) << "0 мин назад";
        QTest::newRow("59") << OptInt(59) << "59 мин назад";
        // Hours begin at 60 minutes and round half up: 90 / 60 = 1.5 gives 2. Days begin only at
        // 2880 minutes, which is why 1800 still reads as 30 hours.
        QTest::newRow("60") << OptInt(60) << "1 ч назад";
        QTest::newRow("90 rounds up") << OptInt(90) << "2 ч назад";
        QTest::newRow("30 hours stay hours") << OptInt(1800) << "30 ч назад";
        // The last minute before days: 2879 / 60 is about 47.98 and rounds to 48 hours.
        QTest::newRow("2879") << OptInt(2879) << "48 ч назад";
        QTest::newRow("2880") << OptInt(2880) << "2 дн назад";
        QTest::newRow("3600 rounds half up") << OptInt(3600) << "3 дн назад";
        // The quotient by 1440 is about 6405119470038038.75 and rounds up to …039. Adding half a
        // day to the minutes before dividing would overflow 64 bits here.
        QTest::newRow("largest") << OptInt(std::numeric_limits<qint64>::max()) << "6405119470038039 дн назад";
    }
    void heartbeatAge() {
        QFETCH(OptInt, minutes);
        QFETCH(QString, age);
        QCOMPARE(quandrel::heartbeatAge(minutes), age);
    }

    void rateLimit() {
        // The numbers come in as text so that a call can send 2 or 2.0, which JSON tells apart.
        // The arg() overload with three texts fills all markers in one pass, and extra must bring
        // its own leading comma.
        const auto read = [](const char* requests, const char* perSecond, const char* extra) {
            return RateLimitStats::fromJson(careJson(
                QStringLiteral(R"({"requestsInWindow":%1,"maxPerSecond":%2,"queueLength":2,"recentErrorCycles":0%3})")
                    .arg(QString::fromUtf8(requests), QString::fromUtf8(perSecond), QString::fromUtf8(extra))));
        };
        const char* slot = R"(,"nextSlotInMs":180)";
        const RateLimitStats s = read("12", "5", slot);
        // The load is requests over the limit, held between 0 and 1: 12 / 5 = 2.4 is capped at 1.
        // Below, a limit of 0 gives 0 instead of a division by zero, and a negative count gives 0
        // as well.
        QCOMPARE(s.loadFraction(), 1.0);
        QVERIFY(!s.lastCycleDurationMs && !s.breakerEngaged);
        QCOMPARE(read("12", "0", slot).loadFraction(), 0.0);
        QCOMPARE(read("-3", "5", slot).loadFraction(), 0.0);
        QCOMPARE(read("2", "5", slot).loadFraction(), 0.4);
        QCOMPARE(read("2", "5", R"(,"nextSlotInMs":0,"lastCycleDurationMs":41250)").lastCycleDurationMs, OptInt(41250));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)read("2", "5", ""));  // the next slot is checked
        // A count written as 2.0 fails although its value is whole, unlike the counts in winBack,
        // where a fraction is cut.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)read("2.0", "5", slot));
        // This is 2^64 - 1, too large for a signed 64-bit number. It must throw and not wrap round
        // to -1.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)read("2", "18446744073709551615", slot));
        for (const char* bad : {R"(,"nextSlotInMs":180.0)", R"(,"nextSlotInMs":180,"throttleEventsInWindow":1.5)",
                                R"(,"nextSlotInMs":180,"breakerEngaged":"no")"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)read("2", "5", bad));
    }

    // The first two reads pass by not throwing, since an exception that leaves a slot fails the
    // test. They show that the code alone is enough; the bad texts show that a tier must bring its
    // bonusesGranted.
    void referral() {
        (void)ReferralStats::fromJson(careJson(R"({"referralCode":"DEMO-ALEX"})"));
        (void)ReferralStats::fromJson(careJson(R"({"referralCode":"A","tiers":[{"tier":1,"referredCount":3,"bonusesGranted":2}]})"));
        for (const char* bad : {R"({})", R"({"referralCode":"A","tiers":[1]})",
                                R"({"referralCode":"A","tiers":[{"tier":1,"referredCount":3}]})",
                                R"({"referralCode":"A","totalReferredCount":2.5})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)ReferralStats::fromJson(careJson(bad)));
    }

    void auditEntry_data() {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<quandrel::test::OptText>("byName");
        QTest::addColumn<bool>("security");
        QTest::addColumn<bool>("byBot");
        QTest::newRow("bare") << "" << quandrel::test::OptText() << false << false;
        // A "by" that is not an object gives no name at all, while an object without a name gives
        // a name that is set but empty. OptText keeps these two results apart.
        QTest::newRow("by a text") << R"(,"by":"Алексей")" << quandrel::test::OptText() << false << false;
        QTest::newRow("by without name") << R"(,"by":{})" << quandrel::test::OptText("") << false << false;
        // The delimiter j is needed because the name ends in a parenthesis followed by a quote,
        // which would close a plain raw string.
        QTest::newRow("by a named person")
            << R"j(,"by":{"name":"Алексей (демо)"},"security":true,"actor":"user")j"
            << quandrel::test::OptText("Алексей (демо)") << true << false;
        QTest::newRow("name a number") << R"(,"by":{"name":5})" << quandrel::test::OptText("5") << false << false;
        // This reader is lenient about kinds: the text "true" is not the boolean and reads as
        // false instead of throwing.
        QTest::newRow("security as text") << R"(,"security":"true")" << quandrel::test::OptText() << false << false;
        QTest::newRow("the bot") << R"(,"actor":"bot")" << quandrel::test::OptText() << false << true;
        QTest::newRow("actor Bot") << R"(,"actor":"Bot")" << quandrel::test::OptText() << false << false;
    }
    void auditEntry() {
        QFETCH(QString, extra);
        QFETCH(quandrel::test::OptText, byName);
        QFETCH(bool, security);
        QFETCH(bool, byBot);
        // The object is left open here so that the row's extra keys can be appended before the
        // closing brace.
        const auto e = AuditLogEntryModel::fromJson(
            careJson(R"({"action":"bot.start","details":"Бот запущен","createdAt":"2026-12-15T05:30:11Z")" + extra + "}"));
        QCOMPARE(e.byName, byName);
        QCOMPARE(e.security, security);
        QCOMPARE(e.byBot, byBot);
    }

    void listsAndRequiredKeys() {
        QVERIFY(AuditLog::fromJson(careJson(R"({"entries":[]})")).entries.empty());
        QCOMPARE(BlacklistedBuyers::fromJson(careJson(R"({"buyers":[{"id":"bl-1","steamId64":"7656","createdAt":"2026-11-02T08:05:00Z","reason":null}]})"))
                     .buyers.at(0)
                     .reason,
                 quandrel::test::OptText());
        // The list must be present and hold objects. An unreadable createdAt throws here, unlike
        // sentAt in winBack, and so does an entry without details.
        for (const char* bad : {R"({})", R"({"entries":{}})", R"({"entries":[5]})",
                                R"({"entries":[{"action":"a","details":"d","createdAt":"вчера"}]})",
                                R"({"entries":[{"action":"a","createdAt":"2026-11-02T08:05:00Z"}]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AuditLog::fromJson(careJson(bad)));
        // steamId64 has to be text, so the bare number 7656 fails. A reason may be null, as above,
        // but not a number.
        for (const char* bad : {R"({})", R"({"buyers":[{"id":"b","createdAt":"2026-11-02T08:05:00Z"}]})",
                                R"({"buyers":[{"id":"b","steamId64":7656,"createdAt":"2026-11-02T08:05:00Z"}]})",
                                R"({"buyers":[{"id":"b","steamId64":"7","createdAt":"2026-11-02T08:05:00Z","reason":5}]})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)BlacklistedBuyers::fromJson(careJson(bad)));
    }

    void heartbeatKindsFail() {
        for (const char* bad : {R"({"rows":{}})", R"({"rows":[1]})", R"({"rows":[{"id":5}]})",
                                R"({"rows":[{"silentAfterMinutes":"10"}]})", R"({"rows":[{"ageMinutes":"5"}]})",
                                R"({"deferred":"x"})"})
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)HeartbeatReport::fromJson(careJson(bad)));
        // Minutes given as a number are cut, 95.9 to 95, while the same field given as text fails
        // above. The absent status becomes "info", which asks for no attention.
        const auto row = HeartbeatRow::fromJson(careJson(R"({"ageMinutes":95.9,"note":null})"));
        QCOMPARE(row.ageMinutes, OptInt(95));
        QCOMPARE(row.status, QStringLiteral("info"));
        QVERIFY(!row.needsLook());
    }
};

// The moc include has to follow the class: for a Q_OBJECT class defined in a source file the
// generated code needs the full definition above it.
QUANDREL_TEST(AdminRecordsTest);
#include "tst_admin_records.moc"
