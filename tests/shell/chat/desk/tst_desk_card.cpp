// The desk answer card: which steps become buttons and which go to the more menu, the locked
// answer, the plan edit chips, the understood line, the foot of said words, and the offers row.
#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "shell/cards/plan_session.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_card.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Labels and queries count from 1 while `primary` is a zero-based index, so cardWith(3, 1) marks
// «Шаг 2» as the primary step. The default -1 matches no index and leaves all steps ordinary. With
// `steps` at 0 the card has just its title and one line.
IntentAnswer cardWith(int steps, int primary = -1) {
    IntentAnswer card;
    card.title = QStringLiteral("Баланс");
    card.lines << QStringLiteral("На счёте 12 000 ₽");
    for (int i = 0; i < steps; ++i)
        card.steps << askStep(QStringLiteral("Шаг %1").arg(i + 1), QStringLiteral("шаг %1").arg(i + 1), i == primary);
    return card;
}

// The question is set here because the card's foot depends on it: withoutQuestion builds its entry
// straight from OracleEntry::answer and expects no thumbs and no understood line. The card is
// taken by value and moved in, so a caller's own card stays usable afterwards.
OracleEntryPtr answered(IntentAnswer card, const QString& question = QStringLiteral("баланс")) {
    OracleEntryPtr e = OracleEntry::answer(std::move(card));
    e->setQuestion(question);
    return e;
}

// The search goes through all depths and gives null when nothing has that name, so tests can check
// for absence as well as presence. A test that clicks the result right away relies on the button
// being there.
QAbstractButton* button(QWidget* in, const QString& key) { return in->findChild<QAbstractButton*>(key); }

}  // namespace

// Each test builds its DeskCard or DeskOffers on the stack from a ChatParts over the shared host,
// so the widgets are gone before cleanup() takes the host and thread away. None of them is shown:
// buttons are clicked in code, and sizes that matter are set by hand.
class TstDeskCard final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row as well as each plain test, so no row sees the
    // thread or input left by another. The thread has to exist before the host, which is given a
    // raw pointer to it.
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _thread = std::make_unique<OracleThread>();
        _thread->markRestored();
        _host = test::TestConversationHost::make(nullptr, _thread.get());
    }
    // This is the reverse of the order in init(): the host was given the thread's raw pointer, so
    // it lets go first, and the scope goes last.
    void cleanup() {
        _host.reset();
        _thread.reset();
        _scope.reset();
    }

    void stepsAndMore_data() {
        // `further` counts the buttons beside the main one. A card has room for six in all: one
        // main and up to five further. With 9 steps that leaves 9 - 6 = 3 for the menu, hence «Ещё
        // 3 действия» in the tip; with 6 or fewer the tip names no steps at all.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("main");
        QTest::addColumn<int>("further");
        QTest::addColumn<QString>("tip");
        QTest::newRow("none") << 0 << false << 0 << QStringLiteral("Ещё: копировать, убрать");
        QTest::newRow("one") << 1 << true << 0 << QStringLiteral("Ещё: копировать, убрать");
        QTest::newRow("two") << 2 << true << 1 << QStringLiteral("Ещё: копировать, убрать");
        QTest::newRow("six") << 6 << true << 5 << QStringLiteral("Ещё: копировать, убрать");
        QTest::newRow("seven") << 7 << true << 5 << QStringLiteral("Ещё 1 действие, копировать, убрать");
        QTest::newRow("nine") << 9 << true << 5 << QStringLiteral("Ещё 3 действия, копировать, убрать");
        QTest::newRow("eleven") << 11 << true << 5 << QStringLiteral("Ещё 5 действий, копировать, убрать");
    }
    void stepsAndMore() {
        QFETCH(int, steps);
        QFETCH(bool, main);
        QFETCH(int, further);
        QFETCH(QString, tip);
        ChatParts parts(*_host);
        DeskCard card(parts, answered(cardWith(steps)), {});
        QCOMPARE(button(&card, QStringLiteral("desk-main-action")) != nullptr, main);
        // Each key is checked both ways: with two steps `further` is 1, so desk-step-1 must exist
        // and desk-step-2 to desk-step-5 must not. Checking only the expected ones would miss a
        // surplus button.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(button(&card, QStringLiteral("desk-step-%1").arg(n)) != nullptr, n <= further);
        QVERIFY(!button(&card, QStringLiteral("desk-step-6")));
        QVERIFY(card.moreMark());
        QCOMPARE(card.moreMark()->toolTip(), tip);
        // Without qMax a card of two steps would expect a size of -4. With 11 steps the expected
        // size is 5, the same number the tip names.
        QCOMPARE(card.extraSteps().size(), qMax(0, steps - 6));
        // The closing foot keeps the thumbs whatever the steps.
        QVERIFY(card.findChild<Thumbs*>());
    }

    void moreTipWords_data() {
        // The rows follow the Russian plural forms: 1 and 21 take the singular, 2 and 4 the second
        // form, 5 and more the third. 12 and 21 are the telling ones, since 12 ends in 2 yet takes
        // the third form, and 21 is well above 5 yet takes the singular.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << QStringLiteral("действие");
        QTest::newRow("2") << 2 << QStringLiteral("действия");
        QTest::newRow("4") << 4 << QStringLiteral("действия");
        QTest::newRow("5") << 5 << QStringLiteral("действий");
        QTest::newRow("12") << 12 << QStringLiteral("действий");
        QTest::newRow("21") << 21 << QStringLiteral("действие");
    }
    void moreTipWords() {
        QFETCH(int, n);
        QFETCH(QString, word);
        // The tip is asked for directly by its count, so 21 can be tried without building a card
        // of 27 steps.
        QCOMPARE(deskMoreTip(n), QStringLiteral("Ещё %1 ").arg(n) + word + QStringLiteral(", копировать, убрать"));
    }

    // The main action is the first primary step; the others keep the card's order.
    void primaryFirst() {
        ChatParts parts(*_host);
        QStringList pressed;
        // The handler is set before the card is built because the constructor is handed the parts.
        // It records labels, which shows that each button carries its own step and not merely that
        // something was pressed.
        parts.step = [&pressed](const OracleEntryPtr&, const IntentStep& s) { pressed << s.label; };
        DeskCard card(parts, answered(cardWith(3, 1)), {});
        QAbstractButton* main = button(&card, QStringLiteral("desk-main-action"));
        QVERIFY(main);
        QCOMPARE(main->text(), QStringLiteral("Шаг 2"));
        QCOMPARE(button(&card, QStringLiteral("desk-step-1"))->text(), QStringLiteral("Шаг 1"));
        // The keys number the remaining buttons, not the steps: with «Шаг 2» taken out as the main
        // action, «Шаг 3» moves up to desk-step-2.
        QCOMPARE(button(&card, QStringLiteral("desk-step-2"))->text(), QStringLiteral("Шаг 3"));
        main->click();
        button(&card, QStringLiteral("desk-step-2"))->click();
        QCOMPARE(pressed, (QStringList{QStringLiteral("Шаг 2"), QStringLiteral("Шаг 3")}));
    }

    // While a step runs anywhere (or the entry's own), no button acts; the next redraw's parts
    // free them again without a new card.
    void lockedInert_data() {
        // The two locks are tried one at a time, so each row shows that its lock is enough alone:
        // `busy` comes with the parts, `own` sits on the entry.
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("own");
        QTest::newRow("conversation") << true << false;
        QTest::newRow("own-step") << false << true;
    }
    void lockedInert() {
        QFETCH(bool, busy);
        QFETCH(bool, own);
        ChatParts parts(*_host);
        parts.busy = busy;
        int presses = 0;
        parts.step = [&presses](const OracleEntryPtr&, const IntentStep&) { ++presses; };
        OracleEntryPtr entry = answered(cardWith(3));
        entry->setBusy(own);
        DeskCard card(parts, entry, {});
        QVERIFY(card.locked());
        button(&card, QStringLiteral("desk-main-action"))->click();
        button(&card, QStringLiteral("desk-step-1"))->click();
        QCOMPARE(presses, 0);
        // Both locks are cleared because either one keeps the card locked. Changing the local
        // `parts` is not enough for the test's purpose: the card is given them again through
        // setParts, as a redraw would do.
        entry->setBusy(false);
        parts.busy = false;
        card.setParts(parts);
        QVERIFY(!card.locked());
        button(&card, QStringLiteral("desk-main-action"))->click();
        // Exactly one press also shows that the two clicks made while locked were dropped and not
        // kept for later.
        QCOMPARE(presses, 1);
    }

    // A card carrying a plan offers the five edits, asked through askOn; busy, they do nothing.
    void planEdits() {
        ChatParts parts(*_host);
        QStringList asked;
        parts.ask = [&asked](const QString& text) { asked << text; };
        IntentAnswer plan = cardWith(1);
        // An empty session is enough: its mere presence makes the card offer the edits. The
        // `plain` card further down differs only in having none, and gets no edit buttons.
        plan.plan = std::make_shared<PlanSession>();
        OracleEntryPtr entry = answered(plan);
        DeskCard card(parts, entry, {});
        for (const QString& text : deskPlanEdits()) QVERIFY2(button(&card, QStringLiteral("desk-edit-") + text), qPrintable(text));
        button(&card, QStringLiteral("desk-edit-на 50к"))->click();
        QCOMPARE(asked, QStringList{QStringLiteral("на 50к")});
        // Shared pointers compare by address, so the thread must now remember this very session
        // and not an equal one. That is what asking from a card adds to handing the text to
        // parts.ask.
        QCOMPARE(_thread->memory().plan, entry->card()->plan);
        parts.busy = true;
        card.setParts(parts);
        button(&card, QStringLiteral("desk-edit-побыстрее"))->click();
        // The size is still 1 from the earlier «на 50к» click, so the busy card added nothing.
        QCOMPARE(asked.size(), 1);

        DeskCard plain(parts, answered(cardWith(1)), {});
        QVERIFY(!button(&plain, QStringLiteral("desk-edit-на 50к")));
    }

    // A line the figure strip shows is not drawn again; a card of figures only has an empty
    // line column and still offers the plan edits.
    void figuresLeaveLinesOut() {
        ChatParts parts(*_host);
        IntentAnswer card;
        card.title = QStringLiteral("План");
        PlanSummaryLine summary;
        summary.spend = QStringLiteral("30 000 ₽");
        summary.profit = QStringLiteral("3 200 ₽");
        summary.forecast = QStringLiteral("4 100 ₽");
        card.lines << summary;
        DeskCard only(parts, answered(card), {});
        QVERIFY(only.findChild<QWidget*>(QStringLiteral("oracle-card-figures")));
        // findChildren looks at all depths, so an empty result means the summary line left no
        // widget behind in the column, not even an empty holder.
        QVERIFY(only.findChild<QWidget*>(QStringLiteral("desk-card-lines"))->findChildren<QWidget*>().isEmpty());
        // The card has no PlanSession here, unlike the one in planEdits, so a plan summary line
        // alone is enough to bring the edits.
        QVERIFY(button(&only, QStringLiteral("desk-edit-добавь нож")));
    }

    // Four buy lines are drawn whole; five keep three and fold the rest.
    void buyRunsFold_data() {
        // The fold starts at five: four rows are all drawn, while five become three drawn and two
        // folded. A run is therefore not folded to hide a single row.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<bool>("folded");
        QTest::newRow("four") << 4 << 4 << false;
        QTest::newRow("five") << 5 << 3 << true;
    }
    void buyRunsFold() {
        QFETCH(int, count);
        QFETCH(int, drawn);
        QFETCH(bool, folded);
        ChatParts parts(*_host);
        IntentAnswer card;
        card.title = QStringLiteral("Что купить");
        for (int i = 0; i < count; ++i) {
            BuyLine line;
            line.name = QStringLiteral("AK-47 | Redline %1").arg(i);
            line.copies = 2;
            card.lines << line;
        }
        DeskCard view(parts, answered(card), {});
        QWidget* lines = view.findChild<QWidget*>(QStringLiteral("desk-card-lines"));
        // Only direct children of the column are counted, so rows held inside a RunFold would not
        // pass for drawn ones.
        QCOMPARE(lines->findChildren<CompactBuy*>(QString(), Qt::FindDirectChildrenOnly).size(), drawn);
        QCOMPARE(lines->findChild<RunFold*>() != nullptr, folded);
    }

    // A card whose part is still to come gives the more menu no copy text.
    void deferredCopiesNothing() {
        ChatParts parts(*_host);
        // The starting value matters: if the menu handler were never called, `copied` would still
        // hold "unset" and the final check would fail. An empty start would pass without any call.
        std::optional<QString> copied = QStringLiteral("unset");
        DeskCardSetup setup;
        setup.more = [&](bool, const std::optional<QString>& copy, const OracleEntryPtr&, const std::function<void()>&,
                         const ChatParts&, const QList<IntentStep>&) { copied = copy; };
        setup.onClose = [] {};
        IntentAnswer card = cardWith(1);
        // Having `later` set is what marks the card as still incomplete. The test never runs the
        // coroutine; the title and line are already there, yet they must not be offered as copy
        // text.
        card.later = []() -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
        DeskCard view(parts, answered(card), setup);
        view.moreMark()->tap();
        QCOMPARE(copied, std::nullopt);
    }

    // In a side pane the card has no title row and no more mark.
    void headless() {
        ChatParts parts(*_host);
        DeskCardSetup setup;
        setup.headless = true;
        setup.onClose = [] {};
        // Eight steps leave two past the sixth, so there would be something for a more mark to
        // list. Its absence therefore comes from `headless` and not from a short card.
        DeskCard card(parts, answered(cardWith(8)), setup);
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("desk-more")));
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("desk-card-title")));
        QVERIFY(button(&card, QStringLiteral("desk-main-action")));
    }

    // The more mark hands the menu what it needs: the steps past the sixth and the copy text.
    void moreOpensMenu() {
        ChatParts parts(*_host);
        QList<IntentStep> given;
        std::optional<QString> copied;
        DeskCardSetup setup;
        setup.more = [&](bool, const std::optional<QString>& copy, const OracleEntryPtr&, const std::function<void()>&,
                         const ChatParts&, const QList<IntentStep>& extra) {
            given = extra;
            copied = copy;
        };
        DeskCard card(parts, answered(cardWith(8)), setup);
        card.moreMark()->tap();
        // Eight steps less the six with buttons leaves two, and the first of them is the seventh,
        // so the order of the card is kept in the menu.
        QCOMPARE(given.size(), 2);
        QCOMPARE(given.first().label, QStringLiteral("Шаг 7"));
        QVERIFY(copied && copied->contains(QStringLiteral("Баланс")));
    }

    // The understood line hands the question back, without its Telegram ending.
    void understoodEdits_data() {
        // The ending is cut only where it closes the question. The last row has the same word at
        // the start, and that text must come back whole.
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("input");
        QTest::newRow("plain") << QStringLiteral("мой план") << QStringLiteral("мой план");
        QTest::newRow("telegram") << QStringLiteral("мой план · Telegram") << QStringLiteral("мой план");
        QTest::newRow("telegram-inside") << QStringLiteral("Telegram · мой план") << QStringLiteral("Telegram · мой план");
    }
    void understoodEdits() {
        QFETCH(QString, question);
        QFETCH(QString, input);
        ChatParts parts(*_host);
        IntentAnswer plan = cardWith(0);
        plan.topic = QStringLiteral("plan");
        DeskCard card(parts, answered(plan, question), {});
        QWidget* line = card.findChild<QWidget*>(QStringLiteral("desk-understood"));
        QVERIFY(line);
        // The card is never shown or laid out, so the line gets a size by hand that contains the
        // click at (10, 10).
        line->resize(300, 32);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(_host->input, input);
    }

    // A greeting (no question) has no understood line, no thumbs and no reasons.
    void withoutQuestion() {
        ChatParts parts(*_host);
        IntentAnswer plan = cardWith(1);
        plan.topic = QStringLiteral("plan");
        // The entry is built without answered(), so it has no question. The plan topic and the
        // dislike are set on purpose: they would bring the understood line and the reasons, so
        // only the missing question can explain their absence.
        OracleEntryPtr e = OracleEntry::answer(plan);
        e->setThumb(false);
        DeskCard card(parts, e, {});
        QVERIFY(!card.findChild<QWidget*>(QStringLiteral("desk-understood")));
        QVERIFY(!card.findChild<Thumbs*>());
        QVERIFY(!card.findChild<DislikeReasonLine*>());
    }

    void dislikedShowsReasons() {
        ChatParts parts(*_host);
        QStringList reasons;
        parts.reason = [&reasons](const OracleEntryPtr&, const QString& r) { reasons << r; };
        OracleEntryPtr e = answered(cardWith(1));
        e->setThumb(false);
        DeskCard card(parts, e, {});
        auto* line = card.findChild<DislikeReasonLine*>();
        QVERIFY(line);
        // The value is an optional: false means disliked, which differs from no rating given.
        // Comparing with a typed optional keeps the two apart.
        QCOMPARE(card.findChild<Thumbs*>()->value(), std::optional<bool>(false));
    }

    // Said words that still stream have no foot; once done, thumbs and the more mark.
    void wordsFoot_data() {
        // The only difference between the rows is the block character U+258D at the end, so that
        // trailing mark is what tells words still streaming from finished ones.
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("foot");
        QTest::newRow("streaming") << QStringLiteral("Цена растёт\u258D") << false;
        QTest::newRow("done") << QStringLiteral("Цена растёт") << true;
    }
    void wordsFoot() {
        QFETCH(QString, said);
        QFETCH(bool, foot);
        ChatParts parts(*_host);
        OracleEntryPtr e = OracleEntry::said(said);
        e->setQuestion(QStringLiteral("что с ценой"));
        e->setModel(true);
        DeskCardSetup setup;
        setup.onClose = [] {};
        DeskCard card(parts, e, setup);
        // The two branches find different widget classes, so the first is cast to QWidget* to give
        // the conditional one common type.
        QVERIFY(foot ? static_cast<QWidget*>(card.findChild<RichSaid*>(QStringLiteral("oracle-said-text")))
                     : card.findChild<StreamingWords*>(QStringLiteral("desk-words")));
        QCOMPARE(card.findChild<Thumbs*>() != nullptr, foot);
        QCOMPARE(card.findChild<QWidget*>(QStringLiteral("desk-more")) != nullptr, foot);
    }

    void offers_data() {
        // Completions win over suggestions, so 2 and 6 show 2. Without completions `fresh` cuts
        // six suggestions to four, otherwise all six show, and `fold` hides them all.
        QTest::addColumn<int>("completions");
        QTest::addColumn<int>("suggestions");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<int>("shown");
        QTest::newRow("completions-win") << 2 << 6 << false << false << 2;
        QTest::newRow("fresh-four") << 0 << 6 << true << false << 4;
        QTest::newRow("asked-all") << 0 << 6 << false << false << 6;
        QTest::newRow("folded") << 0 << 6 << false << true << 0;
        QTest::newRow("none") << 0 << 0 << false << false << 0;
    }
    void offers() {
        QFETCH(int, completions);
        QFETCH(int, suggestions);
        QFETCH(bool, fresh);
        QFETCH(bool, fold);
        QFETCH(int, shown);
        ChatParts parts(*_host);
        for (int i = 0; i < completions; ++i)
            parts.completions << qMakePair(QStringLiteral("мои скины %1").arg(i), QStringLiteral("мои скины %1 полностью").arg(i));
        for (int i = 0; i < suggestions; ++i) parts.suggestions << qMakePair(QStringLiteral("вопрос %1").arg(i), false);
        parts.foldHints = fold;
        QStringList completed;
        parts.complete = [&completed](const QString& t) { completed << t; };
        DeskOffers offers;
        offers.setParts(parts, fresh);
        QCOMPARE(offers.labels().size(), shown);
        // The row's height follows what is shown and not what was given: with hints folded there
        // are six suggestions but the row still shrinks to 8.
        QCOMPARE(offers.height(), shown ? 44 : 8);
        if (completions) {
            auto* first = offers.chips().first()->findChild<QAbstractButton*>();
            first->click();
            // A completion is a pair, and the click hands over its second part, the full text.
            QCOMPARE(completed, QStringList{QStringLiteral("мои скины 0 полностью")});
        }
    }

    // Typing redraws with the same offers: the chips stay the very same widgets.
    void offersKeptWhileSame() {
        ChatParts parts(*_host);
        parts.suggestions << qMakePair(QStringLiteral("мои скины"), true);
        DeskOffers offers;
        offers.setParts(parts, false);
        QWidget* chip = offers.chips().first();
        offers.setParts(parts, false);
        QCOMPARE(offers.chips().first(), chip);
    }

    // A right click forgets a past question; on a ready one it does nothing.
    void forgetPastOnly_data() {
        QTest::addColumn<bool>("past");
        QTest::newRow("past") << true;
        QTest::newRow("ready") << false;
    }
    void forgetPastOnly() {
        QFETCH(bool, past);
        ChatParts parts(*_host);
        parts.suggestions << qMakePair(QStringLiteral("мои скины"), past);
        QStringList forgotten, asked;
        parts.forget = [&forgotten](const QString& t) { forgotten << t; };
        parts.ask = [&asked](const QString& t) { asked << t; };
        DeskOffers offers;
        offers.setParts(parts, false);
        auto* press = offers.chips().first()->findChild<QAbstractButton*>();
        // The tooltip is present just on a past question, the one kind that a right click can
        // remove.
        QCOMPARE(press->toolTip().isEmpty(), !past);
        QTest::mouseClick(press, Qt::RightButton);
        QCOMPARE(forgotten.size(), past ? 1 : 0);
        QVERIFY(asked.isEmpty());
        // The chip still works after the right click because `forget` here merely records the text
        // and the offers are not set again.
        press->click();
        QCOMPARE(asked, QStringList{QStringLiteral("мои скины")});
    }

private:
    // Members are destroyed in reverse order, so the host goes before the thread even without
    // cleanup().
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<test::TestConversationHost> _host;
};

QUANDREL_TEST(TstDeskCard);
#include "tst_desk_card.moc"
