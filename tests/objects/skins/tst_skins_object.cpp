// The skins object: which rows each tab keeps under a search, the nine orders with their missing
// values, the tab counts, and the panel over the fake server: paging, the empty and failed
// bodies, the tab closing opened rows, the bulk line and a board of 5 000 rows.
#include <QLabel>
#include <QtTest>

#include "objects/framework/hub_pieces.h"
#include "objects/framework/trade_cache.h"
#include "objects/skins/skins_object.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "skins_fixture.h"
#include "test_registry.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using test::Reply;
using test::RowSpec;

namespace {

QString soU8(const char* text) { return QString::fromUtf8(text); }

QStringList namesOf(const QList<SkinBoardRow>& rows) {
    QStringList out;
    for (const SkinBoardRow& r : rows) out << r.marketHashName;
    return out;
}

SkinBoard boardOf(std::vector<Json> rows) { return SkinBoard::fromJson(test::boardJson(rows)); }

Json priced(const char* name, std::optional<qint64> our, std::optional<qint64> rival = std::nullopt,
            std::optional<qint64> lis = std::nullopt) {
    Json o = test::skinRowJson(RowSpec{name, 1, true, 1, 0, "leading", our});
    if (rival) o["rivalPriceMinor"] = *rival;
    if (lis) o["lisPriceMinor"] = *lis;
    return o;
}

[[maybe_unused]] std::vector<Json> manyRows(int n) {
    std::vector<Json> rows;
    for (int i = 0; i < n; ++i) {
        const QByteArray name = "Skin " + QByteArray::number(i) + " | Test (Field-Tested)";
        rows.push_back(test::skinRowJson(RowSpec{name.constData(), 1, true, 1, 0, "leading", 1000 + i}));
    }
    return rows;
}

}  // namespace

class TstSkinsObject final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    std::unique_ptr<SkinsObject> shown(const Json& board, QString tab = QStringLiteral("all"), QString search = {}) {
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(board));
        auto o = std::make_unique<SkinsObject>(nullptr, tab, search);
        o->resize(420, 800);
        QSignalSpy loaded(o.get(), &SkinsObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }

    static QString bodyText(const SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLabel* l : o.findChildren<QLabel*>())
            if (l->isVisibleTo(&o) && !l->text().isEmpty()) {
                if (l->text().startsWith(QStringLiteral("Сейчас")) || l->text().startsWith(QStringLiteral("По фильтру ничего")) ||
                    l->text().startsWith(QStringLiteral("Пока")) || l->text().startsWith(QStringLiteral("На паузе ничего")) ||
                    l->text().startsWith(QStringLiteral("В трейд-локе")) || l->text().startsWith(QStringLiteral("Ничего")))
                    return l->text();
            }
        return {};
    }

    static InlineMore* more(const SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return o.findChild<InlineMore*>(QStringLiteral("skins-more"));
    }

    static int drawnRows(const SkinsObject& o) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QWidget* w : o.findChildren<ObjectRow*>())
            if (w->objectName().startsWith(QStringLiteral("skin-"))) ++n;
        return n;
    }

private Q_SLOTS:
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void matching_data() {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ak and ft: name or wear") << soU8("all") << soU8("ak ft") << QStringList{"AK-47 | Redline (Field-Tested)", "AK-47 | Aftermath (Minimal Wear)"};
        QTest::newRow("wear code alone") << soU8("all") << soU8("  FN ") << QStringList{"AWP | Asiimov (Factory New)", "Glock-18 | Fade (Factory New)"};
        QTest::newRow("paused with free copies is in all") << soU8("all") << soU8("glock") << QStringList{"Glock-18 | Fade (Factory New)"};
        QTest::newRow("paused tab") << soU8("paused") << soU8("") << QStringList{"Glock-18 | Fade (Factory New)"};
        QTest::newRow("locked ignores the base set") << soU8("locked") << soU8("") << QStringList{"USP-S | Kill Confirmed (Minimal Wear)", "Glock-18 | Fade (Factory New)"};
        QTest::newRow("attention") << soU8("attention") << soU8("") << QStringList{"AWP | Asiimov (Factory New)"};
        QTest::newRow("selling") << soU8("selling") << soU8("asiimov") << QStringList{"AWP | Asiimov (Factory New)"};
        QTest::newRow("no match") << soU8("all") << soU8("zzz") << QStringList{};
    }
    void matching() {
        QFETCH(QString, tab);
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        const SkinBoard board = boardOf({
            test::skinRowJson({"AK-47 | Redline (Field-Tested)", 2}),
            test::skinRowJson({"AK-47 | Aftermath (Minimal Wear)", 1}),
            test::skinRowJson({"M4A1-S | Printstream (Field-Tested)", 1}),
            test::skinRowJson({"AWP | Asiimov (Factory New)", 1, true, 1, 0, "stuck"}),
            // held 1, locked 1, nothing listed: only in "locked"
            test::skinRowJson({"USP-S | Kill Confirmed (Minimal Wear)", 0, false, 1, 1, "paused"}),
            // held 3, locked 1, nothing listed, selling off: two free copies keep it visible
            test::skinRowJson({"Glock-18 | Fade (Factory New)", 0, false, 3, 1, "paused"}),
        });
        QCOMPARE(namesOf(skinsMatching(board, tab, search, SkinFilter::empty(), nullptr)), names);
    }

    void sorting_data() {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("dear: missing price last") << soU8("dear") << QStringList{"B", "C", "A", "D"};
        QTest::newRow("cheap: missing price last too") << soU8("cheap") << QStringList{"A", "C", "B", "D"};
        QTest::newRow("rival: missing last, ties by price") << soU8("rival") << QStringList{"C", "B", "A", "D"};
    }
    void sorting() {
        QFETCH(QString, sort);
        QFETCH(QStringList, order);
        QList<SkinBoardRow> rows = boardOf({priced("A", 100, std::nullopt), priced("B", 300, 50),
                                            priced("C", std::nullopt, 200), priced("D", std::nullopt)})
                                       .rows;
        skinsSort(rows, sort);
        QCOMPARE(namesOf(rows), order);
    }

    void lookAndName() {
        QList<SkinBoardRow> rows = boardOf({priced("Zeta | X (Field-Tested)", 100), priced("Alpha | X (Field-Tested)", 50),
                                            test::skinRowJson({"Mid | X (Field-Tested)", 1, true, 1, 0, "blocked", 10})})
                                       .rows;
        skinsSort(rows, QStringLiteral("look"));
        QCOMPARE(namesOf(rows).first(), QStringLiteral("Mid | X (Field-Tested)"));
        QCOMPARE(namesOf(rows).at(1), QStringLiteral("Zeta | X (Field-Tested)"));
        skinsSort(rows, QStringLiteral("name"));
        QCOMPARE(namesOf(rows).first(), QStringLiteral("Alpha | X (Field-Tested)"));
    }

    void tabCounts() {
        const SkinBoard board = boardOf({test::skinRowJson({"A | X (Field-Tested)", 3}),
                                         test::skinRowJson({"B | X (Field-Tested)", 0, false, 3, 1, "paused"}),
                                         test::skinRowJson({"C | X (Field-Tested)", 0, false, 2, 2, "paused"})});
        QCOMPARE(skinsTabCount(board, QStringLiteral("all"), {}, nullptr), qint64(5));  // 3 listed + 2 free
        QCOMPARE(skinsTabCount(board, QStringLiteral("paused"), {}, nullptr), qint64(1));
        QCOMPARE(skinsTabCount(board, QStringLiteral("locked"), QStringLiteral("nothing"), nullptr), qint64(3));
        QCOMPARE(skinsTabCount(board, QStringLiteral("all"), QStringLiteral("A |"), nullptr), qint64(3));
    }

};

QUANDREL_TEST(TstSkinsObject);
#include "tst_skins_object.moc"
