/*
 * Pins down the section table that shellApps and shellInnerApps return: which rows a role and the
 * operator flag give, in which order, how each row looks and what the language changes. The rows
 * depend on the texts, the flag and the role passed in, so a test can build two tables and compare
 * them. Most checks find a row by its id, while those on order compare whole lists of ids. The
 * last test goes one step further and builds pages from the rows, for which it needs a scope.
 */
#include <QtTest>

#include "scope_fixture.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"
#include "theme/icons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Keeps order and repeats, so a comparison fails on a row that moved as well as on one that is
// missing.
QStringList idsOf(const QList<ShellApp>& apps) {
    QStringList ids;
    for (const auto& a : apps) ids << a.id;
    return ids;
}

// The 15 rows that open the table in each case tested, in their order. What depends on role and
// operator comes after them, as the tail.
const QStringList kCommon{"overview", "buying",   "analytics", "skins",         "accounts",
                          "balances", "deposits", "markets",   "report",        "withdraw",
                          "steam",    "messages", "notifications", "health",    "guide"};

}  // namespace

class TstSectionTable final : public QObject {
    Q_OBJECT
    AppLocalizationsRu _ru;
    // The same table is built with both sets of texts, to show which parts of a row follow the
    // language.
    AppLocalizationsEn _en;

private Q_SLOTS:
    void rowsFollowRoleAndOperator_data() {
        QTest::addColumn<bool>("isOperator");
        // Keeps a missing role apart from an empty one, which a plain string column could not do
        // by itself.
        QTest::addColumn<QString>("role");  // "<none>" for no role
        QTest::addColumn<QStringList>("tail");
        // The operator flag swaps fee for admin at the same place; vpn and settings close the
        // table either way.
        const QStringList fee{"fee", "vpn", "settings"}, admin{"admin", "vpn", "settings"};
        QTest::newRow("owner") << false << "owner" << QStringList{"team"} + fee;
        QTest::newRow("developer") << false << "developer" << QStringList{"team"} + fee;
        QTest::newRow("member operator") << true << "member" << QStringList{"team"} + admin;
        QTest::newRow("viewer") << false << "viewer" << fee;
        // Roles are matched by exact case, so this one gets no team row, just like a viewer or an
        // empty role.
        QTest::newRow("Owner in capitals") << false << "Owner" << fee;
        QTest::newRow("empty role") << false << "" << fee;
        QTest::newRow("no role, operator") << true << "<none>" << admin;
    }
    void rowsFollowRoleAndOperator() {
        QFETCH(bool, isOperator);
        QFETCH(QString, role);
        QFETCH(QStringList, tail);
        const std::optional<QString> teamRole = role == "<none>" ? std::nullopt : std::optional<QString>(role);
        const auto apps = shellApps(_ru, isOperator, teamRole);
        QCOMPARE(idsOf(apps), kCommon + tail);
        // 15 common rows, three at the end and perhaps team make 18 or 19.
        QCOMPARE(apps.size(), tail.contains("team") ? 19 : 18);
    }

    void rowsCarryTheirLook_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("shortLabel");  // empty: none
        QTest::addColumn<uint>("accent");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("primary");
        // The typed parameters turn each accent into a uint and each pair of numbers into a QSize,
        // as the columns require; QTest stores the plain character texts as QString.
        auto row = [](const char* id, const char* glyph, const char* label, uint accent, QSize size, bool primary) {
            QTest::newRow(id) << id << glyph << label << accent << size << primary;
        };
        row("overview", "overview", "", 0xFF45E89A, {480, 700}, true);
        row("balances", "balances", "Балансы", 0xFFF2E35C, {620, 700}, true);
        // A glyph need not equal the id: deposits borrows the one of fee, and notifications,
        // business and summary also use the glyph of another row.
        row("deposits", "fee", "Курс", 0xFFF2E35C, {600, 720}, false);
        row("markets", "markets", "", 0xFFFF3DA8, {980, 760}, false);
        row("steam", "steam", "Steam", 0xFF2EE6F0, {640, 700}, false);
        row("notifications", "messages", "Уведомления", 0xFF2EE6F0, {540, 700}, false);
        row("health", "health", "", 0xFFFF4F73, {560, 680}, false);
        row("guide", "guide", "", 0xFFB7C6E6, {600, 720}, false);
        row("team", "team", "", 0xFFF2E35C, {1040, 760}, false);
        row("admin", "admin", "", 0xFF9D7BFF, {640, 720}, false);
        row("fee", "fee", "Комиссия", 0xFFF2E35C, {560, 680}, false);
        row("vpn", "vpn", "", 0xFF5B8CFF, {520, 760}, false);
        row("settings", "settings", "", 0xFFA3B0C2, {560, 720}, false);
        row("business", "report", "", 0xFF5B8CFF, {980, 780}, false);
        row("summary", "overview", "", 0xFF45E89A, {760, 740}, false);
    }
    void rowsCarryTheirLook() {
        QFETCH(QString, id);
        QFETCH(QString, glyph);
        QFETCH(QString, shortLabel);
        QFETCH(uint, accent);
        QFETCH(QSize, size);
        QFETCH(bool, primary);
        // Both variants and the inner rows are needed, since fee and admin never share a variant
        // and business and summary are inner rows only.
        const auto all = shellApps(_ru, false, QStringLiteral("owner")) + shellApps(_ru, true, std::nullopt) +
                         shellInnerApps(_ru);
        const auto app = shellAppById(all, id);
        QVERIFY(app);
        QCOMPARE(app->glyph.value_or(""), glyph);
        QCOMPARE(app->shortLabel.value_or(""), shortLabel);
        // A row without a short label shows its title instead.
        QCOMPARE(app->label(), shortLabel.isEmpty() ? app->title : shortLabel);
        QCOMPARE(app->accent.rgba(), accent);
        QCOMPARE(app->defaultSize, size);
        QCOMPARE(app->primary, primary);
    }

    // Only the markets open a window each time; every table row is saved; every icon exists.
    void flagsAndIconsHoldForEveryRow() {
        auto all = shellApps(_ru, false, QStringLiteral("owner")) + shellApps(_ru, true, std::nullopt);
        all += shellInnerApps(_ru);
        QSet<QString> ids;
        for (const auto& app : all) {
            // Compares both ways: markets must have the flag and no other row may have it.
            QCOMPARE(app.multiWindow, app.id == "markets");
            QVERIFY(app.persist);
            QVERIFY2(hasIcon(app.icon), qPrintable(app.id + " " + app.icon));
            QCOMPARE(app.accent.alpha(), 255);
            QVERIFY(!app.description.isEmpty());
            ids.insert(app.id);
        }
        // The 20 are the 15 common rows with team, fee, admin, vpn and settings. Rows found in
        // both variants collapse in the set, so a smaller number would mean that an inner row
        // reuses an id of the main table.
        QCOMPARE(ids.size(), 20 + 5);  // no id twice across both lists
        QCOMPARE(idsOf(shellInnerApps(_ru)), (QStringList{"sales", "portfolio", "performance", "business", "summary"}));
    }

    void englishOnlyWhereGiven() {
        const auto ru = shellApps(_ru, false, QStringLiteral("member")) + shellInnerApps(_ru);
        const auto en = shellApps(_en, false, QStringLiteral("member")) + shellInnerApps(_en);
        // The loop below pairs the rows by index, so the lists have to be equally long first.
        QCOMPARE(ru.size(), en.size());
        const QStringList keepRussian{"overview", "buying", "deposits", "markets", "report", "steam",
                                      "notifications", "health", "vpn", "business"};
        const QStringList englishAbout{"team", "sales", "portfolio", "performance", "summary"};
        for (int i = 0; i < ru.size(); ++i) {
            QCOMPARE(en[i].id, ru[i].id);
            // Tests equality against membership, so it fails in both directions: when a listed
            // title gets translated and when an unlisted one stays the same.
            QCOMPARE(en[i].title == ru[i].title, keepRussian.contains(ru[i].id));
            // Here the list names the exceptions: descriptions stay the same in both languages
            // except for these rows.
            QCOMPARE(en[i].description == ru[i].description, !englishAbout.contains(ru[i].id));
            QCOMPARE(en[i].shortLabel, ru[i].shortLabel);
        }
        QCOMPARE(shellAppById(en, "balances")->title, QString("Balances and payouts"));
        // This is the summary row. The row whose id is overview keeps its Russian title in the
        // English table.
        QCOMPARE(shellAppById(en, "summary")->title, QString("Overview"));
    }

    // The launcher's label: the short label where a row has one, in either language, so a long
    // English title never has to shrink into the item's width; the title, English where given, otherwise.
    void launcherLabelsInEnglish_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        // The English title is Balances and payouts, yet the short label wins and stays Russian.
        QTest::newRow("balances keeps its short label") << "balances" << "Балансы";
        QTest::newRow("withdraw keeps its short label") << "withdraw" << "Вывод";
        QTest::newRow("fee keeps its short label") << "fee" << "Комиссия";
        QTest::newRow("skins") << "skins" << "Skins";
        QTest::newRow("settings") << "settings" << "Settings";
        QTest::newRow("deposits keeps its short label") << "deposits" << "Курс";
        QTest::newRow("steam keeps its short label") << "steam" << "Steam";
        QTest::newRow("notifications stay Russian") << "notifications" << "Уведомления";
        // This row has no short label and its title is not translated, so the Russian title is
        // what shows.
        QTest::newRow("overview stays Russian") << "overview" << "Обзор";
    }
    void launcherLabelsInEnglish() {
        QFETCH(QString, id);
        QFETCH(QString, label);
        const auto app = shellAppById(shellApps(_en, false, std::nullopt), id);
        QVERIFY(app);
        QCOMPARE(app->label(), label);
        const auto ru = shellAppById(shellApps(_ru, false, std::nullopt), id);
        // Short labels do not depend on the language, so a row that has one must read the same in
        // the Russian table. Rows without one may differ, and are left out.
        if (app->shortLabel) QCOMPARE(ru->label(), label);
    }

    // The report and the day's summary open the same page; each build makes a fresh one.
    void reportAndSummaryShareAPage() {
        ScopeFixture f;
        const auto report = shellAppById(shellApps(_ru, false, std::nullopt), "report");
        const auto summary = shellAppById(shellInnerApps(_ru), "summary");
        std::unique_ptr<QWidget> a(report->builder(f.context()));
        std::unique_ptr<QWidget> b(summary->builder(f.context()));
        std::unique_ptr<QWidget> c(report->builder(f.context()));
        QVERIFY(a && b && c);
        QCOMPARE(a->objectName(), QString("OverviewScreen"));
        QCOMPARE(b->objectName(), a->objectName());
        // All three pages are still alive here, so different addresses prove different widgets; a
        // page already deleted could have had its address used again.
        QVERIFY(a.get() != c.get());
    }
};

QUANDREL_TEST(TstSectionTable);
#include "tst_section_table.moc"
