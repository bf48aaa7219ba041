/*
 * Drives the profit panel through a loopback server that hands out prepared JSON, then checks
 * which widgets, texts, colours and tooltips are shown. The answer has to be set before the panel
 * is built, since building it starts the request. The checks then wait for rows() to hold a value
 * or for a label to appear. Another window of days or another width works on the rows already
 * loaded, while the retry button sends a new request.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "network_wait.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "utils/money_text.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds one window of an account as the server sends it. The panel weighs the costed count
// against the sold count: 8 of 8 is exact, 5 of 8 marks the profit as partly known. A roi of
// std::nullopt leaves the key out, which the panel shows as a dash.
Json pnlWindow(int days, int sold, qint64 profit, int costed, int estimated = 0, int cancelled = 0,
            std::optional<double> roi = 2.5) {
    Json w{{"days", days}, {"soldCount", sold}, {"turnoverMinor", 500000}, {"profitMinor", profit},
           {"costedCount", costed}, {"estimatedCostCount", estimated}, {"cancelledCount", cancelled}};
    if (roi) w["roiPercent"] = *roi;
    return w;
}

Json pnlAccount(const char* label, Json windows, std::optional<qint64> capital = 1000000) {
    Json a{{"label", label}, {"currency", "RUB"}, {"windows", std::move(windows)}};
    if (capital) a["capitalMinor"] = *capital;
    return a;
}

QString pnlRub(qint64 minor) { return moneyText(minor, QStringLiteral("RUB"), {.showSign = true}); }

QColor pnlInk(const QLabel* l) { return l->palette().color(QPalette::WindowText); }
// Tones pass through the current theme before comparing, because the palette holds the colour as
// shown and not the raw tone.
QColor pnlShown(QRgb rgb) { return AppTheme::current().shown(rgb); }

}  // namespace

// The profit-by-account panel against the loopback server: one load, the window chips, table
// and cards by width, the marks, colours and tooltips of the figures, the failure and retry.
class TstAccountPnlPanel final : public QObject, SignedInPanels {
    Q_OBJECT

    void serve(const Json& accounts) {
        _rest.server->answerJson("GET", "/accounts/pnl-by-account", Json{{"accounts", accounts}});
    }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(); }
    void cleanup() { signedInStop(); }

    void tableFromSixHundredCardsBelow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        QTest::newRow("600 gives the table") << 600 << true;
        QTest::newRow("599 gives cards") << 599 << false;
        QTest::newRow("wide") << 1280 << true;
        QTest::newRow("narrow") << 420 << false;
    }
    void tableFromSixHundredCardsBelow() {
        QFETCH(int, width);
        QFETCH(bool, table);
        serve(Json::array({pnlAccount("Основной", Json::array({pnlWindow(30, 8, 1000, 8)})),
                           pnlAccount("Второй", Json::array({pnlWindow(30, 2, 200, 2)}))}));
        AccountPnlPanel panel(_f->context());
        panel.resize(width, 400);
        QTRY_VERIFY(panel.rows().has_value());
        panel.resize(width, 401);
        QCOMPARE(panel.showsTable(), table);
        QCOMPARE(shownChild<QWidget>(&panel, "pnl-table") != nullptr, table);
        QCOMPARE(int(shownChildren<QWidget>(&panel, "pnl-card").size()), table ? 0 : 2);
        QVERIFY(showsPart(&panel, QStringLiteral("Оборот — что пришло на маркет")));
    }

    void switchingTheWindowAsksNothing() {
        // Both windows arrive in the same answer, so switching from 30 to 7 days has its figures
        // at hand: 9000 gives way to 300 and the request count stays at 1.
        serve(Json::array({pnlAccount("Основной", Json::array({pnlWindow(7, 3, 300, 3), pnlWindow(30, 9, 9000, 9)}))}));
        AccountPnlPanel panel(_f->context());
        panel.resize(800, 300);
        QTRY_VERIFY(panel.rows().has_value());
        QCOMPARE(panel.window(), 30);
        QVERIFY(showsText(&panel, pnlRub(9000)));
        QTest::mouseClick(panel.findChild<QWidget*>("pnl-window-7"), Qt::LeftButton);
        QCOMPARE(panel.window(), 7);
        QVERIFY(showsText(&panel, pnlRub(300)));
        QVERIFY(!showsText(&panel, pnlRub(9000)));
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/pnl-by-account"), 1);
    }

    void figuresMarksAndColours_data() {
        QTest::addColumn<Json>("windows");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QRgb>("profitTone");
        QTest::addColumn<QString>("roi");
        QTest::addColumn<QString>("tooltip");
        const QString fees = QStringLiteral("После 5% за продажу, 5% за вывод и 1% за пополнение.");
        // The panel opens on 30 days and this account has just a 7-day window, so its 300 must not
        // appear: the profit reads as zero in the muted tone and the return as a dash.
        QTest::newRow("no window of the days") << Json::array({pnlWindow(7, 3, 300, 3)}) << pnlRub(0)
                                               << tone::muted << QStringLiteral("—") << fees;
        // 0 of 4 sales have a known cost, so the muted tone wins over the red of a loss. The ~ and
        // the second tooltip sentence come from 0 being less than 4.
        QTest::newRow("nothing costed stays grey when negative")
            << Json::array({pnlWindow(30, 4, -5000, 0)}) << QStringLiteral("~") + pnlRub(-5000) << tone::muted
            << QStringLiteral("+2,5%")
            << fees + QStringLiteral(" ~ посчитано по 0 из 4 продаж: у остальных закупка неизвестна.");
        // 5 of 8 is partly costed: the tone follows the sign of the profit again, yet the ~ and
        // the tooltip note stay.
        QTest::newRow("five costed of eight") << Json::array({pnlWindow(30, 8, 12000, 5)}) << QStringLiteral("~") + pnlRub(12000)
                                              << tone::green << QStringLiteral("+2,5%")
                                              << fees + QStringLiteral(" ~ посчитано по 5 из 8 продаж: у остальных "
                                                                       "закупка неизвестна.");
        // 2 of 2 are costed, so neither the ~ nor the note appears. The return is a dash because
        // its key is absent from the window, not because of the loss.
        QTest::newRow("a loss is red, no return") << Json::array({pnlWindow(30, 2, -100, 2, 0, 0, std::nullopt)})
                                                  << pnlRub(-100) << style::insight.lossRed
                                                  << QStringLiteral("—") << fees;
    }
    void figuresMarksAndColours() {
        QFETCH(Json, windows);
        QFETCH(QString, profit);
        QFETCH(QRgb, profitTone);
        QFETCH(QString, roi);
        QFETCH(QString, tooltip);
        serve(Json::array({pnlAccount("Основной", windows)}));
        AccountPnlPanel panel(_f->context());
        panel.resize(700, 300);
        QTRY_VERIFY(panel.rows().has_value());
        auto* p = shownChild<QLabel>(&panel, "pnl-profit");
        QVERIFY(p);
        QCOMPARE(p->text(), profit);
        QCOMPARE(pnlInk(p), pnlShown(profitTone));
        QCOMPARE(p->toolTip(), tooltip);
        QCOMPARE(shownChild<QLabel>(&panel, "pnl-roi")->text(), roi);
    }

    void cancelsAreGreyBelowOneYellowFromOne() {
        serve(Json::array({pnlAccount("A", Json::array({pnlWindow(30, 2, 100, 2, 0, 0)})),
                           pnlAccount("B", Json::array({pnlWindow(30, 2, 100, 2, 0, 3)}))}));
        AccountPnlPanel panel(_f->context());
        panel.resize(700, 300);
        panel.show();
        QTRY_VERIFY(panel.rows().has_value());
        const auto cancels = shownChildren<QLabel>(&panel, "pnl-cancels");
        QCOMPARE(cancels.size(), 2);
        QCOMPARE(pnlInk(cancels[0]), pnlShown(tone::muted));
        QCOMPARE(pnlInk(cancels[1]), pnlShown(tone::yellow));
        // A card tells the cancels only when there are some.
        panel.resize(500, 300);
        // 500 is below the 600 limit, so the panel turns to cards, and of the two accounts only B,
        // with 3 cancels, still has the label.
        QCOMPARE(shownChildren<QLabel>(&panel, "pnl-cancels").size(), 1);
    }

    void anEmptyListSaysSo() {
        // An empty list is a valid answer with its own text, not a failure, and the legend on how
        // the return is counted remains.
        serve(Json::array());
        AccountPnlPanel panel(_f->context());
        QTRY_VERIFY(panel.findChild<QLabel*>("pnl-none"));
        QVERIFY(showsText(&panel, QStringLiteral("Аккаунтов пока нет.")));
        QVERIFY(showsPart(&panel, QStringLiteral("ROI — прибыль к капиталу")));
    }

    void aFailureShowsItsTextAndRetries_data() {
        QTest::addColumn<Json>("failing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server refusal") << Json{{"error", "x"}, {"message", "Сервер занят, попробуйте позже"}} << 503
                                        << QStringLiteral("Не удалось загрузить: ");
        // The status is 200, but 42 is not an account object: an element that cannot be read fails
        // the load and ends in the same error label as a 503.
        QTest::newRow("unreadable element") << Json{{"accounts", Json::array({42})}} << 200
                                            << QStringLiteral("Не удалось загрузить: ");
    }
    void aFailureShowsItsTextAndRetries() {
        QFETCH(Json, failing);
        QFETCH(int, status);
        QFETCH(QString, shown);
        // The first request gets the failure and the second a good answer, so rows() can fill only
        // through a second request. The account there has no windows at all, which still loads.
        _rest.server->answerSequence("GET", "/accounts/pnl-by-account",
                                     {Reply::json(failing, status),
                                      Reply::json(Json{{"accounts", Json::array({pnlAccount("A", Json::array())})}})});
        AccountPnlPanel panel(_f->context());
        QTRY_VERIFY(panel.findChild<QLabel*>("pnl-error"));
        QVERIFY(panel.findChild<QLabel*>("pnl-error")->text().startsWith(shown));
        QTest::mouseClick(panel.findChild<KitButton*>("pnl-retry"), Qt::LeftButton);
        QTRY_VERIFY(panel.rows().has_value());
        QVERIFY(!shownChild<QLabel>(&panel, "pnl-error"));
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/pnl-by-account"), 2);
    }

    void anUnreadableElementIsToldAsSuch() {
        _rest.server->answerJson("GET", "/accounts/pnl-by-account", Json{{"accounts", Json::array({42})}});
        AccountPnlPanel panel(_f->context());
        QTRY_VERIFY(panel.findChild<QLabel*>("pnl-error"));
        // The data-driven test above compares just the start of the text; here the whole of it is
        // fixed, for an answer that arrived but could not be decoded.
        QCOMPARE(panel.findChild<QLabel*>("pnl-error")->text(),
                 QStringLiteral("Не удалось загрузить: ответ сервера не прочитался"));
    }

    void anAnswerAfterThePanelWentChangesNothing() {
        // The reply is held back so that the panel can be deleted while its request is still open.
        _rest.server->answer("GET", "/accounts/pnl-by-account",
                             Reply::json(Json{{"accounts", Json::array()}}).after(150));
        auto* panel = new AccountPnlPanel(_f->context());
        // Waits until the server has counted the request; deleting earlier could end the panel
        // before anything was sent.
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/pnl-by-account"), 1);
        delete panel;
        QVERIFY(test::passRequestsUnderWay());  // the late answer arrives and is dropped without touching the panel
    }
};

QUANDREL_TEST(TstAccountPnlPanel);
#include "tst_account_pnl_panel.moc"
