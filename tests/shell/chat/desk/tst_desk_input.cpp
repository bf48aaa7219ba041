// The desk's input line (hint, asking in the answer's plan context, blank sends, the screenshot
// mark and the hints switch) and the waiting page (title, close, thinking line, resting bars).
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include "platform/paced_animation.h"
#include "shell/cards/chat_scale.h"
#include "theme/app_theme.h"
#include "theme/desk_card_style.h"
#include "scope_fixture.h"
#include "shell/cards/plan_session.h"
#include "shell/chat/chat_parts.h"
#include "shell/chat/desk/desk_input.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/conversation/conversation_fixture.h"
#include "shell/conversation/oracle_thread.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/paced_loops.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Builds the desk's input line and waiting page directly, without the chat around them, and checks
// what they show and which callbacks they run. Each test starts from a fresh scope, thread and
// conversation host. It makes its ChatParts from the host, sets the flags or callbacks it needs,
// and only then passes them to the line or the skeleton. Answers with a plan session switch the
// line's hint and the context of a question, while pending entries feed the waiting page.
OracleEntryPtr planEntry() {
    IntentAnswer card;
    card.title = QStringLiteral("План на 30 000 ₽");
    card.plan = std::make_shared<PlanSession>();
    return OracleEntry::answer(card);
}

}  // namespace

class TstDeskInput final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row. The order matters: the host is given a raw pointer to the
    // thread, so the thread has to exist first.
    void init() {
        _scope = std::make_unique<test::ScopeFixture>();
        _thread = std::make_unique<OracleThread>();
        _thread->markRestored();
        _host = test::TestConversationHost::make(nullptr, _thread.get());
    }
    // Runs after a failed row too, so a test that reduces motion cannot leak that process-wide
    // setting into the next. The objects go in reverse order of their making, the host before the
    // thread it points to.
    void cleanup() {
        PacedAnimation::setMotionReduced(false);
        _host.reset();
        _thread.reset();
        _scope.reset();
    }

    // A card without a plan gives the same hint as no answer at all; only a plan changes it.
    void hintFollowsPlan_data() {
        QTest::addColumn<int>("inView");  // 0 none, 1 a card without plan, 2 a plan
        QTest::addColumn<QString>("hint");
        QTest::newRow("none") << 0 << QStringLiteral("Спросите zirudorу…");
        QTest::newRow("card") << 1 << QStringLiteral("Спросите zirudorу…");
        QTest::newRow("plan") << 2 << QStringLiteral("Изменить план: «добавь нож», «на 50к»…");
    }
    void hintFollowsPlan() {
        QFETCH(int, inView);
        QFETCH(QString, hint);
        // Stays null for the "none" row, so the line has to accept a missing answer.
        OracleEntryPtr entry;
        if (inView == 1) entry = OracleEntry::answer(IntentAnswer{});
        if (inView == 2) entry = planEntry();
        ChatParts parts(*_host);
        DeskLine line;
        line.setParts(parts, entry);
        QCOMPARE(line.field()->shownHint(), hint);
    }

    // Send and Enter ask in the answer's plan context and clear the line; a blank text asks
    // nothing and stays.
    void sendAsks_data() {
        // The button and the Enter key are each tried with real and with blank text, since both
        // have to obey the same rule.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("asks");
        QTest::newRow("send") << QStringLiteral("на 50к") << false << true;
        QTest::newRow("enter") << QStringLiteral("на 50к") << true << true;
        QTest::newRow("blank-send") << QStringLiteral("   ") << false << false;
        QTest::newRow("blank-enter") << QStringLiteral("  ") << true << false;
    }
    void sendAsks() {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(bool, asks);
        ChatParts parts(*_host);
        QStringList asked;
        // Replaces the real asking with a record, so the text can be compared exactly as the line
        // hands it over.
        parts.ask = [&asked](const QString& t) { asked << t; };
        OracleEntryPtr plan = planEntry();
        _thread->append(plan);
        DeskLine line;
        line.setParts(parts, plan);
        line.field()->setPlainText(typed);
        // The button's click() does nothing while the button is disabled, so the blank row holds
        // whether the line disables it or drops the text itself.
        if (enter) QTest::keyClick(line.field(), Qt::Key_Return);
        else static_cast<QAbstractButton*>(line.sendButton())->click();
        QCOMPARE(asked, asks ? QStringList{typed} : QStringList{});
        QCOMPARE(line.field()->text(), asks ? QString() : typed);
        // Asked in the answer's context: its plan is the one the follow-up edits.
        QCOMPARE(_thread->memory().plan == plan->card()->plan, asks);
    }

    // Three states exclude each other: no mark when shots are unavailable, the mark when one can
    // be taken, and a spinner in its place while one is being read.
    void screenshotMark_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("shooting");
        QTest::newRow("unavailable") << false << false;
        QTest::newRow("ready") << true << false;
        QTest::newRow("reading") << true << true;
    }
    void screenshotMark() {
        QFETCH(bool, available);
        QFETCH(bool, shooting);
        ChatParts parts(*_host);
        parts.shotsAvailable = available;
        parts.shooting = shooting;
        int shots = 0;
        parts.attachShot = [&shots] { ++shots; };
        DeskLine line;
        line.setParts(parts, {});
        // findChild gives null when no such mark exists, which is how its absence is tested.
        auto* mark = line.findChild<HeadMark*>(QStringLiteral("oracle-attach-shot"));
        QCOMPARE(mark != nullptr, available && !shooting);
        QCOMPARE(line.spinner() != nullptr, available && shooting);
        // Only the "ready" row gets here; one tap has to start exactly one shot.
        if (mark) {
            mark->tap();
            QCOMPARE(shots, 1);
        }
    }

    // The switch needs suggestions and one of the two flags: hints already open or folded away.
    // Without suggestions it is missing even with both flags set.
    void hintsSwitch_data() {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("fold");
        QTest::addColumn<bool>("suggestions");
        QTest::addColumn<QString>("icon");  // empty: no switch
        QTest::newRow("fresh") << false << false << true << QString();
        QTest::newRow("folded") << false << true << true << QStringLiteral("lightbulb_outline");
        QTest::newRow("open") << true << false << true << QStringLiteral("lightbulb");
        QTest::newRow("no-suggestions") << true << true << false << QString();
    }
    void hintsSwitch() {
        QFETCH(bool, open);
        QFETCH(bool, fold);
        QFETCH(bool, suggestions);
        QFETCH(QString, icon);
        ChatParts parts(*_host);
        parts.hintsOpen = open;
        parts.foldHints = fold;
        if (suggestions) parts.suggestions << qMakePair(QStringLiteral("мои скины"), false);
        DeskLine line;
        line.setParts(parts, {});
        // A missing switch is read as an empty string, which equals the empty icon of the rows
        // that expect none.
        QCOMPARE(line.hintsSwitch() ? line.hintsSwitch()->options().icon : QString(), icon);
        // The tooltip names what a tap will do, so open hints offer to hide them.
        if (line.hintsSwitch())
            QCOMPARE(line.hintsSwitch()->toolTip(),
                     open ? QStringLiteral("Скрыть подсказки") : QStringLiteral("Подсказки и прошлые вопросы"));
    }

    // A closed conversation keeps no blurred shadow; shown again, the line draws the same.
    void hiddenLineLetsItsShadowGo() {
        ChatParts parts(*_host);
        QWidget window;
        auto* line = new DeskLine(&window);
        line->setParts(parts, {});
        line->resize(400, 80);
        window.resize(400, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Grabbing makes the line paint itself, and painting is what creates the shadow picture
        // checked next.
        const QImage shown = line->grab().toImage();
        QVERIFY(line->holdsGlowPicture());
        line->hide();
        QVERIFY(!line->holdsGlowPicture());
        line->show();
        // The grab comes before the last check because show() alone need not have painted yet.
        // Equal images mean that the rebuilt shadow matches the dropped one.
        QCOMPARE(line->grab().toImage(), shown);
        QVERIFY(line->holdsGlowPicture());
    }

    // Typing redraws the line: the field stays the same widget and keeps what was typed.
    void typingKeepsField() {
        ChatParts parts(*_host);
        DeskLine line;
        line.setParts(parts, {});
        ChatField* field = line.field();
        field->setPlainText(QStringLiteral("мои ск"));
        // Passing a plan entry changes the hint as well, so the field has to survive a real change
        // and not just a repeat of the same parts.
        line.setParts(parts, planEntry());
        QCOMPARE(line.field(), field);
        QCOMPARE(field->text(), QStringLiteral("мои ск"));
    }

    // On the handheld scale the text is larger; back on a computer it is its own size again.
    void fieldFollowsScale() {
        QWidget scope;
        // The scale follows this widget's width and not the screen's, so resizing it is enough to
        // go from handheld to computer.
        ChatScale::setMediaScope(&scope);
        scope.resize(420, 300);
        ChatParts parts(*_host);
        auto* line = new DeskLine(&scope);
        line->setParts(parts, {});
        QVERIFY(line->field()->font() == AppTheme::textFont(16));
        scope.resize(1280, 300);
        // The parts are passed again after the resize, so the test does not ask the font to follow
        // the width by itself.
        line->setParts(parts, {});
        QVERIFY(line->field()->font() == AppTheme::textFont(15.5));
    }

    // The composer glows in the accent while its field has the focus, black otherwise.
    void glowFollowsFocus() {
        PacedAnimation::setMotionReduced(true);
        QWidget window;
        // Gives the focus somewhere to go when it leaves the composer.
        auto* other = new QLineEdit(&window);
        auto* line = new DeskLine(&window);
        line->setGeometry(0, 40, 600, 80);
        ChatParts parts(*_host);
        line->setParts(parts, {});
        window.resize(600, 140);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // fromRgba keeps the alpha, which the plain QColor constructor would replace with full
        // opacity; the comparison includes it.
        const QColor idle = QColor::fromRgba(deskAnswerSt.shadowIdle);
        const QColor lit = QColor::fromRgba(deskAnswerSt.shadowFocused);
        QCOMPARE(line->glow(), idle);
        line->field()->setFocus();
        QTRY_COMPARE(line->glow(), lit);
        other->setFocus();
        QTRY_COMPARE(line->glow(), idle);
    }

    // Titles come from the card first, then from the quoted question, then from a fixed text. An
    // empty card title counts as none, so "deferred-empty" falls back to its five-letter question.
    void skeletonTitle_data() {
        QTest::addColumn<int>("questionLength");  // -1: none
        QTest::addColumn<QString>("cardTitle");   // "-": no card
        QTest::addColumn<QString>("expected");
        const QString q90(90, QChar(u'а')), q91(91, QChar(u'б'));
        QTest::newRow("90") << 90 << QStringLiteral("-") << QStringLiteral("«") + q90 + QStringLiteral("»");
        // Up to 90 characters stay whole. At 91 the text is cut to 89 plus the ellipsis, which is
        // 90 again, not counting the quotes.
        QTest::newRow("91") << 91 << QStringLiteral("-") << QStringLiteral("«") + q91.left(89) + QStringLiteral("…»");
        QTest::newRow("deferred-title") << 10 << QStringLiteral("Смотрю, когда придут деньги…")
                                        << QStringLiteral("Смотрю, когда придут деньги…");
        QTest::newRow("deferred-empty") << 5 << QString() << QStringLiteral("«ааааа»");
        QTest::newRow("5000") << 5000 << QStringLiteral("-") << QStringLiteral("«") + QString(89, QChar(u'а')) + QStringLiteral("…»");
        QTest::newRow("nothing") << -1 << QStringLiteral("-") << QStringLiteral("Собираю ответ");
    }
    void skeletonTitle() {
        QFETCH(int, questionLength);
        QFETCH(QString, cardTitle);
        QFETCH(QString, expected);
        OracleEntryPtr entry = OracleEntry::pending();
        if (cardTitle != QLatin1String("-")) {
            IntentAnswer card;
            card.title = cardTitle;
            // Gives the card a task for its later content. The lambda captures nothing, so the
            // coroutine depends on no state of this test.
            card.later = []() -> QCoro::Task<IntentAnswer> { co_return IntentAnswer{}; };
            entry = OracleEntry::answer(card);
        }
        // Length 91 uses another letter to match the expected text built from q91; the other
        // lengths use the first one.
        if (questionLength >= 0) entry->setQuestion(QString(questionLength, questionLength == 91 ? QChar(u'б') : QChar(u'а')));
        QCOMPARE(deskSkeletonTitle(*entry), expected);
        ChatParts parts(*_host);
        DeskSkeleton skeleton(parts, entry, {});
        // The widget has to show the same title as the free function, so the two cannot drift
        // apart.
        QCOMPARE(skeleton.title(), expected);
    }

    // A long title wraps onto three lines at most, the last one cut.
    void skeletonTitleClamps() {
        ChatParts parts(*_host);
        OracleEntryPtr entry = OracleEntry::pending();
        // 18 characters repeated 300 times make 5,400, far over the 90 kept. The shortened title
        // ends in an ellipsis and a closing quote, so a last line ending in the bare ellipsis was
        // cut by the line limit.
        entry->setQuestion(QStringLiteral("сколько стоит нож ").repeated(300));
        DeskSkeleton skeleton(parts, entry, {});
        auto* title = skeleton.findChild<ClampedText*>(QStringLiteral("desk-skeleton-title"));
        QVERIFY(title);
        // Lays the text out for a width of 260 without showing the widget.
        const QStringList lines = title->linesAt(260);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QStringLiteral("…")));
    }

    // The close mark removes the answer at once, while it is still being gathered.
    void skeletonCloses() {
        ChatParts parts(*_host);
        int closed = 0;
        // The entry has no question and no card, so closing works before there is anything to
        // show.
        DeskSkeleton skeleton(parts, OracleEntry::pending(), [&closed] { ++closed; });
        QVERIFY(skeleton.closeMark());
        QCOMPARE(skeleton.closeMark()->objectName(), QStringLiteral("desk-skeleton-close"));
        skeleton.closeMark()->tap();
        QCOMPARE(closed, 1);
    }

    // With motion not allowed the bars rest at 0.4, and the thinking line still counts.
    void restingBarsStillCount() {
        PacedAnimation::setMotionReduced(true);
        ChatParts parts(*_host);
        OracleEntryPtr entry = OracleEntry::pending();
        // A fixed time 1.5 seconds after the entry was made, so the first reading does not depend
        // on how fast the test runs.
        const QDateTime now = entry->at().addMSecs(1500);
        DeskSkeleton skeleton(parts, entry, {}, [now] { return now; });
        skeleton.resize(600, 400);
        skeleton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&skeleton));
        QCOMPARE(skeleton.bars()->value(), 0.4);
        // Looks the label up on every call, so the reading does not rely on the same label
        // surviving a tick.
        const auto took = [&skeleton] {
            return skeleton.clock()->shown()->findChild<QLabel*>(QStringLiteral("desk-thinking-took"))->text();
        };
        QCOMPARE(took(), QStringLiteral("1,5 с"));
        // The injected time stands still, yet the reading goes from 1.5 to 2.0: a tick adds half a
        // second of its own instead of reading the time again.
        skeleton.clock()->tick();
        QCOMPARE(took(), QStringLiteral("2,0 с"));
        QCOMPARE(skeleton.bars()->value(), 0.4);
    }

    // The bright band sweeps from beyond the left edge to beyond the right: away from the band
    // the bar is evenly faint, and at 0.5 the band's middle stands at three quarters of the width.
    void barSweeps() {
        // Paints one bar on a transparent image and returns the alpha halfway down its height, so
        // the value comes from the bar alone. The painter is ended before the pixel is read.
        const auto alphaAt = [](qreal phase, int x) {
            QImage image(200, 12, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            deskPaintBar(p, QRectF(0, 0, 200, 12), phase);
            p.end();
            return qAlpha(image.pixel(x, 6));
        };
        // At 0.5 the band's middle is at 150 of 200, so it has to be stronger there than at 100 on
        // one side and at 195 on the other.
        QVERIFY(alphaAt(0.5, 150) > alphaAt(0.5, 100));
        QVERIFY(alphaAt(0.5, 150) > alphaAt(0.5, 195));
        // At 0 the band is still beyond the left edge and at 1 beyond the right, so two points
        // well away from that edge have equal alpha.
        QCOMPARE(alphaAt(0.0, 100), alphaAt(0.0, 180));
        QCOMPARE(alphaAt(1.0, 20), alphaAt(1.0, 100));
        QVERIFY(alphaAt(0.0, 100) < alphaAt(0.5, 150));
    }

private:
    // Declared in the order they are made, so even without cleanup the host would be destroyed
    // before the thread, and the thread before the scope.
    std::unique_ptr<test::ScopeFixture> _scope;
    std::unique_ptr<OracleThread> _thread;
    std::shared_ptr<test::TestConversationHost> _host;
};

QUANDREL_TEST(TstDeskInput);
#include "tst_desk_input.moc"
