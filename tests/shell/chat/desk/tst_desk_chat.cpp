// The desk look's entries at narrow and wide widths: a said reply nested under its rating and
// reason chips still wraps whole.
#include <QLabel>
#include <QtTest>

#include "desk_fixture.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/pager.h"
#include "scope_fixture.h"
#include "shell/cards/marked_text.h"
#include "shell/cards/plan_session.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_card.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/chat/desk/desk_follow.h"
#include "shell/chat/desk/desk_keys.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/chat/desk/desk_wide.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// These entries belong to no thread, which is enough for the follower tests: DeskFollow takes
// plain lists. Each call makes new entries, so a test that needs the same answer in two looks has
// to keep and edit one list.
QList<OracleEntryPtr> saidAnswers(int n) {
    QList<OracleEntryPtr> out;
    for (int i = 0; i < n; ++i) out << OracleEntry::said(QStringLiteral("ответ %1").arg(i));
    return out;
}

IntentAnswer planWithBuys() { return quandrel::test::deskPlanWithBuys(); }

}  // namespace

namespace {

// The answer cards a pane shows.
QList<DeskCard*> shownCards(const QWidget* pane) {
    // findChildren also returns hidden cards, and isVisible needs all ancestors shown too. The
    // pane tests expect exactly one card from this, so a stale view left hidden does not count
    // while a second one on screen does.
    QList<DeskCard*> shown;
    for (DeskCard* card : pane->findChildren<DeskCard*>())
        if (card->isVisible()) shown << card;
    return shown;
}

}  // namespace

// The tests work at three levels: most drive a DeskChat through the fixture, a few build a whole
// OracleView with its own scope and thread, and the follow tests use DeskFollow alone without any
// widget. The fixture does not redraw by itself, so a change to the thread shows only after
// draw().
class TstDeskChat final : public QObject {
    Q_OBJECT
    test::DeskChatFixture _d;

    // The notice's action button, when a notice with one is up.
    static QPushButton* noticeAction() {
        // The bar is looked for in the overlay, not in the desk, and recognised by the name of the
        // button's parent. With no overlay set, or with a notice that has no button, the result is
        // null, so callers check it before clicking.
        QWidget* host = OverlayHost::get();
        if (!host) return nullptr;
        for (QPushButton* b : host->findChildren<QPushButton*>())
            if (b->isVisible() && b->parentWidget() && b->parentWidget()->objectName() == QLatin1String("NoticeBar")) return b;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        // A failed check returns from the test at once, so everything a test may have replaced
        // globally is put back here and not at the end of the test. The overlays are locals of
        // their tests and already destroyed by now; clearing the pointer keeps the next test from
        // using one.
        setKitClockForTests({});
        _d.stop();
        OverlayHost::set(nullptr);
        ChatDesign::setForTests(std::nullopt);
    }

    // Removing an answer: which one shows next, the notice, and "Вернуть" bringing it back
    // into view.
    void closeAndPutBack_data() {
        // There are four answers, at indexes 0 to 3. Removing the one in view leaves the index
        // where it is, which is now the next answer, unless it was the last: 3 becomes 2. Removing
        // an earlier one lowers the index, 2 to 1, so that the same answer stays in view; removing
        // a later one changes nothing.
        QTest::addColumn<int>("look");    // the answer in view, as an index among the answers
        QTest::addColumn<int>("remove");  // the answer removed
        QTest::addColumn<int>("shown");   // the index in view after
        // Answers: the greeting, then a, b, c.
        QTest::newRow("current, the newest") << 3 << 3 << 2;
        QTest::newRow("current, older") << 1 << 1 << 1;
        QTest::newRow("before the current") << 2 << 1 << 1;
        QTest::newRow("after the current") << 1 << 3 << 1;
    }
    void closeAndPutBack() {
        QFETCH(int, look);
        QFETCH(int, remove);
        QFETCH(int, shown);
        QWidget overlay;
        overlay.resize(420, 800);
        overlay.show();
        // The notice is placed in this overlay, so it has to be set before the removal for
        // "Убрано" and its button to be there.
        OverlayHost::set(&overlay);
        _d.start(420);
        _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.answer(QStringLiteral("в"), QStringLiteral("В"));
        _d.draw();
        QList<OracleEntryPtr> answers = _d.desk->answers();
        QCOMPARE(answers.size(), 4);
        _d.desk->go(look);
        // Both entries are taken from the list as it was before the removal, since the same
        // indexes would name other answers afterwards.
        const OracleEntryPtr gone = answers[remove];
        const OracleEntryPtr viewed = answers[look];
        _d.desk->close(gone);
        _d.draw();
        QCOMPARE(_d.desk->answers().size(), 3);
        QVERIFY(!_d.desk->answers().contains(gone));
        QCOMPARE(_d.desk->currentIndex(), shown);
        // When another answer was removed, the index alone does not prove enough: the answer in
        // view must be the same entry as before, even where its index has moved.
        if (remove != look) QCOMPARE(_d.desk->current(), viewed);
        // The index changes at once but the pages may still be moving, so the pager is polled
        // until it gets there.
        QTRY_COMPARE(_d.desk->pager()->nearest(), shown);
        QCOMPARE(Notices::currentText(), QStringLiteral("Убрано"));
        QPushButton* back = noticeAction();
        QVERIFY(back);
        QCOMPARE(back->text(), QStringLiteral("Вернуть"));
        back->click();
        _d.draw();
        QCOMPARE(_d.desk->answers().size(), 4);
        // Putting back shows the returned answer even when it was not in view on removal: in the
        // last row the user looked at index 1, and ends up on index 3.
        QCOMPARE(_d.desk->current(), gone);
        QTRY_COMPARE(_d.desk->pager()->nearest(), remove);
    }

    // The column keeps each row while its answer stays as it was: a new answer, a settled one or
    // a removal makes only its own row, and a kept row's tap still finds its own answer.
    void columnKeepsItsRows() {
        QWidget overlay;
        OverlayHost::set(&overlay);
        _d.start(1280);
        _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.answer(QStringLiteral("в"), QStringLiteral("В"));
        _d.draw();
        // Rows are keyed by their entry, so snapshots can be compared after indexes have shifted.
        // The QPointer turns null once a row is deleted, which lets an old snapshot be read safely
        // later. Rows hidden explicitly are left out.
        const auto rowsNow = [this] {
            QHash<const OracleEntry*, QPointer<DeskTurnRow>> rows;
            for (DeskTurnRow* row : _d.desk->findChildren<DeskTurnRow*>())
                if (!row->isHidden()) rows.insert(row->entry().get(), row);
            return rows;
        };
        const auto first = rowsNow();
        QCOMPARE(first.size(), 4);  // the greeting and three answers
        const OracleEntryPtr added = _d.answer(QStringLiteral("г"), QStringLiteral("Г"));
        _d.draw();
        auto second = rowsNow();
        QCOMPARE(second.size(), 5);
        // Comparing the widgets themselves, and not their texts, is the point: a row rebuilt with
        // the same words would fail here.
        for (auto it = first.begin(); it != first.end(); ++it) QCOMPARE(second.value(it.key()), it.value());
        // A changed answer gets a row of its own, the rest stay.
        QList<OracleEntryPtr> answers = _d.desk->answers();
        const OracleEntryPtr changed = answers[2];
        IntentAnswer card;
        card.title = QStringLiteral("Б снова");
        // The answer is replaced on the same entry, so the key in the snapshots stays the same and
        // only the row behind it may differ. Index 2 is «Б», after the greeting and «А».
        changed->setAnswer(card);
        _d.draw();
        const auto third = rowsNow();
        QVERIFY(third.value(changed.get()) != second.value(changed.get()));
        for (const OracleEntryPtr& entry : answers)
            if (entry != changed) QCOMPARE(third.value(entry.get()), second.value(entry.get()));
        // A removal before a kept row: the row's tap shows its own answer, not its old place's.
        _d.desk->close(answers[1]);
        _d.draw();
        // The removed row may be deleted only when events are processed, so its QPointer is polled
        // until it is null.
        QTRY_VERIFY(!second.value(answers[1].get()));
        DeskTurnRow* last = third.value(added.get());
        QVERIFY(last);
        // Moving to the greeting first makes the click do real work, as the added answer might
        // already be in view. Its index has dropped from 4 to 3 by now, so a row that remembered
        // its old place would miss it.
        _d.desk->go(0);
        QTest::mouseClick(last, Qt::LeftButton);
        QCOMPARE(_d.desk->current(), added);
    }

    // An answer no longer in the thread is not removed twice and shows no notice.
    void closeGone() {
        QWidget overlay;
        OverlayHost::set(&overlay);
        _d.start(420);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.draw();
        // Earlier notices are cleared so that the empty text checked below can only mean that
        // close() showed none.
        Notices::hide();
        const int before = _d.desk->generation();
        // This entry was never appended, so the desk cannot find it. The two answers stay, and the
        // unchanged generation shows that nothing was rebuilt on its account.
        _d.desk->close(OracleEntry::said(QStringLiteral("не из разговора")));
        QCOMPARE(_d.desk->answers().size(), 2);
        QCOMPARE(Notices::currentText(), QString());
        QCOMPARE(_d.desk->generation(), before);
        // Without a notice area the removal still happens.
        OverlayHost::set(nullptr);
        _d.desk->close(a);
        _d.draw();
        QCOMPARE(_d.desk->answers().size(), 1);
    }

    // The ribbon shows on the phone with two answers or more; the computer layout has none.
    void ribbonShown_data() {
        QTest::addColumn<int>("width");
        // `extra` comes on top of the greeting, so 0 means one answer and 1 means two. The 1000
        // row has three answers and still no ribbon, so there the width alone decides.
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("ribbon");
        QTest::newRow("phone, greeting only") << 420 << 0 << false;
        QTest::newRow("phone, two") << 420 << 1 << true;
        QTest::newRow("tablet, three") << 700 << 2 << true;
        QTest::newRow("computer, three") << 1000 << 2 << false;
    }
    void ribbonShown() {
        QFETCH(int, width);
        QFETCH(int, extra);
        QFETCH(bool, ribbon);
        _d.start(width);
        for (int i = 0; i < extra; ++i) _d.answer(QStringLiteral("вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i));
        _d.draw();
        QCOMPARE(_d.desk->ribbon() != nullptr, ribbon);
        // Swiping follows the width only, with 900 as the border, so it is on for a phone showing
        // just the greeting although that has no ribbon.
        QCOMPARE(_d.desk->pager()->swipes(), width < 900);
        // The chip checks below need a ribbon, and ribbon() is null in these rows.
        if (!ribbon) return;
        auto* strip = static_cast<DeskRibbon*>(_d.desk->ribbon());
        QCOMPARE(strip->chips().size(), extra + 1);
        QVERIFY(strip->chips().last()->current());
    }

    // Crossing 900 switches layouts and raises the rebuild generation.
    void resizeAcross() {
        _d.start(800);
        _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.draw();
        // The generation is read after the draw, so any rise seen later comes from the resize
        // alone. 800 and 1000 lie on either side of the 900 border.
        const int before = _d.desk->generation();
        QVERIFY(!_d.desk->computer());
        _d.desk->resize(1000, 800);
        QCoreApplication::processEvents();
        QVERIFY(_d.desk->computer());
        QVERIFY(_d.desk->generation() > before);
        QVERIFY(!_d.desk->ribbon());
    }

    // On a wide window with two panes the seen answers are those in panes, a move shows the
    // chosen answer in the focused pane, and a new answer lands in the panes.
    void panesOnWide() {
        _d.start(1280);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        const OracleEntryPtr b = _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        const OracleEntryPtr c = _d.answer(QStringLiteral("в"), QStringLiteral("В"));
        _d.draw();
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        // Ctrl+click's open beside from the answer in view: two panes.
        _d.desk->keyScope()->actions().openBeside(answers.indexOf(a));
        _d.draw();
        // The newest answer, `c`, was in view, so opening `a` beside it gives panes for `a` and
        // `c` and leaves `b` out. That is why `b` is the one not seen below.
        QCOMPARE(_d.desk->panes().count(), 2);
        QVERIFY(_d.desk->panes().holds(a.get()));
        QVERIFY(_d.desk->panes().holds(c.get()));
        QVERIFY(_d.desk->seenOf(a)->seen());
        QVERIFY(_d.desk->seenOf(c)->seen());
        QVERIFY(!_d.desk->seenOf(b)->seen());
        QVERIFY(_d.desk->wideStage()->showingPanes());
        _d.desk->go(answers.indexOf(b));
        QVERIFY(_d.desk->panes().holds(b.get()));
        // The count stays at 2 because the chosen answer replaces the one in the focused pane; it
        // does not open a third.
        QCOMPARE(_d.desk->panes().count(), 2);
        QVERIFY(_d.desk->seenOf(b)->seen());
        const OracleEntryPtr d = _d.answer(QStringLiteral("г"), QStringLiteral("Г"));
        _d.draw();
        QVERIFY(_d.desk->panes().holds(d.get()));
        QVERIFY(_d.desk->seenOf(d)->seen());
        // Below 1100 the panes stop counting: only the answer in view is seen.
        _d.desk->resize(1000, 800);
        // At 1000 the computer layout still holds, but the width is under the 1100 that panes
        // need. Processing events lets the resize and what follows from it take place before the
        // checks.
        QCoreApplication::processEvents();
        QVERIFY(!_d.desk->wideStage()->showingPanes());
        // The sum over all answers catches one that stayed marked from its time in a pane, which
        // checking only the current answer would miss.
        int seen = 0;
        for (const OracleEntryPtr& e : _d.desk->answers()) seen += _d.desk->seenOf(e)->seen() ? 1 : 0;
        QCOMPARE(seen, 1);
    }

    // Where the removal notice stands: full width on a handheld, 420 wide and centred above.
    void noticePlace_data() {
        // The centred side is half of what the notice leaves free: (600 - 420) / 2 = 90 and (1280
        // - 420) / 2 = 430. A notice width of 0 sets no width of its own, and the notice then
        // fills the space between its two sides. 599 and 600 hold the border between the two
        // forms.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("noticeWidth");
        QTest::newRow("420") << 420 << 16 << 168 << 0;
        QTest::newRow("599") << 599 << 16 << 168 << 0;
        QTest::newRow("600") << 600 << 90 << 104 << 420;
        QTest::newRow("1280") << 1280 << 430 << 104 << 420;
    }
    void noticePlace() {
        QFETCH(int, width);
        QFETCH(int, side);
        QFETCH(int, bottom);
        QFETCH(int, noticeWidth);
        QCOMPARE(DeskChat::noticePlaceAt(width), (DeskChat::NoticePlace{side, bottom, noticeWidth}));
    }

    // The removal notice carries its key and stands where the window's width puts it.
    void closedNoticeStands_data() {
        // These are measured places, where noticePlace has the rule. At 420 the rule's width of 0
        // turns into 420 - 2 * 16 = 388 on screen; the two fixed ones keep 420.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("noticeWidth");
        QTest::addColumn<int>("bottom");
        QTest::newRow("handheld") << 420 << 16 << 388 << 168;
        QTest::newRow("phone layout, 600") << 600 << 90 << 420 << 104;
        QTest::newRow("computer") << 1280 << 430 << 420 << 104;
    }
    void closedNoticeStands() {
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(int, noticeWidth);
        QFETCH(int, bottom);
        QWidget overlay;
        overlay.resize(width, 800);
        overlay.show();
        OverlayHost::set(&overlay);
        _d.start(width);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.draw();
        _d.desk->close(a);
        QCOMPARE(Notices::currentText(), QStringLiteral("Убрано"));
        QCOMPARE(Notices::currentKey(), QStringLiteral("desk-closed"));
        const QRect at = Notices::currentGeometry();
        QCOMPARE(at.left(), left);
        QCOMPARE(at.width(), noticeWidth);
        // top() + height() is used because QRect::bottom() is one less than the true edge. In an
        // overlay 800 high a bottom gap of 168 means that the notice ends at 632.
        QCOMPARE(overlay.height() - (at.top() + at.height()), bottom);
        // Another notice takes the place of this one and has no key of the desk's.
        Notices::show(QStringLiteral("Скопировано"));
        QCOMPARE(Notices::currentKey(), QString());
    }

    // The desk's input line belongs to the answer in view: its hint follows the page shown, Enter
    // asks in that answer's plan, and typing keeps the same field.
    void lineAsksAboutTheAnswerInView() {
        _d.start(420);
        IntentAnswer planCard;
        planCard.title = QStringLiteral("План на 30 000 ₽");
        planCard.lines << AnswerLine(QStringLiteral("3 ножа"));
        // The session makes this a plan answer for the input line. The answer added after it has
        // none, so going from one to the other must change the hint.
        planCard.plan = std::make_shared<PlanSession>();
        _d.thread->append(OracleEntry::asked(QStringLiteral("план на 30000")));
        const OracleEntryPtr plan = OracleEntry::answer(planCard);
        plan->setQuestion(QStringLiteral("план на 30000"));
        _d.thread->append(plan);
        const OracleEntryPtr later = _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.draw();
        auto* field = qobject_cast<ChatField*>(_d.desk->askField());
        QVERIFY(field);
        // The newest answer is in view after the draw, so the general hint is checked before
        // moving to the plan.
        QCOMPARE(_d.desk->current(), later);
        QCOMPARE(field->shownHint(), QStringLiteral("Спросите zirudorу…"));
        _d.desk->go(int(_d.desk->answers().indexOf(plan)));
        QCOMPARE(_d.desk->current(), plan);
        QCOMPARE(field->shownHint(), QStringLiteral("Изменить план: «добавь нож», «на 50к»…"));
        field->setPlainText(QStringLiteral("на 50к"));
        // type() draws new parts without a new revision, as a keystroke does. The field must be
        // the same widget afterwards, since a new one would lose the cursor and the focus.
        _d.type();
        QCOMPARE(_d.desk->askField(), field);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        // The newest answer has no plan, so the thread can remember this session only if Enter
        // asked from the answer in view and not from the last one.
        QCOMPARE(_d.thread->memory().plan, plan->card()->plan);
        QVERIFY(std::any_of(_d.thread->entries().begin(), _d.thread->entries().end(),
                            [](const OracleEntryPtr& e) { return e->asked() == QStringLiteral("на 50к"); }));
    }

    // The more mark of the answer in view opens that answer's menu; a step from the seventh on is
    // reached there and runs on that answer.
    void moreMenuRunsALaterStep() {
        _d.start(1280);
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        card.lines << AnswerLine(QStringLiteral("На счёте 12 000 ₽"));
        // None of the eight steps is primary, and six get buttons, so the menu is left with «Шаг
        // 7» and «Шаг 8» and the mark's tip names two.
        for (int i = 0; i < 8; ++i)
            card.steps << askStep(QStringLiteral("Шаг %1").arg(i + 1), QStringLiteral("шаг %1").arg(i + 1));
        _d.thread->append(OracleEntry::asked(QStringLiteral("баланс")));
        const OracleEntryPtr e = OracleEntry::answer(card);
        e->setQuestion(QStringLiteral("баланс"));
        _d.thread->append(e);
        _d.draw();
        QWidget* page = _d.desk->entryWidget(e.get());
        QVERIFY(page);
        auto* more = page->findChild<HeadMark*>(QStringLiteral("desk-more"));
        QVERIFY(more);
        QCOMPARE(more->options().tooltip, QStringLiteral("Ещё 2 действия, копировать, убрать"));
        more->tap();
        QWidget* row = nullptr;
        // The menu may appear some time after the tap. The assignment sits inside the macro so
        // that each try searches again. The row's number counts from 0 among the extra steps, so
        // step:0 is «Шаг 7».
        QTRY_VERIFY((row = _d.desk->window()->findChild<QWidget*>(QStringLiteral("desk-more-step:0"))) && row->isVisible());
        QVERIFY(_d.desk->window()->findChild<QWidget*>(QStringLiteral("desk-more-copy")));
        QVERIFY(_d.desk->window()->findChild<QWidget*>(QStringLiteral("desk-more-close")));
        QTest::mouseClick(row, Qt::LeftButton);
        // The query is written with a small letter, unlike the label, so this finds the question
        // the step asks and not its caption.
        QTRY_VERIFY(std::any_of(_d.thread->entries().begin(), _d.thread->entries().end(),
                                [](const OracleEntryPtr& x) { return x->asked() == QStringLiteral("шаг 7"); }));
    }

    // The menu's "Ответили правила · …" tells the time the answer took to settle, not the time
    // until the menu was first opened.
    void menuTellsTheAnswersOwnTime() {
        _d.start(1280);
        _d.thread->append(OracleEntry::asked(QStringLiteral("баланс")));
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        card.lines << AnswerLine(QStringLiteral("На счёте 12 000 ₽"));
        const OracleEntryPtr e = OracleEntry::answer(card);
        e->setQuestion(QStringLiteral("баланс"));
        const QDateTime asked = e->at();
        // The clock is set to 850 ms after the entry's own time before the entry is appended and
        // drawn, so the desk sees it settle at that moment. Setting it later would leave the
        // settling time to the real clock.
        setKitClockForTests([asked] { return asked.addMSecs(850); });
        _d.thread->append(e);
        _d.draw();
        // By the time the menu opens the clock stands at 8900 ms. If the time were measured on
        // opening, the note would tell that figure and not 850.
        setKitClockForTests([asked] { return asked.addMSecs(8900); });
        QWidget* page = _d.desk->entryWidget(e.get());
        QVERIFY(page);
        auto* more = page->findChild<HeadMark*>(QStringLiteral("desk-more"));
        QVERIFY(more);
        more->tap();
        QLabel* note = nullptr;
        QTRY_VERIFY((note = _d.desk->window()->findChild<QLabel*>(QStringLiteral("desk-more-provenance"))) &&
                    note->isVisible());
        setKitClockForTests({});
        QCOMPARE(note->text(), QStringLiteral("Ответили правила · 850 мс"));
    }

    void nestedSaidWraps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("disliked");
        // Three widths times two states give six rows, named like "420-reasons" and "1280-rating".
        // They cover the phone, the tablet and the computer layouts.
        for (int width : {420, 700, 1280})
            for (bool disliked : {false, true})
                QTest::addRow("%d-%s", width, disliked ? "reasons" : "rating") << width << disliked;
    }
    void nestedSaidWraps() {
        QFETCH(int, width);
        QFETCH(bool, disliked);
        test::ScopeFixture scope;
        // The look is chosen before the view is built, and the name "desk-card" checked below
        // confirms that the view took it. cleanup() takes the choice back.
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
        // The thumb is left unset in the other rows. Unset shows the rating without reasons, so
        // false must not stand in for it.
        if (disliked) reply->setThumb(false);
        thread.append(reply);
        OracleView view(nullptr, {}, &thread, std::nullopt, {});
        view.resize(width, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* entry = view.entryWidget(reply);
        QVERIFY(entry);
        QCOMPARE(entry->objectName(), QStringLiteral("desk-card"));
        QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("dislike-reasons")) != nullptr, disliked);
        auto* said = entry->findChild<RichSaid*>(QStringLiteral("oracle-said-text"));
        QVERIFY(said);
        // Heights are worked out from the width, so the checks wait until layout has given the
        // text one.
        QTRY_VERIFY(said->width() > 0);
        QCoreApplication::processEvents();
        const QList<SpanText*> texts = said->findChildren<SpanText*>();
        QVERIFY(!texts.isEmpty());
        for (SpanText* text : texts) {
            // This guards the test itself: a reply that fitted on one line would have the right
            // height without any wrapping, and the next check would prove nothing. The text
            // therefore has to stay long enough for the widest row.
            QVERIFY2(text->lineCount(text->width()) > 1, "the reply is long enough to wrap");
            QCOMPARE(text->height(), text->heightForWidth(text->width()));
        }
        // The text block is checked as well as its parts, since it could still cut off the last
        // lines of parts that are each tall enough.
        QCOMPARE(said->height(), said->heightForWidth(said->width()));
    }

    // The follower: which answer is in view and where the pages go as answers come and go.
    void followEmpty() {
        DeskFollow follow;
        const DeskFollowStep step = follow.look({}, {});
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        // The index is 0 even for an empty list, so it does not prove that an answer exists there.
        QCOMPARE(follow.index({}, {}), 0);
    }

    // The first look counts the newest as arrived; a new answer is followed whether the user
    // looked at the newest or chose an older one.
    void followArrivals_data() {
        // An empty optional means that the user follows the newest answer; a number is the index
        // they chose. The chosen one is the oldest, so being followed away from it is plain to
        // see.
        QTest::addColumn<std::optional<int>>("chosen");
        QTest::newRow("following") << std::optional<int>();
        QTest::newRow("looking at an older one") << std::optional<int>(0);
    }
    void followArrivals() {
        QFETCH(std::optional<int>, chosen);
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(2);
        DeskFollowStep step = follow.look(answers, {});
        // Even the first look gives a move, to index 1 of two. look() also remembers what it saw,
        // so the second call with the same list finds nothing new.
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
        // The arrival clears the choice for good, so the next answers are followed too. Had it
        // stayed at 0, index() would go on returning the older answer.
        QVERIFY(!follow.chosen);
        QCOMPARE(follow.index(answers, {}), 2);
    }

    // On a wide window the panes take a new answer instead of the pages.
    // A pane shows its answer's own headless view, alive and filled, whatever the pages do
    // meanwhile: the pages build nothing while the panes are shown, and a pane takes its
    // answer's new view once the answer changes.
    void paneViewsStayFilled_data() {
        // The text picks the branch below. Each row does one thing that could empty a pane or
        // leave an old view in it, and all rows then go through the same checks.
        QTest::addColumn<QString>("then");
        QTest::newRow("drawn") << QStringLiteral("drawn");
        QTest::newRow("typed") << QStringLiteral("typed");
        QTest::newRow("moved in the focused pane") << QStringLiteral("moved");
        QTest::newRow("narrow and wide again") << QStringLiteral("narrow");
        QTest::newRow("a waiting answer lands") << QStringLiteral("pending");
    }
    void paneViewsStayFilled() {
        QFETCH(QString, then);
        _d.start(1280);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        const OracleEntryPtr b = _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        const OracleEntryPtr c = _d.answer(QStringLiteral("в"), QStringLiteral("В"));
        _d.draw();
        // The newest, `c`, is in view, so the panes now hold `b` and `c`, and `a` is free for the
        // row that moves to it.
        _d.desk->keyScope()->actions().openBeside(static_cast<int>(_d.desk->answers().indexOf(b)));
        _d.draw();
        QVERIFY(_d.desk->wideStage()->showingPanes());
        if (then == QLatin1String("typed")) {
            for (int i = 0; i < 3; ++i) _d.type();
        } else if (then == QLatin1String("moved")) {
            _d.desk->go(static_cast<int>(_d.desk->answers().indexOf(a)));
            _d.draw();
        } else if (then == QLatin1String("narrow")) {
            // 1000 is under the width that panes need and 1280 is over it. The panes give their
            // views up and must get them back without a draw() call from the test.
            _d.desk->resize(1000, 800);
            QCoreApplication::processEvents();
            QVERIFY(!_d.desk->wideStage()->showingPanes());
            _d.desk->resize(1280, 800);
            QCoreApplication::processEvents();
            QVERIFY(_d.desk->wideStage()->showingPanes());
        } else if (then == QLatin1String("pending")) {
            _d.thread->append(OracleEntry::asked(QStringLiteral("г")));
            const OracleEntryPtr waiting = OracleEntry::pending();
            waiting->setQuestion(QStringLiteral("г"));
            _d.thread->append(waiting);
            _d.draw();
            // The waiting entry takes a pane before it has an answer. The answer is then set on
            // the same entry, so the pane stays and only the view inside it has to change.
            QVERIFY(_d.desk->panes().holds(waiting.get()));
            IntentAnswer card;
            card.title = QStringLiteral("Г");
            card.lines << AnswerLine(QStringLiteral("Г: строка"));
            waiting->setAnswer(card);
            waiting->setPending(false);
            _d.draw();
        }
        QCoreApplication::processEvents();
        QCOMPARE(_d.desk->panes().count(), 2);
        PaneStage* stage = _d.desk->wideStage()->paneStage();
        QVERIFY(stage);
        // The entries are read from the desk and not assumed, because the moved and pending rows
        // have put another answer into a pane.
        for (const OracleEntryPtr& entry : _d.desk->panes().entries) {
            QWidget* pane = stage->paneOf(entry.get());
            QVERIFY(pane && pane->isVisible());
            const QList<DeskCard*> shown = shownCards(pane);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first()->entry(), entry);
            // The desk must hand out the very card that the pane shows. Another view of the same
            // answer, such as one built for the pages, would fail here.
            QCOMPARE(_d.desk->entryWidget(entry.get()), shown.first());
            // Headless: the pane's own head carries the title.
            for (QWidget* title : shown.first()->findChildren<QWidget*>(QStringLiteral("desk-card-title")))
                QVERIFY(!title->isVisible());
        }
        // The pages may still hold cards, but none may be on screen while the panes are.
        for (DeskCard* card : _d.desk->pager()->findChildren<DeskCard*>()) QVERIFY(!card->isVisible());
        (void)c;
    }

    // Closed with two panes, the desk lets their views go; shown again, each pane shows its answer.
    void closedDeskBringsItsPanesBack() {
        _d.start(1280, 900);
        _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.answer(QStringLiteral("в"), QStringLiteral("В"));
        _d.draw();
        // Index 0 is the greeting, so 1 is «А», which opens beside the newest answer.
        _d.desk->keyScope()->actions().openBeside(1);
        _d.draw();
        QCOMPARE(_d.desk->panes().count(), 2);
        // The list is copied before the desk is hidden, so that the same answers can be looked up
        // both while it is closed and after it is back.
        const QList<OracleEntryPtr> inPanes = _d.desk->panes().entries;
        for (const OracleEntryPtr& entry : inPanes) QVERIFY(_d.desk->entryWidget(entry.get()));

        _d.desk->hide();
        // No events are processed after hide(), so the views must already be let go when it
        // returns.
        for (const OracleEntryPtr& entry : inPanes) QVERIFY(!_d.desk->entryWidget(entry.get()));
        _d.desk->show();
        QCoreApplication::processEvents();
        PaneStage* stage = _d.desk->wideStage()->paneStage();
        QVERIFY(stage && _d.desk->wideStage()->showingPanes());
        for (const OracleEntryPtr& entry : inPanes) {
            QWidget* pane = stage->paneOf(entry.get());
            QVERIFY(pane && pane->isVisible());
            const QList<DeskCard*> shown = shownCards(pane);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first()->entry(), entry);
            QCOMPARE(_d.desk->entryWidget(entry.get()), shown.first());
        }
    }

    // A plan in a side pane: no text of a buy row is squeezed below the lines it needs, and no
    // figure caption is broken inside a word, in two panes and in the grid of three.
    void panesGiveLinesTheirRoom_data() {
        QTest::addColumn<int>("panes");
        QTest::newRow("two panes") << 2;
        QTest::newRow("grid of three") << 3;
    }
    void panesGiveLinesTheirRoom() {
        QFETCH(int, panes);
        _d.start(1280, 900);
        // The fixture's answer() makes a card of one plain line, so this one appends a card of the
        // caller's choice in the same order: question first, then the answer carrying it.
        const auto ask = [this](const QString& q, IntentAnswer card) {
            _d.thread->append(OracleEntry::asked(q));
            OracleEntryPtr e = OracleEntry::answer(std::move(card));
            e->setQuestion(q);
            _d.thread->append(e);
            return e;
        };
        const OracleEntryPtr plan = ask(QStringLiteral("план на 20000"), planWithBuys());
        _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.draw();
        // Beside the newest, as Ctrl+click on the plan's row (and the next) does.
        const int at = static_cast<int>(_d.desk->answers().indexOf(plan));
        _d.desk->keyScope()->actions().openBeside(at);
        _d.draw();
        if (panes == 3) {
            // The plan stands at index 1, so `at + 1` is the answer «а». The newest, «б», was in
            // view from the start, which makes three panes.
            _d.desk->keyScope()->actions().openBeside(at + 1);
            _d.draw();
        }
        QCOMPARE(_d.desk->panes().count(), panes);
        QVERIFY(_d.desk->panes().holds(plan.get()));
        QCoreApplication::processEvents();
        QWidget* pane = _d.desk->wideStage()->paneStage()->paneOf(plan.get());
        QVERIFY(pane && pane->isVisible());
        const QList<CompactBuy*> buys = pane->findChildren<CompactBuy*>();
        // Three buy lines are too few to fold, so all of them are drawn and each one gets
        // measured.
        QCOMPARE(buys.size(), 3);
        for (CompactBuy* buy : buys)
            for (SpanText* text : buy->findChildren<SpanText*>())
                QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(text->text()).arg(text->height()).arg(text->heightForWidth(text->width()))));
        FigureStrip* strip = pane->findChild<FigureStrip*>();
        QVERIFY(strip);
        for (SpanText* caption : strip->findChildren<SpanText*>()) {
            // The font is taken from the first piece of the caption, so a caption without pieces
            // has nothing to measure with.
            if (caption->pieces().isEmpty()) continue;
            const SpanPiece& piece = caption->pieces().first();
            const QFont font = AppTheme::textFont(piece.size, piece.weight);
            // A caption may wrap between words, so its whole length says nothing; what must fit is
            // each word by itself.
            for (const QString& word : caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(textAdvance(font, word) <= caption->width(),
                         qPrintable(QStringLiteral("«%1» in %2").arg(word).arg(caption->width())));
        }
    }

    // With two panes, focus that falls out of the focused pane comes back to it after the
    // frame, and the desk's keys reach it again without a click; with one answer on the stage
    // nothing is given back.
    void focusFallsBackIntoThePane_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("back");
        QTest::newRow("two panes") << 1280 << true;
        QTest::newRow("one answer at 1000") << 1000 << false;
    }
    void focusFallsBackIntoThePane() {
        QFETCH(int, width);
        QFETCH(bool, back);
        _d.start(width);
        const auto withStep = [this](const QString& question, const QString& title) {
            _d.thread->append(OracleEntry::asked(question));
            IntentAnswer card;
            card.title = title;
            card.lines << AnswerLine(title + QStringLiteral(": строка"));
            // The step is there to give the card a main action, a button inside the pane that can
            // hold the focus.
            card.steps << askStep(QStringLiteral("Ещё"), question + QStringLiteral(" ещё"), true);
            OracleEntryPtr entry = OracleEntry::answer(card);
            entry->setQuestion(question);
            _d.thread->append(entry);
            return entry;
        };
        const OracleEntryPtr a = withStep(QStringLiteral("а"), QStringLiteral("А"));
        const OracleEntryPtr b = withStep(QStringLiteral("б"), QStringLiteral("Б"));
        _d.draw();
        if (back) {
            _d.desk->keyScope()->actions().openBeside(static_cast<int>(_d.desk->answers().indexOf(a)));
            _d.draw();
            QVERIFY(_d.desk->wideStage()->showingPanes());
        }
        // The application has a focus widget only while one of its windows is active, so without
        // this the focus checks would have nothing to look at.
        _d.desk->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_d.desk.get()));
        // With panes the focus belongs to the node of the focused pane. With one answer it is the
        // view of the answer in view, where nothing is to be given back.
        QWidget* holder = back ? _d.desk->wideStage()->paneStage()->focusNode(_d.desk->panes().clampedFocus())
                               : _d.desk->entryWidget(_d.desk->current().get());
        QVERIFY(holder);
        QWidget* inside = holder->findChild<QAbstractButton*>(QStringLiteral("desk-main-action"));
        QVERIFY(inside);
        inside->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), inside);
        inside->clearFocus();
        // Right after clearFocus() nothing has the focus yet. The return happens while events are
        // processed, so this check has to come before that call.
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QCoreApplication::processEvents();
        if (!back) {
            QCOMPARE(QApplication::focusWidget(), nullptr);
            return;
        }
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        // The focus may come back to the pane's node or to something inside it; the exact widget
        // is not part of the rule.
        QVERIFY(holder == focused || holder->isAncestorOf(focused));
        // A desk key pressed where the focus came back reaches the desk.
        const bool open = deskColumnOpen();
        QTest::keyClick(focused, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(deskColumnOpen(), !open);
        // The column's state is kept outside the desk, so the old value is put back lest later
        // tests start with the column the other way.
        setDeskColumnOpen(open);
    }

    void followIntoPanes_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("panes");  // DeskFollowStep::Panes
        // The enum is stored as an int because a test column needs a type known to Qt. Two panes
        // take the new answer themselves, one pane takes it beside only when asked to, and a
        // narrow window ignores both the pane count and the wish.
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
        // The choice is set to the older answer so that it shows who handled the arrival: the
        // panes leave it at 0, while the pages move to the new answer.
        follow.chosen = 0;
        answers << OracleEntry::said(QStringLiteral("новый"));
        // The values are, in order, whether the window is wide, how many panes are held, whether
        // to open beside, and the index of the focused pane's answer, left empty here.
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
        // To open a second pane the caller needs both answers: the new one and the one that was in
        // view, here the chosen index 0.
        if (step.panes == DeskFollowStep::Panes::openBeside) QCOMPARE(step.inView, answers[0]);
        // With two panes the focused pane's answer is the one in view.
        QCOMPARE(follow.index(answers, DeskFollowPanes{true, 2, false, 1}), 1);
    }

    // Answers inserted before the newest keep the chosen answer in view.
    void followInsertBefore() {
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(3);
        (void)follow.look(answers, {});
        // went() is how a user's move is told to the follower: index 1 of three answers, which is
        // not the newest, so it becomes the choice.
        follow.went(1, 3);
        const OracleEntryPtr watched = answers[1];
        answers.insert(0, OracleEntry::said(QStringLiteral("раньше")));
        answers.insert(0, OracleEntry::said(QStringLiteral("ещё раньше")));
        const DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        // Two insertions at the front move the watched answer from 1 to 3. The newest is still the
        // same entry, so nothing counts as arrived and only the index has to be corrected.
        QCOMPARE(answers[follow.index(answers, {})], watched);
    }

    // Removing keeps the same answer when an earlier one goes and shows the next (or the new
    // last) when the current one goes.
    void followClosed_data() {
        // `at` is the index removed and `count` the size before the removal. With 4 answers and 2
        // chosen, removing 0 gives 1, the same answer; with 1 chosen, removing 1 gives 1, the next
        // answer. Where the last one goes there is no next, so the index steps back: 3 to 2, or 2
        // to 1 with three answers.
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
        // The choice is set after the first look, since a look that finds an arrival clears it.
        follow.chosen = chosen;
        const int cur = follow.index(answers, {});
        // The order matters: closed() takes the index in view and the count from before the
        // removal, and the list is shortened only afterwards.
        follow.closed(at, cur, count);
        answers.removeAt(at);
        const DeskFollowStep step = follow.look(answers, {});
        // Where the newest went, another answer is now the last one. It must not be taken for an
        // arrival, or the pages would move by themselves.
        QCOMPARE(step.move, DeskFollowStep::Move::none);
        QCOMPARE(follow.index(answers, {}), shown);
    }

    // Put back, the answer is landed on; choosing the newest follows again.
    void followLandAndWent() {
        DeskFollow follow;
        QList<OracleEntryPtr> answers = saidAnswers(3);
        (void)follow.look(answers, {});
        const OracleEntryPtr back = answers.takeAt(1);
        // The middle one of three was removed while index 2, the newest, was in view.
        follow.closed(1, 2, 3);
        (void)follow.look(answers, {});
        // The wish is set before the answer is back in the list, and the next look that finds the
        // answer there lands on it and not on the newest.
        follow.landOn = back;
        answers.insert(1, back);
        const DeskFollowStep step = follow.look(answers, {});
        QCOMPARE(step.move, DeskFollowStep::Move::land);
        QCOMPARE(step.target, 1);
        QCOMPARE(follow.index(answers, {}), 1);
        // `back` still holds the entry, so the weak pointer can be empty only because look()
        // cleared it. The landing therefore happens once.
        QVERIFY(follow.landOn.expired());
        // Indexes outside the list are brought into it: 7 of 3 becomes the newest, which means
        // following and so no choice, and -4 becomes 0.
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
        // The answer has a step so that the missing Alt+1 binding comes from the desk's mode and
        // not from there being nothing to run.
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
        // The menu and the dialog need not be children of the view, so all widgets of the
        // application are searched. The visible check passes over hidden ones of the same name and
        // lets the same helper tell when the dialog is gone.
        const auto visible = [](const QString& name) -> QWidget* {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == name && w->isVisible()) return w;
            return nullptr;
        };
        // The size is compared twice: once with the dialog open, to show that the menu row alone
        // wipes nothing, and once after refusing.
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
        // The values fill spend, profit, percent and copies in that order. The forecast is left
        // out, and the strip checked below has three parts.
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
        // The plain line ends the run of buys, so the deal after it stands apart and is not
        // counted into the fold.
        card.lines << AnswerLine(QStringLiteral("Итог"));
        DealRowLine deal;
        deal.name = QStringLiteral("AWP | Asiimov (Field-Tested)");
        deal.profit = QStringLiteral("+6%");
        card.lines << deal;
        thread.append(OracleEntry::asked(QStringLiteral("план на 20000")));
        OracleEntryPtr answer = OracleEntry::answer(card);
        answer->setQuestion(QStringLiteral("план на 20000"));
        // The entry itself is marked as running a step, which locks this one answer and not the
        // whole conversation.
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
        // The search covers all depths and still finds three of the six, so the folded rows do not
        // exist as widgets until the fold is opened.
        QCOMPARE(buys.size(), 3);
        auto* fold = entry->findChild<RunFold*>();
        QVERIFY(fold);
        QCOMPARE(fold->toggleText(), QStringLiteral("Ещё 3 покупки"));
        QCOMPARE(entry->findChildren<CompactDeal*>().size(), 1);
        // The list was taken before the fold opens, so the arrows are checked on the three rows
        // drawn from the start. A chip shows its arrow only while its venue can be opened.
        for (CompactBuy* b : buys)
            for (VenueChip* chip : b->chips()) QCOMPARE(chip->hasArrow(), !stepRuns);
        fold->toggle();
        // Opening the fold adds the other three, 3 + 3 = 6, at once and without a redraw of the
        // view.
        QCOMPARE(entry->findChildren<CompactBuy*>().size(), 6);
    }
};

QUANDREL_TEST(TstDeskChat);
#include "tst_desk_chat.moc"
