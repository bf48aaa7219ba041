// The deals object's watch star with its dialog and request, the purchase-run toggle and bar,
// against the fake server.
#include <QLineEdit>
#include <QtTest>

#include "deal_pieces_fixture.h"
#include "l10n/app_localizations.h"
#include "objects/deals/deal_controls.h"
#include "objects/framework/obj_pieces.h"
#include "platform/notices.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "state/buy_queue_controller.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The expected labels are Cyrillic literals, so they are decoded as UTF-8 before being compared
// with widget text.
QString dcU8(const char* text) { return QString::fromUtf8(text); }
const QString kDcName = QStringLiteral("AK-47 | Redline (Field-Tested)");

// Looked up at each call and not stored, so no test keeps a reference across the sign-in and
// sign-out that init() and cleanup() do around it.
BuyQueueController& dcRunOf() { return holder<BuyQueueHolder>().controller(); }

}  // namespace

// The watch tests turn on two sources of one threshold: watchMinPercent in the deal, as the server
// gave it, and the entry in the state's watchEdits, which wins while it exists. Replies are held
// at the fake server so that a test can look at the star between the tap and the answer, then
// release the reply and look again.
class TstDealControls final : public QObject {
    Q_OBJECT
    test::DealPieces _f;

    // Taps the labelled star and waits for the watch dialog.
    QLineEdit* openWatch(const BuyRecommendation& deal) {
        // The third argument picks the form: true gives the labelled InlineAction used here, false
        // the HeadMark of iconStar(). The page is already shown, and Qt does not show a child
        // added later by itself, hence the show() below.
        auto* star = qobject_cast<InlineAction*>(dealStar(*_f.state, deal, true, _f.page));
        if (!star) return nullptr;
        star->show();
        star->click();
        QLineEdit* field = nullptr;
        // The condition assigns while it polls, so field ends as the last lookup: the shown line
        // edit, or null after the timeout, which the callers check.
        QTest::qWaitFor([&] { return (field = test::DealPieces::anywhere<QLineEdit>(QStringLiteral("deals-watch-field"))); });
        return field;
    }
    // Polls for the button, as the dialog may need some turns of the event loop before it is
    // visible, and looks through the whole app because the dialog is not a child of the page.
    void press(const char* key) {
        ObjButton* button = nullptr;
        QTRY_VERIFY((button = test::DealPieces::anywhere<ObjButton>(QString::fromLatin1(key))));
        button->click();
    }
    // Draws a fresh star that has no parent, so the unique_ptr owns it, and reads its text without
    // showing it. The label therefore tells what the state holds at this very moment, with no
    // redraw to wait for.
    QString starLabel(const BuyRecommendation& deal) {
        std::unique_ptr<QWidget> star(dealStar(*_f.state, deal, true, nullptr));
        return qobject_cast<InlineAction*>(star.get())->text();
    }

private Q_SLOTS:
    void init() {
        _f.up();
        // A notice left by the test before could satisfy a wait on Notices::currentText() too
        // early.
        Notices::hide();
    }
    void cleanup() {
        // The run is emptied while the signed-in scope is still up, since down() ends it.
        dcRunOf().clear();
        _f.down();
    }

    void startText_data() {
        QTest::addColumn<double>("server");  // below 0: not watched
        QTest::addColumn<double>("profit");  // below 0: none
        QTest::addColumn<QString>("text");
        // The profit is the suggestion, kept between 1 and 200: 250 gives 200 and 0.4 gives 1.
        // With no profit known the field starts at 15.
        QTest::newRow("profit 250 capped") << -1.0 << 250.0 << "200";
        QTest::newRow("profit 0.4 raised") << -1.0 << 0.4 << "1";
        QTest::newRow("no profit") << -1.0 << -1.0 << "15";
        // A threshold already watched beats the profit: the text comes from 12.5, rounded to 13,
        // and the profit of 30 is ignored.
        QTest::newRow("watched at 12.5") << 12.5 << 30.0 << "13";
    }
    void startText() {
        QFETCH(double, server);
        QFETCH(double, profit);
        QFETCH(QString, text);
        auto deal = test::DealPieces::deal(kDcName);
        // The fixture's deal has a profit of 15, the very number the "no profit" row expects. Left
        // in place, it would let that row pass without trying the fallback.
        deal.lisSkinsNetProfitPercent.reset();
        if (profit >= 0) deal.lisSkinsNetProfitPercent = profit;
        if (server >= 0) deal.watchMinPercent = server;
        QCOMPARE(dealWatchStartText(*_f.state, deal), text);
    }

    // The accepted range is 0 to 500 with both ends included. A comma works as the decimal sign
    // and blanks around the number are dropped.
    void threshold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("read");  // below 0: refused
        QTest::newRow("comma") << "12,5" << 12.5;
        // Zero is a real threshold, distinct from a refusal, which is why refused rows are marked
        // with -1.
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("500") << "500" << 500.0;
        QTest::newRow("blanks around") << " 7 " << 7.0;
        QTest::newRow("500.1") << "500.1" << -1.0;
        QTest::newRow("negative") << "-1" << -1.0;
        QTest::newRow("letters") << "abc" << -1.0;
        // 1e400 is beyond the range of a double, so it has to be refused and not read as infinity.
        QTest::newRow("huge exponent") << "1e400" << -1.0;
        // Comparisons with NaN are false, so a check that just rejects values below 0 or above 500
        // would let this one through.
        QTest::newRow("nan") << "nan" << -1.0;
        QTest::newRow("empty") << "" << -1.0;
    }
    void threshold() {
        QFETCH(QString, typed);
        QFETCH(double, read);
        const auto value = dealThresholdOf(typed);
        // Presence is compared before the value, so a refused text cannot pass for a threshold of
        // 0.
        QCOMPARE(value.has_value(), read >= 0);
        if (value) QCOMPARE(*value, read);
    }

    // Saved: the chip shows the threshold at once, the server gets it as typed, the notice rounds.
    void saveWatch() {
        // Held, so the PUT reaches the server but stays unanswered until release(); the label
        // checked in between can come from the local edit alone.
        _f.server().answer("PUT", "/items/watchlist", test::Reply::json(Json::object()).held(QStringLiteral("watch")));
        const auto deal = test::DealPieces::deal(kDcName);
        QCOMPARE(starLabel(deal), dcU8("Следить"));
        QLineEdit* field = openWatch(deal);
        QVERIFY(field);
        // The deal is not watched, so the field starts from its profit of 15.
        QCOMPARE(field->text(), QStringLiteral("15"));
        // With the 15 selected, typing replaces it and does not add digits beside it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12,5"));
        press("deals-watch-save");
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("watch")), 1);
        // The request is still waiting here, and the deal in hand has no threshold of its own: the
        // 13 is the local 12.5, rounded for display.
        QCOMPARE(starLabel(deal), dcU8("В избранном от 13%"));
        _f.server().release(QStringLiteral("watch"));
        QTRY_COMPARE(Notices::currentText(), dcU8("В избранном: напишу в Telegram, когда сделка даст 13% и больше"));
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "PUT", "/items/watchlist");
        QVERIFY(sent);
        QCOMPARE(sent->json()["marketHashName"], Json(kDcName.toStdString()));
        // The rounding is for display; the request carries 12.5 as a number, read from the typed
        // "12,5".
        QCOMPARE(sent->json()["minPercent"].get<double>(), 12.5);
        // The edit outlives the answer. The deal in hand still says it is not watched, so dropping
        // the edit on success would turn the label back.
        QCOMPARE(starLabel(deal), dcU8("В избранном от 13%"));
    }

    // Refused: the server's threshold shows again and the notice says why.
    void refusedWatch() {
        _f.server().answer("PUT", "/items/watchlist",
                           test::Reply::json(Json{{"error", "demo"}, {"message", "В демо-режиме недоступно"}}, 403));
        auto deal = test::DealPieces::deal(kDcName);
        // The server's own threshold, which the star must fall back to once the attempt to save 30
        // is refused.
        deal.watchMinPercent = 20;
        QLineEdit* field = openWatch(deal);
        QVERIFY(field);
        field->setText(QStringLiteral("30"));
        press("deals-watch-save");
        QTRY_COMPARE(Notices::currentText(), dcU8("Не получилось: В демо-режиме недоступно"));
        // The refused edit is taken out, not overwritten with 20. With no entry left, the label
        // below comes from the deal again.
        QVERIFY(!_f.state->watchEdits.contains(kDcName));
        QCOMPARE(starLabel(deal), dcU8("В избранном от 20%"));
    }

    // A value out of range is stopped before anything is sent. The notice is awaited first, so the
    // two checks that nothing was sent or stored run after the press has been handled.
    void outOfRange() {
        QLineEdit* field = openWatch(test::DealPieces::deal(kDcName));
        QVERIFY(field);
        field->setText(QStringLiteral("500.1"));
        press("deals-watch-save");
        QTRY_COMPARE(Notices::currentText(), dcU8("Порог — число от 0 до 500"));
        QVERIFY(!test::lastRequest(_f.server(), "PUT", "/items/watchlist"));
        QVERIFY(_f.state->watchEdits.isEmpty());
    }

    // Removed: unwatched at once, no notice on success; refused, watched again with a notice.
    void removeWatch_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("refused") << 500;
    }
    void removeWatch() {
        QFETCH(int, status);
        // Both rows share one held reply that differs in status alone, so the star is checked
        // before the outcome is known: it must read as unwatched in either case.
        _f.server().answer("DELETE", "/items/watchlist",
                           test::Reply::json(Json{{"message", "Сервер занят"}}, status).held(QStringLiteral("unwatch")));
        auto deal = test::DealPieces::deal(kDcName);
        deal.watchMinPercent = 20;
        QVERIFY(openWatch(deal));
        press("deals-watch-remove");
        QTRY_COMPARE(_f.server().heldCount(QStringLiteral("unwatch")), 1);
        // The deal still carries 20, so this label proves that a removal is stored as an edit of
        // its own. A missing entry would mean "ask the deal" and show 20%.
        QCOMPARE(starLabel(deal), dcU8("Следить"));
        _f.server().release(QStringLiteral("unwatch"));
        const test::RecordedRequest* sent = test::lastRequest(_f.server(), "DELETE", "/items/watchlist");
        QVERIFY(sent);
        QCOMPARE(sent->queryValue(QStringLiteral("name")).value_or(QString()), kDcName);
        if (status == 200) {
            // After success the removal must stay in watchEdits, for the same deal would otherwise
            // read as watched from 20% until newer data arrives.
            QTRY_VERIFY(_f.server().heldCount(QStringLiteral("unwatch")) == 0 && _f.state->watchEdits.contains(kDcName));
            QVERIFY(!Notices::currentText().startsWith(dcU8("Не получилось")));
            QCOMPARE(starLabel(deal), dcU8("Следить"));
        } else {
            QTRY_COMPARE(Notices::currentText(), dcU8("Не получилось: Сервер занят"));
            // The refusal drops the removal, and the deal's 20 shows through again.
            QCOMPARE(starLabel(deal), dcU8("В избранном от 20%"));
        }
    }

    void cancelWatch() {
        QVERIFY(openWatch(test::DealPieces::deal(kDcName)));
        press("deals-watch-cancel");
        // Waits until the dialog has gone, so that the checks below cover whatever closing it may
        // do.
        QTRY_VERIFY(!test::DealPieces::anywhere<QLineEdit>(QStringLiteral("deals-watch-field")));
        QVERIFY(_f.state->watchEdits.isEmpty());
        QVERIFY(!test::lastRequest(_f.server(), "PUT", "/items/watchlist"));
    }

    void iconStar() {
        auto deal = test::DealPieces::deal(kDcName);
        std::unique_ptr<QWidget> plain(dealStar(*_f.state, deal, false, nullptr));
        auto* mark = qobject_cast<HeadMark*>(plain.get());
        QVERIFY(mark);
        QCOMPARE(mark->options().icon, QStringLiteral("star_border"));
        QCOMPARE(mark->options().tooltip, dcU8("В избранное: сообщить в Telegram, когда прибыль выйдет на ваш порог"));
        // Written straight into the state, without dialog or request, to show that the icon form
        // reads the same edits as the labelled one; 12.5 again reads as 13% in the tooltip.
        _f.state->watchEdits.insert(kDcName, 12.5);
        std::unique_ptr<QWidget> watched(dealStar(*_f.state, deal, false, nullptr));
        mark = qobject_cast<HeadMark*>(watched.get());
        QCOMPARE(mark->options().icon, QStringLiteral("star"));
        QCOMPARE(mark->options().tooltip, dcU8("В избранном: сообщим при прибыли от 13%"));
    }

    // One tap adds with one buy intent, the next removes with none; a deal without a cost has no toggle.
    void queueToggle() {
        _f.server().answerJson("POST", "/items/buy-intent", Json::object());
        auto bare = test::DealPieces::deal(QStringLiteral("Bare"));
        // Without a cost the deal cannot join the run. The function still returns a widget, a
        // hidden one, so callers need no null check.
        bare.unitCostMinor.reset();
        std::unique_ptr<QWidget> none(dealQueueToggle(*_f.state, bare, true, nullptr));
        QVERIFY(none->isHidden());

        auto* toggle = static_cast<DealQueueToggle*>(dealQueueToggle(*_f.state, test::DealPieces::deal(kDcName), true, _f.page));
        toggle->show();
        // The chip is looked up anew at each use, so the test does not rely on the same widget
        // surviving a change of the run.
        auto chip = [&] { return test::DealPieces::anywhere<InlineAction>(QStringLiteral("deals-queue-") + kDcName); };
        QVERIFY(chip());
        QCOMPARE(chip()->text(), dcU8("В закупку"));
        chip()->click();
        // The run changes within the click itself, so it is checked at once; the label and the
        // request may come later and are waited for.
        QVERIFY(dcRunOf().state().contains(kDcName));
        QTRY_COMPARE(chip()->text(), dcU8("В закупке"));
        QTRY_VERIFY(test::lastRequest(_f.server(), "POST", "/items/buy-intent"));
        chip()->click();
        QVERIFY(!dcRunOf().state().contains(kDcName));
        QTRY_COMPARE(chip()->text(), dcU8("В закупку"));
        // Counted after both taps: a total of 1 shows that adding sent one intent and removing
        // sent none.
        int intents = 0;
        for (const auto& r : _f.server().requests()) intents += r.path.startsWith(QStringLiteral("/items/buy-intent"));
        QCOMPARE(intents, 1);
    }

    void queueLine_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("done");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("start");
        QTest::newRow("russian") << "ru" << 0 << dcU8("В закупке: осталось 2 из 2") << true;
        QTest::newRow("english") << "en" << 0 << dcU8("Purchase run: 2 of 2 left") << true;
        // Deals passed over still count in the total, so two skips give 0 of 2. With nothing left
        // the start chip goes, while the clear chip stays.
        QTest::newRow("all done") << "ru" << 2 << dcU8("В закупке: осталось 0 из 2") << false;
    }
    void queueLine() {
        QFETCH(QString, language);
        QFETCH(int, done);
        QFETCH(QString, text);
        QFETCH(bool, start);
        // Set before the line is built, so its text is made in the language of the row.
        AppLocalizations::setCurrentLanguage(language);
        auto* line = static_cast<DealQueueLine*>(dealQueueLine(_f.page));
        QVERIFY(line->isHidden());
        // fromRecommendation() gives an optional, and the fixture's deal has the cost, profit and
        // currency it needs to be filled.
        for (const char* name : {"One", "Two"})
            dcRunOf().toggle(*BuyQueueItem::fromRecommendation(test::DealPieces::deal(QString::fromLatin1(name))));
        for (int i = 0; i < done; ++i) dcRunOf().skip();
        // The line was built over an empty run and hidden; it has to appear by itself when the run
        // changes.
        QTRY_VERIFY(!line->isHidden());
        QCOMPARE(line->lineText(), text);
        QCOMPARE(test::DealPieces::anywhere<InlineAction>(QStringLiteral("deals-queue-start")) != nullptr, start);
        auto* clear = test::DealPieces::anywhere<InlineAction>(QStringLiteral("deals-queue-clear"));
        QVERIFY(clear);
        clear->click();
        QTRY_VERIFY(line->isHidden());
        // The language is set for the whole process, and the other tests here compare Russian
        // labels.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
};

QUANDREL_TEST(TstDealControls);
#include "tst_deal_controls.moc"
