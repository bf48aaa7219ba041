// The support object over the fake server: the frequent problems (20 rows of any number, the
// ones the server sees on the user's accounts marked), the search run once after the typing
// stops and a late answer of an earlier search dropped, the ticket's one check against the
// frequent problems (only a number of at least 3 is a strong match), a chosen topic sent without
// a check, a failed send that keeps the text, and the conversation shown without the server's
// header and context, its last 20 messages.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/messages/support_object.h"
#include "objects/overview/service_objects_fixture.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

QString spU8(const char* s) { return QString::fromUtf8(s); }

const QString kFaqPath = QStringLiteral("/messages/support/faq");
const QString kSupportThreadPath = QStringLiteral("/messages/support");

Json faqItem(const std::string& id, const std::string& title, Json extra = Json::object()) {
    Json item{{"id", id}, {"title", title}, {"answer", "Ответ на «" + title + "»"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) item[it.key()] = it.value();
    return item;
}

Json faqOf(int count, int mine = 0) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(faqItem("faq_" + std::to_string(i), "Проблема " + std::to_string(i),
                                i < mine ? Json{{"mine", true}} : Json{{"mine", "true"}}));
    return Json{{"items", items}};
}

Json messagesOf(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"fromMe", i % 2 == 0}, {"text", "Сообщение " + std::to_string(i)}});
    return Json{{"messages", list}};
}

}  // namespace

class TstSupportObject final : public QObject {
    Q_OBJECT
    test::ServiceObjectsFixture _f;

    // The frequent problems for an empty search, `checked` for the ticket text's check, and any
    // other search answered with `other`.
    void serveFaq(Json plain, Json checked = Json{{"items", Json::array()}}, QString ticket = {},
                  Json other = Json{{"items", Json::array()}}) {
        _f.server().on("GET", kFaqPath, [plain, checked, ticket, other](const test::RecordedRequest& r) {
            const std::optional<QString> q = r.queryValue(QStringLiteral("q"));
            if (!q) return test::Reply::json(plain);
            if (*q == ticket) return test::Reply::json(checked);
            return test::Reply::json(other);
        });
    }
    int faqAsks(const std::optional<QString>& q) {
        int n = 0;
        for (const test::RecordedRequest& r : _f.server().requests()) {
            if (r.method != "GET" || r.path.section(QLatin1Char('?'), 0, 0) != kFaqPath) continue;
            if (r.queryValue(QStringLiteral("q")) == q) ++n;
        }
        return n;
    }
    int posts() { return _f.server().count("POST", kSupportThreadPath); }
    static bool pressed(SupportObject* o, const QString& key) {
        auto* button = test::shownChild<ObjButton>(o, key);
        if (!button || !button->reacts()) return false;
        QSignalSpy ended(o, &SupportObject::sendEnded);
        button->click();
        return ended.count() > 0 || ended.wait(10000);
    }
    static void type(SupportObject* o, const QString& text) { o->ticketField()->setText(text); }
    // Typed a character at a time, with no event handled between (as a fast typist's keys).
    static void typeSearch(SupportObject* o, const QString& text) {
        for (const QChar c : text) o->searchField()->editor()->insert(QString(c));
    }
    static bool offersMatch(SupportObject* o) { return test::shownChild<QWidget>(o, QStringLiteral("support-match-box")); }

private Q_SLOTS:
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        SupportObject::setSearchDelayMsForTests(5);
    }
    void init() {
        _f.up();
        _f.server().answerJson("GET", kSupportThreadPath, Json{{"messages", Json::array()}});
        _f.server().answerJson("POST", kSupportThreadPath, Json::object());
    }
    void cleanup() { _f.down(); }

    // 30 problems: 20 rows, the figure counts all 30; only an exact true marks a problem as the
    // user's own, in yellow.
    void rowsAndFigures() {
        serveFaq(faqOf(30, 2));
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        QCOMPARE(test::shownChildren<ObjRow>(o.get(), QString()).size(), 20);
        QVERIFY(test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-faq_19")));
        QVERIFY(!test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-faq_20")));
        const QList<ObjFigure> figures = o->frame()->object().figures;
        QCOMPARE(figures.size(), 2);
        QCOMPARE(figures[0].value, QStringLiteral("30"));
        QCOMPARE(figures[1].value, QStringLiteral("2"));
        QCOMPARE(figures[1].color, objtone::warning);
        auto* mine = test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-faq_1"));
        auto* other = test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-faq_2"));
        QVERIFY(mine && other);
        QCOMPARE(mine->detail() ? mine->detail()->text() : QString(), spU8("у вас сейчас"));
        QCOMPARE(test::rowDot(mine), QColor::fromRgba(objtone::warning));
        QCOMPARE(test::rowDot(other), QColor::fromRgba(objtone::grey));
        QVERIFY(!test::showsText(o.get(), spU8("Читаю частые проблемы…")));
    }

    // With none of the user's, the second figure is green; a failed first read ends the loading
    // row without a word.
    void failedFirstReadEndsLoading() {
        _f.server().answerJson("GET", kFaqPath, Json{{"message", "Сервер занят"}}, 503);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        QVERIFY(o->faqRead());
        QVERIFY(!test::showsText(o.get(), spU8("Читаю частые проблемы…")));
        QVERIFY(!test::showsPart(o.get(), spU8("Сервер занят")));
        QCOMPARE(o->frame()->object().figures[1].color, objtone::positive);
        QVERIFY(test::shownChild<QPlainTextEdit>(o.get(), QStringLiteral("support-ticket")));
    }

    // The typing is read once, after it stops, trimmed; an emptied search sends no `q`.
    void searchRunsOnceTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asked");  // empty: no q at all
        QTest::newRow("words") << spU8("отмены") << spU8("отмены");
        QTest::newRow("blanks around") << spU8("  Bad KEY ") << spU8("Bad KEY");
        QTest::newRow("only blanks") << spU8("   ") << QString();
    }
    void searchRunsOnceTyped() {
        QFETCH(QString, typed);
        QFETCH(QString, asked);
        serveFaq(faqOf(3), Json{{"items", Json::array()}}, {}, faqOf(1));
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        QSignalSpy read(o.get(), &SupportObject::faqLoaded);
        typeSearch(o.get(), typed);
        QVERIFY(read.wait(10000));
        const std::optional<QString> q = asked.isEmpty() ? std::nullopt : std::optional<QString>(asked);
        QCOMPARE(faqAsks(q), asked.isEmpty() ? 2 : 1);
        int searched = 0;
        for (const test::RecordedRequest& r : _f.server().requests())
            if (r.path.startsWith(kFaqPath) && r.queryValue(QStringLiteral("q"))) ++searched;
        QCOMPARE(searched, asked.isEmpty() ? 0 : 1);
        QCOMPARE(o->faq().size(), std::size_t(asked.isEmpty() ? 3 : 1));
    }

    // A search answered after a later one was asked is dropped: the list is the later words'.
    void lateSearchAnswerIsDropped() {
        _f.server().on("GET", kFaqPath, [](const test::RecordedRequest& r) {
            const std::optional<QString> q = r.queryValue(QStringLiteral("q"));
            if (!q) return test::Reply::json(faqOf(3));
            if (*q == spU8("старое")) return test::Reply::json(faqOf(5)).held(QStringLiteral("old"));
            return test::Reply::json(faqOf(1));
        });
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        QTRY_VERIFY(o->faqRead());
        typeSearch(o.get(), spU8("старое"));
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("old")), 1);
        o->searchField()->editor()->clear();
        typeSearch(o.get(), spU8("новое"));
        QTRY_COMPARE(faqAsks(spU8("новое")), 1);
        QTRY_COMPARE(o->faq().size(), std::size_t(1));
        QSignalSpy read(o.get(), &SupportObject::faqLoaded);
        QCOMPARE(_f.server().release(QStringLiteral("old")), 1);
        QVERIFY(read.count() > 0 || read.wait(10000));
        QCOMPARE(o->faq().size(), std::size_t(1));
        QVERIFY(!test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-faq_4")));
    }

    // The ticket's check: the first item whose match is a number of at least 3 is offered and
    // nothing is sent; anything weaker, or a match written as text, lets the ticket go.
    void checkOffersOnlyAStrongMatch_data() {
        QTest::addColumn<QString>("answer");  // the check's items
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("title");
        QTest::newRow("3") << R"([{"id":"a","title":"Не продаётся","answer":"Проверьте порог","match":3}])" << true
                           << spU8("Не продаётся");
        QTest::newRow("2.9") << R"([{"id":"a","title":"Не продаётся","match":2.9}])" << false << QString();
        QTest::newRow("text 3") << R"([{"id":"a","title":"Не продаётся","match":"3"}])" << false << QString();
        QTest::newRow("first strong in order")
            << R"([{"id":"a","title":"Слабо","match":1},{"id":"b","title":"Отмены","match":4.5},{"id":"c","title":"Ещё","match":9}])"
            << true << spU8("Отмены");
        QTest::newRow("no match key") << R"([{"id":"a","title":"Без оценки"}])" << false << QString();
    }
    void checkOffersOnlyAStrongMatch() {
        QFETCH(QString, answer);
        QFETCH(bool, offered);
        QFETCH(QString, title);
        const QString ticket = spU8("Бот не выставляет AK-47 | Redline");
        serveFaq(faqOf(2), Json{{"items", Json::parse(answer.toStdString())}}, ticket);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        type(o.get(), QStringLiteral("  ") + ticket + QStringLiteral("\n"));
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QCOMPARE(faqAsks(ticket), 1);
        QCOMPARE(offersMatch(o.get()), offered);
        QCOMPARE(posts(), offered ? 0 : 1);
        if (offered) {
            QVERIFY(test::showsText(o.get(), spU8("Похоже на частую проблему: ") + title));
            QVERIFY(!o->ticketField()->text().isEmpty());
        } else {
            QCOMPARE(test::lastRequest(_f.server(), "POST", kSupportThreadPath)->json(), (Json{{"text", ticket.toStdString()}}));
            QTRY_COMPARE(Notices::currentText(), spU8("Обращение отправлено — ответ придёт сюда и в «Сообщения»"));
            QVERIFY(o->ticketField()->text().isEmpty());
        }
        QVERIFY(!o->sending());
    }

    // After a match is offered: the same text sent again goes without a second check, «Всё равно
    // отправить» sends at once, and «Помогло» empties the input, so the same text typed again is
    // sent without a check.
    void afterAMatch_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("send again") << "support-send";
        QTest::newRow("send anyway") << "support-send-anyway";
        QTest::newRow("helped, typed again") << "support-helped";
    }
    void afterAMatch() {
        QFETCH(QString, how);
        const QString ticket = spU8("Отменяются трейды");
        serveFaq(faqOf(2), Json{{"items", Json::array({faqItem("t", "Отмены", Json{{"match", 5}})})}}, ticket);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        type(o.get(), ticket);
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QVERIFY(offersMatch(o.get()));
        if (how == QLatin1String("support-helped")) {
            test::shownChild<ObjButton>(o.get(), how)->click();
            QVERIFY(o->ticketField()->text().isEmpty());
            QVERIFY(!offersMatch(o.get()));
            QCOMPARE(posts(), 0);
            type(o.get(), ticket);
            QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        } else {
            QVERIFY(pressed(o.get(), how));
        }
        QCOMPARE(faqAsks(ticket), 1);
        QCOMPARE(posts(), 1);
        QVERIFY(!offersMatch(o.get()));
    }

    // Fewer than 3 characters after trimming: nothing is asked or sent.
    void shortTicketDoesNothing() {
        serveFaq(faqOf(1));
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        const int asks = _f.server().count("GET", kFaqPath);
        type(o.get(), spU8("  аб \n"));
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QTRY_COMPARE(_f.server().count("GET", kFaqPath), asks);
        QCOMPARE(posts(), 0);
    }

    // A topic chosen from a problem's «Не помогло — написать»: no check, the request carries it,
    // it stays after sending; a search that leaves its entry out keeps it, under the plain title.
    void topicGoesWithoutCheck() {
        const QString ticket = spU8("Пароль верный, а маркет пишет, что нет");
        serveFaq(Json{{"items", Json::array({faqItem("pay_password", "Не принят платёжный пароль")})}},
                 Json{{"items", Json::array({faqItem("x", "Сильное", Json{{"match", 10}})})}}, ticket);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        auto* row = test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-pay_password"));
        QVERIFY(row);
        row->tap();
        auto* write = test::shownChild<ObjButton>(o.get(), QStringLiteral("faq-write-pay_password"));
        QVERIFY(write);
        write->click();
        QCOMPARE(o->topic(), std::optional<QString>(QStringLiteral("pay_password")));
        QVERIFY(test::showsText(o.get(), spU8("Написать создателю · Не принят платёжный пароль")));
        type(o.get(), ticket);
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QCOMPARE(faqAsks(ticket), 0);
        QCOMPARE(posts(), 1);
        QTRY_COMPARE(_f.server().count("GET", kSupportThreadPath), 2);  // the conversation read again
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", kSupportThreadPath);
        QVERIFY(sent);
        QCOMPARE(sent->json(), (Json{{"text", ticket.toStdString()}, {"topic", "pay_password"}}));
        QCOMPARE(o->topic(), std::optional<QString>(QStringLiteral("pay_password")));

        QSignalSpy read(o.get(), &SupportObject::faqLoaded);
        typeSearch(o.get(), spU8("вывод"));
        QVERIFY(read.wait(10000));
        QVERIFY(!test::shownChild<ObjRow>(o.get(), QStringLiteral("faq-pay_password")));
        QVERIFY(test::showsText(o.get(), spU8("Написать создателю")));
        QVERIFY(test::shownChild<ObjButton>(o.get(), QStringLiteral("support-no-topic")));
        type(o.get(), spU8("Ещё одно"));
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QCOMPARE(test::lastRequest(_f.server(), "POST", kSupportThreadPath)->json()["topic"], Json("pay_password"));
        test::shownChild<ObjButton>(o.get(), QStringLiteral("support-no-topic"))->click();
        QVERIFY(!o->topic());
        QVERIFY(!test::shownChild<ObjButton>(o.get(), QStringLiteral("support-no-topic")));
    }

    // A failed send says why; the text, the topic and the offered match stay.
    void failedSendKeepsEverything() {
        const QString ticket = spU8("Не приходят деньги за продажу");
        serveFaq(faqOf(1), Json{{"items", Json::array({faqItem("m", "Деньги", Json{{"match", 3}})})}}, ticket);
        _f.server().answerJson("POST", kSupportThreadPath, Json{{"message", "Слишком часто — подождите минуту"}}, 429);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        type(o.get(), ticket);
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        QVERIFY(offersMatch(o.get()));
        QVERIFY(pressed(o.get(), QStringLiteral("support-send-anyway")));
        QCOMPARE(posts(), 1);
        QTRY_COMPARE(Notices::currentText(), spU8("Слишком часто — подождите минуту"));
        QCOMPARE(o->ticketField()->text(), ticket);
        QVERIFY(offersMatch(o.get()));
        QVERIFY(!o->sending());
        QVERIFY(test::shownChild<ObjButton>(o.get(), QStringLiteral("support-send"))->reacts());
    }

    // The hint against secrets stands while the user types.
    void hintStaysWhileTyping() {
        serveFaq(faqOf(1));
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        o->ticketField()->editor()->insertPlainText(spU8("мой ключ"));
        auto* hint = test::shownChild<QLabel>(o.get(), QStringLiteral("support-ticket-hint"));
        QVERIFY(hint);
        QCOMPARE(hint->text(), spU8("Пароли и ключи не пишите — они не нужны"));
    }

    // The demo answers the reads, a search and a ticket's check; a ticket is refused in place.
    void demoAnswersTheReads() {
        auto demo = test::demoClient(_f.server().baseUrl());
        for (const QString& q : {QString(), spU8("не продаётся"), spU8("Бот не выставляет нож уже третий день")}) {
            const auto faq = test::settle(demo->supportFaq(q));
            if (!faq.ok()) QFAIL(qPrintable(test::failureSaid(faq)));
            QVERIFY(!faq.value->empty());
            QVERIFY(std::none_of(faq.value->begin(), faq.value->end(), [](const Json& i) {
                return i.contains("match") && i["match"].is_number() && i["match"].get<double>() >= 3;
            }));
        }
        const auto thread = test::settle(demo->supportThread());
        QVERIFY(thread.ok() && !thread.value->empty());
        QCOMPARE(supportMessageText(QString::fromStdString(thread.value->front()["text"].get<std::string>())),
                 spU8("Бот третий день не выставляет Karambit | Doppler, хотя цена выше порога."));
        const auto sent = test::settle(demo->sendSupportTicket(spU8("Проверка")));
        QVERIFY(!sent.ok());
        QCOMPARE(_f.server().count("POST", kSupportThreadPath), 0);
    }

    // A paste past 2000 characters keeps its first 2000, and those are what is sent.
    void ticketHeldAtItsBound() {
        serveFaq(faqOf(1));
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        const QString typed = QString(1990, QLatin1Char('a')) + QString(30, QLatin1Char('b'));
        o->ticketField()->editor()->insertPlainText(typed);
        QCOMPARE(o->ticketField()->text(), typed.left(2000));
        QVERIFY(pressed(o.get(), QStringLiteral("support-send")));
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "POST", kSupportThreadPath);
        QVERIFY(sent);
        QCOMPARE(sent->json()["text"].get<std::string>().size(), std::size_t(2000));
        // The check asked with the first 120 characters only.
        QCOMPARE(faqAsks(typed.left(120)), 1);
    }

    void cleaning_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("topic and context")
            << spU8("🆘 Обращение в поддержку [тема: pay_password]\nМаркет не принимает пароль\n\n"
                    "— Контекст (собран ботом) —\nаккаунтов: 3\nверсия: 4.2")
            << spU8("Маркет не принимает пароль");
        QTest::newRow("header alone") << spU8("🆘 Обращение в поддержку\nНе продаётся нож") << spU8("Не продаётся нож");
        QTest::newRow("no header") << spU8("Здравствуйте! Снимите флажок.") << spU8("Здравствуйте! Снимите флажок.");
        QTest::newRow("topic not lower latin")
            << spU8("🆘 Обращение в поддержку [тема: Pay-2]\nТекст")
            << spU8("🆘 Обращение в поддержку [тема: Pay-2]\nТекст");
        QTest::newRow("header not first") << spU8("Ответ\n🆘 Обращение в поддержку\nТекст")
                                          << spU8("Ответ\n🆘 Обращение в поддержку\nТекст");
        QTest::newRow("context after one break")
            << spU8("Текст\n— Контекст (собран ботом) —\nа") << spU8("Текст\n— Контекст (собран ботом) —\nа");
    }
    void cleaning() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(supportMessageText(stored), shown);
    }

    // 25 messages: the newest 20, oldest of them first, the fold counting all 25; the user's
    // own shown as «Вы», cleaned.
    void conversation() {
        serveFaq(faqOf(1));
        Json thread = messagesOf(25);
        thread["messages"][24] = Json{{"fromMe", true},
                                      {"text", "🆘 Обращение в поддержку [тема: pay_password]\nПароль не подходит\n\n"
                                               "— Контекст (собран ботом) —\nаккаунтов: 3"}};
        _f.server().answerJson("GET", kSupportThreadPath, thread);
        auto o = _f.shown<SupportObject>();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), QStringLiteral("25")));
        QStringList lines;
        for (QWidget* w : test::shownChildren<QWidget>(o.get(), QString()))
            if (w->objectName().startsWith(QLatin1String("support-message-"))) lines << w->accessibleName();
        QCOMPARE(lines.size(), 20);
        QCOMPARE(lines.first(), spU8("Поддержка: Сообщение 5"));
        QCOMPARE(lines[1], spU8("Вы: Сообщение 6"));
        QCOMPARE(lines.last(), spU8("Вы: Пароль не подходит"));
    }
};

QUANDREL_TEST(TstSupportObject);
#include "tst_support_object.moc"
