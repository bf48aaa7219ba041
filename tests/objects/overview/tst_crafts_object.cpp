// The crafts object over the fake server: the dollar texts, the show-more steps, the figures, the
// catalogue still loading, a candidate's fold (missing purchase price, priced outcomes, outputs
// beyond six), the cache shared between panels, a failed load with and without data, answers of
// the wrong types, and the preparation: asked first, the checklist with its copy, a result not
// ready, and a refused request.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "async_test.h"
#include "fake_server.h"
#include "network_wait.h"
#include "panel_texts.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/overview/crafts_object.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "shell/core/object_panels.h"
#include "sign_in.h"
#include "state/session_holders.h"
#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using quandrel::test::FakeServer;
using quandrel::test::Reply;

namespace {

QString crU8(const char* text) { return QString::fromUtf8(text); }

// A missing price is written as JSON null with the key still present. The fixed probability of
// 0.125 is what candidateRow() later looks for as "12,5%".
Json crOutput(int i, std::optional<double> price = 4.1) {
    Json o = Json::object();
    o["marketHashName"] = "Output " + std::to_string(i);
    o["probability"] = 0.125;
    o["priceUsd"] = price ? Json(*price) : Json();
    o["outputFloat"] = 0.27;
    o["wearName"] = "Field-Tested";
    return o;
}

// The index goes into both the name and the account id, so two candidates of one answer never
// share a key such as "acc-1|P250 | Asiimov 1|The Phoenix Collection". Without a margin the field
// is sent as null, not left out.
Json crCandidate(int i, std::optional<double> margin = 2.5) {
    Json c = Json::object();
    c["marketHashName"] = "P250 | Asiimov " + std::to_string(i);
    c["weaponName"] = "P250";
    c["patternName"] = "Asiimov";
    c["wearName"] = "Field-Tested";
    c["collectionName"] = "The Phoenix Collection";
    c["inputRarityName"] = "Засекреченное";
    c["outputRarityName"] = "Тайное";
    c["accountId"] = "acc-" + std::to_string(i);
    c["accountLabel"] = "Долларовый";
    c["ownedCopies"] = 22;
    c["avgInputFloat"] = 0.27;
    c["costUsd"] = 57.2;
    c["inputUnitPriceUsd"] = 3.0;
    c["purchasePriceUsd"] = 2.6;
    c["possibleOutputs"] = Json::array({crOutput(1), crOutput(2)});
    c["pricedOutputProbability"] = 1.0;
    c["expectedRevenueUsd"] = 54.45;
    c["expectedNetRevenueUsd"] = 49.14;
    c["inputsNetValueUsd"] = 27.08;
    c["expectedMarginUsd"] = margin ? Json(*margin) : Json();
    c["costBasisUsd"] = 26.0;
    c["profitUsd"] = 23.14;
    return c;
}

// Takes the candidates by value so they can be moved into the array. The failed accounts differ by
// label alone, which is the part the panel is expected to print.
Json crAnswer(std::vector<Json> candidates, bool loaded = true, std::vector<const char*> failed = {}) {
    Json a = Json::object();
    a["datasetLoaded"] = loaded;
    a["datasetSkinCount"] = 18452;
    a["candidates"] = Json::array();
    for (Json& c : candidates) a["candidates"].push_back(std::move(c));
    a["failedAccounts"] = Json::array();
    for (const char* f : failed) a["failedAccounts"].push_back(Json::object({{"accountId", "x"}, {"label", f}, {"message", "m"}}));
    return a;
}

// Numbering starts at 0, so crMany(1) holds "P250 | Asiimov 0" of "acc-0", the names prepare()
// relies on. With n of 0 the candidates field is still an array, just empty.
Json crMany(int n) {
    std::vector<Json> list;
    for (int i = 0; i < n; ++i) list.push_back(crCandidate(i));
    return crAnswer(std::move(list));
}

// The figures stay the same whether or not the result is ready: 3 copies already available and 7
// unlisted make the 10 required. The flag and the checklist text are therefore the whole
// difference between the outcomes in prepare().
Json crPrepared(bool ready, std::optional<const char*> checklist) {
    Json r = Json::object();
    r["ready"] = ready;
    r["checklistText"] = checklist ? Json(*checklist) : Json();
    r["message"] = "Снято 7 из 10: три копии в трейд-локе";
    r["accountLabel"] = "Долларовый";
    r["requiredCopies"] = 10;
    r["alreadyAvailableCount"] = 3;
    r["unlistSucceeded"] = 7;
    r["unlistFailed"] = 0;
    r["totalAvailableNow"] = 10;
    return r;
}

}  // namespace

class TstCraftsObject final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    // One fixture serves the whole class: init() renews it with fresh() and cleanup() ends it with
    // done(), so replies and request counts belong to a single data row.
    test::RestFixture _rest;

    FakeServer& server() { return *_rest.server; }

    // Returns null when the panel does not settle in ten seconds, because a QVERIFY can't end the
    // test from inside a helper that returns a value. Callers must check the result before using
    // it.
    std::unique_ptr<CraftsObject> shown() {
        auto o = std::make_unique<CraftsObject>();
        // The spy has to exist before show(), since showing the panel is what starts the load and
        // the signal may come at once.
        QSignalSpy settled(o.get(), &CraftsObject::settled);
        o->resize(900, 800);
        o->show();
        // A signal sent during show() is already recorded, and wait() would then sit out its
        // timeout for a second one. That is why the recorded count is looked at first.
        if (settled.isEmpty() && !settled.wait(10000)) return nullptr;
        return o;
    }
    // Looks for a sheet below any top-level widget and gives the first one found, or null. It
    // can't tell two sheets apart, so a test must see the earlier sheet gone before asking for the
    // next.
    static ModalSheet* sheetOf(QWidget* o) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = w->findChild<ModalSheet*>()) return s;
        return o->window()->findChild<ModalSheet*>();
    }
    static InlineMore* moreOf(QWidget* o) { return o->findChild<InlineMore*>(); }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    // Runs before each data row, not once per test function. The scope comes first because the
    // server address is stored in one of its holders, and the address is read after fresh().
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _rest.fresh();
        _scope->scope->get<ServerUrlHolder>().set(server().baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // The clock gives the same moment on every call, so no time passes by it during a test,
        // however slow the machine is.
        setObjectClock([] { return QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC); });
    }
    // Runs after failed tests too, which keeps a notice or a host from leaking into the next one.
    // The overlay host is cleared because prepare() sets it to a panel that is destroyed when the
    // test returns. The scope goes last, as it was made first.
    void cleanup() {
        Notices::hide();
        OverlayHost::set(nullptr);
        setObjectClock({});
        _rest.done();
        _scope.reset();
    }

    void dollars_data() {
        QTest::addColumn<std::optional<double>>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << std::optional<double>(1.5) << "$1.50";
        QTest::newRow("minus after the dollar") << std::optional<double>(-3.2) << "$-3.20";
        // Plain rounding to two decimals would turn -0.001 into a negative zero with its minus
        // sign, so this row demands "$0.00".
        QTest::newRow("nearly zero below") << std::optional<double>(-0.001) << "$0.00";
        // A missing amount must read as words, never as "$0.00", which would look like a real
        // price.
        QTest::newRow("missing") << std::optional<double>() << crU8("нет данных о цене");
    }
    void dollars() {
        QFETCH(std::optional<double>, amount);
        QFETCH(QString, text);
        QCOMPARE(craftUsd(amount), text);
    }

    void showMore_data() {
        QTest::addColumn<int>("candidates");
        QTest::addColumn<QList<int>>("steps");  // rows then the more count (0: none), per tap
        QTest::newRow("six") << 6 << QList<int>{6, 0};
        QTest::newRow("seven") << 7 << QList<int>{6, 1};
        // Six rows come first and 24 remain, so the button offers 10. After that 16 rows leave 14
        // and it offers 10 again, then 26 leave 4, and at 30 there is no button.
        QTest::newRow("thirty") << 30 << QList<int>{6, 10, 16, 10, 26, 4, 30, 0};
        QTest::newRow("none") << 0 << QList<int>{0, 0};
    }
    void showMore() {
        QFETCH(int, candidates);
        QFETCH(QList<int>, steps);
        server().answerJson("GET", "/items/craft-recommendations", crMany(candidates));
        auto o = shown();
        QVERIFY(o);
        // Walks the list in pairs: the row count at i and the expected button figure at i + 1.
        for (int i = 0; i + 1 < steps.size(); i += 2) {
            QCOMPARE(o->findChildren<ObjectRow*>().size(), qsizetype(steps[i]));
            InlineMore* more = moreOf(o.get());
            QCOMPARE(bool(more), steps[i + 1] > 0);
            // A pair with 0 is the last of its list, so there is nothing left to tap.
            if (!more) break;
            QCOMPARE(more->button()->text(), crU8("Ещё ") + QString::number(steps[i + 1]));
            more->button()->click();
            // Widgets dropped with deleteLater() stay children of the panel until this event is
            // delivered, and no event loop runs here to do it. Without the line the next pass
            // could count old rows or find the old button.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (candidates == 0) QVERIFY(test::panelShows(o.get(), crU8("Пока нет вариантов крафта")));
    }

    void figures_data() {
        QTest::addColumn<QList<double>>("margins");  // NaN: missing
        QTest::addColumn<QString>("best");           // empty: no best figure
        // A list of doubles has no empty value, so NaN stands for a missing margin here and is
        // turned into nullopt before the answer is built.
        const double none = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("no margins") << QList<double>{none, none} << QString();
        QTest::newRow("largest") << QList<double>{1.5, none, 22.06} << "$22.06";
        // The best of -4 and -1.25 is -1.25. A maximum that started from zero would pass the other
        // rows and fail on this one.
        QTest::newRow("all negative") << QList<double>{-4, -1.25} << "$-1.25";
    }
    void figures() {
        QFETCH(QList<double>, margins);
        QFETCH(QString, best);
        std::vector<Json> list;
        for (int i = 0; i < margins.size(); ++i)
            list.push_back(crCandidate(i, std::isnan(margins[i]) ? std::nullopt : std::optional<double>(margins[i])));
        server().answerJson("GET", "/items/craft-recommendations", crAnswer(std::move(list)));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::panelShows(o.get(), crU8("Контрактов")));
        // Compared both ways: the label must be there when a best figure is expected and absent
        // when all margins are missing.
        QCOMPARE(test::panelShows(o.get(), crU8("Лучший против продажи входов")), !best.isEmpty());
        if (!best.isEmpty()) QVERIFY(test::panelTexts(o.get()).contains(best));
        if (std::any_of(margins.begin(), margins.end(), [](double m) { return std::isnan(m); })) QVERIFY(test::panelShows(o.get(), crU8("Крафт против продажи: нет данных о цене")));
    }

    // The answer carries a candidate and a failed account on purpose. While datasetLoaded is false
    // neither may show, and the head and the loading text are what remains.
    void catalogueLoading() {
        server().answerJson("GET", "/items/craft-recommendations", crAnswer({crCandidate(1)}, false, {"Основной"}));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::panelShows(o.get(), crU8("Каталог скинов ещё загружается. Датасет для крафтов")));
        QVERIFY(!test::panelShows(o.get(), crU8("Контрактов")));
        QVERIFY(!test::panelShows(o.get(), crU8("Не удалось прочитать инвентарь")));
        QCOMPARE(o->findChildren<ObjectRow*>().size(), qsizetype(0));
        QVERIFY(o->findChild<ObjectHead*>());
    }

    // The first candidate has the gaps and the second is nearly complete, so the counts below show
    // that the notes belong to the first one alone.
    void candidateRow() {
        Json c = crCandidate(1);
        // With a null profit the fold must ask for the purchase price instead of showing a figure.
        c["profitUsd"] = Json();
        c["pricedOutputProbability"] = 0.5;
        Json outputs = Json::array();
        for (int i = 0; i < 9; ++i) outputs.push_back(crOutput(i, i == 0 ? std::nullopt : std::optional<double>(4.1)));
        c["possibleOutputs"] = outputs;
        Json ok = crCandidate(2);
        // 0.9995 is close enough to 1 to count as fully priced. A strict comparison with 1 would
        // give this candidate a note as well and make the note count below 2.
        ok["pricedOutputProbability"] = 0.9995;
        server().answerJson("GET", "/items/craft-recommendations", crAnswer({c, ok}, true, {"Основной", "Склад"}));
        auto o = shown();
        QVERIFY(o);
        QVERIFY(test::panelShows(o.get(), crU8("Не удалось прочитать инвентарь: Основной, Склад")));
        QVERIFY(test::panelShows(o.get(), crU8("22 шт. на «Долларовый» · The Phoenix Collection · Засекреченное → Тайное")));
        // This is the net revenue of the candidate, not the 54.45 before deductions.
        QVERIFY(test::panelTexts(o.get()).contains(QStringLiteral("$49.14")));
        auto folds = o->findChildren<ObjectFold*>();
        QCOMPARE(folds.size(), qsizetype(2));
        QVERIFY(!folds[0]->isOpen());
        // Both folds are opened before their contents are checked, as they start closed.
        for (ObjectFold* f : folds) f->toggle();
        QVERIFY(test::panelShows(o.get(), crU8("К оплаченному: нет данных о цене\nУкажите цену покупки этого скина")));
        QCOMPARE(o->findChildren<QWidget*>(QStringLiteral("craft-priced-note")).size(), qsizetype(1));
        QVERIFY(test::panelShows(o.get(), crU8("Известны цены только для 50% вероятных исходов")));
        // Six of the first candidate's nine outputs and both of the second's. The three left over
        // are the "и ещё 3" checked next.
        QCOMPARE(o->findChildren<QWidget*>(QStringLiteral("craft-output")).size(), qsizetype(6 + 2));
        QVERIFY(test::panelShows(o.get(), crU8("и ещё 3")));
        QVERIFY(test::panelShows(o.get(), crU8("12,5%")));
        // The row's object name holds account, item and collection, so the same item on two
        // accounts gives two different names.
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("craft-acc-1|P250 | Asiimov 1|The Phoenix Collection")));
    }

    // A focus on a fold's id opens that fold at first.
    void focusOpensTheFold() {
        server().answerJson("GET", "/items/craft-recommendations", crMany(2));
        auto* o = new CraftsObject;
        // The focus id is built from the item name alone, unlike the row's object name, which also
        // carries the account and the collection.
        ObjectFocus focus(QStringLiteral("craft-P250 | Asiimov 1"), o);
        QSignalSpy settled(o, &CraftsObject::settled);
        focus.show();
        QVERIFY(settled.wait(10000));
        // Both candidates have two outputs, so a count of 2 means exactly one fold is open; 4
        // would mean both and 0 neither. The check is retried because the fold may open a little
        // after the panel settles.
        QTRY_COMPARE(o->findChildren<QWidget*>(QStringLiteral("craft-output")).size(), qsizetype(2));
    }

    void cacheAndFailures() {
        server().answerJson("GET", "/items/craft-recommendations", crMany(2));
        // This panel makes the one request of the test and fills the cache that the second panel
        // reads.
        auto first = shown();
        QVERIFY(first);
        // A new panel shows the cached answer at once and asks nothing within 300 s.
        CraftsObject second;
        // Checked before show(), so the data can't have come from a load of this panel's own.
        QVERIFY(second.data());
        QSignalSpy settled(&second, &CraftsObject::settled);
        second.show();
        // The signal is expected even when the cache answers, so code waiting for it doesn't hang
        // on a panel that asks nothing.
        QTRY_COMPARE(settled.size(), 1);
        QTRY_COMPARE(server().count("GET", "/items/craft-recommendations"), 1);
        // A forced load that fails keeps the data and shows no error.
        server().answerJson("GET", "/items/craft-recommendations", Json::object(), 500);
        // The true forces a request although the cached answer is still fresh; otherwise the 500
        // reply would never be reached.
        launch(second.load(true));
        QVERIFY(settled.wait(10000));
        QVERIFY(second.data());
        QVERIFY(!test::panelShows(&second, crU8("Не удалось загрузить")));
    }

    // All rows are valid JSON sent with status 200, so neither the parser nor the HTTP status can
    // reject them. The failure has to come from checking the types of the fields.
    void wrongTypes_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("candidates a text") << R"({"datasetLoaded":true,"datasetSkinCount":1,"candidates":"x","failedAccounts":[]})";
        QTest::newRow("flag missing") << R"({"datasetSkinCount":1,"candidates":[],"failedAccounts":[]})";
        QTest::newRow("candidate a number") << R"({"datasetLoaded":true,"datasetSkinCount":1,"candidates":[3],"failedAccounts":[]})";
        QTest::newRow("an array") << R"([])";
    }
    void wrongTypes() {
        QFETCH(QString, answer);
        server().answer("GET", "/items/craft-recommendations", Reply::raw(answer.toUtf8(), 200, "application/json"));
        auto o = shown();
        // The panel settles after a failed load as well, so shown() still returns it. With no
        // earlier data to keep, the error text must appear, unlike after the failed reload in
        // cacheAndFailures().
        QVERIFY(o);
        QVERIFY(!o->data());
        QVERIFY(o->failed());
        QVERIFY(test::panelShows(o.get(), crU8("Не удалось загрузить")));
        QVERIFY(o->findChild<ObjectHead*>());
    }

    void prepare_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("reply");  // "checklist", "partly", "refused", "cancel"
        // "cancel" has no branch of its own in prepare() and falls to the 409 reply, which this
        // row must never request.
        QTest::newRow("cancelled asks nothing") << false << "cancel";
        QTest::newRow("checklist copied") << true << "checklist";
        QTest::newRow("not fully prepared") << true << "partly";
        QTest::newRow("refused by the server") << true << "refused";
    }
    void prepare() {
        QFETCH(bool, confirm);
        QFETCH(QString, reply);
        server().answerJson("GET", "/items/craft-recommendations", crMany(1));
        if (reply == QLatin1String("checklist")) {
            server().answer("POST", "/items/craft-prepare",
                            Reply::json(crPrepared(true, "1. Откройте CS2\n2. Контракт обмена")).after(300));
        } else if (reply == QLatin1String("partly")) {
            // A checklist is sent along with ready set to false, and the copy button must still be
            // absent. This proves that the flag decides which sheet appears, not the presence of
            // the text.
            server().answer("POST", "/items/craft-prepare", Reply::json(crPrepared(false, "ignored")).after(300));
        } else {
            server().answer("POST", "/items/craft-prepare",
                            Reply::json(Json::object({{"error", "busy"}, {"message", "Аккаунт сейчас занят другой операцией"}}),
                                        409)
                                .after(300));
        }
        auto o = shown();
        QVERIFY(o);
        // The host must be set before the click, because the question sheet is opened by it.
        OverlayHost::set(o.get());
        auto* action = o->findChild<InlineAction*>(QStringLiteral("craft-prepare-P250 | Asiimov 0"));
        QVERIFY(action);
        QCOMPARE(action->text(), crU8("Подготовить к крафту"));
        QSignalSpy prepared(o.get(), &CraftsObject::prepared);
        action->click();
        ModalSheet* ask = nullptr;
        // The assignment sits inside the macro so that the lookup is repeated on each retry until
        // a sheet exists.
        QTRY_VERIFY((ask = sheetOf(o.get())));
        QVERIFY(test::panelShows(ask, crU8("Для крафта «P250 | Asiimov 0» на аккаунте «Долларовый» боту нужно снять")));
        QVERIFY(test::panelShows(ask, QStringLiteral("market.csgo.com")));
        if (!confirm) {
            ask->findChild<QPushButton*>(QStringLiteral("confirm-no"))->click();
            // Lets requests under way go through first. Without it a count of 0 could simply mean
            // that the request had not arrived yet.
            QVERIFY(test::passRequestsUnderWay());
            QCOMPARE(server().count("POST", "/items/craft-prepare"), 0);
            QVERIFY(!o->preparing(QStringLiteral("acc-0|P250 | Asiimov 0|The Phoenix Collection")));
            return;
        }
        // The pointer turns null when the question sheet is destroyed. Waiting for that keeps
        // sheetOf() from handing back the question in place of the result further down.
        QPointer<ModalSheet> asked(ask);
        ask->findChild<QPushButton*>(QStringLiteral("confirm-yes"))->click();
        QTRY_VERIFY(!asked);
        // The delayed replies leave a window in which the preparing state can be seen; an
        // immediate reply could end it before this check.
        QTRY_VERIFY(o->preparing(QStringLiteral("acc-0|P250 | Asiimov 0|The Phoenix Collection")));
        QVERIFY(o->findChild<QWidget*>(QStringLiteral("craft-preparing")));
        if (reply == QLatin1String("refused")) {
            // A refusal opens no result sheet, so the signal arrives without another click. In the
            // other two outcomes it is awaited after the sheet's button is pressed.
            QVERIFY(prepared.wait(10000));
            // The client's own message alone, without a prefix.
            QCOMPARE(Notices::currentText(), crU8("Аккаунт сейчас занят другой операцией"));
        } else {
            ModalSheet* result = nullptr;
            QTRY_VERIFY((result = sheetOf(o.get())));
            // Stays null if no prepare request was recorded, and the is_object() check then stops
            // the test before the fields are read.
            Json body;
            for (const test::RecordedRequest& r : server().requests())
                if (r.path == QLatin1String("/items/craft-prepare")) body = r.json();
            QVERIFY(body.is_object());
            QCOMPARE(body["accountId"].get<std::string>(), std::string("acc-0"));
            QCOMPARE(body["collectionName"].get<std::string>(), std::string("The Phoenix Collection"));
            QCOMPARE(body["marketHashName"].get<std::string>(), std::string("P250 | Asiimov 0"));
            auto* copy = result->findChild<QPushButton*>(QStringLiteral("craft-checklist-copy"));
            if (reply == QLatin1String("checklist")) {
                QVERIFY(test::panelShows(result, crU8("Чек-лист крафта")));
                auto* text = result->findChild<QPlainTextEdit*>(QStringLiteral("craft-checklist-text"));
                QVERIFY(text && text->isReadOnly());
                QCOMPARE(text->toPlainText(), crU8("1. Откройте CS2\n2. Контракт обмена"));
                QVERIFY(copy);
                copy->click();
                // wait() notices signals sent from here on, so the copying has to finish through
                // the event loop and not inside click() itself.
                QVERIFY(prepared.wait(10000));
                QCOMPARE(QApplication::clipboard()->text(), crU8("1. Откройте CS2\n2. Контракт обмена"));
                QCOMPARE(Notices::currentText(), crU8("Чек-лист скопирован в буфер обмена"));
            } else {
                QVERIFY(!copy);
                QVERIFY(test::panelShows(result, crU8("Подготовлено не полностью")));
                QVERIFY(test::panelShows(result, crU8("Снято 7 из 10")));
                result->findChild<QPushButton*>(QStringLiteral("craft-dialog-close"))->click();
                QVERIFY(prepared.wait(10000));
            }
        }
        // The key must be released after success, partial success and refusal alike, or the
        // candidate could not be prepared again.
        QVERIFY(!o->preparing(QStringLiteral("acc-0|P250 | Asiimov 0|The Phoenix Collection")));
        QVERIFY(o->findChild<InlineAction*>(QStringLiteral("craft-prepare-P250 | Asiimov 0")));
        // Nothing is read again after a preparation.
        QTRY_COMPARE(server().count("GET", "/items/craft-recommendations"), 1);
    }

    void englishTexts() {
        // The language is set before the panel is built, since its texts are made while it loads
        // and draws.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        server().answerJson("GET", "/items/craft-recommendations", crAnswer({crCandidate(1, -1.5)}, true, {"Main"}));
        auto o = shown();
        // Put back before the first check, because a failing QVERIFY returns at once and cleanup()
        // does not reset the language. The texts below were drawn in English and are expected to
        // stay so.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        QVERIFY(o);
        // The account label is data from the server and stays as sent, while the unit and the
        // quotation marks around it follow the language.
        QVERIFY(test::panelShows(o.get(), crU8("22 pcs on \"Долларовый\" · The Phoenix Collection")));
        QVERIFY(test::panelShows(o.get(), QStringLiteral("Crafting versus selling: $-1.50")));
        QVERIFY(test::panelShows(o.get(), QStringLiteral("Couldn't read inventory for: Main")));
        QVERIFY(test::panelShows(o.get(), QStringLiteral("You would receive")));
    }

    void openedFromItsKind() {
        QVERIFY(ObjectPanels::has(QStringLiteral("crafts")));
        // Kept in a named variable because the ask holds its address. The panel is declared later
        // and so is destroyed before it.
        const AppContext context = _scope->context();
        ObjectPanelAsk ask{QStringLiteral("crafts"), &context, nullptr, {{QStringLiteral("tab"), 5}}, {}};
        std::unique_ptr<QWidget> panel(ObjectPanels::build(ask));
        // The cast gives null both for a panel of another class and for no panel at all, so one
        // check covers the two cases.
        QVERIFY(qobject_cast<CraftsObject*>(panel.get()));
    }
};

QUANDREL_TEST(TstCraftsObject);
#include "tst_crafts_object.moc"
