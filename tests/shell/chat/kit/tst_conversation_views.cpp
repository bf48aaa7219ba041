/*
 * Drives the small conversation widgets with synthetic clicks and direct calls, and compares what
 * their accessors report with fixed numbers, colours and labels. A slot paired with a _data method
 * runs once per row and fetches the row's columns by name. Several widgets take their measures
 * from the width of their window, so those tests size a window first and build the widget inside
 * it. The performance level, the animation time scale and the overlay host are set through static
 * calls that outlast a single widget, so a test sets them before it builds or uses the widget that
 * depends on them.
 */
#include <QtTest>
#include <QClipboard>
#include <QContextMenuEvent>

#include "platform/frame_governor.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/paced_animation.h"
#include "shell/chat/kit/conversation_views.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

class TstConversationViews final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Once a value is set neither thumb reacts and the other one dims to 0.4.
    void thumbs_data() {
        QTest::addColumn<int>("value");  // -1 none, 0 bad, 1 good
        QTest::addColumn<bool>("tapGood");
        QTest::addColumn<QList<bool>>("chosen");
        QTest::addColumn<qreal>("otherOpacity");
        QTest::newRow("nothing chosen: good") << -1 << true << QList<bool>{true} << 1.0;
        QTest::newRow("nothing chosen: bad") << -1 << false << QList<bool>{false} << 1.0;
        QTest::newRow("good given: bad does nothing") << 1 << false << QList<bool>{} << 0.4;
        QTest::newRow("bad given: bad does nothing") << 0 << false << QList<bool>{} << 0.4;
    }
    void thumbs() {
        QFETCH(int, value);
        QFETCH(bool, tapGood);
        QFETCH(QList<bool>, chosen);
        QFETCH(qreal, otherOpacity);
        QList<bool> heard;
        // The negative row value becomes an empty optional; 0 and 1 become a set false and a set
        // true, so "bad" stays distinct from "no rating".
        const std::optional<bool> v = value < 0 ? std::nullopt : std::optional<bool>(value == 1);
        Thumbs thumbs(v, [&heard](bool good) { heard.append(good); });
        QTest::mouseClick(thumbs.button(tapGood), Qt::LeftButton);
        QCOMPARE(heard, chosen);
        if (v) {
            QCOMPARE(thumbs.colorOf(*v), QColor::fromRgba(*v ? 0xFF45E89A : 0xFFFF4F73));
            // QColor keeps alpha in integer steps, so 0.4 need not come back exactly; the check
            // allows 0.01 either way.
            QVERIFY(qAbs(thumbs.colorOf(!*v).alphaF() - otherOpacity) < 0.01);
        } else {
            QCOMPARE(thumbs.colorOf(true).alphaF(), 1.0);
            QCOMPARE(thumbs.colorOf(false).alphaF(), 1.0);
        }
    }

    void typeInDuration_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("ms");
        // Time does not grow in proportion to length: four times the characters (5 to 20) take
        // twice the time, and five times more (20 to 100) take less than twice as long again.
        QTest::newRow("5 characters") << 5 << 120;
        QTest::newRow("20 characters") << 20 << 240;
        QTest::newRow("100 characters") << 100 << 450;
    }
    void typeInDuration() {
        QFETCH(int, length);
        QFETCH(int, ms);
        QCOMPARE(TypeIn::durationMsFor(QString(length, u'а')), ms);
    }

    void typeInShows() {
        // Both ends must be exact: nothing at progress 0, and the full 20 characters at 1, so
        // rounding cannot leave the last letter out.
        QCOMPARE(TypeIn::shownLength(20, 0), 0);
        QCOMPARE(TypeIn::shownLength(20, 1), 20);
        QVERIFY(TypeIn::shownLength(20, 0.5) > 10);  // eased out: most of it early
        // The same text does not start over; a new one does.
        TypeIn title(QStringLiteral("Баланс"), AppTheme::textFont(15, 800), Qt::white);
        title.setText(QStringLiteral("Баланс"));
        QCOMPARE(title.text(), QStringLiteral("Баланс"));
        title.setText(QStringLiteral("Продажи"));
        QCOMPARE(title.text(), QStringLiteral("Продажи"));
    }

    // At level 2 the title stands whole at once; otherwise it starts empty and types in.
    void typeInRestsWhereLoopsRest() {
        const QString text = QStringLiteral("Продажи за неделю");
        // The level has to be set before the constructor runs, because the title is checked
        // straight after it with no event loop in between.
        ShellPerf::setLevel(2);
        TypeIn still(text, AppTheme::textFont(15, 800), Qt::white);
        QCOMPARE(still.shown(), text);
        ShellPerf::setLevel(0);
        PacedAnimation::setTimeScaleForTests(0.1);
        TypeIn typing(text, AppTheme::textFont(15, 800), Qt::white);
        // No events are processed between the constructor and this check, so the animation has had
        // no turn to finish the text. QTRY_COMPARE below then runs the event loop until it has.
        QVERIFY(typing.shown().size() < text.size());
        QTRY_COMPARE(typing.shown(), text);
        // The scale is static, so it is put back to 1 for the tests that follow.
        PacedAnimation::setTimeScaleForTests(1);
    }

    void pillRow_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("height");
        QTest::newRow("handheld") << 420 << 54;
        QTest::newRow("computer") << 1200 << 40;
    }
    void pillRow() {
        QFETCH(int, windowWidth);
        QFETCH(int, height);
        QWidget window;
        // The row's height depends on the window's width, so the window gets its size before the
        // row is built.
        window.resize(windowWidth, 600);
        QList<QWidget*> pills;
        for (const char* t : {"что с аккаунтами", "статистика продаж", "продажи за сутки"})
            pills << new AskPill(QString::fromUtf8(t));
        // The pills are created without a parent and handed over here; pills() must give back the
        // same pointers in the same order.
        auto* row = new PillRow(pills, &window);
        window.show();
        QCOMPARE(row->height(), height);
        QCOMPARE(row->pills(), pills);
        // A drag across the strip neither taps nor forgets the pill it started on.
        int taps = 0, forgets = 0;
        auto* tapped = new AskPill(QStringLiteral("лучшие ножи"),
                                   {.onTap = [&taps] { ++taps; }, .onForget = [&forgets] { ++forgets; }});
        // The strip is a stack object with a parent. It is declared after the window, so it is
        // destroyed first and leaves the window's child list before the window deletes its
        // children.
        PillRow strip({tapped}, &window);
        strip.show();
        QTest::mousePress(tapped, Qt::LeftButton, {}, QPoint(20, 10));
        // Built by hand to state that the left button is held during the move: button() is
        // NoButton, as Qt has it for moves, while buttons() carries LeftButton. The pointer
        // travels 40 px, from x = 20 to x = 60.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 10), tapped->mapToGlobal(QPointF(60, 10)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(tapped, &move);
        QTest::mouseRelease(tapped, Qt::LeftButton, {}, QPoint(60, 10));
        // Relies on the pill keeping its timers as direct QTimer children. The check for an empty
        // list matters: without it, the loop below would pass with nothing examined.
        const auto timers = tapped->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        QVERIFY(!timers.isEmpty());
        for (const QTimer* t : timers) QVERIFY(!t->isActive());  // no long press left to fire
        QCOMPARE(taps, 0);
        QCOMPARE(forgets, 0);
        // In order, left to right.
        QVERIFY(pills[0]->mapTo(row, QPoint()).x() < pills[1]->mapTo(row, QPoint()).x());
        // mapTo needs the row to be an ancestor of the pill, so these comparisons also depend on
        // the row having taken the pills under itself.
        QVERIFY(pills[1]->mapTo(row, QPoint()).x() < pills[2]->mapTo(row, QPoint()).x());
    }

    void foldedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("folds");
        QTest::newRow("short question") << QStringLiteral("сколько у меня всего") << false;
        // Length alone is enough to fold: this is one unbroken run of 400 letters. The next row
        // folds on line count instead, with six lines of one letter each.
        QTest::newRow("long question") << QString(400, u'д') << true;
        QTest::newRow("many lines") << QStringLiteral("а\nб\nв\nг\nд\nе") << true;
    }
    void foldedText() {
        QFETCH(QString, text);
        QFETCH(bool, folds);
        // The view is not shown or resized here, so folds() must already be right after
        // construction.
        FoldedText view(text, AppTheme::textFont(14), Qt::white);
        QCOMPARE(view.folds(), folds);
        if (!folds) {
            QCOMPARE(view.toggleText(), QString());
            return;
        }
        QCOMPARE(view.toggleText(), QStringLiteral("Ещё"));
        QVERIFY(!view.unfolded());
        view.toggle();
        QCOMPARE(view.toggleText(), QStringLiteral("Свернуть"));
        view.toggle();
        QCOMPARE(view.toggleText(), QStringLiteral("Ещё"));
    }

    void segmentInsets_data() {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("box");
        QTest::newRow("touch, 320 wide") << 320 << 12 << 2;
        QTest::newRow("touch, 360 wide") << 360 << 18 << 2;
        QTest::newRow("computer") << 1200 << 16 << 4;
    }
    void segmentInsets() {
        QFETCH(int, windowWidth);
        QFETCH(int, side);
        QFETCH(int, box);
        QWidget window;
        window.resize(windowWidth, 600);
        int signs = 0;
        auto* segments = new Segments([&signs] { ++signs; }, &window);
        QCOMPARE(segments->sideInset(), side);
        QCOMPARE(segments->boxInset(), box);
        window.show();
        // No layout manages the segments, so they take their size hint by hand before heights are
        // measured and clicks are sent.
        segments->resize(segments->sizeHint());
        // For the 1200 row the bound is 0, which any height meets, so the 44 px minimum is tested
        // on the two narrow rows.
        QVERIFY(segments->talkSegment()->height() >= (windowWidth < 600 ? 44 : 0));
        QTest::mouseClick(segments->talkSegment(), Qt::LeftButton);
        QCOMPARE(signs, 0);
        QTest::mouseClick(segments->signsSegment(), Qt::LeftButton);
        QCOMPARE(signs, 1);
    }

    void askPillLooks_data() {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<bool>("danger");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QRgb>("fill");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // The casts are needed: 0x14FFFFFF fits an int, and a QTest row value must have exactly
        // the type of its column. Its alpha is 0x14 = 20 of 255, about 8 % white.
        QTest::newRow("plain") << false << false << false << QString() << QRgb(0x14FFFFFF) << QRgb(0xFFE8F0FA) << 13 << 13;
        QTest::newRow("primary, wide") << true << false << true << QString() << QRgb(0xFF2EE6F0) << QRgb(0xFF04121A) << 14 << 14;
        QTest::newRow("danger over primary") << true << true << false << QString() << QRgb(0xFFFF4F73) << QRgb(0xFF04121A) << 13 << 13;
        // Set against the wide pill without an icon (14 and 14), the icon takes the left inset
        // down to 10 and leaves the right one alone.
        QTest::newRow("with an icon") << false << false << true << QStringLiteral("history") << QRgb(0x14FFFFFF)
                                      << QRgb(0xFFE8F0FA) << 10 << 14;
    }
    void askPillLooks() {
        QFETCH(bool, primary);
        QFETCH(bool, danger);
        QFETCH(bool, wide);
        QFETCH(QString, icon);
        QFETCH(QRgb, fill);
        QFETCH(QRgb, text);
        QFETCH(int, left);
        QFETCH(int, right);
        QWidget window;
        window.resize(1200, 600);
        auto* pill = new AskPill(QStringLiteral("статистика продаж"),
                                 {.primary = primary, .danger = danger, .icon = icon, .wide = wide}, &window);
        QCOMPARE(pill->fill().rgba(), fill);
        QCOMPARE(pill->textColor().rgba(), text);
        QCOMPARE(pill->insets(), QMargins(left, 7, right, 7));
        // Qt holds back the resize event of a window that is not shown, so the move from 7 to 12
        // has to come from insets() looking at the current window width when it is called.
        window.resize(400, 600);
        QCOMPARE(pill->insets().top(), 12);
        QCOMPARE(pill->insets().bottom(), 12);
    }

    // A tap runs on tap; a secondary click forgets; a pill without on tap does nothing.
    void askPillActions() {
        QWidget window;
        window.resize(1200, 600);
        int taps = 0, forgets = 0;
        auto* pill = new AskPill(QStringLiteral("лучшие ножи"),
                                 {.onTap = [&taps] { ++taps; }, .onForget = [&forgets] { ++forgets; }}, &window);
        auto* still = new AskPill(QStringLiteral("сколько денег"), {}, &window);
        window.show();
        // Without a layout both pills sit in the same corner and overlap. That does not disturb
        // the clicks, since QTest delivers them to the widget it is given and not to the topmost
        // one.
        pill->resize(pill->sizeHint());
        still->resize(still->sizeHint());
        QTest::mouseClick(pill, Qt::LeftButton);
        QCOMPARE(taps, 1);
        // QTest's right click does not produce a context menu event by itself, so one is sent
        // directly.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4));
        QCoreApplication::sendEvent(pill, &menu);
        QCOMPARE(forgets, 1);
        QCOMPARE(pill->toolTip(), QStringLiteral("Удерживайте или правый клик — забыть"));
        QTest::mouseClick(still, Qt::LeftButton);
        QCOMPARE(taps, 1);
    }

    void copyButton() {
        QWidget host;
        host.resize(800, 600);
        host.show();
        // Set before the copy so that the notice has a host, and cleared at the end because the
        // host is a local widget that dies with this test.
        OverlayHost::set(&host);
        CopyButton button(QStringLiteral("Баланс: 1 200 ₽"));
        button.copy();
        // Whether the clipboard accepts text depends on the platform the test runs on, so the
        // expected notice follows what can be read back.
        const bool copied = QGuiApplication::clipboard()->text() == u"Баланс: 1 200 ₽";
        QCOMPARE(Notices::currentText(), copied ? QStringLiteral("Скопировано") : QStringLiteral("Не получилось скопировать"));
        Notices::hide();
        OverlayHost::set(nullptr);
    }

    void hintsToggle() {
        int taps = 0;
        HintsToggle open(true, [&taps] { ++taps; });
        HintsToggle folded(false, {});
        QCOMPARE(open.tip(), QStringLiteral("Скрыть подсказки"));
        QCOMPARE(folded.tip(), QStringLiteral("Подсказки и прошлые вопросы"));
        open.tap();
        QCOMPARE(taps, 1);
    }
};

QUANDREL_TEST(TstConversationViews);
#include "tst_conversation_views.moc"
