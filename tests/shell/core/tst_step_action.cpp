/*
 * Checks that StepAction::parse and text() undo each other, using two data tables. The first feeds
 * accepted spellings and compares the parsed kind, the account id and the text written back. The
 * second feeds near misses, which parse must answer with an empty optional.
 */
#include <QtTest>

#include "shell/core/step_action.h"
#include "test_registry.h"

using namespace quandrel;

// Lets Kind travel inside a QVariant, which addColumn and QFETCH need in order to store the column
// and read it back.
Q_DECLARE_METATYPE(quandrel::StepAction::Kind)

class TstStepAction final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The words steps were written in read as their action and write back unchanged.
    void wordsRoundTrip_data() {
        using Kind = StepAction::Kind;
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("accountId");
        QTest::newRow("dismiss") << "dismiss" << Kind::dismiss << "";
        QTest::newRow("start all") << "startAll" << Kind::startAll << "";
        QTest::newRow("stop all") << "stopAll" << Kind::stopAll << "";
        QTest::newRow("fleet stop") << "fleetStop" << Kind::fleetStop << "";
        QTest::newRow("fleet restart") << "fleetRestart" << Kind::fleetRestart << "";
        QTest::newRow("start one") << "start:a1" << Kind::startBot << "a1";
        QTest::newRow("stop one") << "stop:a1" << Kind::stopBot << "a1";
        // Only the first colon splits the word from the id, so this gives startBot with the id
        // "a:b" and the second colon stays in the id.
        QTest::newRow("id with a colon") << "start:a:b" << Kind::startBot << "a:b";
        QTest::newRow("id of a space") << "stop: " << Kind::stopBot << " ";
        QTest::newRow("id of another script") << "start:аккаунт №2" << Kind::startBot << "аккаунт №2";
        QTest::newRow("id that reads as a word") << "stop:startAll" << Kind::stopBot << "startAll";
    }
    void wordsRoundTrip() {
        QFETCH(QString, text);
        QFETCH(StepAction::Kind, kind);
        QFETCH(QString, accountId);
        const std::optional<StepAction> action = StepAction::parse(text);
        // QVERIFY leaves the slot on failure, so the dereferences below are not reached with an
        // empty optional.
        QVERIFY(action);
        QCOMPARE(action->kind, kind);
        QCOMPARE(action->accountId, accountId);
        QCOMPARE(action->text(), text);
        QCOMPARE(StepAction::parse(action->text()), action);
    }

    void textsThatAreNoAction_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown word") << "restart";
        QTest::newRow("unknown account word") << "restart:a";
        QTest::newRow("capital letter") << "Start:a";
        QTest::newRow("capital word") << "StopAll";
        QTest::newRow("no id") << "start:";
        QTest::newRow("no colon") << "starta1";
        QTest::newRow("space before") << " dismiss";
        QTest::newRow("space after") << "stopAll ";
        QTest::newRow("id over two lines") << "stop:a\nb";
        // A trailing line break is a case of its own: in a regular expression, a plain $ also
        // matches just before a final newline and would let this text through.
        QTest::newRow("id ending a line") << "start:a\n";
        QTest::newRow("only a colon") << ":";
    }
    void textsThatAreNoAction() {
        QFETCH(QString, text);
        QVERIFY(!StepAction::parse(text));
    }
};

QUANDREL_TEST(TstStepAction);
#include "tst_step_action.moc"
