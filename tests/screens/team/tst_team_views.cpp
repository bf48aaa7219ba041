// The team room's shared texts and colours, the text of a refused team call and opening the
// team's pages: only web pages reach the browser.
#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "platform/launcher.h"

#include "l10n/app_localizations.h"
#include "models/app_user.h"
#include "platform/notices.h"
#include "notice_host.h"
#include "platform/system_browser.h"
#include "screens/team/team_views.h"
#include "services/api_exception.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// Walks all widgets of the application instead of one window's children, so a dialog standing in a
// window of its own is found too. Name, visibility and type must all match. A hidden widget of the
// same name is passed over, and null means that none fits yet, which lets QTRY_VERIFY call this
// again until the dialog is on screen.
template <class W>
W* findShown(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
}

// A fixed moment, so the expected ages and dates do not depend on the day the tests run. Noon
// leaves room on both sides: a clock change of an hour between the two moments would still give
// the same date.
const QDateTime kTeamNow(QDate(2026, 12, 16), QTime(12, 0));  // local

class TestTeamViews final : public QObject {
    Q_OBJECT
    QList<QUrl> _opened;
    bool _browserWorks = true;
    // One host serves the whole class, and its window is the parent handed to askTeamText. It is
    // let go in cleanupTestCase, not left to the destructor of the test object.
    std::unique_ptr<test::NoticeHost> _notices;

private Q_SLOTS:
    void initTestCase() { _notices = std::make_unique<test::NoticeHost>(); }
    void cleanupTestCase() { _notices.reset(); }
    // Qt Test runs this before each data row as well, so an address or a notice left by one row
    // cannot satisfy the next.
    void init() {
        _opened.clear();
        _browserWorks = true;
        Notices::hide();
        // The address is recorded before the answer is given, so a browser that fails still counts
        // as having been asked. The lambda holds this and must not stay installed after the object
        // is gone.
        SystemBrowser::setOpener([this](const QUrl& url) {
            _opened << url;
            return _browserWorks;
        });
    }
    void cleanup() {
        // Drops the lambda that holds this. Since cleanup runs after a failed check too, the
        // language below is put back even when an English row of dayLabel stops early.
        SystemBrowser::setOpener({});
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The rows stand on both sides of each limit, and units are cut down, not rounded. The day
    // rows also go through the Russian plural forms: 1 and 21 take one form, 2 and 22 another, and
    // 5, 11, 12, 14 and 30 the third.
    void ageText_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "только что";
        QTest::newRow("60 s") << qint64(60) << "1 мин назад";
        QTest::newRow("59 min") << qint64(59 * 60) << "59 мин назад";
        QTest::newRow("60 min") << qint64(3600) << "1 ч назад";
        // 86340 seconds is one minute short of a day, so it is still told in hours, and the 59
        // minutes are dropped.
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23 ч назад";
        QTest::newRow("24 h") << qint64(86400) << "1 день назад";
        QTest::newRow("2 days") << qint64(2 * 86400) << "2 дня назад";
        QTest::newRow("5 days") << qint64(5 * 86400) << "5 дней назад";
        QTest::newRow("11 days") << qint64(11 * 86400) << "11 дней назад";
        // 12 ends in 2 like 2 and 22 but takes another form, so a rule that looked at the last
        // digit alone would fail here.
        QTest::newRow("12 days") << qint64(12 * 86400) << "12 дней назад";
        QTest::newRow("14 days") << qint64(14 * 86400) << "14 дней назад";
        QTest::newRow("21 days") << qint64(21 * 86400) << "21 день назад";
        QTest::newRow("22 days") << qint64(22 * 86400) << "22 дня назад";
        QTest::newRow("30 days") << qint64(30 * 86400) << "30 дней назад";
        // 30 days is the last age told in days. One more gives the date: 16 December less 31 days
        // is 15 November.
        QTest::newRow("31 days: the date") << qint64(31 * 86400) << "15.11.2026";
        // A negative age puts the moment after kTeamNow, as happens when two clocks disagree. It
        // reads as just now, never as a negative count.
        QTest::newRow("an hour ahead") << qint64(-3600) << "только что";
    }
    void ageText() {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The sign is turned because the column counts backwards: 59 gives a moment 59 seconds
        // before kTeamNow, and -3600 one an hour after it.
        QCOMPARE(teamAge(kTeamNow.addSecs(-secondsAgo), kTeamNow), text);
    }

    // A missing time gives an empty string for the age and the clock, but a dash for the day, so
    // the day heading keeps something to show. The last check holds the leading zeros: 9:05 must
    // read 09:05.
    void noTimeGivesEmptyTexts() {
        QCOMPARE(teamAge(std::nullopt, kTeamNow), QString());
        QCOMPARE(teamClock(std::nullopt), QString());
        QCOMPARE(feedDay(nullptr, std::nullopt, kTeamNow), QString("—"));
        QCOMPARE(teamClock(QDateTime(QDate(2026, 12, 16), QTime(9, 5))), QString("09:05"));
    }

    void dayLabel_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        // Ten minutes past midnight, so that calendar days and elapsed hours disagree. 23:55 on
        // the 15th is only fifteen minutes back and must still read as yesterday, which a rule of
        // 24 hours would get wrong.
        const QDateTime late(QDate(2026, 12, 16), QTime(0, 10));
        QTest::newRow("00:05 today") << late << QDateTime(QDate(2026, 12, 16), QTime(0, 5)) << "ru" << "Сегодня";
        QTest::newRow("23:55 yesterday, ten minutes before")
            << late << QDateTime(QDate(2026, 12, 15), QTime(23, 55)) << "ru" << "Вчера";
        QTest::newRow("two days back") << late << QDateTime(QDate(2026, 12, 14), QTime(12, 0)) << "ru" << "14.12.2026";
        // Only today and yesterday have words. A day ahead gets its date, just like one two days
        // back.
        QTest::newRow("tomorrow") << late << QDateTime(QDate(2026, 12, 17), QTime(8, 0)) << "ru" << "17.12.2026";
        QTest::newRow("today in English") << late << QDateTime(QDate(2026, 12, 16), QTime(0, 1)) << "en" << "Today";
        QTest::newRow("yesterday in English")
            << late << QDateTime(QDate(2026, 12, 15), QTime(1, 0)) << "en" << "Yesterday";
    }
    void dayLabel() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, at);
        QFETCH(QString, language);
        QFETCH(QString, label);
        // feedDay is given no widget below, so the language has to be set as the application's
        // current one first.
        AppLocalizations::setCurrentLanguage(language);
        QCOMPARE(feedDay(nullptr, at, now), label);
    }

    // The flag task picks the function under test: kindColor for true, eventColor for false. The
    // two have different fallbacks for a word they do not know, so the unknown rows differ as
    // well.
    void colours_data() {
        QTest::addColumn<bool>("task");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<uint>("colour");
        QTest::newRow("bug") << true << "баг" << uint(0xFFFF4F73);
        QTest::newRow("idea") << true << "идея" << uint(0xFFF2E35C);
        QTest::newRow("optimisation") << true << "оптимизация" << uint(0xFF45E89A);
        QTest::newRow("interface") << true << "интерфейс" << uint(0xFF9D7BFF);
        QTest::newRow("assistant") << true << "zirudorа" << uint(0xFF2EE6F0);
        // Kinds are matched with their case: the capital letter makes this an unknown kind, which
        // gets the same grey as no kind at all in noKindIsGrey.
        QTest::newRow("unknown kind") << true << "Баг" << uint(0xFFA3B0C2);
        QTest::newRow("accepted") << false << "accepted" << uint(0xFF45E89A);
        QTest::newRow("deployed") << false << "deployed" << uint(0xFF45E89A);
        QTest::newRow("rejected") << false << "rejected" << uint(0xFFFF4F73);
        QTest::newRow("review") << false << "review" << uint(0xFF9D7BFF);
        QTest::newRow("task opened") << false << "task_opened" << uint(0xFFF2E35C);
        QTest::newRow("task moved") << false << "task_moved" << uint(0xFFF2E35C);
        QTest::newRow("check") << false << "check" << uint(0xFF2EE6F0);
        QTest::newRow("unknown event") << false << "merged_somewhere" << uint(0xFFC5D0DF);
    }
    void colours() {
        QFETCH(bool, task);
        QFETCH(QString, kind);
        QFETCH(uint, colour);
        // Both sides are brought to uint because QCOMPARE wants equal types, and a mismatch is
        // then a mismatch of the whole ARGB value, alpha included.
        QCOMPARE(uint(task ? kindColor(std::optional<QString>(kind)) : eventColor(kind)), colour);
    }
    void noKindIsGrey() { QCOMPARE(uint(kindColor(std::nullopt)), uint(0xFFA3B0C2)); }

    // The hint to sign in replaces the server's message only for the code no_team_account. The
    // team's own name and address are used when the user has them; otherwise the fixed text stands
    // in.
    void refusalText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("teamName");
        QTest::addColumn<QString>("teamUrl");
        QTest::addColumn<QString>("text");
        QTest::newRow("no user") << "no_team_account" << false << "" << ""
                                 << "Сначала войдите в «Rivud» один раз — в git команды";
        // A signed-in user with an empty team name is treated just like no user, so the hint never
        // shows empty quotes.
        QTest::newRow("user without a team name")
            << "no_team_account" << true << "" << "" << "Сначала войдите в «Rivud» один раз — в git команды";
        QTest::newRow("named team with its address")
            << "no_team_account" << true << "Фарна" << "https://git.example.com/farna"
            << "Сначала войдите в «Фарна» один раз: https://git.example.com/farna";
        // Any user data is ignored here: with another code the message of the exception comes
        // through unchanged.
        QTest::newRow("another code") << "forbidden" << true << "Фарна" << "" << "Нет доступа";
    }
    void refusalText() {
        QFETCH(QString, code);
        QFETCH(bool, signedIn);
        QFETCH(QString, teamName);
        QFETCH(QString, teamUrl);
        QFETCH(QString, text);
        std::optional<AppUser> user;
        if (signedIn) {
            user = AppUser{};
            user->teamName = teamName;
            // An empty column leaves teamUrl unset, so these rows stand for a user without an
            // address and not for one with an empty address.
            if (!teamUrl.isEmpty()) user->teamUrl = teamUrl;
        }
        QCOMPARE(teamErrorText(ApiCodedException(QStringLiteral("Нет доступа"), 403, code), user), text);
        // An exception without a code keeps its own message. This is repeated in each row, so it
        // is checked with no user as well as with a named team.
        QCOMPARE(teamErrorText(ApiException(QStringLiteral("Сервер молчит"), 502), user), QString("Сервер молчит"));
    }

    // Addresses come from the server: only http and https pages go to the browser.
    void openingPages_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("browserWorks");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("notice");
        QTest::newRow("https page") << "https://git.example.com/pr/44" << true << true << "";
        QTest::newRow("http page") << "http://git.example.com/pr/44" << true << true << "";
        QTest::newRow("a file") << "file:///etc/passwd" << true << false << "Не удалось открыть file:///etc/passwd";
        QTest::newRow("a script") << "javascript:alert(1)" << true << false << "Не удалось открыть javascript:alert(1)";
        // The scheme is an allowed one, so a check of the scheme alone would let this through. The
        // missing host is what stops it.
        QTest::newRow("no host") << "https://" << true << false << "Не удалось открыть https://";
        // Here opened is true although a notice appears: the column says that the opener was
        // called, not that it succeeded.
        QTest::newRow("browser fails") << "https://git.example.com/pr/44" << false << true
                                       << "Не удалось открыть https://git.example.com/pr/44";
        // Nothing given is not a failure: neither the browser nor a notice is expected.
        QTest::newRow("nothing given") << "" << true << false << "";
    }
    void openingPages() {
        QFETCH(QString, address);
        QFETCH(bool, browserWorks);
        QFETCH(bool, opened);
        QFETCH(QString, notice);
        _browserWorks = browserWorks;
        QWidget view;
        // The empty column becomes nullopt. The checks that follow do not wait, so the opener must
        // be called and the notice set before openTeamUrl returns.
        openTeamUrl(&view, address.isEmpty() ? std::nullopt : std::optional<QString>(address));
        QCOMPARE(!_opened.isEmpty(), opened);
        if (opened) QCOMPARE(_opened.first(), QUrl(address));
        QCOMPARE(Notices::currentText(), notice);
    }

    // On the light look the two text tones are the look's own text roles.
    void lightLookText() {
        // The look is shared by the whole process, so the order matters: the light one is set
        // before teamInk is asked, and the dark one is set for the last check, where the tone's
        // own ARGB value is expected unchanged.
        AppTheme::setCurrent(AppTheme::light());
        QCOMPARE(teamInk(teamtone::primary), AppTheme::light().role(AppTheme::light().onSurface));
        QCOMPARE(teamInk(teamtone::secondary), AppTheme::light().role(AppTheme::light().onSurfaceVariant));
        AppTheme::setCurrent(AppTheme::dark());
        QCOMPARE(teamInk(teamtone::primary), QColor::fromRgba(teamtone::primary));
    }

    // The initial is one character as the reader sees it, not one QChar. The emoji is a woman, a
    // joiner and a laptop, five UTF-16 units that must stay together. The accented letter is two
    // units, and the pair is raised to a capital without losing its accent.
    void initials_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("blank") << "   " << "?";
        QTest::newRow("a word") << " анна " << "А";
        QTest::newRow("combined emoji") << QString::fromUtf8("\U0001F469\u200D\U0001F4BB Dev") << QString::fromUtf8("\U0001F469\u200D\U0001F4BB");
        QTest::newRow("accented letter") << QString::fromUtf8("e\u0301lodie") << QString::fromUtf8("E\u0301");
    }
    void initials() {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(teamInitial(name), initial);
        // The avatar must agree with the free function for the same name.
        QCOMPARE(TeamAvatar(name).initial(), initial);
    }

    // The picture shows once it has come, asked at the circle's size; a failed one leaves the initial.
    void avatarPicture() {
        // Filled by the loader through a reference. It is declared before the avatars, so it
        // outlives them.
        int askedWidth = 0;
        TeamImageLoad works = [&](QUrl, int width) -> QCoro::Task<QImage> {
            askedWidth = width;
            QImage image(64, 32, QImage::Format_ARGB32);
            image.fill(Qt::red);
            co_return image;
        };
        TeamAvatar shown(QStringLiteral("Анна"), QStringLiteral("https://img.example.test/a.png"), works);
        QTRY_VERIFY(shown.showsPicture());
        // Only a lower bound, so a larger request, say for a denser screen, passes too.
        QVERIFY(askedWidth >= 36);
        TeamImageLoad fails = [](QUrl, int) -> QCoro::Task<QImage> {
            throw std::runtime_error("not loaded");
            // Never reached, but it makes the lambda a coroutine. The exception is therefore kept
            // in the task and comes out where the task is awaited, not at the call of the loader.
            co_return QImage();
        };
        TeamAvatar failed(QStringLiteral("Анна"), QStringLiteral("https://img.example.test/b.png"), fails);
        // showsPicture is false before a load ends as well, so the waiting events are delivered
        // first, to give the failure its chance to be handled.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!failed.showsPicture());
        QCOMPARE(failed.initial(), QString("А"));
        TeamAvatar none(QStringLiteral("Анна"), std::nullopt, works);
        QVERIFY(!none.showsPicture());
    }

    // Review states match in all lower or all upper case. A mixed spelling falls back to the plain
    // review colour. An empty state here means that the item has none.
    void timelineMarks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<uint>("colour");
        QTest::newRow("approved") << "review" << "approved" << uint(0xFF45E89A);
        QTest::newRow("APPROVED") << "review" << "APPROVED" << uint(0xFF45E89A);
        QTest::newRow("Approved is no match") << "review" << "Approved" << uint(0xFF9D7BFF);
        QTest::newRow("REQUEST_CHANGES") << "review" << "REQUEST_CHANGES" << uint(0xFFF2E35C);
        QTest::newRow("commit") << "commit" << "" << uint(0xFF2EE6F0);
        QTest::newRow("status error") << "status" << "error" << uint(0xFFFF4F73);
        QTest::newRow("status pending") << "status" << "pending" << uint(0xFFF2E35C);
        QTest::newRow("status none") << "status" << "" << uint(0xFFA3B0C2);
        // The state of a comment has no say in its colour: approved does not turn it green.
        QTest::newRow("comment") << "comment" << "approved" << uint(0xFFC5D0DF);
    }
    void timelineMarks() {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(uint, colour);
        TimelineItem item;
        item.kind = kind;
        if (!state.isEmpty()) item.state = state;
        QCOMPARE(uint(timelineColor(item)), colour);
        QVERIFY(!timelineIcon(item).isEmpty());
    }

    // A commit whose body is only blanks shows no body; one with lines shows the first alone.
    void timelineBodies() {
        TimelineItem blank;
        blank.kind = QStringLiteral("commit");
        blank.body = QStringLiteral("   \n  ");
        TimelineItem commit;
        commit.kind = QStringLiteral("commit");
        commit.body = QStringLiteral("Стены заказов\n\nподробности");
        TimelineItem pipeline;
        pipeline.kind = QStringLiteral("status");
        // Of the three items only the second can give a body, since the first is blank and the
        // third has none.
        TeamTimeline view({blank, commit, pipeline}, kTeamNow);
        QStringList bodies;
        for (auto* l : view.findChildren<QLabel*>("team-timeline-body")) bodies << l->text();
        QCOMPARE(bodies, QStringList{"Стены заказов"});
        QStringList authors;
        for (auto* l : view.findChildren<QLabel*>("team-timeline-author")) authors << l->text();
        // The last author label belongs to the status item. No author was set on it, so the name
        // comes from its kind.
        QCOMPARE(authors.last(), QString("Конвейер"));
        TeamTimeline none({}, kTeamNow);
        QCOMPARE(none.findChild<QLabel*>("team-timeline-empty")->text(), QString("Пока никто ничего не написал"));
    }

    void pills() {
        int picked = -1;
        // Each entry is a value, a label and a count, and the 2 after the list is the chosen
        // value, hence the pill checked below. A count of 0 is not shown, while 4 is.
        TeamPills row({{1, "А", 0}, {2, "Б", 4}, {3, "В", std::nullopt}}, 2, [&](int v) { picked = v; }, teamtone::cyan);
        QVERIFY(!row.pill("А")->showsCount());
        QVERIFY(row.pill("Б")->showsCount());
        QVERIFY(row.pill("Б")->isChecked());
        QVERIFY(!row.pill("В")->isChecked());
        row.show();
        QTest::mouseClick(row.pill("В"), Qt::LeftButton);
        // The callback gets the value of the pill, 3, and not its place in the row, which would be
        // 2.
        QCOMPARE(picked, 3);
    }

    // A refused send keeps the text; two presses while one runs send once.
    void replyBox() {
        int sends = 0;
        bool answer = false;
        // A public signal: awaiting one that carries Qt's private tag binds a null reference.
        std::unique_ptr<QAction> gate = std::make_unique<QAction>();
        // The callback stops at the gate, so the test decides when a send ends. It reads answer by
        // reference only after it goes on, and so gives whatever the test has set by then.
        TeamReplyBox box([&](QString) -> QCoro::Task<bool> {
            ++sends;
            auto fired = qCoro(gate.get(), &QAction::triggered);
            co_await std::move(fired);
            co_return answer;
        });
        box.field()->setPlainText("  ответ  ");
        launch(box.send());
        // The first send is still held at the gate, so this one must turn back without reaching
        // the callback.
        launch(box.send());
        QVERIFY(box.busy());
        QCOMPARE(sends, 1);
        gate->trigger();
        QTRY_VERIFY(!box.busy());
        // The text stays exactly as typed, with its outer blanks.
        QCOMPARE(box.field()->toPlainText(), QString("  ответ  "));
        answer = true;
        launch(box.send());
        // The trigger must come after the send has reached the gate. A signal fired earlier would
        // be lost and the send would wait on.
        gate->trigger();
        QTRY_VERIFY(box.field()->toPlainText().isEmpty());
        QCOMPARE(sends, 2);
        // Blanks alone are not sent, so the count stays at 2.
        box.field()->setPlainText("   ");
        launch(box.send());
        QCOMPARE(sends, 2);
    }

    // Required: a single letter stays; two letters close. Not required: empty closes with "".
    void textDialog_data() {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("firstCloses");
        // The length is taken without the outer blanks: this is three characters but one letter,
        // too short for a required text.
        QTest::newRow("required, one letter") << true << " я " << false;
        QTest::newRow("required, two letters") << true << " да " << true;
        QTest::newRow("optional, empty") << false << "  " << true;
    }
    void textDialog() {
        QFETCH(bool, required);
        QFETCH(QString, first);
        QFETCH(bool, firstCloses);
        std::optional<QString> answer;
        bool done = false;
        // Kept in a named variable because the coroutine reads its captures from the lambda
        // object, which has to live until the dialog has closed. The flag done tells an open
        // dialog from a closed one, which an unset answer could not.
        const auto asking = [&]() -> QCoro::Task<> {
            auto dialog = askTeamText(_notices->window(), Text{"Ок", "Ok"}, Text{"Текст", "Text"}, QStringLiteral("Заголовок"),
                                      false, std::nullopt, required);
            answer = co_await std::move(dialog);
            done = true;
        };
        launch(asking());
        QTRY_VERIFY(findShown<QPlainTextEdit>("team-dialog-text"));
        findShown<QPlainTextEdit>("team-dialog-text")->setPlainText(first);
        QTest::mouseClick(findShown<QAbstractButton>("team-dialog-ok"), Qt::LeftButton);
        if (firstCloses) {
            QTRY_VERIFY(done);
        } else {
            QTRY_VERIFY(findShown<QLabel>("team-dialog-error"));
            QCOMPARE(findShown<QLabel>("team-dialog-error")->text(), QString("Напишите хотя бы пару слов"));
            QVERIFY(!done);
            // The refused dialog stays open and takes a second try. Two letters are enough.
            findShown<QPlainTextEdit>("team-dialog-text")->setPlainText("ок");
            QTest::mouseClick(findShown<QAbstractButton>("team-dialog-ok"), Qt::LeftButton);
            QTRY_VERIFY(done);
        }
        QVERIFY(answer);
        // The answer comes back trimmed: " да " gives "да", and two blanks give an empty string
        // that is still an answer.
        QCOMPARE(*answer, firstCloses ? first.trimmed() : QString("ок"));
    }
};

}  // namespace

// The class is declared in a .cpp file, so the moc output must be included after it.
QUANDREL_TEST(TestTeamViews);
#include "tst_team_views.moc"
