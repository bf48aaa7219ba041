/*
 * Follows a section from its stored text to its page: sectionKeyOf turns the id into a key, the
 * section table holds a row for the key, and a PageRegistry builds the widget registered under it.
 * The shared registry is only read here; tests of refusals and missing pages fill a registry of
 * their own, so its counts stay untouched. What gets reported on the way is caught by a
 * FailureCount, which has to be alive before the page is built.
 */
#include <QtTest>

#include "platform/launcher.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "shell/core/page_registry.h"
#include "shell/core/shell_app.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

// Lets a key be a data column, so that the test of registered pages can run once per section.
Q_DECLARE_METATYPE(quandrel::SectionKey)

namespace {

// The placeholder is recognised by its object name alone, so this text has to match the name the
// placeholder is given.
constexpr const char* kMissingPage = "MissingSectionPage";

// Every row of the table: both role variants and the analytics hub's rows.
QList<ShellApp> everyRow(const AppLocalizations& texts) {
    // No single call gives every row: an owner gets team and fee, an operator gets admin in place
    // of fee. Rows common to both variants therefore appear twice, so callers collect ids in a set
    // or look up one row.
    return shellApps(texts, false, QStringLiteral("owner")) + shellApps(texts, true, std::nullopt) +
           shellInnerApps(texts);
}

// Differs from otherPage only in the object name, which tells the tests which of the two builders
// was kept.
QWidget* labelPage(const AppContext&) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LabelPage"));
    return page;
}
QWidget* otherPage(const AppContext&) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OtherPage"));
    return page;
}

// Counts what reaches the failure sink while it lives, and which keys the failures name.
class FailureCount final {
public:
    // The sink keeps a pointer to this object, so the object must stay where it is until its
    // destructor clears the sink.
    FailureCount() {
        setFailureSink([this](std::exception_ptr failure, const QString&) {
            // An exception_ptr does not show what it holds; throwing it again is the way to sort
            // it by type.
            try {
                std::rethrow_exception(failure);
            } catch (const MissingSectionPage& missing) {
                keys.append(missing.key());
            } catch (...) {
                ++others;
            }
        });
    }
    // Clears the sink and does not put an earlier one back, so two counters must not overlap.
    // Tests declare the counter after the fixture, so it goes first and sees nothing of the
    // fixture's teardown.
    ~FailureCount() { setFailureSink({}); }
    QList<SectionKey> keys;
    int others = 0;
};

}  // namespace

class TstPageRegistry final : public QObject {
    Q_OBJECT
    AppLocalizationsRu _ru;

private Q_SLOTS:
    // A key's id is the text stored today, and reads back to the same key.
    void keysReadBackFromTheirIds() {
        QSet<QString> ids;
        for (SectionKey key : allSectionKeys()) {
            const QString id = sectionId(key);
            QVERIFY(!id.isEmpty());
            QCOMPARE(sectionKeyOf(id), std::optional<SectionKey>(key));
            ids.insert(id);
        }
        // Two keys sharing an id would leave the set smaller than the number of keys.
        QCOMPARE(ids.size(), int(kSectionKeyCount));
        // These ids are spelled out because the round trip above would still hold if an id were
        // renamed on both sides.
        QCOMPARE(sectionId(SectionKey::overview), QString("overview"));
        QCOMPARE(sectionId(SectionKey::notifications), QString("notifications"));
        QCOMPARE(sectionId(SectionKey::summary), QString("summary"));
    }

    // The match is exact: a capital, a leading blank or one extra character is enough to name no
    // section.
    void textsThatNameNoSection_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << "";
        QTest::newRow("capital") << "Overview";
        QTest::newRow("spaced") << " admin";
        QTest::newRow("a deferred name") << "admin-users";
        QTest::newRow("unknown") << "nope";
        QTest::newRow("an id and more") << "settings2";
    }
    void textsThatNameNoSection() {
        QFETCH(QString, id);
        QVERIFY(!sectionKeyOf(id));
        ScopeFixture f;
        FailureCount failures;
        // An unknown id builds nothing and reports nothing. That sets it apart from a known key
        // without a page, which gets a placeholder and a report.
        QVERIFY(!std::unique_ptr<QWidget>(buildSectionPage(id, f.context())));
        QVERIFY(failures.keys.isEmpty());
    }

    // The table speaks only in keys: every row is a key and every key a row.
    void tableRowsAreTheKeys() {
        QSet<QString> rowIds;
        for (const ShellApp& app : everyRow(_ru)) {
            QVERIFY2(sectionKeyOf(app.id), qPrintable(app.id));
            rowIds.insert(app.id);
        }
        for (SectionKey key : allSectionKeys()) {
            // Has to pass first, as the next line dereferences the row it looks up.
            QVERIFY2(rowIds.contains(sectionId(key)), qPrintable(sectionId(key)));
            QCOMPARE(shellAppByKey(everyRow(_ru), key)->id, sectionId(key));
        }
    }

    // Every section opens a page its screen registered, never the placeholder of a missing one,
    // and no screen claimed a key another had.
    void everyKeyOpensARegisteredPage_data() {
        QTest::addColumn<SectionKey>("key");
        // One row per key makes a failure name its section, and a new key is tested without any
        // change here.
        for (SectionKey key : allSectionKeys()) QTest::newRow(qPrintable(sectionId(key))) << key;
    }
    void everyKeyOpensARegisteredPage() {
        QFETCH(SectionKey, key);
        ScopeFixture f;
        FailureCount failures;
        const std::optional<ShellApp> app = shellAppByKey(everyRow(_ru), key);
        QVERIFY(app);
        std::unique_ptr<QWidget> page(app->builder(f.context()));
        QVERIFY(page);
        QVERIFY2(page->objectName() != QLatin1String(kMissingPage), qPrintable(page->objectName()));
        QVERIFY(PageRegistry::shared().has(key));
        // The same page is reached a second way, by id and not through the row's builder, and both
        // ways have to agree.
        std::unique_ptr<QWidget> byId(buildSectionPage(sectionId(key), f.context()));
        QVERIFY(byId);
        QCOMPARE(byId->objectName(), page->objectName());
        // A refusal is counted for a second claim on a key and for a null builder, so 0 means that
        // no screen attempted either.
        QCOMPARE(PageRegistry::shared().refusedCount(), 0);
        QVERIFY(failures.keys.isEmpty());
    }

    // A key nobody registered opens a placeholder saying so, each time, and is reported once.
    void missingPageShowsAPlaceholderAndReportsOnce() {
        ScopeFixture f;
        FailureCount failures;
        PageRegistry registry;
        QVERIFY(registry.add(SectionKey::guide, labelPage));
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<QWidget> page(registry.build(SectionKey::vpn, f.context()));
            QVERIFY(page);
            QCOMPARE(page->objectName(), QString(kMissingPage));
            QCOMPARE(page->property("section").toString(), QString("vpn"));
        }
        // Three builds of the same missing page leave one entry. The memory is per key, so the
        // team section below is still reported.
        QCOMPARE(failures.keys, QList<SectionKey>{SectionKey::vpn});
        std::unique_ptr<QWidget> other(registry.build(SectionKey::team, f.context()));
        QCOMPARE(other->objectName(), QString(kMissingPage));
        QCOMPARE(failures.keys, (QList<SectionKey>{SectionKey::vpn, SectionKey::team}));
        std::unique_ptr<QWidget> registered(registry.build(SectionKey::guide, f.context()));
        QCOMPARE(registered->objectName(), QString("LabelPage"));
        QCOMPARE(failures.keys.size(), 2);
        QCOMPARE(failures.others, 0);
    }

    // The first registration of a key stays whatever comes after it.
    void aSecondRegistrationIsRefused() {
        ScopeFixture f;
        PageRegistry registry;
        QVERIFY(!registry.has(SectionKey::fee));
        QVERIFY(registry.add(SectionKey::fee, labelPage));
        QVERIFY(!registry.add(SectionKey::fee, otherPage));
        // A null builder is refused even though the key is free, and the key stays free
        // afterwards. With the refusal above that makes the count of 2.
        QVERIFY(!registry.add(SectionKey::skins, nullptr));
        QVERIFY(!registry.has(SectionKey::skins));
        QCOMPARE(registry.refusedCount(), 2);
        std::unique_ptr<QWidget> page(registry.build(SectionKey::fee, f.context()));
        QCOMPARE(page->objectName(), QString("LabelPage"));
    }

    // A saved arrangement naming a section this build lacks keeps the others and skips it.
    void savedArrangementSkipsUnknownKeys() {
        ScopeFixture f;
        FailureCount failures;
        const QString key = QStringLiteral("shell.layout.v1.u1");
        // Two of the four saved windows name no section: gone is unknown, and Guide differs from
        // guide by its capital. The other two come back in their saved order.
        f.scope->get<Preferences>().setString(
            key, QStringLiteral(R"({"windows":[{"app":"gone"},{"app":"settings"},{"app":"Guide"},{"app":"guide"}]})"));
        ShellController controller(f.scope->get<Preferences>());
        controller.setArea({1280, 720});
        controller.restore(key, shellApps(_ru, false, std::nullopt));
        QStringList ids;
        for (ShellWindow* w : controller.windows()) ids << w->app.id;
        QCOMPARE(ids, (QStringList{"settings", "guide"}));
        for (ShellWindow* w : controller.windows()) {
            // A restored window carries the builder of its table row, so its page can be built
            // straight from it.
            std::unique_ptr<QWidget> page(w->app.builder(f.context()));
            QVERIFY(page && page->objectName() != QLatin1String(kMissingPage));
        }
        QVERIFY(failures.keys.isEmpty());
    }
};

QUANDREL_TEST(TstPageRegistry);
#include "tst_page_registry.moc"
