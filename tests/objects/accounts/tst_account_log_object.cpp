// One account's log over the fake server: the level asked of the server and its empty notes,
// paging by 50 up to 200 with the archive note, colours of the derived level, a line explained
// once, failed reads, and overlapping reads where only the newest one sets lines and busy.
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include "async_test.h"
#include "log_fixture.h"
#include "objects/accounts/account_log_object.h"
#include "objects/accounts/account_pieces.h"
#include "objects/framework/desk_object.h"
#include "platform/launcher.h"
#include "test_registry.h"
#include "theme/object_style.h"

using namespace quandrel;

namespace {

// A null level leaves the "level" key out altogether, which is how colourOfTheDerivedLevel makes
// the panel work the level out from the message.
Json logLine(const std::string& id, const std::string& message, const char* level = "info", int minutesAgo = 5) {
    Json e = Json::object();
    e["id"] = id;
    e["type"] = "bot";
    e["message"] = message;
    e["createdAt"] = test::minutesBack(minutesAgo);
    if (level) e["level"] = level;
    return e;
}

// n lines whose ids start with the prefix.
Json logPage(int n, const std::string& prefix = "l") {
    Json logs = Json::array();
    // The number goes into both the id and the message, so a test can tell which line a row shows:
    // logPage(5) ends with id "l4" and text "Выставлено 4".
    for (int i = 0; i < n; ++i) logs.push_back(logLine(prefix + std::to_string(i), "Выставлено " + std::to_string(i)));
    return Json{{"logs", logs}};
}

// The account id given in shown() is "a 1", and its space is %20 here, so these tests also cover
// an id that has to be percent-encoded in the path.
const QString kLogs = QStringLiteral("/accounts/a%201/logs");

}  // namespace

// A slot ending in _data supplies the rows for the slot of the same name, and QFETCH finds a
// column by its name and type. Rename or retype a column in both places, or the test stops at the
// fetch.
class TstAccountLogObject final : public QObject {
    Q_OBJECT
    test::LogPanels _f;

    // Falls back to a static empty request when nothing was recorded, so callers can check query
    // values without a null test and the returned reference stays valid after the call.
    const test::RecordedRequest& logsAsked() {
        static const test::RecordedRequest none;
        const test::RecordedRequest* r = test::lastRequest(_f.server(), "GET", kLogs);
        return r ? *r : none;
    }
    // Register the server's answers before calling this: the tests look at lines, notes and
    // requests of the first read straight after it, with no wait of their own.
    std::unique_ptr<AccountLogObject> shown() { return _f.shownLog<AccountLogObject>(QStringLiteral("a 1")); }
    // A frame without a primary action gives an empty key, which paging() reads as "no button for
    // more lines".
    static QString more(const AccountLogObject& o) {
        const DeskObject& frame = o.frame()->object();
        return frame.primary ? frame.primary->key : QString();
    }

private Q_SLOTS:
    // QtTest runs this once before the first test, while init and cleanup run around every data
    // row. Whatever a row must start without belongs in those two, not here.
    void initTestCase() { test::SignedInPanels::prepareOnce(); }
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void shortTimes_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        // The day is taken from the fixed service time converted to local time, because the
        // expected texts are local hours and the day boundary is the local midnight.
        const QDate today = test::kServiceNow.toLocalTime().date();
        QTest::newRow("just after midnight") << QDateTime(today, QTime(0, 1)) << "00:01";
        // This time is two minutes before the row above but on the previous day, so the date is
        // put in front: 00:01 stays "00:01", while 23:59 becomes "dd.MM 23:59".
        QTest::newRow("a minute before it") << QDateTime(today.addDays(-1), QTime(23, 59))
                                            << today.addDays(-1).toString(QStringLiteral("dd.MM")) + " 23:59";
    }
    void shortTimes() {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(accountWhen(at), text);
    }

    void levelAskedAndEmptyNote_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("note");
        QTest::newRow("problems") << "problems" << QString::fromUtf8("Проблем за последние 30 дней не было.");
        QTest::newRow("error") << "error" << QString::fromUtf8("Ошибок за последние 30 дней не было.");
        QTest::newRow("warn") << "warn" << QString::fromUtf8("Предупреждений за последние 30 дней не было.");
        QTest::newRow("info") << "info"
                              << QString::fromUtf8("Обычных записей за последние два дня нет — их бот хранит недолго.");
    }
    void levelAskedAndEmptyNote() {
        QFETCH(QString, level);
        QFETCH(QString, note);
        // Lines come back only when no level is asked. The first read therefore fills the panel
        // and the read after pick() empties it, so the note shown at the end belongs to the picked
        // level.
        _f.server().on("GET", kLogs, [](const test::RecordedRequest& r) {
            return test::Reply::json(r.queryValue(QStringLiteral("level")) ? Json{{"logs", Json::array()}} : logPage(3));
        });
        auto o = shown();
        QVERIFY(o);
        // Before a level is picked the parameter is absent from the request, not sent as an empty
        // value.
        QVERIFY(!logsAsked().queryValue(QStringLiteral("level")));
        QCOMPARE(logsAsked().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
        // Created after the first read has ended, so the wait below is for the read that pick()
        // starts.
        QSignalSpy loaded(o.get(), &AccountLogObject::loaded);
        o->pick(level);
        // Checked before control returns to the event loop, so the reading text must be set by
        // pick() itself and not when the answer comes.
        QVERIFY(test::showsText(o.get(), QString::fromUtf8("Читаю журнал…")));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(logsAsked().queryValue(QStringLiteral("level")), level);
        QCOMPARE(logsAsked().queryValue(QStringLiteral("limit")), QStringLiteral("50"));
        QVERIFY(test::showsText(o.get(), note));
        QCOMPARE(o->frame()->object().subtitle, QString::fromUtf8("0 записей"));
    }

    // A filtered page skips what is not an object; the whole log fails on it.
    void oddElements() {
        Json odd = logPage(2);
        // The page now has three elements, two objects and a number. The same answer serves both
        // reads, so the different outcomes come from the level alone.
        odd["logs"].push_back(7);
        _f.server().answerJson("GET", kLogs, odd);
        auto o = shown();
        QVERIFY(o);
        // After a failed first read entries() holds no value at all, which differs from an empty
        // list that was read successfully.
        QVERIFY(!o->entries());
        QVERIFY(test::showsPart(o.get(), QString::fromUtf8("Журнал не прочитался: ")));
        QSignalSpy loaded(o.get(), &AccountLogObject::loaded);
        o->pick(QStringLiteral("warn"));
        QVERIFY(loaded.wait(10000));
        // The number is dropped and the two objects are kept, so one odd element does not cost the
        // filtered page its good lines.
        QCOMPARE(o->entries()->size(), std::size_t(2));
    }

    void paging_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("offersMore");
        QTest::addColumn<bool>("archive");
        QTest::newRow("a full page") << 50 << 0 << true << false;
        // Fewer lines than the limit of 50 mean the log has been read to its end, so neither the
        // button nor the archive note is shown.
        QTest::newRow("37 of 50") << 37 << 0 << false << false;
        // The limit grows 50, 100, 150, 200, so three presses reach the cap. The page is still
        // full there, but the button gives way to the archive note.
        QTest::newRow("200 at the end") << 200 << 3 << false << true;
    }
    void paging() {
        QFETCH(int, lines);
        QFETCH(int, presses);
        QFETCH(bool, offersMore);
        QFETCH(bool, archive);
        // Acts as a log of the given length: with 200 lines and a limit of 100 it returns 100. The
        // limit is dereferenced unchecked, so every read has to send one.
        _f.server().on("GET", kLogs, [lines](const test::RecordedRequest& r) {
            return test::Reply::json(logPage(std::min(lines, r.queryValue(QStringLiteral("limit"))->toInt())));
        });
        auto o = shown();
        QVERIFY(o);
        for (int i = 0; i < presses; ++i) {
            QCOMPARE(more(*o), QStringLiteral("log-more"));
            QSignalSpy loaded(o.get(), &AccountLogObject::loaded);
            // Runs the frame's own action, as a press on the button would, so the link between the
            // button and the next read is tested too.
            o->frame()->object().primary->run();
            QVERIFY(test::showsText(o.get(), QString::fromUtf8("Выставлено 0")));  // the lines stay meanwhile
            QVERIFY(loaded.wait(10000));
            // A press asks again from the start with a larger limit instead of an offset: the
            // first press (i = 0) asks for 100, the third (i = 2) for 200.
            QCOMPARE(logsAsked().queryValue(QStringLiteral("limit")), QString::number(50 * (i + 2)));
        }
        QCOMPARE(!more(*o).isEmpty(), offersMore);
        QCOMPARE(test::shownChild<QWidget>(o.get(), QStringLiteral("log-archive")) != nullptr, archive);
        // The counts used here, 50, 37 and 200, all take the same Russian plural form, so one
        // ending fits every row. A new row with 1 or 2 lines would need another.
        QCOMPARE(o->frame()->object().subtitle, QString::number(lines) + QString::fromUtf8(" записей"));
        // The step stops at the cap, so 200 stays 200, and counting up from 0 gives the first page
        // of 50.
        QCOMPARE(nextLogLimit(200), 200);
        QCOMPARE(nextLogLimit(0), 50);
    }

    // A level switch fills the rows the object has: the same row widgets show the new lines,
    // in their texts, colours and names, rows past the lines wait hidden, an open line's note
    // goes with the line, and the widgets made stay bounded over many switches.
    void rowsKeptAndFilledAgain() {
        // Two lines for "error" and five for anything else, so each switch leaves three rows
        // unused and the switch back needs them again.
        _f.server().on("GET", kLogs, [](const test::RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("level")) == QStringLiteral("error"))
                return test::Reply::json(Json{{"logs", Json::array({logLine("e0", "Ошибка входа", "error"),
                                                                    logLine("e1", "Ошибка цены", "error")})}});
            return test::Reply::json(logPage(5));
        });
        _f.server().answerJson("GET", "/oracle/explain-line", Json{{"explanation", Json{{"what", "Цена у пола."}}}});
        auto o = shown();
        QVERIFY(o);
        QVERIFY(o->rows());
        QCOMPARE(o->rows()->made(), 5);
        QSignalSpy explained(o.get(), &AccountLogObject::explained);
        // The note is opened before the first switch, so the rounds below can show that it goes
        // with its line and does not stay on the reused row.
        launch(o->explain(QStringLiteral("l0")));
        QVERIFY(explained.wait(10000));
        QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("log-note")));
        QList<QLabel*> messages = test::shownChildren<QLabel>(o.get(), QStringLiteral("log-message"));
        QCOMPARE(messages.size(), 5);
        // These are the widget pointers themselves. Comparing them after a switch proves that the
        // same labels were filled again, in the same order, and not replaced by equal ones.
        const QList<QLabel*> before = messages;
        // Counted while the note of l0 is open, which is why the final comparison subtracts that
        // note's widgets.
        const int widgets = int(o->findChildren<QWidget*>().size());
        // One switch could hide a leak of a few widgets; over three rounds any widget left behind
        // by a switch adds up in the final count.
        for (int round = 0; round < 3; ++round) {
            // One spy serves both waits of a round, because wait() looks for an emission made
            // after it was called and is not satisfied by the earlier one.
            QSignalSpy loaded(o.get(), &AccountLogObject::loaded);
            o->pick(QStringLiteral("error"));
            QVERIFY(loaded.wait(10000));
            messages = test::shownChildren<QLabel>(o.get(), QStringLiteral("log-message"));
            QCOMPARE(messages.size(), 2);
            QCOMPARE(messages[0], before[0]);
            QCOMPARE(messages[1], before[1]);
            QCOMPARE(messages[0]->text(), QString::fromUtf8("Ошибка входа"));
            // The palette has to be set again when a row is refilled: the first row goes from
            // light to pink here and back to light after the switch to all lines.
            QCOMPARE(messages[0]->palette().color(QPalette::WindowText), QColor::fromRgba(objtone::pink));
            QVERIFY(test::shownChild<QWidget>(o.get(), QStringLiteral("log-e1")));
            QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("log-l0")));
            QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("log-note")));
            QCOMPARE(o->rows()->made(), 5);
            // Back to all lines: the rows show them again, the note is gone with the switch.
            o->pick(QStringLiteral("all"));
            QVERIFY(loaded.wait(10000));
            messages = test::shownChildren<QLabel>(o.get(), QStringLiteral("log-message"));
            QCOMPARE(messages, before);
            QCOMPARE(messages[4]->text(), QString::fromUtf8("Выставлено 4"));
            QCOMPARE(messages[0]->palette().color(QPalette::WindowText), QColor::fromRgba(objtone::light));
            QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("log-note")));
            QCOMPARE(o->rows()->made(), 5);
        }
        // The frame around the rows is made anew, the rows are not: what is left over is gone.
        QTRY_COMPARE(int(o->findChildren<QWidget*>().size()), widgets - 2);  // the open line's note
        // A tap on a refilled row explains the line it shows now.
        auto* row = test::shownChild<QWidget>(o.get(), QStringLiteral("log-l3"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(explained.wait(10000));
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", QStringLiteral("/oracle/explain-line"));
        QVERIFY(asked);
        // The row of l3 was hidden in every "error" round. The question must carry the text it
        // shows now, so a tap cannot rely on a line remembered from an earlier filling.
        QCOMPARE(asked->queryValue(QStringLiteral("text")), QString::fromUtf8("Выставлено 3"));
    }

    // Lines laid out on a scrolling page as a column of rows would lay them: each row as tall as
    // its width asks, one under another with the group's gap, the message beside the time and an
    // open line's note under its message; many long lines stretch nothing.
    void linesLaidOnAPage_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("narrow") << 420;
    }
    void linesLaidOnAPage() {
        QFETCH(int, width);
        Json logs = Json::array();
        // All sixty lines come back whatever limit is asked. The text is long, so a row's height
        // depends on its width and the heightForWidth checks below have something to test.
        for (int i = 0; i < 60; ++i)
            logs.push_back(logLine("l" + std::to_string(i),
                                   "Выставлено AK-47 | Redline (Field-Tested) за " + std::to_string(1000 + i) +
                                       " ₽, конкурент ниже на " + std::to_string(i) + " ₽ — держу цену у пола"));
        _f.server().answerJson("GET", kLogs, Json{{"logs", logs}});
        _f.server().answerJson("GET", "/oracle/explain-line",
                               Json{{"explanation", Json{{"what", "Цена у пола, ниже бот не пойдёт."}}}});
        QScrollArea area;
        area.setWidgetResizable(true);
        area.resize(width, 700);
        // Not held in a unique_ptr, because QScrollArea::setWidget takes ownership and deletes the
        // object together with the area.
        auto* o = new AccountLogObject(QStringLiteral("a 1"));
        QSignalSpy loaded(o, &AccountLogObject::loaded);
        area.setWidget(o);
        area.show();
        QVERIFY(loaded.wait(10000));
        QSignalSpy explained(o, &AccountLogObject::explained);
        // The note opens in the second row, so the 58 rows after it have to move down by the added
        // height.
        launch(o->explain(QStringLiteral("l1")));
        QVERIFY(explained.wait(10000));
        QWidget* lines = o->rows();
        QVERIFY(lines);
        // Layout takes some passes of the event loop to settle. The exact geometry checks below
        // make sense only once the height matches what the width asks for.
        QTRY_VERIFY(lines->isVisible() && lines->height() == lines->heightForWidth(lines->width()));
        QCOMPARE(lines->width(), area.viewport()->width());
        int y = 0;
        for (int i = 0; i < 60; ++i) {
            auto* row = lines->findChild<QWidget*>(QStringLiteral("log-l") + QString::number(i));
            QVERIFY(row && row->isVisible());
            // y is the running top: the third row must start at the heights of the first two plus
            // two gaps. A wrong height in one row therefore shows up in the next.
            QCOMPARE(row->geometry(), QRect(0, y, lines->width(), row->heightForWidth(lines->width())));
            y += row->height() + style::objectPiece.groupSpacing;
            auto* message = row->findChild<QLabel*>(QStringLiteral("log-message"));
            QVERIFY(message);
            QVERIFY(row->rect().contains(message->geometry()));
            // A label lower than this would cut off the last wrapped line of the message.
            QVERIFY(message->height() >= message->heightForWidth(message->width()));
            auto* note = row->findChild<QWidget*>(QStringLiteral("log-note"));
            // findChild also finds hidden widgets, so this proves that a row whose line was never
            // explained has no note widget at all, not just an invisible one.
            QCOMPARE(note != nullptr, i == 1);
            if (!note) continue;
            QVERIFY(note->isVisible());
            QCOMPARE(note->x(), message->x());
            QCOMPARE(note->width(), message->width());
            // QRect::bottom() is the last pixel row inside the message, y + height - 1, so the
            // strict comparison still allows a note that starts right under it.
            QVERIFY(note->y() > message->geometry().bottom());
            QVERIFY(row->rect().contains(note->geometry()));
        }
    }

    void colourOfTheDerivedLevel_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<uint>("tone");
        // Mixed case on purpose of the check: the words must be recognised whatever their case,
        // and the line then takes the warning tone.
        QTest::newRow("holding at floor") << QByteArray("Price HOLDING at Floor") << uint(objtone::warning);
        QTest::newRow("ошибка") << QByteArray("Ошибка входа") << uint(objtone::pink);
        QTest::newRow("plain") << QByteArray("Продано") << uint(objtone::light);
    }
    void colourOfTheDerivedLevel() {
        QFETCH(QByteArray, message);
        QFETCH(uint, tone);
        // The null level keeps the key out of the answer, so the tone can come from the message
        // text only.
        _f.server().answerJson("GET", kLogs, Json{{"logs", Json::array({logLine("x", message.toStdString(), nullptr)})}});
        auto o = shown();
        QVERIFY(o);
        auto* label = test::shownChild<QLabel>(o.get(), QStringLiteral("log-message"));
        QVERIFY(label);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromRgba(tone));
    }

    void explained_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("note");
        // A successful answer without "explanation" gets its own text, apart from the one for a
        // refused request.
        QTest::newRow("no explanation") << 200 << QByteArray(R"({"other":1})")
                                        << QString::fromUtf8("Эту строку бот объяснить не может — спросите zirudorу.");
        QTest::newRow("empty todo") << 200 << QByteArray(R"({"explanation":{"what":"Цена у пола.","todo":""}})")
                                    << QString::fromUtf8("Цена у пола.");
        QTest::newRow("with todo") << 200
                                   << QByteArray(R"({"explanation":{"what":"Цена у пола.","todo":"Снизьте пол."}})")
                                   << QString::fromUtf8("Цена у пола. Снизьте пол.");
        // The reader sees the server's "message" after the prefix, not its "error" code.
        QTest::newRow("refused") << 503 << QByteArray(R"({"error":"busy","message":"Помощник занят"})")
                                 << QString::fromUtf8("Не вышло спросить: Помощник занят");
    }
    void explained() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, note);
        // 100,005 characters in all, of which the question may carry just the 2000 checked below,
        // as the text travels in the query string.
        const std::string longLine = std::string("warn ") + std::string(100'000, 'x');
        _f.server().answerJson("GET", kLogs, Json{{"logs", Json::array({logLine("x", longLine)})}});
        _f.server().answerJson("GET", "/oracle/explain-line", parseJson(answer), status);
        auto o = shown();
        QVERIFY(o);
        QSignalSpy explained(o.get(), &AccountLogObject::explained);
        auto* row = test::shownChild<QWidget>(o.get(), QStringLiteral("log-x"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(explained.wait(10000));
        QVERIFY(test::showsText(o.get(), note));
        const test::RecordedRequest* asked = test::lastRequest(_f.server(), "GET", QStringLiteral("/oracle/explain-line"));
        QVERIFY(asked);
        QCOMPARE(asked->queryValue(QStringLiteral("text"))->size(), 2000);
        // Closed and opened again: the stored outcome, no second question.
        QVERIFY(test::settle(o->explain(QStringLiteral("x"))).ok());
        QVERIFY(!test::showsText(o.get(), note));
        QVERIFY(test::settle(o->explain(QStringLiteral("x"))).ok());
        QVERIFY(test::showsText(o.get(), note));
        QTRY_COMPARE(_f.server().count("GET", QStringLiteral("/oracle/explain-line")), 1);
    }

    void askingWhileUnanswered() {
        _f.server().answerJson("GET", kLogs, logPage(1));
        _f.server().answer("GET", "/oracle/explain-line", test::Reply::hangUp());
        auto o = shown();
        QVERIFY(o);
        // Launched and not awaited: the waiting text must already be there when the call returns,
        // before the event loop can deliver any outcome.
        launch(o->explain(QStringLiteral("l0")));
        QVERIFY(test::showsText(o.get(), QString::fromUtf8("Спрашиваю, что это значит…")));
    }

    void failedReads() {
        // The answers are used in order: the first read is refused, the first load() below gets
        // three lines and the second is refused again.
        _f.server().answerSequence("GET", kLogs,
                                   {test::Reply::json(Json{{"message", "Сервер занят"}}, 503), test::Reply::json(logPage(3)),
                                    test::Reply::json(Json{{"message", "Сервер занят"}}, 503)});
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::showsText(o.get(), QString::fromUtf8("Журнал не прочитался: Сервер занят")));
        for (int i = 0; i < 2; ++i) {
            // The task finishes without an error even when the server refuses. A failed read is
            // kept as the panel's state and does not reach the caller.
            QVERIFY(test::settle(o->load()).ok());
        }
        // The last read failed, yet the three lines of the read before it stay, and no failure
        // text is put over them.
        QCOMPARE(o->entries()->size(), std::size_t(3));
        QVERIFY(!test::showsPart(o.get(), QString::fromUtf8("не прочитался")));
        QVERIFY(!o->busy());
    }

    // A read started earlier ends while a newer one runs: it sets neither the lines nor busy.
    void staleReadsDropped_data() {
        QTest::addColumn<bool>("levelSwitch");
        QTest::newRow("all, then errors") << true;
        QTest::newRow("refresh, then more") << false;
    }
    void staleReadsDropped() {
        QFETCH(bool, levelSwitch);
        int firstPages = 0;
        // The newer read is answered with a delay, so the older one normally ends first. The first
        // plain page has ids from "l0" and later ones from "stale0", so lines taken from the wrong
        // read can be recognised.
        _f.server().on("GET", kLogs, [&firstPages](const test::RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("level")))
                return test::Reply::json(Json{{"logs", Json::array({logLine("e", "Ошибка", "error")})}}).after(50);
            if (r.queryValue(QStringLiteral("limit")) == QStringLiteral("100"))
                return test::Reply::json(logPage(100, "n")).after(50);
            return test::Reply::json(logPage(50, ++firstPages == 1 ? "l" : "stale"));
        });
        auto o = shown();
        QVERIFY(o);
        QSignalSpy loaded(o.get(), &AccountLogObject::loaded);
        // A QCoro task starts running when it is called, so this read is under way before the next
        // line starts the newer one. The task is kept so that its end can be awaited.
        QCoro::Task<> stale = o->load();
        if (levelSwitch) o->pick(QStringLiteral("error"));
        else o->more();
        QVERIFY(test::settle(std::move(stale)).ok());
        // If the newer read has ended already, the state in between can no longer be seen, and
        // waiting for a signal that has passed would time out. Then only the final state is
        // checked.
        if (loaded.isEmpty()) {
            QVERIFY(o->busy());
            QVERIFY(o->frame()->object().busy);
            // A level switch drops the old lines at once because they belong to another level,
            // while asking for more keeps them on view until the longer page arrives.
            if (levelSwitch) QVERIFY(!o->entries());
            else QCOMPARE(o->entries()->front().id, QStringLiteral("l0"));
            QVERIFY(loaded.wait(10000));
        }
        QVERIFY(!o->busy());
        // Holds whichever read ended first: lines of the older one must never reach the rows.
        QVERIFY(!test::shownChild<QWidget>(o.get(), QStringLiteral("log-stale0")));
        if (levelSwitch) {
            QCOMPARE(o->entries()->size(), std::size_t(1));
            QCOMPARE(o->entries()->front().id, QStringLiteral("e"));
        } else {
            QCOMPARE(o->entries()->size(), std::size_t(100));
            QCOMPARE(o->entries()->front().id, QStringLiteral("n0"));
        }
    }
};

QUANDREL_TEST(TstAccountLogObject);
#include "tst_account_log_object.moc"
