// The home's blocks drawn from given data: the hero's status and figures, the attention list's
// three forms, the skins summary and the ten tiles with the VPN hand-off.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "models/health_records.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/system_browser.h"
#include "services/hand_offs.h"
#include "widgets/kit/clamped_text.h"
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include "screens/home/home_panels.h"
#include "screens/entry_test_support.h"
#include "screens/server_scope_fixture.h"
#include "state/auth_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/neon_figures.h"

using namespace quandrel;

namespace {

// Marks the first `running` accounts as running and leaves the rest stopped, with ids counting
// from "0". For example, (3, 2) gives ids "0", "1" and "2" with the flags true, true, false.
std::vector<MarketAccount> homePanelsAccounts(int total, int running) {
    std::vector<MarketAccount> list;
    for (int i = 0; i < total; ++i) {
        MarketAccount a;
        a.id = QString::number(i);
        a.running = i < running;
        list.push_back(a);
    }
    return list;
}

// Builds the issue through fromJson, so the panels get it as parsed from an answer. The number
// goes into both the message and the account id, which lets a test tell which issue a row shows: n
// = 3 reads "Проблема 3".
HealthIssue homePanelsIssue(int n, const char* severity) {
    Json o = Json::object();
    o["type"] = "needs_relogin";
    o["severity"] = severity;
    o["message"] = "Проблема " + std::to_string(n);
    o["detectedAt"] = "2026-01-01T00:00:00Z";
    o["accountId"] = std::to_string(n);
    return HealthIssue::fromJson(o);
}

QString homePanelsLabel(const QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

// The private base brings the test server and the fixture context that the tile tests use as
// `_server` and `_f`. Qt Test calls each slot once per row of the matching `_data` slot, with
// init() before and cleanup() after every row.
class TstHomePanels final : public QObject, test::ServerScope {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() { openServerScope(); }
    void cleanup() {
        // The opener and the language outlive a single test. The openers set below capture locals
        // by reference, so they must be gone before another test runs. An "en" row would otherwise
        // leave English behind for tests that compare Russian texts without choosing a language.
        SystemBrowser::setOpener({});
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        closeServerScope();
    }

    void heroStatus_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("running");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("status");
        QTest::addColumn<uint>("tone");
        QTest::addColumn<QString>("count");
        // The Russian rows cover the plural forms: 1 аккаунт, 3 аккаунта, 5 аккаунтов. Eleven is
        // there because it ends in 1 and still takes the form of five.
        QTest::newRow("some") << "ru" << 3 << 2 << false << "Работает на 2 из 3" << uint(tone::yellow) << "3 аккаунта";
        QTest::newRow("one") << "ru" << 1 << 1 << false << "Бот работает" << uint(tone::green) << "1 аккаунт";
        QTest::newRow("five") << "ru" << 5 << 0 << false << "Бот остановлен" << uint(tone::red) << "5 аккаунтов";
        QTest::newRow("eleven") << "ru" << 11 << 11 << false << "Бот работает" << uint(tone::green) << "11 аккаунтов";
        // This row and the next both have zero accounts, so the offline flag alone decides which
        // text appears. Both expect the amber tone and no count label.
        QTest::newRow("offline") << "ru" << 0 << 0 << true << "Нет связи с сервером" << uint(tone::yellow) << "<none>";
        QTest::newRow("none") << "ru" << 0 << 0 << false << "Аккаунтов пока нет" << uint(tone::yellow) << "<none>";
        QTest::newRow("english") << "en" << 3 << 2 << false << "Running on 2 of 3" << uint(tone::yellow) << "3 accounts";
    }
    void heroStatus() {
        QFETCH(QString, lang);
        QFETCH(int, total);
        QFETCH(int, running);
        QFETCH(bool, offline);
        QFETCH(QString, status);
        QFETCH(uint, tone);
        QFETCH(QString, count);
        AppLocalizations::setCurrentLanguage(lang);
        HomeHeroPanel hero(homePanelsAccounts(total, running), std::nullopt, {}, offline);
        QCOMPARE(homePanelsLabel(&hero, "home-hero-status"), status);
        QCOMPARE(hero.findChild<QLabel*>("home-hero-status")->property("tone").toUInt(), tone);
        QCOMPARE(homePanelsLabel(&hero, "home-hero-count"), count);
        // Without an overview the panel is the status row alone.
        QVERIFY(!hero.findChild<NeonFigure*>("home-hero-earned"));
        QVERIFY(!hero.findChild<KitButton*>("home-hero-report"));
    }

    void heroFigures() {
        Overview o;
        // A loss for the week, to check the red tone and the sign. The expected minus is U+2212,
        // so a text starting with the ASCII hyphen would not pass.
        o.profitPerWeekMinor = -150000;
        o.inHoldMinor = 0;
        o.forecastProfitMinor = 320000;
        int reports = 0;
        HomeHeroPanel hero(homePanelsAccounts(2, 2), o, [&] { ++reports; }, false);
        auto* earned = hero.findChild<NeonFigure*>("home-hero-earned");
        QVERIFY(earned);
        QVERIFY(earned->text().startsWith(QChar(0x2212)));  // the money text's minus
        QCOMPARE(earned->property("tone").toUInt(), uint(tone::red));
        auto* hold = hero.findChild<KitStat*>("home-hero-hold");
        QVERIFY(!hold->property("valueTone").isValid());  // 0 in hold: the default colour
        // A KitStat carries its caption as the accessible description. Its figure is the
        // accessible name, which is what skinsSummary reads.
        QCOMPARE(hold->accessibleDescription(), QString("В холде"));
        QCOMPARE(hero.findChild<KitStat*>("home-hero-potential")->accessibleDescription(), QString("Потенциал недели"));
        auto* report = hero.findChild<KitButton*>("home-hero-report");
        QCOMPARE(report->text(), QString("Подробный отчёт"));
        report->click();
        QCOMPARE(reports, 1);

        // The other side of both boundaries: a week of exactly 0 is already green, and 1 minor
        // unit in hold is enough to give that figure a tone of its own.
        o.profitPerWeekMinor = 0;
        o.inHoldMinor = 1;
        HomeHeroPanel positive(homePanelsAccounts(2, 2), o, {}, false);
        QCOMPARE(positive.findChild<NeonFigure*>("home-hero-earned")->property("tone").toUInt(), uint(tone::green));
        QVERIFY(positive.findChild<KitStat*>("home-hero-hold")->property("valueTone").isValid());
    }

    // At most four issues get a row and the button counts the rest: 5 issues leave 5 - 4 = 1, and
    // 7 leave 3. An empty `more` stands for no button.
    void attentionRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("more");
        QTest::newRow("one") << 1 << 1 << "";
        QTest::newRow("four") << 4 << 4 << "";
        QTest::newRow("five") << 5 << 4 << "Ещё 1";
        QTest::newRow("seven") << 7 << 4 << "Ещё 3";
    }
    void attentionRows() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QString, more);
        std::vector<HealthIssue> issues;
        // Only issue 0 is an error, so the colours also reveal the order: red must come first and
        // amber second.
        for (int i = 0; i < count; ++i) issues.push_back(homePanelsIssue(i, i == 0 ? "error" : "warn"));
        QStringList dismissed;
        int mores = 0;
        HomeAttentionList list(issues, true, [&](const HealthIssue& i) { dismissed << i.message(); }, [&] { ++mores; });
        const auto panels = list.findChildren<KitPanel*>("home-issue");
        QCOMPARE(panels.size(), rows);
        // The server's order; "error" red, any other severity amber.
        QCOMPARE(panels[0]->property("tone").toUInt(), uint(tone::red));
        // With a single issue there is no second panel to index.
        if (rows > 1) QCOMPARE(panels[1]->property("tone").toUInt(), uint(tone::yellow));
        // Rows come from the front of the list: with 7 issues the fourth and last row is "Проблема
        // 3", not "Проблема 6".
        QCOMPARE(panels.last()->findChild<QLabel*>("home-issue-message")->text(), QString("Проблема %1").arg(rows - 1));
        auto* close = panels[0]->findChild<IconButton*>("home-issue-dismiss");
        QCOMPARE(close->toolTip(), QString("Отметить прочитанным"));
        close->click();
        QCOMPARE(dismissed, QStringList{"Проблема 0"});
        auto* moreButton = list.findChild<KitButton*>("home-attention-more");
        // A missing button becomes a null QString, which compares equal to the "" in the table, so
        // one comparison covers both cases.
        QCOMPARE(moreButton ? moreButton->text() : QString(), more);
        if (moreButton) {
            moreButton->click();
            QCOMPARE(mores, 1);
        }
    }

    void attentionNotices() {
        // The list is empty here and in the next case, and the flag alone separates them: false
        // means the health is not known, true means it is known and there is nothing to report. An
        // empty list by itself must not be announced as good news.
        HomeAttentionList unknown({}, false, {}, {});
        QVERIFY(unknown.findChild<KitPanel*>("home-attention-unknown"));
        QVERIFY(!unknown.findChild<KitPanel*>("home-attention-clear"));
        HomeAttentionList clear({}, true, {}, {});
        QVERIFY(clear.findChild<KitPanel*>("home-attention-clear"));
        QStringList texts;
        for (auto* l : clear.findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("Проблем не найдено — бот работает сам"));
        QVERIFY(texts.contains("Всё идёт своим чередом — заходить сюда каждый день не нужно."));
        // A message that looks like markup is shown as written.
        Json o = Json::object();
        o["type"] = "x";
        o["severity"] = "error";
        o["message"] = "<b>жирный</b>";
        o["detectedAt"] = "2026-01-01T00:00:00Z";
        HomeAttentionList plain({HealthIssue::fromJson(o)}, true, {}, {});
        // A QLabel detects rich text by default and would render these tags as bold. The format
        // has to be set to plain text explicitly for the server's message to stay literal.
        QCOMPARE(plain.findChild<QLabel*>("home-issue-message")->textFormat(), Qt::PlainText);
    }

    void skinsSummary_data() {
        QTest::addColumn<bool>("hasBoard");
        QTest::addColumn<QStringList>("rows");  // listed:state
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("listedLabel");
        // Without a board the figures are dashes rather than zeros, and the caption drops its
        // count, so "not known" does not read as "nothing listed".
        QTest::newRow("no board") << false << QStringList{} << QStringList{"—", "—", "—"} << "Выставлено";
        QTest::newRow("none listed") << true << QStringList{"0:leading", "0:paused"} << QStringList{"0", "1", "0"}
                                     << "Выставлено · 0 скинов";
        // The values are listed, paused and worked, in that order. Listed adds up the copies, 3 +
        // 2 + 0 + 1 + 0 = 6, while the caption counts the rows that have any: 3, 2 and 1 make "3
        // скина". The row above shows that a leading skin with 0 listed is not counted as worked.
        QTest::newRow("mixed") << true << QStringList{"3:leading", "2:undercut", "0:stuck", "1:blocked", "0:paused"}
                               << QStringList{"6", "1", "3"} << "Выставлено · 3 скина";
    }
    void skinsSummary() {
        QFETCH(bool, hasBoard);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, values);
        QFETCH(QString, listedLabel);
        std::optional<SkinBoard> board;
        if (hasBoard) {
            Json b = Json::object();
            b["rows"] = Json::array();
            for (const QString& r : rows) {
                Json row = Json::object();
                // Every row has the same name on purpose of the count being per row: "mixed" still
                // expects 3 skins, so merging rows by name would break it.
                row["marketHashName"] = "AK-47 | Redline (Field-Tested)";
                // The text before the colon is the listed count and the text after it is the
                // state: "3:leading" becomes 3 and "leading".
                row["listed"] = r.section(':', 0, 0).toInt();
                row["state"] = r.section(':', 1).toStdString();
                b["rows"].push_back(row);
            }
            board = SkinBoard::fromJson(b);
        }
        int taps = 0;
        HomeSkinsSummary summary(board, [&] { ++taps; });
        QStringList shown;
        for (const char* n : {"home-skins-listed", "home-skins-paused", "home-skins-worked"})
            shown << summary.findChild<KitStat*>(n)->accessibleName();
        QCOMPARE(shown, values);
        QCOMPARE(summary.findChild<KitStat*>("home-skins-listed")->accessibleDescription(), listedLabel);
        auto* panel = summary.findChild<KitPanel*>("home-skins-summary");
        // The click is aimed at the panel's centre, so the summary is given a size and shown first
        // for the panel to have its real geometry.
        summary.resize(400, 100);
        summary.show();
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
        QCOMPARE(taps, 1);
    }

    void tilesInOrder_data() {
        QTest::addColumn<bool>("isOperator");
        QTest::addColumn<QString>("last");
        QTest::newRow("user") << false << "Комиссия сервиса";
        QTest::newRow("operator") << true << "Пользователи";
    }
    void tilesInOrder() {
        QFETCH(bool, isOperator);
        QFETCH(QString, last);
        Json u = test::userJson("u1");
        u["isOperator"] = isOperator;
        AuthState s;
        s.token = "tok";
        s.user = AppUser::fromJson(u);
        // The grid takes no role argument, so the signed-in user must be in place before it is
        // built; `isOperator` decides the tenth tile.
        holder<AuthController>().setState(s);
        QStringList opened;
        HomeSectionsGrid grid(_f->context(), 0, [&](const QString& id) { opened << id; });
        QStringList titles;
        // findChildren walks the object tree, so this compares the order of the children, not
        // their places on the screen. It also requires every KitPanel in the grid to be a tile.
        for (auto* tile : grid.findChildren<KitPanel*>()) titles << tile->accessibleName();
        const QStringList expected{"Аккаунты", "Балансы и вывод", "Вывод денег", "Арбитраж", "Арбитраж Steam",
                                   "Аналитика", "Сообщения", "Инструкция", "Мои устройства VPN", last};
        QCOMPARE(titles, expected);
        QVERIFY(!grid.findChild<KitBadge*>("home-tile-badge"));
        grid.resize(600, 400);
        grid.show();
        // The VPN tile is left out because it asks the server for a token and opens the browser,
        // which vpnTile covers. Ten tiles therefore report nine ids.
        for (auto* tile : grid.findChildren<KitPanel*>())
            if (tile->objectName() != "home-tile-vpn") QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        QCOMPARE(opened, (QStringList{"accounts", "balances", "withdraw", "buying", "steam", "analytics", "messages",
                                      "guide", isOperator ? "admin" : "fee"}));
        // Four unread messages give one badge in the whole grid, and it must sit on the messages
        // tile. The grid above, with 0, has none.
        HomeSectionsGrid unread(_f->context(), 4, {});
        QCOMPARE(unread.findChildren<KitBadge*>("home-tile-badge").size(), 1);
        QVERIFY(unread.findChild<KitPanel*>("home-tile-messages")->findChild<KitBadge*>("home-tile-badge"));
    }

    // The cabinet opens in the browser, signed on only when a token came.
    void vpnTile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("sso");
        QTest::newRow("token") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void vpnTile() {
        QFETCH(int, status);
        QFETCH(bool, sso);
        AuthState s;
        s.token = "tok";
        s.user = AppUser::fromJson(test::userJson("u1"));
        holder<AuthController>().setState(s);
        Json answer = Json::object();
        // The space and the slash show whether the token is escaped before it joins the fragment.
        // A slash is legal there and URL encoding alone would keep it, so the expected `%2F` needs
        // the token to be encoded on its own, giving `a%20b%2Fc`.
        answer["token"] = "a b/c";
        answer["expiresAt"] = "2030-01-01T00:00:00Z";
        _server->answerJson("POST", "/auth/vpn-token", status == 200 ? answer : test::errorJson("x"), status);
        QList<QUrl> urls;
        // Records the address instead of starting a browser; returning true reports that it
        // opened.
        SystemBrowser::setOpener([&](const QUrl& url) {
            urls << url;
            return true;
        });
        HomeSectionsGrid grid(_f->context(), 0, {});
        grid.resize(600, 400);
        grid.show();
        auto* vpn = grid.findChild<KitPanel*>("home-tile-vpn");
        QTest::mouseClick(vpn, Qt::LeftButton, {}, vpn->rect().center());
        // The address is opened only after the token request has been answered, so the event loop
        // has to run until then.
        QTRY_COMPARE(urls.size(), 1);
        const QString fragment = urls[0].fragment(QUrl::FullyEncoded);
        // Both rows must reach the devices page: a refused token costs the user the automatic
        // sign-on, not the cabinet.
        QVERIFY2(fragment.startsWith("go=devices"), qPrintable(fragment));
        QCOMPARE(fragment.contains("&sso="), sso);
        if (sso) QVERIFY2(fragment.endsWith("&sso=a%20b%2Fc"), qPrintable(fragment));
    }

    // No browser takes the cabinet: the user is told so in his language, with the address to
    // copy; the one-time sign-on token is neither shown nor copied.
    void vpnWithoutABrowserSaysSo_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("copy");
        QTest::newRow("ru") << "ru" << "Браузер не открылся. Откройте кабинет VPN сами: " << "Копировать";
        QTest::newRow("en") << "en" << "The browser did not open. Open the VPN cabinet yourself: " << "Copy";
    }
    void vpnWithoutABrowserSaysSo() {
        QFETCH(QString, lang);
        QFETCH(QString, said);
        QFETCH(QString, copy);
        AppLocalizations::setCurrentLanguage(lang);
        AuthState s;
        s.token = "tok";
        s.user = AppUser::fromJson(test::userJson("u1"));
        holder<AuthController>().setState(s);
        Json answer = Json::object();
        // A distinctive value, so that a leak into the notice can be found by a plain search.
        answer["token"] = "secret-sso";
        answer["expiresAt"] = "2030-01-01T00:00:00Z";
        _server->answerJson("POST", "/auth/vpn-token", answer);
        int tries = 0;
        // Returning false plays a system where no browser takes the address, and the counter shows
        // that it was tried once.
        SystemBrowser::setOpener([&](const QUrl&) {
            ++tries;
            return false;
        });
        QWidget window;
        window.resize(800, 600);
        OverlayHost::set(&window);
        // The window is the parent and deletes the grid, so there is no delete here.
        auto* grid = new HomeSectionsGrid(_f->context(), 0, {}, &window);
        grid->resize(600, 400);
        window.show();
        auto* vpn = grid->findChild<KitPanel*>("home-tile-vpn");
        QTest::mouseClick(vpn, Qt::LeftButton, {}, vpn->rect().center());
        QTRY_VERIFY(!Notices::currentText().isEmpty());
        QCOMPARE(tries, 1);
        // The expected address is built without a token. Comparing the whole notice and the whole
        // clipboard with it leaves no room for a sign-on part.
        const QString address = vpnCabinetUri(std::nullopt).toString();
        QCOMPARE(Notices::currentText(), said + address);
        QVERIFY(!Notices::currentText().contains("secret-sso"));
        QPushButton* action = nullptr;
        for (auto* p : window.findChildren<QPushButton*>())
            if (p->text() == copy) action = p;
        QVERIFY(action);
        // Both language rows copy the same address, so without clearing, the text left by the
        // first could let the second pass with a button that does nothing.
        QGuiApplication::clipboard()->clear();
        action->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), address);
        Notices::hide();
        // The host points at a window that lives on this function's stack, so the pointer is
        // dropped before the window is destroyed.
        OverlayHost::set(nullptr);
    }

    // A narrow tile keeps its whole title on two lines instead of cutting it.
    void vpnTitleIsNotCut_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("width");
        QTest::newRow("ru 420") << "ru" << 388;
        QTest::newRow("ru wide") << "ru" << 900;
        QTest::newRow("en 420") << "en" << 388;
    }
    void vpnTitleIsNotCut() {
        QFETCH(QString, lang);
        QFETCH(int, width);
        AppLocalizations::setCurrentLanguage(lang);
        HomeSectionsGrid grid(_f->context(), 0, {});
        grid.resize(width, 600);
        grid.show();
        // The titles get their final widths and heights from the layout, so nothing is measured
        // until the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        for (auto* title : grid.findChildren<ClampedText*>("home-tile-title")) {
            const QStringList lines = title->linesAt(title->width());
            // Joining the wrapped lines with spaces must give back the full title, so an elided or
            // dropped word shows up as a difference.
            QVERIFY2(lines.join(u' ') == title->text(), qPrintable(lines.join(u'|') + " ≠ " + title->text()));
            // The right lines are not enough: a label lower than its wrapped text needs would
            // still clip the second one.
            QVERIFY(title->height() >= title->heightForWidth(title->width()));
        }
        // The loop checks nothing when no title is found, so this keeps a renamed or missing label
        // from passing unnoticed.
        QVERIFY(!grid.findChildren<ClampedText*>("home-tile-title").isEmpty());
    }
};

QUANDREL_TEST(TstHomePanels);
#include "tst_home_panels.moc"
