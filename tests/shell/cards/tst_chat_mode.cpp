// Chat-only mode: the requests that switch it, the reshaping of answers into section cards and
// the router's own cards while it is on.
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "platform/preferences.h"
#include "shell/cards/chat_cards.h"
#include "shell/cards/section_card.h"
#include "shell/core/chat_design.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/shell_app.h"
#include "shell/answers/answer_fixture.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Gives the button labels in step order, so one comparison with a QStringList checks their number,
// order and wording together. A card without buttons gives an empty list, which is what the rows
// with QStringList{} expect.
QStringList labelsOf(const IntentAnswer& a) {
    QStringList out;
    for (const IntentStep& s : a.steps) out << s.label;
    return out;
}

// Writes every inline view line as "id:title", for example "sales:Продажи за 24 часа", and skips
// the other kinds of line. The size of the result is therefore the number of panels, not the
// number of lines on the card.
QStringList panelsOf(const IntentAnswer& a) {
    QStringList out;
    for (const AnswerLine& l : a.lines)
        if (const auto* v = std::get_if<InlineViewLine>(&l)) out << v->id + QStringLiteral(":") + v->title;
    return out;
}

}  // namespace

// All tests share one LiveFixture member, renewed in init(), while the current language and the
// chat design are set through static calls and so reach past a single test.
class TstChatMode final : public QObject {
    Q_OBJECT
    LiveFixture _f;
    // Used only to build the section list that the router test hands to understand(); the language
    // of the card texts is set separately in init().
    AppLocalizationsRu _ru;

    // Looked up in the scope on each call, so no test carries a reference from one row to the
    // next. chatModeIntent() takes only the phrase, yet its card depends on the state set through
    // this object.
    ChatOnlyMode& mode() { return _f.scope->scope->get<ChatOnlyMode>(); }

private Q_SLOTS:
    // Qt Test runs this before each data row, not just once per function. The titles compared
    // below are Russian, so the language has to be set, and putting the design back to current
    // keeps a test that changes it from affecting the next.
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        ChatDesign::setForTests(ChatDesign::current);
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    // The card depends on the phrase and on the state before it. A bare mention gets one button
    // that flips the mode, a request for a change gets that button plus a cancel, and a request
    // for the state already in force gets no button: "выключи режим чат" while the mode is off
    // only says so.
    void modeRequests_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("title");  // empty: no card
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("bare, on") << "только чат" << true << "Сейчас включён режим «Только чат»" << QStringList{"Выключить"};
        QTest::newRow("bare, off") << "только чат" << false << "Режим «Только чат»" << QStringList{"Включить"};
        QTest::newRow("off when off") << "выключи режим чат" << false << "Режим «Только чат» и так выключен" << QStringList{};
        QTest::newRow("on when on") << "включи только чат" << true << "Режим «Только чат» уже включён" << QStringList{};
        // "включ" is not "выключ": the off words are not found, the on words are.
        QTest::newRow("on when off") << "включи только чат" << false << "Включить режим «Только чат»?"
                                     << QStringList{"Включить", "Отмена"};
        // The phrase holds an "on" wording and an "off" wording at once, and the off one has to
        // win. If the on wording won while the mode is on, the card would say it is already on and
        // have no buttons.
        QTest::newRow("both menu words") << "без меню, верни меню" << true << "Выключить режим «Только чат»?"
                                         << QStringList{"Выключить", "Отмена"};
        // A word for switching off is not enough by itself: nothing here names the mode, so the
        // result is an empty optional even though the mode is on.
        QTest::newRow("no mode words") << "выключи" << true << QString() << QStringList{};
        QTest::newRow("capitals and ё") << "Только ЧАТ" << true << "Сейчас включён режим «Только чат»"
                                        << QStringList{"Выключить"};
        // The request may be in English, but the card's wording follows the current language from
        // init(), hence the Russian title and buttons.
        QTest::newRow("english") << "turn off chat only" << true << "Выключить режим «Только чат»?"
                                 << QStringList{"Выключить", "Отмена"};
    }
    // The title column doubles as the flag for whether a card is expected at all, so its emptiness
    // is compared with has_value() before the card is touched.
    void modeRequests() {
        QFETCH(QString, heard);
        QFETCH(bool, on);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        // The user is loaded before the value is set, so the row's own value is the last one
        // applied before the request is read.
        mode().load(QStringLiteral("u1"));
        mode().set(on);
        const std::optional<IntentAnswer> card = chatModeIntent(heard);
        QCOMPARE(card.has_value(), !title.isEmpty());
        // Rows that expect no card end here, because everything below dereferences the optional.
        if (!card) return;
        QCOMPARE(card->title, title);
        QCOMPARE(labelsOf(*card), buttons);
        QCOMPARE(card->glyph, QStringLiteral("settings"));
        QCOMPARE(card->basis, AnswerBasis::figures);
        QVERIFY(!card->notUnderstood);
        // Where there are two buttons the second must do nothing but dismiss the card. Indexing
        // steps[1] is sound because a mismatch in the labels compared above would already have
        // ended the test.
        if (buttons.size() == 2) QCOMPARE(card->steps[1].action->kind, StepAction::Kind::dismiss);
    }

    // The button flips the mode at once, stores it for the user and reports the new state.
    void pressingTheButtonSwitches_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("report");
        QTest::newRow("bare, off it goes") << "только чат" << true << "Режим «Только чат» выключен.";
        QTest::newRow("bare, on it goes") << "только чат" << false << "Режим «Только чат» включён.";
        // The start and end states are those of the row above, but an explicit request is answered
        // with a longer report than the bare mention, so the text depends on the phrase as well as
        // on the new state.
        QTest::newRow("asked to switch on") << "включи только чат" << false
                                            << "Режим «Только чат» включён. Спрашивайте — покажу всё прямо здесь.";
    }
    // Follows a press from end to end: chatModeIntent() builds the card, the first step's run
    // starts the task, settle() waits for its outcome, and then the mode object, the router's view
    // of it and the stored preference must all agree on the new state.
    void pressingTheButtonSwitches() {
        QFETCH(QString, heard);
        QFETCH(bool, on);
        QFETCH(QString, report);
        mode().load(QStringLiteral("u1"));
        mode().set(on);
        const std::optional<IntentAnswer> card = chatModeIntent(heard);
        QVERIFY(card && !card->steps.isEmpty() && card->steps[0].run);
        // The test calls run directly below, so this check is what shows that a press on the
        // button would choose run and not some other field of the step.
        QCOMPARE(pressOf(card->steps[0]), StepPress::run);
        const auto said = settle(card->steps[0].run());
        QVERIFY(said.ok());
        QCOMPARE(*said.value, report);
        QCOMPARE(mode().on(), !on);
        QCOMPARE(routerChatOnly(), !on);
        // The old state is passed as the default value. If nothing had been written, the read
        // would return that default and the comparison would fail: starting from true, a missing
        // key gives true where false is expected.
        QCOMPARE(_f.scope->scope->get<Preferences>().boolValue(ChatOnlyMode::keyFor(QStringLiteral("u1")), on), !on);
    }

    // Through the router: the mode's card, and the chat's own cards only while the mode is on.
    void routerAnswers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("panel");  // a panel line's text; empty: not checked
        QTest::newRow("mode card") << "только чат" << true << "Сейчас включён режим «Только чат»"
                                   << QStringList{"Выключить"} << QString();
        QTest::newRow("mode off already") << "выключи режим чат" << false << "Режим «Только чат» и так выключен"
                                          << QStringList{} << QString();
        QTest::newRow("my skins") << "мои скины" << true << "Ваши скины" << QStringList{"Портфель"} << QString();
        // The card's title repeats the period in words while the panel counts it in hours. This is
        // the same pair that salesCards() expects from chatSalesCard() for one day.
        QTest::newRow("sales for a day") << "продажи за сутки" << true << "Продажи за сутки" << QStringList{}
                                         << "Продажи за 24 часа";
    }
    // Sets the mode, then sends the typed text through understand() with the live data and the
    // section list, as opposed to calling the card builders directly. No row may come back with a
    // section set, not even the one with the mode off, since the mode's own card is not a section.
    void routerAnswers() {
        QFETCH(QString, typed);
        QFETCH(bool, on);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QString, panel);
        mode().set(on);
        const QList<ShellApp> sections = shellApps(_ru, true, std::nullopt);
        const IntentAnswer a = understand(typed, _f.live.get(), sections);
        QCOMPARE(a.title, title);
        QCOMPARE(labelsOf(a), buttons);
        QVERIFY(!a.section);
        // Looks for the panel among all inline views instead of demanding an exact list, so
        // further panels do not break the row. On failure the message lists the titles that were
        // found.
        if (!panel.isEmpty()) {
            QStringList texts;
            for (const AnswerLine& l : a.lines)
                if (const auto* v = std::get_if<InlineViewLine>(&l)) texts << v->title;
            QVERIFY2(texts.contains(panel), qPrintable(texts.join(QStringLiteral(" | "))));
        }
    }

    // Calls chatShaped() directly on three answers: one with only a section, one with a title and
    // buttons, and the same one with a panel already in it. How the mode decides whether shaping
    // happens is left to inChatFollowsTheMode().
    void shapingOpensNoWindow() {
        // An answer that only opens a section becomes the section's card with the answer's basis.
        IntentAnswer opens;
        // With a section and no title there is nothing to show but the section, so the title has
        // to come from the id: "skins" becomes "Скины". The basis is set to loose so that the
        // check below can tell that it was carried over.
        opens.section = QStringLiteral("skins");
        opens.basis = AnswerBasis::loose;
        const IntentAnswer card = chatShaped(opens, _f.live.get());
        QCOMPARE(card.title, QStringLiteral("Скины"));
        QCOMPARE(card.basis, AnswerBasis::loose);
        QVERIFY(!card.section);
        QCOMPARE(panelsOf(card).size(), 1);

        // A titled answer for a section gets one panel; its buttons to that section go.
        IntentAnswer titled = figuresCard(QStringLiteral("skins"), 0xFF9D7BFF, QStringLiteral("На продаже 4"));
        titled.section = QStringLiteral("skins");
        // One button for each outcome: the first leads to the answer's own section and is dropped
        // because the added panel shows it, the second leads elsewhere and is turned into a card,
        // and the third asks a question and keeps its text.
        titled.steps = {openStep(QStringLiteral("Скины"), QStringLiteral("skins")),
                        openStep(QStringLiteral("Балансы"), QStringLiteral("balances")),
                        askStep(QStringLiteral("Что в локе"), QStringLiteral("что в локе"))};
        const IntentAnswer shaped = chatShaped(titled, _f.live.get());
        QCOMPARE(panelsOf(shaped).size(), 1);
        QCOMPARE(labelsOf(shaped), (QStringList{"Балансы", "Что в локе"}));
        QVERIFY(!shaped.section);
        // The other section's button shows its card instead of opening a window.
        const IntentStep* balances = stepLabelled(shaped, QStringLiteral("Балансы"));
        // The pointer is tested first, as the label might be missing. A press prefers answer to
        // open anyway, but the section must also be cleared from the step, so that no trace of a
        // window to open is left.
        QVERIFY(balances && !balances->open && balances->answer);
        QCOMPARE(balances->answer->title, QStringLiteral("Балансы"));
        QCOMPARE(stepLabelled(shaped, QStringLiteral("Что в локе"))->ask, QStringLiteral("что в локе"));

        // With a panel already among its lines, the section's buttons stay (as cards) and none is added.
        IntentAnswer withPanel = titled;
        // The copy is taken from the unshaped answer, so it still has its section and all three
        // buttons. The only difference is this panel, which must keep the count at one and keep
        // the "Скины" button.
        withPanel.lines.append(InlineViewLine{QStringLiteral("skins"), QStringLiteral("Скины"), {}});
        const IntentAnswer kept = chatShaped(withPanel, _f.live.get());
        QCOMPARE(panelsOf(kept).size(), 1);
        QCOMPARE(labelsOf(kept), (QStringList{"Скины", "Балансы", "Что в локе"}));
        QVERIFY(stepLabelled(kept, QStringLiteral("Скины"))->answer);
    }

    // Passes the same untitled answer through inChat() twice. With the mode off the section
    // survives for the shell to open; with it on the section is gone, as chatShaped() would leave
    // it.
    void inChatFollowsTheMode() {
        IntentAnswer opens;
        opens.section = QStringLiteral("accounts");
        mode().set(false);
        QVERIFY(inChat(opens, _f.live.get()).section);
        mode().set(true);
        QVERIFY(!inChat(opens, _f.live.get()).section);
    }

    // An answer may arrive in two parts, a card now and a fuller one from later. Shaping has to
    // wrap the later builder too, otherwise the second part would bring back a section: here
    // "health" must arrive as the card "Внимание" with no section set.
    void laterAnswerIsShapedToo() {
        IntentAnswer pending = figuresCard(QStringLiteral("overview"), 0xFF2EE6F0, QStringLiteral("Считаю"));
        // The lambda captures nothing, which matters for a coroutine: captures live in the lambda
        // object and not in the coroutine frame, so they could be gone when the body resumes.
        pending.later = []() -> QCoro::Task<IntentAnswer> {
            IntentAnswer done;
            done.section = QStringLiteral("health");
            co_return done;
        };
        const IntentAnswer shaped = chatShaped(pending, _f.live.get());
        QVERIFY(shaped.later);
        const auto done = settle(shaped.later());
        QVERIFY(done.ok());
        QCOMPARE(done.value->title, QStringLiteral("Внимание"));
        QVERIFY(!done.value->section);
    }

    // The card's title follows the target and not the button's label: "№12" opens "Предложение
    // №12", and the proposals tab without a number is titled plainly "Команда". The optional is
    // spelled out in each row because Qt Test requires the value's type to match the column's.
    void teamButtons_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::optional<TeamTarget>>("target");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::newRow("proposals tab, no numbers") << "Предложения" << std::optional<TeamTarget>(TeamTarget::at(TeamTab::proposals))
                                                  << "Команда" << "team";
        QTest::newRow("a proposal by number") << "№12" << std::optional<TeamTarget>(TeamTarget::ofProposal(12))
                                             << "Предложение №12" << "team";
        QTest::newRow("a task") << "Задача 4" << std::optional<TeamTarget>(TeamTarget::ofTask(4)) << "Задача 4" << "team";
        QTest::newRow("the feed") << "Лента" << std::optional<TeamTarget>(TeamTarget::at(TeamTab::feed)) << "Лента" << "team";
        QTest::newRow("no target") << "Команда" << std::optional<TeamTarget>() << "Команда" << "team";
    }
    // The step starts as a primary, desktop-only button that opens the team section. Shaping keeps
    // the label and the primary flag but removes both open and desktopOnly, since the card it now
    // carries is shown in the chat. That card has a single line and no buttons of its own.
    void teamButtons() {
        QFETCH(QString, label);
        QFETCH(std::optional<TeamTarget>, target);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        IntentStep team = openStep(label, QStringLiteral("team"), true);
        team.team = target;
        team.desktopOnly = true;
        const IntentStep shaped = chatStep(team, _f.live.get());
        QVERIFY(shaped.answer && !shaped.open);
        QCOMPARE(shaped.label, label);
        QVERIFY(shaped.primary);
        QCOMPARE(shaped.answer->title, title);
        QCOMPARE(shaped.answer->glyph, glyph);
        QCOMPARE(shaped.answer->lines.size(), 1);
        QVERIFY(shaped.answer->steps.isEmpty());
        QVERIFY(!shaped.desktopOnly);
    }

    void sectionCardTitles_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("withdrawMinor");  // < 0: no preset
        QTest::addColumn<QString>("dealLabel");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("glyph");
        QTest::addColumn<QString>("line");
        QTest::newRow("withdraw, no preset") << "withdraw" << qint64(-1) << QString() << "Вывод денег" << "withdraw"
                                             << "section:Вывести заработанное с маркета";
        // The amount is in minor units, a hundred to the rouble, so 150000 reads as 1 500 ₽. The
        // preset replaces the section's usual title.
        QTest::newRow("balances with a preset") << "balances" << qint64(150000) << QString() << "Вывести 1 500 ₽"
                                                << "balances" << QString();
        QTest::newRow("deals with words") << "buying" << qint64(-1) << "ножи до 5 000 ₽" << "Сделки: ножи до 5 000 ₽"
                                          << "buying" << QString();
        QTest::newRow("the table's title") << "sales" << qint64(-1) << QString() << "Статистика продаж" << "balances"
                                           << QString();
        QTest::newRow("a panel outside the table") << "deposits" << qint64(-1) << QString()
                                                   << QString::fromUtf8("Пополнения и курс") << "overview" << QString();
        // An id the table does not know still gives a card: the id itself serves as the title,
        // with the "overview" glyph and one panel.
        QTest::newRow("unknown id") << "nowhere" << qint64(-1) << QString() << "nowhere" << "overview"
                                    << "section:nowhere";
    }
    // Passes nullptr for the live data, so the title, glyph and panel have to come from the id and
    // the options alone.
    void sectionCardTitles() {
        QFETCH(QString, id);
        QFETCH(qint64, withdrawMinor);
        QFETCH(QString, dealLabel);
        QFETCH(QString, title);
        QFETCH(QString, glyph);
        QFETCH(QString, line);
        SectionCardOptions options;
        // Zero would count as a preset; only a negative number leaves the option unset.
        if (withdrawMinor >= 0) options.withdraw = WithdrawAmount{QStringLiteral("RUB"), withdrawMinor};
        if (!dealLabel.isEmpty()) {
            DealQuery q;
            q.label = dealLabel;
            options.query = q;
        }
        // Not const, because the replace() calls below change the title in place. They turn narrow
        // and ordinary no-break spaces into plain ones, so that the expected "1 500 ₽" can be
        // written with plain spaces.
        IntentAnswer card = sectionCard(id, nullptr, options);
        QCOMPARE(card.title.replace(QChar(0x202F), QChar(' ')).replace(QChar(0x00A0), QChar(' ')), title);
        QCOMPARE(card.glyph, glyph);
        QCOMPARE(card.steps.size(), 0);
        QCOMPARE(panelsOf(card).size(), 1);
        // Sections without a page of their own show their summary.
        if (!line.isEmpty() && !id.isEmpty() && id != QLatin1String("withdraw")) QCOMPARE(panelsOf(card)[0], line);
    }

    // In the desk's look a section without a panel of its own is a pending object line.
    void pendingSectionInTheDesk() {
        ChatDesign::setForTests(ChatDesign::desk);
        const IntentAnswer card = sectionCard(QStringLiteral("nowhere"), _f.live.get());
        // Put back before the comparisons, since a failing QCOMPARE returns from the function at
        // once and would leave the desk look switched on.
        ChatDesign::setForTests(ChatDesign::current);
        QCOMPARE(card.title, QStringLiteral("nowhere"));
        QCOMPARE(card.glyph, QStringLiteral("overview"));
        QCOMPARE(card.accent, QRgb(0xFF2EE6F0));
        // The same id gives "section:nowhere" in the current look, so the design alone changes the
        // kind of panel.
        QCOMPARE(panelsOf(card), QStringList{"section-pending:nowhere"});
    }

    // The number of days decides the panel's wording, "24 часа" for 1 and "7 дней" for 7, while
    // the words passed in go only into the card's title after "Продажи".
    void salesCards() {
        const IntentAnswer day = chatSalesCard(1, QStringLiteral("за сутки"), _f.live.get());
        QCOMPARE(day.title, QStringLiteral("Продажи за сутки"));
        QCOMPARE(panelsOf(day), QStringList{"sales:Продажи за 24 часа"});
        QCOMPARE(day.topic, QStringLiteral("sales"));
        const IntentAnswer week = chatSalesCard(7, QStringLiteral("неделю"), _f.live.get());
        QCOMPARE(week.title, QStringLiteral("Продажи за неделю"));
        QCOMPARE(panelsOf(week), QStringList{"sales:Продажи за 7 дней"});
    }

    // Title and accent follow different conditions. The "всё в порядке" ending needs at least one
    // account and no issues, whereas the accent turns red only for an error: a warning removes the
    // ending but keeps the green.
    void accountsCard_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<QString>("severity");  // empty: no issue
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRgb>("accent");
        QTest::newRow("none, no issues") << 0 << QString() << "Аккаунты" << QRgb(0xFF45E89A);
        QTest::newRow("some, no issues") << 2 << QString() << "Аккаунты · всё в порядке" << QRgb(0xFF45E89A);
        QTest::newRow("a warning") << 2 << "warning" << "Аккаунты" << QRgb(0xFF45E89A);
        QTest::newRow("an error") << 2 << "error" << "Аккаунты" << QRgb(0xFFFF4F73);
    }
    void accountsCard() {
        QFETCH(int, accounts);
        QFETCH(QString, severity);
        QFETCH(QString, title);
        QFETCH(QRgb, accent);
        std::vector<MarketAccount> list;
        list.resize(std::size_t(accounts));
        // Gives the accounts distinct ids, "0" and "1" for two of them, so that they are not
        // duplicates of each other.
        for (int i = 0; i < accounts; ++i) list[std::size_t(i)].id = QString::number(i);
        _f.live->setAccounts(list, 0);
        std::vector<Json> issues;
        if (!severity.isEmpty()) issues.push_back(Json{{"severity", severity.toStdString()}});
        _f.live->setIssues(issues);
        const IntentAnswer card = chatAccountsCard(_f.live.get());
        QCOMPARE(card.title, title);
        QCOMPARE(card.accent, accent);
    }

    // Without a market amount the card keeps the section's plain name. 1234500 minor units are 12
    // 345 roubles, and only the part up to "12" is compared, so the test does not depend on which
    // space separates the thousands.
    void moneyCard() {
        QCOMPARE(chatMoneyCard(_f.live.get()).title, QStringLiteral("Балансы"));
        _f.live->marketMinor = 1234500;
        QVERIFY(chatMoneyCard(_f.live.get()).title.startsWith(QStringLiteral("На маркете 12")));
    }

    // Three rows come in but the query asks for two, so the panel lists the first two names, one
    // per line, and leaves out the third. The risky flag puts a plain text line in front of the
    // panel.
    void dealsCard() {
        DealQuery q;
        q.risky = true;
        q.count = 2;
        QList<BuyRecommendation> rows(3);
        rows[0].marketHashName = QStringLiteral("AK-47 | Redline");
        rows[1].marketHashName = QStringLiteral("AWP | Asiimov");
        rows[2].marketHashName = QStringLiteral("M4A1-S | Printstream");
        const IntentAnswer card = chatDealsCard(QStringLiteral("Рискованные сделки"), q, rows, 3, false, _f.live.get(), {});
        // Checked before std::get, which throws if the variant holds another kind of line.
        QVERIFY(std::holds_alternative<QString>(card.lines[0]));
        QVERIFY(std::get<QString>(card.lines[0]).startsWith(QStringLiteral("Рискованные: ")));
        QCOMPARE(panelsOf(card), QStringList{"deals:AK-47 | Redline\nAWP | Asiimov"});
        QCOMPARE(card.topic, QStringLiteral("deals"));
    }

    // Pins the size and both ends of the table, so adding, removing or moving a section at either
    // end has to be matched here. The last check shows that a section's glyph need not equal its
    // id.
    void theTableHasEverySection() {
        QCOMPARE(kChatSections.size(), std::size_t(24));
        QCOMPARE(QString::fromUtf8(kChatSections.front().id), QStringLiteral("overview"));
        QCOMPARE(QString::fromUtf8(kChatSections.back().id), QStringLiteral("business"));
        QVERIFY(!chatSectionOf(QStringLiteral("nowhere")));
        QCOMPARE(QString::fromUtf8(chatSectionOf(QStringLiteral("notifications"))->glyph), QStringLiteral("messages"));
    }
};

QUANDREL_TEST(TstChatMode);
#include "tst_chat_mode.moc"
