/*
 * Opens the floor editor on a tracked item, types into it and checks what it sends, refuses and
 * shows. Each test goes the same way: the fake server's answers are set, the fixture opens the
 * dialog, the fields are filled by object name, and save is clicked. The outcome is then read from
 * the pending result, the recorded PUT body, the dialog's error line and the held item list. The
 * dialog appears asynchronously, so every test waits for it before touching a field. A refusal
 * made by the dialog itself is checked right after the click, while anything that needs the server
 * is waited for.
 */
#include "floor_editor_fixture.h"
#include "test_registry.h"
#include "typed_price_rows.h"

using namespace quandrel;
using namespace quandrel::test;

// What the user types into the editor before saving; a field left unset keeps what it opened with.
struct FloorTyped {
    // The same text the fixture's item opens with, so a default FloorTyped leaves the floor as it
    // was. Of the others only count is skipped when null: an empty purchase, gap or limit is
    // written into its field and clears it, and the three options are always set.
    QString floor = "1000.00";
    QString purchase;
    bool hide = false;
    QString count;
    bool ownGap = false;
    QString gap;
    bool autoBuy = false;
    QString limit;
};
// Lets QTest hold the struct in a data column. It stands at global scope, outside any namespace,
// and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(FloorTyped)

namespace {
// The remaining fields of a suggestion answer, merged into the successful ones only.
Json floorDecoyCounts() { return Json{{"distinctCompetitorPrices", 6}, {"recentSaleCount", 30}}; }
}  // namespace

class TstEditFloorDialog final : public QObject {
    Q_OBJECT

    FloorEditorFixture _f;

    // Hold-below-cost and auto-floor are not touched here, so a saved body carries them as the
    // item had them.
    void type(EditFloorDialog* d, const FloorTyped& t) {
        floorField(d, "edit-floor-floor")->setText(t.floor);
        floorField(d, "edit-floor-purchase")->setText(t.purchase);
        floorOption(d, "edit-floor-hide")->setChecked(t.hide);
        // Null means keep the count the dialog opened with; an empty but non-null text would be
        // typed in.
        if (!t.count.isNull()) floorField(d, "edit-floor-front-count")->setText(t.count);
        floorOption(d, "edit-floor-own-gap")->setChecked(t.ownGap);
        floorField(d, "edit-floor-gap")->setText(t.gap);
        floorOption(d, "edit-floor-auto-buy")->setChecked(t.autoBuy);
        floorField(d, "edit-floor-auto-buy-limit")->setText(t.limit);
    }
    // The reply to the save and the list read from the server hold the same item. Version 5
    // differs from the 4 the dialog opened with, so a test can tell the saved item from the old
    // one.
    void answerSave(const Json& item = floorItemJson(Json{{"version", 5}})) {
        _f.server->answerJson("PUT", kFloorItemPath, Json{{"item", item}});
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array({item})}});
    }

private Q_SLOTS:
    void initTestCase() { FloorEditorFixture::prepareOnce(); }
    // The editor's own start, which also answers the suggestion empty and sets the overlay host
    // the sheet is shown over.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // The body holds exactly the editor's keys in their order, cleared settings as null.
    void saveSendsEverySetting_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QByteArray>("itemExtra");
        QTest::addColumn<FloorTyped>("typed");
        QTest::addColumn<QByteArray>("body");
        FloorTyped a;
        // Blanks around the number are dropped and the comma counts as a decimal point, so 100,5
        // is sent as 10050.
        a.floor = " 100,5 ";
        a.ownGap = true;
        a.gap = "1,7";
        QTest::newRow("floor with a comma, hiding off, gap with a comma")
            << "RUB" << QByteArray("{}") << a
            << QByteArray(R"({"minPrice":10050,"frontVisibleCount":null,"purchasePrice":null,"holdBelowCost":false,)"
                          R"("autoFloorEnabled":false,"autoBuyEnabled":false,"autoBuyMaxPrice":null,)"
                          R"("thinMarketSpreadPct":1.7,"expectedVersion":4})");
        FloorTyped b;
        // The true values of holdBelowCost and autoFloorEnabled come from the item, while the rest
        // is typed: 850 becomes 85000, 400,25 becomes 40025, and the padded 5 a whole 5.
        b.hide = true;
        b.count = "  5 ";
        b.purchase = "850";
        b.autoBuy = true;
        b.limit = "400,25";
        QTest::newRow("hiding on with blanks, a cost and an auto-buy limit")
            << "RUB" << QByteArray(R"({"holdBelowCost":true,"autoFloorEnabled":true})") << b
            << QByteArray(R"({"minPrice":100000,"frontVisibleCount":5,"purchasePrice":85000,"holdBelowCost":true,)"
                          R"("autoFloorEnabled":true,"autoBuyEnabled":true,"autoBuyMaxPrice":40025,)"
                          R"("thinMarketSpreadPct":null,"expectedVersion":4})");
        FloorTyped c;
        // The limit is typed but its option is off, so null is sent in place of 90000. The item's
        // cost of 70000 goes out as null too, because type() empties that field.
        c.limit = "900";
        // A null version in the extras makes floorItemJson drop the key altogether, so the dialog
        // opens on an item without a version.
        QTest::newRow("auto-buy off drops the limit still typed; no version sends 0")
            << "RUB" << QByteArray(R"({"version":null,"autoBuyMaxPrice":90000,"purchasePrice":70000})") << c
            << QByteArray(R"({"minPrice":100000,"frontVisibleCount":null,"purchasePrice":null,"holdBelowCost":false,)"
                          R"("autoFloorEnabled":false,"autoBuyEnabled":false,"autoBuyMaxPrice":null,)"
                          R"("thinMarketSpreadPct":null,"expectedVersion":0})");
        FloorTyped d;
        // The scale follows the currency: in USD 12.345 is sent as 12345 and 10 as 10000, where in
        // RUB 10 would be 1000.
        d.floor = "12.345";
        d.purchase = "10";
        QTest::newRow("dollars in thousandths")
            << "USD" << QByteArray("{}") << d
            << QByteArray(R"({"minPrice":12345,"frontVisibleCount":null,"purchasePrice":10000,"holdBelowCost":false,)"
                          R"("autoFloorEnabled":false,"autoBuyEnabled":false,"autoBuyMaxPrice":null,)"
                          R"("thinMarketSpreadPct":null,"expectedVersion":4})");
    }
    void saveSendsEverySetting() {
        QFETCH(QString, currency);
        QFETCH(QByteArray, itemExtra);
        QFETCH(FloorTyped, typed);
        QFETCH(QByteArray, body);
        answerSave();
        auto result = _f.openEditor(floorItemJson(parseJson(itemExtra)), currency);
        QTRY_VERIFY(_f.editor());
        type(_f.editor(), typed);
        floorButton(_f.editor(), "edit-floor-save")->click();
        QTRY_VERIFY(result->done);
        QVERIFY(result->ok());
        QCOMPARE(*result->value, true);
        const RecordedRequest* put = _f.lastOf("PUT", kFloorItemPath);
        QVERIFY(put);
        // Compared as text and not as values, so a missing, extra or moved key fails as well.
        QCOMPARE(dumpJson(put->json()), body);
        QCOMPARE(Notices::currentText(), QString("Порог обновлён"));
        // The saved item is the one held now.
        QTRY_COMPARE(holder<ItemsHolder>().state().items.size(), size_t(1));
        QCOMPARE(holder<ItemsHolder>().state().items.front().version, 5);
    }

    // The first failing check speaks; nothing is sent and everything typed stays.
    void refusedBeforeSending_data() {
        QTest::addColumn<FloorTyped>("typed");
        QTest::addColumn<QString>("error");
        const QString floorError = "Укажите порог числом, например 100.00";
        // Takes the struct by value, so the same variable can be changed for the next row without
        // touching the rows already added.
        auto row = [](const char* name, FloorTyped t, const QString& error) { QTest::newRow(name) << t << error; };
        FloorTyped t;
        t.floor = "";
        row("floor empty", t, floorError);
        t.floor = "0";
        row("floor zero", t, floorError);
        // A double ends near 1.8e308, so this text has the shape of a number but no finite value.
        t.floor = "1e309";
        row("floor past a double", t, floorError);
        t.floor = "12,5,3";
        row("floor with two commas", t, floorError);
        // Starts again from valid values, so the next rows have a single fault each and the
        // message can come from that field alone.
        t = FloorTyped();
        // Only an empty field clears the cost; a typed zero is an error.
        t.purchase = "0";
        row("cost zero is no clearing", t, "Цена закупки: введите число больше нуля или оставьте поле пустым");
        t.purchase = "abc";
        row("cost unreadable", t, "Цена закупки: введите число больше нуля или оставьте поле пустым");
        t = FloorTyped();
        t.autoBuy = true;
        // A blank counts as no limit, which auto-buy does not accept once it is on.
        t.limit = " ";
        row("auto-buy without a limit", t, "Укажите максимальную цену для автопокупки");
        t = FloorTyped();
        t.hide = true;
        t.count = "0";
        row("front count zero", t, "Введите целое число от 1");
        t.count = "2.5";
        row("front count not whole", t, "Введите целое число от 1");
        // Twenty digits: about 1e20, while an unsigned 64-bit number ends near 1.8e19. It has to
        // be refused, not cut down to some other count.
        t.count = "99999999999999999999";
        row("front count past 64 bits", t, "Введите целое число от 1");
        t = FloorTyped();
        t.ownGap = true;
        t.gap = "0";
        row("gap zero", t, "Введите число больше нуля");
        // This can be parsed as a double, but NaN is not greater than zero, so it gets the same
        // message as 0.
        t.gap = "nan";
        row("gap not a number", t, "Введите число больше нуля");
        t.gap = "1e309";
        row("gap past a double", t, "Введите число больше нуля");
    }
    void refusedBeforeSending() {
        QFETCH(FloorTyped, typed);
        QFETCH(QString, error);
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        type(d, typed);
        floorButton(d, "edit-floor-save")->click();
        // Read without waiting: the checks run inside the click, before any request.
        QCOMPARE(floorLabel(d, "edit-floor-error"), error);
        QVERIFY(!d->isSaving());
        QCOMPARE(_f.server->count("PUT", kFloorItemPath), 0);
        QCOMPARE(floorField(d, "edit-floor-floor")->text(), typed.floor);
        QCOMPARE(floorField(d, "edit-floor-purchase")->text(), typed.purchase);
        QCOMPARE(floorField(d, "edit-floor-gap")->text(), typed.gap);
        // Still pending, because a refusal leaves the dialog open.
        QVERIFY(!result->done);
    }

    // The floor, the cost and the auto-buy limit read exactly: a refused one says why under its
    // field and nothing is saved; a read one is sent as read.
    void priceFieldsReadExactly_data() {
        addTypedPriceColumns();
        // Every field gets the same rows, which holds the three to a single way of reading a
        // price.
        for (const char* field : {"floor", "purchase", "auto-buy-limit"}) addTypedPriceRows(QString::fromLatin1(field));
    }
    void priceFieldsReadExactly() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, sent);
        QFETCH(QString, why);
        answerSave();
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        FloorTyped t;
        // The fields not under test hold something valid, so a refusal can only come from the one
        // named in the row.
        t.floor = field == QLatin1String("floor") ? typed : QStringLiteral("1000");
        t.purchase = field == QLatin1String("purchase") ? typed : QString();
        // The limit is sent only with auto-buy on, so the option is switched on for the limit's
        // own rows and stays off for the others.
        t.autoBuy = field == QLatin1String("auto-buy-limit");
        t.limit = t.autoBuy ? typed : QString();
        type(d, t);
        floorButton(d, "edit-floor-save")->click();
        TextField* typedIn = floorField(d, qPrintable(QStringLiteral("edit-floor-") + field));
        QVERIFY(typedIn);
        // Checked for read and refused prices alike, before the two kinds part.
        QCOMPARE(typedIn->error(), why);
        // The marker in the sent column means that the price must not be read. Then the general
        // error line speaks as well as the field, and there is no result to wait for.
        if (sent == kPriceRefused) {
            const QString error = field == QLatin1String("floor")      ? "Укажите порог числом, например 100.00"
                                  : field == QLatin1String("purchase") ? "Цена закупки: введите число больше нуля или оставьте поле пустым"
                                                                       : "Укажите максимальную цену для автопокупки";
            QCOMPARE(floorLabel(d, "edit-floor-error"), error);
            QVERIFY(!d->isSaving());
            QCOMPARE(_f.server->count("PUT", kFloorItemPath), 0);
            QVERIFY(!result->done);
            return;
        }
        QTRY_VERIFY(result->done);
        const Json body = _f.lastOf("PUT", kFloorItemPath)->json();
        // The field's name in the dialog differs from its key in the body, so the two are matched
        // here.
        const char* key = field == QLatin1String("floor") ? "minPrice" : field == QLatin1String("purchase") ? "purchasePrice" : "autoBuyMaxPrice";
        QCOMPARE(body[key], Json(sent));
    }

    // A refused save keeps the dialog editing with the server's text; the held list is unchanged.
    void refusedSaveKeepsEditing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("shown");
        // The server's message is just "refused" in both rows, so the text shown has to come from
        // the kind of refusal: a conflict asks the user to refresh, and other bad input asks to
        // check the data.
        QTest::newRow("changed elsewhere") << 409 << QByteArray("version_conflict")
                                           << "Политика была изменена в другом месте — обновите экран и повторите";
        QTest::newRow("other refusal") << 400 << QByteArray("invalid_input") << "Проверьте введённые данные";
    }
    void refusedSaveKeepsEditing() {
        QFETCH(int, status);
        QFETCH(QByteArray, code);
        QFETCH(QString, shown);
        _f.server->answerJson("PUT", kFloorItemPath, floorServerError(code.constData(), "refused"), status);
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        floorField(d, "edit-floor-floor")->setText("1234,50");
        floorButton(d, "edit-floor-save")->click();
        // Checked before the event loop runs again, so the answer cannot have arrived yet. While
        // the save is out, cancel, history and the backtest are locked.
        QVERIFY(d->isSaving());
        QVERIFY(!floorButton(d, "edit-floor-cancel")->isEnabled());
        QVERIFY(!floorButton(d, "edit-floor-history")->isEnabled());
        QVERIFY(!floorButton(d, "backtest-run")->isEnabled());
        QTRY_VERIFY(!d->isSaving());
        QCOMPARE(floorLabel(d, "edit-floor-error"), shown);
        QCOMPARE(floorField(d, "edit-floor-floor")->text(), QString("1234,50"));
        QVERIFY(floorButton(d, "edit-floor-save")->isEnabled());
        QVERIFY(!result->done);
        // The items are not read again after a refusal.
        QCOMPARE(_f.server->count("GET", "/items"), 0);
        floorButton(d, "edit-floor-cancel")->click();
        QTRY_VERIFY(result->done);
        // Cancel after a failed save reports false, and the notice of success never appears.
        QCOMPARE(*result->value, false);
        QVERIFY(Notices::currentText().isEmpty());
    }

    // Dismissed while the save runs: the caller gets false, the save still reaches the server.
    void dismissedWhileSaving() {
        // The delay keeps the save on its way while the sheet is being closed.
        _f.server->answer("PUT", kFloorItemPath, Reply::json(Json{{"item", floorItemJson()}}).after(300));
        _f.server->answerJson("GET", "/items", Json{{"items", Json::array({floorItemJson()})}});
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        floorButton(_f.editor(), "edit-floor-save")->click();
        auto* sheet = _f.host->findChild<ModalSheet*>();
        QVERIFY(sheet);
        // Closes the sheet from outside, since cancel is disabled during a save. The caller gets
        // its false without waiting for the server.
        sheet->finish();
        QTRY_VERIFY(result->done);
        QCOMPARE(*result->value, false);
        QTRY_COMPARE(_f.server->count("PUT", kFloorItemPath), 1);
        // The held list is still brought up to date after the dialog is gone; only the notice is
        // left out.
        QTRY_COMPARE(holder<ItemsHolder>().state().items.size(), size_t(1));
        QVERIFY(Notices::currentText().isEmpty());
    }

    // How the fields open from the item.
    void opensFromTheItem_data() {
        QTest::addColumn<QByteArray>("itemExtra");
        QTest::addColumn<bool>("hideOn");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("gapOn");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QString>("purchase");
        QTest::addColumn<bool>("lastAdjusted");
        // Without a count of its own the item opens with 3 in a hidden field, so switching hiding
        // on starts from a usable number.
        QTest::newRow("bare item") << QByteArray("{}") << false << "3" << false << "" << "" << false;
        QTest::newRow("every setting")
            << QByteArray(R"({"frontVisibleCount":2,"thinMarketSpreadPct":2,"purchasePrice":85050,)"
                          R"("lastAutoFloorAdjustedAt":"2026-03-05T09:30:00Z"})")
            << true << "2" << true << "2.0" << "850.50" << true;
        QTest::newRow("a fraction of a percent") << QByteArray(R"({"thinMarketSpreadPct":0.35})") << false << "3" << true
                                                 << "0.35" << "" << false;
    }
    void opensFromTheItem() {
        QFETCH(QByteArray, itemExtra);
        QFETCH(bool, hideOn);
        QFETCH(QString, count);
        QFETCH(bool, gapOn);
        QFETCH(QString, gap);
        QFETCH(QString, purchase);
        QFETCH(bool, lastAdjusted);
        auto result = _f.openEditor(floorItemJson(parseJson(itemExtra)));
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        QCOMPARE(floorLabel(d, "edit-floor-title"), QString("Порог «AK-47 | Redline (Field-Tested)»"));
        QCOMPARE(floorField(d, "edit-floor-floor")->text(), QString("1000.00"));
        QCOMPARE(floorOption(d, "edit-floor-hide")->isChecked(), hideOn);
        QCOMPARE(floorField(d, "edit-floor-front-count")->text(), count);
        QCOMPARE(floorField(d, "edit-floor-front-count")->isVisibleTo(d), hideOn);
        QCOMPARE(floorOption(d, "edit-floor-own-gap")->isChecked(), gapOn);
        QCOMPARE(floorField(d, "edit-floor-gap")->text(), gap);
        QCOMPARE(floorField(d, "edit-floor-purchase")->text(), purchase);
        QWidget* autoRow = floorChild<QWidget>(d, "edit-floor-auto-floor");
        // Only the opening words are looked for, so the test does not depend on how the date and
        // time are written.
        QCOMPARE(autoRow->findChild<QLabel*>("option-subtitle")->text().contains("Последнее автоизменение: "),
                 lastAdjusted);
        // The suggestion is asked once when the dialog opens with hiding on.
        QTRY_COMPARE(_f.server->count("GET", kFloorDecoyPath), hideOn ? 1 : 0);
    }

    // Switching hiding on shows the count and asks for a suggestion each time; the typed
    // count survives switching off and on.
    void hidingOnAsksForASuggestion() {
        // The bare item opens with hiding off, so no suggestion has been asked for yet and the
        // counts below start from zero.
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        QCheckBox* hide = floorOption(d, "edit-floor-hide");
        hide->setChecked(true);
        QVERIFY(floorField(d, "edit-floor-front-count")->isVisibleTo(d));
        QTRY_COMPARE(_f.server->count("GET", kFloorDecoyPath), 1);
        QCOMPARE(_f.lastOf("GET", kFloorDecoyPath)->queryValue("marketHashName").value_or(""), kFloorSkin);
        floorField(d, "edit-floor-front-count")->setText("7");
        hide->setChecked(false);
        QVERIFY(!floorField(d, "edit-floor-front-count")->isVisibleTo(d));
        hide->setChecked(true);
        // The typed 7 and not the opening 3: hiding the field does not reset it, and the empty
        // suggestion does not overwrite it.
        QCOMPARE(floorField(d, "edit-floor-front-count")->text(), QString("7"));
        QTRY_COMPARE(_f.server->count("GET", kFloorDecoyPath), 2);
    }

    // The suggestion line shows only a usable count that differs from the current one.
    void suggestionShowsOnlyAUsefulCount_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("differs")
            << QByteArray(R"({"suggestedFrontVisibleCount":5,"basis":"depth"})") << 200
            << "Судя по глубине рынка, для этого скина стоит попробовать 5 вместо текущих 2";
        QTest::newRow("equals the current") << QByteArray(R"({"suggestedFrontVisibleCount":2,"basis":"depth"})") << 200
                                            << "";
        QTest::newRow("no count") << QByteArray(R"({"suggestedFrontVisibleCount":null,"basis":"depth"})") << 200 << "";
        // A count without a basis is not offered, even though 5 differs from the current 2.
        QTest::newRow("no basis") << QByteArray(R"({"suggestedFrontVisibleCount":5,"basis":"none"})") << 200 << "";
        QTest::newRow("failed") << QByteArray(R"({"error":"busy","message":"занято"})") << 503 << "";
    }
    void suggestionShowsOnlyAUsefulCount() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, shown);
        Json body = parseJson(answer);
        // The failed answer goes out as a plain error body.
        if (status == 200) body.update(floorDecoyCounts());
        _f.server->answerJson("GET", kFloorDecoyPath, body, status);
        auto result = _f.openEditor(floorItemJson(Json{{"frontVisibleCount", 2}}));
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        QTRY_COMPARE(_f.server->count("GET", kFloorDecoyPath), 1);
        auto* suggestion = d->findChild<DecoyCountSuggestion*>();
        QVERIFY(suggestion);
        if (shown.isEmpty()) {
            // The equal count is read and still not shown; the others never give one.
            if (QTest::currentDataTag() == QByteArray("equals the current")) QTRY_VERIFY(suggestion->suggested());
            QVERIFY(!suggestion->isVisibleTo(d));
            return;
        }
        QTRY_VERIFY(suggestion->isVisibleTo(d));
        QCOMPARE(floorLabel(suggestion, "suggestion-line"), shown);
        // Applying writes 5 into the field; the suggestion now equals the current count, so the
        // line goes away by the same rule that hides an equal one.
        floorButton(suggestion, "suggestion-apply")->click();
        QCOMPARE(floorField(d, "edit-floor-front-count")->text(), QString("5"));
        QVERIFY(!suggestion->isVisibleTo(d));
    }

    // Typing the suggested count by hand hides the line too.
    void typingTheSuggestedCountHidesTheLine() {
        _f.server->answerJson("GET", kFloorDecoyPath, Json{{"suggestedFrontVisibleCount", 4}, {"basis", "depth"}, {"distinctCompetitorPrices", 6}, {"recentSaleCount", 30}});
        auto result = _f.openEditor(floorItemJson(Json{{"frontVisibleCount", 2}}));
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        auto* suggestion = d->findChild<DecoyCountSuggestion*>();
        QTRY_VERIFY(suggestion->isVisibleTo(d));
        // Real key presses go into the inner line edit, the way a user types. Selecting first
        // makes 4 replace the 2; without it the field would not end up holding just the suggested
        // count.
        QLineEdit* edit = floorField(d, "edit-floor-front-count")->edit();
        edit->selectAll();
        QTest::keyClicks(edit, "4");
        QVERIFY(!suggestion->isVisibleTo(d));
    }

    // English texts when the language is English.
    void englishTexts() {
        // Set before the dialog opens, so the title is built in English as well as the error that
        // comes later.
        AppLocalizations::setCurrentLanguage("en");
        auto result = _f.openEditor();
        QTRY_VERIFY(_f.editor());
        EditFloorDialog* d = _f.editor();
        QCOMPARE(floorLabel(d, "edit-floor-title"), QString("Floor — “AK-47 | Redline (Field-Tested)”"));
        floorField(d, "edit-floor-floor")->setText("");
        floorButton(d, "edit-floor-save")->click();
        QCOMPARE(floorLabel(d, "edit-floor-error"), QString("Enter a floor as a number, e.g. 100.00"));
        // This fixture does not set the language when it starts or ends, so the test puts Russian
        // back for those that follow.
        AppLocalizations::setCurrentLanguage("ru");
    }
};

// As with any Q_OBJECT class defined in a .cpp, the moc output included below has to come after
// the class.
QUANDREL_TEST(TstEditFloorDialog);
#include "tst_edit_floor_dialog.moc"
