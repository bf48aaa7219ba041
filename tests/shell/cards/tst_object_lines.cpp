// The object lines: which kind and text each section's line carries, the panel a registered
// object builds inside its scope with the line's settings, the section's own page with its
// preset while no object has the kind, and the ids that give no line.
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "objects/framework/desk_object.h"
#include "panel_stand_ins.h"
#include "rest_fixture.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"
#include "scope_fixture.h"
#include "shell/cards/object_lines.h"
#include "shell/core/object_panels.h"
#include "widgets/kit/page_glass.h"
#include "theme/app_theme.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"

using namespace quandrel;

namespace {

// Decodes the literal's bytes as UTF-8, so the Cyrillic expectations below compare equal to the
// titles only while the compiler keeps narrow literals in UTF-8.
QString linesU8(const char* text) { return QString::fromUtf8(text); }

// What the registered test panels were asked with, in order.
QList<ObjectPanelAsk>& asks() {
    // One list for the whole process, made on the first call. It outlives every test, so init()
    // has to empty it before a test may count on its size.
    static QList<ObjectPanelAsk> list;
    return list;
}

// The deals preset each ask's context held while the panel was built (the context is the line's
// own and may be gone once the line is).
QList<std::optional<DealQuery>>& askedDeals() {
    // Runs parallel to asks(): recordingPanel appends to both in the same call, so an index means
    // the same build in either list.
    static QList<std::optional<DealQuery>> list;
    return list;
}

// Stands in for a real panel builder. The object name "panel-" plus the kind is the mark by which
// the tests tell a recorded panel from a section's page, so a change to the prefix must reach
// those checks too; for "deals" it gives "panel-deals". The widget has no parent here, so the
// caller takes it over.
QWidget* recordingPanel(const ObjectPanelAsk& ask) {
    asks().append(ask);
    // The preset is read now and stored by value, because the ask kept in asks() holds only a
    // pointer to its context. An ask without a context and a context without a preset both record
    // nullopt.
    askedDeals().append(ask.context ? ask.context->get<ArbitragePreset>().value() : std::nullopt);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("panel-") + ask.kind);
    return w;
}

}  // namespace

class TstObjectLines final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;
    // Kinds this suite gives an object of its own; the others stay on their section pages.
    const test::PanelStandIns _panels = test::standInPanels({"deals", "sales", "team-task"}, recordingPanel);

private Q_SLOTS:
    // Qt Test calls this before every data row as well as before every plain test. The recorded
    // lists are static and would otherwise carry asks over, which would break the checks on an
    // exact number of asks.
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        asks().clear();
        askedDeals().clear();
    }
    // Runs after the test body has returned, also after a failed check. Widgets held by a body's
    // local unique_ptr are therefore destroyed before the scope they were built from.
    void cleanup() { _scope.reset(); }

    // An empty kind means that no line is expected; the text column is not looked at in such a
    // row. Several ids may share a kind: "sales" and "analytics" both give "sales" but differ in
    // text, while "report" and "summary" agree in both.
    void tradingLines_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("buying") << "buying" << "deals" << linesU8("Сделки — список «Арбитража»");
        QTest::newRow("steam") << "steam" << "steam" << linesU8("Арбитраж через Steam: лис → Steam → Steam → маркет");
        QTest::newRow("sales") << "sales" << "sales" << linesU8("Продажи за 7 дней");
        QTest::newRow("analytics") << "analytics" << "sales" << linesU8("Аналитика: продажи за 30 дней и отчёты");
        QTest::newRow("performance") << "performance" << "performance" << linesU8("Доходность за 30 дней");
        QTest::newRow("report") << "report" << "summary" << linesU8("Сводка: прибыль, холд и тихие потери");
        QTest::newRow("summary") << "summary" << "summary" << linesU8("Сводка: прибыль, холд и тихие потери");
        QTest::newRow("business") << "business" << "business" << linesU8("Бизнес за 30 дней");
        QTest::newRow("skins") << "skins" << "skins" << linesU8("Скины на продаже");
        QTest::newRow("portfolio") << "portfolio" << "portfolio" << linesU8("Портфель");
        QTest::newRow("overview") << "overview" << "overview" << linesU8("Обзор");
        QTest::newRow("selling-health") << "selling-health" << "selling-health"
                                        << linesU8("Здоровье продаж: стратегии, бенчмарк, залежалось, когда продаём, разница цен");
        QTest::newRow("crafts") << "crafts" << "crafts" << linesU8("Крафты: какие контракты выгодно крафтить");
        QTest::newRow("accounts is no trading line") << "accounts" << "" << "";
        QTest::newRow("unknown") << "nowhere" << "" << "";
    }
    void tradingLines() {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const std::optional<InlineViewLine> line = tradingViewFor(id, nullptr, _scope->context());
        // Compares presence with expectation in both directions: "nowhere" has an empty kind and
        // must give nullopt, "buying" has "deals" and must give a line. The early return then
        // keeps the checks below from reading an empty optional.
        QCOMPARE(line.has_value(), !kind.isEmpty());
        if (!line) return;
        QCOMPARE(line->id, kind);
        QCOMPARE(line->title, text);
        // Only checks that a builder is set; nothing is built in this test.
        QVERIFY(line->build);
    }

    void deskObjects_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        QTest::newRow("balances") << "balances" << "money";
        QTest::newRow("withdraw") << "withdraw" << "money";
        QTest::newRow("accounts") << "accounts" << "accounts";
        // For these ids the kind is the id itself, so one literal fills both columns. The rows
        // above are written out because "balances" and "withdraw" share the kind "money".
        for (const char* id : {"deposits", "fee", "health", "settings", "notifications", "messages", "support", "guide",
                               "vpn", "team", "admin", "markets"}) {
            QTest::newRow(id) << id << id;
        }
        // The trading and desk lookups are separate: "buying" gives a line from tradingViewFor but
        // must give none here.
        QTest::newRow("buying is a trading line") << "buying" << "";
        QTest::newRow("unknown") << "nowhere" << "";
    }
    void deskObjects() {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        const std::optional<InlineViewLine> line = deskObjectFor(id, nullptr, _scope->context());
        QCOMPARE(line.has_value(), !kind.isEmpty());
        if (line) QCOMPARE(line->id, kind);
    }

    // One account a line: its label and whether it trades, in the list's order.
    void accountsText() {
        test::RestFixture::prepareOnce();
        test::RestFixture rest;
        rest.fresh();
        // Each call parses a fresh body and then sets the three fields the test varies, so the
        // accounts differ in nothing but id, label and running state.
        const auto account = [](const char* id, const char* label, bool running) {
            Json a = Json::parse(R"({"currency":"RUB","useLegacyPing":true,"createdAt":"2026-09-14T12:40:00Z"})");
            a["id"] = id;
            a["label"] = label;
            a["running"] = running;
            return a;
        };
        Json list = Json::object();
        list["accounts"] = Json::array({account("a1", "Склад кейсов", true), account("a2", "Новый", false)});
        rest.server->answerJson("GET", "/accounts", list);
        // The stub's answer, its address and the signed-in user are all in place before load() is
        // called, since the load depends on them.
        _scope->scope->get<ServerUrlHolder>().set(rest.server->baseUrl());
        test::signInAs(QStringLiteral("u1"));
        // Waits for the asynchronous load to finish, so the state read below is the loaded one.
        QVERIFY(test::settle(_scope->scope->get<AccountsHolder>().controller().load()).ok());
        const AccountsState& state = _scope->scope->get<AccountsHolder>().state();
        // value_or keeps the failure message a valid expression when there is no error to read.
        QVERIFY2(!state.error, qPrintable(state.error.value_or(QString())));
        QCOMPARE(int(state.accounts.size()), 2);
        // The line is made after the load because its text comes from the accounts held at that
        // moment. The running account "a1" reads "торгует", the stopped "a2" reads "остановлен",
        // and a newline joins them without one at the end.
        const std::optional<InlineViewLine> line = deskObjectFor(QStringLiteral("accounts"), nullptr, _scope->context());
        QCOMPARE(line->title, linesU8("Склад кейсов: торгует\nНовый: остановлен"));
        rest.done();
    }

    void balancesText() {
        QCOMPARE(deskObjectFor(QStringLiteral("balances"), nullptr, _scope->context())->title,
                 linesU8("Балансы аккаунтов"));
    }

    // The buying section's list: the best five by default; a query given is passed whole.
    void dealsGetTheirQuery() {
        // No query is passed here, which is what selects the default checked below.
        const std::optional<InlineViewLine> line = tradingViewFor(QStringLiteral("buying"), nullptr, _scope->context());
        std::unique_ptr<QWidget> built(line->build());
        QVERIFY(built);
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->kind(), QStringLiteral("deals"));
        QCOMPARE(scope->panel()->objectName(), QStringLiteral("panel-deals"));
        // The lookup also works the other way: starting from the panel, ObjectScope::of must
        // arrive at the very scope that build() returned.
        QCOMPARE(ObjectScope::of(scope->panel()), scope);
        QCOMPARE(asks().size(), 1);
        // The "first" setting travels in the ask's args and is separate from the query's count:
        // here it is 8 while the preset's count is 5.
        QCOMPARE(asks().first().args.value(QStringLiteral("first")).toInt(), 8);
        DealQuery best;
        best.sort = QStringLiteral("best");
        best.count = 5;
        QCOMPARE(askedDeals().first(), std::optional<DealQuery>(best));
        // The count of 12 must arrive unchanged, not cut to the default 5, and the kind must
        // arrive with it.
        DealQuery knives;
        knives.kind = QStringLiteral("knife");
        knives.count = 12;
        // A second build appends to the recorded lists, which is why the check below reads last()
        // where the one above read first().
        std::unique_ptr<QWidget> again(
            tradingViewFor(QStringLiteral("buying"), nullptr, _scope->context(), knives)->build());
        QCOMPARE(askedDeals().last(), std::optional<DealQuery>(knives));
    }

    // A kind this program's test panels do not record: the panel stands inside the same scope,
    // with the preset set before the panel or page reads it.
    void sectionPageWithoutObject() {
        const WithdrawAmount sum{QStringLiteral("RUB"), 500000};
        const std::optional<InlineViewLine> line =
            deskObjectFor(QStringLiteral("withdraw"), nullptr, _scope->context(), sum);
        std::unique_ptr<QWidget> built(line->build());
        auto* scope = qobject_cast<ObjectScope*>(built.get());
        QVERIFY(scope);
        QCOMPARE(scope->kind(), QStringLiteral("money"));
        QVERIFY(scope->panel());
        // Together with the empty asks() below, this shows that recordingPanel did not make the
        // panel: "money" is not among the kinds registered in _panels.
        QVERIFY(!scope->panel()->objectName().startsWith(QStringLiteral("panel-")));
        QVERIFY(asks().isEmpty());
        // The sum is read back through the fixture's own context, so passing it to deskObjectFor
        // must reach the WithdrawPreset seen there.
        QCOMPARE(_scope->context().get<WithdrawPreset>().value(), std::optional<WithdrawAmount>(sum));
    }

    // A section's page stands in a card with a window's room, never as a strip of its own hint.
    void sectionPageTakesRoom() {
        // The section's page stands in while the kind has no panel of its own.
        const ObjectPanels::Override noPanel(QStringLiteral("deposits"), [](const ObjectPanelAsk&) -> QWidget* { return nullptr; });
        const std::optional<InlineViewLine> line = deskObjectFor(QStringLiteral("deposits"), nullptr, _scope->context());
        QVERIFY(line);
        QWidget card;
        auto* column = new QVBoxLayout(&card);
        // The layout gives the built widget to the card as its parent, so the card deletes it and
        // no unique_ptr is needed.
        column->addWidget(line->build());
        // The stretch takes up spare height, so the page cannot pass the height check merely by
        // being the only item that fills the column.
        column->addStretch(1);
        card.resize(800, 200);
        card.show();
        auto* scope = card.findChild<ObjectScope*>();
        QVERIFY(scope && scope->panel());
        QVERIFY(!scope->panel()->objectName().startsWith(QStringLiteral("panel-")));
        // Layout after show() may need the event loop, so the height is polled until it is reached
        // or the time runs out.
        QTRY_VERIFY(scope->panel()->height() >= kPageInCardHeight);
        // The page reads in either look on the desk's dark card: it takes the look's own ink,
        // and a look switched while it is shown reaches it.
        auto* glass = qobject_cast<PageGlass*>(scope->panel());
        QVERIFY(glass && glass->page());
        // Remembered so that the last line can put back the look that was current at the start.
        const bool wasDark = AppTheme::current().isDark;
        // Light, dark, light gives a switch in each direction whichever look was on at the start.
        // The look is applied to the card while the palette is read from the page within, so the
        // change has to travel down through the glass.
        for (const AppTheme* look : {&AppTheme::light(), &AppTheme::dark(), &AppTheme::light()}) {
            look->applyTo(&card);
            QCOMPARE(glass->page()->palette().color(QPalette::WindowText), look->palette().color(QPalette::WindowText));
        }
        (wasDark ? AppTheme::dark() : AppTheme::light()).applyTo(&card);
    }

    void settingsReachThePanel() {
        // Making the line is not enough: the ask is recorded only when build() runs. The two
        // builds here account for the two asks, and the title and id checks at the end build
        // nothing.
        std::unique_ptr<QWidget> sales(salesView(nullptr, _scope->context(), 30, linesU8("Продажи за 30 дней")).build());
        std::unique_ptr<QWidget> task(teamTaskView(nullptr, _scope->context(), 12).build());
        QCOMPARE(asks().size(), 2);
        QCOMPARE(asks()[0].kind, QStringLiteral("sales"));
        QCOMPARE(asks()[0].args.value(QStringLiteral("days")).toInt(), 30);
        QCOMPARE(asks()[1].kind, QStringLiteral("team-task"));
        QCOMPARE(asks()[1].args.value(QStringLiteral("number")).toLongLong(), 12);
        QCOMPARE(teamTaskView(nullptr, _scope->context(), 12).title, linesU8("Задача №12"));
        QCOMPARE(teamProposalView(nullptr, _scope->context(), 4).title, linesU8("Предложение №4"));
        QCOMPARE(teamProposalView(nullptr, _scope->context(), 4).id, QStringLiteral("team-proposal"));
    }

    // An empty search gives the general text; a search such as "redline" replaces it with "Скины:
    // " followed by the search itself.
    void skinsText_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("text");
        QTest::newRow("no search") << "" << linesU8("Скины на продаже");
        QTest::newRow("search") << "redline" << linesU8("Скины: redline");
    }
    void skinsText() {
        QFETCH(QString, search);
        QFETCH(QString, text);
        QCOMPARE(skinsView(nullptr, _scope->context(), QStringLiteral("all"), search).title, text);
    }

    void pendingSectionObject() {
        QVERIFY(ObjectPanels::has(PendingSectionObject::kKind));
        ObjectPanelAsk ask;
        ask.kind = PendingSectionObject::kKind;
        ask.args = {{QStringLiteral("section"), QStringLiteral("fee")}, {QStringLiteral("title"), linesU8("Комиссия")}};
        // Built straight from the registry, with no line or scope around it, so the args alone
        // carry the section id and the title.
        std::unique_ptr<QWidget> w(ObjectPanels::build(ask));
        auto* pending = qobject_cast<PendingSectionObject*>(w.get());
        QVERIFY(pending);
        QCOMPARE(pending->sectionId(), QStringLiteral("fee"));
        // The conversation's own pending panel, about the section named.
        QVERIFY(pending->panel());
        QCOMPARE(pending->panel()->objectName(), QStringLiteral("section-pending"));
        // The note names the section by the title passed in args, put in quotes: "Комиссия" gives
        // a text that starts with «Комиссия».
        auto* note = pending->panel()->findChild<ClampedText*>();
        QVERIFY(note);
        QVERIFY(note->text().startsWith(linesU8("«Комиссия»")));
        // One kind, one builder: a second registration is refused.
        QVERIFY(!ObjectPanels::add(PendingSectionObject::kKind, recordingPanel));
    }

    // An action without a run is shown, disabled.
    void objectActions() {
        // The action captures the counter by reference, so the counter is declared before the view
        // and outlives it.
        int runs = 0;
        DeskObject object;
        object.kind = QStringLiteral("test");
        object.primary = ObjAct{linesU8("Вывести"), QStringLiteral("payments"), [&runs] { ++runs; }, false,
                                QStringLiteral("obj-withdraw"), QString()};
        // The empty callback is what makes this act report enabled() as false; it still counts as
        // an entry.
        object.more = {ObjAct{linesU8("Позже"), QString(), {}, false, QStringLiteral("obj-later"), QString()}};
        DeskObjectView view(object);
        // The primary button carries the name given in its own act, while the button for the rest
        // has the fixed name "obj-more"; the name "obj-later" belongs to the act behind it.
        auto* primary = view.findChild<ObjPrimary*>(QStringLiteral("obj-withdraw"));
        auto* more = view.findChild<ObjMore*>(QStringLiteral("obj-more"));
        QVERIFY(primary && more);
        QCOMPARE(more->acts().size(), 1);
        QVERIFY(!more->acts().first().enabled());
        // The number in the tip follows the size of object.more, here one, and counts the disabled
        // act too.
        QCOMPARE(more->toolTip(), linesU8("Ещё 1"));
        // The click is delivered synchronously, so the counter can be compared on the next line
        // without waiting.
        QTest::mouseClick(primary, Qt::LeftButton);
        QCOMPARE(runs, 1);
    }
};

QUANDREL_TEST(TstObjectLines);
#include "tst_object_lines.moc"
