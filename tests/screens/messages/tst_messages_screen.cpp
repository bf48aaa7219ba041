// The messages screen over the fake server: the time label by calendar dates (a day of a clock
// change too), the avatar's letter and tone, the chats tab's label with the unread total, the
// chats list's four states in their order, the floating button only over a list, a row that opens
// the thread, the rename that sends only a new trimmed name and shows a refusal, and the screen
// standing as the "messages" section's page.
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "platform/launcher.h"
#include "screens/messages/messages_fixture.h"
#include "screens/messages/messages_screen.h"
#include "shell/core/page_registry.h"
#include "state/messages_controller.h"
#include "test_registry.h"
#include "theme/messages_style.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;

namespace {

// Decodes the UTF-8 bytes of a literal, so the Cyrillic and emoji texts below compare as the same
// QString whatever the system's own encoding is.
QString msU8(const char* s) { return QString::fromUtf8(s); }
// Used both to set the fake server's answer and to count the requests for it, so the path in an
// answer and in its count cannot drift apart.
const QString kConversations = QStringLiteral("/messages/conversations");

// Without a time spec Qt reads the two parts as local time, so the moment it stands for depends on
// the zone in force when it is called. Two digits of year would be taken as they are, hence the
// full years in the tables.
QDateTime localAt(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

}  // namespace

// Each test row runs between init() and cleanup(), which bring the world up and take it down, so
// the answers, the request counts and the pushed screens of one row are not meant to reach the
// next. An answer has to be set before opened(), because the screen asks for its list as soon as
// it is made.
class TstMessagesScreen final : public QObject {
    Q_OBJECT
    test::MessagesWorld _w;

    // Returns right after the push, without waiting for the first answer. Callers therefore poll
    // for a tab label, a state or a request count before they look at anything that depends on the
    // list.
    MessagesScreen* opened() {
        auto* screen = _w.pushed(new MessagesScreen(_w.context()), QStringLiteral("MessagesScreen"));
        return screen;
    }
    // Takes the list by value so the items can be moved into the JSON array. Starting from
    // Json::array() keeps an empty list as [] and not null. A later call sets what the next
    // request gets, which the retry in listStates relies on.
    void answerConversations(std::vector<Json> list) {
        Json a = Json::array();
        for (Json& c : list) a.push_back(std::move(c));
        _w.server().answerJson("GET", kConversations, Json{{"conversations", a}});
    }
    // Runs the event loop until the holder is no longer loading, and gives false after 10 s. It is
    // also true before a load has begun, so callers first wait for the request or for the shown
    // state.
    static bool settledLoad() {
        return QTest::qWaitFor([] { return !holder<MessagesController>().state().loading; }, 10000);
    }

private Q_SLOTS:
    void initTestCase() {
        test::SignedInPanels::prepareOnce();
        test::messagesZone();
    }
    void init() { _w.up(); }
    void cleanup() {
        _w.down();
        // whenLabelAfterClockChange moves the whole process to another zone. QtTest calls
        // cleanup() after a failed row too, so setting the zone again here keeps that change from
        // shifting the local times of later rows.
        test::messagesZone();
    }

    // Three forms are expected: the bare time for today, "вчера" and the time for yesterday, and
    // day.month with the time for anything older. The edge lies at midnight: seen from 10:00 on
    // the 19th, 00:00 on the 18th is still yesterday, while 23:59 on the 17th, one minute earlier,
    // already gets its date.
    void whenLabel_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        // At 10:00 the row for 23:59 lies only 10 hours and 1 minute back, so a rule of "less than
        // 24 hours ago" would wrongly call it today.
        const QDateTime now = localAt(2026, 12, 19, 10, 0);
        QTest::newRow("today") << localAt(2026, 12, 19, 0, 1) << now << "00:01";
        QTest::newRow("yesterday 23:59") << localAt(2026, 12, 18, 23, 59) << now << msU8("вчера 23:59");
        QTest::newRow("yesterday just after midnight") << localAt(2026, 12, 18, 0, 0) << now << msU8("вчера 00:00");
        QTest::newRow("two days ago") << localAt(2026, 12, 17, 23, 59) << now << "17.12 23:59";
        QTest::newRow("7 March, long ago") << localAt(2026, 3, 7, 8, 5) << now << "07.03 08:05";
        // The same day and month as now, so a comparison that left out the year would take it for
        // today and print only "09:00".
        QTest::newRow("a year ago, no year") << localAt(2025, 12, 19, 9, 0) << now << "19.12 09:00";
        // Needs its own "now": the two times are three hours apart, but day, month and year all
        // differ, so yesterday cannot be found by subtracting one from the day number within a
        // month.
        QTest::newRow("yesterday across a new year") << localAt(2025, 12, 31, 22, 0) << localAt(2026, 1, 1, 1, 0)
                                                     << msU8("вчера 22:00");
        // A UTC time is shown in local time (five hours east): 20:30 UTC on the 18th is 01:30 on the 19th.
        QTest::newRow("server time in UTC") << QDateTime(QDate(2026, 12, 18), QTime(20, 30), Qt::UTC) << now << "01:30";
    }
    void whenLabel() {
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        QCOMPARE(messageWhen(at, now), label);
    }

    // The day after a clock change is 23 or 25 hours from the midnight before: yesterday is read
    // from the calendar, not as midnight minus 86,400 s.
    void whenLabelAfterClockChange_data() {
        // This table is built before the test body switches the zone, so its values serve only as
        // carriers of a date and a time; the body builds the real moments from them.
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        QTest::newRow("spring: the 23-hour day") << localAt(2026, 3, 29, 0, 10) << localAt(2026, 3, 30, 9, 0)
                                                 << msU8("вчера 00:10");
        // Midnight of the 26th minus 86,400 s is 01:00 on the 25th, as that day has 25 hours. By
        // that sum 00:10 on the 25th would fall before yesterday and get a date.
        QTest::newRow("autumn: the 25-hour day") << localAt(2026, 10, 25, 0, 10) << localAt(2026, 10, 26, 9, 0)
                                                 << msU8("вчера 00:10");
        // The opposite slip: midnight of the 30th minus 86,400 s is 23:00 on the 28th, as the 29th
        // has 23 hours. By that sum 23:50 on the 28th would count as yesterday, though it is two
        // dates back.
        QTest::newRow("spring: two days back") << localAt(2026, 3, 28, 23, 50) << localAt(2026, 3, 30, 9, 0)
                                               << "28.03 23:50";
    }
    void whenLabelAfterClockChange() {
        qputenv("TZ", "Europe/Berlin");
        // Changing the variable alone is not enough: tzset() makes the C library read TZ again,
        // and this must happen before the local times below are made. cleanup() sets the zone
        // back.
        tzset();
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        // Made here, after the zone: the table's times are local times of that zone.
        const QDateTime a(at.date(), at.time());
        const QDateTime n(now.date(), now.time());
        QCOMPARE(messageWhen(a, n), label);
    }

    // The letter is the first character as a reader sees it, in upper case, and "?" stands in for
    // an empty name.
    void avatar_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("empty") << "" << "?";
        QTest::newRow("Cyrillic") << msU8("антон") << msU8("А");
        QTest::newRow("Latin") << "skinhunter_ekb" << "S";
        // Three emoji held together by two joiners: 3 × 2 + 2 = 8 UTF-16 units that make one
        // character on screen. Taking the first QChar would give half a surrogate pair, and taking
        // the first code point would give only the first person.
        QTest::newRow("combined emoji") << msU8("👨‍👩‍👧 семья") << msU8("👨‍👩‍👧");
        // A flag is a pair of regional indicators, four UTF-16 units in all; cutting it after the
        // first code point leaves a lone indicator in place of the flag.
        QTest::newRow("flag") << msU8("🇷🇺 Олег") << msU8("🇷🇺");
        // The letter and its accent are two code points. Both have to be kept, and the upper case
        // has to reach the letter under the mark.
        QTest::newRow("letter with a combining mark") << msU8("e\u0301mile") << msU8("E\u0301");
    }
    void avatar() {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QCOMPARE(avatarLetter(name), letter);
        MessagesAvatar disc(name, true, false);
        QCOMPARE(disc.letter(), letter);
        // One name, one tone, from the four.
        QCOMPARE(avatarColour(name, false), avatarColour(QString(name), false));
        const auto& tones = style::messages.avatarColours;
        // The tone must be one of the theme's, but which one a name gets is left open, so a change
        // of the hash does not break this check.
        QVERIFY(std::find(std::begin(tones), std::end(tones), avatarColour(name, false)) != std::end(tones));
        // With true as the second argument the name no longer matters and one fixed yellow comes
        // back, the colour that the people tab's tests expect on the creator's disc.
        QCOMPARE(avatarColour(name, true), QRgb(0xFFF2E35C));
        // The dot reaches a pixel past the disc, inside the widget.
        QCOMPARE(disc.sizeHint(), QSize(39, 39));
    }

    // Different names spread over the tones (a hash that gives one tone to all would pass above).
    void avatarTonesSpread() {
        QSet<QRgb> seen;
        for (const char* n : {"Марина К.", "skinhunter_ekb", "Дмитрий", "Олег (Казань)", "Роман", "Аня", "Иван", "Антон"})
            seen.insert(avatarColour(msU8(n), false));
        // Eight names over four tones: three different ones are enough, since a sound hash may
        // still miss a tone with so few names.
        QVERIFY(seen.size() >= 3);
    }

    // The label carries the sum of unread messages over the conversations, not the number of
    // conversations: 2 + 1 gives "· 3". At a sum of 0 the dot and the number both go.
    void chatsLabel_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("label");
        QTest::newRow("none unread") << 0 << 0 << msU8("Чаты");
        QTest::newRow("3 in two conversations") << 2 << 1 << msU8("Чаты · 3");
        QTest::newRow("one") << 0 << 1 << msU8("Чаты · 1");
    }
    void chatsLabel() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, label);
        answerConversations({test::conversationJson("u-1", "Аня", "привет", first),
                             test::conversationJson("u-2", "Иван", "ок", second)});
        MessagesScreen* s = opened();
        // The label changes only once the list has arrived, so it is polled. The other two tab
        // names do not depend on the answer and are compared once, after it.
        QTRY_COMPARE_WITH_TIMEOUT(s->tabs()->tabText(0), label, 10000);
        QCOMPARE(s->tabs()->tabText(1), msU8("Общий чат"));
        QCOMPARE(s->tabs()->tabText(2), msU8("Люди"));
        QCOMPARE(s->tabs()->currentIndex(), 0);
    }

    // The screen asks for the list once, right after it is made.
    void loadsOnceAtStart() {
        MessagesScreen* s = opened();
        QVERIFY(s);
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().count("GET", kConversations), 1, 10000);
        QVERIFY(settledLoad());
        // Lets events that are already queued run before the count is read again, so that a second
        // request waiting in the queue has its chance to start.
        QCoreApplication::processEvents();
        QTRY_COMPARE(_w.server().count("GET", kConversations), 1);
    }

    // The "empty" row has no branch of its own in the test below: it rests on the answer the world
    // gives by default, which has to be a list without conversations.
    void listStates_data() {
        QTest::addColumn<QString>("answer");  // "hang", "fail", "empty", "list"
        QTest::addColumn<QString>("state");
        QTest::newRow("loading, nothing held") << "hang" << "loading";
        QTest::newRow("failed, nothing held") << "fail" << "failed";
        QTest::newRow("no conversations") << "empty" << "empty";
        QTest::newRow("conversations") << "list" << "list";
    }
    void listStates() {
        QFETCH(QString, answer);
        QFETCH(QString, state);
        if (answer == QLatin1String("hang")) _w.server().answer("GET", kConversations, test::Reply::hangUp());
        if (answer == QLatin1String("fail"))
            _w.server().answerJson("GET", kConversations, Json{{"error", "x"}, {"message", "Сервер занят"}}, 503);
        if (answer == QLatin1String("list"))
            answerConversations({test::conversationJson("u-1", "Аня", "привет", 2, true),
                                 test::conversationJson("u-2", "Иван", "ок", 0)});
        MessagesScreen* s = opened();
        ChatsTab* chats = s->chatsTab();
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().count("GET", kConversations), 1, 10000);
        // The "hang" row expects the screen to stay in "loading", so waiting there for the load to
        // settle would only run into the timeout.
        if (answer != QLatin1String("hang")) QVERIFY(settledLoad());
        QTRY_COMPARE_WITH_TIMEOUT(chats->shownState(), state, 10000);
        // The floating button stands over a list only.
        QCOMPARE(chats->writeButton()->isVisibleTo(chats), state == QLatin1String("list"));
        if (state == QLatin1String("failed")) {
            auto* failed = test::shownChild<EmptyState>(chats, QStringLiteral("chats-failed"));
            QVERIFY(failed);
            QVERIFY(test::showsText(failed, msU8("Сервер занят")));
            // The good answer has to be in place before the click, because the retry sends its
            // request from there. The server's own message, not a general line, must have been
            // shown first.
            answerConversations({test::conversationJson("u-1", "Аня", "привет", 0)});
            failed->action()->click();
            QTRY_COMPARE_WITH_TIMEOUT(chats->shownState(), QStringLiteral("list"), 10000);
        }
        if (state == QLatin1String("empty")) {
            QVERIFY(test::showsText(chats, msU8("Личных переписок пока нет")));
            auto* find = test::shownChild<KitButton>(chats, QStringLiteral("chats-find-people"));
            QVERIFY(find);
            // With nobody to write to yet, the placeholder's button leads to the people tab, the
            // same place the floating button goes to from a list.
            find->click();
            QCOMPARE(s->tabs()->currentIndex(), int(MessagesScreen::people));
        }
        if (state == QLatin1String("list")) {
            // The state can turn to "list" before the row widgets exist, so the row is awaited
            // before its children are searched; searching through a null row would crash the test.
            QTRY_VERIFY_WITH_TIMEOUT(chats->rows()->rowWidget(QStringLiteral("u-2")), 10000);
            // A pill only where something is unread.
            QVERIFY(test::shownChild<QWidget>(chats->rows()->rowWidget(QStringLiteral("u-1")), QStringLiteral("chat-unread")));
            QVERIFY(!test::shownChild<QWidget>(chats->rows()->rowWidget(QStringLiteral("u-2")), QStringLiteral("chat-unread")));
            chats->writeButton()->click();
            QCOMPARE(s->tabs()->currentIndex(), int(MessagesScreen::people));
        }
    }

    // Pulling the list, or the placeholder, down asks the holder for the list again.
    void pullReloads_data() {
        QTest::addColumn<bool>("withConversations");
        QTest::newRow("the list") << true;
        QTest::newRow("the placeholder") << false;
    }
    void pullReloads() {
        QFETCH(bool, withConversations);
        if (withConversations) answerConversations({test::conversationJson("u-1", "Аня", "привет", 0)});
        MessagesScreen* s = opened();
        const QString state = withConversations ? QStringLiteral("list") : QStringLiteral("empty");
        QTRY_COMPARE_WITH_TIMEOUT(s->chatsTab()->shownState(), state, 10000);
        // The first load has to be over before the requests are counted. Otherwise the pull could
        // meet a load still running, and "before + 1" would not tell which of the two sent the
        // request.
        QVERIFY(settledLoad());
        const int before = _w.server().count("GET", kConversations);
        // The signal is sent directly in place of a simulated drag, so this covers the wiring from
        // the signal to the load and not the gesture. The static_cast is unchecked: emptyView()
        // has to be a PullRefreshScroll.
        if (withConversations) Q_EMIT s->chatsTab()->rows()->refreshRequested();
        else Q_EMIT static_cast<PullRefreshScroll*>(s->chatsTab()->emptyView())->refreshRequested();
        QTRY_COMPARE_WITH_TIMEOUT(_w.server().count("GET", kConversations), before + 1, 10000);
    }

    // A failed reload after a list keeps the list, with no failed view.
    void failedReloadKeepsTheList() {
        answerConversations({test::conversationJson("u-1", "Аня", "привет", 0)});
        MessagesScreen* s = opened();
        QTRY_COMPARE_WITH_TIMEOUT(s->chatsTab()->shownState(), QStringLiteral("list"), 10000);
        _w.server().answerJson("GET", kConversations, Json{{"error", "x"}, {"message", "нет"}}, 500);
        // Goes through the holder and not the screen, and runs the load to its end, so the checks
        // below see the state after the failure.
        test::settle(holder<MessagesController>().load());
        QCOMPARE(s->chatsTab()->shownState(), QStringLiteral("list"));
        // The error is kept in the state although the list is still shown. A held list therefore
        // wins over an error when the tab picks its view, and "failed" is left for when nothing is
        // held.
        QVERIFY(holder<MessagesController>().state().error);
    }

    void tenThousandConversations() {
        std::vector<Json> many;
        for (int i = 0; i < 10000; ++i)
            many.push_back(test::conversationJson(QStringLiteral("u-%1").arg(i).toUtf8().constData(), "Аня", "привет", i % 3));
        answerConversations(std::move(many));
        MessagesScreen* s = opened();
        QTRY_COMPARE_WITH_TIMEOUT(s->chatsTab()->shownState(), QStringLiteral("list"), 10000);
        QCOMPARE(s->chatsTab()->rows()->count(), 10000);
        // The count is of all rows, the made ones are only those near the view. The bound of 200
        // leaves room for the window's height while still failing if a widget is made per
        // conversation.
        QVERIFY(s->chatsTab()->rows()->madeCount() < 200);
        // The unread numbers run 0, 1, 2 over and over: 3,333 full rounds of 3 make 9,999, and the
        // last item, i = 9999, adds 0.
        QCOMPARE(s->tabs()->tabText(0), msU8("Чаты · 9999"));
    }

    void rowOpensTheThread() {
        answerConversations({test::conversationJson("u-7", "Аня", "привет", 1)});
        // The thread screen loads as soon as it opens, so its answer is set before the click.
        _w.server().answerJson("GET", QStringLiteral("/messages/with/u-7"), test::threadJson("Аня", {}));
        MessagesScreen* s = opened();
        LazyRows* rows = s->chatsTab()->rows();
        QTRY_VERIFY_WITH_TIMEOUT(rows->rowWidget(QStringLiteral("u-7")), 10000);
        auto* well = rows->rowWidget(QStringLiteral("u-7"))->findChild<GlowInkWell*>(QStringLiteral("chat-row"));
        QVERIFY(well);
        QTest::mouseClick(well, Qt::LeftButton, {}, well->rect().center());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ThreadScreen*>(_w.top()), 10000);
        auto* thread = qobject_cast<ThreadScreen*>(_w.top());
        QCOMPARE(thread->otherUserId(), QStringLiteral("u-7"));
        QCOMPARE(_w.nav->top()->name, QStringLiteral("ThreadScreen"));
        // The name travels with the route, so the thread's title can show it before the thread
        // itself has been loaded.
        QCOMPARE(_w.nav->top()->arguments.value(QStringLiteral("displayName")).toString(), msU8("Аня"));
    }

    // The title bar's button shows the name, "Моё имя" without one.
    void nameButton_data() {
        // "-" leaves the signed-in user as the world made it, which has to be without a name. An
        // empty string cannot serve for that, as an empty name is a case of its own.
        QTest::addColumn<QString>("name");  // "-": none
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "-" << msU8("Моё имя");
        QTest::newRow("empty") << "" << msU8("Моё имя");
        QTest::newRow("a name") << msU8("Алексей") << msU8("Алексей");
    }
    void nameButton() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        AuthState st = holder<AuthController>().state();
        // Works on a copy of the state and puts it back before the screen is made, so the button's
        // first text is what gets compared. It needs a signed-in user: st.user is used without a
        // check.
        if (name != QLatin1String("-")) st.user->displayName = name;
        holder<AuthController>().setState(st);
        MessagesScreen* s = opened();
        QCOMPARE(s->nameButton()->text(), shown);
    }

    // The typed text is trimmed first and compared with the current name after that, so "  Алексей
    // " counts as unchanged. A blank result sends nothing and so cannot clear the name.
    void rename_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");  // empty: nothing sent
        QTest::newRow("the same name") << msU8("Алексей") << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("the same with blanks") << msU8("  Алексей ") << "";
        QTest::newRow("a new name with blanks around") << msU8("  Лёша К. ") << msU8("Лёша К.");
    }
    void rename() {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        AuthState st = holder<AuthController>().state();
        st.user->displayName = msU8("Алексей");
        holder<AuthController>().setState(st);
        // The column "sent" also serves as the name in the server's reply. In the rows where it is
        // empty this answer must never be asked for, which the count of 0 confirms.
        Json user = Json{{"id", "u1"}, {"email", "u1@example.test"}, {"displayName", sent.toStdString()}};
        _w.server().answerJson("PUT", QStringLiteral("/auth/display-name"), Json{{"user", user}});
        MessagesScreen* s = opened();
        test::settle(s->applyName(typed));
        QTRY_COMPARE(_w.server().count("PUT", QStringLiteral("/auth/display-name")), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty()) {
            QString named;
            // Reads the name out of the recorded request itself, so the trimming is checked on
            // what was sent and not only on what the button shows afterwards.
            for (const auto& r : _w.server().requests())
                if (r.method == "PUT") named = QString::fromStdString(r.json().value("displayName", std::string()));
            QCOMPARE(named, sent);
            QTRY_COMPARE_WITH_TIMEOUT(s->nameButton()->text(), sent, 10000);
        }
    }

    // Through the dialog: prefilled, at most 40 characters, Enter does not close it, "Сохранить" sends.
    void renameDialog() {
        AuthState st = holder<AuthController>().state();
        st.user->displayName = msU8("Алексей");
        holder<AuthController>().setState(st);
        Json user = Json{{"id", "u1"}, {"email", "u1@example.test"}, {"displayName", "Лёша"}};
        _w.server().answerJson("PUT", QStringLiteral("/auth/display-name"), Json{{"user", user}});
        MessagesScreen* s = opened();
        // Made before the dialog opens, so it also catches an end that comes too early; the check
        // after Enter depends on that.
        QSignalSpy ended(s, &MessagesScreen::renameEnded);
        s->nameButton()->click();
        QLineEdit* field = nullptr;
        // The assignment inside the condition runs again at each poll until the dialog has built
        // its field, and the pointer found last is used from here on.
        QTRY_VERIFY_WITH_TIMEOUT((field = test::shownChild<QLineEdit>(_w._host.get(), QStringLiteral("rename-field"))), 10000);
        QCOMPARE(field->text(), msU8("Алексей"));
        QCOMPARE(field->maxLength(), 40);
        // Asks the window for its focus widget and not the field for hasFocus(), which would also
        // need the window to be the active one.
        QTRY_COMPARE_WITH_TIMEOUT(field->window()->focusWidget(), field, 10000);
        // "Алексей" has seven letters, so the counter is already right for the prefilled text,
        // before anything is typed.
        QCOMPARE(test::shownChild<QLabel>(_w._host.get(), QStringLiteral("rename-counter"))->text(), QStringLiteral("7/40"));
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(test::shownChild<QLineEdit>(_w._host.get(), QStringLiteral("rename-field")));
        QCOMPARE(ended.count(), 0);
        field->setText(msU8(" Лёша "));
        test::shownChild<KitButton>(_w._host.get(), QStringLiteral("rename-save"))->click();
        // The signal may already have come during the click, and wait() only notices later ones,
        // so the count is looked at first.
        QVERIFY(ended.count() > 0 || ended.wait(10000));
        QTRY_COMPARE(_w.server().count("PUT", QStringLiteral("/auth/display-name")), 1);
        QCOMPARE(s->nameButton()->text(), msU8("Лёша"));
    }

    void refusedRenameShowsANotice() {
        _w.server().answerJson("PUT", QStringLiteral("/auth/display-name"),
                               Json{{"error", "name_taken"}, {"message", "Имя занято"}}, 409);
        MessagesScreen* s = opened();
        test::settle(s->applyName(msU8("Новое")));
        QCOMPARE(Notices::currentText(), msU8("Имя занято"));
        // The new world's user has no name, so the button still shows its fallback: the refused
        // name was not taken over anywhere.
        QCOMPARE(s->nameButton()->text(), msU8("Моё имя"));
    }

    // The demo tells one story: each conversation's thread ends with its last text, every
    // person has a thread, and the common chat's authors are the people of the list.
    void demoStoryHoldsTogether() {
        const Json& demo = test::demoAnswers();
        // Each conversation needs a thread whose last message has the same text and time, or the
        // preview would change as soon as the thread was opened. A missing key makes at() throw,
        // which fails the test as well.
        for (const Json& c : demo.at("GET /messages/conversations").at("conversations")) {
            const std::string id = c.at("otherUserId").get<std::string>();
            const Json& thread = demo.at("GET /messages/with/" + id);
            QVERIFY2(!thread.at("messages").empty(), id.c_str());
            QCOMPARE(thread.at("messages").back().at("text"), c.at("lastText"));
            QCOMPARE(thread.at("messages").back().at("createdAt"), c.at("lastAt"));
            QCOMPARE(thread.at("displayName"), c.at("displayName"));
        }
        QSet<QString> people;
        for (const Json& p : demo.at("GET /messages/people").at("people")) {
            const std::string id = p.at("userId").get<std::string>();
            people.insert(QString::fromStdString(id));
            QVERIFY2(demo.contains("GET /messages/with/" + id), id.c_str());
        }
        // One person's thread is empty on purpose, so the demo can also show the start of a
        // conversation. Such a person may stand among the people but not in the list of
        // conversations, where an empty thread fails above.
        QVERIFY(demo.at("GET /messages/with/u-0r01").at("messages").empty());
        // The user's own posts are skipped, as only the other authors are looked up among the
        // people. A failure prints the author's name.
        for (const Json& post : demo.at("GET /messages/community").at("posts"))
            if (!post.at("fromMe").get<bool>())
                QVERIFY2(people.contains(QString::fromStdString(post.at("userId").get<std::string>())),
                         post.at("displayName").get<std::string>().c_str());
    }

    void standsAsTheSectionPage() {
        // The page comes back without a parent, so the pointer owns it and deletes it when the
        // test ends.
        std::unique_ptr<QWidget> page(buildSectionPage(QStringLiteral("messages"), _w.context()));
        QVERIFY(qobject_cast<MessagesScreen*>(page.get()));
        QCOMPARE(page->objectName(), QStringLiteral("MessagesScreen"));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below it; QtTest
// finds the slots through that meta-object.
QUANDREL_TEST(TstMessagesScreen);
#include "tst_messages_screen.moc"
