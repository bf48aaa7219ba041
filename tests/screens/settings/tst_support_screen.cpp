/*
 * Tests the support screen against a fake server: the frequent problems and their search, the
 * check that holds a ticket back when a known problem fits, the topic taken from an entry and the
 * message thread. Untopiced text goes out first as a FAQ query and then as a POST, so the tests
 * tell these stages apart by counting recorded requests. init scripts an empty thread and an
 * accepting POST, and each screen test scripts the FAQ before building the screen, which starts
 * loading by itself.
 */
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "fake_server.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "screens/server_scope_fixture.h"
#include "screens/settings/support_screen.h"
#include "sign_in.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace supportScreenTest {

// Without a match the key is left out of the entry altogether. The std::string around the prefix
// is needed because two C strings can't be added.
Json sptEntry(const char* id, const char* title, std::optional<double> match = std::nullopt) {
    Json o{{"id", id}, {"title", title}, {"answer", std::string("Ответ: ") + title}, {"people", 12}};
    if (match) o["match"] = *match;
    return o;
}

}  // namespace supportScreenTest

using namespace supportScreenTest;

// QObject has to be the first base for moc. ServerScope is inherited privately and provides
// _server and _f to the tests.
class TstSupportScreen final : public QObject, ServerScope {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

    [[nodiscard]] int tickets() const { return _server->count("POST", "/messages/support"); }
    // FAQ asks whose query is exactly that text.
    [[nodiscard]] int asksFor(const QString& q) const {
        int n = 0;
        // The path is matched by its beginning. A request without q gives an empty optional, which
        // equals no text, not even an empty one, so the opening load is not counted as a search.
        for (const RecordedRequest& r : _server->requests())
            if (r.path.startsWith(QStringLiteral("/messages/support/faq")) && r.queryValue("q") == q) ++n;
        return n;
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    // The server scope opens first because signing in and scripting answers work on it. The shown
    // host widget is what overlays are placed on, and a notice left by an earlier test is hidden
    // before the screen can add its own.
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _host = std::make_unique<QWidget>();
        _host->resize(900, 700);
        _host->show();
        OverlayHost::set(_host.get());
        Notices::hide();
        _server->answerJson("GET", "/messages/support", {{"messages", Json::array()}});
        _server->answerJson("POST", "/messages/support", Json::object());
    }
    void cleanup() {
        // The host is unregistered before it is destroyed, so OverlayHost never keeps a pointer to
        // a dead widget.
        OverlayHost::set(nullptr);
        _host.reset();
        closeServerScope();
    }

    void shownText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // The header line goes with its bracketed topic, and the context goes together with the
        // blank line before it, leaving no trailing newline.
        QTest::newRow("header, topic and context") << QString::fromUtf8("🆘 Обращение в поддержку [тема: bad_key]\nНе продаётся\n\n— Контекст (собран ботом) —\nаккаунты: 2")
                                                   << "Не продаётся";
        QTest::newRow("header alone") << QString::fromUtf8("🆘 Обращение в поддержку\nПривет") << "Привет";
        // A header counts at the very start only; anywhere else the text stays as it is, down to
        // the last newline.
        QTest::newRow("header not at the start") << QString::fromUtf8("Привет\n🆘 Обращение в поддержку\n")
                                                 << QString::fromUtf8("Привет\n🆘 Обращение в поддержку\n");
        QTest::newRow("plain") << "Ответ поддержки" << "Ответ поддержки";
    }
    void shownText() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(supportShownText(stored), shown);
    }

    // A match of 3 is enough and 2.9 is not. The first entry in list order that reaches it wins,
    // so b with 3 is taken although c has 9.
    void strongEntry() {
        QVERIFY(!supportStrongEntry({sptEntry("a", "A", 2.9)}));
        const auto first = supportStrongEntry({sptEntry("a", "A", 2.9), sptEntry("b", "B", 3), sptEntry("c", "C", 9)});
        QVERIFY(first);
        QCOMPARE((*first)["id"], Json("b"));
    }

    // Two characters send nothing; a strong match is suggested first and nothing goes out; the
    // same text again goes out; a changed text is checked again; 500 characters are checked by
    // their first 120 and sent whole.
    void checkBeforeSending() {
        // The score depends on the query: text beginning with "не" gets 3.0 and counts as strong,
        // anything else, the opening load included, gets 1.0 and passes.
        _server->on("GET", "/messages/support/faq", [](const RecordedRequest& r) {
            const bool strong = r.queryValue("q").value_or(QString()).startsWith(QStringLiteral("не"));
            return Reply::json({{"items", Json::array({sptEntry("x", "Не продаётся", strong ? 3.0 : 1.0)})}});
        });
        SupportScreen screen(_f->context());
        QTRY_COMPARE(int(screen.faq().size()), 1);
        // Four characters typed, but two after trimming, which is too short: sending() stays false
        // right after the click, so not even the check has begun.
        screen.ticketField()->setPlainText(QStringLiteral(" не "));
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QVERIFY(!screen.sending());
        screen.ticketField()->setPlainText(QStringLiteral("не продаётся нож"));
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QTRY_VERIFY(screen.suggestion().has_value());
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("support-suggestion")));
        QCOMPARE(tickets(), 0);
        // The text is unchanged since the suggestion, so this press sends it without holding it
        // back again.
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QTRY_COMPARE(tickets(), 1);
        QTRY_VERIFY(!screen.sending());
        screen.ticketField()->setPlainText(QStringLiteral("не продаётся нож!"));
        // The old suggestion must be gone as soon as the text changes; a removed widget and a
        // hidden one are both accepted.
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("support-suggestion")) ||
                !screen.findChild<QWidget*>(QStringLiteral("support-suggestion"))->isVisible());
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QTRY_COMPARE(asksFor(QStringLiteral("не продаётся нож!")), 1);
        // sending() covers the check as well, so once it falls the check is over and the ticket
        // count shows that nothing was posted.
        QTRY_VERIFY(!screen.sending());
        QCOMPARE(tickets(), 1);
        // 1 + 499 = 500 characters. The leading "д" keeps the match weak, so the ticket goes out;
        // the query checked is that letter and 119 of the "a".
        const QString longText = QStringLiteral("д") + QString(499, QLatin1Char('a'));
        screen.ticketField()->setPlainText(longText);
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QTRY_COMPARE(tickets(), 2);
        QCOMPARE(asksFor(longText.left(120)), 1);
        const RecordedRequest* sent = lastRequest(*_server, "POST", QStringLiteral("/messages/support"));
        QCOMPARE(QString::fromStdString(sent->json()["text"].get<std::string>()), longText);
        QVERIFY(!sent->json().contains("topic"));
    }

    // "Не помогло — написать" chooses the topic: the chip shows and the ticket goes out with it,
    // unchecked.
    void topicSkipsTheCheck() {
        // A match of 5 would hold back a checked ticket, so its going out at the first press shows
        // that the topic skipped the check.
        _server->answerJson("GET", "/messages/support/faq", {{"items", Json::array({sptEntry("bad_key", "Bad KEY", 5)})}});
        SupportScreen screen(_f->context());
        screen.resize(800, 900);
        QTRY_VERIFY(screen.findChild<QWidget*>(QStringLiteral("support-faq-bad_key")));
        QTest::mouseClick(screen.findChild<QWidget*>(QStringLiteral("support-faq-bad_key")), Qt::LeftButton);
        QTRY_VERIFY(screen.findChild<QPushButton*>(QStringLiteral("support-faq-write")));
        screen.findChild<QPushButton*>(QStringLiteral("support-faq-write"))->click();
        // The screen holds the entry's id as the topic and sends it, while the chip shows the
        // entry's title.
        QCOMPARE(screen.topic(), std::optional<QString>("bad_key"));
        QTRY_VERIFY(screen.findChild<QPushButton*>(QStringLiteral("support-topic")));
        QCOMPARE(screen.findChild<QPushButton*>(QStringLiteral("support-topic"))->text(), QStringLiteral("Тема: Bad KEY"));
        // The list and the check use the same path, so the count is taken before sending and must
        // not have grown afterwards.
        const int asked = int(_server->count("GET", "/messages/support/faq"));
        screen.ticketField()->setPlainText(QStringLiteral("ключ не принимается"));
        screen.findChild<QPushButton*>(QStringLiteral("support-send"))->click();
        QTRY_COMPARE(tickets(), 1);
        QTRY_COMPARE(int(_server->count("GET", "/messages/support/faq")), asked);
        QCOMPARE(lastRequest(*_server, "POST", QStringLiteral("/messages/support"))->json()["topic"], Json("bad_key"));
        QTRY_COMPARE(Notices::currentText(), QStringLiteral("Обращение отправлено — ответ придёт сюда и в «Сообщения»."));
    }

    // Typing asks the frequent problems once the typing pauses, not per key.
    void searchWaitsForAPause() {
        _server->answerJson("GET", "/messages/support/faq", {{"items", Json::array()}});
        SupportScreen screen(_f->context());
        QTRY_COMPARE(screen.faqLoads(), 1);
        const QString word = QStringLiteral("отмены");
        // Six letters give six changes in a row with no pause. A load for each would make
        // faqLoads() 7; it must be 2, the opening one and a single search for the whole word.
        for (int i = 1; i <= word.size(); ++i) screen.searchField()->setText(word.left(i));
        QTRY_COMPARE(asksFor(word), 1);
        QCOMPARE(screen.faqLoads(), 2);
    }

    // The last 20 of 35 messages, oldest of them first; support's at the left with its prefix.
    void threadShowsTheLastTwenty() {
        Json messages = Json::array();
        // Even numbers are the user's own. 35 - 20 = 15, so the bubbles run from m15, which is odd
        // and gets support's prefix, to m34, which is even and gets none.
        for (int i = 0; i < 35; ++i) messages.push_back({{"fromMe", i % 2 == 0}, {"text", "m" + std::to_string(i)}});
        _server->answerJson("GET", "/messages/support", {{"messages", messages}});
        _server->answerJson("GET", "/messages/support/faq", {{"items", Json::array()}});
        SupportScreen screen(_f->context());
        // The thread keeps all 35 messages; the limit applies to the bubbles that are built.
        QTRY_COMPARE(int(screen.thread().size()), 35);
        QStringList shown;
        for (QLabel* l : screen.findChildren<QLabel*>(QStringLiteral("support-bubble-text"))) shown << l->text();
        QCOMPARE(shown.size(), 20);
        QCOMPARE(shown.first(), QStringLiteral("Поддержка: m15"));
        QCOMPARE(shown.last(), QStringLiteral("m34"));
    }
};

QUANDREL_TEST(TstSupportScreen);
#include "tst_support_screen.moc"
