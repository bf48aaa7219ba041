// The conversation's cards: what a step's address opens, and the sign a card shows.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "platform/system_browser.h"
#include "scope_fixture.h"
#include "shell/cards/chart_view.h"
#include "shell/cards/plan_runner.h"
#include "shell/chat/current/oracle_view.h"
#include "test_registry.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/neon_glyph.h"

using namespace quandrel;

namespace {

// A view over a thread holding one card.
struct OracleCardFixture {
    // Members are destroyed in reverse order, so the view goes before the thread it holds a
    // pointer to, and the scope outlives both. Keep this order when adding members.
    test::ScopeFixture f;
    OracleThread thread;
    std::unique_ptr<OracleView> view;
    OracleEntryPtr entry;

    // The entry is in the thread before the view is built, so the view starts with the card
    // already there. Showing the view and running the event loop once lets the tests look at
    // visibility and sizes right after construction.
    OracleCardFixture(IntentAnswer card, OracleView::Actions actions, QList<ShellApp> sections = {}) {
        entry = OracleEntry::answer(std::move(card));
        thread.append(entry);
        view = std::make_unique<OracleView>(nullptr, std::move(sections), &thread, std::nullopt, std::move(actions));
        view->resize(800, 600);
        view->show();
        QCoreApplication::processEvents();
    }
    // Looks the widget up by entry on each call. The tests check the result for null before
    // searching inside it.
    [[nodiscard]] QWidget* card() const { return view->entryWidget(entry); }
};

// The title is needed for the card to be drawn at all, since a card without a title or lines stays
// hidden. The address is the step's only target, so whether a button appears depends on the
// address alone.
IntentAnswer urlCard(const QString& url) {
    IntentAnswer card;
    card.title = QStringLiteral("Страница");
    IntentStep step;
    step.label = QStringLiteral("Открыть");
    step.url = url;
    card.steps.append(step);
    return card;
}

}  // namespace

// Most checks come in pairs: a slot ending in _data fills a table, and QtTest runs the slot of the
// same name once for each row. Widgets are found by object name, so renaming one in the view
// breaks the lookups here.
class TstOracleView final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each row as well as before each plain test, so no case depends on the language
    // an earlier one left behind.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }
    // The opener set by stepAddressOpens captures that test's local lists by reference. It has to
    // be dropped after each row, also when a failed check returned early, or a later call would
    // write to lists that are gone.
    void cleanup() { SystemBrowser::setOpener({}); }

    // The wanted columns count attempts, not successes: wantInApp is true as soon as the in-app
    // browser is asked, even if it refuses.
    void stepAddressOpens_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("hasInApp");
        QTest::addColumn<bool>("inAppOpens");
        QTest::addColumn<bool>("wantInApp");
        QTest::addColumn<bool>("wantSystem");
        QTest::newRow("known host, in-app browser") << "https://market.csgo.com/item/1" << true << true << true << false;
        QTest::newRow("known sub-domain") << "https://www.lis-skins.com/ru/" << true << true << true << false;
        // With no in-app browser the inAppOpens column is not used, and a known host goes straight
        // to the system browser.
        QTest::newRow("known host, no in-app browser") << "https://market.csgo.com/item/1" << false << false << false << true;
        // Both are wanted here: the in-app browser is asked first and returns false, then the same
        // address is handed to the system browser.
        QTest::newRow("known host, in-app refuses") << "https://tradeit.gg/" << true << false << true << true;
        QTest::newRow("other host") << "https://example.org/page" << true << true << false << true;
        // The known name appears inside this host, but the host ends in example.org, so it must
        // count as another host and open outside.
        QTest::newRow("look-alike host") << "https://evilmarket.csgo.com.example.org/" << true << true << false << true;
        QTest::newRow("plain http") << "http://example.org/" << true << true << false << true;
        QTest::newRow("file") << "file:///etc/passwd" << true << true << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << true << true << false << false;
        QTest::newRow("custom scheme") << "steam://run/730" << true << true << false << false;
        // The scheme is accepted elsewhere in the table, but the host part between the slashes is
        // empty, which alone is enough to refuse the address.
        QTest::newRow("no host") << "https:///nothing" << true << true << false << false;
        QTest::newRow("empty") << "" << true << true << false << false;
    }
    void stepAddressOpens() {
        QFETCH(QString, url);
        QFETCH(bool, hasInApp);
        QFETCH(bool, inAppOpens);
        QFETCH(bool, wantInApp);
        QFETCH(bool, wantSystem);
        // Declared before the fixture so that they outlive the view, whose actions write to them
        // by reference.
        QList<QUrl> system, inApp;
        // Records the address instead of starting a real browser, and returns true to report it as
        // opened.
        SystemBrowser::setOpener([&](const QUrl& u) {
            system.append(u);
            return true;
        });
        OracleView::Actions actions;
        // Leaving the callback empty is how a row says that there is no in-app browser.
        if (hasInApp) {
            actions.openInApp = [&](const QUrl& u) {
                inApp.append(u);
                return inAppOpens;
            };
        }
        OracleCardFixture fx(urlCard(url), std::move(actions));
        QVERIFY(fx.card());
        auto* step = fx.card()->findChild<QPushButton*>(QStringLiteral("oracle-step"));
        // An address that opens nowhere gets no button.
        QCOMPARE(step != nullptr, wantInApp || wantSystem);
        // Rows that want neither browser end here, as there is nothing to click.
        if (!step) return;
        step->click();
        // Exact counts also catch an address that is opened twice or sent to both browsers without
        // a refusal.
        QCOMPARE(inApp.size(), wantInApp ? 1 : 0);
        QCOMPARE(system.size(), wantSystem ? 1 : 0);
        // The guards matter because first() must not be called on an empty list.
        if (wantInApp) QCOMPARE(inApp.first(), QUrl(url));
        if (wantSystem) QCOMPARE(system.first(), QUrl(url));
    }

    // Only the steps the conversation can carry out get a button: a chart, a plan, a ready answer
    // or a task it has no handler for show none, and neither does a step whose action is missing.
    void stepsWithoutHandlerAreNotShown_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withActions");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sales chart") << "chart" << true << false;
        QTest::newRow("plan") << "plan" << true << false;
        QTest::newRow("ready answer") << "answer" << true << false;
        QTest::newRow("task") << "run" << true << false;
        QTest::newRow("label only") << "nothing" << true << false;
        QTest::newRow("section") << "open" << true << true;
        QTest::newRow("section, no opener") << "open" << false << false;
        QTest::newRow("question") << "ask" << true << true;
        QTest::newRow("question, no asker") << "ask" << false << false;
        QTest::newRow("command") << "action" << true << true;
        QTest::newRow("command, no runner") << "action" << false << false;
    }
    // Each kind fills one target of an otherwise bare step, so a button can only come from that
    // target. The kind "nothing" matches no branch and leaves just the label.
    void stepsWithoutHandlerAreNotShown() {
        QFETCH(QString, kind);
        QFETCH(bool, withActions);
        QFETCH(bool, shown);
        IntentStep step;
        step.label = QStringLiteral("Кнопка");
        if (kind == QLatin1String("chart")) step.chart = QStringLiteral("AWP | Asiimov (Field-Tested)");
        // The button is never clicked in this test, so it matters only that the target is set, not
        // what the coroutine gives back.
        if (kind == QLatin1String("plan")) step.plan = [](PlanRunner) -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
        if (kind == QLatin1String("answer")) step.answer = std::make_shared<const IntentAnswer>();
        if (kind == QLatin1String("run")) step.run = []() -> QCoro::Task<QString> { co_return QString(); };
        if (kind == QLatin1String("open")) step.open = QStringLiteral("report");
        if (kind == QLatin1String("ask")) step.ask = QStringLiteral("продажи за неделю");
        if (kind == QLatin1String("action")) step.action = StepAction::parse(QStringLiteral("startAll"));
        IntentAnswer card;
        card.title = QStringLiteral("Карточка");
        card.steps.append(step);
        OracleView::Actions actions;
        // Without these callbacks the step keeps its target but nobody can carry it out: "open"
        // gives one button with them and none without.
        if (withActions) {
            actions.openSection = [](const QString&) {};
            actions.ask = [](const QString&) {};
            actions.command = [](StepAction) -> QCoro::Task<> { co_return; };
        }
        OracleCardFixture fx(card, std::move(actions));
        QVERIFY(fx.card());
        QCOMPARE(fx.card()->findChildren<QPushButton*>(QStringLiteral("oracle-step")).size(), shown ? 1 : 0);
    }

    // A card with neither a title nor a line is never drawn.
    void emptyCardIsNotDrawn() {
        IntentAnswer empty;
        // A section and a glyph are set on purpose, to show that they do not count as content.
        empty.section = QStringLiteral("portfolio");
        empty.glyph = QStringLiteral("overview");
        OracleCardFixture fx(empty, {});
        // The entry still has its widget; it is only hidden, and no card is found anywhere in the
        // view.
        QVERIFY(fx.card());
        QVERIFY(!fx.card()->isVisible());
        QCOMPARE(fx.view->findChildren<QWidget*>(QStringLiteral("oracle-card")).size(), 0);
    }

    // A card that settles taller than its waiting form is still shown whole at the end of the view.
    void settledCardStaysInView() {
        IntentAnswer first;
        first.title = QStringLiteral("Первая");
        OracleCardFixture fx(first, {});
        // A low view and thirty earlier cards make the content taller than the window, so that
        // there is something to scroll.
        fx.view->resize(800, 320);
        for (int i = 0; i < 30; ++i) {
            IntentAnswer earlier;
            earlier.title = QStringLiteral("Ответ %1").arg(i);
            fx.thread.append(OracleEntry::answer(earlier));
        }
        // An empty answer marked as pending is the waiting form, which is later settled in place
        // through the same entry.
        const OracleEntryPtr waiting = OracleEntry::answer(IntentAnswer{});
        waiting->setPending(true);
        fx.thread.append(waiting);
        fx.thread.notifyChanged();
        auto* scroll = fx.view->findChild<QScrollArea*>(QStringLiteral("oracle-entries"));
        QVERIFY(scroll);
        QScrollBar* bar = scroll->verticalScrollBar();
        // The range must be real first: with a maximum of zero, the value would equal it without
        // any scrolling.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        IntentAnswer tall;
        tall.title = QStringLiteral("Готово");
        for (int i = 0; i < 20; ++i) tall.lines.append(QStringLiteral("Строка ответа %1").arg(i));
        // Taken before the answer settles, as the mark against which the growth is measured.
        const int before = bar->maximum();
        // The answer and the flag are both changed before the thread announces it, so that
        // notification finds the card settled.
        waiting->setAnswer(tall);
        waiting->setPending(false);
        fx.thread.notifyChanged();
        // Waits until the taller card has been laid out. Comparing at once could pass against the
        // old end of the range.
        QTRY_VERIFY(bar->maximum() > before);
        QCoreApplication::processEvents();
        QTRY_COMPARE(bar->value(), bar->maximum());
    }

    // A chart line is drawn as a chart, not as its caption; the lines around it stay text.
    void chartLineIsDrawn() {
        IntentAnswer card;
        card.title = QStringLiteral("История цены");
        card.lines.append(QStringLiteral("До"));
        // The chart sits between two text lines, so three lines must give one chart and two text
        // widgets, and the points must arrive unchanged and in order.
        card.lines.append(ChartLine{{100, 120, 90, 130}, QStringLiteral("Цена за месяц"), false, {}});
        card.lines.append(QStringLiteral("После"));
        OracleCardFixture fx(card, {});
        QVERIFY(fx.card());
        const auto charts = fx.card()->findChildren<AnswerChart*>();
        QCOMPARE(charts.size(), 1);
        QCOMPARE(charts.first()->line().points, (QList<double>{100, 120, 90, 130}));
        // A chart widget without height would exist but show nothing.
        QVERIFY(charts.first()->height() > 0);
        QCOMPARE(fx.card()->findChildren<QWidget*>(QStringLiteral("oracle-card-line")).size(), 2);
    }

    // A card's sign is its glyph's neon sign even when the view knows no sections; a glyph
    // without a sign shows the section's icon.
    void cardSign_data() {
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<bool>("withSections");
        QTest::addColumn<bool>("wantNeon");
        QTest::addColumn<QString>("want");  // the sign's id or the icon's name
        QTest::newRow("sign, no sections") << "buying" << false << true << QString("buying");
        QTest::newRow("sign, sections") << "overview" << true << true << QString("overview");
        // The glyph "shop" has no sign of its own, so the section with that id is looked up and
        // its glyph "skins" gives the sign.
        QTest::newRow("no sign, its section's sign") << "shop" << true << true << QString("skins");
        QTest::newRow("no sign, its section's icon") << "cart" << true << false << "shopping_cart";
        // The same glyph as two rows above, but with no sections to look in, so the fallback icon
        // is left.
        QTest::newRow("no sign, no section") << "shop" << false << false << "help_outline";
        QTest::newRow("empty glyph") << "" << true << false << "help_outline";
    }
    void cardSign() {
        QFETCH(QString, glyph);
        QFETCH(bool, withSections);
        QFETCH(bool, wantNeon);
        QFETCH(QString, want);
        IntentAnswer card;
        card.title = QStringLiteral("Карточка");
        card.glyph = glyph;
        QList<ShellApp> sections;
        if (withSections) {
            ShellApp shop;
            shop.id = QStringLiteral("shop");
            shop.icon = QStringLiteral("storefront");
            shop.glyph = QStringLiteral("skins");
            sections.append(shop);
            ShellApp cart;
            // No glyph is set on this section, which makes the card fall through to its icon.
            cart.id = QStringLiteral("cart");
            cart.icon = QStringLiteral("shopping_cart");
            sections.append(cart);
        }
        OracleCardFixture fx(card, {}, sections);
        QVERIFY(fx.card());
        QWidget* sign = fx.card()->findChild<QWidget*>(QStringLiteral("oracle-card-sign"));
        QVERIFY(sign);
        // The neon sign and the plain icon share one object name, so the cast tells which of them
        // was built.
        auto* neon = qobject_cast<NeonGlyph*>(sign);
        QCOMPARE(neon != nullptr, wantNeon);
        if (neon) {
            QCOMPARE(neon->glyph(), want);
            // The id only repeats what was asked for; this checks that there is an outline behind
            // it.
            QVERIFY(neon->hasPath());
            return;
        }
        auto* icon = qobject_cast<IconView*>(sign);
        QVERIFY(icon);
        QCOMPARE(icon->iconName(), want);
    }
};

QUANDREL_TEST(TstOracleView);
#include "tst_oracle_view.moc"
