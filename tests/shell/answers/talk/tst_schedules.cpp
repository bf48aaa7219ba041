// Scheduled questions: reading "присылай каждое утро в 9 …" requests, the confirmation and its
// creation over the fake server with its failures, the list with its removals, and the typed
// requests through the router.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/talk/schedules.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The "when" text is shown as it stands: both the list lines and their tests use it word for word,
// so it is a ready phrase and not a time to be formatted.
Json scheduleRow(const char* id, const char* question, const char* when) {
    return Json{{"id", id}, {"question", question}, {"when", when}};
}

// Goes through OracleSchedules::fromJson so that the tests read rows as they come from the server.
// Leaving max empty omits the key altogether, and the title then counts against 5; with max set to
// 3 it reads "из 3".
OracleSchedules listOf(std::initializer_list<Json> rows, bool linked = true, std::optional<qint64> max = std::nullopt) {
    Json a{{"schedules", Json::array()}, {"telegramLinked", linked}};
    for (const Json& r : rows) a["schedules"].push_back(r);
    if (max) a["max"] = *max;
    return OracleSchedules::fromJson(a);
}

}  // namespace

// Two paths are tested. Typed text goes through scheduleIn to scheduleCard, and only running the
// card's step posts to the server. The list starts as the waiting card of schedulesCard, whose
// later() fetches the rows and ends in the same kind of card schedulesAnswer builds. The steps and
// later() are asynchronous, so each result is taken through settle.
class TstSchedules final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Returns the sentence a successful step says. It ends the run with qFatal because QVERIFY
    // returns without a value and cannot be used in a function that returns one. A step that is
    // expected to fail must therefore go through settle directly, as in
    // removalFailureReachesTheRunner.
    QString pressed(const IntentStep* step) {
        if (!step || !step->run) qFatal("the step runs nothing");
        auto out = settle(step->run());
        if (!out.ok()) qFatal("a schedule step failed");
        return *out.value;
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Runs before each data row too, so request checks such as the empty log in confirmationCard
    // see just their own row. The language is fixed because the expected texts are Russian, even
    // for English requests.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    // Days are digits with 1 for Monday, so "12345" is the working week and "67" the weekend. Time
    // is always two-digit hours and minutes on the 24-hour clock. The question is what remains
    // once the verb, the repeat words, the time and the fillers are taken out.
    void readsSchedules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("question");
        QTest::newRow("every morning at nine")
            << "присылай каждое утро в 9 продажи за сутки и лучшие сделки" << "1234567" << "09:00"
            << "продажи за сутки и лучшие сделки";
        QTest::newRow("working days with a dot") << "шли по будням в 18.30 сводку" << "12345" << "18:30" << "сводку";
        QTest::newRow("english pm") << "send me sales every day at 8 pm" << "1234567" << "20:00" << "sales";
        // The part of the day supplies the missing hour, here 21:00. Both "мне" and "в телеграм"
        // must go, or they would be sent as part of the question.
        QTest::newRow("evening without a time, filler words")
            << "присылай мне каждый вечер баланс в телеграм" << "1234567" << "21:00" << "баланс";
        QTest::newRow("a day without a time is noon") << "присылай каждый день баланс" << "1234567" << "12:00" << "баланс";
        QTest::newRow("a morning without a time") << "присылай каждое утро баланс" << "1234567" << "09:00" << "баланс";
        QTest::newRow("every working day") << "присылай каждый будний день баланс" << "12345" << "12:00" << "баланс";
        QTest::newRow("the weekend") << "присылай по выходным в 11 итоги" << "67" << "11:00" << "итоги";
        // "вечера" adds twelve hours, 9 + 12 = 21. The twelve o'clock rows below are the
        // exceptions: 12 in the day must not become 24, and 12 at night must become 0.
        QTest::newRow("nine in the evening") << "присылай каждый день в 9 вечера итоги" << "1234567" << "21:00" << "итоги";
        QTest::newRow("twelve in the day stays noon")
            << "присылай каждый день в 12 дня итоги" << "1234567" << "12:00" << "итоги";
        QTest::newRow("twelve at night is midnight")
            << "присылай каждый день в 12 ночи итоги" << "1234567" << "00:00" << "итоги";
        QTest::newRow("twelve am is midnight") << "send me sales every day at 12 am" << "1234567" << "00:00" << "sales";
        QTest::newRow("twelve pm stays noon") << "send me sales every day at 12 pm" << "1234567" << "12:00" << "sales";
        // Three normalisations in one row: the verb matches in any case, "ещё" is folded to "еще",
        // and the closing comma is dropped. The one-digit hour gains its leading zero.
        QTest::newRow("upper case and ё") << "ПРИСЫЛАЙ Ежедневно в 7:05 ещё итоги," << "1234567" << "07:05" << "еще итоги";
        QTest::newRow("leading and trailing marks go")
            << "присылай каждый день в 10 — продажи." << "1234567" << "10:00" << "продажи";
    }
    void readsSchedules() {
        QFETCH(QString, text);
        QFETCH(QString, days);
        QFETCH(QString, time);
        QFETCH(QString, question);
        const std::optional<SendSchedule> s = scheduleIn(text);
        QVERIFY(s);
        QCOMPARE(s->days, days);
        QCOMPARE(s->time, time);
        QCOMPARE(s->question, question);
    }

    // Each row breaks one condition, and a single failure is enough for no schedule at all. A bad
    // hour or minute does not fall back to the default time: "в 25" is refused and not read as
    // noon.
    void notSchedules_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no send verb") << "каждое утро продажи";
        QTest::newRow("no repeat word") << "пришли продажи в 9";
        QTest::newRow("hour 25") << "присылай каждый день в 25 продажи";
        QTest::newRow("minute 60") << "присылай каждый день в 9:60 продажи";
        QTest::newRow("nothing left to ask") << "присылай каждый день в 9";
        // "да" is what remains after the time is removed, and two letters are too short to be a
        // question.
        QTest::newRow("two letters left") << "присылай каждый день в 9 да";
        QTest::newRow("empty") << "";
        // Leading blanks count towards the length that is read, so a request behind 4000 of them
        // is not seen. The outer QString keeps the value of the column's type even where + builds
        // the string lazily.
        QTest::newRow("the verb past the router's cut") << QString(QString(4000, QLatin1Char(' ')) + "каждый день присылай продажи");
    }
    void notSchedules() {
        QFETCH(QString, text);
        QVERIFY(!scheduleIn(text));
    }

    void confirmationCard_data() {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("title");
        QTest::newRow("every day") << "1234567" << "Присылать в Telegram каждый день в 09:00?";
        QTest::newRow("working days") << "12345" << "Присылать в Telegram по будням в 09:00?";
        QTest::newRow("weekend") << "67" << "Присылать в Telegram по выходным в 09:00?";
    }
    // The card is built straight from a SendSchedule, without scheduleIn, so the day sets are
    // tested apart from the reading of text.
    void confirmationCard() {
        QFETCH(QString, days);
        QFETCH(QString, title);
        const QString longQuestion = QStringLiteral("продажи за сутки и лучшие сделки и ещё много всего другого сверх");
        const IntentAnswer a = scheduleCard(SendSchedule{days, longQuestion, QStringLiteral("09:00")}, _f.live.get());
        QCOMPARE(a.title, title);
        QCOMPARE(a.glyph, QStringLiteral("messages"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QVERIFY(!a.notUnderstood);
        QCOMPARE(linesOf(a).size(), 2);
        const auto* question = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(question);
        QCOMPARE(question->text, QStringLiteral("Вопрос"));
        // The question has 64 characters. Its first 59 end in the blank after "другого", so
        // trimming leaves 58 and the ellipsis follows the word directly.
        QCOMPARE(*question->detail, "«" + longQuestion.left(59).trimmed() + "…»");
        // In this notation the text after the question mark is what the step asks. The first step
        // has none because it runs code, and the star is not part of its label: createsOnPress
        // finds it without one.
        QCOMPARE(stepsOf(a), (QStringList{"*Да, присылать", "Мои рассылки?мои рассылки"}));
        QVERIFY(_f.server().requests().empty());  // nothing is created before the press
    }

    void createsOnPress() {
        _f.server().answerJson("POST", "/oracle/schedules",
                               Json{{"schedule", scheduleRow("s9", "продажи за сутки", "каждый день в 09:00")}});
        const auto s = scheduleIn(QStringLiteral("присылай каждое утро в 9 продажи за сутки"));
        QVERIFY(s);
        const IntentAnswer a = scheduleCard(*s, _f.live.get());
        QCOMPARE(pressed(stepLabelled(a, "Да, присылать")),
                 QStringLiteral("Готово: каждый день в 09:00 пришлю в Telegram ответ на «продажи за сутки». "
                                "Список — «мои рассылки»."));
        const RecordedRequest& sent = _f.server().last();
        QCOMPARE(sent.method, QByteArray("POST"));
        // The days travel as digits, not as the phrase shown to the user, and the body carries
        // nothing beyond these three fields.
        QCOMPARE(sent.json(), (Json{{"question", "продажи за сутки"}, {"time", "09:00"}, {"days", "1234567"}}));
    }

    // Only 409 has its own sentence, as the user can act on it by removing a schedule. Other
    // statuses share a prefix followed by a reason whose wording is left open here.
    void creationFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("starts");
        QTest::newRow("five already") << 409 << "Уже пять рассылок — удалите одну в «мои рассылки».";
        QTest::newRow("server error") << 500 << "Не получилось: ";
        QTest::newRow("forbidden") << 403 << "Не получилось: ";
    }
    void creationFailures() {
        QFETCH(int, status);
        QFETCH(QString, starts);
        _f.server().answerJson("POST", "/oracle/schedules", Json{{"message", "no"}}, status);
        const IntentAnswer a =
            scheduleCard(SendSchedule{"1234567", "продажи", "09:00"}, _f.live.get());
        // pressed stops the run on a failed step, so this line also shows that creation turns a
        // server error into a spoken sentence. Removal behaves differently and lets the error
        // through.
        const QString said = pressed(stepLabelled(a, "Да, присылать"));
        QVERIFY2(said.startsWith(starts), qPrintable(said));
        // The prefix alone would tell the user nothing, so some reason must follow it. The 409
        // text is already complete.
        if (status != 409) QVERIFY(said.size() > starts.size());
    }

    // The phrase has to open the text, which keeps "удали мои рассылки" out. Bare "подписки" is
    // not enough either: it counts only together with Telegram.
    void listRequests_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("list");
        QTest::newRow("mine") << "мои рассылки" << true;
        QTest::newRow("all, upper case") << "Все Рассылки" << true;
        QTest::newRow("timetable") << "расписание" << true;
        QTest::newRow("english") << "my schedules" << true;
        QTest::newRow("ukrainian") << "мої розсилки" << true;
        QTest::newRow("telegram subscriptions") << "подписки в телеграм" << true;
        QTest::newRow("not at the start") << "удали мои рассылки" << false;
        QTest::newRow("plain subscriptions") << "мои подписки" << false;
    }
    void listRequests() {
        QFETCH(QString, text);
        QFETCH(bool, list);
        // The function takes the lowered text and the original side by side, and the caller does
        // the lowering. "Все Рассылки" matches because of that.
        QCOMPARE(asksForSchedules(text.toLower(), text), list);
    }

    // The warning about Telegram comes before the hint. The phrase in the hint is the first row of
    // readsSchedules_data, so what the card suggests is known to be read as a schedule.
    void emptyListWithoutTelegram() {
        const IntentAnswer a = schedulesAnswer(listOf({}, false), _f.live.get());
        QCOMPARE(a.title, QStringLiteral("Рассылок пока нет"));
        QCOMPARE(linesOf(a), (QStringList{
                                 "Telegram не подключён — подключите его в настройках, иначе отправлять некуда.",
                                 "Скажите, например: «присылай каждое утро в 9 продажи за сутки и лучшие сделки».",
                             }));
        QVERIFY(a.steps.isEmpty());
    }

    // All four rows are listed but just the first three get a removal step. Telegram is linked, so
    // no warning adds a fifth line.
    void fourSchedulesThreeRemovals() {
        const IntentAnswer a = schedulesAnswer(
            listOf({scheduleRow("a", "продажи за сутки и лучшие сделки", "каждый день в 09:00"),
                    scheduleRow("b", "баланс", "по будням в 12:00"), scheduleRow("c", "итоги", "по выходным в 21:00"),
                    scheduleRow("d", "сводка", "каждый день в 18:30")}),
            _f.live.get());
        QCOMPARE(a.title, QStringLiteral("Рассылки в Telegram: 4 из 5"));
        QCOMPARE(a.lines.size(), 4);
        const auto* first = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(first);
        QCOMPARE(first->text, QStringLiteral("«продажи за сутки и лучшие сделки»"));
        QCOMPARE(*first->detail, QStringLiteral("каждый день в 09:00"));
        QCOMPARE(a.steps.size(), 3);
        // The label keeps 15 characters, "продажи за сутк", and an ellipsis, while the line above
        // it shows the question in full.
        QCOMPARE(a.steps.at(0).label, QStringLiteral("Удалить «продажи за сутк…»"));
        QVERIFY(std::all_of(a.steps.begin(), a.steps.end(), [](const IntentStep& s) { return s.danger && s.run; }));
    }

    // The id goes into the path and nothing else identifies the row. The sentence after removal
    // quotes the whole question, not the shortened label of the button.
    void removalDeletesById() {
        _f.server().answerJson("DELETE", "/oracle/schedules/s-7", Json::object());
        const IntentAnswer a =
            schedulesAnswer(listOf({scheduleRow("s-7", "продажи за сутки и лучшие сделки", "каждый день")}, true, 3),
                            _f.live.get());
        QCOMPARE(a.title, QStringLiteral("Рассылки в Telegram: 1 из 3"));
        QCOMPARE(pressed(&a.steps.at(0)), QStringLiteral("Удалил рассылку «продажи за сутки и лучшие сделки»."));
        QCOMPARE(_f.server().last().method, QByteArray("DELETE"));
        QCOMPARE(_f.server().last().path, QStringLiteral("/oracle/schedules/s-7"));
    }

    void removalFailureReachesTheRunner() {
        _f.server().answerJson("DELETE", "/oracle/schedules/s-7", Json{{"message", "gone"}}, 500);
        const IntentAnswer a = schedulesAnswer(listOf({scheduleRow("s-7", "итоги", "каждый день")}), _f.live.get());
        auto out = settle(a.steps.at(0).run());
        // done tells a step that finished with an error from one that never finished, so both are
        // checked.
        QVERIFY(out.done);
        QVERIFY(out.error);
    }

    void listLinksOnlyOnTrue() {
        // The string "yes" would be truthy in a loose reading. Here it counts as not linked, and
        // the warning joins the list without hiding the row or changing the title.
        Json answer{{"schedules", Json::array({scheduleRow("x", "итоги", "каждый день")})}, {"telegramLinked", "yes"}};
        _f.server().answerJson("GET", "/oracle/schedules", answer);
        const IntentAnswer waiting = schedulesCard(_f.live.get());
        QCOMPARE(waiting.title, QStringLiteral("Смотрю ваши рассылки…"));
        // The waiting card must be bare, since its content is replaced by what later() brings. The
        // request's outcome is read from that second card only.
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty() && waiting.later);
        auto out = settle(waiting.later());
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Рассылки в Telegram: 1 из 5"));
        // Only an exact true links Telegram.
        QVERIFY(linesOf(*out.value).contains(
            QStringLiteral("Telegram не подключён — подключите его в настройках, иначе отправлять некуда.")));
    }

    // A failed fetch ends in an error and not in an empty list, which would wrongly tell the user
    // there are no schedules.
    void listFailureFails() {
        _f.server().answerJson("GET", "/oracle/schedules", Json{{"message", "down"}}, 502);
        auto out = settle(schedulesCard(_f.live.get()).later());
        QVERIFY(out.done);
        QVERIFY(out.error);
    }

    void demoList() {
        // Uses the demo mode's own answer, so a change to its shape or its number of rows shows up
        // here.
        _f.server().answerJson("GET", "/oracle/schedules", demoAnswers().at("GET /oracle/schedules"));
        auto out = settle(schedulesCard(_f.live.get()).later());
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Рассылки в Telegram: 2 из 5"));
    }

    void typedThroughTheRouter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::newRow("every morning at nine")
            << "присылай каждое утро в 9 продажи за сутки и лучшие сделки" << "Присылать в Telegram каждый день в 09:00?"
            << "«продажи за сутки и лучшие сделки»";
        QTest::newRow("english") << "send me sales every day at 8 pm" << "Присылать в Telegram каждый день в 20:00?"
                                 << "«sales»";
    }
    // Checks that the router hands such text to the schedule card before another answer claims it;
    // "продажи за сутки" and "sales" could pass for plain questions. The step is not pressed, so
    // no server answer is prepared.
    void typedThroughTheRouter() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, question);
        const IntentAnswer a = understand(text, _f.live.get(), {});
        QCOMPARE(a.title, title);
        const auto* line = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(line);
        QCOMPARE(*line->detail, question);
    }
};

QUANDREL_TEST(TstSchedules);
#include "tst_schedules.moc"
