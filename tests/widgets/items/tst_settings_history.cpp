/*
 * Drives the settings history dialog against a fake server, opened both on its own and from the
 * floor editor. Each test sets the server's answers before it opens a dialog, then polls the
 * widgets by object name and compares texts, button states and recorded requests. The dialogs run
 * as tasks whose outcome is kept in a shared object, so a test can check that a task is still
 * pending as well as what it returned. One fixture serves all the tests: it is renewed before each
 * and closed after it.
 */
#include "floor_editor_fixture.h"
#include "test_registry.h"
#include "utils/money_text.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The defaults go in first and extra is copied over them key by key, so a caller can replace a
// default as well as add a mark. For h-2 the extra enabled false overrides the true set here,
// while frontVisibleCount on h-3 is a new key.
Json floorHistoryEntry(const char* id, const char* at, qint64 minPrice, Json extra = Json::object()) {
    Json e{{"id", id}, {"minPrice", minPrice}, {"enabled", true}, {"createdAt", at}};
    for (auto it = extra.begin(); it != extra.end(); ++it) e[it.key()] = it.value();
    return e;
}

// Newest first, which is also the order the rows are expected in. Tests address the entries by
// position: row 0 is h-3 with three marks, row 1 is h-2, switched off, and row 2 is h-1 with the
// defaults alone.
Json floorHistoryOfThree() {
    return Json{{"history", Json::array({floorHistoryEntry("h-3", "2026-03-05T09:30:00Z", 120000,
                                                      Json{{"frontVisibleCount", 2}, {"autoBuyEnabled", true},
                                                           {"holdBelowCost", true}}),
                                         floorHistoryEntry("h-2", "2026-03-01T18:05:00Z", 110000, Json{{"enabled", false}}),
                                         floorHistoryEntry("h-1", "2026-02-20T07:00:00Z", 100050)})}};
}

}  // namespace

class TstSettingsHistory final : public QObject {
    Q_OBJECT

    FloorEditorFixture _f;
    // Outcome of the dialog opened by openHistory(). Its value is read only after done has turned
    // true. Tests that go through the editor leave this null and hold the editor's outcome
    // instead.
    std::shared_ptr<Outcome<bool>> _result;

    // Starts the dialog's task without waiting for it to end, then runs the event loop until the
    // fixture finds the dialog. Returns null if none appears within the default wait, so callers
    // check the pointer before use. The entries may still be loading on return, which is why
    // callers wait for rows or labels separately.
    SettingsHistoryDialog* openHistory() {
        _result = start(openSettingsHistoryDialog(_f.host.get(), _f.context(), TrackedItem::fromJson(floorItemJson()), "RUB"));
        if (!QTest::qWaitFor([this] { return _f.history() != nullptr; })) return nullptr;
        return _f.history();
    }
    // The entries as shown: the list is laid out in the spinner's place and shown on the loop's
    // next turn, so a row that exists may not be shown yet.
    static QList<QWidget*> rows(QWidget* h) {
        QList<QWidget*> shown;
        // isVisibleTo(h) tells whether the row would be visible if the dialog were, so the result
        // does not depend on the dialog's window being on screen.
        for (QWidget* row : h->findChildren<QWidget*>("history-entry"))
            if (row->isVisibleTo(h)) shown << row;
        return shown;
    }

private Q_SLOTS:
    void initTestCase() {
        FloorEditorFixture::prepareOnce();
        // The zone is pinned for the whole process, so that 2026-03-05T09:30:00Z can be expected
        // as 05.03.2026 09:30 whatever zone the machine is in.
        qputenv("TZ", "UTC");
    }
    void init() { _f.fresh(); }
    void cleanup() {
        // Dropped before the fixture closes, so no outcome is carried into the next test.
        _result.reset();
        _f.done();
    }

    // What the dialog shows once the one request has ended.
    void loadOutcomes_data() {
        // In each row one of empty and error is blank. The test uses that to choose which label to
        // wait for, and then compares both, so the label that does not apply has to read as empty.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("error");
        QTest::newRow("no changes") << 200 << QByteArray(R"({"history":[]})") << "Изменений пока нет" << "";
        // The text expected on screen is the answer's message, not its error code.
        QTest::newRow("server failure") << 403 << QByteArray(R"({"error":"forbidden","message":"Нет доступа к предмету"})")
                                        << "" << "Нет доступа к предмету";
    }
    void loadOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, empty);
        QFETCH(QString, error);
        _f.server->answerJson("GET", kFloorHistoryPath, parseJson(answer), status);
        SettingsHistoryDialog* h = openHistory();
        QVERIFY(h);
        // The outcome's line takes the spinner's place, shown on the loop's next turn as the list is.
        const char* outcome = empty.isEmpty() ? "history-error" : "history-empty";
        QTRY_VERIFY(!floorLabel(h, outcome).isEmpty());
        QVERIFY(!floorChild<QWidget>(h, "history-spinner")->isVisibleTo(h));
        QCOMPARE(floorLabel(h, "history-empty"), empty);
        QCOMPARE(floorLabel(h, "history-error"), error);
        QVERIFY(rows(h).isEmpty());
        QVERIFY(!floorButton(h, "history-restore"));
        QTRY_COMPARE(_f.server->count("GET", kFloorHistoryPath), 1);
        // Cancel must end the task with false, as nothing was restored. The value is read only
        // once the task is done.
        floorButton(h, "history-cancel")->click();
        QTRY_VERIFY(_result->done);
        QCOMPARE(*_result->value, false);
    }

    // Each entry: its time, its floor and only the marks it carries, in the server's order.
    void entriesShowTheirSettings() {
        _f.server->answerJson("GET", kFloorHistoryPath, floorHistoryOfThree());
        SettingsHistoryDialog* h = openHistory();
        QVERIFY(h);
        QTRY_COMPARE(rows(h).size(), 3);
        // A snapshot taken once all three rows are shown, since rows() searches the widget tree
        // anew on each call.
        const auto list = rows(h);
        QCOMPARE(floorLabel(list[0], "history-when"), QString("05.03.2026 09:30"));
        QCOMPARE(floorLabel(list[0], "history-floor"), "Порог: " + priceText(120000, "RUB"));
        QVERIFY(floorChild<QWidget>(list[0], "history-hidden"));
        QVERIFY(floorChild<QWidget>(list[0], "history-auto-buy"));
        QCOMPARE(floorChild<QWidget>(list[0], "history-hold")->toolTip(), QString("Не продавать в убыток"));
        QVERIFY(floorLabel(list[0], "history-disabled").isEmpty());
        QCOMPARE(floorLabel(list[1], "history-disabled"), QString("Отключена"));
        // The last one carries nothing beyond its floor.
        QCOMPARE(floorLabel(list[2], "history-floor"), "Порог: " + priceText(100050, "RUB"));
        QVERIFY(!floorChild<QWidget>(list[2], "history-hidden"));
        QVERIFY(!floorChild<QWidget>(list[2], "history-auto-buy"));
        QVERIFY(!floorChild<QWidget>(list[2], "history-hold"));
        QVERIFY(floorLabel(list[2], "history-disabled").isEmpty());
    }

    // A long history scrolls inside a list of at most 360.
    void longHistoryScrolls() {
        Json list = Json::array();
        // Ids run from h-0 to h-39 and prices from 100000 to 100039, so no two entries are alike.
        // The temporary id string lives until the end of the whole statement, long enough for the
        // entry to copy its characters.
        for (int i = 0; i < 40; ++i)
            list.push_back(floorHistoryEntry(("h-" + std::to_string(i)).c_str(), "2026-02-01T10:00:00Z", 100000 + i));
        _f.server->answerJson("GET", kFloorHistoryPath, Json{{"history", list}});
        // The host is made much taller than 360, so that the list's own limit, not a short window,
        // is what keeps it small.
        _f.host->resize(900, 1400);
        SettingsHistoryDialog* h = openHistory();
        QVERIFY(h);
        QTRY_COMPARE(rows(h).size(), 40);
        auto* scroll = floorChild<QScrollArea>(h, "history-list");
        QVERIFY(scroll);
        // Waited for first, because a list not yet laid out would pass the upper bound with a
        // height of 0.
        QTRY_VERIFY(scroll->height() > 0);
        QVERIFY(scroll->height() <= 360);
        // A maximum above 0 means the content is taller than the viewport, so there is something
        // to scroll.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    }

    // A failed restore: the message above the list, no entry marked, any can be tried again.
    void failedRestoreKeepsTheDialog() {
        _f.server->answerJson("GET", kFloorHistoryPath, floorHistoryOfThree());
        _f.server->answerJson("POST", kFloorHistoryPath + "/h-2/rollback", floorServerError("entry_gone", "Запись не найдена"), 422);
        SettingsHistoryDialog* h = openHistory();
        QVERIFY(h);
        QTRY_COMPARE(rows(h).size(), 3);
        // The same button is held across the request. The checks after the failure rely on the row
        // still being there and not rebuilt.
        auto* restore = floorButton(rows(h)[1], "history-restore");
        restore->click();
        // Read straight after the click, with no turn of the event loop between. The dialog has to
        // note the id and disable this button within the click itself, before an answer can
        // arrive.
        QCOMPARE(h->restoring().value_or(""), QString("h-2"));
        QVERIFY(!restore->isEnabled());
        QVERIFY(floorButton(rows(h)[0], "history-restore")->isEnabled());
        QTRY_VERIFY(!h->restoring());
        QCOMPARE(floorLabel(h, "history-restore-error"), QString("Запись не найдена"));
        QVERIFY(restore->isEnabled());
        QVERIFY(!_result->done);
        const RecordedRequest* post = _f.lastOf("POST", kFloorHistoryPath + "/h-2/rollback");
        QVERIFY(post);
        // The entry is named by the path alone, so the request carries no body.
        QVERIFY(!post->hasBody());
    }

    // A restore from the editor closes both; the editor's caller gets false and only the
    // restore is announced. The restored item is the one held.
    void restoreFromTheEditorClosesBoth() {
        _f.server->answerJson("GET", kFloorHistoryPath, floorHistoryOfThree());
        // The items are loaded first, so the holder already has an item for the restore to
        // replace.
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array({floorItemJson()})}});
        auto loaded = settle(holder<ItemsHolder>().controller().load());
        QVERIFY(loaded.ok());
        _f.server->answerJson("POST", kFloorHistoryPath + "/h-1/rollback",
                              Json{{"item", floorItemJson(Json{{"minPrice", 100050}, {"version", 9}})}});
        auto editorResult = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        floorButton(_f.editor(), "edit-floor-history")->click();
        QTRY_VERIFY(_f.history());
        QTRY_COMPARE(rows(_f.history()).size(), 3);
        // Row 2 is h-1, the entry whose rollback path was given an answer above.
        floorButton(rows(_f.history())[2], "history-restore")->click();
        QTRY_VERIFY(editorResult->done);
        // Read as the result comes: the notice is up just before it, and goes on its own timer.
        QCOMPARE(Notices::currentText(), QString("Настройки восстановлены"));
        QCOMPARE(*editorResult->value, false);
        QTRY_VERIFY(!_f.history());
        QTRY_VERIFY(!_f.editor());
        // Version 9 and the price 100050 are those of the rollback's answer, so the holder must
        // have taken the item from it without the test loading the list again.
        QCOMPARE(holder<ItemsHolder>().state().items.front().version, 9);
        QCOMPARE(holder<ItemsHolder>().state().items.front().minPrice, 100050);
    }

    // Cancelling the history leaves the editor open as it was.
    void cancelledHistoryKeepsTheEditor() {
        _f.server->answerJson("GET", kFloorHistoryPath, floorHistoryOfThree());
        auto editorResult = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        // Typed but not saved. The text has to survive the history dialog opening and closing over
        // the editor.
        floorField(_f.editor(), "edit-floor-floor")->setText("1500");
        floorButton(_f.editor(), "edit-floor-history")->click();
        QTRY_VERIFY(_f.history());
        floorButton(_f.history(), "history-cancel")->click();
        QTRY_VERIFY(!_f.history());
        QVERIFY(_f.editor());
        QCOMPARE(floorField(_f.editor(), "edit-floor-floor")->text(), QString("1500"));
        QVERIFY(!editorResult->done);
        QVERIFY(Notices::currentText().isEmpty());
    }
};

QUANDREL_TEST(TstSettingsHistory);
#include "tst_settings_history.moc"
