#include <QCoro/QCoroTimer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "async_test.h"
#include "services/api_exception.h"
#include "test_registry.h"
#include "widgets/call_failure.h"

using namespace quandrel;
using namespace quandrel::test;

// What a dialog's awaited call gives: no text on success, the server's message or the gateway's
// words for a failure, and an owner that went ends the awaiting coroutine before it goes on.
class TstCallFailure final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachOutcomeGivesItsText_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("answered") << 0 << QString();
        QTest::newRow("the server's message") << 1 << QStringLiteral("Версия устарела");
        QTest::newRow("a wait that ran out")
            << 2 << errorTextFor(std::make_exception_ptr(WaitTimeoutError()));
    }
    void eachOutcomeGivesItsText() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        const std::exception_ptr failure =
            kind == 1   ? std::make_exception_ptr(ApiException(QStringLiteral("Версия устарела"), 409))
            : kind == 2 ? std::make_exception_ptr(WaitTimeoutError())
                        : nullptr;
        QObject owner;
        const auto plain = settle(failureTextOf(&owner, doneAfterATurn(failure)));
        QVERIFY(plain.ok());
        QCOMPARE(plain.value->value_or(QString()), text);

        std::optional<int> into;
        const auto valued = settle(failureTextOf(&owner, answerAfterATurn(failure), into));
        QVERIFY(valued.ok());
        QCOMPARE(valued.value->value_or(QString()), text);
        QCOMPARE(into.has_value(), kind == 0);  // an answer lands only when there is one
    }

    void anOwnerGoneEndsTheWait() {
        auto owner = std::make_unique<QObject>();
        std::optional<int> into;
        auto task = failureTextOf(owner.get(), answerAfterATurn(nullptr), into);
        owner.reset();
        const auto out = settle(std::move(task));
        QVERIFY(out.done);
        QVERIFY(out.failure<OwnerGone>());
        QVERIFY(!into);  // nothing written for an owner that went
    }
};

QUANDREL_TEST(TstCallFailure);
#include "tst_call_failure.moc"
