/*
 * Feeds fixed JSON to the copy widgets through the loopback server, waits for the cards or the end
 * of loading, and compares label texts, colours and sent requests. Dates are counted back from one
 * fixed moment, which the copies list receives as its clock, so the results don't depend on the
 * day of the run. The missed-sales line takes its text directly and needs no answer; its tests
 * check colour and text format.
 */
#include <QtTest>
#include <QLabel>
#include <QPushButton>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "story_fixture.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/skin_story_style.h"
#include "utils/money_text.h"
#include "widgets/skin_story/skin_copies.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Noon on 10 March in local time. Expected dates such as 14.03 are worked out from it, so moving
// it means changing them too.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

// Converted to UTC first, so that the text ends in "Z". Qt writes a local time without any offset,
// which would leave its zone open to the reader.
QString isoDaysAgo(int days) { return kNow.addDays(-days).toUTC().toString(Qt::ISODate); }

// Gives null for a missing card as well as for a missing label, so a check that a label is absent
// should go with one that the card exists.
QLabel* labelIn(QWidget* w, const char* name) { return w ? w->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr; }

}  // namespace

// The copies of a skin across accounts, the inline copies of one item with float and seed, and
// the missed-sales line, against the loopback server.
class TstSkinCopies final : public QObject, SignedInStory {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        signedInStart();
    }
    void cleanup() {
        signedInStop();
    }

    // Protection lasts seven days from arrival. A copy that came 3 days ago, on 7 March, is held
    // until 14 March. At exactly 7 days the end equals the present moment and protection is
    // already over. An empty text stands for no value.
    void protection_data() {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("3 days ago") << 3 << QStringLiteral("защита обмена до 14.03");
        QTest::newRow("8 days ago") << 8 << QString();
        QTest::newRow("exactly 7 days ago") << 7 << QString();
    }
    void protection() {
        QFETCH(int, daysAgo);
        QFETCH(QString, text);
        SkinCopy c;
        c.arrivedAt = kNow.addDays(-daysAgo);
        QCOMPARE(copyProtectedUntil(c, kNow).value_or(QString()), text);
        // Without an arrival date there is nothing to count from, so the answer is no value, not a
        // guess.
        c.arrivedAt.reset();
        QVERIFY(!copyProtectedUntil(c, kNow));
    }

    // The three copies differ in what the answer leaves out: 111 is listed with a market cost and
    // an exact arrival, 222 is unlisted with a cost given by the owner, and 333 has only its id,
    // account and arrival.
    void copyCards() {
        Json copies = Json::array();
        copies.push_back(Json{{"assetId", "111"}, {"accountLabel", "main"}, {"arrivedAt", isoDaysAgo(3).toStdString()},
                              {"arrivalExact", true}, {"costMinor", 100000}, {"costSource", "market"},
                              {"listedPriceMinor", 125000}, {"profitMinor", -500}});
        copies.push_back(Json{{"assetId", "222"}, {"accountLabel", "alt"}, {"arrivedAt", isoDaysAgo(3).toStdString()},
                              {"costMinor", 90000}, {"costSource", "owner"}, {"profitMinor", 1500}});
        copies.push_back(Json{{"assetId", "333"}, {"accountLabel", "alt"}, {"arrivedAt", isoDaysAgo(8).toStdString()}});
        _rest.server->answerJson("GET", "/items/board/copies", Json{{"copies", copies}});  // no currency: roubles
        SkinCopiesList list(_f->context(), QStringLiteral("AK-47 | Redline (Field-Tested)"));
        // Setting the clock after the constructor is in time only because the cards are built once
        // the answer arrives, and the event loop first runs in the wait below. Keep it before that
        // wait.
        list.setNow([] { return kNow; });
        QTRY_VERIFY(list.findChild<QWidget*>("skin-copy-333"));
        const SkinStoryStyle& st = skinStoryStyle();

        QWidget* listed = list.findChild<QWidget*>("skin-copy-111");
        // This copy also arrived 3 days ago, the same as 222, but a listed price takes the place
        // of the protection text.
        QCOMPARE(labelIn(listed, "copy-listed")->text(), moneyText(125000, "RUB"));  // no protection text
        QCOMPARE(labelIn(listed, "copy-cost")->text(),
                 "Закупка " + moneyText(100000, "RUB") + " — цена lis-skins в день прихода");
        // The estimate colour marks a cost that nobody confirmed: the market price of the arrival
        // day here, and the unknown cost of 333. A cost given by the owner must not have it.
        QCOMPARE(labelIn(listed, "copy-cost")->palette().color(QPalette::WindowText), QColor::fromRgba(st.estimate));
        QVERIFY(!labelIn(listed, "copy-arrived")->text().endsWith(QStringLiteral(" (примерно)")));
        QCOMPARE(labelIn(listed, "copy-profit")->text(), moneyText(-500, "RUB", {.showSign = true}));

        QWidget* owner = list.findChild<QWidget*>("skin-copy-222");
        QCOMPARE(labelIn(owner, "copy-listed")->text(), QStringLiteral("защита обмена до 14.03"));
        QVERIFY(labelIn(owner, "copy-cost")->text().endsWith(QStringLiteral("указано вами")));
        QVERIFY(labelIn(owner, "copy-cost")->palette().color(QPalette::WindowText) != QColor::fromRgba(st.estimate));
        // The answer has no "arrivalExact" for this copy. A missing flag counts as not exact, so
        // the date is marked as approximate.
        QVERIFY(labelIn(owner, "copy-arrived")->text().endsWith(QStringLiteral(" (примерно)")));
        QCOMPARE(labelIn(owner, "copy-profit")->text(), "+" + moneyText(1500, "RUB"));

        QWidget* bare = list.findChild<QWidget*>("skin-copy-333");
        QCOMPARE(labelIn(bare, "copy-listed")->text(), QStringLiteral("не выставлена"));
        QCOMPARE(labelIn(bare, "copy-cost")->text(), QStringLiteral("Цена закупки неизвестна"));
        QCOMPARE(labelIn(bare, "copy-cost")->palette().color(QPalette::WindowText), QColor::fromRgba(st.estimate));
        // A missing profit makes no label at all, whereas a missing cost or price is replaced by a
        // fixed text.
        QVERIFY(!labelIn(bare, "copy-profit"));
        QVERIFY(list.findChild<QLabel*>("skin-copies-note"));
    }

    // Odd shapes with status 200, an object in place of the list or no key at all, must end as "no
    // copies" and not as an error. Only the failed status leads to the error label.
    void oddAnswersAndFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("copies that are no list") << 200 << R"({"copies":{"a":1}})" << "skin-copies-none";
        QTest::newRow("no copies key") << 200 << R"({})" << "skin-copies-none";
        QTest::newRow("server failure") << 500 << R"({"message":"внутренняя ошибка"})" << "skin-copies-error";
    }
    void oddAnswersAndFailures() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, shown);
        // Sent as raw text so that the body reaches the widget exactly as the row spells it.
        _rest.server->answer("GET", "/items/board/copies", Reply::raw(body.toUtf8(), status, "application/json"));
        SkinCopiesList list(_f->context(), QStringLiteral("X"));
        QTRY_VERIFY(list.findChild<QLabel*>(shown));
        if (status != 200) {
            // the fixed text, never the server's
            QCOMPARE(list.findChild<QLabel*>(shown)->text(), QStringLiteral("Не удалось загрузить копии"));
            // The new answer must be in place before the click, since the retry asks the server
            // again. An empty list then turns the error into the "none" label.
            _rest.server->answerJson("GET", "/items/board/copies", Json{{"copies", Json::array()}});
            QTest::mouseClick(list.findChild<QPushButton*>("skin-copies-retry"), Qt::LeftButton);
            QTRY_VERIFY(list.findChild<QLabel*>("skin-copies-none"));
        }
    }

    // The ids passed in are the unlisted copies and the last number is the total, so one id out of
    // 3 reads as 1 unlisted and 2 already listed.
    void inlineCopies() {
        Json items = Json::object();
        items["a1"] = Json{{"available", true}, {"paintWear", 0.0712345678}, {"paintSeed", 661}};
        _rest.server->answerJson("POST", "/accounts/acc-1/items/copies-info", Json{{"items", items}});
        InlineCopiesExpansion one(_f->context(), "acc-1", "AK-47 | Redline (Field-Tested)", {"a1"}, 3);
        QTRY_VERIFY(!one.loading());
        QCOMPARE(one.findChild<QLabel*>("inline-copies-head")->text(), l10n().isRu()
                                                                             ? QStringLiteral("Невыставлено: 1, уже выставлено: 2")
                                                                             : QStringLiteral("Unlisted: 1, already listed: 2"));
        QCOMPARE(one.findChildren<QWidget*>("inline-copy-row").size(), 1);
        // The float is rounded to six decimals, not cut: 0.0712345678 becomes 0.071235.
        QCOMPARE(one.findChild<QLabel*>("inline-copy-float")->text(), QStringLiteral("Float: 0.071235"));
        QVERIFY(!one.findChild<QPushButton*>("inline-copies-full"));
        // the copies' request, whatever the session sends beside it
        Json asked;
        // The loop keeps the last match, so it has to run before the second expansion below sends
        // its own request to the same path.
        for (const RecordedRequest& r : _rest.server->requests())
            if (r.path == QLatin1String("/accounts/acc-1/items/copies-info")) asked = r.json();
        QCOMPARE(asked["assetIds"], Json::array({"a1"}));

        // a copy missing from the answer is not available; two ids give the full-view button
        InlineCopiesExpansion two(_f->context(), "acc-1", "AK", {"a1", "a2"}, 2);
        QTRY_VERIFY(!two.loading());
        QCOMPARE(two.findChildren<QWidget*>("inline-copy-row").size(), 2);
        // Rows follow the order of the ids, so index 1 is "a2", the one the answer doesn't hold.
        QCOMPARE(two.findChildren<QWidget*>("inline-copy-row")[1]->findChild<QLabel*>("inline-copy-text")->text(),
                 l10n().pick(Text{"Недоступно", "Not available"}));
        // The spy has to exist before the click, as it records only what is emitted after it was
        // made.
        QSignalSpy open(&two, &InlineCopiesExpansion::openFullCopies);
        QTest::mouseClick(two.findChild<QPushButton*>("inline-copies-full"), Qt::LeftButton);
        QCOMPARE(open.size(), 1);
        // The second signal argument carries the group. Both ids are unlisted and the total is 2,
        // so the two counts are equal, and the ids keep the order in which they were passed.
        const auto group = open[0][1].value<InventoryGroup>();
        QCOMPARE(group.unlisted, 2);
        QCOMPARE(group.total, 2);
        QCOMPARE(group.assetIds, (QStringList{"a1", "a2"}));
    }

    // Nothing is asked without ids: read once an expansion made after it has had its answer, so
    // a request of the first would have been sent before that one.
    void inlineCopiesWithoutIdsAskNothing() {
        const QString path = QStringLiteral("/accounts/acc-1/items/copies-info");
        _rest.server->answerJson("POST", path, Json{{"items", Json::object()}});
        InlineCopiesExpansion none(_f->context(), "acc-1", "AK", {}, 4);
        // True straight after construction, without a wait: with no ids there is nothing to load,
        // and all 4 copies count as listed.
        QVERIFY(!none.loading());
        QVERIFY(none.findChild<QLabel*>("inline-copies-all-listed"));
        InlineCopiesExpansion later(_f->context(), "acc-1", "AK", {"a9"}, 4);
        QTRY_VERIFY(!later.loading());
        // Exactly one request may arrive for two expansions, and the loop below shows that it
        // carries the id of the second.
        QTRY_COMPARE(_rest.server->count("POST", path), 1);
        for (const RecordedRequest& r : _rest.server->requests())
            if (r.path == path) QCOMPARE(r.json()["assetIds"], Json::array({"a9"}));
    }

    // The full view depends on the two ids passed in, not on the answer, so a 403 must leave its
    // button in place next to the retry.
    void inlineFailureKeepsTheFullViewButton() {
        _rest.server->answerJson("POST", "/accounts/acc-1/items/copies-info", Json{{"message", "нет доступа"}}, 403);
        InlineCopiesExpansion view(_f->context(), "acc-1", "AK", {"a1", "a2"}, 2);
        QTRY_VERIFY(view.findChild<QLabel*>("inline-copies-error"));
        QVERIFY(!view.findChild<QLabel*>("inline-copies-error")->text().isEmpty());
        QVERIFY(view.findChild<QPushButton*>("inline-copies-retry"));
        QVERIFY(view.findChild<QPushButton*>("inline-copies-full"));
    }

    // Light grey on the dark look; on the light one darkened enough to read on the page.
    void missedLineReadsInEitherLook() {
        const AppTheme& before = AppTheme::current();  // the theme is held by address
        AppTheme::setCurrent(AppTheme::dark());
        AccountMissedLine dark(QStringLiteral("3 продажи упущены"));
        AppTheme::setCurrent(AppTheme::light());
        AccountMissedLine light(QStringLiteral("3 продажи упущены"));
        // Put back before the checks, so that a failed one can't leave the light theme to later
        // tests. Each line must keep the colour of the theme it was built under, as both are read
        // after this.
        AppTheme::setCurrent(before);
        auto colour = [](AccountMissedLine& line) {
            return line.findChild<QLabel*>("account-missed-sales")->palette().color(QPalette::WindowText);
        };
        QCOMPARE(colour(dark), QColor::fromRgba(tone::grey));
        // Lightness runs from 0 to 255, so below 140 rules out a pale grey. The message prints the
        // actual colour when the check fails.
        QVERIFY2(colour(light).lightness() < 140, qPrintable(colour(light).name()));
    }

    void missedLineIsPlainText() {
        AccountMissedLine line(QStringLiteral("<b>3 продажи</b> пропущены"));
        auto* l = line.findChild<QLabel*>("account-missed-sales");
        // This is the check that matters: by default a QLabel guesses the format and would draw
        // the tags as bold text. text() returns the same string either way, so the comparison
        // below can't show the difference.
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(l->text(), QStringLiteral("<b>3 продажи</b> пропущены"));
    }
};

QUANDREL_TEST(TstSkinCopies);
#include "tst_skin_copies.moc"
