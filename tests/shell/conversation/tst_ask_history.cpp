// The ask history in the preferences store, the turns kept in the server's copy, the watch on
// the next question after a dislike, screenshot questions, notices and the phishing card, with a
// conversation host over the loopback fake server.
#include <QtTest>

#include <QTemporaryDir>

#include "conversation_fixture.h"
#include "network_wait.h"
#include "shell/live/live_fixture.h"
#include "platform/file_picker.h"
#include "test_registry.h"
#include "utils/strings.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The PNG signature takes the first 8 bytes and 'x' fills the rest, so 100 gives 8 + 92 bytes. The
// array comes out at exactly the asked size, which the 5 MiB boundary rows and the sent-body check
// in attachShot depend on. A size under 8 returns a cut signature.
QByteArray historyShotBytes(qsizetype size) {
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    if (size < b.size()) return b.left(size);
    b.append(QByteArray(size - b.size(), 'x'));
    return b;
}

// Builds an answer entry that carries its question. The dislike, follow-up and turn id tests use
// it where the thread must hold an answer, as opposed to an OracleEntry::asked entry with the same
// words.
OracleEntryPtr historyAskedCard(const QString& question) {
    IntentAnswer card;
    card.title = QStringLiteral("Баланс");
    auto e = OracleEntry::answer(card);
    e->setQuestion(question);
    return e;
}

}  // namespace

// Each test acts through history() and then looks at what it left behind: the preferences store,
// the requests the fake server recorded, the entries of _thread, or the input, toasts and flags of
// the host. QtTest runs init() and cleanup() around each data row as well, so no row sees the
// history or thread of the one before it.
class TstAskHistory final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    // The host is made from raw pointers to this thread and to _f.live, so both have to outlive
    // it. Members are destroyed in reverse order of declaration, which keeps that true even when
    // cleanup() has not run.
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<TestConversationHost> _host;
    QTemporaryDir _dir;
    // The result of the next file dialog: a path, nullopt for a cancelled dialog, or "!fail" to
    // make the dialog throw. The picker reads it when called, so a test sets it just before
    // attachShot().
    std::optional<QString> _picked;

    FakeServer& server() { return _f.server(); }
    AskHistory& history() { return _host->history(); }
    Preferences& prefs() { return _f.scope->scope->get<Preferences>(); }
    // The QFile closes and flushes as it leaves scope, so the bytes are on disk by the time the
    // caller uses the path.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = _dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return path;
        f.write(bytes);
        return path;
    }
    Json lastBody(const char* path) {
        for (auto it = server().requests().rbegin(); it != server().requests().rend(); ++it)
            if (it->path == QString::fromLatin1(path)) return it->json();
        return Json();
    }

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        // The picker captures this and stays installed between tests, so cleanupTestCase() has to
        // take it out before the test object goes away.
        FilePicker::setPickerForTests([this]() -> QCoro::Task<std::optional<QString>> {
            // The lambda is a coroutine because of its co_return, so this exception is not thrown
            // at the call. It is kept in the task and reaches the code that awaits the picker.
            if (_picked && *_picked == QLatin1String("!fail")) throw std::runtime_error("no dialog");
            co_return _picked;
        });
    }
    void cleanupTestCase() { FilePicker::setPickerForTests({}); }
    // _f.fresh() comes first because the host is built from the live object it sets up, and the
    // thread has to exist before the host that points to it.
    void init() {
        _f.fresh();
        _thread = std::make_unique<OracleThread>();
        _host = TestConversationHost::make(_f.live.get(), _thread.get());
        // A fixed clock makes the time limits exact: a test subtracts 600 or 601 seconds from it,
        // and the time the test itself takes cannot push a row over the boundary.
        _host->clock = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
        // Without this, a file picked in one row would still be picked in the next one, including
        // a row that stands for a cancelled dialog.
        _picked.reset();
    }
    // Takes things down in the reverse order of init(): the host first, as it points into the
    // thread and the live fixture.
    void cleanup() {
        _host.reset();
        _thread.reset();
        _f.done();
    }

    void historyKeyPerUser() {
        QCOMPARE(history().historyKey(), QStringLiteral("ask.history.u1"));
        OracleThread other;
        // The nullopt in the last argument makes a host without a user, and its key ends in "-"
        // where the user id would stand. The default host belongs to u1.
        auto nobody = TestConversationHost::make(_f.live.get(), &other, {}, std::nullopt);
        QCOMPARE(nobody->history().historyKey(), QStringLiteral("ask.history.-"));
    }

    void remember_data() {
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("expected");
        // The list is newest first and compares without case. The three questions give [сколько
        // денег], then [продажи, сколько денег], then [Сколько денег, продажи]: the repeat moves
        // to the front in its latest spelling.
        QTest::newRow("new spelling replaces the old one, first")
            << QStringList{"сколько денег", "продажи", "Сколько денег"} << QStringList{"Сколько денег", "продажи"};
        QTest::newRow("trimmed") << QStringList{"  баланс  "} << QStringList{"баланс"};
        QTest::newRow("blank is not kept") << QStringList{"a1", "   "} << QStringList{"a1"};
        QStringList thirteen;
        for (int i = 1; i <= 13; ++i) thirteen << QStringLiteral("вопрос %1").arg(i);
        // The limit is 12. After questions 1 to 13 the expected list runs from 13 down to 2, so
        // the first one asked is the one that falls out.
        QStringList kept;
        for (int i = 13; i >= 2; --i) kept << QStringLiteral("вопрос %1").arg(i);
        QTest::newRow("thirteenth drops the oldest") << thirteen << kept;
    }
    void remember() {
        QFETCH(QStringList, asked);
        QFETCH(QStringList, expected);
        for (const QString& q : asked) history().remember(q);
        QCOMPARE(history().items(), expected);
        // A missing key is read as an empty list, so a history that was never written shows up as
        // a plain difference from the expected list.
        QCOMPARE(prefs().stringList(QStringLiteral("ask.history.u1")).value_or(QStringList{}), expected);
        // Another view of the same user reads it back.
        OracleThread other;
        auto again = TestConversationHost::make(_f.live.get(), &other);
        again->history().loadHistory();
        QCOMPARE(again->history().items(), expected);
    }

    void loadHistory_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("value");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("expected");
        // The rows that expect "было" show that the load left the list in memory alone. It is the
        // value loadHistory() seeds, and it appears in none of the stored lists.
        QTest::newRow("nothing stored keeps the history") << false << QStringList{} << true << QStringList{"было"};
        QTest::newRow("closed view keeps the history") << true << QStringList{"a"} << false << QStringList{"было"};
        QTest::newRow("stored list") << true << QStringList{"a", "b"} << true << QStringList{"a", "b"};
        QStringList many;
        for (int i = 0; i < 20; ++i) many << QStringLiteral("q%1").arg(i);
        // Of q0 to q19 the first twelve stay, q0 to q11. The stored list is newest first, so
        // cutting the tail loses the oldest questions.
        QTest::newRow("an overlong list is cut") << true << many << true << many.mid(0, 12);
        // "a" repeats "A" without regard to case, and here the earlier one wins because it is the
        // newer question. In remember() it is the later call that wins, for the same reason.
        QTest::newRow("repeats and blanks are dropped") << true << QStringList{"A", " ", "a", "b"} << true << QStringList{"A", "b"};
    }
    void loadHistory() {
        QFETCH(bool, stored);
        QFETCH(QStringList, value);
        QFETCH(bool, shown);
        QFETCH(QStringList, expected);
        // The seed goes in before the key is set or removed, so the stored state the load meets is
        // the one the row describes, whatever replace() does with the store.
        history().replace({QStringLiteral("было")});
        if (stored) prefs().setStringList(QStringLiteral("ask.history.u1"), value);
        else prefs().remove(QStringLiteral("ask.history.u1"));
        _host->isShown = shown;
        history().loadHistory();
        QCOMPARE(history().items(), expected);
    }

    void unreadableHistoryIsEmpty() {
        // The key is written as a single string, while the history keeps a string list under it.
        // The load has to come through that and end with no items.
        prefs().setString(QStringLiteral("ask.history.u1"), QString());
        history().loadHistory();
        QVERIFY(history().items().isEmpty());
    }

    void signOutWipesEveryUsersHistory() {
        history().remember(QStringLiteral("баланс"));
        // This list is written straight to the store because the host's user is u1. The wipe goes
        // by key, so the history kept without a user has to disappear along with that of u1.
        prefs().setStringList(QStringLiteral("ask.history.-"), {QStringLiteral("продажи")});
        QVERIFY(LastFigures::isWipedAtSignOut(history().historyKey()));
        // The wipe runs through LastFigures, which decides by isWipedAtSignOut() on the key. A
        // history key that it did not recognise would outlive the sign-out.
        QVERIFY(settle(_f.scope->scope->get<LastFigures>().clear()).ok());
        QVERIFY(!prefs().stringList(QStringLiteral("ask.history.u1")));
        QVERIFY(!prefs().stringList(QStringLiteral("ask.history.-")));
    }

    void keptTurnCuts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("understood");
        QTest::addColumn<int>("textSent");
        QTest::addColumn<int>("titleSent");  // -1: absent
        QTest::addColumn<bool>("cardSent");
        // This character takes 4 bytes in UTF-8 but two UTF-16 units in a QString, and the limits
        // count units. A cut between the two halves would leave a lone surrogate.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("long text cut to 2000") << QString(2500, 'a') << "T" << "{}" << true << 2000 << 1 << true;
        // A card over the limit is left out whole, unlike text and title, which are shortened.
        // 2000 characters still go, 2001 do not.
        QTest::newRow("card of 2001 left out") << "текст" << "T" << QString(2001, 'c') << false << 5 << 1 << false;
        QTest::newRow("card of 2000 kept") << "текст" << "" << QString(2000, 'c') << false << 5 << -1 << true;
        QTest::newRow("long title cut to 200") << "x" << QString(300, 't') << "" << false << 1 << 200 << false;
        // 1999 + 2 units make 2001, one over the limit. A cut at 2000 would fall inside the pair,
        // so the whole character goes and 1999 units are sent. In the title row 199 + 2 + 1 = 202
        // is cut to 199 in the same way.
        QTest::newRow("no pair split at the text cut") << QString(1999, 'a') + emoji << "" << "" << false << 1999 << -1 << false;
        QTest::newRow("no pair split at the title cut") << "x" << QString(199, 't') + emoji + "t" << "" << false << 1 << 199 << false;
    }
    void keptTurnCuts() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, card);
        QFETCH(bool, understood);
        QFETCH(int, textSent);
        QFETCH(int, titleSent);
        QFETCH(bool, cardSent);
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        KeepTurnOptions options;
        // An empty column leaves the option unset. That is what makes the field absent from the
        // body, which titleSent shows as -1 and cardSent as false.
        if (!card.isEmpty()) options.card = card;
        if (!title.isEmpty()) options.title = title;
        options.understood = understood;
        history().keepTurn(QStringLiteral("dorudod"), text, options);
        // keepTurn() gives nothing to wait on, so the test polls until the request has arrived.
        // Reading last() before that could find no request at all.
        QTRY_COMPARE(server().count("POST", "/oracle/thread"), 1);
        const Json body = server().last().json();
        QCOMPARE(QString::fromStdString(body["role"].get<std::string>()), QStringLiteral("dorudod"));
        QCOMPARE(int(toQString(body["text"]).size()), textSent);
        QCOMPARE(body.contains("title") ? int(toQString(body["title"]).size()) : -1, titleSent);
        QCOMPARE(body.contains("card"), cardSent);
        // The field is sent only when true. A turn that was not understood has no "understood"
        // key, rather than one set to false.
        QCOMPARE(body.contains("understood"), understood);
        if (understood) QVERIFY(body["understood"].get<bool>());
    }

    void blankTurnIsNotSent() {
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        KeepTurnOptions options;
        options.title = QStringLiteral("  ");
        history().keepTurn(QStringLiteral("user"), QStringLiteral(" \n "), options);
        // A marker turn after it is the first to arrive.
        history().keepTurn(QStringLiteral("user"), QStringLiteral("метка"));
        // That something is not sent cannot be waited for directly. Had the blank turn gone out,
        // it would be the request counted here, or the count would pass 1, and one of the two
        // checks would fail.
        QTRY_COMPARE(server().count("POST", "/oracle/thread"), 1);
        QCOMPARE(toQString(server().last().json()["text"]), QStringLiteral("метка"));
    }

    // No entry is passed to keepTurn(), so the id has to find its place by the words. Two asked
    // entries hold the same question with an answer between them, and the one appended last
    // receives the id.
    void turnIdGoesToTheNewerAsked() {
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t7"}});
        auto older = OracleEntry::asked(QStringLiteral("баланс"));
        auto newer = OracleEntry::asked(QStringLiteral("баланс"));
        _thread->append(older);
        _thread->append(historyAskedCard(QStringLiteral("баланс")));
        _thread->append(newer);
        history().keepTurn(QStringLiteral("user"), QStringLiteral("баланс"));
        QTRY_COMPARE(OracleThread::turnIds(*newer), QStringList{"t7"});
        QVERIFY(OracleThread::turnIds(*older).isEmpty());
    }

    void turnIdGoesToTheGivenEntry() {
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t8"}});
        auto answer = historyAskedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        KeepTurnOptions options;
        // With an entry given, the words do not matter: the kept text is "ответ" while the entry's
        // question is "баланс", so a search by text could not have led here.
        options.entry = answer;
        history().keepTurn(QStringLiteral("dorudod"), QStringLiteral("ответ"), options);
        QTRY_COMPARE(OracleThread::turnIds(*answer), QStringList{"t8"});
    }

    void failedTurnLeavesNoId() {
        server().answer("POST", "/oracle/thread", Reply::empty(500));
        auto asked = OracleEntry::asked(QStringLiteral("баланс"));
        _thread->append(asked);
        history().keepTurn(QStringLiteral("user"), QStringLiteral("баланс"));
        QTRY_COMPARE(server().count("POST", "/oracle/thread"), 1);
        // The count reaches 1 when the request arrives, which is before the client has handled the
        // reply. The 500 has to get through first, or the check for no ids would pass without
        // proving anything.
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(OracleThread::turnIds(*asked).isEmpty());
    }

    // The watch on the next question: (minutes since the dislike, the new question) → rephrase?
    void rephraseAfterDislike_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("rephrase");
        // The limit includes its last second: 600 s after the dislike still counts as a rephrase,
        // 601 s does not.
        QTest::newRow("10 minutes after") << 600 << "сколько на балансе" << true;
        QTest::newRow("10 minutes and a second after") << 601 << "сколько на балансе" << false;
        // Case and spacing are ignored, so "  Мой   БАЛАНС " equals the disliked question "мой
        // баланс". Asking the same thing again is no rephrase, even a minute later.
        QTest::newRow("same lesson words") << 60 << "  Мой   БАЛАНС " << false;
        QTest::newRow("other words at once") << 0 << "деньги на маркете" << true;
    }
    void rephraseAfterDislike() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, question);
        QFETCH(bool, rephrase);
        auto disliked = historyAskedCard(QStringLiteral("мой баланс"));
        _thread->append(disliked);
        _thread->lastDislike = LastDislike{_host->clock->addSecs(-secondsAgo), disliked};
        // A leftover rephrase is planted so that both outcomes are visible: it has to be replaced
        // by the new question when the row expects a rephrase and cleared when it does not.
        _thread->rephrase = Rephrase{disliked, QStringLiteral("старый")};
        history().noteAsked(question);
        QCOMPARE(_host->flags().asks, 1);
        // The dislike is used up by the first question after it, whichever way the row goes. A
        // second question cannot be taken for its rephrase.
        QVERIFY(!_thread->lastDislike);
        QCOMPARE(bool(_thread->rephrase), rephrase);
        if (rephrase) {
            QCOMPARE(_thread->rephrase->entry, disliked);
            QCOMPARE(_thread->rephrase->question, question);
        }
    }

    void noDislikeClearsRephrase() {
        // There is no lastDislike here, so noteAsked() has nothing to tie a rephrase to and must
        // drop the old one. Both questions are still counted in asks.
        _thread->rephrase = Rephrase{historyAskedCard(QStringLiteral("x")), QStringLiteral("y")};
        history().noteAsked(QStringLiteral("что-то"));
        history().noteAsked(QStringLiteral("ещё"));
        QCOMPARE(_host->flags().asks, 2);
        QVERIFY(!_thread->rephrase);
    }

    // The next question after a rephrase's answer: (minutes since, follows up?) → learned?
    void followUpTeaches_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("learns");
        // 1800 s is 30 minutes and still inside the window, while 1801 s is outside. The last row
        // is well within the time at 60 s, so there it is the wording alone that prevents
        // learning.
        QTest::newRow("follow-up within 30 minutes") << 1800 << "а за неделю?" << 1;
        QTest::newRow("follow-up after 30 minutes") << 1801 << "а за неделю?" << 0;
        QTest::newRow("a new topic") << 60 << "какие сделки сейчас лучшие на маркете и почему именно они" << 0;
    }
    void followUpTeaches() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, question);
        QFETCH(int, learns);
        server().answerJson("POST", "/oracle/feedback/f1/learn", Json{{"learned", false}});
        auto answer = historyAskedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        // "f1" is the feedback id, and it comes back in the path of the learn request. The
        // answer's time is set back from the fixed clock by the row's seconds.
        _thread->rephraseAnswer = RephraseAnswer{answer, _host->clock->addSecs(-secondsAgo), QStringLiteral("f1"), nullptr};
        history().noteAsked(question);
        // The remembered answer is cleared even when nothing is learned, so only the next question
        // can count as its follow-up.
        QVERIFY(!_thread->rephraseAnswer);
        if (learns) {
            QTRY_COMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 1);
            QCOMPARE(toQString(server().last().json()["signal"]), QStringLiteral("followup"));
        } else {
            // A count of 0 taken straight away could simply be too early. Requests under way are
            // let through first, so a learn request sent by mistake would be seen.
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 0);
        }
    }

    // Screenshots: (file bytes, server answer) → input, notices, what was sent.
    void attachShot_data() {
        QTest::addColumn<QString>("file");  // "" cancel, "!fail" the dialog fails, "-" a missing file
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("sent");
        // In a raw string the \n stays a backslash and an n. It becomes a line break only when the
        // JSON is parsed.
        const QByteArray ok = R"({"question":"сколько стоит AK-47 | Redline","skins":["AK-47 | Redline"],"text":"AK-47 | Redline\nFT"})";
        const QString twoSkins = QString::fromUtf8("Со снимка — скины: A, B. Допишите вопрос и отправьте");
        // The limit is inclusive: 5 * 1024 * 1024 = 5242880 bytes are sent, and the next row with
        // 5242881 is refused before any request.
        QTest::newRow("exactly 5 MiB is read") << "shot.png" << historyShotBytes(5 * 1024 * 1024) << ok
                                                << "сколько стоит AK-47 | Redline"
                                                << QStringList{QString::fromUtf8("Со снимка — скин: AK-47 | Redline. Допишите вопрос и отправьте")} << 1;
        QTest::newRow("one byte more is refused") << "big.png" << historyShotBytes(5 * 1024 * 1024 + 1) << ok << ""
                                                   << QStringList{QString::fromUtf8("Снимок больше 5 МБ — уменьшите его")} << 0;
        QTest::newRow("empty file") << "empty.png" << QByteArray() << ok << ""
                                    << QStringList{QString::fromUtf8("Файл пустой — выберите снимок экрана")} << 0;
        // The name ends in .png, yet the file is refused, so the decision rests on its bytes.
        QTest::newRow("not an image") << "notes.png" << QByteArray("просто текст, не картинка") << ok << ""
                                      << QStringList{QString::fromUtf8("Это не картинка — выберите снимок экрана (PNG, JPEG, WebP, GIF или BMP)")} << 0;
        QTest::newRow("missing file") << "-" << QByteArray() << ok << ""
                                      << QStringList{QString::fromUtf8("Снимок не удалось прочитать — попробуйте ещё раз")} << 0;
        QTest::newRow("cancelled") << "" << QByteArray() << ok << "" << QStringList{} << 0;
        QTest::newRow("the dialog fails") << "!fail" << QByteArray() << ok << ""
                                          << QStringList{QString::fromUtf8("Не получилось открыть выбор файла")} << 0;
        // A single line of text becomes the input, trimmed, and no skin notice appears even though
        // a skin came with it. The next row has two lines and does get the notice.
        QTest::newRow("question missing, one line of text") << "a.png" << historyShotBytes(100)
                                                            << QByteArray(R"({"skins":["AK"],"text":"  AK-47 | Redline  "})")
                                                            << "AK-47 | Redline" << QStringList{} << 1;
        QTest::newRow("question missing, lines of text with skins") << "b.png" << historyShotBytes(100)
                                                                    << QByteArray(R"({"skins":["A","B"],"text":"A\nB"})")
                                                                    << "A\nB" << QStringList{twoSkins} << 1;
        QTest::newRow("no skin, no notice") << "c.png" << historyShotBytes(100) << QByteArray(R"({"question":"что это","text":"x"})")
                                            << "что это" << QStringList{} << 1;
        // A blank question counts as missing, the number in skins is not a name and the text is
        // empty, so nothing is left to put in the input. The picture was still sent once.
        QTest::newRow("nothing read") << "d.png" << historyShotBytes(100) << QByteArray(R"({"question":" ","skins":[1],"text":""})")
                                      << "" << QStringList{QString::fromUtf8("На снимке не нашлось текста")} << 1;
        QTest::newRow("skins that are no texts are dropped") << "e.png" << historyShotBytes(100)
                                                             << QByteArray(R"({"question":"цена","skins":[1,null],"text":"z"})")
                                                             << "цена" << QStringList{} << 1;
        // Empty answer bytes make the fake server reply 500. The "*" accepts whatever single
        // notice comes, as long as it is not empty.
        QTest::newRow("server fails") << "f.png" << historyShotBytes(100) << QByteArray() << "" << QStringList{QStringLiteral("*")} << 1;
    }
    void attachShot() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, answer);
        QFETCH(QString, input);
        QFETCH(QStringList, toasts);
        QFETCH(int, sent);
        if (answer.isEmpty()) server().answer("POST", "/oracle/screenshot", Reply::empty(500));
        else server().answer("POST", "/oracle/screenshot", Reply::raw(answer, 200, "application/json"));
        // The special names have to be handled before the last branch, which would otherwise write
        // a real file called "-" or "!fail" and hand over its path.
        if (file == QLatin1String("-")) _picked = _dir.filePath(QStringLiteral("nowhere.png"));
        else if (file.isEmpty()) _picked.reset();
        else if (file == QLatin1String("!fail")) _picked = file;
        else _picked = writeFile(file, bytes);
        const auto out = settle(history().attachShot());
        // The task ends without an exception even when the dialog throws or the server fails. The
        // user learns of it through a notice.
        QVERIFY(out.ok());
        QCOMPARE(_host->input, input);
        QTRY_COMPARE(server().count("POST", "/oracle/screenshot"), sent);
        // The sizes match exactly, so the file's bytes are the whole body, with no form wrapper
        // around them.
        if (sent) QCOMPARE(server().last().body.size(), bytes.size());
        if (toasts == QStringList{QStringLiteral("*")}) {
            QCOMPARE(_host->toasts.size(), 1);
            QVERIFY(!_host->toasts.first().isEmpty());
        } else {
            QCOMPARE(_host->toasts, toasts);
        }
        // The flag has to come down on every outcome, failures and a cancelled dialog included.
        // Left up, it would block the next screenshot, as shotWhileShootingDoesNothing() shows.
        QVERIFY(!_host->flags().shooting);
    }

    void shotWhileShootingDoesNothing() {
        _host->flags().shooting = true;
        // The file is a valid picture, so the flag is the one thing that keeps it from being sent.
        _picked = writeFile(QStringLiteral("s.png"), historyShotBytes(100));
        QVERIFY(settle(history().attachShot()).ok());
        QCOMPARE(server().count("POST", "/oracle/screenshot"), 0);
        QVERIFY(_host->toasts.isEmpty());
    }

    void shotAnswerAfterTheViewClosed() {
        server().answer("POST", "/oracle/screenshot",
                        Reply::raw(R"({"question":"цена","skins":["A"],"text":"x"})", 200, "application/json").after(100));
        _picked = writeFile(QStringLiteral("s.png"), historyShotBytes(100));
        auto out = start(history().attachShot());
        // Waiting for the flag makes sure the view closes while the screenshot is being handled,
        // not before the task has begun. The delayed reply leaves time for that.
        QTRY_VERIFY(_host->flags().shooting);
        _host->isShown = false;
        QTRY_VERIFY(out->done);
        // The reply has both a question and a skin, which would fill the input and raise a notice
        // in an open view. A closed one takes neither.
        QVERIFY(_host->input.isEmpty());
        QVERIFY(_host->toasts.isEmpty());
    }

    void noticeTime_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ms");
        // The time has two steps and does not grow with the length: up to and including 70
        // characters it is 3 s, from 71 on it is 9 s.
        QTest::newRow("70 characters") << 70 << 3000;
        QTest::newRow("71 characters") << 71 << 9000;
        QTest::newRow("short") << 5 << 3000;
    }
    void noticeTime() {
        QFETCH(int, length);
        QFETCH(int, ms);
        QCOMPARE(int(AskHistory::noticeTime(QString(length, 'x')).count()), ms);
    }

    // A notice raised while the view is closed is not added to the host's list, so "раз" stays the
    // only one.
    void toastOnlyWhileShown() {
        history().toast(QStringLiteral("раз"));
        _host->isShown = false;
        history().toast(QStringLiteral("два"));
        QCOMPARE(_host->toasts, QStringList{"раз"});
    }

    void phishingCard() {
        const QString warning = QString::fromUtf8("⚠ Осторожно, похоже на фишинг: steamcomrnunity.com");
        // The card is made by a static call from the warning alone. The warning becomes the lead
        // line word for word, followed by two numbered steps and a button that opens the settings.
        const IntentAnswer card = AskHistory::phishingCard(warning);
        QCOMPARE(card.title, QString::fromUtf8("Это не тот сайт"));
        QCOMPARE(card.glyph, QStringLiteral("health"));
        QCOMPARE(card.accent, QRgb(0xFFF2E35C));
        QVERIFY(!card.section);
        QVERIFY(!card.notUnderstood);
        QCOMPARE(card.basis, AnswerBasis::reasoned);
        // QCOMPARE leaves the test on a mismatch, so the size is checked before lines are taken by
        // index. After that std::get throws if a line is of another kind.
        QCOMPARE(card.lines.size(), 3);
        QCOMPARE(std::get<LeadLine>(card.lines.at(0)).text, warning);
        QCOMPARE(std::get<StepLine>(card.lines.at(1)).number, 1);
        QVERIFY(std::get<StepLine>(card.lines.at(1)).text.startsWith(QString::fromUtf8("Не входите по этой ссылке")));
        QCOMPARE(std::get<StepLine>(card.lines.at(2)).number, 2);
        QVERIFY(std::get<StepLine>(card.lines.at(2)).text.endsWith(QString::fromUtf8("«Выйти на всех устройствах».")));
        QCOMPARE(card.steps.size(), 1);
        QCOMPARE(card.steps.first().label, QString::fromUtf8("Настройки"));
        QCOMPARE(card.steps.first().open.value_or(QString()), QStringLiteral("settings"));
        QVERIFY(card.steps.first().primary);
    }
};

QUANDREL_TEST(TstAskHistory);
#include "tst_ask_history.moc"
