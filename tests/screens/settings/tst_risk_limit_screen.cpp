#include <QtTest>

#include "screens/settings/risk_limit_screen.h"
#include "settings_test_world.h"
#include "test_registry.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/switch_row.h"

using namespace quandrel;
using test::button;
using test::field;

namespace {
QString riskLabel(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l && l->isVisibleTo(root) ? l->text() : QString();
}
Json riskAnswer(double worst, bool exceeded, bool approaching, qint64 limit) {
    return Json{{"risk", {{"limitPct", limit}, {"worstPct", worst}, {"exceeded", exceeded}, {"approaching", approaching},
                       {"byCurrency", Json::array()}}}};
}
}  // namespace

class TstRiskLimitScreen final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::SettingsWorld> _w;

    RiskLimitSettingsScreen* open(const Json& limit, const Json& risk) {
        _w->server->answerJson("GET", "/settings/risk-limit", limit);
        _w->server->answerJson("GET", "/accounts/portfolio/risk", risk);
        _w->server->answerJson("PUT", "/settings/risk-limit", Json::object());
        _w->signIn();
        auto* s = _w->show(new RiskLimitSettingsScreen(_w->context()), QStringLiteral("RiskLimitSettingsScreen"));
        [&] { QTRY_VERIFY(!s->loading()); }();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { test::FakeServer::trustTestRoot(); }
    void init() { _w = std::make_unique<test::SettingsWorld>(); }
    void cleanup() {
        Notices::hide();
        _w.reset();
    }

    // With the switch on, only a whole number from 1 to 100 is sent; anything else is refused
    // in place with nothing sent. Off, a cleared limit goes out whatever the field holds.
    void save_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sent");  // none: refused in place
        QTest::newRow("100 with blanks") << true << " 100 " << QByteArray("100");
        QTest::newRow("1") << true << "1" << QByteArray("1");
        QTest::newRow("40") << true << "40" << QByteArray("40");
        QTest::newRow("0") << true << "0" << QByteArray();
        QTest::newRow("101") << true << "101" << QByteArray();
        QTest::newRow("1e2") << true << "1e2" << QByteArray();
        QTest::newRow("letters") << true << "abc" << QByteArray();
        QTest::newRow("empty") << true << "" << QByteArray();
        QTest::newRow("switch off over 40") << false << "40" << QByteArray("null");
    }
    void save() {
        QFETCH(bool, on);
        QFETCH(QString, typed);
        QFETCH(QByteArray, sent);
        RiskLimitSettingsScreen* s = open(Json{{"limitPct", 25}}, Json{{"risk", nullptr}});
        QVERIFY(s->limitOn());
        QCOMPARE(field(s, "risk-limit-percent")->text(), QString("25"));
        test::type(s, "risk-limit-percent", typed);
        if (!on) QTest::mouseClick(s->findChild<SwitchRow*>("risk-limit-switch"), Qt::LeftButton);
        QCOMPARE(s->limitOn(), on);
        QCOMPARE(field(s, "risk-limit-percent")->isVisibleTo(s), on);
        test::click(button(s, "risk-limit-save"));
        if (sent.isEmpty()) {
            QCOMPARE(riskLabel(s, "risk-limit-error"), QString("Введите число от 1 до 100"));
            QCOMPARE(field(s, "risk-limit-percent")->text(), typed);
            QCoreApplication::processEvents();
            QCOMPARE(_w->count("PUT", "/settings/risk-limit"), 0);
            return;
        }
        QTRY_COMPARE(Notices::currentText(), QString("Лимит сохранён"));
        QCOMPARE(test::lastBody(*_w->server, "PUT", "/settings/risk-limit")["limitPct"].dump(), sent.toStdString());
        QVERIFY(!s->saving());
    }

    // No limit: the switch is off and the field hidden; no share and the switch off: neither
    // the card nor the not-enough-data line.
    void noLimit() {
        RiskLimitSettingsScreen* s = open(Json{{"limitPct", nullptr}}, Json::object());
        QVERIFY(!s->limitOn());
        QVERIFY(!field(s, "risk-limit-percent")->isVisibleTo(s));
        QVERIFY(!s->findChild<QWidget*>("risk-limit-card")->isVisibleTo(s));
        QCOMPARE(riskLabel(s, "risk-limit-no-data"), QString());
        QTest::mouseClick(s->findChild<SwitchRow*>("risk-limit-switch"), Qt::LeftButton);
        QVERIFY(!riskLabel(s, "risk-limit-no-data").isEmpty());
        QCOMPARE(_w->count("PUT", "/settings/risk-limit"), 0);  // only «Сохранить» sends
    }

    // The share as one decimal with a comma, in a card tinted by the state; the limit in the
    // line stays the one loaded, also after a save.
    void shareCard_data() {
        QTest::addColumn<double>("worst");
        QTest::addColumn<bool>("exceeded");
        QTest::addColumn<bool>("approaching");
        QTest::addColumn<QString>("line");
        QTest::addColumn<uint>("tint");
        QTest::newRow("exceeded") << 31.46 << true << false
                                  << "Сейчас высоковолатильные скины занимают 31,5% портфеля (лимит 30%)" << 0xFFFF4F73u;
        QTest::newRow("approaching") << 27.0 << false << true
                                     << "Сейчас высоковолатильные скины занимают 27,0% портфеля (лимит 30%)" << 0xFF2EE6F0u;
    }
    void shareCard() {
        QFETCH(double, worst);
        QFETCH(bool, exceeded);
        QFETCH(bool, approaching);
        QFETCH(QString, line);
        QFETCH(uint, tint);
        RiskLimitSettingsScreen* s = open(Json{{"limitPct", 30}}, riskAnswer(worst, exceeded, approaching, 30));
        QCOMPARE(riskLabel(s, "risk-limit-now"), line);
        QCOMPARE(s->findChild<TintCard*>("risk-limit-card")->tint(), QRgb(tint));
        test::type(s, "risk-limit-percent", QStringLiteral("50"));
        test::click(button(s, "risk-limit-save"));
        QTRY_COMPARE(Notices::currentText(), QString("Лимит сохранён"));
        QCOMPARE(riskLabel(s, "risk-limit-now"), line);
    }

    // A failed load offers a retry that asks both again; a failed save says why and keeps the
    // typed value and the switch.
    void failures() {
        _w->server->answerSequence("GET", "/settings/risk-limit",
                                   {test::Reply::json(test::errorJson("down", "Сервер занят"), 503),
                                    test::Reply::json(Json{{"limitPct", 20}})});
        _w->server->answerJson("GET", "/accounts/portfolio/risk", Json::object());
        _w->server->answerJson("PUT", "/settings/risk-limit", test::errorJson("bad", "Не сохранилось"), 400);
        _w->signIn();
        auto* s = _w->show(new RiskLimitSettingsScreen(_w->context()), QStringLiteral("RiskLimitSettingsScreen"));
        QTRY_VERIFY(s->loadError().has_value());
        auto* failed = s->findChild<EmptyState*>("risk-limit-failed");
        QVERIFY(failed && failed->isVisibleTo(s));
        test::click(static_cast<QAbstractButton*>(failed->action()));
        QTRY_VERIFY(!s->loading() && !s->loadError());
        QTRY_COMPARE(_w->count("GET", "/accounts/portfolio/risk"), 2);
        QCOMPARE(field(s, "risk-limit-percent")->text(), QString("20"));
        test::type(s, "risk-limit-percent", QStringLiteral("45"));
        test::click(button(s, "risk-limit-save"));
        QTRY_COMPARE(riskLabel(s, "risk-limit-error"), QString("Не сохранилось"));
        QVERIFY(s->limitOn());
        QCOMPARE(field(s, "risk-limit-percent")->text(), QString("45"));
        QVERIFY(button(s, "risk-limit-save")->isEnabled());
    }
};

QUANDREL_TEST(TstRiskLimitScreen);
#include "tst_risk_limit_screen.moc"
