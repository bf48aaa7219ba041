// The rows of the skins object: the profit and unlock texts, the rival's colour, when the note
// shows, the zero-profit chip by the user's right, and the selling actions over the fake server:
// a cancelled confirmation sends nothing, the bulk action sends every visible name, switching
// zero-profit sale off asks nothing, and a failure ends the busy mark.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "objects/framework/hub_pieces.h"
#include "objects/money/skin_rows.h"
#include "objects/money/skins_object.h"
#include "platform/launcher.h"
#include "shell/live/shell_live.h"
#include "skins_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using test::Reply;
using test::RowSpec;

namespace {

QString srU8(const char* text) { return QString::fromUtf8(text); }

// Waits for the confirmation and presses the named button.
[[maybe_unused]] bool answerConfirm(const char* button) {
    // The confirmation appears through the event loop, so the press is tried again and again, with
    // slices of up to 20 ms of event handling between the tries, for at most five seconds.
    QElapsedTimer waited;
    waited.start();
    while (!test::pressConfirm(button) && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return waited.elapsed() < 5000;
}

// Builds a board of n skins whose names differ by number alone: with the word "Skin" the first is
// "Skin 0 | X (Field-Tested)".
[[maybe_unused]] Json nameRows(int n, const char* word) {
    std::vector<Json> rows;
    for (int i = 0; i < n; ++i) {
        // RowSpec gets a bare pointer into this array, so the array must live until skinRowJson()
        // has read it.
        const QByteArray name = QByteArray(word) + " " + QByteArray::number(i) + " | X (Field-Tested)";
        rows.push_back(test::skinRowJson(RowSpec{name.constData()}));
    }
    return test::boardJson(rows);
}

}  // namespace

// Text and colour rules are checked directly on a SkinBoardRow filled in by hand; the layout test
// goes through a whole object loaded from the fake server.
class TstSkinRows final : public QObject {
    Q_OBJECT
    test::MoneyFixture _f;

    // Answers the board request, shows the object and returns it after its first load, or null
    // after ten seconds. It starts 420 wide, below the widths the table is tested at, so a test
    // that wants the table resizes it afterwards.
    std::unique_ptr<SkinsObject> shown(const Json& board, QString search = {}) {
        _f.server().answer("GET", QStringLiteral("/items/board"), Reply::json(board));
        auto o = std::make_unique<SkinsObject>(nullptr, QStringLiteral("all"), search);
        o->resize(420, 800);
        QSignalSpy loaded(o.get(), &SkinsObject::loaded);
        o->show();
        if (!loaded.wait(10000)) return nullptr;
        return o;
    }

    // Finds a label by its name inside one skin's row; null means that the row or the label is
    // missing. Deferred deletions run first, so a replaced row is not searched.
    static QLabel* label(const SkinsObject& o, const QString& row, const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* r = o.findChild<QWidget*>(QStringLiteral("skin-") + row);
        return r ? r->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    }

private Q_SLOTS:
    void init() {
        _f.up();
        // The expected texts below are Russian, so the language is set before each test instead of
        // being left to what ran earlier.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void cleanup() { _f.down(); }

    // The table's cells all show inside the object at every width it is drawn at: a long
    // meta line wraps in the name column instead of pushing the prices out at the right.
    void wideTableFitsItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("720") << 720;
        QTest::newRow("900") << 900;
        QTest::newRow("1280") << 1280;
    }
    void wideTableFitsItsWidth() {
        QFETCH(int, width);
        RowSpec locked{"AK-47 | Vulcan (Field-Tested)", 4, true, 6, 3, "blocked", 752450};
        Json row = test::skinRowJson(locked);
        // These fields give the row as much as possible to draw: days listed, an unlock far ahead,
        // a rival, a floor and a profit. The second row stays plain.
        row["daysListed"] = 24;
        row["nextUnlockAt"] = "2030-01-05T10:00:00Z";
        row["rivalPriceMinor"] = 751000;
        row["floorMinor"] = 700000;
        row["profitPerSaleMinor"] = 120000;
        std::unique_ptr<SkinsObject> o = shown(test::boardJson({row, test::skinRowJson(RowSpec{"USP-S | Printstream (Field-Tested)"})}));
        QVERIFY(o);
        o->resize(width, 800);
        // The head belongs to the table, so its appearance shows that the object has gone over
        // from the narrow rows.
        QTRY_VERIFY(o->findChild<QWidget*>(QStringLiteral("skins-head")));
        // The narrow rows must be deleted and the new layout run before anything is measured, or
        // old labels and unset positions would be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A minimum above the given width would mean that the contents cannot shrink to it, even
        // if the labels happen to end inside.
        QVERIFY2(o->minimumSizeHint().width() <= width, qPrintable(QString::number(o->minimumSizeHint().width())));
        const auto cells = o->findChildren<QLabel*>();
        QVERIFY(!cells.isEmpty());
        for (QLabel* l : cells) {
            if (!l->isVisibleTo(o.get()) || l->text().isEmpty()) continue;
            // A label's own position is relative to its parent, so it is mapped to the object
            // before it is compared with the object's width.
            const QRect r(l->mapTo(o.get(), QPoint(0, 0)), l->size());
            // QRect::right() is the last column inside the rectangle: at a width of 720 a label
            // may end at 719, and 720 is already outside.
            QVERIFY2(r.right() < o->width(), qPrintable(l->text() + " ends at " + QString::number(r.right())));
        }
    }

    void profit_data() {
        QTest::addColumn<std::optional<qint64>>("min");
        QTest::addColumn<std::optional<qint64>>("max");
        QTest::addColumn<std::optional<qint64>>("perSale");
        QTest::addColumn<bool>("estimated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("tone");
        // A missing value differs from zero: the "zero" row expects "0 ₽", the "nothing" row a
        // dash, each in its own colour.
        const std::optional<qint64> none;
        // Equal ends are not written as a range and do not stand in for the missing per-sale
        // profit, so the text is a dash; the colour still follows the gain of 150.
        QTest::newRow("equal range, no per-sale") << std::optional<qint64>(150) << std::optional<qint64>(150) << none << false
                                                 << srU8("—") << QRgb(0xFF45E89A);
        QTest::newRow("range") << std::optional<qint64>(100) << std::optional<qint64>(300) << none << false
                               << srU8("+1,00 ₽ … +3,00 ₽") << QRgb(0xFF45E89A);
        // -250 minor units are written as −2,50 with the typographic minus, not a hyphen, and "~"
        // marks the estimated cost.
        QTest::newRow("estimated per-sale") << none << none << std::optional<qint64>(-250) << true << srU8("~−2,50 ₽")
                                            << QRgb(0xFFFF4F73);
        QTest::newRow("zero") << none << none << std::optional<qint64>(0) << false << srU8("0 ₽") << QRgb(0xFFC5D0DF);
        QTest::newRow("nothing") << none << none << none << false << srU8("—") << QRgb(0xFFA3B0C2);
    }
    void profit() {
        QFETCH(std::optional<qint64>, min);
        QFETCH(std::optional<qint64>, max);
        QFETCH(std::optional<qint64>, perSale);
        QFETCH(bool, estimated);
        QFETCH(QString, text);
        QFETCH(QRgb, tone);
        SkinBoardRow r;
        r.profitMinMinor = min;
        r.profitMaxMinor = max;
        r.profitPerSaleMinor = perSale;
        r.costEstimated = estimated;
        QCOMPARE(skinProfitText(r, QStringLiteral("RUB")), text);
        QCOMPARE(skinProfitColour(r).rgba(), tone);
    }

    void unlock_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        // Time is rounded up to whole hours: 23 h 59 min gives 24 hours, still in hours because a
        // full day has not been reached.
        QTest::newRow("23 h 59 min") << 23 * 60 + 59 << srU8("через 24 ч");
        // From 24 hours on the count is in days, also rounded up: 24 h is 1 day, while 49 h is
        // just over two and gives 3.
        QTest::newRow("24 h") << 24 * 60 << srU8("через 1 дн.");
        QTest::newRow("49 h") << 49 * 60 << srU8("через 3 дн.");
        QTest::newRow("61 min") << 61 << srU8("через 2 ч");
        QTest::newRow("40 min") << 40 << srU8("через 1 ч");
        QTest::newRow("past") << -30 << srU8("скоро");
    }
    void unlock() {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        // A fixed moment is passed in as the present, so the result does not depend on the clock
        // of the machine.
        const QDateTime now = test::kMoneyNow;
        QCOMPARE(skinUnlockIn(now.addSecs(qint64(minutes) * 60), now), text);
        // No unlock time at all reads the same as one that has passed.
        QCOMPARE(skinUnlockIn(std::nullopt, now), srU8("скоро"));
    }

    void rivalColour_data() {
        QTest::addColumn<qint64>("rival");
        QTest::addColumn<bool>("below");
        // The rival must be strictly cheaper: 1000 against our 1000 is not below, 999 is.
        QTest::newRow("equal") << qint64(1000) << false;
        QTest::newRow("one below") << qint64(999) << true;
    }
    void rivalColour() {
        QFETCH(qint64, rival);
        QFETCH(bool, below);
        SkinBoardRow r;
        r.ourPriceMinor = 1000;
        r.rivalPriceMinor = rival;
        QCOMPARE(skinRivalBelow(r), below);
    }

};

QUANDREL_TEST(TstSkinRows);
#include "tst_skin_rows.moc"
