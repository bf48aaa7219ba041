// The desk's pages: built only when on screen, kept while their signature holds (typing makes
// no widget), the seen flags, and the pull that opens the whole conversation.
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "desk_fixture.h"
#include "platform/paced_animation.h"
#include "platform/pager.h"
#include "shell/chat/desk/desk_pages.h"
#include "shell/core/chat_design.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Counts widgets given a parent while it is installed.
class WidgetsMade final : public QObject {
public:
    WidgetsMade() { qApp->installEventFilter(this); }
    ~WidgetsMade() override { qApp->removeEventFilter(this); }
    int made = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            auto* e = static_cast<QChildEvent*>(event);
            if (e->child()->isWidgetType()) ++made;
        }
        return false;
    }
};

}  // namespace

class TstDeskPages final : public QObject {
    Q_OBJECT
    DeskChatFixture _d;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void cleanup() {
        _d.stop();
        ChatDesign::setForTests(std::nullopt);
    }

    // Keystrokes give new parts but the same thread: no widget is made, the pages and the
    // ribbon stay the same objects.
    void typingMakesNoWidget_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 420;
        QTest::newRow("computer") << 1280;
    }
    void typingMakesNoWidget() {
        QFETCH(int, width);
        _d.start(width);
        for (int i = 0; i < 5; ++i) _d.answer(QStringLiteral("вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i));
        _d.draw();
        QCoreApplication::processEvents();
        const OracleEntryPtr last = _d.desk->answers().last();
        QWidget* page = _d.desk->objectView(last, width < 900);
        QWidget* ribbon = _d.desk->ribbon();
        QCOMPARE(ribbon != nullptr, width < 900);
        WidgetsMade counter;
        for (int i = 0; i < 50; ++i) _d.type();
        QCoreApplication::processEvents();
        QCOMPARE(counter.made, 0);
        QCOMPARE(_d.desk->objectView(last, width < 900), page);
        QCOMPARE(_d.desk->ribbon(), ribbon);
    }

    // Only the current page builds; another builds once it comes on screen, and stays built.
    void pagesBuildOnScreen() {
        _d.start(420);
        const OracleEntryPtr first = _d.answer(QStringLiteral("первый"), QStringLiteral("Первый"));
        const OracleEntryPtr second = _d.answer(QStringLiteral("второй"), QStringLiteral("Второй"));
        const OracleEntryPtr third = _d.answer(QStringLiteral("третий"), QStringLiteral("Третий"));
        _d.draw();
        // The conversation opens with the greeting: it is a page too.
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        QCOMPARE(answers.size(), 4);
        QCOMPARE(answers.indexOf(first), 1);
        QTRY_COMPARE(_d.desk->pager()->nearest(), 3);
        QVERIFY(_d.desk->entryWidget(third.get()));
        QVERIFY(!_d.desk->entryWidget(first.get()));
        QVERIFY(!_d.desk->entryWidget(second.get()));
        // Half way to the second page both it and the third are on screen.
        _d.desk->pager()->dragBy(_d.desk->pager()->width() / 2.0);
        QVERIFY(_d.desk->entryWidget(second.get()));
        QVERIFY(!_d.desk->entryWidget(first.get()));
        _d.desk->go(1);
        QTRY_COMPARE(_d.desk->pager()->nearest(), 1);
        QVERIFY(_d.desk->entryWidget(first.get()));
        QCOMPARE(_d.desk->currentIndex(), 1);
    }

    // Five hundred answers and a 5,000-character question: only the page in view is built and
    // the label of a row stays one plain line of text.
    void manyAnswers() {
        _d.start(420);
        const QString longQuestion = QString(5000, QLatin1Char('x')) + QStringLiteral("<b>жирный</b>");
        for (int i = 0; i < 499; ++i) _d.said(QStringLiteral("ответ %1").arg(i));
        _d.answer(longQuestion, QStringLiteral("Последний"));
        _d.draw();
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        QCOMPARE(answers.size(), 501);
        QCOMPARE(_d.desk->currentIndex(), 500);
        int built = 0;
        for (const OracleEntryPtr& e : answers)
            if (_d.desk->entryWidget(e.get())) ++built;
        QVERIFY2(built <= 2, qPrintable(QString::number(built)));
        _d.desk->setShowWhole(true);
        QVERIFY(_d.desk->wholeThread());
        const auto labels = _d.desk->wholeThread()->findChildren<QLabel*>(QStringLiteral("desk-row-label"));
        QCOMPARE(labels.size(), 501);
        QCOMPARE(labels.last()->textFormat(), Qt::PlainText);
        QVERIFY(labels.last()->text().endsWith(QStringLiteral("<b>жирный</b>")));
    }

    // Pages far from the one in view let go of their views; the page in view and its near
    // neighbours keep theirs, and a page built again on return is scrolled where it was left.
    void farPagesLetGo() {
        _d.start(420);
        QStringList lines;
        for (int i = 0; i < 120; ++i) lines << QStringLiteral("Строка %1 длинного ответа").arg(i);
        const OracleEntryPtr first = _d.said(lines.join(QLatin1Char('\n')));
        for (int i = 0; i < 8; ++i) _d.answer(QStringLiteral("вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i));
        _d.draw();
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        const int firstAt = static_cast<int>(answers.indexOf(first));
        const int last = static_cast<int>(answers.size()) - 1;
        QVERIFY(last - firstAt > 4);
        const auto pageOf = [this](const OracleEntryPtr& e) -> DeskPage* {
            QWidget* view = _d.desk->entryWidget(e.get()) ? _d.desk->objectView(e, true) : nullptr;
            return view ? view->findChild<DeskPage*>() : nullptr;
        };
        _d.desk->go(firstAt);
        QTRY_COMPARE(_d.desk->pager()->nearest(), firstAt);
        QPointer<DeskPage> page = pageOf(first);
        QVERIFY(page);
        QTRY_VERIFY(page->scroll()->verticalScrollBar()->maximum() > 200);
        page->scroll()->verticalScrollBar()->setValue(200);
        // Through every page to the newest: the first page is too far by then.
        for (int i = firstAt + 1; i <= last; ++i) {
            _d.desk->go(i);
            QTRY_COMPARE(_d.desk->pager()->nearest(), i);
        }
        QVERIFY(!_d.desk->entryWidget(first.get()));
        int built = 0;
        for (const OracleEntryPtr& e : answers)
            if (_d.desk->entryWidget(e.get())) ++built;
        QVERIFY2(built <= 5, qPrintable(QString::number(built)));
        QVERIFY(_d.desk->entryWidget(answers[last - 2].get()));
        _d.desk->go(firstAt);
        QTRY_COMPARE(_d.desk->pager()->nearest(), firstAt);
        QTRY_VERIFY(!page);
        DeskPage* again = pageOf(first);
        QVERIFY(again);
        QTRY_COMPARE(again->scroll()->verticalScrollBar()->value(), 200);
    }

    // A far page that holds typed text keeps its view: a rebuild would lose what was typed.
    void farPageWithTypedTextStays() {
        _d.start(420);
        const OracleEntryPtr first = _d.answer(QStringLiteral("первый"), QStringLiteral("Первый"));
        for (int i = 0; i < 6; ++i) _d.answer(QStringLiteral("вопрос %1").arg(i), QStringLiteral("Ответ %1").arg(i));
        _d.draw();
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        const int firstAt = static_cast<int>(answers.indexOf(first));
        const int last = static_cast<int>(answers.size()) - 1;
        _d.desk->go(firstAt);
        QTRY_COMPARE(_d.desk->pager()->nearest(), firstAt);
        QWidget* body = _d.desk->entryWidget(first.get());
        QVERIFY(body);
        auto* field = new QLineEdit(body);
        field->setText(QStringLiteral("1 500"));
        _d.desk->go(last);
        QTRY_COMPARE(_d.desk->pager()->nearest(), last);
        _d.draw();
        QCOMPARE(_d.desk->entryWidget(first.get()), body);
        QCOMPARE(field->text(), QStringLiteral("1 500"));
        field->clear();
        _d.draw();
        QVERIFY(!_d.desk->entryWidget(first.get()));
    }

    // A closed conversation lets its pages go, but for one holding typed text, and builds
    // nothing while closed; shown again it builds the page in view, scrolled where it was.
    void closedConversationLetsPagesGo() {
        _d.start(420);
        QStringList lines;
        for (int i = 0; i < 120; ++i) lines << QStringLiteral("Строка %1 длинного ответа").arg(i);
        const OracleEntryPtr typed = _d.answer(QStringLiteral("первый"), QStringLiteral("Первый"));
        const OracleEntryPtr longest = _d.said(lines.join(QLatin1Char('\n')));
        _d.draw();
        const QList<OracleEntryPtr> answers = _d.desk->answers();
        _d.desk->go(static_cast<int>(answers.indexOf(typed)));
        QTRY_COMPARE(_d.desk->current(), typed);
        auto* field = new QLineEdit(_d.desk->entryWidget(typed.get()));
        field->setText(QStringLiteral("1 500"));
        _d.desk->go(static_cast<int>(answers.indexOf(longest)));
        QTRY_COMPARE(_d.desk->current(), longest);
        QPointer<DeskPage> page = _d.desk->objectView(longest, true)->findChild<DeskPage*>();
        QVERIFY(page);
        QTRY_VERIFY(page->scroll()->verticalScrollBar()->maximum() > 200);
        page->scroll()->verticalScrollBar()->setValue(200);

        _d.desk->hide();
        QVERIFY(!_d.desk->entryWidget(longest.get()));
        QTRY_VERIFY(!page);
        QCOMPARE(field->text(), QStringLiteral("1 500"));
        QVERIFY(_d.desk->entryWidget(typed.get()));
        // An answer that comes while it is closed waits for the show.
        const OracleEntryPtr later = _d.answer(QStringLiteral("второй"), QStringLiteral("Второй"));
        _d.draw();
        QVERIFY(!_d.desk->entryWidget(later.get()));
        QVERIFY(!_d.desk->entryWidget(longest.get()));

        _d.desk->show();
        QCOMPARE(_d.desk->answers().size(), answers.size() + 1);
        QVERIFY(_d.desk->entryWidget(_d.desk->current().get()));
        _d.desk->go(static_cast<int>(_d.desk->answers().indexOf(longest)));
        QTRY_COMPARE(_d.desk->current(), longest);
        DeskPage* again = _d.desk->objectView(longest, true)->findChild<DeskPage*>();
        QVERIFY(again);
        QTRY_COMPARE(again->scroll()->verticalScrollBar()->value(), 200);
    }

    // What changes the page makes it anew; what does not keeps the same view.
    void signature_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("anew");
        QTest::newRow("nothing") << "none" << false;
        QTest::newRow("thumb") << "thumb" << true;
        QTest::newRow("reason") << "reason" << true;
        QTest::newRow("summary") << "summary" << true;
        QTest::newRow("step runs") << "busy" << true;
        QTest::newRow("new card") << "card" << true;
    }
    void signature() {
        QFETCH(QString, change);
        QFETCH(bool, anew);
        _d.start(420);
        const OracleEntryPtr e = _d.answer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _d.draw();
        DeskSeen* before = _d.desk->objectView(e, true);
        const QString sigBefore = deskPageSignature(*e, ChatParts(*_d.host), true, false);
        QCOMPARE(sigBefore.split(QLatin1Char('|')).size(), 15);
        if (change == QLatin1String("thumb")) e->setThumb(true);
        if (change == QLatin1String("reason")) e->setReason(QStringLiteral("неверно"));
        if (change == QLatin1String("summary")) e->setSummary(QStringLiteral("коротко"));
        if (change == QLatin1String("busy")) e->setBusy(true);
        if (change == QLatin1String("card")) {
            IntentAnswer card;
            card.title = QStringLiteral("Баланс, новый");
            e->setAnswer(card);
        }
        _d.draw();
        QCOMPARE(_d.desk->objectView(e, true) != before, anew);
        // The compact and headless flags are part of it too.
        QVERIFY(deskPageSignature(*e, ChatParts(*_d.host), false, false) != deskPageSignature(*e, ChatParts(*_d.host), true, false));
        QVERIFY(deskPageSignature(*e, ChatParts(*_d.host), true, true) != deskPageSignature(*e, ChatParts(*_d.host), true, false));
    }

    // A new page fades in once, unless motion is held back; the card replacing the waiting
    // form of the same answer comes without a second entrance.
    void entrance_data() {
        QTest::addColumn<bool>("reduced");
        QTest::newRow("motion") << false;
        QTest::newRow("reduced motion") << true;
    }
    void entrance() {
        QFETCH(bool, reduced);
        PacedAnimation::setMotionReduced(reduced);
        _d.start(420);
        _d.thread->append(OracleEntry::asked(QStringLiteral("баланс")));
        const OracleEntryPtr wait = OracleEntry::pending();
        wait->setQuestion(QStringLiteral("баланс"));
        _d.thread->append(wait);
        _d.draw();
        auto* first = _d.desk->objectView(wait, true)->findChild<DeskPage*>();
        QVERIFY(first);
        QVERIFY(first->entered());
        QCOMPARE(first->entering(), !reduced);
        IntentAnswer card;
        card.title = QStringLiteral("Баланс");
        wait->setAnswer(card);
        wait->setPending(false);
        _d.draw();
        auto* second = _d.desk->objectView(wait, true)->findChild<DeskPage*>();
        QVERIFY(second && second != first);
        QVERIFY(!second->entering());
        PacedAnimation::setMotionReduced(false);
    }

    // Crossing the handheld width draws the pages again at the other scale; a resize within
    // one scale keeps them.
    void scaleAcross_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("anew");
        QTest::newRow("700 to 420") << 700 << 420 << true;
        QTest::newRow("420 to 700") << 420 << 700 << true;
        QTest::newRow("700 to 800") << 700 << 800 << false;
    }
    void scaleAcross() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, anew);
        _d.start(from);
        const OracleEntryPtr e = _d.answer(QStringLiteral("баланс"), QStringLiteral("Баланс"));
        _d.draw();
        QPointer<DeskSeen> before = _d.desk->objectView(e, true);
        _d.desk->resize(to, 800);
        QCoreApplication::processEvents();
        DeskSeen* after = _d.desk->objectView(e, true);
        QCOMPARE(after != before.data(), anew);
        auto* page = after->findChild<DeskPage*>();
        QVERIFY(page);
        const QMargins padding = page->scroll()->widget()->layout()->contentsMargins();
        QCOMPARE(padding.left(), to < 600 ? 16 : 32);
    }

    // Only the page in view counts as seen; the flags notify only on a change.
    void seenFlags() {
        _d.start(420);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        const OracleEntryPtr b = _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.draw();
        DeskSeenFlag* fa = _d.desk->seenOf(a);
        DeskSeenFlag* fb = _d.desk->seenOf(b);
        QVERIFY(!fa->seen());
        QVERIFY(fb->seen());
        QSignalSpy spyA(fa, &DeskSeenFlag::changed);
        QSignalSpy spyB(fb, &DeskSeenFlag::changed);
        _d.draw();
        QCOMPARE(spyA.count(), 0);
        QCOMPARE(spyB.count(), 0);
        _d.desk->go(_d.desk->answers().indexOf(a));
        QVERIFY(fa->seen());
        QVERIFY(!fb->seen());
        QCOMPARE(spyA.count(), 1);
        QCOMPARE(spyB.count(), 1);
        // A view inside a page reads its page's flag; outside the desk everything is seen.
        QTRY_VERIFY(_d.desk->entryWidget(a.get()));
        QWidget* body = _d.desk->entryWidget(a.get());
        QCOMPARE(DeskSeen::flagOf(body), fa);
        QVERIFY(DeskSeen::now(body));
        QWidget outside;
        QVERIFY(DeskSeen::now(&outside));
        QVERIFY(!DeskSeen::flagOf(&outside));
    }

    // On the phone a pull past 72 opens the whole conversation; a full page has no pull.
    void pull_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("pulled");
        QTest::addColumn<bool>("whole");
        QTest::newRow("phone, past 72") << 420 << qreal(80) << true;
        QTest::newRow("phone, short") << 420 << qreal(60) << false;
        QTest::newRow("computer") << 1280 << qreal(200) << false;
    }
    void pull() {
        QFETCH(int, width);
        QFETCH(qreal, pulled);
        QFETCH(bool, whole);
        _d.start(width);
        const OracleEntryPtr a = _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        _d.answer(QStringLiteral("б"), QStringLiteral("Б"));
        _d.draw();
        auto* page = _d.desk->objectView(_d.desk->answers().last(), width < 900)->findChild<DeskPage*>();
        QVERIFY(page);
        page->overscrolled(-pulled / 2);
        page->overscrolled(-pulled / 2);
        QCoreApplication::processEvents();
        QCOMPARE(_d.desk->showsWhole(), whole);
        QCOMPARE(_d.desk->wholeThread() != nullptr, whole);
        if (!whole) return;
        QVERIFY(!_d.desk->ribbon());
        // Picking a row of the list goes back to the pages.
        auto* row = _d.desk->wholeThread()->findChild<QWidget*>(QStringLiteral("desk-row"));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, 12));
        QVERIFY(!_d.desk->showsWhole());
        QCOMPARE(_d.desk->currentIndex(), 0);
        QVERIFY(_d.desk->ribbon());
    }

    // The page in view is no wider than its scroll view on the narrowest window: nothing of a
    // card, said words or a waiting page is cut at the plate's edge.
    void pageFitsItsView_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("card") << QStringLiteral("card");
        QTest::newRow("said words") << QStringLiteral("said");
        QTest::newRow("waiting") << QStringLiteral("waiting");
    }
    void pageFitsItsView() {
        QFETCH(QString, body);
        _d.start(360);
        if (body == QLatin1String("card")) {
            _d.answer(QStringLiteral("а"), QStringLiteral("А"));
        } else if (body == QLatin1String("said")) {
            _d.said(QStringLiteral("Баланс на Lis-skins — 3 420 ₽."));
        } else {
            _d.thread->append(OracleEntry::asked(QStringLiteral("лучшие сделки")));
            const OracleEntryPtr waiting = OracleEntry::pending();
            waiting->setQuestion(QStringLiteral("лучшие сделки"));
            _d.thread->append(waiting);
        }
        _d.draw();
        QCoreApplication::processEvents();
        auto* page = _d.desk->objectView(_d.desk->answers().last(), true)->findChild<DeskPage*>();
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        QVERIFY(page->scroll()->widget());
        QVERIFY2(page->scroll()->widget()->width() <= page->scroll()->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(page->scroll()->widget()->width()).arg(page->scroll()->viewport()->width())));
    }
};

QUANDREL_TEST(TstDeskPages);
#include "tst_desk_pages.moc"
