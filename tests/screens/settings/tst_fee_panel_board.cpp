// The read-only pieces of the users administration: the words of the time since last seen and
// of the fee totals, the fee panel's rows (fixed on the server, a chooser, no account), the
// chooser that ignores the wheel and sends nothing for the current recipient, and a customer's
// summary: its headline currency, the profit colours, the fee lines and the badges.
#include <QWheelEvent>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "panel_fixture.h"
#include "screens/settings/fee_panel.h"
#include "test_registry.h"
#include "utils/money_text.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString fbU8(const char* text) { return QString::fromUtf8(text); }
// Amounts are the kit's money form; the pieces only place them.
QString fbRub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB")); }
// Kopecks and cents go in as minor units, so 5000 stands for 50 of the currency.
QString fbUsd(qint64 minor) { return moneyText(minor, QStringLiteral("USD")); }

// The moment all ages are counted from: noon UTC. A customer last seen at 11:00 UTC that day was
// there one hour ago.
const QDateTime kFbNow(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC);

// Boards are written as JSON text so that a test can leave keys out and see what the parser makes
// of their absence.
CustomerBoard fbBoard(const char* json) { return CustomerBoard::fromJson(Json::parse(json)); }

}  // namespace

// No server is needed here: the widgets are built straight from parsed JSON and read back through
// their texts, accessible names and properties.
class TstFeePanelBoard final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both the language and the clock are shared by the whole process. The language is set before
    // each row because feeLine() switches it to English.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        setAdminUsersClock([] { return kFbNow; });
    }
    // Takes the fixed clock away again, so that tests run afterwards in the same process don't
    // inherit it.
    void cleanup() { setAdminUsersClock({}); }

    // The rows sit on both sides of each change of unit: "now" gives way to minutes at 120 s,
    // minutes to hours at 60 min and hours to days at 48 h.
    void ago_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 min 59 s") << qint64(119) << fbU8("сейчас");
        // A negative age puts the time an hour after now, as with clocks that disagree. It reads
        // as "now", not as a negative number.
        QTest::newRow("in the future") << qint64(-3600) << fbU8("сейчас");
        QTest::newRow("2 min") << qint64(120) << fbU8("2 мин назад");
        QTest::newRow("59 min") << qint64(59 * 60) << fbU8("59 мин назад");
        QTest::newRow("60 min") << qint64(60 * 60) << fbU8("1 ч назад");
        // 172740 s is just short of 48 h and is cut down to 47 whole hours, not rounded up.
        QTest::newRow("47 h 59 min") << qint64(47 * 3600 + 59 * 60) << fbU8("47 ч назад");
        // Days begin at two, since everything below 48 h is told in hours.
        QTest::newRow("48 h") << qint64(48 * 3600) << fbU8("2 дн назад");
    }
    void ago() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        QCOMPARE(_ago(kFbNow.addSecs(-secondsAgo)), text);
    }

    void feeLine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        // The parts keep the order of the totals. The status "held" has no words of its own, so it
        // appears raw with a colon, in both languages.
        QTest::newRow("ru") << "ru"
                            << fbU8("начислено ") + fbRub(9000) + fbU8(" · удержано ") + fbRub(2211) +
                                   fbU8(" · аннулировано ") + fbUsd(100) + QStringLiteral(" · held: ") + fbRub(500);
        QTest::newRow("en") << "en"
                            << QStringLiteral("accrued ") + fbRub(9000) + QStringLiteral(" · collected ") + fbRub(2211) +
                                   QStringLiteral(" · waived ") + fbUsd(100) + QStringLiteral(" · held: ") + fbRub(500);
    }
    void feeLine() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        AppLocalizations::setCurrentLanguage(language);
        // The first total has neither status nor currency and must read as accrued, in roubles:
        // 9000 gives the amount of 90 roubles. The third names its currency and keeps it within
        // the same line.
        const std::vector<FeeTotal> totals{
            FeeTotal::fromJson(Json::parse(R"({"amountMinor":9000})")),
            FeeTotal::fromJson(Json::parse(R"({"status":"settled","amountMinor":2211})")),
            FeeTotal::fromJson(Json::parse(R"({"status":"waived","currency":"USD","amountMinor":100})")),
            FeeTotal::fromJson(Json::parse(R"({"status":"held","amountMinor":500})"))};
        QCOMPARE(_feeLine(totals), text);
    }

    // Fixed on the server even with accounts in that currency; a chooser with nothing selected
    // for a recipient that is not among the operator's accounts; no account: fees wait. The
    // threshold is in roubles whatever the recipients' currencies.
    void panelRows() {
        // Each recipient stands for one kind of row: USD is marked as set by the environment, RUB
        // points to an account that is not in the list, and EUR has no account at all.
        const ServiceFeeConfig config = ServiceFeeConfig::fromJson(Json::parse(R"({
            "operatorAccounts":[{"id":"u1","label":"Cash USD","currency":"USD"},
                                {"id":"r1","label":"Cash RUB","currency":"RUB"}],
            "recipients":[{"currency":"USD","accountId":"u1","source":"env"},
                          {"currency":"RUB","accountId":"gone"},
                          {"currency":"EUR"}]})"));
        FeePanel panel(config, {});
        const QStringList texts = shownTexts(&panel);
        QVERIFY(texts.contains(fbU8("USD: задано на сервере")));
        QVERIFY(texts.contains(fbU8("EUR: нет вашего аккаунта в этой валюте — комиссия копится")));
        // The config names no threshold, so the 5000 kopecks here are the default.
        QVERIFY(texts.contains(fbU8("Удержание — когда набирается ") + fbRub(5000) + fbU8(", в пределах баланса аккаунта.")));
        // Pins the scale of the amount too: 5000 minor units must read as 50,00 and not as 5000.
        QVERIFY(fbRub(5000).startsWith(QStringLiteral("50,00")));
        // The account "u1" is in dollars and could be offered, yet a recipient fixed on the server
        // gets no chooser.
        QVERIFY(!panel.selector(QStringLiteral("USD")));
        QComboBox* rub = panel.selector(QStringLiteral("RUB"));
        QVERIFY(rub);
        // The name joins the currency with the configured account id, even though no such account
        // can be chosen.
        QCOMPARE(rub->objectName(), QStringLiteral("RUB:gone"));
        QCOMPARE(rub->currentIndex(), -1);
        // Of the two accounts only "r1" is in roubles; the dollar one must not be offered for this
        // currency. Index -1 above keeps that single entry from looking like the current
        // recipient.
        QCOMPARE(rub->count(), 1);
    }

    // Picking the current recipient sends nothing, another one sends its id; a wheel turn over
    // the closed box changes nothing.
    void chooser() {
        // Neither account names a currency, and both can be chosen for the rouble recipient, in
        // line with totals that are taken as roubles when they name none.
        const ServiceFeeConfig config = ServiceFeeConfig::fromJson(Json::parse(R"({
            "operatorAccounts":[{"id":"a","label":"A"},{"id":"b","label":"B"}],
            "recipients":[{"currency":"RUB","accountId":"a"}]})"));
        QStringList picked;
        // The callback stands in for sending: it notes the ids the panel would pass on. It
        // captures the list by reference, so the list is declared first and outlives the panel.
        FeePanel panel(config, [&](const QString& id) { picked << id; });
        panel.show();
        QComboBox* box = panel.selector(QStringLiteral("RUB"));
        QCOMPARE(box->currentIndex(), 0);
        // Emitting activated() by hand plays the user's pick without opening the popup. Index 0 is
        // account "a", already the recipient, so nothing may be passed on.
        Q_EMIT box->activated(0);
        QCOMPARE(picked, QStringList());
        const QPointF at = QPointF(box->rect().center());
        // An angle of -120 is one notch downwards, which would move a plain QComboBox from index 0
        // to 1.
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
        QCOMPARE(box->currentIndex(), 0);
        // A wheel event starts out accepted, so the box has to ignore it explicitly. That lets the
        // turn go on to a parent that scrolls.
        QVERIFY(!wheel.isAccepted());
        Q_EMIT box->activated(1);
        QCOMPARE(picked, QStringList{"b"});
    }

    void headline_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<int>("otherLines");
        QTest::newRow("dollars only") << R"({"sales":[{"currency":"USD","d7":{"revenueMinor":100}}]})" << "USD" << 0;
        // The euros come first but carry no figures for the week; the roubles take the headline
        // and the euros are left as the one other line.
        QTest::newRow("euros before roubles")
            << R"({"sales":[{"currency":"EUR"},{"currency":"RUB","d7":{"revenueMinor":100}}]})" << "RUB" << 1;
        QTest::newRow("no sales") << R"({"sales":[]})" << "" << 0;
    }
    void headline() {
        QFETCH(QString, board);
        QFETCH(QString, headline);
        QFETCH(int, otherLines);
        const CustomerBoard b = fbBoard(board.toUtf8().constData());
        // Null when there are no sales, which the comparison turns into an empty currency. The
        // board is kept in a local because the result points to one of its sales.
        const BoardSales* head = BoardSection::headline(b);
        QCOMPARE(head ? head->currency : QString(), headline);
        BoardSection view(b);
        QCOMPARE(shownChildren<QLabel>(&view, QStringLiteral("admin-board-other-sales")).size(), otherLines);
        // The sentence about no sales and the profit figure exclude each other: the first is shown
        // exactly when there is no headline, the second exactly when there is one.
        QCOMPARE(showsText(&view, fbU8("Продаж за 30 дней нет.")), headline.isEmpty());
        QCOMPARE(shownChild<KitStat>(&view, QStringLiteral("admin-board-profit-7")) != nullptr, !headline.isEmpty());
    }

    void profitTone_data() {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<QRgb>("tone");
        QTest::addColumn<QString>("text");
        // One kopeck either side of zero shows that zero has a tone of its own and that no
        // rounding hides a tiny loss. A profit gets an explicit plus; zero and losses are left as
        // the money form writes them.
        QTest::newRow("zero") << qint64(0) << QRgb(0xFFA3B0C2) << fbRub(0);
        QTest::newRow("minus a kopeck") << qint64(-1) << QRgb(0xFFFF4F73) << fbRub(-1);
        QTest::newRow("plus a kopeck") << qint64(1) << QRgb(0xFF45E89A) << QStringLiteral("+") + fbRub(1);
    }
    void profitTone() {
        QFETCH(qint64, profit);
        QFETCH(QRgb, tone);
        QFETCH(QString, text);
        QCOMPARE(adminProfitTone(profit), tone);
        // The number is spliced in between the two halves of the JSON; for -1 the day entry
        // becomes {"profitMinor":-1}.
        const std::string json = R"({"sales":[{"currency":"RUB","d7":{"profitMinor":)" + std::to_string(profit) + "}}]}";
        BoardSection view(fbBoard(json.c_str()));
        // The accessible name joins the value and its caption, so the sign is checked as it would
        // be read out.
        QCOMPARE(shownChild<KitStat>(&view, QStringLiteral("admin-board-profit-7"))->accessibleName(),
                 text + fbU8(" прибыль 7 дн"));
    }

    void feesAndBadges_data() {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("owed");
        // With no waived amount the line ends after the owed part, which is printed even at zero.
        // Missing accounts must bring up neither the stalled nor the blocked badge.
        QTest::newRow("nothing waived, nothing owed, counters zero, never seen")
            << R"({"fees":[{"owedMinor":0,"settledMinor":2211}]})"
            << QStringList{fbU8("Комиссия сервиса: собрано ") + fbRub(2211) + fbU8(", к сбору ") + fbRub(0)}
            << QStringList{"admin-board-stalled", "admin-board-blocked"} << false;
        // One currency serves all three amounts of a fee entry, so collected, owed and waived are
        // all expected in dollars.
        QTest::newRow("waived and owed, stalled and blocked, an issue without gate")
            << R"({"lastSeenAt":"2026-12-19T11:00:00Z","fees":[{"owedMinor":500,"settledMinor":300,"waivedMinor":100,"currency":"USD"}],
                  "accounts":{"total":3,"running":1,"stalled":1,"blocked":1,
                              "issues":[{"accountLabel":"Main","message":"Ключ отозван"}]}})"
            << QStringList{fbU8("Комиссия сервиса: собрано ") + fbUsd(300) + fbU8(", к сбору ") + fbUsd(500) +
                               fbU8(", списано ") + fbUsd(100),
                           fbU8("«Main»: Ключ отозван")}
            << QStringList{} << true;
    }
    void feesAndBadges() {
        QFETCH(QString, board);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);
        QFETCH(bool, owed);
        const CustomerBoard b = fbBoard(board.toUtf8().constData());
        BoardSection view(b);
        const QStringList shown = shownTexts(&view);
        // The whole text has to match, so the first row also proves that no waived part was added.
        for (const QString& t : texts) QVERIFY2(shown.contains(t), qPrintable(t));
        for (const QString& name : absent) QVERIFY2(!shownChild<QWidget>(&view, name), qPrintable(name));
        QCOMPARE(shownChild<QLabel>(&view, QStringLiteral("admin-board-fees"))->property("owed").toBool(), owed);
        const QString running = shownChild<KitBadge>(&view, QStringLiteral("admin-board-running"))->accessibleName();
        // The expected numbers are taken from the parsed board: 1 of 3 in the second row.
        QCOMPARE(running, fbU8("работают %1 из %2").arg(b.running).arg(b.total));
        const QString seen = shownChild<KitBadge>(&view, QStringLiteral("admin-board-seen"))->accessibleName();
        // The age depends on the fixed clock: seen at 11:00 with now at 12:00 gives one hour.
        QCOMPARE(seen, b.lastSeenAt ? fbU8("был 1 ч назад") : fbU8("не заходил"));
        // The first row has no issue and skips this. In the second the issue says nothing about a
        // gate and must still be marked as one.
        if (QLabel* issue = shownChild<QLabel>(&view, QStringLiteral("admin-board-issue")))
            QVERIFY(issue->property("gate").toBool());
    }
};

QUANDREL_TEST(TstFeePanelBoard);
#include "tst_fee_panel_board.moc"
