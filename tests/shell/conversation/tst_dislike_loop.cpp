// Ratings, dislike reasons, typed corrections, the learning that follows a confirmed rephrase,
// and the lesson readers, with a conversation host over the loopback fake server.
#include <QtTest>

#include "conversation_fixture.h"
#include "network_wait.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "widgets/kit/kit_pieces.h"
#include "shell/live/live_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Builds an answer card as the rules would leave it: one line of text, the question typed, and the
// layer. With rulesAsked left out the question itself stands in, so a card without any rules text
// can't be made here; the feedback test passes blanks instead.
OracleEntryPtr loopJudgedCard(const QString& question, const QString& layer = QStringLiteral("rules"),
                         std::optional<QString> rulesAsked = std::nullopt) {
    IntentAnswer card;
    card.title = QStringLiteral("Баланс");
    card.lines = {QStringLiteral("На маркете 1 000 ₽")};
    auto e = OracleEntry::answer(card);
    e->setQuestion(question);
    e->setLayer(layer);
    // Both branches of the conditional need one type, hence the explicit optional around the
    // question.
    e->setRulesAsked(rulesAsked ? rulesAsked : std::optional<QString>(question));
    return e;
}

// A model reply is a plain said entry with the model mark. No layer is set here, yet the feedback
// test expects "model" in the body, so that value must come from the code under test.
OracleEntryPtr loopModelReply(const QString& question, const QString& said) {
    auto e = OracleEntry::said(said);
    e->setQuestion(question);
    e->setModel(true);
    return e;
}

// Turns a missing key into "-", the same mark the data tables use for "not sent", so one
// comparison covers both a value and its absence. A null Json, which bodyOf gives when nothing
// matched, also reads as "-".
QString loopKeyOf(const Json& body, const char* key) { return body.contains(key) ? toQString(body[key]) : QStringLiteral("-"); }

}  // namespace

// Each test gets a fresh fake server, an entry thread and a host, then drives the dislike loop
// directly and checks two things: the state left on the entry or thread, and the requests that
// reached the server. The thread fields lastDislike, rephrase and rephraseAnswer are the steps of
// one path, from a dislike through the question asked again to the answer that may teach a lesson.
class TstDislikeLoop final : public QObject {
    Q_OBJECT

    LiveFixture _f;
    // Owned here and handed to the host as a raw pointer, so it has to outlive the host.
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<TestConversationHost> _host;

    FakeServer& server() { return _f.server(); }
    DislikeLoop& loop() { return _host->feedback(); }
    // Walks the recorded requests from the newest, so a path requested twice yields its latest
    // body. The path is compared as recorded, with its percent-encoding, and the method is not
    // looked at.
    Json bodyOf(const QString& path) {
        for (auto it = server().requests().rbegin(); it != server().requests().rend(); ++it)
            if (it->path == path) return it->json();
        return Json();
    }
    // A rephrase's rules answer waiting for a sign that it was right.
    OracleEntryPtr pendingLesson(int secondsAgo) {
        // Sets up by hand the state that a confirmed rephrase leaves behind, so a test can start
        // at the learning step. The time is counted back from the fixed clock: 1800 gives an
        // answer exactly 30 minutes old. The null at the end is the link, meaning there is no
        // rephrase report to wait for.
        auto answer = loopJudgedCard(QStringLiteral("сколько на балансе"));
        _thread->append(answer);
        _thread->rephraseAnswer = RephraseAnswer{answer, _host->clock->addSecs(-secondsAgo), QStringLiteral("f1"), nullptr};
        return answer;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // The fixture comes first because the host is built from its live object and from the thread.
    // The fixed clock makes ages exact to the second. Feedback is answered with id "f9" unless a
    // test sets its own reply, which is why later paths contain f9.
    void init() {
        _f.fresh();
        _thread = std::make_unique<OracleThread>();
        _host = TestConversationHost::make(_f.live.get(), _thread.get());
        _host->clock = QDateTime(QDate(2026, 5, 1), QTime(12, 0));
        server().answerJson("POST", "/oracle/feedback", Json{{"id", "f9"}});
    }
    // Taken down in reverse order: the host holds plain pointers to the thread and the live
    // object, so it goes before both.
    void cleanup() {
        _host.reset();
        _thread.reset();
        _f.done();
    }

    // The ids travel to the server and the labels are what the user reads, so a change in either
    // one, or in their order, has to show up here.
    void reasonsInOrder() {
        QStringList ids, labels;
        for (const DislikeReason& r : dislikeReasons()) {
            ids << r.id;
            labels << r.label;
        }
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(ids, (QStringList{"misunderstood", "wrong_figures", "wrong_view", "other"}));
        QCOMPARE(labels, (QStringList{QString::fromUtf8("не понял вопрос"), QString::fromUtf8("не те цифры"),
                                      QString::fromUtf8("не то показал"), QString::fromUtf8("другое")}));
    }

    // The first rating wins: up, then down, leaves the thumb up and sends one request. The thumb
    // is compared without waiting, since it must be set before the server replies, while the id
    // needs a round trip.
    void ratedOnce() {
        auto answer = loopJudgedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        loop().thumb(answer, true);
        loop().thumb(answer, false);
        QCOMPARE(answer->thumb(), std::optional<bool>(true));
        QTRY_COMPARE(answer->feedbackId(), std::optional<QString>(QStringLiteral("f9")));
        QTRY_COMPARE(server().count("POST", "/oracle/feedback"), 1);
    }

    // A new thread already holds the greeting as its first entry. Rating it must change nothing:
    // no thumb, no open dislike and no request.
    void greetingIsNotRated() {
        const OracleEntryPtr greeting = _thread->entries().first();
        loop().thumb(greeting, false);
        QVERIFY(!greeting->thumb());
        QVERIFY(!_thread->lastDislike);
        // Requests leave asynchronously, so a zero count taken right after the call would prove
        // little. Requests under way get their time first.
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(server().count("POST", "/oracle/feedback"), 0);
    }

    // The layer and command columns are expected values, with "-" for a key that must be absent.
    // The rulesAsked text of the model row is not used, as a model reply is built without it.
    void feedbackBody_data() {
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("rulesAsked");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("free");
        QTest::newRow("rules answer rated down") << false << "баланс маркета" << false << "rules" << "баланс маркета" << false;
        QTest::newRow("blank rules text sends no command") << false << "   " << true << "rules" << "-" << false;
        // The command is limited to 200 characters: 300 go in and the first 200 are expected.
        QTest::newRow("long command cut to 200") << false << QString(300, 'k') << true << "rules" << QString(200, 'k') << false;
        QTest::newRow("model reply") << true << "" << false << "model" << "-" << true;
    }
    void feedbackBody() {
        QFETCH(bool, model);
        QFETCH(QString, rulesAsked);
        QFETCH(bool, up);
        QFETCH(QString, layer);
        QFETCH(QString, command);
        QFETCH(bool, free);
        // Longer than the limit on purpose: of 9000 characters the body may carry 8000.
        const QString question(9000, 'q');
        auto entry = model ? loopModelReply(question, QStringLiteral("Ответ модели")) : loopJudgedCard(question, "rules", rulesAsked);
        _thread->append(entry);
        loop().thumb(entry, up);
        QTRY_COMPARE(server().count("POST", "/oracle/feedback"), 1);
        const Json body = bodyOf(QStringLiteral("/oracle/feedback"));
        QCOMPARE(loopKeyOf(body, "question").size(), 8000);
        QCOMPARE(body["good"].get<bool>(), up);
        QCOMPARE(body["free"].get<bool>(), free);
        QCOMPARE(loopKeyOf(body, "layer"), layer);
        QCOMPARE(loopKeyOf(body, "command"), command);
        // The two kinds of answer fill the body differently. A model reply sends its own text and
        // no title, while a card sends its title and the plain text made from its lines.
        if (model) {
            QCOMPARE(loopKeyOf(body, "text"), QString::fromUtf8("Ответ модели"));
            QCOMPARE(loopKeyOf(body, "title"), QStringLiteral("-"));
        } else {
            QCOMPARE(loopKeyOf(body, "title"), QString::fromUtf8("Баланс"));
            QCOMPARE(loopKeyOf(body, "text"), answerPlainText(*entry->card()));
        }
    }

    // A thumb down on an answer that was waiting to teach cancels the lesson: rephraseAnswer is
    // dropped and f1 gets no learn request. The same answer becomes the new lastDislike, stamped
    // with the host's clock, so the next question can count as its rephrase.
    void dislikeOpensTheLoop() {
        auto answer = pendingLesson(10);
        loop().thumb(answer, false);
        QVERIFY(!_thread->rephraseAnswer);
        QVERIFY(_thread->lastDislike);
        QCOMPARE(_thread->lastDislike->entry, answer);
        QCOMPARE(_thread->lastDislike->at, *_host->clock);
        QCOMPARE(_host->scrolls, 1);
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 0);
    }

    // The reply with the id is held back for 150 ms, so both reasons are given before any id
    // exists. The reason has to be stored and sent once the id arrives, and the second reason is
    // ignored. The id contains a slash, which must become %2F or the path would gain a segment.
    void reasonWaitsForTheFeedbackId() {
        server().answer("POST", "/oracle/feedback", Reply::json(Json{{"id", "f/2"}}).after(150));
        auto answer = loopJudgedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        loop().thumb(answer, false);
        loop().reason(answer, QStringLiteral("wrong_figures"));
        loop().reason(answer, QStringLiteral("other"));
        QCOMPARE(answer->reason(), std::optional<QString>(QStringLiteral("wrong_figures")));
        QCOMPARE(server().count("POST", "/oracle/feedback/f%2F2/reason"), 0);
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f%2F2/reason"), 1);
        QCOMPARE(loopKeyOf(bodyOf(QStringLiteral("/oracle/feedback/f%2F2/reason")), "reason"), QStringLiteral("wrong_figures"));
        // Leaves time for a second reason request to turn up, so that the count of one below also
        // rules out a late duplicate.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f%2F2/reason"), 1);
    }

    // The other order of events: the id is already stored when the reason is given, so nothing is
    // left to wait for.
    void reasonAfterTheIdGoesAtOnce() {
        auto answer = loopJudgedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        loop().thumb(answer, false);
        QTRY_VERIFY(answer->feedbackId());
        loop().reason(answer, QStringLiteral("misunderstood"));
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f9/reason"), 1);
    }

    // Without an id there is no path to send the reason to, so a failed rating leaves the reason
    // unsent.
    void failedFeedbackSendsNoReason() {
        server().answer("POST", "/oracle/feedback", Reply::empty(500));
        auto answer = loopJudgedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        loop().thumb(answer, false);
        loop().reason(answer, QStringLiteral("other"));
        QTRY_COMPARE(server().count("POST", "/oracle/feedback"), 1);
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(!answer->feedbackId());
        // Counts every request whatever its path, so a reason sent under an odd or empty id would
        // be noticed too.
        QTRY_COMPARE(int(server().requests().size()), 1);
    }

    // The view closes while the id is still on its way. Storing the id and sending the waiting
    // reason must not depend on the view being shown, or the reason would be lost.
    void idSettlesAfterTheViewClosed() {
        server().answer("POST", "/oracle/feedback", Reply::json(Json{{"id", "f3"}}).after(100));
        auto answer = loopJudgedCard(QStringLiteral("баланс"));
        _thread->append(answer);
        loop().thumb(answer, false);
        loop().reason(answer, QStringLiteral("other"));
        _host->isShown = false;
        QTRY_COMPARE(answer->feedbackId(), std::optional<QString>(QStringLiteral("f3")));
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f3/reason"), 1);
    }

    // The entries from the oldest; which one a typed correction rates.
    void lastJudgeable_data() {
        // The first letter stands for the greeting the thread already has, so indexes count from
        // it: in "gqc" the card is number 2.
        QTest::addColumn<QString>("kinds");  // g greeting, q question, c card, m model, t text, p pending, r rated card
        QTest::addColumn<int>("judged");     // index, -1 none
        QTest::newRow("card after its question") << "gqc" << 2;
        QTest::newRow("model reply") << "gqm" << 2;
        QTest::newRow("plain texts are passed over") << "gqctt" << 2;
        // An older unrated card at index 2 is not reached: the walk goes back from the newest
        // entry and ends at the rated one.
        QTest::newRow("a rated card stops the walk") << "gqcqr" << -1;
        QTest::newRow("a pending entry stops the walk") << "gqcp" << -1;
        QTest::newRow("a question stops the walk") << "gqcq" << -1;
        QTest::newRow("only the greeting") << "g" << -1;
    }
    void lastJudgeable() {
        QFETCH(QString, kinds);
        QFETCH(int, judged);
        // Kept parallel to the thread's entries, greeting included, so that the judged index picks
        // the same entry in both.
        QList<OracleEntryPtr> made{_thread->entries().first()};
        for (const QChar k : kinds.mid(1)) {
            OracleEntryPtr e;
            switch (k.toLatin1()) {
            case 'q': e = OracleEntry::asked(QStringLiteral("баланс")); break;
            case 'c': e = loopJudgedCard(QStringLiteral("баланс")); break;
            case 'r': e = loopJudgedCard(QStringLiteral("баланс")); e->setThumb(true); break;
            case 'm': e = loopModelReply(QStringLiteral("почему"), QStringLiteral("потому")); break;
            case 't': e = OracleEntry::said(QStringLiteral("Готово")); break;
            default: e = OracleEntry::pending(); break;
            }
            made << e;
            _thread->append(e);
        }
        const OracleEntryPtr got = loop().lastJudgeable();
        // A null pointer stands for "nothing to rate" and is compared like any other entry.
        QCOMPARE(got, judged < 0 ? OracleEntryPtr() : made.at(judged));
    }

    // The rest is what remains of the typed text once the correction and its lead-in are taken
    // off. It may be empty for a true correction, so an empty rest does not mean "no correction".
    void corrections_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QString>("rest");
        QTest::newRow("alone") << "не то" << true << "";
        // Traced through: "нет," and "не то" are the correction, the dash and "я про" are the
        // lead-in, and "баланс" is left as the question meant.
        QTest::newRow("names the question") << "нет, не то — я про баланс" << true << "баланс";
        QTest::newRow("what I asked") << "не то что я спрашивал" << true << "";
        // The words "не то" alone are not enough. Followed by a noun they describe that noun, and
        // the text must go on as an ordinary question.
        QTest::newRow("a place, not a correction") << "это не то место" << false << "";
        QTest::newRow("did not understand") << "не понял?" << true << "";
        QTest::newRow("lead-in removed") << "Ты не понял меня, я хотел про продажи" << true << "продажи";
        QTest::newRow("rest keeps its ё") << "не то, мне про счёт" << true << "счёт";
        // The capital İ turns into two code units in lower case. Positions measured in a
        // lower-cased copy would therefore not fit the typed text, from which the rest has to be
        // cut.
        QTest::newRow("a letter longer in lower case") << "Не то, я про İstanbul" << true << "İstanbul";
        QTest::newRow("english") << "Not what I meant, I meant the balance" << true << "the balance";
        // After the lead-in a single "5" is left, too little to ask again, so the rest is empty
        // while the correction still counts.
        QTest::newRow("too short a rest") << "не то, а 5" << true << "";
        QTest::newRow("rest kept as typed") << "Не То: Сделки От 20%" << true << "Сделки От 20%";
        QTest::newRow("ordinary question") << "сколько денег" << false << "";
        QTest::newRow("blank") << "   " << false << "";
        // A hundred thousand letters with no break must be handled in reasonable time, both when
        // there is no correction and, in the next row, when all of them are the rest.
        QTest::newRow("a long paste") << QString(100000, QChar(0x0431)) << false << "";
        QTest::newRow("a long paste after a correction") << "не то, " + QString(100000, QChar(0x0431)) << true << QString(100000, QChar(0x0431));
        // Half of a surrogate pair is not a character, so nothing usable is left after the
        // correction.
        QTest::newRow("a lone surrogate") << QString("не то, ") + QChar(0xD83D) << true << "";
        // The correction is recognised in Ukrainian as well, but the words "мене про" stay in the
        // rest.
        QTest::newRow("ukrainian") << "ні, не зрозумів, мене про баланс" << true << "мене про баланс";
    }
    void corrections() {
        QFETCH(QString, typed);
        QFETCH(bool, correction);
        QFETCH(QString, rest);
        const auto got = notWhatIAsked(typed);
        QCOMPARE(bool(got), correction);
        // The rest exists only when a correction was found, so it is read behind this check.
        if (got) QCOMPARE(got->rest, rest);
    }

    void lessonNumbers_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("thousands word") << "вывести 5к" << QStringList{"5000"};
        QTest::newRow("decimal comma with тыс") << "купи на 2,5 тыс" << QStringList{"2500"};
        QTest::newRow("grouped by a blank") << "1 000 рублей" << QStringList{"1000"};
        QTest::newRow("two numbers") << "сделки от 20% до 3000" << QStringList{"20", "3000"};
        QTest::newRow("a fraction stays") << "ставка 0.5" << QStringList{"0.5"};
        // The thousands mark counts only when no letter follows it: "5к" is 5000, while "5кг"
        // gives no number at all.
        QTest::newRow("a unit glued on is no number") << "5кг" << QStringList{};
        // Twenty nines exceed the largest 64-bit integer, 9223372036854775807. The value goes on
        // as a real, whose nearest printable form is 1 followed by twenty zeros.
        QTest::newRow("too big for a whole number") << "99999999999999999999" << QStringList{"100000000000000000000"};
        // The number itself still fits into 64 bits, but multiplying it by 1000 does not. The
        // product is taken as a real, which rounds ...807 up to ...808 before the three zeros.
        QTest::newRow("whole overflows with thousands") << "9223372036854775807к" << QStringList{"9223372036854775808000"};
        // Four hundred digits are beyond the range of a double, about 1.8e308. That number is left
        // out and the search goes on to the 7.
        QTest::newRow("beyond any real is skipped") << QString(400, '9') + " и 7" << QStringList{"7"};
        QTest::newRow("none") << "покажи продажи" << QStringList{};
    }
    void lessonNumbers() {
        QFETCH(QString, request);
        QFETCH(QStringList, numbers);
        QStringList got;
        // The namespace is spelled out because the test method has the same name and would hide
        // the free function.
        for (const LessonNumber& n : quandrel::lessonNumbers(request)) got << n.text();
        QCOMPARE(got, numbers);
    }

    // {N} takes the first number of the request and {M} the second. No result means the lesson
    // can't be used for this request, which differs from a command filled with nothing.
    void fillLesson_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("filled");  // "-" none
        QTest::newRow("{N} from 5к") << "вывести {N}" << "выведи 5к" << "вывести 5000";
        QTest::newRow("no number gives nothing") << "вывести {N}" << "выведи всё" << "-";
        QTest::newRow("2,5 тыс") << "закупка на {N}" << "закупи на 2,5 тыс" << "закупка на 2500";
        // With {M} alone, one number is not taken for it: the placeholder becomes empty and the
        // blank before it stays.
        QTest::newRow("only {M} with one number") << "сделки до {M}" << "до 700" << "сделки до ";
        QTest::newRow("both") << "сделки от {N}% до {M}" << "от 20 до 3 000" << "сделки от 20% до 3000";
        QTest::newRow("no placeholders") << "баланс" << "что там 5" << "баланс";
        // Both placeholders need two numbers, so one number gives no command rather than a
        // half-filled one.
        QTest::newRow("too few numbers for two") << "от {N} до {M}" << "от 5" << "-";
        QTest::newRow("too big fills as a real") << "вывести {N}" << "99999999999999999999" << "вывести 100000000000000000000";
    }
    void fillLesson() {
        QFETCH(QString, command);
        QFETCH(QString, request);
        QFETCH(QString, filled);
        QCOMPARE(quandrel::fillLesson(command, request).value_or(QStringLiteral("-")), filled);
    }

    void lessonAmong_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("command");  // "-" none
        QTest::newRow("case and blanks") << "  Сколько   ДЕНЕГ " << "баланс";
        // Two lessons match "продажи" when case is ignored, and the earlier one in the list wins.
        QTest::newRow("first of two") << "продажи" << "статистика продаж";
        QTest::newRow("empty request") << "   " << "-";
        QTest::newRow("no lesson") << "что-то новое" << "-";
    }
    void lessonAmong() {
        QFETCH(QString, request);
        QFETCH(QString, command);
        // Each lesson is the command followed by the text it was learned from. The empty pair is
        // there for the blank request, which must not match it.
        const std::vector<OracleLesson> lessons{
            {QStringLiteral("баланс"), QStringLiteral("сколько денег")},
            {QStringLiteral(""), QStringLiteral("")},
            {QStringLiteral("статистика продаж"), QStringLiteral("Продажи")},
            {QStringLiteral("продажи за сутки"), QStringLiteral("продажи")},
        };
        const auto got = quandrel::lessonAmong(lessons, request);
        QCOMPARE(got ? got->command : QStringLiteral("-"), command);
    }

    // A rephrase's answer used: (seconds since it came, signal) → learn requests.
    void usedTeaches_data() {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<int>("learns");
        QTest::newRow("a step") << 60 << "step" << 1;
        QTest::newRow("a section opened") << 60 << "open" << 1;
        // The limit is inclusive: 1800 seconds still teach and 1801 no longer do.
        QTest::newRow("exactly 30 minutes") << 1800 << "step" << 1;
        QTest::newRow("older than 30 minutes") << 1801 << "step" << 0;
    }
    void usedTeaches() {
        QFETCH(int, secondsAgo);
        QFETCH(QString, signal);
        QFETCH(int, learns);
        server().answerJson("POST", "/oracle/feedback/f1/learn", Json{{"learned", false}});
        auto answer = pendingLesson(secondsAgo);
        loop().used(answer, signal);
        // The first signal uses up the waiting answer, whether it taught or was too old. This
        // second one finds nothing and must not send another learn request.
        loop().used(answer, QStringLiteral("step"));
        QVERIFY(!_thread->rephraseAnswer);
        // The body can be read only after the request has arrived, so the wait comes first. Rows
        // that expect no request go straight to the final count.
        if (learns) {
            QTRY_COMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 1);
            QCOMPARE(loopKeyOf(bodyOf(QStringLiteral("/oracle/feedback/f1/learn")), "signal"), signal);
        }
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f1/learn"), learns);
    }

    // Using some other answer neither teaches nor drops the waiting one, which can still be
    // confirmed later.
    void usedOnAnotherAnswerDoesNothing() {
        auto answer = pendingLesson(10);
        loop().used(loopJudgedCard(QStringLiteral("другое")), QStringLiteral("step"));
        QVERIFY(_thread->rephraseAnswer);
        QCOMPARE(_thread->rephraseAnswer->entry, answer);
    }

    // A thumb up also counts as a sign that the rephrase was right and is reported as "good". Once
    // the server says the lesson was learned, the lessons are fetched again. Of the three items
    // sent, the one with a number for text and the bare string are left out, so one lesson
    // remains.
    void ratedUpTeachesAndReloadsLessons() {
        server().answerJson("POST", "/oracle/feedback/f1/learn", Json{{"learned", true}});
        server().answerJson("GET", "/oracle/lessons",
                            Json{{"lessons", Json::array({Json{{"text", "сколько на балансе"}, {"command", "баланс"}},
                                                          Json{{"text", 5}}, "мусор"})}});
        auto answer = pendingLesson(10);
        loop().thumb(answer, true);
        QTRY_COMPARE(server().count("GET", "/oracle/lessons"), 1);
        QCOMPARE(loopKeyOf(bodyOf(QStringLiteral("/oracle/feedback/f1/learn")), "signal"), QStringLiteral("good"));
        QTRY_COMPARE(int(_f.live->lessons.size()), 1);
        const auto lesson = quandrel::lessonAmong(_f.live->lessons, QStringLiteral("Сколько на балансе"));
        QCOMPARE(lesson ? lesson->command : QString(), QString::fromUtf8("баланс"));
    }

    void notLearnedKeepsTheLessons() {
        // The string "yes" is not the boolean true, so it must not count as learned and must not
        // cause a reload.
        server().answerJson("POST", "/oracle/feedback/f1/learn", Json{{"learned", "yes"}});
        auto answer = pendingLesson(10);
        loop().used(answer, QStringLiteral("step"));
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 1);
        QVERIFY(test::passRequestsUnderWay());
        QCOMPARE(server().count("GET", "/oracle/lessons"), 0);
    }

    // A body that is not JSON still lets the load end well, with an empty list, so that looking up
    // a lesson simply finds nothing.
    void unreadableLessonsAreEmpty() {
        server().answer("GET", "/oracle/lessons", Reply::raw("не json", 200, "application/json"));
        QVERIFY(settle(_f.live->aiLoadLessons(true)).ok());
        QVERIFY(_f.live->lessons.empty());
        QVERIFY(!quandrel::lessonAmong(_f.live->lessons, QStringLiteral("баланс")));
    }

    void learningWaitsForTheRephraseReport() {
        // Waits keep their full length here, so another request can make its round trip while the
        // learning is still waiting for the link.
        _host->timeScale = 1.0;
        server().answerJson("POST", "/oracle/feedback/f1/learn", Json{{"learned", false}});
        server().answerJson("POST", "/oracle/thread", Json{{"id", "t1"}});
        auto answer = pendingLesson(10);
        // The link is shared and holds no value yet. The test keeps its own pointer and fills it
        // in later, as the finished report would.
        auto link = std::make_shared<std::optional<QString>>();
        _thread->rephraseAnswer->link = link;
        loop().used(answer, QStringLiteral("step"));
        // A round trip of another request passes while the report is still on its way.
        _host->history().keepTurn(QStringLiteral("user"), QStringLiteral("метка"));
        QTRY_COMPARE(server().count("POST", "/oracle/thread"), 1);
        // The turn above has reached the server, so time has passed, yet the learning must still
        // be held back because the link is empty.
        QCOMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 0);
        *link = QStringLiteral("done");
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f1/learn"), 1);
    }

    // The whole loop: a dislike, the question asked again in other words, its rules answer
    // linked to the dislike, then a step of that answer teaches one lesson.
    void dislikeRephraseAndLesson() {
        server().answerJson("POST", "/oracle/feedback/f9/rephrase", Json::object());
        server().answerJson("POST", "/oracle/feedback/f9/learn", Json{{"learned", true}});
        server().answerJson("GET", "/oracle/lessons", Json{{"lessons", Json::array()}});
        auto disliked = loopJudgedCard(QStringLiteral("мой баланс"));
        _thread->append(disliked);
        loop().thumb(disliked, false);
        const QString again = QStringLiteral("сколько денег на маркете");
        // Noting a new question soon after the dislike turns lastDislike into an open rephrase.
        // Passing the rules answer to the pipeline then uses that up and puts rephraseAnswer in
        // its place.
        _host->history().noteAsked(again);
        QVERIFY(_thread->rephrase);
        auto answer = loopJudgedCard(again);
        _thread->append(answer);
        _host->pipeline().answered(answer, again);
        QVERIFY(!_thread->rephrase);
        // This needs waiting because the link rests on the feedback id "f9", which comes back from
        // the server.
        QTRY_VERIFY(_thread->rephraseAnswer);
        QCOMPARE(_thread->rephraseAnswer->entry, answer);
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f9/rephrase"), 1);
        const Json report = bodyOf(QStringLiteral("/oracle/feedback/f9/rephrase"));
        QCOMPARE(loopKeyOf(report, "question"), again);
        QCOMPARE(loopKeyOf(report, "layer"), QStringLiteral("rules"));
        loop().used(answer, QStringLiteral("step"));
        // A second use of the same answer teaches nothing more, so the signal checked at the end
        // is still "step".
        loop().used(answer, QStringLiteral("open"));
        QTRY_COMPARE(server().count("GET", "/oracle/lessons"), 1);
        QTRY_COMPARE(server().count("POST", "/oracle/feedback/f9/learn"), 1);
        QCOMPARE(loopKeyOf(bodyOf(QStringLiteral("/oracle/feedback/f9/learn")), "signal"), QStringLiteral("step"));
    }

    void reasonChips() {
        // Declared before the line because the callback writes into it through a reference.
        QStringList picked;
        DislikeReasonLine line(std::nullopt, [&picked](const QString& id) { picked << id; });
        QCOMPARE(line.prompt(), QString::fromUtf8("Что не так? Переспросите своими словами"));
        QStringList keys;
        for (const DislikeReasonChip* c : line.chips()) keys << c->objectName();
        QCOMPARE(keys, (QStringList{"dislike-reason-misunderstood", "dislike-reason-wrong_figures",
                                    "dislike-reason-wrong_view", "dislike-reason-other"}));
        line.resize(600, 200);
        // Showing the line lays out its chips, so the clicks below land on real rectangles.
        line.show();
        DislikeReasonChip* chip = line.chip(QStringLiteral("wrong_view"));
        QVERIFY(chip && chip->tappable());
        QCOMPARE(chip->labelColor(), QColor::fromRgba(0xFFA3B0C2));
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTest::mouseClick(line.chip(QStringLiteral("other")), Qt::LeftButton, {}, chip->rect().center());
        // The second click came after a choice was made, so it must not reach the callback.
        QCOMPARE(picked, QStringList{"wrong_view"});
        QCOMPARE(line.prompt(), QString::fromUtf8("Спасибо. Переспросите своими словами — zirudorа запомнит"));
        QVERIFY(chip->isChosen());
        QCOMPARE(chip->labelColor(), QColor::fromRgba(0xFF2EE6F0));
        // 0.18 × 255 is 45.9, rounded to an alpha of 46. The unchosen chip below fades to half,
        // 127.5, rounded to 128.
        QCOMPARE(chip->fill().alpha(), qRound(0.18 * 255));
        const DislikeReasonChip* other = line.chip(QStringLiteral("other"));
        QVERIFY(!other->tappable());
        QCOMPARE(other->labelColor().alpha(), qRound(0.5 * 255));
    }

    void narrowChipsKeepTheTouchTarget() {
        QWidget window;
        window.resize(420, 300);
        // The window owns the line as its child and deletes it, hence no delete here. The line
        // starts with a reason already chosen, so the size of the touch area is checked on chips
        // that can no longer be pressed.
        auto* line = new DislikeReasonLine(QStringLiteral("other"), {}, ChatScale{true}, &window);
        line->resize(420, 200);
        window.show();
        for (const DislikeReasonChip* c : line->chips()) {
            const auto* target = qobject_cast<const KitTouchTarget*>(c->parentWidget());
            QVERIFY(target);
            // The enlargement may follow the first layout, so it is waited for before the 44 by 44
            // minimum is measured.
            QTRY_VERIFY(target->isEnlarged());
            QVERIFY(target->sizeHint().height() >= 44);
            QVERIFY(target->sizeHint().width() >= 44);
        }
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
QUANDREL_TEST(TstDislikeLoop);
#include "tst_dislike_loop.moc"
