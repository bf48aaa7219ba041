// The venue deposits screen: typed amounts and the rate they make, the rows as the server lists
// them, the add with its client id kept until a success, deletion after a yes, the paid-at and
// period pickers, the report's lines and its CSV, a failed load, the statement import, the demo's
// refusals and the window that shows the screen.
#include <QCalendarWidget>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "demo_answers.h"
#include "funds_test_support.h"
#include "models/venue_deposits.h"
#include "navigation/deferred_sections.h"
#include "platform/date_sheets.h"
#include "platform/file_picker.h"
#include "screens/funds/venue_deposits_screen.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Loads use GET on this path and adds use POST. A delete goes to the same path with the deposit's
// id appended as one percent-encoded segment.
const QString kVdPath = QStringLiteral("/accounts/venue-deposits");
const QString kVdReportPath = QStringLiteral("/accounts/cost-report");
// The screen's clock is pinned to this moment, so the default paid-at time, the last day the
// calendar offers and the default report period all follow from it. Changing it means changing the
// literal dates expected further down, such as 16.11.2026 for the start of the period.
const QDateTime kVdNow(QDate(2026, 12, 15), QTime(14, 30));  // local

QString u8(const char* text) { return QString::fromUtf8(text); }

// A complete, valid deposit to start from. Keys in extra are written last, so they replace the
// defaults of the same name or add new ones.
Json vdRow(const char* id, qint64 rub, qint64 usd, Json extra = Json::object()) {
    Json r{{"id", id}, {"venue", "lis-skins"}, {"paidAt", "2026-03-05T10:00:00Z"}, {"rubMinor", rub}, {"usdCents", usd}};
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    return r;
}

// The shape of the load's answer: the rows, plus today's central bank rate as an object. Tests
// that care about a missing or malformed rate pass their own second argument.
Json vdAnswer(Json rows, Json today = Json{{"rate", 90.0}}) {
    return Json{{"deposits", std::move(rows)}, {"cbrToday", std::move(today)}};
}

// The picker card of that kind once its sheet is up.
template <class T>
T* vdPickerUp() {
    // allWidgets also lists hidden widgets, so the visibility check passes over a card of the same
    // kind that is closed but not yet destroyed.
    const auto up = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* c = qobject_cast<T*>(w); c && c->isVisible()) return c;
        return static_cast<T*>(nullptr);
    };
    // QTRY_VERIFY leaves the enclosing function with a bare return, which a function returning a
    // pointer cannot contain, so the wait sits in a void lambda. After a timeout the test is
    // marked failed but execution goes on and null is returned, so callers check the pointer
    // before using it.
    [&] { QTRY_VERIFY(up()); }();
    return up();
}

// Expected rouble texts come from the shared formatter, so these tests pin which sum is shown and
// leave its spacing and sign to priceText.
QString vdRub(qint64 minor) { return priceText(minor, QStringLiteral("RUB")); }

}  // namespace

// Each test runs against a fresh world holding a scripted server and a navigator. A test sets the
// server's answers, opens the screen, drives it by widget object names, waits for its settled or
// loaded signal, and then checks three things: the visible text, the screen's state and the
// requests the server recorded. Answers must be in place before the screen opens, because opening
// it starts the first load.
class TstVenueDepositsScreen final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // QPointer turns null when the screen is destroyed, so it cannot dangle once the world is
    // reset.
    QPointer<VenueDepositsScreen> _screen;

    // Registers the answer first, then shows the screen and waits until the first load has ended
    // either way. The tests can then read deposits() or loadError() without another wait.
    void open(const Json& answer, int width = 1280) {
        _world->server->answerJson("GET", kVdPath, answer);
        openAsIs(width);
        QTRY_VERIFY(_screen->deposits() || _screen->loadError());
    }
    // Shows the screen without touching the server's answers, for tests that script a sequence of
    // loads or use the demo transport. The navigator is resized before the screen is added, so the
    // first layout already has the wanted width.
    void openAsIs(int width = 1280) {
        _world->navigator->resize(width, 900);
        _screen = _world->show(new VenueDepositsScreen(_world->context()), QStringLiteral("VenueDepositsScreen"));
    }
    // Returns the first widget of that name not hidden within the screen, or null. isVisibleTo
    // looks only at the chain up to the screen, so a part that is kept but hidden counts as
    // absent.
    template <class W = QWidget>
    W* shownIn(const QString& name) const {
        for (auto* w : _screen->findChildren<W*>(name))
            if (w->isVisibleTo(_screen)) return w;
        return nullptr;
    }
    // A label that is missing or hidden reads as an empty string, the same as a label with no
    // text. Expecting "" therefore covers both.
    QString textIn(const QString& name) const {
        auto* l = shownIn<QLabel>(name);
        return l ? l->text() : QString();
    }
    // Waits for the button to appear, since the view may be built on a later turn of the loop, but
    // requires it to be enabled at once. A failed check ends only this helper and the calling test
    // goes on, though already marked failed.
    void tapIn(const QString& name) {
        QTRY_VERIFY2(shownIn<QAbstractButton>(name), qPrintable(name));
        auto* b = shownIn<QAbstractButton>(name);
        QVERIFY2(b->isEnabled(), qPrintable(name));
        test::click(b);
    }
    // Typed or pasted, a change of the text is what the screen follows.
    void type(TextField* field, const QString& text) { field->edit()->setText(text); }
    // Awaits the screen's next settled operation while the action runs.
    template <class F>
    void settleAfter(F action) {
        // The spy is connected before the action runs. An operation that ends synchronously, such
        // as an add stopped by unreadable amounts, would otherwise emit settled before anyone
        // listened and the wait would time out.
        QSignalSpy settled(_screen.data(), &VenueDepositsScreen::settled);
        action();
        QTRY_VERIFY(settled.size() >= 1);
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() {
        _world = fundsWorld();
        // The clock is set before any screen exists, because a new screen takes its default
        // paid-at time and report period from it.
        VenueDepositsScreen::setClockForTests([] { return kVdNow; });
        // Notices are shared by the whole process. One left by an earlier test would break the
        // checks that expect no notice.
        Notices::hide();
    }
    // Qt Test calls this after failed tests too. The pickers and the clock are static hooks that
    // outlive the world, so without this a test's lambda, with references to its ended locals,
    // could be called by the next test.
    void cleanup() {
        FilePicker::setPickerForTests({});
        FilePicker::setSavePickerForTests({});
        VenueDepositsScreen::setClockForTests({});
        _world.reset();
    }

    void readsTypedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("cents");  // -1: none
        // The blank is dropped and the comma taken as the decimal sign: 8672,50 is 867250 cents.
        QTest::newRow("blank inside") << u8("8 672,50") << qint64(867250);
        QTest::newRow("no-break space inside") << u8("8\u00A0672,50") << qint64(867250);
        QTest::newRow("point") << "100.00" << qint64(10000);
        QTest::newRow("comma") << "100,00" << qint64(10000);
        // One decimal digit counts as tenths, so 12,5 is 1250 cents and not 1205.
        QTest::newRow("ends trimmed") << "  12,5 " << qint64(1250);
        // a part of a cent is refused, never rounded to a sum nobody typed
        QTest::newRow("part of a cent") << "0,125" << qint64(-1);
        // With both a point and a comma in it the text is refused as a whole, not read as 1234,50
        // or cut down to 1,23.
        QTest::newRow("grouped with points") << "1.234,50" << qint64(-1);
        QTest::newRow("two commas") << "12,5,3" << qint64(-1);
        // every blank goes, as wherever a sum is typed
        QTest::newRow("tab inside") << "8\t672" << qint64(867200);
        QTest::newRow("narrow space inside") << u8("8\u202F672") << qint64(867200);
        // Zero is a number but not an amount that can be topped up, so the parser gives none, just
        // as it does for text.
        QTest::newRow("zero") << "0" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("letters") << "abc" << qint64(-1);
        QTest::newRow("endless") << "inf" << qint64(-1);
        QTest::newRow("past any top-up") << "1e30" << qint64(-1);
        // Rounding would turn 0,4 of a cent into zero. It is refused for its third decimal, like
        // 0,125 above.
        QTest::newRow("under half a cent") << "0,004" << qint64(-1);
    }
    void readsTypedAmounts() {
        QFETCH(QString, typed);
        QFETCH(qint64, cents);
        const std::optional<qint64> read = parseCents(typed);
        // An absent value becomes -1 so that one column can hold both outcomes. No row types an
        // amount worth exactly minus one cent, which would be mistaken for none.
        QCOMPARE(read.value_or(-1), cents);
    }

    // The figure at the right of the paid-at row follows the typing; nothing else is remade.
    void rateFollowsTyping_data() {
        QTest::addColumn<QString>("rub");
        QTest::addColumn<QString>("usd");
        QTest::addColumn<QString>("shown");  // empty: no figure
        // 8672,50 roubles over 100,00 dollars is 86,725. The text keeps at least two decimals and
        // at most four here: 92,5 is padded to 92,50, while 95,1234 is shown in full.
        QTest::newRow("the hint's figures") << "8672,50" << "100,00" << u8("86,725 ₽/$");
        QTest::newRow("two decimals kept") << "9250" << "100" << u8("92,50 ₽/$");
        QTest::newRow("four decimals") << u8("9 512,34") << "100" << u8("95,1234 ₽/$");
        // Division by zero has to give no figure at all, not an infinite one.
        QTest::newRow("zero dollars") << "8672,50" << "0" << "";
        QTest::newRow("negative roubles") << "-100" << "1" << "";
        QTest::newRow("one field empty") << "8672,50" << "" << "";
    }
    void rateFollowsTyping() {
        QFETCH(QString, rub);
        QFETCH(QString, usd);
        QFETCH(QString, shown);
        open(vdAnswer(Json::array({vdRow("a", 100000, 1100)})));
        QTRY_VERIFY(shownIn("deposit-card"));
        // Held weakly to detect a rebuild: if typing remade the list, this pointer would be null
        // or a different card would answer to the name.
        const QPointer<QWidget> card = shownIn("deposit-card");
        type(_screen->rubField(), rub);
        type(_screen->usdField(), usd);
        // Compared without waiting, so the figure has to change within the text change itself and
        // not on a later turn of the loop.
        QCOMPARE(textIn("deposit-rate"), shown);
        QCOMPARE(_screen->typedRateText().value_or(QString()), shown);
        // Lets a rebuild that was only queued by the typing run now, so that the next check can
        // see it.
        QCoreApplication::processEvents();
        QVERIFY2(card && shownIn("deposit-card") == card.data(), "a keystroke remade the list");
    }

    // %1 stands for the roubles' price text, %2 for the dollars' cents text.
    void rowsAsListed_data() {
        // Rows are given as raw JSON text because several of them leave fields out or hold values
        // of the wrong form, which vdRow would fill in.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("rub");
        QTest::addColumn<qint64>("usd");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("note");
        // The rate is the server's own figure, shown as sent. The central bank's rate follows it
        // only when the row has one.
        QTest::newRow("rate and central bank rate")
            << R"({"id":"a","venue":"waxpeer","paidAt":"2025-03-05T10:00:00Z","rubMinor":1000000,"usdCents":11000,"rate":90.9091,"cbrRate":87.15,"note":"СБП"})"
            << u8("Waxpeer · 05.03.2025") << qint64(1000000) << qint64(11000) << u8("%1 → %2 · 90,9091 ₽/$ · ЦБ 87,15")
            << u8("СБП");
        // Without a rate from the server none is shown, although 4500,50 over 49,00 could be
        // divided. An empty note gives no note text.
        QTest::newRow("no rates, empty note")
            << R"({"id":"b","venue":"avan","paidAt":"2025-03-05T10:00:00Z","rubMinor":450050,"usdCents":4900,"note":""})"
            << u8("Avan · 05.03.2025") << qint64(450050) << qint64(4900) << u8("%1 → %2") << "";
        // An unknown venue is shown by its raw code, and a missing time falls back to the start of
        // 1970 so the row is still listed. The whole rate 100 is padded to 100,00.
        QTest::newRow("venue outside the list, no time")
            << R"({"id":"c","venue":"csfloat","rubMinor":5000,"usdCents":50,"rate":100})" << u8("csfloat · 01.01.1970")
            << qint64(5000) << qint64(50) << u8("%1 → %2 · 100,00 ₽/$") << "";
        // A time that does not parse takes the same fallback as a missing one, and missing amounts
        // read as zero. One bad row must not lose the list.
        QTest::newRow("other, time unreadable") << R"({"id":"d","venue":"other","paidAt":"bad"})"
                                                << u8("Другое · 01.01.1970") << qint64(0) << qint64(0) << u8("%1 → %2")
                                                << "";
    }
    void rowsAsListed() {
        QFETCH(QString, row);
        QFETCH(QString, title);
        QFETCH(qint64, rub);
        QFETCH(qint64, usd);
        QFETCH(QString, line);
        QFETCH(QString, note);
        open(vdAnswer(Json::array({parseJson(row.toUtf8())})));
        QTRY_VERIFY(shownIn("deposit-card"));
        QCOMPARE(textIn("deposit-title"), title);
        // The two-argument form of arg fills both markers in a single pass, so nothing inside the
        // rouble text can be taken for a marker.
        QCOMPARE(textIn("deposit-line"), line.arg(vdRub(rub), centsText(usd)));
        QCOMPARE(textIn("deposit-note-text"), note);
    }

    void explanationNamesTodaysRate_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("ending");
        QTest::newRow("a rate") << R"({"rate":86.95})" << u8(" Курс ЦБ сегодня: 86,95 ₽ за доллар.");
        // Only a JSON number counts as a rate. With text, or with a bare value in place of the
        // object, the explanation ends at its fixed part and the sentence about today is left out.
        QTest::newRow("rate as text") << R"({"rate":"86.95"})" << u8("до копейки.");
        QTest::newRow("not an object") << "86.95" << u8("до копейки.");
    }
    void explanationNamesTodaysRate() {
        QFETCH(QString, today);
        QFETCH(QString, ending);
        open(vdAnswer(Json::array(), parseJson(today.toUtf8())));
        QTRY_VERIFY(textIn("deposits-explain").endsWith(ending));
        QTRY_COMPARE(textIn("deposits-empty"),
                 u8("Пока ни одного. Без них рубли — оценка: курс площадки, где он известен, иначе межбанк."));
    }

    // Amounts that do not read stop the add before anything is sent.
    void unreadableAmountsSendNothing_data() {
        QTest::addColumn<QString>("rub");
        QTest::addColumn<QString>("usd");
        QTest::addColumn<QString>("said");
        // Used where a field holds nothing that reads as a number. Figures that read but cannot be
        // accepted get a message of their own.
        const QString missing = u8("Укажите, сколько рублей списано и сколько долларов зачислено.");
        // a figure that reads but is no top-up is named for what is wrong with it
        QTest::newRow("zero roubles") << "0" << "100" << u8("Сумма должна быть больше нуля");
        QTest::newRow("negative dollars") << "8672,50" << "-1" << u8("Сумма не может быть отрицательной");
        QTest::newRow("grouped with points") << "1.234,50" << "100"
                                             << u8("Одна запятая или точка, без разделителей разрядов: например, 1234,56");
        QTest::newRow("past the cent") << "0,005" << "100" << u8("После запятой — не больше 2 знаков для этой валюты");
        QTest::newRow("letters") << "abc" << "100" << missing;
        QTest::newRow("both empty") << "" << "" << missing;
    }
    void unreadableAmountsSendNothing() {
        QFETCH(QString, rub);
        QFETCH(QString, usd);
        QFETCH(QString, said);
        open(vdAnswer(Json::array()));
        type(_screen->rubField(), rub);
        type(_screen->usdField(), usd);
        // A refused add still emits settled, so the count of zero posts below is taken after the
        // attempt has ended and not before it began.
        settleAfter([this] { tapIn("deposit-add"); });
        QCOMPARE(Notices::currentText(), said);
        QCOMPARE(_world->server->count("POST", kVdPath), 0);
        // The refused text stays as typed, so that it can be corrected in place.
        QCOMPARE(_screen->rubField()->text(), rub);
    }

    // A failed add keeps the client id and the figures, so a second press records the top-up
    // once; a success empties the fields, takes a new id, keeps the venue and the time, reloads.
    void clientIdKeptUntilSuccess() {
        open(vdAnswer(Json::array()));
        const QString firstId = _screen->clientId();
        // The id is ten lowercase hex digits, ready as soon as the screen is open and before
        // anything is typed.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{10}$")).match(firstId).hasMatch());
        tapIn("deposit-venue-waxpeer");
        QCOMPARE(_screen->venue(), QStringLiteral("waxpeer"));
        type(_screen->rubField(), u8("8 672,50"));
        type(_screen->usdField(), "100,00");
        type(_screen->noteField(), u8("  карта  "));
        // The first POST fails with 503 and the second succeeds, so the same form is sent twice.
        _world->server->answerSequence("POST", kVdPath,
                                       {Reply::json(errorJson("busy", "Сервер занят"), 503), Reply::json(Json{{"id", "n1"}})});
        settleAfter([this] { tapIn("deposit-add"); });
        QCOMPARE(Notices::currentText(), u8("Сервер занят"));
        QCOMPARE(_screen->clientId(), firstId);
        QCOMPARE(_screen->rubField()->text(), u8("8 672,50"));
        // Clears the failure text, so the success notice checked later can come only from the
        // second press.
        Notices::hide();
        // Counted after the failed add, so the expected rise of one belongs to the successful add
        // alone.
        const int reads = _world->server->count("GET", kVdPath);
        settleAfter([this] { tapIn("deposit-add"); });
        const auto posts = requestsTo(*_world->server, "POST", kVdPath);
        QCOMPARE(posts.size(), size_t(2));
        // Both requests must carry the same body, not only the same id: 8 672,50 sent as 867250
        // and the note without its outer blanks.
        for (const RecordedRequest& r : posts) {
            const Json body = r.json();
            QCOMPARE(body["clientId"].get<std::string>(), firstId.toStdString());
            QCOMPARE(body["venue"].get<std::string>(), std::string("waxpeer"));
            QCOMPARE(body["rubMinor"].get<qint64>(), qint64(867250));
            QCOMPARE(body["usdCents"].get<qint64>(), qint64(10000));
            QCOMPARE(body["note"].get<std::string>(), std::string(u8("карта").toStdString()));
            // The time travels as ISO text, and the comparison is between instants: the local
            // 14:30 on the screen must arrive as the same moment in UTC.
            QCOMPARE(QDateTime::fromString(QString::fromStdString(body["paidAt"].get<std::string>()), Qt::ISODate),
                     kVdNow.toUTC());
        }
        QCOMPARE(Notices::currentText(), u8("Пополнение добавлено"));
        QVERIFY(_screen->clientId() != firstId);
        // The reload may start after settled is emitted, so its request is awaited and not read at
        // once.
        QTRY_COMPARE(_world->server->count("GET", kVdPath), reads + 1);
        for (TextField* f : {_screen->rubField(), _screen->usdField(), _screen->noteField()}) QVERIFY(f->text().isEmpty());
        QCOMPARE(_screen->venue(), QStringLiteral("waxpeer"));
        QCOMPARE(_screen->paidAt(), kVdNow);
    }

    // While an add is on its way the button reads "Сохраняю…" and a second press sends nothing.
    void addingBlocksASecondPress() {
        open(vdAnswer(Json::array()));
        type(_screen->rubField(), "1000");
        type(_screen->usdField(), "11");
        // The reply is held until released by name, which keeps the add unfinished for as long as
        // the checks below need.
        _world->server->answer("POST", kVdPath, Reply::json(Json::object()).held(QStringLiteral("add")));
        tapIn("deposit-add");
        // Waits until the request has reached the server. Before that, the button's state would
        // not prove that an add is under way.
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("add")), 1);
        // The same pointer is read again after the reply, so the button has to be relabelled in
        // place and not replaced.
        auto* button = shownIn<KitButton>("deposit-add");
        QCOMPARE(button->text(), u8("Сохраняю…"));
        QVERIFY(!button->isEnabled());
        // A click on the disabled button would do nothing by itself. Calling add() directly tests
        // the screen's own guard against a second run.
        launch(_screen->add());
        QTRY_COMPARE(_world->server->count("POST", kVdPath), 1);
        // Connected after the blocked call, so a signal emitted directly by that call is not
        // mistaken for the end of the real add.
        QSignalSpy settled(_screen.data(), &VenueDepositsScreen::settled);
        _world->server->release(QStringLiteral("add"));
        QTRY_VERIFY(settled.size() >= 1);
        QCOMPARE(button->text(), u8("Добавить"));
        QVERIFY(button->isEnabled());
        // Checked again once the add has ended, when a post put off by the second call would have
        // had its chance to appear.
        QTRY_COMPARE(_world->server->count("POST", kVdPath), 1);
    }

    void deleteAfterYes_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no") << false << 204 << "";
        QTest::newRow("yes") << true << 204 << "";
        QTest::newRow("yes, refused") << true << 409 << u8("Уже удалено");
    }
    void deleteAfterYes() {
        QFETCH(bool, yes);
        QFETCH(int, status);
        QFETCH(QString, notice);
        open(vdAnswer(Json::array({vdRow("dep/1", 1000000, 11000)})));
        // The slash inside the id must be sent as %2F. Sent plain, dep/1 would become two path
        // segments and name something else.
        const QString path = QStringLiteral("/accounts/venue-deposits/dep%2F1");
        // In the table 204 only marks the successful case. The reply itself is a small JSON body,
        // while any other status is sent as given with the error text.
        if (status == 204)
            _world->server->answerJson("DELETE", path, Json{{"ok", true}});
        else
            _world->server->answerJson("DELETE", path, errorJson("gone", "Уже удалено"), status);
        const int reads = _world->server->count("GET", kVdPath);
        // Listening starts before the question opens, so the exact count of one covers everything
        // from the tap to the end, including the answer "no".
        QSignalSpy settled(_screen.data(), &VenueDepositsScreen::settled);
        tapIn("deposit-delete");
        QTRY_VERIFY(fundsShown("deposit-delete-ask"));
        QVERIFY(fundsShown<QWidget>("deposit-delete-ask")->findChildren<QLabel*>().size() > 0);
        bool asked = false;
        // The question must name what is about to go: venue, date and both sums. Here 11000 cents
        // read as 110,00 $.
        for (auto* l : fundsShown<QWidget>("deposit-delete-ask")->findChildren<QLabel*>())
            asked = asked || l->text() == u8("Lis-skins, 05.03.2026: ") + vdRub(1000000) + u8(" → 110,00 $");
        QVERIFY(asked);
        tapShown(yes ? QStringLiteral("deposit-delete-ask-confirm") : QStringLiteral("deposit-delete-ask-cancel"));
        QTRY_COMPARE(settled.size(), 1);
        QTRY_COMPARE(_world->server->count("DELETE", path), yes ? 1 : 0);
        // The list is read again only after a deletion that succeeded. A "no" or a refusal leaves
        // the rows as they are, without another request.
        QTRY_COMPARE(_world->server->count("GET", kVdPath), reads + (yes && status == 204 ? 1 : 0));
        QCOMPARE(Notices::currentText(), notice);
    }

    void paidAtPickers_data() {
        QTest::addColumn<bool>("dayChosen");
        QTest::addColumn<bool>("timeChosen");
        QTest::addColumn<QDateTime>("want");
        QTest::newRow("day and time") << true << true << QDateTime(QDate(2025, 7, 14), QTime(8, 15));
        // Dismissing the time card keeps the chosen day but sets noon, not the 14:30 that stood
        // before.
        QTest::newRow("time dismissed: noon") << true << false << QDateTime(QDate(2025, 7, 14), QTime(12, 0));
        QTest::newRow("day dismissed: unchanged") << false << false << kVdNow;
    }
    void paidAtPickers() {
        QFETCH(bool, dayChosen);
        QFETCH(bool, timeChosen);
        QFETCH(QDateTime, want);
        open(vdAnswer(Json::array()));
        QCOMPARE(shownIn<KitButton>("deposit-when")->text(), QStringLiteral("15.12.2026 14:30"));
        QSignalSpy settled(_screen.data(), &VenueDepositsScreen::settled);
        tapIn("deposit-when");
        auto* dayCard = vdPickerUp<DatePickerCard>();
        QVERIFY(dayCard);
        // The days on offer run from the start of 2020 to the pinned today, so a future top-up
        // cannot be picked.
        QCOMPARE(dayCard->calendar()->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(dayCard->calendar()->maximumDate(), QDate(2026, 12, 15));
        QCOMPARE(dayCard->calendar()->selectedDate(), QDate(2026, 12, 15));
        // The day is changed in the calendar before either button is pressed, so the dismissed
        // case proves that Cancel drops a selection already made.
        dayCard->calendar()->setSelectedDate(QDate(2025, 7, 14));
        (dayChosen ? dayCard->chooseButton() : dayCard->cancelButton())->click();
        // The time is asked only after a day was chosen. Dismissing the day card ends the whole
        // operation.
        if (dayChosen) {
            auto* timeCard = vdPickerUp<TimePickerCard>();
            QVERIFY(timeCard);
            // The editor starts from the current paid-at time. Noon is used only when the card is
            // dismissed.
            QCOMPARE(timeCard->editor()->time(), QTime(14, 30));
            timeCard->editor()->setTime(QTime(8, 15));
            (timeChosen ? timeCard->chooseButton() : timeCard->cancelButton())->click();
        }
        // Two cards in a row still make one operation: settled comes once, after the last of them.
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(_screen->paidAt(), want);
        QCOMPARE(shownIn<KitButton>("deposit-when")->text(), want.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    }

    // %1 to %5 stand for the price texts of 0, 7 320 400, 3 796 300, 3 721 800 and 1 450 000 kopecks.
    void reportLines_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("lines");
        // The number of purchases and the exact count are shown even at zero. The dollar, central
        // bank and deposit lines are left out when they have nothing to say.
        QTest::newRow("no totals") << "{}" << u8("Закупок: 0, на %1\nТочно по вашим пополнениям: 0");
        QTest::newRow("no totals, cut") << R"({"truncated":true})"
                                        << u8("Закупок: 0, на %1\nТочно по вашим пополнениям: 0\n"
                                              "Показаны первые 100 000 закупок — сузьте период.");
        // With all totals present this fixes the order of the lines. Dollar cents are written out
        // as well: 41250 is 412,50 $ and 15900 is 159,00 $.
        QTest::newRow("every line")
            << R"({"totals":{"purchases":71,"rubMinor":7320400,"withUsd":18,"usdCents":41250,"rubOfUsdRowsMinor":3796300,"rubAtCbrMinor":3721800,"exact":52,"depositsRubMinor":1450000,"depositsUsdCents":15900}})"
            << u8("Закупок: 71, на %2\nИз них в долларах: 18 на 412,50 $ = %3\nПо курсу ЦБ те же: %4\n"
                  "Точно по вашим пополнениям: 52\nПополнения за период: %5 → 159,00 $");
        // withUsd is 0, so the 900 kopecks at the central bank rate are not shown. The exact count
        // sent as the text "2" is not a number and reads as 0.
        QTest::newRow("central bank line needs dollar purchases")
            << R"({"totals":{"purchases":3,"rubMinor":0,"withUsd":0,"rubAtCbrMinor":900,"exact":"2"}})"
            << u8("Закупок: 3, на %1\nТочно по вашим пополнениям: 0");
    }
    void reportLines() {
        QFETCH(QString, answer);
        QFETCH(QString, lines);
        open(vdAnswer(Json::array()));
        _world->server->answerJson("GET", kVdReportPath, parseJson(answer.toUtf8()));
        settleAfter([this] { tapIn("cost-show"); });
        const qint64 sums[] = {0, 7320400, 3796300, 3721800, 1450000};
        // Plain replacement is used because the rows use different subsets of the markers, and
        // QString::arg would warn about each one not found. Marker %1 takes sums[0], %2 takes
        // sums[1], and so on.
        for (int i = 0; i < 5; ++i) lines.replace(QStringLiteral("%") + QString::number(i + 1), vdRub(sums[i]));
        QCOMPARE(textIn("cost-totals"), lines);
        const RecordedRequest* asked = lastRequest(*_world->server, "GET", kVdReportPath);
        QVERIFY(asked);
        // The default period is thirty days counting both ends: 15 in November from the 16th, then
        // 15 in December up to today.
        QCOMPARE(asked->queryValue(QStringLiteral("from")).value_or(QString()), QStringLiteral("2026-11-16"));
        QCOMPARE(asked->queryValue(QStringLiteral("to")).value_or(QString()), QStringLiteral("2026-12-15"));
    }

    // Totals asked for one period that answer after another period was chosen are not shown as
    // the new period's; the new period's totals can be asked at once.
    void lateTotalsOfAnEarlierPeriodDropped() {
        open(vdAnswer(Json::array()));
        _world->server->answer("GET", kVdReportPath,
                               Reply::json(Json{{"totals", Json{{"purchases", 1}}}}).held(QStringLiteral("totals")));
        // A plain tap without waiting for settled, which cannot come while the reply is held.
        tapIn("cost-show");
        QTRY_COMPARE(_world->server->heldCount(QStringLiteral("totals")), 1);
        QVERIFY(_screen->reportBusy());
        tapIn("cost-period");
        auto* range = vdPickerUp<RangePickerCard>();
        QVERIFY(range);
        // The first tap sets one end of the range and the second the other. Nothing changes on the
        // screen until the choose button is pressed.
        range->tapDay(QDate(2025, 2, 4));
        range->tapDay(QDate(2025, 3, 5));
        settleAfter([range] { range->chooseButton()->click(); });
        // Choosing a period frees the report at once, although the server still holds the earlier
        // request.
        QVERIFY(!_screen->reportBusy());
        QVERIFY(shownIn<KitButton>("cost-show")->isEnabled());
        // The late answer still ends its operation with settled, so the test waits for it to be
        // handled before checking that nothing was stored. Checked earlier, the two lines below
        // would prove nothing.
        settleAfter([this] { QCOMPARE(_world->server->release(QStringLiteral("totals")), 1); });
        QVERIFY(!_screen->report());
        QVERIFY(!shownIn("cost-totals"));
    }

    // A new period hides the totals until they are asked again, and names the CSV.
    void periodAndCsv_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void periodAndCsv() {
        QFETCH(bool, saved);
        open(vdAnswer(Json::array()));
        // Totals and CSV share one path and differ only in the format parameter, so a single
        // handler has to tell them apart.
        _world->server->on("GET", kVdReportPath, [](const RecordedRequest& r) {
            if (r.queryValue(QStringLiteral("format")) == QStringLiteral("csv"))
                return Reply::raw(QByteArray("a;b\r\n1;2\r\n"), 200, "text/csv");
            return Reply::json(Json{{"totals", Json{{"purchases", 1}}}});
        });
        settleAfter([this] { tapIn("cost-show"); });
        QVERIFY(shownIn("cost-totals"));
        QCOMPARE(shownIn<KitButton>("cost-period")->text(), QStringLiteral("16.11.2026 — 15.12.2026"));
        tapIn("cost-period");
        auto* range = vdPickerUp<RangePickerCard>();
        QVERIFY(range);
        // The picker opens on the period in use, so choosing without a tap would keep it.
        QCOMPARE(range->range(), (DayRange{QDate(2026, 11, 16), QDate(2026, 12, 15)}));
        range->tapDay(QDate(2025, 2, 4));
        range->tapDay(QDate(2025, 3, 5));
        settleAfter([range] { range->chooseButton()->click(); });
        QVERIFY(!shownIn("cost-totals"));
        QVERIFY(!_screen->report());
        QCOMPARE(shownIn<KitButton>("cost-period")->text(), QStringLiteral("04.02.2025 — 05.03.2025"));

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("report.csv"));
        QString askedTitle, askedName;
        // The hook writes into locals of this test, so the export must end before the test
        // returns. settleAfter sees to that, and cleanup then removes the hook.
        FilePicker::setSavePickerForTests(
            [&, saved](QString title, QString name) -> QCoro::Task<std::optional<QString>> {
                askedTitle = title;
                askedName = name;
                co_return saved ? std::optional<QString>(target) : std::nullopt;
            });
        settleAfter([this] { tapIn("cost-csv"); });
        QCOMPARE(askedTitle, u8("Сохранить отчёт о закупках"));
        // The suggested name carries both ends of the chosen period in year-month-day form.
        QCOMPARE(askedName, QStringLiteral("cost-report-2025-02-04-2025-03-05.csv"));
        const RecordedRequest* asked = lastRequest(*_world->server, "GET", kVdReportPath);
        QCOMPARE(asked->queryValue(QStringLiteral("format")).value_or(QString()), QStringLiteral("csv"));
        QCOMPARE(asked->queryValue(QStringLiteral("from")).value_or(QString()), QStringLiteral("2025-02-04"));
        // Closing the save dialog is not an error: no notice is shown and no file is left behind.
        QCOMPARE(Notices::currentText(), saved ? u8("Отчёт сохранён") : QString());
        QFile file(target);
        QCOMPARE(file.exists(), saved);
        if (saved) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The server's bytes reach the file unchanged, including the CRLF line ends.
            QCOMPARE(file.readAll(), QByteArray("a;b\r\n1;2\r\n"));
        }
        QVERIFY(shownIn<KitButton>("cost-csv")->isEnabled());
    }

    // A report refused keeps the totals shown before; an export refused says why.
    void reportRefusals() {
        open(vdAnswer(Json::array()));
        // The first request succeeds and the second fails, so there are totals on the screen for
        // the refusal to leave alone.
        _world->server->answerSequence("GET", kVdReportPath,
                                       {Reply::json(Json{{"totals", Json{{"purchases", 4}}}}),
                                        Reply::json(errorJson("slow", "Отчёт не собрался"), 400)});
        settleAfter([this] { tapIn("cost-show"); });
        const QString before = textIn("cost-totals");
        QVERIFY(before.startsWith(u8("Закупок: 4")));
        settleAfter([this] { tapIn("cost-show"); });
        QCOMPARE(Notices::currentText(), u8("Отчёт не собрался"));
        QCOMPARE(textIn("cost-totals"), before);
        Notices::hide();
        // The screen fetches the CSV before asking where to put it, so a refusal must never reach
        // this hook. qFail is called directly because QFAIL contains a plain return, which a
        // coroutine does not allow.
        FilePicker::setSavePickerForTests([](QString, QString) -> QCoro::Task<std::optional<QString>> {
            QTest::qFail("a refused export asked where to save", __FILE__, __LINE__);
            co_return std::nullopt;
        });
        settleAfter([this] { tapIn("cost-csv"); });
        // Only some notice other than the success text is required here; the exact wording is not
        // fixed.
        QVERIFY(!Notices::currentText().isEmpty());
        QVERIFY(Notices::currentText() != u8("Отчёт сохранён"));
        QVERIFY(shownIn<KitButton>("cost-show")->isEnabled() && shownIn<KitButton>("cost-csv")->isEnabled());
    }

    // The first load failed: its text and a retry; a later failure keeps the rows shown under it.
    void failedLoads() {
        // Three loads in order: the first one at opening, the retry, and the refresh. open() would
        // put its own answer in place of this sequence, so openAsIs is used.
        _world->server->answerSequence("GET", kVdPath,
                                       {Reply::json(errorJson("down", "Нет связи"), 502),
                                        Reply::json(vdAnswer(Json::array({vdRow("a", 100, 1)}))),
                                        Reply::json(errorJson("down", "Снова нет связи"), 502)});
        openAsIs();
        QTRY_VERIFY(_screen->loadError());
        // the view follows the state on the next turns of the loop
        QTRY_COMPARE(textIn("deposits-failure-text"), u8("Нет связи"));
        QTRY_VERIFY(!shownIn("deposits-loading"));
        // loaded is emitted for a failed load as well as a good one, which is why the refused
        // refresh below brings the count to two.
        QSignalSpy loaded(_screen.data(), &VenueDepositsScreen::loaded);
        tapIn("deposits-retry");
        QTRY_COMPARE(loaded.size(), 1);
        // A successful load clears the earlier error, so the failure text cannot stay above good
        // rows.
        QVERIFY(!_screen->loadError());
        QTRY_VERIFY(shownIn("deposit-card"));
        tapIn("deposits-refresh");
        QTRY_COMPARE(loaded.size(), 2);
        QTRY_COMPARE(textIn("deposits-failure-text"), u8("Снова нет связи"));
        QTRY_VERIFY(shownIn("deposit-card"));
        QCOMPARE(_screen->deposits()->size(), 1);
        // The two widgets may have different parents, so both positions are mapped to the screen
        // before they are compared.
        QVERIFY(shownIn("deposits-failure")->mapTo(_screen, QPoint()).y() < shownIn("deposit-card")->mapTo(_screen, QPoint()).y());
    }

    // The amount fields stand side by side only where both fit.
    void fieldsSideBySide_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide window") << 1280 << true;
        QTest::newRow("420 px") << 420 << true;
        QTest::newRow("narrow") << 340 << false;
    }
    void fieldsSideBySide() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        open(vdAnswer(Json::array()), width);
        // y() is relative to the parent that holds both fields, so equal values mean one line and
        // different values mean one above the other.
        QTRY_COMPARE(_screen->rubField()->y() == _screen->usdField()->y(), sideBySide);
        // The width limit is checked only for the side-by-side cases; in the narrow case the
        // second half of the condition makes it pass.
        QVERIFY(_screen->rubField()->parentWidget()->width() >= VenueDepositsScreen::kFieldsSideBySide || !sideBySide);
    }

    // Thousands of deposits: the heading counts them all, only the ones near the view are made.
    void manyDeposits() {
        Json rows = Json::array();
        // Each row has its own id and sum. The temporary string behind c_str() lives until the end
        // of the statement, by which time vdRow has copied it into the JSON.
        for (int i = 0; i < 5000; ++i) rows.push_back(vdRow(std::to_string(i).c_str(), 100000 + i, 1100));
        open(vdAnswer(std::move(rows)));
        QCOMPARE(_screen->deposits()->size(), 5000);
        QTRY_VERIFY(_screen->list()->madeCount() > 0);
        // A window 900 pixels high has room for only a few cards. Sixty leaves a margin for those
        // made ahead, yet is far below the 5000 rows held as data.
        QVERIFY(_screen->list()->madeCount() < 60);
    }

    // A statement that adds nothing leaves the list and says no count.
    void statementAddingNothing() {
        open(vdAnswer(Json::array({vdRow("a", 100, 1)})));
        // No file is picked, which ends the import before anything is sent. The checks below
        // expect no reload, no notice and no POST.
        FilePicker::setPickerForTests([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; });
        const int reads = _world->server->count("GET", kVdPath);
        settleAfter([this] { tapIn("deposits-statement"); });
        QTRY_COMPARE(_world->server->count("GET", kVdPath), reads);
        QCOMPARE(Notices::currentText(), QString());
        QCOMPARE(_world->server->count("POST", QStringLiteral("/accounts/venue-deposits/statement")), 0);
    }

    // In the demo the ledger and the report read the demo's answers; an add and a delete are
    // refused with the demo's notice.
    void demo() {
        // The demo's story day is the screen's today: its default period is the story's.
        DemoTransportSlot::install(DemoServer::fromJson(demoFile(), kVdNow));
        signInAs(QStringLiteral("demo-user"));
        openAsIs();
        QTRY_VERIFY(_screen->deposits());
        QVERIFY(!_screen->loadError());
        QCOMPARE(_screen->deposits()->size(), 2);
        QVERIFY(_screen->rateToday());
        type(_screen->rubField(), "1000");
        type(_screen->usdField(), "11");
        settleAfter([this] { tapIn("deposit-add"); });
        QVERIFY(Notices::currentText().startsWith(u8("Это демо на выдуманных данных")));
        QCOMPARE(_screen->rubField()->text(), QStringLiteral("1000"));
        Notices::hide();
        QSignalSpy settled(_screen.data(), &VenueDepositsScreen::settled);
        // The demo lists two deposits with a button each, and the helper takes the first it finds.
        // Either would do, since the deletion is refused.
        tapIn("deposit-delete");
        QTRY_VERIFY(fundsShown("deposit-delete-ask"));
        tapShown(QStringLiteral("deposit-delete-ask-confirm"));
        QTRY_COMPARE(settled.size(), 1);
        QVERIFY(Notices::currentText().startsWith(u8("Это демо на выдуманных данных")));
        settleAfter([this] { tapIn("cost-show"); });
        QVERIFY(textIn("cost-totals").startsWith(u8("Закупок: 71")));
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("report.csv"));
        FilePicker::setSavePickerForTests([target](QString, QString) -> QCoro::Task<std::optional<QString>> { co_return target; });
        settleAfter([this] { tapIn("cost-csv"); });
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        // On a mismatch the message prints the first 80 characters of the file and the suggested
        // name, which tells a wrong answer from a wrong period.
        QVERIFY2(saved.startsWith(u8("Дата;Площадка;")), qPrintable(saved.left(80) + _screen->reportFileName()));
        DemoTransportSlot::clear();
    }

    // The deposits window shows this screen.
    void windowShowsTheScreen() {
        _world->server->answerJson("GET", kVdPath, vdAnswer(Json::array({vdRow("a", 100, 1)})));
        StateScope& scope = *_world->fixture->scope;
        // The section's content is built lazily, so its loading is awaited here. The checks that
        // follow expect content at once, without a retry.
        QCoro::waitFor(scope.get<DeferredSections>().preload());
        DeferredSection view(_world->context(), QStringLiteral("venue-deposits"));
        QVERIFY(view.content());
        // The cast gives null for another kind of widget, so it proves that this section's name
        // leads to the deposits screen.
        auto* screen = qobject_cast<VenueDepositsScreen*>(view.content());
        QVERIFY(screen);
        QTRY_VERIFY(screen->deposits() && screen->deposits()->size() == 1);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the generated moc file must be included after its
// definition, or its slots and meta-object would not be linked.
QUANDREL_TEST(TstVenueDepositsScreen);
#include "tst_venue_deposits_screen.moc"
