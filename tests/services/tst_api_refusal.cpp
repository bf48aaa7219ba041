#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "async_test.h"
#include "services/api_refusal.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// The server's refusal comes back as its words; an answer lands; any other failure and an owner
// that went still reach the caller.
class TstApiRefusal final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachOutcome_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("thrown");
        QTest::newRow("answered") << 0 << QString() << false;
        QTest::newRow("refused") << 1 << QStringLiteral("Ключ не подошёл") << false;
        QTest::newRow("a coded refusal") << 2 << QStringLiteral("Версия устарела") << false;
        QTest::newRow("a wait that ran out") << 3 << QString() << true;
    }
    void eachOutcome() {
        QFETCH(int, kind);
        QFETCH(QString, refusal);
        QFETCH(bool, thrown);
        const std::exception_ptr failure =
            kind == 1   ? std::make_exception_ptr(ApiException(QStringLiteral("Ключ не подошёл"), 400))
            : kind == 2 ? std::make_exception_ptr(ApiCodedException(QStringLiteral("Версия устарела"), 409, "stale"))
            : kind == 3 ? std::make_exception_ptr(WaitTimeoutError())
                        : nullptr;
        QObject owner;
        const auto plain = settle(refusalOf(&owner, doneAfterATurn(failure)));
        QVERIFY(plain.done);
        QCOMPARE(bool(plain.failure<WaitTimeoutError>()), thrown);
        if (!thrown) QCOMPARE(plain.value->value_or(QString()), refusal);

        std::optional<int> into;
        const auto valued = settle(refusalOf(answerAfterATurn(failure), into));
        QVERIFY(valued.done);
        QCOMPARE(bool(valued.failure<WaitTimeoutError>()), thrown);
        if (!thrown) QCOMPARE(valued.value->value_or(QString()), refusal);
        QCOMPARE(into.has_value(), kind == 0);  // an answer lands only when there is one
    }

    // A refusal with words in both languages is said in the app's language when asked so.
    void shownWordsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("said");
        QTest::newRow("as sent, ru") << QStringLiteral("ru") << int(RefusalWords::asSent) << QStringLiteral("sent");
        QTest::newRow("as sent, en") << QStringLiteral("en") << int(RefusalWords::asSent) << QStringLiteral("sent");
        QTest::newRow("shown, ru") << QStringLiteral("ru") << int(RefusalWords::shown) << QStringLiteral("по-русски");
        QTest::newRow("shown, en") << QStringLiteral("en") << int(RefusalWords::shown) << QStringLiteral("in English");
    }
    void shownWordsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(int, words);
        QFETCH(QString, said);
        ApiException refusal(QStringLiteral("sent"), 400);
        refusal.setTexts(QStringLiteral("по-русски"), QStringLiteral("in English"));
        AppLocalizations::setCurrentLanguage(language);
        QObject owner;
        const auto out = settle(refusalOf(&owner, doneAfterATurn(std::make_exception_ptr(refusal)), RefusalWords(words)));
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QVERIFY(out.done);
        QCOMPARE(out.value->value_or(QString()), said);
    }

    void anOwnerGoneEndsTheWait() {
        auto owner = std::make_unique<QObject>();
        std::optional<int> into;
        auto task = refusalOf(owner.get(), answerAfterATurn(nullptr), into);
        owner.reset();
        const auto out = settle(std::move(task));
        QVERIFY(out.done);
        QVERIFY(out.failure<OwnerGone>());
        QVERIFY(!into);
    }
};

QUANDREL_TEST(TstApiRefusal);
#include "tst_api_refusal.moc"
