// The desk look's entries at narrow and wide widths: a said reply nested under its rating and
// reason chips still wraps whole.
#include <QtTest>

#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/desk/desk_follow.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QList<OracleEntryPtr> saidAnswers(int n) {
    QList<OracleEntryPtr> out;
    for (int i = 0; i < n; ++i) out << OracleEntry::said(QStringLiteral("ответ %1").arg(i));
    return out;
}

}  // namespace

class TstDeskChat final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void nestedSaidWraps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("disliked");
        for (int width : {420, 700, 1280})
            for (bool disliked : {false, true})
                QTest::addRow("%d-%s", width, disliked ? "reasons" : "rating") << width << disliked;
    }
    void nestedSaidWraps() {
        QFETCH(int, width);
        QFETCH(bool, disliked);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        const QString question = QStringLiteral("почему упала цена");
        thread.append(OracleEntry::asked(question));
        OracleEntryPtr reply = OracleEntry::said(
            QStringLiteral("Цена упала, потому что на маркете стало больше предложений, а спрос за неделю почти не "
                           "изменился: покупатели ждут новой операции и не спешат с заявками, так что продавцы "
                           "снижают цену, чтобы продать первыми, и средняя за день ушла вниз на 8 %."));
        reply->setQuestion(question);
        reply->setModel(true);
        if (disliked) reply->setThumb(false);
        thread.append(reply);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(width, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* entry = view.entryWidget(reply);
        QVERIFY(entry);
        QCOMPARE(entry->objectName(), QStringLiteral("oracle-rated"));
        QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("dislike-reasons")) != nullptr, disliked);
        auto* said = entry->findChild<RichSaid*>(QStringLiteral("oracle-said-text"));
        QVERIFY(said);
        QTRY_VERIFY(said->width() > 0);
        QCoreApplication::processEvents();
        const QList<SpanText*> texts = said->findChildren<SpanText*>();
        QVERIFY(!texts.isEmpty());
        for (SpanText* text : texts) {
            QVERIFY2(text->lineCount(text->width()) > 1, "the reply is long enough to wrap");
            QCOMPARE(text->height(), text->heightForWidth(text->width()));
        }
        QCOMPARE(said->height(), said->heightForWidth(said->width()));
    }

    // The follower: which answer is in view and where the pages go as answers come and go.
    void followEmpty() {
        DeskFollow follow;
        const DeskFollowStep step = follow.look({}, {});
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        QCOMPARE(follow.index({}, {}), 0);
    }

    // The first look counts the newest as arrived; a new answer is followed whether the user
    // looked at the newest or chose an older one.
    void followArrivals_data() {
        QTest::addColumn<std::optional<int>>("chosen");
        QTest::newRow("following") << std::optional<int>();
        QTest::newRow("looking at an older one") << std::optional<int>(0);
    }
    void followArrivals() {
        QFETCH(std::optional<int>, chosen);
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(2);
        DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::follow);
        QCOMPARE(step.target, 1);
        QCOMPARE(follow.index(answers, {}), 1);
        // Nothing changed: nothing moves.
        QCOMPARE(follow.look(answers, {}).move, DeskFollowStep::Move::none);
        follow.chosen = chosen;
        answers << OracleEntry::said(QStringLiteral("новый"));
        step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::follow);
        QCOMPARE(step.target, 2);
        QVERIFY(!follow.chosen);
        QCOMPARE(follow.index(answers, {}), 2);
    }

    // On a wide window the panes take a new answer instead of the pages.
    void followIntoPanes_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("panes");  // DeskFollowStep::Panes
        QTest::newRow("two panes") << 2 << false << true << int(DeskFollowStep::Panes::land);
        QTest::newRow("one pane, beside") << 1 << true << true << int(DeskFollowStep::Panes::openBeside);
        QTest::newRow("one pane, not beside") << 1 << false << true << int(DeskFollowStep::Panes::none);
        QTest::newRow("narrow, two panes") << 2 << true << false << int(DeskFollowStep::Panes::none);
    }
    void followIntoPanes() {
        QFETCH(int, held);
        QFETCH(bool, beside);
        QFETCH(bool, wide);
        QFETCH(int, panes);
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(2);
        (void)follow.look(answers, {});
        follow.chosen = 0;
        answers << OracleEntry::said(QStringLiteral("новый"));
        const DeskFollowPanes p{wide, held, beside, std::nullopt};
        const DeskFollowStep step = follow.look(answers, p);
        QCOMPARE(int(step.panes), panes);
        if (step.panes != DeskFollowStep::Panes::none) {
            QCOMPARE(step.arrived, answers.last());
            QCOMPARE(step.move, DeskFollowStep::Move::none);
            QCOMPARE(follow.chosen, std::optional<int>(0));
        } else {
            QCOMPARE(step.move, DeskFollowStep::Move::follow);
        }
        if (step.panes == DeskFollowStep::Panes::openBeside) QCOMPARE(step.inView, answers[0]);
        // With two panes the focused pane's answer is the one in view.
        QCOMPARE(follow.index(answers, DeskFollowPanes{true, 2, false, 1}), 1);
    }

    // Answers inserted before the newest keep the chosen answer in view.
    void followInsertBefore() {
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(3);
        (void)follow.look(answers, {});
        follow.went(1, 3);
        const OracleEntryPtr watched = answers[1];
        answers.insert(0, OracleEntry::said(QStringLiteral("раньше")));
        answers.insert(0, OracleEntry::said(QStringLiteral("ещё раньше")));
        const DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        QCOMPARE(answers[follow.index(answers, {})], watched);
    }

    // Removing keeps the same answer when an earlier one goes and shows the next (or the new
    // last) when the current one goes.
    void followClosed_data() {
        QTest::addColumn<std::optional<int>>("chosen");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");  // index after the removal
        QTest::newRow("earlier one goes") << std::optional<int>(2) << 0 << 4 << 1;
        QTest::newRow("current goes") << std::optional<int>(1) << 1 << 4 << 1;
        QTest::newRow("later one goes") << std::optional<int>(1) << 3 << 4 << 1;
        QTest::newRow("newest goes while current") << std::optional<int>() << 3 << 4 << 2;
        QTest::newRow("last chosen one goes") << std::optional<int>(2) << 2 << 3 << 1;
    }
    void followClosed() {
        QFETCH(std::optional<int>, chosen);
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(int, shown);
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(count);
        (void)follow.look(answers, {});
        follow.chosen = chosen;
        const int cur = follow.index(answers, {});
        follow.closed(at, cur, count);
        answers.removeAt(at);
        const DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        QCOMPARE(follow.index(answers, {}), shown);
    }

    // Put back, the answer is landed on; choosing the newest follows again.
    void followLandAndWent() {
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(3);
        (void)follow.look(answers, {});
        const OracleEntryPtr back = answers.takeAt(1);
        follow.closed(1, 2, 3);
        (void)follow.look(answers, {});
        follow.landOn = back;
        answers.insert(1, back);
        const DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::land);
        QCOMPARE(step.target, 1);
        QCOMPARE(follow.index(answers, {}), 1);
        QVERIFY(follow.landOn.expired());
        follow.went(7, 3);
        QVERIFY(!follow.chosen);
        follow.went(-4, 3);
        QCOMPARE(follow.chosen, std::optional<int>(0));
    }

    // The desk chat binds the chat keys in desk mode (no Alt+digit steps) and has the corner
    // menu, whose wipe asks first.
    void keysAndCorner() {
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        const QString question = QStringLiteral("баланс");
        thread.append(OracleEntry::asked(question));
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        card.steps << askStep(QStringLiteral("Пополнить"), QStringLiteral("как пополнить"));
        OracleEntryPtr answer = OracleEntry::answer(card);
        answer->setQuestion(question);
        thread.append(answer);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(1280, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* desk = view.findChild<DeskChat*>();
        QVERIFY(desk);
        QVERIFY(!desk->keys()->console());
        QVERIFY(desk->keys()->isBound(QKeySequence(Qt::CTRL | Qt::Key_L)));
        QVERIFY(!desk->keys()->isBound(QKeySequence(Qt::ALT | Qt::Key_1)));
        QVERIFY(desk->keys()->altSteps().isEmpty());
        QVERIFY(desk->corner());
        QVERIFY(desk->corner()->isVisibleTo(desk));
        QCOMPARE(desk->corner()->mark()->objectName(), QStringLiteral("chat-corner"));
        const auto visible = [](const QString& name) -> QWidget* {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == name && w->isVisible()) return w;
            return nullptr;
        };
        const qsizetype before = thread.entries().size();
        desk->corner()->mark()->tap();
        QTRY_VERIFY(visible(QStringLiteral("chat-corner-wipe")));
        QTest::mouseClick(visible(QStringLiteral("chat-corner-wipe")), Qt::LeftButton);
        QTRY_VERIFY(visible(QStringLiteral("chat-wipe-dialog")));
        QCOMPARE(thread.entries().size(), before);
        visible(QStringLiteral("chat-wipe-dialog"))->findChild<QPushButton*>(QStringLiteral("chat-wipe-no"))->click();
        QTRY_VERIFY(!visible(QStringLiteral("chat-wipe-dialog")));
        QCOMPARE(thread.entries().size(), before);
    }

    // The desk card draws its headline as a strip and leaves those lines out; buy lines and deal
    // rows are compact, and a long run folds. A card whose step runs offers no venue to open.
    void compactCard_data() {
        QTest::addColumn<bool>("stepRuns");
        QTest::newRow("idle") << false;
        QTest::newRow("a step runs") << true;
    }
    void compactCard() {
        QFETCH(bool, stepRuns);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        IntentAnswer card;
        card.title = QStringLiteral("План на 20 000 ₽");
        card.lines << PlanSummaryLine{QStringLiteral("19 640 ₽"), QStringLiteral("+2 180 ₽"), QStringLiteral("11%"), 14};
        for (int i = 0; i < 6; ++i) {
            BuyLine b;
            b.name = QStringLiteral("AK-47 | Slate (Field-Tested)");
            BuyVenueRow row;
            row.venue = QStringLiteral("AVAN");
            row.limit = QStringLiteral("1 180 ₽");
            b.venues = {LadderVenueRow{row}};
            b.sellableFrom = QStringLiteral("24.05");
            card.lines << b;
        }
        card.lines << AnswerLine(QStringLiteral("Итог"));
        DealRowLine deal;
        deal.name = QStringLiteral("AWP | Asiimov (Field-Tested)");
        deal.profit = QStringLiteral("+6%");
        card.lines << deal;
        thread.append(OracleEntry::asked(QStringLiteral("план на 20000")));
        OracleEntryPtr answer = OracleEntry::answer(card);
        answer->setQuestion(QStringLiteral("план на 20000"));
        answer->setBusy(stepRuns);
        thread.append(answer);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(1280, 1400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* entry = view.entryWidget(answer);
        QVERIFY(entry);
        auto* strip = entry->findChild<FigureStrip*>(QStringLiteral("oracle-card-figures"));
        QVERIFY(strip);
        QCOMPARE(strip->parts().size(), 3);
        QCOMPARE(strip->parts().first().caption, QStringLiteral("Потратите"));
        const auto buys = entry->findChildren<CompactBuy*>();
        QCOMPARE(buys.size(), 3);
        auto* fold = entry->findChild<RunFold*>();
        QVERIFY(fold);
        QCOMPARE(fold->toggleText(), QStringLiteral("Ещё 3 покупки"));
        QCOMPARE(entry->findChildren<CompactDeal*>().size(), 1);
        for (CompactBuy* b : buys)
            for (VenueChip* chip : b->chips()) QCOMPARE(chip->hasArrow(), !stepRuns);
        fold->toggle();
        QCOMPARE(entry->findChildren<CompactBuy*>().size(), 6);
    }
};

QUANDREL_TEST(TstDeskChat);
#include "tst_desk_chat.moc"
