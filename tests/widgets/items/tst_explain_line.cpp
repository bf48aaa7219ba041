/*
 * Runs an ExplainLineDialog against a scripted server and checks the stage and texts each answer
 * leads to, how much of the line is sent, and what happens when the dialog is hidden, destroyed or
 * closed. Each test scripts the answer for kPath before it shows the dialog, since showing it sets
 * off the request. Answers come in through the event loop, so stages and request counts are
 * awaited with the QTRY_ macros. The fixture is started and stopped around each test, and the
 * checks for exactly one request count on nothing being left from the test before.
 */
#include <QtTest>
#include <QProgressBar>

#include "async_test.h"
#include "item_tools_fixture.h"
#include "network_wait.h"
#include "test_registry.h"
#include "widgets/items/explain_line.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kPath = QStringLiteral("/oracle/explain-line");
}

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Q_OBJECT in a source file needs the .moc include at the end.
class TstExplainLine final : public QObject {
    Q_OBJECT
    ItemToolsFixture _f;

    // The test owns the dialog, so it is destroyed when the test body returns, before cleanup()
    // stops the server.
    [[nodiscard]] std::unique_ptr<ExplainLineDialog> shownDialog(const QString& line) {
        auto dialog = std::make_unique<ExplainLineDialog>(apiExplainLine(_f.context()), line);
        dialog->show();
        return dialog;
    }

private Q_SLOTS:
    void initTestCase() { ItemToolsFixture::prepareOnce(); }
    void init() { _f.start(); }
    void cleanup() { _f.stop(); }

    void explanationShowsItsPartsAndWhoseMoveItIs_data() {
        QTest::addColumn<Json>("explanation");
        QTest::addColumn<QStringList>("texts");
        // The base has neither an action nor a to-do, so it also serves unchanged as the "no
        // action" row, which must read the same as an action the dialog does not know.
        const Json base{{"kind", "undercut"}, {"title", "Бот снизил цену"}, {"what", "Конкурент встал дешевле."}};
        Json person = base;
        person["action"] = "person";
        person["todo"] = "Подтвердите обмен в Steam.";
        QTest::newRow("your move, with a to-do")
            << person
            << QStringList{"Бот снизил цену", "Конкурент встал дешевле.", "Нужно ваше действие", "Подтвердите обмен в Steam."};
        Json wait = base;
        wait["action"] = "wait";
        // An empty to-do must add no text: three strings are expected here, not a fourth empty
        // one.
        wait["todo"] = "";
        QTest::newRow("the bot retries, empty to-do")
            << wait << QStringList{"Бот снизил цену", "Конкурент встал дешевле.", "Делать ничего не нужно: бот повторит сам"};
        Json other = base;
        other["action"] = "escalate";
        QTest::newRow("another action") << other
                                        << QStringList{"Бот снизил цену", "Конкурент встал дешевле.",
                                                       "Делать ничего не нужно: это решение бота"};
        QTest::newRow("no action") << base
                                   << QStringList{"Бот снизил цену", "Конкурент встал дешевле.",
                                                  "Делать ничего не нужно: это решение бота"};
    }
    void explanationShowsItsPartsAndWhoseMoveItIs() {
        QFETCH(Json, explanation);
        QFETCH(QStringList, texts);
        _f.server->answerJson("GET", kPath, Json{{"explanation", explanation}});
        auto dialog = shownDialog("Undercut by 1 ₽ on AK-47 | Redline");
        QTRY_COMPARE(dialog->stage(), ExplainLineDialog::Stage::explained);
        QCOMPARE(dialog->answerTexts(), texts);
        // The bar is expected to remain a child of the dialog after the answer, merely hidden; the
        // pointer is used without a check.
        QVERIFY(!dialog->findChild<QProgressBar*>()->isVisible());
    }

    void unknownAndFailedAnswersSayTheirOwnText_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("text");
        const QString unknown = "Эту строку zirudorа пока не знает. Спросите её словами — она разберётся.";
        const QString failed = "Не удалось спросить сервер — попробуйте ещё раз.";
        const int u = int(ExplainLineDialog::Stage::unknown), f = int(ExplainLineDialog::Stage::failed);
        // A readable 200 answer without a usable explanation object ends as unknown. An error
        // status or a body that does not parse ends as failed, even when it is labelled as JSON.
        QTest::newRow("no explanation key") << 200 << QByteArray("{}") << u << unknown;
        QTest::newRow("explanation is null") << 200 << QByteArray(R"({"explanation":null})") << u << unknown;
        QTest::newRow("explanation is a text") << 200 << QByteArray(R"({"explanation":"hm"})") << u << unknown;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})") << f << failed;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << f << failed;
    }
    void unknownAndFailedAnswersSayTheirOwnText() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, stage);
        QFETCH(QString, text);
        _f.server->answer("GET", kPath, Reply::raw(body, status, "application/json"));
        auto dialog = shownDialog("line");
        QTRY_COMPARE(int(dialog->stage()), stage);
        QCOMPARE(dialog->answerTexts(), QStringList{text});
    }

    // The whole line stays on screen (cut to four rows); only its first 2000 characters are sent,
    // never half of a character pair.
    void longLineIsSentCutAndShownWhole_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("sentLength");
        QTest::newRow("100,000 characters") << QString(100000, QLatin1Char('x')) << 2000;
        // Lengths count UTF-16 units. The emoji takes units 1999 and 2000, counted from zero, so a
        // plain cut at 2000 would keep its first half; the whole pair is dropped and 1999 units
        // are sent.
        QTest::newRow("a pair across the cut") << QString(1999, QLatin1Char('a')) + QString::fromUtf8("😀") + "tail" << 1999;
        QTest::newRow("short") << QString("Продано за 1 250 ₽") << 18;
    }
    void longLineIsSentCutAndShownWhole() {
        QFETCH(QString, line);
        QFETCH(int, sentLength);
        _f.server->answerJson("GET", kPath, Json::object());
        auto dialog = shownDialog(line);
        QTRY_COMPARE(dialog->stage(), ExplainLineDialog::Stage::unknown);
        QTRY_COMPARE(_f.server->count("GET", kPath), 1);
        std::optional<QString> sentValue;
        for (const RecordedRequest& r : _f.server->requests())
            if (r.path == kPath) sentValue = r.queryValue("text");
        QVERIFY(sentValue);
        const QString sent = *sentValue;
        QCOMPARE(sent.size(), sentLength);
        QVERIFY(line.startsWith(sent));
        QCOMPARE(dialog->shownLine(), line);
        QVERIFY(dialog->shownRows().size() <= ExplainLineDialog::kLineRows);
    }

    void askedOnceAndADroppedDialogIgnoresItsAnswer() {
        // The delay keeps the answer outstanding while the dialog is hidden, shown again and
        // destroyed. The second show must not send a second request.
        _f.server->answer("GET", kPath, Reply::json(Json{{"explanation", Json{{"title", "t"}}}}).after(150));
        auto dialog = shownDialog("line");
        dialog->hide();
        dialog->show();
        QTRY_COMPARE(_f.server->count("GET", kPath), 1);
        QCOMPARE(dialog->stage(), ExplainLineDialog::Stage::pending);
        dialog.reset();  // closed while the request runs
        // Without this wait the test could end before the late answer had a chance to reach the
        // destroyed dialog.
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(_f.server->count("GET", kPath), 1);
    }

    void openedDialogEndsOnUnderstood() {
        _f.server->answerJson("GET", kPath, Json::object());
        // The dialog is looked up right after the start, so it must exist under the host before
        // the coroutine first suspends. The coroutine finishes only after the close button is
        // pressed.
        auto out = start(showLineExplanation(apiExplainLine(_f.context()), "line", _f.host.get()));
        auto* dialog = _f.host->findChild<ExplainLineDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->width(), ExplainLineDialog::kWidth);
        QTRY_COMPARE(dialog->stage(), ExplainLineDialog::Stage::unknown);
        QTest::mouseClick(dialog->findChild<KitButton*>("explain-line-close"), Qt::LeftButton);
        QTRY_VERIFY(out->done);
    }
};

QUANDREL_TEST(TstExplainLine);
#include "tst_explain_line.moc"
