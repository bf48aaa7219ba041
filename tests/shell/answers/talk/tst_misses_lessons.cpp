// The creator's cards: reading «научи: вопрос = команда», the gate on the admin section, the
// misses card's three forms, the learned card, teaching and undoing over the fake server, and
// the grey card for anyone the server says is not the creator.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/talk/alert_help.h"
#include "shell/answers/talk/misses_lessons.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Question i has count i, so the total for n questions is n(n + 1) / 2. With guesses on, the
// odd-numbered questions get one: out of seven, those are 1, 3, 5 and 7.
std::vector<OracleMiss> missesOf(int n, bool guesses = false) {
    std::vector<OracleMiss> out;
    for (int i = 0; i < n; ++i) {
        OracleMiss m;
        m.text = QStringLiteral("вопрос %1").arg(i + 1);
        m.count = i + 1;
        if (guesses && i % 2 == 0) m.guess = QStringLiteral("команда %1").arg(i + 1);
        out.push_back(m);
    }
    return out;
}

OracleProposal proposal(const char* text, const char* command, qint64 people) {
    OracleProposal p;
    p.text = QString::fromUtf8(text);
    p.command = QString::fromUtf8(command);
    p.people = people;
    return p;
}

// Fills in only the ids, which is enough for operatorTalk() here: the tests switch its answer by
// adding or leaving out "admin".
QList<ShellApp> sectionsWith(std::initializer_list<const char*> ids) {
    QList<ShellApp> out;
    for (const char* id : ids) {
        ShellApp s;
        s.id = QString::fromLatin1(id);
        out << s;
    }
    return out;
}

// Builds a lesson as the server would list it, taught by two people and not yet for everyone.
Json lesson(const char* id, const char* text, const char* command, bool retired = false) {
    Json l{{"id", id}, {"text", text}, {"command", command}, {"everyone", false}, {"people", 2}};
    // The key is added only for a retired lesson, so an active one has no such key at all, not a
    // null or empty date.
    if (retired) l["retired"] = "2026-12-01";
    return l;
}

}  // namespace

// Cards are tested in two stages. Some are built directly from data, others come back waiting with
// a builder in later, which built() runs against the fake server. Buttons that act carry a run
// function, which pressed() executes.
class TstMissesLessons final : public QObject {
    Q_OBJECT

    LiveFixture _f;

    // Runs a button's action to its end and returns the message it gives. It stops the whole run
    // with qFatal because QVERIFY expands to a plain return, which does not compile in a function
    // that returns a value.
    QString pressed(const IntentStep& step) {
        if (!step.run) qFatal("the step runs nothing");
        auto out = settle(step.run());
        if (!out.ok()) qFatal("a step failed");
        return *out.value;
    }
    // Hands back the whole outcome instead of only the card, since notTheCreator() needs to see
    // the error of a builder that failed.
    Outcome<IntentAnswer> built(const IntentAnswer& waiting) {
        if (!waiting.later) qFatal("the card has no builder");
        return settle(waiting.later());
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest calls this before each test function and each data row, so no row sees requests or
    // replies left by another. The language is set because the expected texts are Russian.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    // Runs even after a failed check, so the tests below need no closing step of their own.
    void cleanup() { _f.done(); }

    void readsLessons_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("command");
        QTest::newRow("colon and equals") << "научи: сколько бабла = сколько денег" << "сколько бабла" << "сколько денег";
        // The name and comma after the teaching verb belong to neither side, and the word that
        // follows the dash is part of the separator, so the command starts after it.
        QTest::newRow("name, comma and dash-this")
            << "обучи zirudorу, сколько бабла — это сколько денег" << "сколько бабла" << "сколько денег";
        QTest::newRow("arrow") << "Научить где бабки -> баланс" << "где бабки" << "баланс";
        // Two quote styles in one request: both pairs are stripped, and the verb between them
        // serves as the separator.
        QTest::newRow("curly quotes and means") << "запомни “скинь продажи” значит «продажи за сутки»" << "скинь продажи"
                                                << "продажи за сутки";
        // The hyphen separates because it has spaces on both sides.
        QTest::newRow("spaced hyphen") << "научи навар - прибыль" << "навар" << "прибыль";
    }
    void readsLessons() {
        QFETCH(QString, text);
        QFETCH(QString, question);
        QFETCH(QString, command);
        // Compared with a filled optional, so a text that is not read as a lesson fails here
        // without being dereferenced.
        QCOMPARE(lessonIn(text), std::optional<LessonPair>(LessonPair{question, command}));
    }

    void notLessons_data() {
        QTest::addColumn<QString>("text");
        // Both sides are the same once case is ignored, so the lesson would map a question to
        // itself.
        QTest::newRow("sides equal when lower-cased") << "запомни «Баланс» это «баланс»";
        QTest::newRow("one-character sides") << "научи: а = б";
        QTest::newRow("no separator") << "научи меня торговать";
        // A separator alone is not enough: the text must open with a teaching verb, or an ordinary
        // request with an equals sign would be taken for a lesson.
        QTest::newRow("no teach word first") << "сколько бабла = сколько денег";
        // The equals sign comes after more than 4000 characters, so once the text is cut only the
        // verb and a single side remain.
        QTest::newRow("the separator past the router's cut")
            << QString("научи: " + QString(4000, QLatin1Char('x')) + " = баланс");
    }
    void notLessons() {
        QFETCH(QString, text);
        QVERIFY(!lessonIn(text));
    }

    void explainRequests_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("explains");
        QTest::newRow("means") << "что значит needs relogin" << true;
        QTest::newRow("what to do") << "что делать с ошибкой" << true;
        QTest::newRow("how to fix") << "как это исправить" << true;
        QTest::newRow("english") << "how to fix the key" << true;
        QTest::newRow("ukrainian") << "що означає це" << true;
        // The counterexample: asking for a figure is a question too, but it does not ask what
        // something means or what to do about it.
        QTest::newRow("a plain figure question") << "сколько денег" << false;
    }
    void explainRequests() {
        QFETCH(QString, text);
        QFETCH(bool, explains);
        QCOMPARE(explainAsked(text), explains);
    }

    void onlyTheCreatorReachesThem_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("misses") << "чему научить zirudorу" << "Смотрю, что zirudorа не поняла…";
        QTest::newRow("not understood") << "что ты не понял" << "Смотрю, что zirudorа не поняла…";
        QTest::newRow("learned by itself") << "чему zirudorа научилась сама" << "Смотрю, чему zirudorа научилась сама…";
        // A second wording for the card of the row above, hence the same title.
        QTest::newRow("dislikes review") << "разбор дизлайков" << "Смотрю, чему zirudorа научилась сама…";
        // Unlike the rows above, this one gives a finished card at once: the command is not
        // understood, so there is nothing to fetch.
        QTest::newRow("teach") << "научи: где бабки = абракадабра" << "Zirudorа пока не понимает «абракадабра»";
    }
    void onlyTheCreatorReachesThem() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        // Without the admin section each of these phrases gives no card at all, not a refusal, so
        // the caller can treat the text as any other request.
        QVERIFY(!operatorTalk(text.toLower(), text, _f.live.get(), sectionsWith({"sales", "accounts"})));
        // Takes the text twice, lower-cased and as typed. The only change from the call above is
        // the admin section in place of accounts.
        const auto a = operatorTalk(text.toLower(), text, _f.live.get(), sectionsWith({"sales", "admin"}));
        QVERIFY(a);
        QCOMPARE(a->title, title);
        QCOMPARE(a->glyph, QStringLiteral("guide"));
        QVERIFY(_f.server().requests().empty());  // the builders ask only when they run
    }

    void missesTitlePlural_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::newRow("21") << 21 << "Zirudorа не поняла 21 вопрос за 30 дней";
        QTest::newRow("3") << 3 << "Zirudorа не поняла 3 вопроса за 30 дней";
        // The case that a look at the last digit alone gets wrong: 12 ends in 2 like 22, but the
        // teens take the third form.
        QTest::newRow("12") << 12 << "Zirudorа не поняла 12 вопросов за 30 дней";
    }
    void missesTitlePlural() {
        QFETCH(int, count);
        QFETCH(QString, title);
        QCOMPARE(missesAnswer(missesOf(count), 0).title, title);
    }

    // Seven questions are one more than the card shows, which brings out the folded remainder, and
    // their guesses outnumber the teaching buttons.
    void missesForm() {
        const IntentAnswer a = missesAnswer(missesOf(7, true), 2);
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
        const QStringList lines = linesOf(a);
        // Six misses, three of them with a guess line; then "И ещё 1", the how-to and the taught line.
        QCOMPARE(lines.size(), 6 + 3 + 3);
        QVERIFY(lines.contains(QStringLiteral("   похоже на «команда 1»")));
        // The seventh question exists only as the "one more" count; neither its text nor its guess
        // may appear.
        QVERIFY(!lines.join('\n').contains(QStringLiteral("вопрос 7")));
        QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("И ещё 1"));
        // The total is 1 + 2 + … + 7 = 28, so it includes the question that is not shown.
        QCOMPARE(lines.last(), QStringLiteral("Выучено вопросов: 2 · всего промахов: 28"));
        // Guesses are shown for questions 1, 3 and 5, but only the first two get a teaching
        // button. The text such a button sends has the form lessonIn() reads, so pressing it leads
        // to the teaching card.
        QCOMPARE(stepsOf(a), (QStringList{
                                 "Научить: «вопрос 1» = «команда 1»?научи: вопрос 1 = команда 1",
                                 "Научить: «вопрос 3» = «команда 3»?научи: вопрос 3 = команда 3",
                                 "Спросить «вопрос 1»?вопрос 1",
                                 "Спросить «вопрос 2»?вопрос 2",
                             }));
    }

    void missDetails() {
        std::vector<OracleMiss> misses(1);
        misses[0].text = QStringLiteral("x").repeated(61);
        misses[0].count = 4;
        misses[0].people = 3;
        const IntentAnswer a = missesAnswer(misses, 0);
        const auto* row = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(row);
        // The limit is 60 characters with the ellipsis included: 61 become 59 plus the ellipsis,
        // while the 60 used further down stay whole.
        QCOMPARE(row->text, "«" + QStringLiteral("x").repeated(59) + "…»");
        QCOMPARE(*row->detail, QStringLiteral("×4 · 3 чел."));
        misses[0].text = QStringLiteral("y").repeated(60);
        // A single person is not worth a mention, so the second card shows only the repeat count.
        misses[0].people = 1;
        const IntentAnswer again = missesAnswer(misses, 0);
        const auto* whole = std::get_if<DetailLine>(&again.lines.at(0));
        QCOMPARE(whole->text, "«" + QStringLiteral("y").repeated(60) + "»");
        QCOMPARE(*whole->detail, QStringLiteral("×4"));
    }

    void nothingMissed_data() {
        QTest::addColumn<qint64>("taught");
        QTest::addColumn<QStringList>("lines");
        // With nothing taught the line is left out instead of showing a zero.
        QTest::newRow("nothing taught") << qint64(0) << QStringList{};
        QTest::newRow("some taught") << qint64(5) << QStringList{"Выучено вопросов: 5"};
    }
    void nothingMissed() {
        QFETCH(qint64, taught);
        QFETCH(QStringList, lines);
        // Proposals without a live store do not make the proposals form.
        const IntentAnswer a = missesAnswer({}, taught, nullptr, {proposal("где бабки", "баланс", 2)});
        QCOMPARE(a.title, QStringLiteral("За 30 дней zirudorа поняла всё, о чём спрашивали"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(linesOf(a), lines);
        QVERIFY(a.steps.isEmpty());
    }

    void proposalsForm() {
        const std::vector<OracleProposal> proposals{proposal("скока навара", "прибыль за неделю", 3),
                                                    proposal("где мои бабки", "баланс", 1)};
        // Proposals take precedence: though three questions were missed, the card opens with the
        // lessons, and the misses shrink to one count line and the last button.
        const IntentAnswer a = missesAnswer(missesOf(3), 1, _f.live.get(), proposals);
        QCOMPARE(a.title, QStringLiteral("Люди переспросили иначе — 2 урока для zirudorы"));
        QCOMPARE(linesOf(a).at(2), QStringLiteral("Ещё не понято вопросов за 30 дней: 3"));
        QCOMPARE(linesOf(a).last(), QStringLiteral("Урок, который трое сделали одинаково, zirudorа выучит сама."));
        QCOMPARE(*std::get<DetailLine>(a.lines.at(0)).detail, QStringLiteral("3 чел."));
        // One person leaves the detail empty, while three are named in the line before.
        QVERIFY(!std::get<DetailLine>(a.lines.at(1)).detail);
        QCOMPARE(stepsOf(a), (QStringList{"*Научить «скока навара»", "Научить «где мои бабки»", "Непонятые вопросы"}));
        const IntentStep& list = a.steps.at(2);
        // This button carries a ready answer made from the same misses, so opening it needs no
        // further request.
        QVERIFY(list.answer);
        QCOMPARE(list.answer->title, QStringLiteral("Zirudorа не поняла 3 вопроса за 30 дней"));
        QVERIFY(_f.server().requests().empty());

        // The reply has to be in place before the button is pressed. Up to here the card has asked
        // the server nothing, as the check above shows.
        _f.server().answerJson("POST", "/oracle/examples", Json{{"text", "скока навара"}});
        QCOMPARE(pressed(a.steps.at(0)), QStringLiteral("Запомнил: «скока навара» — это «прибыль за неделю»."));
        // The whole body is compared: the number of people stays out of what is sent.
        QCOMPARE(_f.server().last().json(), (Json{{"text", "скока навара"}, {"command", "прибыль за неделю"}}));
    }

    void proposalsShowFour() {
        std::vector<OracleProposal> many;
        for (int i = 0; i < 6; ++i) many.push_back(proposal("фраза", "баланс", 1));
        const IntentAnswer a = missesAnswer({}, 0, _f.live.get(), many);
        // Six proposals are given, and the title counts the four that are shown. They are
        // identical on purpose or not merged either way: repeats still take up separate lines.
        QCOMPARE(a.title, QStringLiteral("Люди переспросили иначе — 4 урока для zirudorы"));
        // Four proposals and the closing line about three people. The count of misses is absent
        // because there are none.
        QCOMPARE(a.lines.size(), 5);
        // Fewer buttons than lessons shown, so a visible lesson does not necessarily have one.
        QCOMPARE(a.steps.size(), 3);
    }

    void missesBuilderOverServer() {
        _f.server().answerJson("GET", "/oracle/misses", demoAnswers().at("GET /oracle/misses"));
        auto out = built(missesCard(_f.live.get()));
        QVERIFY(out.ok());
        // The title is the proposals form, so this single reply brings the proposals along with
        // the misses.
        QCOMPARE(out.value->title, QStringLiteral("Люди переспросили иначе — 2 урока для zirudorы"));
    }

    void learnedBuilderOverServer() {
        // This card is made from two replies, the lessons and the dislikes, so both have to be set
        // before the builder runs.
        _f.server().answerJson("GET", "/oracle/learned", demoAnswers().at("GET /oracle/learned"));
        _f.server().answerJson("GET", "/oracle/dislikes", demoAnswers().at("GET /oracle/dislikes"));
        auto out = built(learnedCard(_f.live.get()));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Вчера «не то»: 5"));
        // Accepts the cause and its count either as one flat text or as a line with a separate
        // detail, so the check does not depend on how linesOf() joins them.
        QVERIFY(linesOf(*out.value).contains(QStringLiteral("Неверный ответ — 2")) ||
                std::any_of(out.value->lines.begin(), out.value->lines.end(), [](const AnswerLine& l) {
                    const auto* d = std::get_if<DetailLine>(&l);
                    return d && d->text == QStringLiteral("Неверный ответ") && d->detail == QStringLiteral("2");
                }));
    }

    void notTheCreator_data() {
        QTest::addColumn<bool>("learned");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("grey");
        QTest::newRow("misses, 403") << false << 403 << true;
        QTest::newRow("learned, 403") << true << 403 << true;
        QTest::newRow("misses, 500") << false << 500 << false;
        QTest::newRow("learned, 500") << true << 500 << false;
    }
    void notTheCreator() {
        QFETCH(bool, learned);
        QFETCH(int, status);
        QFETCH(bool, grey);
        // All three paths get the same status, so one body serves both cards whichever of them the
        // row builds.
        _f.server().answerJson("GET", "/oracle/misses", Json{{"message", "no"}}, status);
        _f.server().answerJson("GET", "/oracle/learned", Json{{"message", "no"}}, status);
        _f.server().answerJson("GET", "/oracle/dislikes", Json{{"message", "no"}}, status);
        auto out = built(learned ? learnedCard(_f.live.get()) : missesCard(_f.live.get()));
        QVERIFY(out.done);
        if (!grey) {
            // Only a 403 is turned into a card. Another failure has to stay an error, or a server
            // fault would look like a refusal.
            QVERIFY(out.error);
            return;
        }
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Это видит только создатель сервиса"));
        QCOMPARE(out.value->accent, QRgb(0xFFA3B0C2));
        // The refusal offers nothing to press and shows none of the server's own message.
        QVERIFY(out.value->lines.isEmpty() && out.value->steps.isEmpty());
    }

    void learnedAnswerLines() {
        // Mixes good and odd entries: "slow" has no caption and is shown by its key, a zero and a
        // null count are dropped, and the bare number in the top list is skipped. The total is 2 +
        // 1 = 3.
        const Json summary{{"total", 3},
                           {"causes", {{"wrong", "Неверный ответ"}}},
                           {"byCause", {{"wrong", 2}, {"slow", 1}, {"zero", 0}, {"none", nullptr}}},
                           {"top", Json::array({Json{{"about", "прогноз цены"}, {"count", 2}}, Json(5)})}};
        // One retired lesson, one active, and one with a numeric id that is already for everyone.
        // The retired one gets neither a line nor an undo button.
        const auto lessons = OracleLearnedLesson::listFrom(
            Json{{"learned", Json::array({lesson("l-1", "старый урок", "баланс", true), lesson("l-2", "скинь продажи", "продажи за сутки"),
                                          Json{{"id", 9}, {"text", "где бабки"}, {"command", "баланс"}, {"everyone", true}}})}});
        const IntentAnswer a = learnedAnswer(OracleDislikes::fromJson(summary), lessons, _f.live.get());
        QCOMPARE(a.title, QStringLiteral("Вчера «не то»: 3"));
        QStringList texts;
        for (const AnswerLine& l : a.lines) {
            const auto* d = std::get_if<DetailLine>(&l);
            // Joins text and detail with a bar, and writes a dash when there is no detail, so the
            // comparison below also covers which lines have one.
            texts << (d ? d->text + " | " + d->detail.value_or("-") : lineText(l));
        }
        QCOMPARE(texts, (QStringList{"Неверный ответ | 2", "slow | 1", "   «прогноз цены» | ×2",
                                     "«скинь продажи» = «продажи за сутки» | 2 чел.", "«где бабки» = «баланс» | для всех"}));
        QCOMPARE(stepsOf(a), (QStringList{"Отменить «скинь продажи»", "Отменить «где бабки»",
                                          "Чему научить zirudorу?чему научить zirudorу"}));

        // The id came in as the number 9, and the request path must carry it as text.
        _f.server().answerJson("DELETE", "/oracle/learned/9", Json::object());
        QCOMPARE(pressed(a.steps.at(1)), QStringLiteral("Отменено: «где бабки» больше не значит «баланс»."));
        QCOMPARE(_f.server().last().method, QByteArray("DELETE"));
        QCOMPARE(_f.server().last().path, QStringLiteral("/oracle/learned/9"));
    }

    void noActiveLesson() {
        const auto lessons = OracleLearnedLesson::listFrom(Json{{"learned", Json::array({lesson("l-1", "урок", "баланс", true)})}});
        // An empty summary reads as zero dislikes, and a list holding only a retired lesson counts
        // as having none, so the card explains how lessons come about.
        const IntentAnswer a = learnedAnswer(OracleDislikes::fromJson(Json::object()), lessons, _f.live.get());
        QCOMPARE(a.title, QStringLiteral("Вчера «не то» не было"));
        QCOMPARE(linesOf(a), (QStringList{"Сама zirudorа пока ничему не научилась: урок берётся, когда после «не то» "
                                          "переспросили и ответ пригодился."}));
        QCOMPARE(stepsOf(a), (QStringList{"Чему научить zirudorу?чему научить zirudorу"}));
    }

    void teachKnownCommand() {
        _f.server().answerJson("POST", "/oracle/examples", Json{{"text", "где бабки"}});
        const IntentAnswer a = teachCard(QStringLiteral("где бабки"), QStringLiteral("сколько денег"), _f.live.get(), {});
        QCOMPARE(a.title, QStringLiteral("Научить zirudorу?"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        // Only the opening is compared, since the rest is the answer to the command itself and
        // would tie this test to its wording.
        QVERIFY(linesOf(a).last().startsWith(QStringLiteral("Ответ будет: ")));
        QCOMPARE(stepsOf(a), (QStringList{"*Научить", "Проверить «сколько денег»?сколько денег"}));
        QCOMPARE(pressed(a.steps.at(0)), QStringLiteral("Запомнил: «где бабки» — это «сколько денег». Теперь так поймут у всех."));
    }

    void teachStoredPhrasingMissing() {
        // The reply has no text field, so the message falls back to the question as it was given,
        // with its capitals kept.
        _f.server().answerJson("POST", "/oracle/examples", Json::object());
        const IntentAnswer a = teachCard(QStringLiteral("Где Бабки"), QStringLiteral("сколько денег"), _f.live.get(), {});
        QCOMPARE(pressed(a.steps.at(0)), QStringLiteral("Запомнил: «Где Бабки» — это «сколько денег». Теперь так поймут у всех."));
    }

    void teachUnknownCommand() {
        const IntentAnswer a = teachCard(QStringLiteral("где бабки"), QStringLiteral("абракадабра"), _f.live.get(), {});
        QCOMPARE(a.title, QStringLiteral("Zirudorа пока не понимает «абракадабра»"));
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        QCOMPARE(linesOf(a).last(), QStringLiteral("Выберите команду, на которую она уже отвечает, например «продажи за неделю» "
                                                   "или «сколько денег»."));
        // There is no teaching button for a command that is not understood; all that is left is to
        // try the command itself.
        QCOMPARE(stepsOf(a), (QStringList{"Проверить «абракадабра»?абракадабра"}));
    }
};

QUANDREL_TEST(TstMissesLessons);
#include "tst_misses_lessons.moc"
