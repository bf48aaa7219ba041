// The portfolio object: which total leads, the figures and caption, the skins' orders and the
// more row, and the panel over the fake server: other currencies as notes, a portfolio with
// accounts and no totals, an empty one, a failed first and a failed later read, side reads
// that fail, the function sheet with and without an ask service, folds opened by a focus, and
// the cache shared by a second panel and passed by a refresh.
#include <QtTest>

#include "demo_answers.h"
#include "kept_parts.h"
#include "models/portfolio_records.h"
#include "money_fixture.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/trade_cache.h"
#include "objects/money/portfolio_object.h"
#include "objects/money/portfolio_views.h"
#include "platform/launcher.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "test_registry.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

QString pfU8(const char* text) { return QString::fromUtf8(text); }

// The counts follow from the amounts: any hold is 3 items and any invested sum 4 costed ones,
// which is where the "3 шт." and "4 шт." in the expected labels come from. The costed value is
// separate from the value, since it covers the costed items alone.
Json pfTotal(const char* currency, qint64 value, qint64 pending = 0, qint64 invested = 0, qint64 costedValue = 0) {
    Json t = Json::object();
    t["currency"] = currency;
    t["value"] = value;
    t["pendingSettlement"] = pending;
    t["pendingSettlementCount"] = pending > 0 ? 3 : 0;
    t["investedCost"] = invested;
    t["costedValue"] = costedValue;
    t["costedCount"] = invested > 0 ? 4 : 0;
    return t;
}

// A degraded account is the one accountsWithoutTotals expects to carry a tooltip and the warning
// tone.
Json pfAccount(const char* label, qint64 value, const char* currency = "RUB", bool degraded = false) {
    Json a = Json::object();
    a["accountId"] = std::string("id-") + label;
    a["label"] = label;
    a["currency"] = currency;
    a["value"] = value;
    a["inventoryDegraded"] = degraded;
    return a;
}

// Value and cost are for all the copies together, so 300000 with a count of 3 is 100000 apiece.
// Without a cost both cost fields are left out, not set to 0, which is what "unknown purchase
// price" means to the tests.
Json pfSkin(const QString& name, qint64 value, qint64 count, std::optional<qint64> cost = std::nullopt,
            const char* currency = "RUB") {
    Json s = Json::object();
    s["marketHashName"] = name.toStdString();
    s["currency"] = currency;
    s["value"] = value;
    s["count"] = count;
    if (cost) {
        s["cost"] = *cost;
        s["costedCount"] = count;
    }
    return s;
}

// The four lists are present even when empty, so a test that wants a malformed answer has to break
// one by hand, as wrongShapedAnswers does.
Json pfAnswer(Json totals, Json accounts = Json::array(), Json skins = Json::array(), Json failed = Json::array()) {
    Json a = Json::object();
    a["totals"] = std::move(totals);
    a["byAccount"] = std::move(accounts);
    a["allSkins"] = std::move(skins);
    a["failedAccounts"] = std::move(failed);
    return a;
}

// The snapshots share one capture time, so the order of the points given here is the order the
// curve is expected to keep.
Json pfHistory(std::vector<std::pair<const char*, qint64>> points) {
    Json a = Json::object();
    a["snapshots"] = Json::array();
    for (const auto& [currency, value] : points) {
        Json p = Json::object();
        p["totalValue"] = value;
        p["currency"] = currency;
        p["capturedAt"] = "2026-12-18T06:00:00.000Z";
        a["snapshots"].push_back(std::move(p));
    }
    return a;
}

// Two totals, equal but for the currency, so that the object shows a realisable fold for roubles
// and another for dollars. The percents agree with the sums: 900000 of 1000000 is a haircut of 10,
// and 400000 of 1000000 a share of 40.
Json pfWhatIf() {
    Json a = Json::object();
    Json rub = Json::object();
    rub["currency"] = "RUB";
    rub["copies"] = 40;
    rub["bookValueMinor"] = 1000000;
    rub["realisableMonthMinor"] = 900000;
    rub["realisableNowMinor"] = 700000;
    rub["netMonthMinor"] = 800000;
    rub["monthHaircutPercent"] = 10.0;
    Json usd = rub;
    usd["currency"] = "USD";
    a["totals"] = Json::array({rub, usd});
    Json c = Json::object();
    c["marketHashName"] = "AK-47 | Redline (Field-Tested)";
    c["currency"] = "RUB";
    c["count"] = 2;
    c["bookValueMinor"] = 400000;
    c["sharePercent"] = 40.0;
    a["concentration"] = Json::array({c});
    return a;
}

// With currency false the field is missing altogether, the case in which stuckFold expects no fold
// even though copies are stuck.
Json pfStuck(qint64 copies, bool currency = true) {
    Json a = Json::object();
    if (currency) a["currency"] = "RUB";
    a["copies"] = copies;
    a["skins"] = Json::array();
    return a;
}

// Goes through fromJson, so the pure functions are tested on records read the same way as a server
// answer.
PortfolioSkin pfSkinRecord(const QString& name, qint64 value, qint64 count, std::optional<qint64> cost = std::nullopt) {
    return PortfolioSkin::fromJson(pfSkin(name, value, count, cost));
}

QStringList pfNames(const std::vector<PortfolioSkin>& skins) {
    QStringList out;
    for (const PortfolioSkin& s : skins) out << s.marketHashName;
    return out;
}

// Lets the queued showing of rebuilt pieces run and the replaced ones go.
void pfSettleUi() {
    // Several rounds, because handling one event may queue another showing or deletion.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents() does not carry out deleteLater(), so the
        // deletions are sent by hand. Without this findChild() could still return a replaced
        // piece, and counts of rows would include the old ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The object name sits on the fold's head, and the fold is the head's parent. Gives null when
// there is no such fold, which stuckFold uses as its answer.
ObjectFold* pfFold(QWidget* in, const QString& id) {
    QWidget* head = in->findChild<QWidget*>(QStringLiteral("fold-") + id);
    return head ? qobject_cast<ObjectFold*>(head->parentWidget()) : nullptr;
}

// Lists the folds in the order findChildren() meets them. The tests compare whole lists, so an
// added, missing or moved fold fails them.
QStringList pfFoldIds(QWidget* in) {
    QStringList ids;
    for (QWidget* w : in->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^fold-portfolio"))))
        if (w->isVisibleTo(in)) ids << w->objectName().mid(5);
    return ids;
}

}  // namespace

// The first tests call the text and sorting functions directly and need no answers from the
// server. The later ones set the answers first, then call shown(), and look for the parts by
// object name, so those names are part of what is tested.
class TstPortfolioObject final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // A shown object (inside a host and a focus when given) after every read of its first load.
    struct Shown {
        // Owns the whole tree. The object is either this widget itself or somewhere inside it, so
        // the raw pointer below is good only while this lives.
        std::unique_ptr<QWidget> top;
        // Null when the first load did not settle in time, hence the check of it after each call
        // of shown().
        PortfolioObject* object = nullptr;
    };
    // Builds the object, wraps it in the focus and then in the host when they are given, shows it
    // and waits for the first load to settle. The wrappers go on before show(), so the object is
    // already inside them when it first appears.
    Shown shown(std::optional<QString> focus = std::nullopt, std::function<void(const QString&)> ask = {}) {
        auto* object = new PortfolioObject(nullptr);
        QWidget* top = object;
        if (focus) top = new ObjectFocus(*focus, top);
        if (ask) top = new InlineHost(InlineServices{{}, HostCall<const QString&>::of(std::move(ask)), {}, nullptr}, top);
        Shown s{std::unique_ptr<QWidget>(top), object};
        // Watched from before show(), so that a load which settles during it is not missed.
        QSignalSpy settled(object, &PortfolioObject::settled);
        top->resize(900, 1600);
        top->show();
        // wait() returns true just for a new signal, so one already caught is checked for first.
        // On a timeout the empty Shown goes back and the tree is deleted with s.
        if (settled.isEmpty() && !settled.wait(10000)) return Shown{};
        pfSettleUi();
        return s;
    }

    // Sets the three reads beside the portfolio itself. Left at the defaults there is no history,
    // both realisable folds have figures and 3 copies are stuck. It has to come before shown(),
    // which waits for these reads too.
    void answerSides(const Json& history = pfHistory({}), const Json& whatIf = pfWhatIf(), const Json& stuck = pfStuck(3)) {
        _f.server().answerJson("GET", "/accounts/portfolio/history", history);
        _f.server().answerJson("GET", "/accounts/what-if-sell", whatIf);
        _f.server().answerJson("GET", "/sell-channels/stuck-stock", stuck);
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void mainTotal_data() {
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<QString>("main");  // empty: none
        QTest::newRow("roubles lead even when second") << QStringList{"USD", "RUB"} << "RUB";
        QTest::newRow("no roubles: the first") << QStringList{"USD", "EUR"} << "USD";
        QTest::newRow("no totals") << QStringList{} << "";
    }
    void mainTotal() {
        QFETCH(QStringList, currencies);
        QFETCH(QString, main);
        std::vector<PortfolioTotal> totals;
        // The temporary from toUtf8() lives to the end of this statement, long enough for pfTotal
        // to copy the text.
        for (const QString& c : currencies) totals.push_back(PortfolioTotal::fromJson(pfTotal(c.toUtf8().constData(), 100)));
        const std::optional<PortfolioTotal> got = portfolioMainTotal(totals);
        // A null QString equals an empty one, so the row with "" stands for no leading total.
        QCOMPARE(got ? got->currency : QString(), main);
    }

    void figures_data() {
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("invested");
        QTest::addColumn<qint64>("costedValue");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QRgb>("diffTone");
        // With nothing invested there is a single figure, and the tone given here is not looked
        // at.
        QTest::newRow("no hold, nothing costed")
            << qint64(0) << qint64(0) << qint64(0) << QStringList{pfU8("Сток")} << moneyText(500000, "RUB") << QRgb(0);
        // 500000 and the hold of 20000 make the leading 520000. The gain is measured on the costed
        // part: 360000 - 300000 is 60000, or 20% of 300000.
        QTest::newRow("hold and a gain")
            << qint64(20000) << qint64(300000) << qint64(360000)
            << QStringList{pfU8("Всего с холдом"), pfU8("Вложено в 4 шт."), pfU8("Если продать сейчас · +20,0%"),
                           pfU8("В холде · 3 шт.")}
            << moneyText(520000, "RUB") << objtone::positive;
        // 150000 - 300000 is -150000, half of what was invested. The label has the minus sign
        // U+2212, not a hyphen.
        QTest::newRow("a loss") << qint64(0) << qint64(300000) << qint64(150000)
                                << QStringList{pfU8("Сток"), pfU8("Вложено в 4 шт."),
                                               pfU8("Если продать сейчас · −50,0%")}
                                << moneyText(500000, "RUB") << objtone::danger;
    }
    void figures() {
        QFETCH(qint64, pending);
        QFETCH(qint64, invested);
        QFETCH(qint64, costedValue);
        QFETCH(QStringList, labels);
        QFETCH(QString, first);
        QFETCH(QRgb, diffTone);
        // The value is 500000 in all the rows; they differ in hold and cost.
        const QList<ObjFigure> f =
            portfolioFigures(PortfolioTotal::fromJson(pfTotal("RUB", 500000, pending, invested, costedValue)));
        QStringList got;
        for (const ObjFigure& x : f) got << x.label;
        QCOMPARE(got, labels);
        QCOMPARE(f.first().value, first);
        QCOMPARE(f.first().color, objtone::violet);
        // The third figure exists only when something was invested, so the index is used under
        // this check.
        if (invested > 0) {
            QCOMPARE(f[2].color, diffTone);
            QCOMPARE(f[2].value, moneyText(costedValue - invested, "RUB", MoneyStyle{false, true}));
        }
    }

    // A total with its hold beyond 64 bits shows "—" where the sum would stand, never 0.
    void totalBeyondSixtyFourBits() {
        // The value is the largest qint64, so adding the hold of 1 no longer fits. It is parsed
        // from text to bring the exact number in as an answer would.
        const PortfolioTotal t = PortfolioTotal::fromJson(
            Json::parse(R"({"currency":"RUB","value":9223372036854775807,"pendingSettlement":1,"pendingSettlementCount":1})"));
        const QList<ObjFigure> f = portfolioFigures(t);
        QCOMPARE(f.first().label, pfU8("Всего с холдом"));
        QCOMPARE(f.first().value, noAmountText());
        // The note for a total that does not lead adds the same hold and must give up in the same
        // way.
        QCOMPARE(portfolioOtherTotal(t), QStringLiteral("RUB: ") + noAmountText());
    }

    void sortOrders_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("names");
        // A: dear, costed at a loss; B: cheap, many, costed at a gain; C: middling, no cost.
        QTest::newRow("worth") << "worth" << QStringList{"A", "C", "B"};
        // An order the object does not know falls back to worth: 900000, 300000, 50000.
        QTest::newRow("an unknown order is worth") << "other" << QStringList{"A", "C", "B"};
        // 10, 3 and 1 copies, the exact reverse of worth, so the two orders cannot be mixed up
        // unnoticed.
        QTest::newRow("count") << "count" << QStringList{"B", "C", "A"};
        // B is worth 30000 more than it cost and A 300000 less. C has no cost, so no net; it goes
        // after A's loss and is not treated as 0, which would put it between them.
        QTest::newRow("net: without one last") << "net" << QStringList{"B", "A", "C"};
        // Against cost B stands at +150% (50000 for 20000) and A at -25% (900000 for 1200000).
        QTest::newRow("markup: without a cost last") << "markup" << QStringList{"B", "A", "C"};
    }
    void sortOrders() {
        QFETCH(QString, order);
        QFETCH(QStringList, names);
        const std::vector<PortfolioSkin> skins{pfSkinRecord("A", 900000, 1, 1200000), pfSkinRecord("B", 50000, 10, 20000),
                                               pfSkinRecord("C", 300000, 3)};
        QCOMPARE(pfNames(portfolioSorted(skins, order)), names);
    }

    void moreLabel_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::newRow("fifteen left") << 25 << 10 << pfU8("Ещё 15 из 25");
        // The label names the size of the next step, not all that is hidden: 35 are left here, but
        // a step shows 20 at most.
        QTest::newRow("at most twenty") << 45 << 10 << pfU8("Ещё 20 из 45");
        QTest::newRow("one left") << 11 << 10 << pfU8("Ещё 1 из 11");
    }
    void moreLabel() {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, label);
        QCOMPARE(portfolioMoreLabel(count, shown), label);
    }

    // A skin without a purchase price says so; a costed one shows what it cost, the markup and
    // the net result in the sign's tone.
    void skinTexts() {
        // No share is passed, so the second line is free for the wear, which is taken out of the
        // brackets in the name.
        const PortfolioSkinTexts bare = portfolioSkinTexts(pfSkinRecord("AK-47 | Redline (Field-Tested)", 300000, 3),
                                                           std::nullopt);
        QCOMPARE(bare.name, QStringLiteral("AK-47 | Redline"));
        QCOMPARE(bare.second.value_or(QString()), QStringLiteral("Field-Tested"));
        QVERIFY(!bare.secondWarns);
        // The price is for one copy, 300000 / 3. The fourth line gives the sum for all of them.
        QCOMPARE(plainOf(bare.third), pfU8("наша цена ") + moneyText(100000, "RUB") + pfU8(" · закупка неизвестна"));
        QCOMPARE(plainOf(bare.fourth), pfU8("всего ") + moneyText(300000, "RUB"));

        // This name has no wear in brackets, so the second line is the share alone. 12.4 is shown
        // as a whole 12%, and at this size it is marked as a warning.
        const PortfolioSkinTexts costed = portfolioSkinTexts(pfSkinRecord("Kilowatt Case", 10000, 10, 5000), 12.4);
        QCOMPARE(costed.second.value_or(QString()), pfU8("12% портфеля"));
        QVERIFY(costed.secondWarns);
        // The purchase price is for one copy as well: 5000 / 10 is 500.
        QVERIFY(plainOf(costed.third).contains(pfU8(" · закупка ") + moneyText(500, "RUB")));
        QVERIFY(plainOf(costed.fourth).contains(pfU8(" · чистыми +")));
        // The tone belongs to the last run of the line. A run without a colour reads as 0 here and
        // fails the comparison.
        QCOMPARE(QRgb(costed.fourth.last().style.color.value_or(0)), objtone::positive);
    }

    // USD first and RUB second: the RUB total leads, the USD one is a grey note; the failed
    // account is named; the curve takes the RUB points.
    void mixedCurrencies() {
        Json usd = pfTotal("USD", 42000);
        Json rub = pfTotal("RUB", 500000, 0, 300000, 360000);
        // The locked and secondary sums feed the caption alone: the total itself stays at 500000,
        // with no hold.
        rub["lockedValue"] = 70000;
        rub["lockedCount"] = 2;
        // Belongs to the rouble total but is shown in dollars: the caption below expects it first,
        // as an approximate amount.
        rub["secondaryValue"] = 5500;
        Json failed = Json::object();
        failed["accountId"] = "x";
        failed["label"] = "Новый";
        // The account's message is not part of the expected note, which names the label alone.
        failed["message"] = "нет Steam";
        _f.server().answerJson("GET", "/accounts/portfolio",
                               pfAnswer(Json::array({usd, rub}), Json::array({pfAccount("Основной", 500000)}),
                                        Json::array(), Json::array({failed})));
        // The dollar point of 1 lies between the rouble ones; taken into the curve it would show
        // as a fourth point.
        answerSides(pfHistory({{"RUB", 100000}, {"USD", 1}, {"RUB", 110000}, {"RUB", 120000}}));
        Shown s = shown();
        QVERIFY(s.object);
        const auto* other = s.object->findChild<QLabel*>(QStringLiteral("portfolio-other-total"));
        QVERIFY(other);
        QCOMPARE(other->text(), QStringLiteral("USD: ") + moneyText(42000, "USD"));
        const auto* failedNote = s.object->findChild<QLabel*>(QStringLiteral("portfolio-failed"));
        QVERIFY(failedNote);
        QCOMPARE(failedNote->text(), pfU8("Не удалось оценить: Новый"));
        const auto* caption = s.object->findChild<ClampedText*>(QStringLiteral("object-caption"));
        QVERIFY(caption);
        QCOMPARE(caption->text(), pfU8("≈ ") + moneyText(5500, "USD") + pfU8(" · под трейд-локом ") +
                                      moneyText(70000, "RUB") + pfU8(" · 2 шт."));
        QVERIFY(s.object->findChild<QWidget*>(QStringLiteral("object-figures")));
        auto* chart = s.object->findChild<AnswerChart*>(QStringLiteral("portfolio-curve"));
        QVERIFY(chart);
        // The curve is in whole units: 100000 kopecks become 1000.
        QCOMPARE(chart->line().points, (QList<double>{1000, 1100, 1200}));
        QCOMPARE(pfFoldIds(s.object), (QStringList{"portfolio-how", "portfolio-realisable-RUB", "portfolio-realisable-USD",
                                                   "portfolio-stuck", "portfolio-accounts"}));
    }

    // Accounts and no totals: no figures, no caption, no "how" fold, and the curve in roubles.
    void accountsWithoutTotals() {
        // The worth of 0 is deliberate: the account line must show it as an amount of money, not
        // as a missing one.
        _f.server().answerJson("GET", "/accounts/portfolio",
                               pfAnswer(Json::array(), Json::array({pfAccount("Склад", 0, "RUB", true)})));
        // No copies are stuck, so that fold is missing for its own reason and not for want of
        // totals.
        answerSides(pfHistory({{"RUB", 100}, {"RUB", 200}, {"RUB", 300}}), pfWhatIf(), pfStuck(0));
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(!s.object->findChild<QWidget*>(QStringLiteral("object-figures")));
        // The caption widget is there even with nothing to say; its text is empty.
        QCOMPARE(s.object->findChild<ClampedText*>(QStringLiteral("object-caption"))->text(), QString());
        // With no total to name a currency the curve still takes the rouble points.
        QVERIFY(s.object->findChild<AnswerChart*>(QStringLiteral("portfolio-curve")));
        QCOMPARE(pfFoldIds(s.object),
                 (QStringList{"portfolio-realisable-RUB", "portfolio-realisable-USD", "portfolio-accounts"}));
        // The account line is looked for after the fold has been opened.
        pfFold(s.object, QStringLiteral("portfolio-accounts"))->toggle();
        auto* line = s.object->findChild<QWidget*>(QStringLiteral("portfolio-account"));
        QVERIFY(line);
        QVERIFY(!line->toolTip().isEmpty());
        const auto* value = line->findChild<QLabel*>(QStringLiteral("object-line-value"));
        QCOMPARE(value->text(), moneyText(0, "RUB"));
        // The degraded inventory colours the value, so that a 0 which may come from an incomplete
        // read does not look like a plain one.
        QCOMPARE(value->palette().color(QPalette::WindowText), QColor::fromRgba(objtone::warning));
    }

    // Skins alone do not make a portfolio: with neither totals nor accounts the empty text stands
    // and the skins are not listed. One account is enough to leave this state, as
    // accountsWithoutTotals shows.
    void onlySkinsIsEmpty() {
        _f.server().answerJson("GET", "/accounts/portfolio",
                               pfAnswer(Json::array(), Json::array(), Json::array({pfSkin("A", 100, 1)})));
        answerSides();
        Shown s = shown();
        QVERIFY(s.object);
        auto* empty = s.object->findChild<ClampedText*>(QStringLiteral("inline-empty"));
        QVERIFY(empty);
        QCOMPARE(empty->text(), pfU8("Портфель пока пуст."));
        QVERIFY(!s.object->findChild<QWidget*>(QStringLiteral("portfolio-skins")));
    }

    // 25 skins: 10 rows and «Ещё 15 из 25»; one tap shows all 25 and no more row. An order
    // chip re-sorts and keeps the count shown.
    void skinsAndMore() {
        Json skins = Json::array();
        // Worth rises with i while the count falls, so the two orders are exact opposites: Skin 24
        // leads by worth with 1024, Skin 00 by count with 25 copies.
        for (int i = 0; i < 25; ++i) skins.push_back(pfSkin(QStringLiteral("Skin %1").arg(i, 2, 10, QLatin1Char('0')), 1000 + i, 25 - i));
        _f.server().answerJson("GET", "/accounts/portfolio", pfAnswer(Json::array({pfTotal("RUB", 100000)}),
                                                                      Json::array(), skins));
        answerSides();
        Shown s = shown();
        QVERIFY(s.object);
        // Searched anew on each call, because a tap or another order may rebuild the rows and
        // leave old pointers dangling.
        const auto rows = [&] {
            return s.object->findChildren<ObjectRow*>(QRegularExpression(QStringLiteral("^portfolio-skin-")));
        };
        QCOMPARE(rows().size(), 10);
        QCOMPARE(rows().first()->objectName(), QStringLiteral("portfolio-skin-Skin 24"));
        auto* more = s.object->findChild<InlineMore*>(QStringLiteral("portfolio-more"));
        QVERIFY(more);
        QCOMPARE(more->button()->text(), pfU8("Ещё 15 из 25"));
        // A step shows up to 20 and 15 are left, so one tap is enough. The pointer to the button
        // is not used after it, since the row goes away.
        more->button()->click();
        pfSettleUi();
        QCOMPARE(rows().size(), 25);
        QVERIFY(!s.object->findChild<InlineMore*>(QStringLiteral("portfolio-more")));
        auto* count = s.object->findChild<ObjectChip*>(QStringLiteral("portfolio-order-count"));
        QVERIFY(count && !count->selected());
        count->click();
        pfSettleUi();
        QCOMPARE(s.object->order(), QStringLiteral("count"));
        // The chip is found again by name, in case choosing the order has replaced it.
        QVERIFY(s.object->findChild<ObjectChip*>(QStringLiteral("portfolio-order-count"))->selected());
        // Falling back to 10 rows here would mean that sorting had reset what was opened.
        QCOMPARE(rows().size(), 25);
        QCOMPARE(rows().first()->objectName(), QStringLiteral("portfolio-skin-Skin 00"));
    }

    // A refresh keeps the parts whose figures stay: the figures and the "how" fold are made anew only
    // when the total changed, a skin's row only when that skin's figures did; the other currency's
    // note, the order chips and the other rows stay either way.
    void refreshKeepsParts_data() {
        QTest::addColumn<qint64>("nextValue");
        QTest::addColumn<qint64>("nextSkinValue");
        QTest::addColumn<QStringList>("remade");
        QTest::newRow("the same answer") << qint64(100000) << qint64(1000) << QStringList{};
        // The skin stays at 1000 while the total moves, and in the next row the other way round,
        // so each change is tested apart from the other.
        QTest::newRow("a changed total") << qint64(120000) << qint64(1000)
                                         << QStringList{"object-figures", "fold-portfolio-how"};
        QTest::newRow("a changed skin") << qint64(100000) << qint64(2000) << QStringList{"portfolio-skin-Skin"};
    }
    void refreshKeepsParts() {
        QFETCH(qint64, nextValue);
        QFETCH(qint64, nextSkinValue);
        QFETCH(QStringList, remade);
        const auto answer = [](qint64 value, qint64 skin) {
            return test::Reply::json(pfAnswer(Json::array({pfTotal("RUB", value), pfTotal("USD", 500)}), Json::array(),
                                              Json::array({pfSkin(QStringLiteral("Skin"), skin, 1),
                                                           pfSkin(QStringLiteral("Other"), 500, 1)})));
        };
        // The first answer is for shown(), the second for the forced load below.
        _f.server().answerSequence("GET", "/accounts/portfolio", {answer(100000, 1000), answer(nextValue, nextSkinValue)});
        answerSides();
        Shown s = shown();
        QVERIFY(s.object);
        const test::PartsBefore before(s.object, {"object-figures", "portfolio-other-total", "portfolio-order-worth",
                                                  "fold-portfolio-how", "portfolio-skin-Skin", "portfolio-skin-Other"});
        // All six parts must be there before the refresh; a part that was missing from the start
        // could not show whether it was kept.
        QCOMPARE(before.absent(), QString());
        // Made after the first load, so the signal waited for belongs to the refresh.
        QSignalSpy settled(s.object, &PortfolioObject::settled);
        launch(s.object->load(true));
        QVERIFY(settled.wait(10000));
        // Replaced parts are deleted later, so they have to be gone before old and new are
        // compared.
        pfSettleUi();
        QCOMPARE(before.miss(remade), QString());
    }

    // No portfolio and a failure: the failure row with its prefix; its retry reads again.
    void failedFirstRead() {
        _f.server().answerSequence("GET", "/accounts/portfolio",
                                   {test::Reply::json(Json::object(), 500),
                                    test::Reply::json(pfAnswer(Json::array({pfTotal("RUB", 100)})))});
        answerSides();
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(!s.object->portfolio());
        auto* error = s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text"));
        QVERIFY(error);
        QVERIFY2(error->text().startsWith(pfU8("Портфель не прочитался: ")), qPrintable(error->text()));
        // The loading placeholder must not stay beside the failure.
        QVERIFY(!s.object->findChild<QWidget*>(QStringLiteral("object-skeleton")));
        QSignalSpy loaded(s.object, &PortfolioObject::loaded);
        // Nothing was kept from the failed read, so even an unforced load goes to the server,
        // where it takes the second answer.
        QVERIFY(test::settle(s.object->load(false)).ok());
        pfSettleUi();
        QVERIFY(s.object->portfolio());
        // The good answer also clears the failure row, once the queued rebuild has run.
        QVERIFY(!s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
    }

    // A forced read that fails keeps the figures shown, says nothing; so do failed side reads.
    void failuresKeepWhatIsShown() {
        // The good answer has an account as well as a total, so both folds that need nothing but
        // the portfolio can be seen to outlive the failures.
        _f.server().answerSequence("GET", "/accounts/portfolio",
                                   {test::Reply::json(pfAnswer(Json::array({pfTotal("RUB", 100)}),
                                                               Json::array({pfAccount("A", 100)}))),
                                    test::Reply::json(Json::object(), 503)});
        _f.server().answerJson("GET", "/accounts/portfolio/history", Json::object(), 500);
        _f.server().answerJson("GET", "/accounts/what-if-sell", Json::object(), 500);
        _f.server().answerJson("GET", "/sell-channels/stuck-stock", Json::object(), 500);
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(!s.object->whatIfSell());
        // The folds for realisable sums and stuck stock come from the side reads, so they are left
        // out without a word about the failure.
        QCOMPARE(pfFoldIds(s.object), (QStringList{"portfolio-how", "portfolio-accounts"}));
        QSignalSpy settled(s.object, &PortfolioObject::settled);
        launch(s.object->load(true));
        // Settled is also given when reads fail, so waiting for it works here just as after a good
        // refresh.
        QVERIFY(settled.wait(10000));
        pfSettleUi();
        QVERIFY(s.object->portfolio());
        QVERIFY(!s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
        QVERIFY(s.object->findChild<QWidget*>(QStringLiteral("object-figures")));
    }

    void stuckFold_data() {
        QTest::addColumn<qint64>("copies");
        QTest::addColumn<bool>("currency");
        QTest::addColumn<bool>("fold");
        QTest::newRow("stuck copies") << qint64(3) << true << true;
        QTest::newRow("none stuck") << qint64(0) << true << false;
        // Copies alone are not enough: without a currency the fold is left out, as it is for 0
        // copies.
        QTest::newRow("no currency") << qint64(3) << false << false;
    }
    void stuckFold() {
        QFETCH(qint64, copies);
        QFETCH(bool, currency);
        QFETCH(bool, fold);
        _f.server().answerJson("GET", "/accounts/portfolio", pfAnswer(Json::array({pfTotal("RUB", 100)})));
        answerSides(pfHistory({}), pfWhatIf(), pfStuck(copies, currency));
        Shown s = shown();
        QVERIFY(s.object);
        QCOMPARE(pfFold(s.object, QStringLiteral("portfolio-stuck")) != nullptr, fold);
    }

    void functions_data() {
        QTest::addColumn<bool>("host");
        QTest::addColumn<QString>("tip");
        // The number counts the functions on offer. Without an ask service just the refresh is
        // left, since the other three need somewhere to put their question.
        QTest::newRow("no ask service") << false << pfU8("Ещё 1: Обновить, игнорируя кэш…");
        QTest::newRow("with an ask service")
            << true << pfU8("Ещё 4: Обновить, игнорируя кэш, Скины на продаже, Что в локе…");
    }
    void functions() {
        QFETCH(bool, host);
        QFETCH(QString, tip);
        _f.server().answerJson("GET", "/accounts/portfolio", pfAnswer(Json::array({pfTotal("RUB", 100)})));
        answerSides();
        QStringList asked;
        // The host alone makes the difference between the rows; no focus is given in either.
        Shown s = host ? shown(std::nullopt, [&asked](const QString& t) { asked << t; }) : shown();
        QVERIFY(s.object);
        auto* more = s.object->findChild<QWidget*>(QStringLiteral("object-more"));
        QVERIFY(more);
        QCOMPARE(more->toolTip(), tip);
    }

    void focusOpensFolds_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("open");
        // A focus is matched against the start of a fold's id, so this one opens the folds of both
        // currencies.
        QTest::newRow("what selling everything fetches")
            << "portfolio-realisable" << QStringList{"portfolio-realisable-RUB", "portfolio-realisable-USD"};
        QTest::newRow("the stuck stock") << "portfolio-stuck" << QStringList{"portfolio-stuck"};
        QTest::newRow("by account") << "portfolio-accounts" << QStringList{"portfolio-accounts"};
        // The object still loads and shows its folds, all of them closed.
        QTest::newRow("a focus no fold starts with") << "perf-power" << QStringList{};
    }
    void focusOpensFolds() {
        QFETCH(QString, focus);
        QFETCH(QStringList, open);
        _f.server().answerJson("GET", "/accounts/portfolio",
                               pfAnswer(Json::array({pfTotal("RUB", 100)}), Json::array({pfAccount("A", 100)})));
        answerSides();
        Shown s = shown(focus);
        QVERIFY(s.object);
        QStringList got;
        // All visible folds are gone through, not just the expected ones, so a fold opened by
        // mistake fails the row.
        for (const QString& id : pfFoldIds(s.object))
            if (pfFold(s.object, id)->isOpen()) got << id;
        QCOMPARE(got, open);
    }

    // The conversation's portfolio line carries this object in its scope.
    void chatLine() {
        // The line is built but not shown, so no answers are set on the server.
        const InlineViewLine line = portfolioView(nullptr, _f.scope->context());
        QCOMPARE(line.id, QStringLiteral("portfolio"));
        QCOMPARE(line.title, pfU8("Портфель"));
        std::unique_ptr<QWidget> built(line.build());
        // The built widget itself has to be the scope, with the object as its panel; a scope
        // deeper in the tree would not pass.
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QVERIFY(qobject_cast<PortfolioObject*>(scope->panel()));
    }

    // In the demo every read of the panel has its answer: the whole story shows.
    void demoStory() {
        // The demo transport has to be in place before the sign-in and the first read, or the
        // reads would go to the loopback server, which has no portfolio answers here.
        DemoTransportSlot::install(DemoServer::fromJson(test::demoFile()));
        test::signInAs(QStringLiteral("demo"));
        Shown s = shown();
        // Cleared before the checks: a failed QVERIFY returns at once and would leave the demo
        // transport installed for the tests that follow.
        DemoTransportSlot::clear();
        QVERIFY(s.object);
        QVERIFY(s.object->portfolio());
        QVERIFY(s.object->whatIfSell());
        QVERIFY(s.object->stuckStock());
        QVERIFY(!s.object->history().empty());
        QVERIFY(s.object->findChild<AnswerChart*>(QStringLiteral("portfolio-curve")));
        QCOMPARE(pfFoldIds(s.object), (QStringList{"portfolio-how", "portfolio-realisable-RUB", "portfolio-realisable-USD",
                                                   "portfolio-stuck", "portfolio-accounts"}));
        // The demo has 12 skins; the first 10 are shown and the label counts the other 2.
        QCOMPARE(s.object->findChildren<ObjectRow*>(QRegularExpression(QStringLiteral("^portfolio-skin-"))).size(), 10);
        QCOMPARE(s.object->findChild<InlineMore*>(QStringLiteral("portfolio-more"))->button()->text(), pfU8("Ещё 2 из 12"));
    }

    // An answer of the wrong shape is a failure row, not a crash; a side answer of the wrong
    // shape is left out.
    void wrongShapedAnswers() {
        Json bad = pfAnswer(Json::array({pfTotal("RUB", 100)}), Json::array(), Json::array({pfSkin("A", 1, 1)}));
        // One skin without its count spoils the whole answer: the good total beside it is not
        // shown on its own.
        bad["allSkins"][0].erase("count");
        _f.server().answerJson("GET", "/accounts/portfolio", bad);
        // The what-if answer is a list where an object is expected, so that it counts as not read.
        // The stuck stock keeps its good default.
        answerSides(pfHistory({}), Json::array());
        Shown s = shown();
        QVERIFY(s.object);
        QVERIFY(!s.object->portfolio());
        QVERIFY(!s.object->whatIfSell());
        QVERIFY(s.object->findChild<ClampedText*>(QStringLiteral("inline-error-text")));
    }

    // A second panel shows the kept answers at once and asks nothing within their ages; a
    // refresh asks the server for fresh figures past the cache.
    void cacheAndRefresh() {
        _f.server().answerJson("GET", "/accounts/portfolio", pfAnswer(Json::array({pfTotal("RUB", 100)})));
        answerSides();
        Shown first = shown();
        QVERIFY(first.object);
        QTRY_COMPARE(_f.server().count("GET", "/accounts/portfolio"), 1);
        // Built while the first panel is alive and checked before show(), so what it holds can
        // only have come from the kept answers.
        PortfolioObject second(nullptr);
        QVERIFY(second.portfolio());
        QVERIFY(second.whatIfSell());
        QVERIFY(second.stuckStock());
        QSignalSpy settled(&second, &PortfolioObject::settled);
        second.show();
        // With everything kept the load may settle inside show(), hence the check for a signal
        // already caught.
        QVERIFY(!settled.isEmpty() || settled.wait(10000));
        // The counts run from the start of the test, so 1 means that the second panel added no
        // request of its own.
        for (const char* path : {"/accounts/portfolio", "/accounts/what-if-sell", "/sell-channels/stuck-stock",
                                 "/accounts/portfolio/history"})
            QTRY_COMPARE(_f.server().count("GET", QString::fromLatin1(path)), 1);
        // Emptied so that the counts below are of the refresh alone.
        _f.server().clearRequests();
        QSignalSpy refreshed(first.object, &PortfolioObject::settled);
        // Asked of the first panel while the second is still shown; the two together must cause
        // one request per path.
        launch(first.object->load(true));
        QVERIFY(refreshed.wait(10000));
        // Each figure is asked for once more; what else the session asks meanwhile is not this panel's.
        QStringList asked;
        // Gathered for the failure message, to show what was asked when a count is off.
        for (const test::RecordedRequest& r : _f.server().requests()) asked << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
        for (const char* path : {"/accounts/portfolio", "/accounts/what-if-sell", "/sell-channels/stuck-stock",
                                 "/accounts/portfolio/history"})
            QVERIFY2(_f.server().count("GET", QString::fromLatin1(path)) == 1, qPrintable(asked.join(QStringLiteral(", "))));
        for (const test::RecordedRequest& r : _f.server().requests()) {
            // A missing parameter reads as an empty string and fails the comparison. The portfolio
            // and the what-if sale name their bypass differently, force and fresh, and the history
            // asks for its 30 days as usual.
            if (r.path == QLatin1String("/accounts/portfolio")) QCOMPARE(r.queryValue(QStringLiteral("force")).value_or(QString()), QStringLiteral("1"));
            if (r.path == QLatin1String("/accounts/what-if-sell")) QCOMPARE(r.queryValue(QStringLiteral("fresh")).value_or(QString()), QStringLiteral("1"));
            if (r.path == QLatin1String("/accounts/portfolio/history")) QCOMPARE(r.queryValue(QStringLiteral("days")).value_or(QString()), QStringLiteral("30"));
        }
    }
};

QUANDREL_TEST(TstPortfolioObject);
#include "tst_portfolio_object.moc"
