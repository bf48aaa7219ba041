// The kept column: a part of the same key and look keeps its widget, a changed look remakes it, a
// reorder keeps the widgets, a key gone deletes its part, a new body or a look switch remakes
// everything; and its gaps lay out as a column made by hand.
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/pull_refresh_scroll.h"

using namespace quandrel;

namespace {

// "key:look" entries, in order.
QList<KeptPart> partsOf(const QStringList& spec, int* made) {
    QList<KeptPart> parts;
    for (const QString& s : spec) {
        const QString key = s.section(QLatin1Char(':'), 0, 0);
        const quint64 look = s.section(QLatin1Char(':'), 1, 1).toULongLong();
        parts.append({key, lookOf(look), [key, look, made] {
                          ++*made;
                          auto* l = new QLabel(key + QLatin1Char('=') + QString::number(look));
                          l->setObjectName(key);
                          return l;
                      }});
    }
    return parts;
}

// The widgets of the column's layout, top to bottom, by object name.
QStringList laidOut(const KeptColumn& column) {
    QStringList out;
    for (int i = 0; i < column.box()->count(); ++i)
        if (QWidget* w = column.box()->itemAt(i)->widget()) out << w->objectName();
    return out;
}

QStringList keysOf(const QStringList& spec) {
    QStringList out;
    for (const QString& s : spec) out << s.section(QLatin1Char(':'), 0, 0);
    return out;
}

// A row whose height follows its width, counting how often a layout asks it.
class CountedRow final : public QWidget {
public:
    CountedRow() {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setFocusPolicy(Qt::StrongFocus);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int w) const override {
        ++asked;
        return 10 + w / 100;
    }
    [[nodiscard]] QSize sizeHint() const override { return {100, 12}; }
    mutable int asked = 0;
};

}  // namespace

class TstKeptColumn final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
    void cleanupTestCase() { init(); }

    void keepsByKeyAndLook_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("between");   // what happens between the two placings
        QTest::addColumn<QStringList>("kept");  // keys whose widget is the same after
        const QStringList abc{"a:1", "b:1", "c:1"};
        QTest::newRow("same keys and looks") << abc << abc << QString() << QStringList{"a", "b", "c"};
        QTest::newRow("one look changed")
            << abc << QStringList{"a:1", "b:2", "c:1"} << QString() << QStringList{"a", "c"};
        QTest::newRow("reordered") << abc << QStringList{"c:1", "a:1", "b:1"} << QString()
                                   << QStringList{"a", "b", "c"};
        QTest::newRow("a key gone") << abc << QStringList{"a:1", "c:1"} << QString() << QStringList{"a", "c"};
        QTest::newRow("a key added in the middle")
            << abc << QStringList{"a:1", "n:1", "b:1", "c:1"} << QString() << QStringList{"a", "b", "c"};
        QTest::newRow("keys added under the drawn ones")
            << abc << QStringList{"a:1", "b:1", "c:1", "d:1", "e:2"} << QString() << QStringList{"a", "b", "c"};
        QTest::newRow("a look changed and keys added under")
            << abc << QStringList{"a:1", "b:2", "c:1", "d:1"} << QString() << QStringList{"a", "c"};
        QTest::newRow("a look changed and a key gone")
            << abc << QStringList{"a:1", "b:3"} << QString() << QStringList{"a"};
        QTest::newRow("everything new") << abc << QStringList{"x:1", "y:1"} << QString() << QStringList{};
        QTest::newRow("theme switched") << abc << abc << QString("theme") << QStringList{};
        QTest::newRow("language switched") << abc << abc << QString("language") << QStringList{};
        QTest::newRow("a new body of the same kind") << abc << abc << QString("body") << QStringList{};
    }
    void keepsByKeyAndLook() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, between);
        QFETCH(QStringList, kept);
        PullRefreshScroll scroll;
        scroll.resize(300, 400);
        QPointer<KeptColumn> column = new KeptColumn(4);
        scroll.replaceContent(column);
        scroll.show();
        int made = 0;
        column->place(partsOf(first, &made));
        QCOMPARE(made, first.size());
        QCOMPARE(laidOut(*column), keysOf(first));
        QHash<QString, QPointer<QWidget>> before;
        for (const QString& k : keysOf(first)) before.insert(k, column->part(k));

        QPointer<KeptColumn> placing = column;
        if (between == QLatin1String("theme")) AppTheme::setCurrent(AppTheme::light());
        if (between == QLatin1String("language")) AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        if (between == QLatin1String("body")) {
            // A change of kind: the screen's one call puts a fresh column in place of the old.
            placing = new KeptColumn(4);
            scroll.replaceContent(placing);
        }
        made = 0;
        placing->place(partsOf(second, &made));

        const QStringList now = keysOf(second);
        QCOMPARE(laidOut(*placing), now);
        QCOMPARE(placing->keys(), now);
        for (const QString& k : now) {
            QVERIFY2(placing->part(k), qPrintable(k));
            QCOMPARE(placing->part(k) == before.value(k).data(), kept.contains(k));
        }
        QCOMPARE(made, now.size() - kept.size());
        // Every part not kept goes: its widget is deleted once the event loop comes round.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!kept.contains(it.key())) QTRY_VERIFY2(!it.value(), qPrintable(it.key()));
        for (const QString& k : kept) QVERIFY(before.value(k));
        if (between == QLatin1String("body")) QTRY_VERIFY(!column);
        // What shows is what the second placing asked for.
        for (const QString& s : second) {
            const QString k = s.section(QLatin1Char(':'), 0, 0);
            QTRY_VERIFY(placing->part(k)->isVisible());
            QCOMPARE(qobject_cast<QLabel*>(placing->part(k))->text(),
                     k + QLatin1Char('=') + s.section(QLatin1Char(':'), 1, 1));
        }
    }

    // One look for every row: rows added at the end leave the drawn ones where they stand, a filter
    // keeps the rows it still shows, a new look makes them all.
    void rowsOfOneLook_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<int>("made");
        QTest::newRow("forty more") << QStringList{"a", "b"} << QStringList{"a", "b", "c", "d"} << false << 2;
        QTest::newRow("filtered") << QStringList{"a", "b", "c"} << QStringList{"c", "a"} << false << 0;
        QTest::newRow("same") << QStringList{"a", "b"} << QStringList{"a", "b"} << false << 0;
        QTest::newRow("new look") << QStringList{"a", "b"} << QStringList{"a", "b"} << true << 2;
    }
    void rowsOfOneLook() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, newLook);
        QFETCH(int, made);
        KeptColumn column;
        int count = 0;
        const auto place = [&](quint64 look, const QStringList& keys) {
            column.place(look, keys, [&count, keys](qsizetype i) {
                ++count;
                auto* w = new QWidget;
                w->setObjectName(keys[i]);
                return w;
            });
        };
        place(1, first);
        QHash<QString, QWidget*> before;
        for (const QString& k : first) before.insert(k, column.part(k));
        count = 0;
        place(newLook ? 2 : 1, second);
        QCOMPARE(count, made);
        QCOMPARE(laidOut(column), second);
        for (const QString& k : second) QCOMPARE(column.part(k) == before.value(k), !newLook && before.contains(k));
    }

    // Rows added to a column on screen are laid out together, under the drawn ones or in a new
    // order: how often the layouts above ask an old row does not grow with the number of rows
    // added, every new row shows, and a focused row keeps its focus.
    void rowsMoreAreLaidOutTogether_data() {
        QTest::addColumn<bool>("focusInside");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<bool>("ownLooks");  // each row a part of its own look, not rows of one
        QTest::newRow("under, focus outside") << false << false << false;
        QTest::newRow("under, focus inside") << true << false << false;
        QTest::newRow("at the top, focus outside") << false << true << false;
        QTest::newRow("at the top, focus inside") << true << true << false;
        QTest::newRow("parts under, focus outside") << false << false << true;
        QTest::newRow("parts at the top, focus inside") << true << true << true;
    }
    void rowsMoreAreLaidOutTogether() {
        QFETCH(bool, focusInside);
        QFETCH(bool, atTop);
        QFETCH(bool, ownLooks);
        QWidget window;
        auto* box = new QVBoxLayout(&window);
        auto* column = new KeptColumn(4);
        box->addWidget(column);
        box->addStretch(1);
        window.resize(400, 2000);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList keys;
        const auto more = [&](int n) {
            for (int i = 0; i < n; ++i) keys.insert(atTop ? 0 : keys.size(), QString::number(keys.size()));
            const auto make = [&keys](qsizetype i) {
                auto* w = new CountedRow;
                w->setObjectName(keys[i]);
                return w;
            };
            if (ownLooks) {
                QList<KeptPart> parts;
                for (qsizetype i = 0; i < keys.size(); ++i)
                    parts.append({keys[i], lookOf(keys[i]), [&make, i] { return make(i); }});
                column->place(parts);
            } else {
                column->place(1, keys, make);
            }
            QCoreApplication::sendPostedEvents();
        };
        more(2);
        auto* first = static_cast<CountedRow*>(column->part(QStringLiteral("0")));
        if (focusInside) first->setFocus();
        const auto askedFor = [&](int n) {
            first->asked = 0;
            more(n);
            return first->asked;
        };
        const int two = askedFor(2);
        const int thirty = askedFor(30);
        QVERIFY2(thirty <= two + 2, qPrintable(QStringLiteral("%1 against %2").arg(thirty).arg(two)));
        for (const QString& k : keys) QVERIFY(column->part(k)->isVisible());
        QCOMPARE(laidOut(*column), keys);
        if (focusInside) QCOMPARE(QApplication::focusWidget(), first);
    }

    // Parts appended go under the held ones, which keep their widgets; a key held already is
    // refused (its widget stays, in its place, with its look), as is a key the batch names twice.
    // A column never placed takes the batch as its first placing; a placing of the whole list after
    // keeps every widget.
    void appendsUnderTheHeld_data() {
        QTest::addColumn<QStringList>("first");  // empty: never placed
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<bool>("endStretch");
        QTest::addColumn<QStringList>("laid");
        QTest::addColumn<int>("made");
        const QStringList abc{"a:1", "b:1", "c:1"};
        QTest::newRow("under the held ones")
            << abc << QStringList{"d:1", "e:2"} << false << QStringList{"a", "b", "c", "d", "e"} << 2;
        QTest::newRow("over an end stretch")
            << abc << QStringList{"d:1", "e:2"} << true << QStringList{"a", "b", "c", "d", "e"} << 2;
        QTest::newRow("a held key refused") << abc << QStringList{"b:2", "d:1"} << false
                                            << QStringList{"a", "b", "c", "d"} << 1;
        QTest::newRow("a key named twice in the batch")
            << abc << QStringList{"d:1", "d:2"} << false << QStringList{"a", "b", "c", "d"} << 1;
        QTest::newRow("never placed") << QStringList{} << QStringList{"a:1", "b:1"} << true << QStringList{"a", "b"} << 2;
    }
    void appendsUnderTheHeld() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, appended);
        QFETCH(bool, endStretch);
        QFETCH(QStringList, laid);
        QFETCH(int, made);
        QWidget page;
        auto* column = new KeptColumn(4);
        column->setEndStretch(endStretch ? 1 : 0);
        (new QVBoxLayout(&page))->addWidget(column);
        page.show();
        int count = 0;
        if (!first.isEmpty()) column->place(partsOf(first, &count));
        QHash<QString, QPointer<QWidget>> before;
        for (const QString& k : keysOf(first)) before.insert(k, column->part(k));
        count = 0;
        column->append(partsOf(appended, &count));
        QCOMPARE(count, made);
        QCOMPARE(laidOut(*column), laid);
        QCOMPARE(column->keys(), laid);
        const int items = column->box()->count();
        QCOMPARE(column->box()->itemAt(items - 1)->spacerItem() != nullptr, endStretch);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QCOMPARE(column->part(it.key()), it.value().data());
            QVERIFY(column->holds(it.key(), lookOf(quint64(1))));
        }
        if (laid.contains(QStringLiteral("b")) && !first.isEmpty()) QVERIFY(!column->holds(QStringLiteral("b"), lookOf(quint64(2))));
        for (const QString& k : laid) QTRY_VERIFY2(column->part(k)->isVisible(), qPrintable(k));
        // The first of a key wins; the list placed whole again keeps every widget and its place.
        QStringList whole = first;
        for (const QString& s : appended)
            if (!keysOf(whole).contains(s.section(QLatin1Char(':'), 0, 0))) whole << s;
        QHash<QString, QWidget*> shown;
        for (const QString& k : laid) shown.insert(k, column->part(k));
        count = 0;
        column->place(partsOf(whole, &count));
        QCOMPARE(count, 0);
        QCOMPARE(laidOut(*column), laid);
        for (const QString& k : laid) QCOMPARE(column->part(k), shown.value(k));
        QCOMPARE(column->box()->count(), items);
    }

    void uniqueKeys() { QCOMPARE(KeptColumn::uniqueKeys({"a", "b", "a", "a"}), (QStringList{"a", "b", "a#1", "a#2"})); }

    // A list that names one thing twice shows it twice, in its place, and keeps both across a refill.
    void aKeyNamedTwice_data() {
        QTest::addColumn<bool>("oneLook");
        QTest::newRow("parts") << false;
        QTest::newRow("rows of one look") << true;
    }
    void aKeyNamedTwice() {
        QFETCH(bool, oneLook);
        const QStringList keys{"a", "b", "a"};
        KeptColumn column;
        int made = 0;
        const auto place = [&] {
            if (oneLook) {
                column.place(1, keys, [&made, keys](qsizetype i) {
                    ++made;
                    auto* w = new QLabel(keys[i]);
                    w->setObjectName(keys[i]);
                    return w;
                });
            } else {
                column.place(partsOf({"a:1", "b:1", "a:1"}, &made));
            }
        };
        place();
        QCOMPARE(laidOut(column), keys);
        QCOMPARE(made, 3);
        QWidget* second = column.part(QStringLiteral("a#1"));
        QVERIFY(second && second != column.part(QStringLiteral("a")));
        place();
        QCOMPARE(made, 3);
        QCOMPARE(column.part(QStringLiteral("a#1")), second);
        QCOMPARE(laidOut(column), keys);
    }

    // Gaps over parts and the stretch under them stand where a column made by hand puts them, also
    // after a reorder that moves a gap with its part.
    void laysOutAsAHandMadeColumn() {
        const auto fixed = [](const QString& name, int h) {
            auto* w = new QWidget;
            w->setObjectName(name);
            w->setFixedHeight(h);
            return w;
        };
        const QList<KeptPart> parts{{"a", 1, [&] { return fixed("a", 30); }},
                                    {"b", 1, [&] { return fixed("b", 20); }, 12},
                                    {"c", 1, [&] { return fixed("c", 25); }, 5}};
        QWidget page;
        auto* outer = new QVBoxLayout(&page);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* column = new KeptColumn(6);
        column->box()->setContentsMargins(7, 9, 7, 9);
        column->setEndStretch(1);
        outer->addWidget(column);
        page.resize(200, 300);
        column->place(parts);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(column->part("c")->geometry(), QRect(7, 9 + 30 + 6 + 12 + 20 + 6 + 5, 186, 25));
        QCOMPARE(column->part("b")->geometry(), QRect(7, 9 + 30 + 6 + 12, 186, 20));
        QCOMPARE(column->part("a")->geometry(), QRect(7, 9, 186, 30));

        column->place({parts[2], parts[0], parts[1]});
        QTRY_COMPARE(column->part("c")->geometry(), QRect(7, 9 + 5, 186, 25));
        QCOMPARE(column->part("a")->geometry(), QRect(7, 9 + 5 + 25 + 6, 186, 30));
        QCOMPARE(column->part("b")->geometry(), QRect(7, 9 + 5 + 25 + 6 + 30 + 6 + 12, 186, 20));
    }

    // The same parts with another alignment are laid out again, the widget kept.
    void alignmentChangeLaysOutAgain() {
        QWidget page;
        auto* outer = new QVBoxLayout(&page);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* column = new KeptColumn;
        outer->addWidget(column);
        page.resize(200, 100);
        const auto make = [] {
            auto* w = new QWidget;
            w->setFixedSize(50, 20);
            return w;
        };
        column->place({{"a", 1, make}});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QWidget* a = column->part("a");
        QTRY_COMPARE(a->x(), 0);
        column->place({{"a", 1, make, 0, 0, Qt::AlignHCenter}});
        QCOMPARE(column->part("a"), a);
        QTRY_COMPARE(a->x(), 75);
    }
};

QUANDREL_TEST(TstKeptColumn);
#include "tst_kept_column.moc"
