// The trading course: which requests ask for it, the lesson each gives, the buttons of a
// lesson, and the lesson kept per user.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/market/trading_course.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Runs the course code against a new ScopeFixture for each test, with a user signed in under a
// name not used before. Typed requests go through courseIntent, numbered lessons through
// courseCard, and the stored lesson is read back through CourseProgress or straight from
// Preferences. Building a card also records its lesson as the current one, so some tests call
// courseCard just for that effect and drop the result.
class TstTradingCourse final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _scope;
    // Not reset by init, so the names run on as course-u1, course-u2 and so forth. A test that
    // calls freshUser itself takes a further number.
    int _user = 0;
    Preferences& prefs() { return _scope->scope->get<Preferences>(); }
    // A user of its own per test: the course cache lives for the process.
    QString freshUser() { return QStringLiteral("course-u%1").arg(++_user); }

private Q_SLOTS:
    // Qt calls this before each data row too, so every row starts with a user who has no stored
    // lesson.
    void init() {
        _scope = std::make_unique<ScopeFixture>();
        signInAs(*_scope, freshUser());
    }
    void cleanup() { _scope.reset(); }

    void courseIntent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");  // empty: no course card
        // Lesson numbers are clamped, not refused: 12 becomes 9, and 0 further down becomes 1.
        QTest::newRow("lesson 12 is the last") << "курс урок 12" << "Урок 9 из 9: Первый шаг";
        QTest::newRow("lesson 5") << "курс урок 5" << "Урок 5 из 9: Как бот продаёт";
        QTest::newRow("lesson 0 is the first") << "курс урок 0" << "Урок 1 из 9: Как зарабатывает бот";
        QTest::newRow("again") << "курс заново" << "Урок 1 из 9: Как зарабатывает бот";
        QTest::newRow("capitals") << "  Курс Урок 3?" << "Урок 3 из 9: Семь дней блокировки";
        // With no number the current lesson is shown. It is 1 here, although the rows above showed
        // 9, 5 and 3, because each row has its own user.
        QTest::newRow("current, plain") << "курс" << "Урок 1 из 9: Как зарабатывает бот";
        QTest::newRow("teach me") << "Научи меня торговать" << "Урок 1 из 9: Как зарабатывает бот";
        QTest::newRow("English") << "trading course" << "Урок 1 из 9: Как зарабатывает бот";
        // The same Russian word also means an exchange rate, so these requests must yield no card
        // and stay free for other answers.
        QTest::newRow("dollar rate") << "какой курс доллара" << "";
        QTest::newRow("rouble rate") << "курс рубля к доллару" << "";
        QTest::newRow("course in a sentence") << "курс лис скинс сегодня" << "";
        QTest::newRow("other") << "сколько у меня всего" << "";
    }
    void courseIntent() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        // The qualifier is needed: inside the class the plain name finds the test slot, which
        // takes no arguments.
        const auto card = quandrel::courseIntent(text);
        QCOMPARE(card ? card->title : QString(), title);
        if (!card) return;
        QCOMPARE(card->topic, std::optional<QString>("course"));
        QCOMPARE(card->basis, AnswerBasis::knowledge);
        QCOMPARE(card->glyph, QStringLiteral("guide"));
        QVERIFY(!card->notUnderstood);
    }

    void buttons_data() {
        QTest::addColumn<int>("lesson");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("first") << 1 << QStringList{"*Дальше?курс урок 2"};
        // After the question mark comes the request the button sends, in a form courseIntent
        // accepts. Lesson 1 has no way back, and lesson 9 offers a restart in place of a next
        // lesson.
        QTest::newRow("middle") << 5 << QStringList{"*Дальше?курс урок 6", "Назад?курс урок 4"};
        QTest::newRow("last") << 9 << QStringList{"Назад?курс урок 8", "Пройти заново?курс заново"};
    }
    void buttons() {
        QFETCH(int, lesson);
        QFETCH(QStringList, steps);
        QCOMPARE(stepsOf(courseCard(lesson)), steps);
    }

    void lessonsAreBullets() {
        QCOMPARE(courseLessons().size(), 9);
        // Lessons count from 1 but the list from 0, so lesson n is compared with entry n - 1.
        for (int n = 1; n <= 9; ++n) {
            const IntentAnswer card = courseCard(n);
            QCOMPARE(card.lines.size(), courseLessons().at(n - 1).points.size());
            for (const AnswerLine& l : card.lines) QVERIFY(std::holds_alternative<BulletLine>(l));
        }
        const QString first = courseLessons().front().points.front();
        QVERIFY2(first.contains("aim.market") && first.contains("market.csgo.com"), qPrintable(first));
    }

    // The lesson last shown is stored, going back included, and read at the next ask.
    void keptPerUser() {
        const QString key = *CourseProgress::key();
        QVERIFY(key.startsWith("course.lesson.course-u"));
        (void)courseCard(6);
        (void)courseCard(5);
        QCOMPARE(prefs().intValue(key), std::optional<qint64>(5));
        QCOMPARE(CourseProgress::current(), 5);
        QCOMPARE(quandrel::courseIntent("курс")->title, QStringLiteral("Урок 5 из 9: Как бот продаёт"));

        const QString other = freshUser();
        // Written straight to the preferences before this user signs in, so the 7 has to come from
        // the store and not from the process cache.
        prefs().setInt("course.lesson." + other, 7);
        signInAs(*_scope, other);
        QCOMPARE(quandrel::courseIntent("курс")->title, QStringLiteral("Урок 7 из 9: Деньги: удержание и вывод"));
    }

    void storedLessonOutOfRange() {
        const QString other = freshUser();
        // The store accepts 40 as it is; the limit of 9 is applied when the lesson is read.
        prefs().setInt("course.lesson." + other, 40);
        signInAs(*_scope, other);
        QCOMPARE(CourseProgress::current(), 9);
    }

    void nobodySignedIn() {
        // Released first because the assignment below would otherwise build the new fixture while
        // the old one still exists.
        _scope.reset();
        _scope = std::make_unique<ScopeFixture>();  // no owner bound
        QVERIFY(!CourseProgress::key());
        (void)courseCard(4);
        // Without a key the lesson is still remembered in memory, while the check below shows that
        // nothing reached the preferences.
        QCOMPARE(CourseProgress::current(), 4);
        QVERIFY(prefs().keys().filter("course.lesson").isEmpty());
    }
};

QUANDREL_TEST(TstTradingCourse);
#include "tst_trading_course.moc"
