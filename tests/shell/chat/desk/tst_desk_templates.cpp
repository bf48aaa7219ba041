// The question templates: the catalogue's questions, defaults and offers, and the panel's
// sections, pins, blanks, keys and placement.
#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/paced_animation.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "services/last_figures.h"
#include "shell/chat/desk/desk_templates.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The id has to be in the catalogue. An unknown one stops at the assert, in builds that keep
// asserts, so callers make no check of their own.
const DeskTemplate& tplOf(const char* id) {
    const DeskTemplate* t = deskTemplateById(QString::fromUtf8(id));
    Q_ASSERT(t);
    return *t;
}

// Reads the list as name, value, name, value. A name left over at the end without a value is
// skipped, and a repeated name keeps its last value.
QMap<QString, QString> valuesOfPairs(const QStringList& pairs) {
    QMap<QString, QString> out;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) out.insert(pairs.at(i), pairs.at(i + 1));
    return out;
}

// A store that is never started: only its account list is read.
struct QuietLive final {
    // The null argument and the factory that returns an empty pointer are enough because nothing
    // here starts the store.
    ShellLive store{nullptr, [] { return std::shared_ptr<ApiClient>(); }};
    // A reference into the store, so assigning to live.accounts changes what the panel reads. The
    // store has to be declared first, as the reference binds to its member.
    std::vector<MarketAccount>& accounts = store.accounts;
    operator const LiveFigures*() const { return &store; }
    // Taking the address of a QuietLive gives the store as LiveFigures. That is why the tests can
    // pass &live wherever such a pointer is expected.
    const LiveFigures* operator&() const { return &store; }
};

// The id is the label in lower case, so labels used together in one test have to differ by more
// than case.
MarketAccount accountNamed(const QString& label) {
    MarketAccount a;
    a.id = label.toLower();
    a.label = label;
    return a;
}

// The shown (not replaced) control of that name inside the panel.
template <class W>
W* shown(QWidget* root, const QString& name) {
    // Several widgets can carry one name, since a replaced one may linger. isHidden drops those
    // hidden themselves, and isVisibleTo drops those inside a hidden parent. With no match the
    // result is null. Tests look a control up again after a change, because an earlier pointer may
    // belong to a replaced one.
    for (W* w : root->findChildren<W*>(name))
        if (!w->isHidden() && w->isVisibleTo(root)) return w;
    return nullptr;
}

QStringList sectionNames(DeskTemplatesPanel& panel) {
    QStringList out;
    for (const auto& s : panel.sections()) out << s.name;
    return out;
}

// A missing section and an empty one both give an empty list. Tests that need to know whether the
// heading is there ask sectionNames instead.
QStringList sectionItems(DeskTemplatesPanel& panel, const QString& name) {
    for (const auto& s : panel.sections())
        if (s.name == name) return s.items;
    return {};
}

// Gives the text of the chip marked as chosen for that blank, or an empty string when none is, as
// happens once a sum is typed by hand.
QString onChip(QWidget* root, const QString& blank) {
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (!b->isHidden() && b->objectName().startsWith(QStringLiteral("desk-tpl-chip-") + blank + QLatin1Char('-')) &&
            b->property("quandrel.on").toBool())
            return b->text();
    return {};
}

// Panel in the popover's form, shown so keys and clicks reach it.
struct PanelFixture {
    // The order of the members matters: they are destroyed from the last to the first, so the
    // panel goes before the store and the scope it was built on.
    test::ScopeFixture scope;
    QuietLive live;
    std::unique_ptr<DeskTemplatesPanel> panel;
    // The panel is built on request and not in a constructor, so a test can fill live.accounts
    // first. By default it is a popover for user "u1" with no plan, recents or pins.
    void make(bool sheet = false, QStringList recents = {}, QStringList pins = {}, bool plan = false,
              std::optional<QString> user = QStringLiteral("u1")) {
        panel = std::make_unique<DeskTemplatesPanel>(&live, user, plan, sheet, recents, pins);
        panel->resize(440, 700);
        panel->show();
        panel->activateWindow();
        panel->setFocus();
    }
};

}  // namespace

class TstDeskTemplates final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function and each of its data rows. The expected texts
    // are Russian, so the language is set here for all of them.
    void init() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    // ---- the catalogue ----

    void catalogueRows() {
        const auto& all = deskTemplateCatalogue();
        QCOMPARE(all.size(), 22);
        QSet<QString> ids;
        for (const DeskTemplate& t : all) {
            // A duplicate id would leave the set smaller than the list, which the size check after
            // the loop catches.
            ids.insert(t.id);
            // blanks() reads the third field, the title. Putting the pattern there makes the same
            // method list the blanks of the question.
            const DeskTemplate asked{t.id, t.group, t.pattern, t.pattern};
            // The lists are compared in order and with repeats, so a title and its question must
            // name the same blanks in the same sequence.
            QCOMPARE(t.blanks(), asked.blanks());  // the question has the title's blanks
        }
        QCOMPARE(ids.size(), 22);
        QCOMPARE(all.first().id, QStringLiteral("buy"));
        QCOMPARE(all.last().id, QStringLiteral("gaps"));
    }

    void blanksRepeat() {
        const DeskTemplate t{QStringLiteral("x"), {}, QStringLiteral("{a} и {b_2} и {a}, {Ж}"), {}};
        // A blank used twice is listed twice, in order of appearance. Digits and underscores may
        // be part of a name, while the Cyrillic {Ж} is not taken as a blank.
        QCOMPARE(t.blanks(), (QStringList{QStringLiteral("a"), QStringLiteral("b_2"), QStringLiteral("a")}));
    }

    void question_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        // The value has two spaces inside, and they come through unchanged: values are put in as
        // they are.
        QTest::newRow("transfer") << "transfer" << QStringList{"money", "10 000", "account", "Main  Acc"}
                                  << QString::fromUtf8("перевести 10 000 ₽ на Main  Acc");
        // The percent sign belongs to the pattern, so the value is the bare number.
        QTest::newRow("deals-from") << "deals-from" << QStringList{"percent", "15"} << QString::fromUtf8("сделки от 15%");
        QTest::newRow("buy-venue") << "buy-venue" << QStringList{"money", "10 000", "venue", "lis-skins"}
                                   << QString::fromUtf8("хочу закупиться на 10 000 ₽ только на lis-skins");
        // A blank without a value becomes nothing, and the spaces on both sides of it stay, which
        // leaves two in a row.
        QTest::newRow("empty map keeps spaces") << "buy" << QStringList{} << QString::fromUtf8("хочу закупиться на  ₽");
        // A value for a blank that the pattern does not have is ignored.
        QTest::newRow("no blanks") << "sections" << QStringList{"money", "1"} << QString::fromUtf8("список разделов");
        QTest::newRow("set") << "set" << QStringList{"side", "т", "money", "50 000"}
                             << QString::fromUtf8("собери сет на т до 50 000 ₽");
    }
    void question() {
        QFETCH(QString, id);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        // The temporary byte array lives until the end of the full expression, so the pointer into
        // it stays valid for the whole call.
        QCOMPARE(tplOf(id.toUtf8().constData()).question(valuesOfPairs(values)), expected);
    }

    void defaults_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("expected");
        // The default sum depends on the template: "set" and "fill" start at 50 000, "buy" at 10
        // 000.
        QTest::newRow("set money") << "set" << "money" << QStringList{} << "50 000";
        QTest::newRow("fill money") << "fill" << "money" << QStringList{} << "50 000";
        QTest::newRow("buy money") << "buy" << "money" << QStringList{} << "10 000";
        QTest::newRow("percent") << "deals-from" << "percent" << QStringList{} << "15";
        QTest::newRow("venue") << "buy-venue" << "venue" << QStringList{} << "lis-skins";
        QTest::newRow("kind") << "buy-kind" << "kind" << QStringList{} << QString::fromUtf8("ножи");
        QTest::newRow("side") << "set" << "side" << QStringList{} << QString::fromUtf8("кт");
        // With no accounts there is nothing to choose, and the default is empty.
        QTest::newRow("guard alone") << "guard" << "account" << QStringList{} << "";
        // The first label in the order given wins. The list is not sorted, or A1 would come out.
        QTest::newRow("guard first") << "guard" << "account" << QStringList{"B2", "A1"} << "B2";
        QTest::newRow("unknown") << "buy" << "colour" << QStringList{} << "";
    }
    void defaults() {
        QFETCH(QString, id);
        QFETCH(QString, blank);
        QFETCH(QStringList, accounts);
        QFETCH(QString, expected);
        QCOMPARE(templateDefault(tplOf(id.toUtf8().constData()), blank, accounts), expected);
    }

    void choices() {
        // The list type is written out because templateChoices also accepts a LiveFigures pointer,
        // and bare braces would not say which is meant. The null pointer at the end of the test is
        // cast for the same reason.
        const auto money = templateChoices(QStringLiteral("money"), QStringList{});
        QCOMPARE(money.size(), 5);
        // For a sum the shown text and the value are the same.
        QCOMPARE(money.at(2), (TemplateChoice{QStringLiteral("25 000"), QStringLiteral("25 000")}));
        const auto venue = templateChoices(QStringLiteral("venue"), QStringList{});
        QCOMPARE(venue.size(), 5);
        QCOMPARE(venue.last().value, QStringLiteral("aim-market"));
        // Here the two differ: the chip shows capitals, while the question gets the lower-case
        // value.
        QCOMPARE(templateChoices(QStringLiteral("side"), QStringList{}).first(),
                 (TemplateChoice{QString::fromUtf8("КТ"), QString::fromUtf8("кт")}));
        QuietLive live;
        live.accounts = {accountNamed(QStringLiteral("Zeta")), accountNamed(QStringLiteral("Alpha"))};
        const auto accounts = templateChoices(QStringLiteral("account"), &live);
        QCOMPARE(accounts.size(), 2);
        // Accounts keep the store's order, so Zeta stays ahead of Alpha.
        QCOMPARE(accounts.first().label, QStringLiteral("Zeta"));
        // Without a store there are no account choices, and the call has to cope with the null.
        QVERIFY(templateChoices(QStringLiteral("account"), static_cast<const LiveFigures*>(nullptr)).isEmpty());
    }

    void moneyText_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        // The cast is needed because a table cell must have exactly the column's type, and a plain
        // 5 is an int.
        QTest::newRow("5") << qint64(5) << "5";
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("7000") << qint64(7000) << "7 000";
        // Digits are grouped in threes from the right, so the short group comes first: 12345 gives
        // 12 and 345.
        QTest::newRow("12345") << qint64(12345) << "12 345";
        QTest::newRow("100000") << qint64(100000) << "100 000";
        QTest::newRow("1234567") << qint64(1234567) << "1 234 567";
        QTest::newRow("nine digits") << qint64(999999999) << "999 999 999";
    }
    void moneyText() {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(DeskTemplate::moneyText(value), expected);
    }

    void offered_data() {
        QTest::addColumn<bool>("plan");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<int>("count");
        // Of the 22 templates, "fill" needs a plan, and "transfer" and "guard" need an account.
        // That leaves 19 with neither, 20 with a plan and 21 with accounts.
        QTest::newRow("neither") << false << false << 19;
        QTest::newRow("plan only") << true << false << 20;
        QTest::newRow("accounts only") << false << true << 21;
        QTest::newRow("both") << true << true << 22;
    }
    void offered() {
        QFETCH(bool, plan);
        QFETCH(bool, accounts);
        QFETCH(int, count);
        // One label is enough, since only the presence of accounts changes the offer.
        const QStringList labels = accounts ? QStringList{QStringLiteral("Main")} : QStringList{};
        const auto list = templatesFor(labels, plan);
        QCOMPARE(list.size(), count);
        QStringList ids;
        for (const auto& t : list) ids << t.id;
        QCOMPARE(ids.contains(QStringLiteral("fill")), plan);
        QCOMPARE(ids.contains(QStringLiteral("transfer")), accounts);
        QCOMPARE(ids.contains(QStringLiteral("guard")), accounts);
        // Catalogue order is kept.
        QCOMPARE(ids.first(), QStringLiteral("buy"));
        QVERIFY(ids.indexOf(QStringLiteral("deals")) < ids.indexOf(QStringLiteral("market")));
    }

    // ---- stored lists ----

    void storedLists() {
        test::ScopeFixture scope;
        QCOMPARE(TemplatePins::key(QStringLiteral("u7")), QStringLiteral("desk.templates.pinned.u7"));
        // Without a user the key ends in a dash, which keeps that list apart from those stored
        // under user ids.
        QCOMPARE(TemplatePins::key(std::nullopt), QStringLiteral("desk.templates.pinned.-"));
        // The pins have to survive signing out, so their key must not be among those wiped then.
        QVERIFY(!LastFigures::isWipedAtSignOut(TemplatePins::key(QStringLiteral("u7"))));

        // Nothing has been stored yet, and loading gives an empty list, not a failure.
        QCOMPARE(*test::settle(TemplatePins::load(QStringLiteral("u7"))).value, QStringList{});
        QVERIFY(test::settle(TemplatePins::save(QStringLiteral("u7"), {QStringLiteral("market"), QStringLiteral("buy")})).ok());
        // The order of saving is kept: "market" stays ahead of "buy".
        QCOMPARE(*test::settle(TemplatePins::load(QStringLiteral("u7"))).value,
                 (QStringList{QStringLiteral("market"), QStringLiteral("buy")}));
        // Another user does not see these pins.
        QCOMPARE(*test::settle(TemplatePins::load(QStringLiteral("other"))).value, QStringList{});

        auto& prefs = scope.scope->get<Preferences>();
        prefs.setStringList(QStringLiteral("ask.history.u7"),
                            {"a", "  ", "", "b", "c", "d", "e", "f"});
        // Blank entries are dropped before the list is cut to five. Cutting first would take a,
        // two blanks, b and c, and leave only three. Here six remain after the blanks go, and "f"
        // is the one cut.
        QCOMPARE(*test::settle(recentQuestions(QStringLiteral("u7"))).value, (QStringList{"a", "b", "c", "d", "e"}));
        QCOMPARE(*test::settle(recentQuestions(std::nullopt)).value, QStringList{});
    }

    // ---- the panel ----

    void sectionOrder() {
        PanelFixture f;
        f.make(false, {QString::fromUtf8("своё")}, {QStringLiteral("market")});
        QCOMPARE(sectionNames(*f.panel),
                 (QStringList{"Мои шаблоны", "Аккаунты и скины", "Настройки и помощь", "Недавние", "Закупка",
                              "Сделки и рынок", "Продажи и деньги"}));
        // Without a plan or accounts 19 templates are offered, and the recent question adds one
        // row. The pinned "market" has moved to the top and is not counted twice.
        QCOMPARE(f.panel->flat().size(), 19 + 1);
        QCOMPARE(f.panel->flat().first(), QStringLiteral("market"));
        QVERIFY(shown<QWidget>(f.panel.get(), QString::fromUtf8("desk-tpl-recent-своё")));
    }

    void pinning() {
        PanelFixture f;
        // Three pins are given, but only "sections" can be shown at this point.
        f.make(false, {}, {QStringLiteral("sections"), QStringLiteral("no-such"), QStringLiteral("guard")});
        // An unknown pin and one not offered (no accounts) give no row.
        QCOMPARE(sectionItems(*f.panel, "Мои шаблоны"), QStringList{"sections"});
        f.panel->move(+1);
        f.panel->move(+1);
        QCOMPARE(f.panel->cursor(), 2);
        // The star is found by its template's id, so pinning does not depend on the row the cursor
        // is on.
        auto* star = shown<QAbstractButton>(f.panel.get(), QStringLiteral("desk-tpl-pin-market"));
        QVERIFY(star);
        QCOMPARE(star->toolTip(), QString::fromUtf8("Закрепить в «Мои шаблоны»"));
        star->click();
        QCOMPARE(sectionItems(*f.panel, "Мои шаблоны"), (QStringList{"sections", "market"}));
        QVERIFY(!sectionItems(*f.panel, "Сделки и рынок").contains("market"));
        // The cursor keeps its number and not its row: "market" has come in at 1 and pushed the
        // rows after it down by one.
        QCOMPARE(f.panel->cursor(), 2);
        const auto stored = f.scope.scope->get<Preferences>().stringList(TemplatePins::key(QStringLiteral("u1")));
        QVERIFY(stored);
        // The new pin is added to the full stored list, including the two that have no row. A pin
        // that is not offered now is therefore not lost by pinning something else.
        QCOMPARE(*stored, (QStringList{"sections", "no-such", "guard", "market"}));
        // The star is looked up again, because the row has moved to another section.
        QCOMPARE(shown<QAbstractButton>(f.panel.get(), QStringLiteral("desk-tpl-pin-market"))->toolTip(),
                 QString::fromUtf8("Открепить"));

        // pin() works as a switch, so calling it for a pinned id removes it. That also holds for
        // ids without a row, and after these four calls the stored list is empty.
        f.panel->pin(QStringLiteral("market"));
        f.panel->pin(QStringLiteral("sections"));
        f.panel->pin(QStringLiteral("no-such"));
        f.panel->pin(QStringLiteral("guard"));
        QVERIFY(!sectionNames(*f.panel).contains("Мои шаблоны"));
        QVERIFY(sectionItems(*f.panel, "Сделки и рынок").contains("market"));
        QCOMPARE(*f.scope.scope->get<Preferences>().stringList(TemplatePins::key(QStringLiteral("u1"))), QStringList{});
    }

    void oddStoredLists() {
        PanelFixture f;
        const QString longQuestion = QString(5000, QChar(0x0436));
        // The five stored entries give a single row. The repeat is dropped, the blank ones are
        // skipped, and "MARKET" does not match, as ids are compared with their case.
        f.make(false, {longQuestion}, {"market", "market", "", " ", "MARKET"});
        QCOMPARE(sectionItems(*f.panel, "Мои шаблоны"), QStringList{"market"});
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        // A recent question is addressed by "recent:" followed by its text, the same id that
        // flat() and the sections list.
        f.panel->press(QStringLiteral("recent:") + longQuestion);
        QCOMPARE(done.count(), 1);
        // The question comes back with all of its 5000 characters.
        QCOMPARE(done.first().first().value<std::optional<QString>>(), std::optional<QString>(longQuestion));
        // Unpinning takes every copy out.
        PanelFixture g;
        g.make(false, {}, {"market", "market"});
        // If only one copy were removed, the other would keep the template pinned.
        g.panel->pin(QStringLiteral("market"));
        QVERIFY(!sectionNames(*g.panel).contains("Мои шаблоны"));
        QCOMPARE(*g.scope.scope->get<Preferences>().stringList(TemplatePins::key(QStringLiteral("u1"))), QStringList{});
    }

    void recentsHidden_data() {
        QTest::addColumn<QStringList>("recents");
        QTest::addColumn<QStringList>("shown");
        // A recent question is hidden when it equals what a template would ask as it stands now.
        // Case is ignored in that comparison.
        QTest::newRow("template's own question, any case")
            << QStringList{"РЫНОК сегодня", "своё"} << QStringList{"recent:своё"};
        // With its default sum "buy" asks exactly this, so the recent one would repeat it. The
        // next row has another sum and stays.
        QTest::newRow("default sum") << QStringList{"хочу закупиться на 10 000 ₽"} << QStringList{};
        QTest::newRow("other sum") << QStringList{"хочу закупиться на 5 000 ₽"}
                                   << QStringList{"recent:хочу закупиться на 5 000 ₽"};
        // All five are hidden, and the heading goes with them.
        QTest::newRow("five matching")
            << QStringList{"рынок сегодня", "Мои скины", "настройки", "что дорожает", "сделки от 15%"} << QStringList{};
    }
    void recentsHidden() {
        QFETCH(QStringList, recents);
        // This local name hides the shown() helper for the rest of the function.
        QFETCH(QStringList, shown);
        PanelFixture f;
        f.make(false, recents);
        QCOMPARE(sectionItems(*f.panel, "Недавние"), shown);
        QCOMPARE(sectionNames(*f.panel).contains("Недавние"), !shown.isEmpty());
    }

    void recentShownOnceSumChanges() {
        PanelFixture f;
        f.make(false, {QString::fromUtf8("хочу закупиться на 10 000 ₽")});
        QVERIFY(!sectionNames(*f.panel).contains("Недавние"));
        f.panel->press(QStringLiteral("buy"));
        // "buy" now asks for 25 000, so the recent question with 10 000 no longer repeats it and
        // appears.
        shown<QAbstractButton>(f.panel.get(), QString::fromUtf8("desk-tpl-chip-money-25 000"))->click();
        QCOMPARE(sectionItems(*f.panel, "Недавние"), QStringList{QString::fromUtf8("recent:хочу закупиться на 10 000 ₽")});
        // Choosing a value only changes the question. It does not ask it.
        QVERIFY(!f.panel->asked());
    }

    void keysInPopover() {
        PanelFixture f;
        f.make();
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        QCOMPARE(f.panel->cursor(), 0);
        auto* first = shown<QWidget>(f.panel.get(), QStringLiteral("desk-tpl-accounts"));
        QVERIFY(first);
        const int rows = int(f.panel->flat().size());
        // Three presses more than there are rows show that the cursor stops at the last one and
        // does not wrap round.
        for (int i = 0; i < rows + 3; ++i) QTest::keyClick(f.panel.get(), Qt::Key_Down);
        QCOMPARE(f.panel->cursor(), rows - 1);
        for (int i = 0; i < rows + 3; ++i) QTest::keyClick(f.panel.get(), Qt::Key_Up);
        QCOMPARE(f.panel->cursor(), 0);

        // To "buy": Enter opens it, a second Enter asks it.
        const int buy = int(f.panel->flat().indexOf("buy"));
        for (int i = 0; i < buy; ++i) QTest::keyClick(f.panel.get(), Qt::Key_Down);
        QTest::keyClick(f.panel.get(), Qt::Key_Return);
        QCOMPARE(f.panel->openTemplate(), std::optional<QString>(QStringLiteral("buy")));
        QCOMPARE(done.count(), 0);
        // Escape closes the open template, not the panel.
        QTest::keyClick(f.panel.get(), Qt::Key_Escape);
        QVERIFY(!f.panel->openTemplate());
        QCOMPARE(done.count(), 0);
        // The cursor is still on "buy" after Escape, so the first press opens it again and the
        // second asks. This uses the keypad's Enter, while Return was used above, so both keys are
        // covered.
        QTest::keyClick(f.panel.get(), Qt::Key_Enter);
        QTest::keyClick(f.panel.get(), Qt::Key_Enter);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().value<std::optional<QString>>(),
                 std::optional<QString>(QString::fromUtf8("хочу закупиться на 10 000 ₽")));
        // Nothing more once asked.
        QTest::keyClick(f.panel.get(), Qt::Key_Enter);
        QCOMPARE(done.count(), 1);
    }

    void enterOnPlainTemplate() {
        PanelFixture f;
        f.make();
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        const int deals = int(f.panel->flat().indexOf("deals"));
        for (int i = 0; i < deals; ++i) QTest::keyClick(f.panel.get(), Qt::Key_Down);
        // "deals" has no blanks to fill, so there is nothing to open and a single Return asks it.
        QTest::keyClick(f.panel.get(), Qt::Key_Return);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().value<std::optional<QString>>(),
                 std::optional<QString>(QString::fromUtf8("лучшие сделки сейчас")));
    }

    void escapeCloses() {
        PanelFixture f;
        f.make();
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        QTest::keyClick(f.panel.get(), Qt::Key_Escape);
        QCOMPARE(done.count(), 1);
        // The signal is still sent once when the panel is closed, but with an empty optional,
        // which tells a dismissal from a choice.
        QVERIFY(!done.first().first().value<std::optional<QString>>());
    }

    void sheetHasNoHighlight() {
        PanelFixture f;
        f.make(true);
        auto* first = shown<QWidget>(f.panel.get(), QStringLiteral("desk-tpl-accounts"));
        QVERIFY(first);
        // The cursor's highlight belongs to the popover. The second panel below shows the same row
        // highlighted there, until the cursor moves on.
        QVERIFY(!first->property("quandrel.highlighted").toBool());
        PanelFixture g;
        g.make(false);
        QVERIFY(shown<QWidget>(g.panel.get(), QStringLiteral("desk-tpl-accounts"))->property("quandrel.highlighted").toBool());
        g.panel->move(+1);
        QVERIFY(!shown<QWidget>(g.panel.get(), QStringLiteral("desk-tpl-accounts"))->property("quandrel.highlighted").toBool());
    }

    void ownSum() {
        PanelFixture f;
        f.make();
        f.panel->press(QStringLiteral("buy"));
        QCOMPARE(onChip(f.panel.get(), "money"), QString::fromUtf8("10 000"));
        auto* sum = shown<QLineEdit>(f.panel.get(), QStringLiteral("desk-tpl-sum"));
        QVERIFY(sum);
        sum->setFocus();
        QTest::keyClicks(sum, QStringLiteral("0"));
        // A lone 0 does not count as a sum, so the row keeps the chosen 10 000.
        QCOMPARE(f.panel->rowText("buy"), QString::fromUtf8("Хочу закупиться на 10 000 ₽"));
        QTest::keyClick(sum, Qt::Key_Backspace);
        QTest::keyClicks(sum, QStringLiteral("7000x"));
        // The letter is refused and the digits stay. The field shows them ungrouped, while the row
        // shows the same sum as 7 000.
        QCOMPARE(sum->text(), QStringLiteral("7000"));
        QCOMPARE(f.panel->rowText("buy"), QString::fromUtf8("Хочу закупиться на 7 000 ₽"));
        // No chip offers 7 000, so none is marked any more.
        QCOMPARE(onChip(f.panel.get(), "money"), QString());
        // Arrows stay with the field.
        const int cursor = f.panel->cursor();
        QTest::keyClick(sum, Qt::Key_Down);
        // A Down key sent to the field must not move the panel's cursor.
        QCOMPARE(f.panel->cursor(), cursor);
        shown<QAbstractButton>(f.panel.get(), QString::fromUtf8("desk-tpl-chip-money-25 000"))->click();
        sum = shown<QLineEdit>(f.panel.get(), QStringLiteral("desk-tpl-sum"));
        // Choosing a chip clears the typed sum, so the two never compete for the same blank.
        QCOMPARE(sum->text(), QString());
        QCOMPARE(onChip(f.panel.get(), "money"), QString::fromUtf8("25 000"));
        QTest::keyClicks(sum, QStringLiteral("1234567890"));
        // The field takes nine digits at most, so the tenth, the 0, is dropped.
        QCOMPARE(sum->text(), QStringLiteral("123456789"));
        QCOMPARE(f.panel->rowText("buy"), QString::fromUtf8("Хочу закупиться на 123 456 789 ₽"));
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        // Return pressed in the field asks the question, with the typed sum grouped as in the row.
        QTest::keyClick(sum, Qt::Key_Return);
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().value<std::optional<QString>>(),
                 std::optional<QString>(QString::fromUtf8("хочу закупиться на 123 456 789 ₽")));
    }

    void escapeFromSumField() {
        PanelFixture f;
        f.make();
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        f.panel->press(QStringLiteral("withdraw"));
        auto* sum = shown<QLineEdit>(f.panel.get(), QStringLiteral("desk-tpl-sum"));
        QVERIFY(sum);
        sum->setFocus();
        // The key is sent to the field, yet it has to act as it does on the panel: the first
        // Escape closes the template and leaves the panel open.
        QTest::keyClick(sum, Qt::Key_Escape);
        QVERIFY(!f.panel->openTemplate());
        QCOMPARE(done.count(), 0);
    }

    void valuesKeptWhileOpen() {
        PanelFixture f;
        f.make();
        f.panel->press(QStringLiteral("buy-kind"));
        shown<QAbstractButton>(f.panel.get(), QString::fromUtf8("desk-tpl-chip-kind-наклейки"))->click();
        f.panel->press(QStringLiteral("set"));  // another opens, this one closes
        QCOMPARE(f.panel->openTemplate(), std::optional<QString>(QStringLiteral("set")));
        // "set" shows its own defaults. The title uses the chip's capitals for the side, not the
        // lower-case value.
        QCOMPARE(f.panel->rowText("set"), QString::fromUtf8("Сет на КТ до 50 000 ₽"));
        f.panel->press(QStringLiteral("buy-kind"));
        // The choice made before the template was closed is still there when it opens again.
        QCOMPARE(onChip(f.panel.get(), "kind"), QString::fromUtf8("наклейки"));
        QCOMPARE(f.panel->rowText("buy-kind"), QString::fromUtf8("10 000 ₽ на наклейки"));
    }

    void askOnce() {
        PanelFixture f;
        f.make();
        QSignalSpy done(f.panel.get(), &DeskTemplatesPanel::finished);
        f.panel->press(QStringLiteral("deals-from"));
        QCOMPARE(f.panel->rowText("deals-from"), QString::fromUtf8("Сделки от 15%"));
        QStringList chips;
        // Chips of rows that were replaced or closed may still be children, so the hidden ones are
        // left out of the list.
        for (QAbstractButton* b : f.panel->findChildren<QAbstractButton*>())
            if (!b->isHidden() && b->objectName().startsWith("desk-tpl-chip-percent-")) chips << b->text();
        // The chips carry the percent sign in their text, although the value put into the question
        // is the bare number.
        QCOMPARE(chips, (QStringList{"10%", "15%", "20%", "30%"}));
        QCOMPARE(onChip(f.panel.get(), "percent"), QStringLiteral("15%"));
        auto* askButton = shown<QAbstractButton>(f.panel.get(), QStringLiteral("desk-tpl-ask"));
        QVERIFY(askButton);
        QCOMPARE(askButton->text(), QString::fromUtf8("Спросить · Enter"));
        askButton->click();
        // The second click comes after the question has been asked and must not send the signal
        // again.
        askButton->click();
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.first().first().value<std::optional<QString>>(),
                 std::optional<QString>(QString::fromUtf8("сделки от 15%")));
    }

    void accountsAndPlan() {
        PanelFixture f;
        // The accounts are set before the panel is built, and the first label looks like markup on
        // purpose.
        f.live.accounts = {accountNamed(QStringLiteral("<b>Main</b>")), accountNamed(QStringLiteral("Second"))};
        f.make(false, {}, {}, true);
        QVERIFY(sectionItems(*f.panel, "Закупка").contains("fill"));
        QVERIFY(sectionItems(*f.panel, "Продажи и деньги").contains("transfer"));
        QVERIFY(sectionItems(*f.panel, "Аккаунты и скины").contains("guard"));
        QCOMPARE(f.panel->rowText("fill"), QString::fromUtf8("Добрать план до 50 000 ₽"));
        f.panel->press(QStringLiteral("guard"));
        QCOMPARE(onChip(f.panel.get(), "account"), QStringLiteral("<b>Main</b>"));
        QCOMPARE(f.panel->rowText("guard"), QStringLiteral("Код Steam Guard <b>Main</b>"));
        QVERIFY(shown<QAbstractButton>(f.panel.get(), QStringLiteral("desk-tpl-chip-account-Second")));
        // The server's label is shown as text, never read as markup.
        auto* row = shown<QWidget>(f.panel.get(), QStringLiteral("desk-tpl-guard"));
        QVERIFY(row);
        // A QLabel by default guesses whether its text is rich text and would render the tags. The
        // row is therefore expected to contain none.
        QVERIFY(row->findChildren<QLabel*>().isEmpty());
        bool named = false;
        // The text is looked for in the accessible names of the row's children, and the tags must
        // be there literally.
        for (QWidget* w : row->findChildren<QWidget*>())
            if (w->accessibleName() == QStringLiteral("Код Steam Guard <b>Main</b>")) named = true;
        QVERIFY(named);
    }

    void popoverPlace_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("anchor");  // null: none
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::newRow("no anchor") << QSize(1280, 900) << QRect() << 24 << 56 << 760 - 0;
        // The left edge follows the mark, and the top is 8 below it: 20 + 40 + 8 = 68. There is
        // room for more, but the height stops at 760.
        QTest::newRow("under the mark") << QSize(1280, 900) << QRect(300, 20, 40, 40) << 300 << 68 << 760;
        // A margin of 16 stays free at the bottom: 500 - 68 - 16 = 416.
        QTest::newRow("short room") << QSize(1280, 500) << QRect(300, 20, 40, 40) << 300 << 68 << 416;
        // The panel is 440 wide and would run off the right side, so it moves left: 600 - 440 - 16
        // = 144.
        QTest::newRow("600 right") << QSize(600, 800) << QRect(560, 10, 30, 30) << 144 << 48 << 736;
        // A mark beyond the left side is held at the margin of 16.
        QTest::newRow("600 left") << QSize(600, 800) << QRect(-50, 10, 30, 30) << 16 << 48 << 736;
        // Only 300 - 238 - 16 = 46 would be left below the mark, but the height does not go under
        // 200.
        QTest::newRow("little room below") << QSize(600, 300) << QRect(100, 200, 30, 30) << 100 << 238 << 200;
        // The panel is wider than the screen, and 400 - 440 - 16 is negative. The left margin
        // wins, so it starts at 16. The height would be 766 and is held at 760.
        QTest::newRow("narrow screen") << QSize(400, 800) << QRect(200, 0, 10, 10) << 16 << 18 << 760;
    }
    void popoverPlace() {
        QFETCH(QSize, screen);
        QFETCH(QRect, anchor);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, height);
        // The table cannot leave a cell out, so a null rectangle stands for no anchor and is
        // turned into an empty optional here.
        const auto at = templatesPopoverPlace(screen, anchor.isNull() ? std::nullopt : std::optional<QRect>(anchor));
        QCOMPARE(at.left, left);
        QCOMPARE(at.top, top);
        QCOMPARE(at.maxHeight, height);
    }

    void showAndChoose_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("computer") << 1280 << false;
        QTest::newRow("handheld") << 420 << true;
    }
    void showAndChoose() {
        QFETCH(int, width);
        QFETCH(bool, sheet);
        test::ScopeFixture scope;
        scope.scope->get<Preferences>().setStringList(QStringLiteral("ask.history.u1"), {QString::fromUtf8("своё")});
        // Both lists are stored before the call, since showDeskTemplates is given only the user
        // and finds the lists itself.
        scope.scope->get<Preferences>().setStringList(TemplatePins::key(QStringLiteral("u1")), {"deals"});
        QuietLive live;
        QWidget window;
        window.resize(width, 800);
        window.show();
        // start() does not wait for the result, which comes only once a question is chosen below.
        auto outcome = test::start(showDeskTemplates(&window, QRect(100, 10, 40, 40), false, &live, QStringLiteral("u1")));
        DeskTemplatesPanel* panel = nullptr;
        QTRY_VERIFY((panel = window.findChild<DeskTemplatesPanel*>()));
        QCOMPARE(panel->isSheet(), sheet);
        QTRY_VERIFY(panel->isVisible());
        if (sheet) {
            QCOMPARE(panel->width(), width);
            // QRect::bottom() is the top plus the height minus one, so a sheet flush with the
            // window's lower edge ends at 799 and not 800.
            QCOMPARE(panel->geometry().bottom(), window.height() - 1);
        } else {
            QCOMPARE(panel->width(), 440);
            // Under the mark the top is 10 + 40 + 8 = 58. The check is retried because the panel
            // moves into place.
            QTRY_COMPARE(panel->geometry().topLeft(), QPoint(100, 58));
            // The panel may be lower than 200 only if its content needs no more.
            QVERIFY(panel->height() >= 200 || panel->height() == panel->preferredHeight());
        }
        QCOMPARE(panel->flat().first(), QStringLiteral("deals"));
        QVERIFY(panel->flat().contains(QString::fromUtf8("recent:своё")));
        // Keys reach the panel only once it has focus, which may come a little after it is shown.
        QTRY_VERIFY(panel->hasFocus());
        QTest::keyClick(panel, Qt::Key_Return);
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->ok());
        QCOMPARE(*outcome->value, std::optional<QString>(QString::fromUtf8("лучшие сделки сейчас")));
        // The panel may go away later than the result arrives, so its removal is waited for.
        QTRY_VERIFY(!window.findChild<DeskTemplatesPanel*>());
    }

    void entrance_data() {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("moving") << false;
        QTest::newRow("reduced motion") << true;
    }
    void entrance() {
        QFETCH(bool, reduced);
        test::ScopeFixture scope;
        QuietLive live;
        // This setting is shared by the whole process, so it has to be put back to false before
        // the test ends.
        PacedAnimation::setMotionReduced(reduced);
        QWidget window;
        window.resize(1280, 900);
        window.show();
        auto outcome = test::start(showDeskTemplates(&window, QRect(100, 10, 40, 40), false, &live, std::nullopt));
        // The panel is looked up without waiting, so that the moving case is caught at its start,
        // before the animation has run.
        auto* panel = window.findChild<DeskTemplatesPanel*>();
        QVERIFY(panel);
        const QPoint rest(100, 58);
        if (reduced) {
            // Shown at once where it rests.
            QCOMPARE(panel->geometry().topLeft(), rest);
            // With reduced motion no effect is attached. In the moving case one is there at first
            // and is taken off once the panel has arrived.
            QVERIFY(!panel->graphicsEffect());
        } else {
            // It starts a little above and comes down to rest.
            QVERIFY(panel->geometry().top() < rest.y());
            QVERIFY(panel->graphicsEffect());
            QTRY_COMPARE(panel->geometry().topLeft(), rest);
            QTRY_VERIFY(!panel->graphicsEffect());
        }
        PacedAnimation::setMotionReduced(false);
        // Dismissing ends the wait, so nothing is still pending on the window and the store when
        // they are destroyed.
        panel->dismiss();
        QTRY_VERIFY(outcome->done);
    }

    void closedWithoutChoice() {
        test::ScopeFixture scope;
        QuietLive live;
        // No context: nothing shown.
        auto none = test::settle(showDeskTemplates(QPointer<QWidget>(), std::nullopt, false, &live, std::nullopt));
        QVERIFY(none.ok());
        QVERIFY(!*none.value);

        // The window is held by a pointer because the second half of the test destroys it while a
        // panel is open.
        auto window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        window->show();
        auto outcome = test::start(showDeskTemplates(window.get(), std::nullopt, false, &live, std::nullopt));
        DeskTemplatesPanel* panel = nullptr;
        QTRY_VERIFY((panel = window->findChild<DeskTemplatesPanel*>()));
        // With no anchor the panel takes the fixed place, 24 from the left.
        QCOMPARE(panel->geometry().left(), 24);
        shown<QAbstractButton>(panel, QStringLiteral("desk-templates-close"))->click();
        QTRY_VERIFY(outcome->done);
        QVERIFY(!*outcome->value);

        // The window goes while the panel is open: the wait ends with none.
        auto second = test::start(showDeskTemplates(window.get(), std::nullopt, false, &live, std::nullopt));
        // The panel has to be open before the window goes, or the test would cover a different
        // moment.
        QTRY_VERIFY(window->findChild<DeskTemplatesPanel*>());
        // Destroying the window also destroys the panel, its child, so no key or button can end
        // the wait. The call still has to finish, with an empty choice.
        window.reset();
        QTRY_VERIFY(second->done);
        QVERIFY(!*second->value);
    }
};

QUANDREL_TEST(TstDeskTemplates);
#include "tst_desk_templates.moc"
