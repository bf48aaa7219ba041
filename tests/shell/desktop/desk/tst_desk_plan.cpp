// Which layers of the desk show, where, and what moves, for an area and the desk's flags.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/desktop/desk/desk_plan.h"
#include "test_registry.h"

using namespace quandrel;
using desk::DeskInputs;
using desk::DeskPlan;

// Qt Test keeps table cells as QVariant, so DeskInputs has to be a known metatype before
// addColumn<DeskInputs> and QFETCH use it. The macro specialises a Qt template, which is why it
// stands at global scope with the full name, ahead of the unnamed namespace.
Q_DECLARE_METATYPE(quandrel::desk::DeskInputs)

namespace {

// The base the rows start from: they copy it and change a few fields. The width goes into both
// area and windowWidth, so a row that later replaces area alone leaves windowWidth at the old
// value, and several rows rely on that. Fields not set here keep the defaults of DeskInputs, so a
// changed default moves the expected results too.
DeskInputs idleAt(qreal w, qreal h) {
    DeskInputs in;
    in.area = QSizeF(w, h);
    in.windowWidth = w;
    // True is the design the row names call classic or first; rows named "desk design" set it to
    // false.
    in.designCurrent = true;
    return in;
}

// The layers that show, as one word each, so a row of the table reads as the desk does.
QStringList layersOf(const DeskPlan& p) {
    // The order of the words carries no meaning, because layers() sorts both lists before
    // comparing. A new layer flag needs a word here, or the table can't notice it.
    QStringList l;
    if (p.wordmark) l << "wordmark";
    if (p.eyeLine) l << "eye";
    if (p.wideStrip) l << "strip";
    if (p.compactHeading) l << "heading";
    if (p.compactColumn) l << "column";
    // Feed and oracle are enums, so each adds one word at most; a value not tested for here adds
    // none and reads as the layer being absent.
    if (p.feed == DeskPlan::Feed::centred) l << "feed-centred";
    if (p.feed == DeskPlan::Feed::side) l << "feed-side";
    if (p.pinnedColumn) l << "pins";
    if (p.orbShown) l << "orb";
    if (p.lamp) l << "lamp";
    if (p.scrim) l << "scrim";
    if (p.topOrb) l << "top-orb";
    if (p.windowsUnder) l << "windows-under";
    if (p.oracle == DeskPlan::Oracle::slot) l << "oracle-slot";
    if (p.oracle == DeskPlan::Oracle::full) l << "oracle";
    if (p.backToDorudod) l << "back";
    if (p.splitHandle) l << "split";
    return l;
}

}  // namespace

// Checks the desk's layout rules as plain calculation: a DeskInputs goes into planDesk,
// taskbarHidden or idleCaption and the returned values are compared, with no widget built. Qt Test
// pairs each slot with the _data slot of the same name, which fills its table. Rows are often
// copied from an earlier row's input, so editing one input can change the rows derived from it
// further down.
class TstDeskPlan final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the plans are made under one language
    // whatever the machine's locale is.
    void initTestCase() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void layers_data() {
        QTest::addColumn<DeskInputs>("in");
        QTest::addColumn<QStringList>("layers");
        QTest::newRow("wide idle desk") << idleAt(1920, 1034)
                                        << QStringList{"wordmark", "eye", "strip", "feed-side", "orb", "lamp"};
        // Only pinsExist differs from the row above, so the one extra word, "pins", is due to that
        // flag and the strip is shown to keep its place.
        DeskInputs pins = idleAt(1920, 1034);
        pins.pinsExist = true;
        QTest::newRow("wide with pins: the strip still fits")
            << pins << QStringList{"wordmark", "eye", "strip", "feed-side", "pins", "orb", "lamp"};
        QTest::newRow("not wide: the centred feed under the orb")
            << idleAt(900, 900) << QStringList{"wordmark", "eye", "feed-centred", "orb", "lamp"};
        // Same width as the row above, 340 lower: the feed goes while wordmark and eye line stay,
        // so height alone drops it.
        QTest::newRow("not wide and low: no room for the feed")
            << idleAt(900, 560) << QStringList{"wordmark", "eye", "orb", "lamp"};
        QTest::newRow("phone: heading and column") << idleAt(420, 720)
                                                   << QStringList{"heading", "column", "orb", "lamp"};
        // Wider than the 900 x 560 row yet laid out as a phone, so compact is not a matter of
        // width alone: the height of 519 brings heading and column here.
        QTest::newRow("low and not wide is a phone desk")
            << idleAt(1099, 519) << QStringList{"heading", "column", "orb", "lamp"};
        DeskInputs shown = idleAt(1920, 1034);
        // shownCount and windowsEmpty are separate facts. Windows that are all minimized give a
        // count of 0 with windowsEmpty false, so a row with a visible window sets both.
        shown.shownCount = 1;
        shown.windowsEmpty = false;
        QTest::newRow("a window shown hides the desk's pieces") << shown << QStringList{"eye", "wordmark", "lamp"};
        DeskInputs menu = idleAt(1920, 1034);
        menu.launcherClosed = false;
        QTest::newRow("the launcher open hides strip, feed and orb") << menu << QStringList{"wordmark", "eye", "lamp"};
        // On a phone the open launcher takes away heading, column and orb, which leaves only the
        // lamp.
        DeskInputs phoneMenu = idleAt(420, 720);
        phoneMenu.launcherClosed = false;
        QTest::newRow("the launcher open on a phone") << phoneMenu << QStringList{"lamp"};
        DeskInputs open1499 = idleAt(1499, 900);
        open1499.oracleOpen = true;
        open1499.pinsExist = true;
        QTest::newRow("conversation at 1499: nothing beside it") << open1499 << QStringList{"orb", "lamp", "oracle-slot"};
        DeskInputs open1500 = open1499;
        // Only area changes; windowWidth stays 1499 from the copied row. Feed and pins appearing
        // here show that the limit of 1500 is measured on the desk's area, not on the window.
        open1500.area = QSizeF(1500, 900);
        QTest::newRow("conversation at 1500: feed and tiles beside it")
            << open1500 << QStringList{"feed-side", "pins", "orb", "lamp", "oracle-slot"};
        // pinsExist is still true from the copied row, so the missing pins and feed come from
        // chatOnly.
        DeskInputs chatOnly = open1500;
        chatOnly.chatOnly = true;
        QTest::newRow("conversation at 1500 in chat-only mode") << chatOnly << QStringList{"orb", "lamp", "oracle-slot"};
        // With designCurrent false the conversation takes the full form instead of the slot. It
        // also puts the lamp out while it is alone; the next row, with a window shown, has the
        // lamp back.
        DeskInputs deskDesign = idleAt(1280, 720);
        deskDesign.designCurrent = false;
        deskDesign.oracleOpen = true;
        QTest::newRow("desk design, conversation alone") << deskDesign << QStringList{"orb", "oracle"};
        DeskInputs over = deskDesign;
        over.shownCount = 1;
        over.windowsEmpty = false;
        QTest::newRow("desk design, the conversation over a window")
            << over << QStringList{"orb", "lamp", "scrim", "top-orb", "oracle", "back", "windows-under"};
        // The counterpart of the row above with designCurrent true: scrim and top orb are the
        // same, but the conversation stays a slot, and neither the way back nor the windows kept
        // beneath it is expected.
        DeskInputs slotOver = idleAt(1280, 720);
        slotOver.oracleOpen = true;
        slotOver.shownCount = 1;
        slotOver.windowsEmpty = false;
        QTest::newRow("first design: the windows show dimmed beside the conversation")
            << slotOver << QStringList{"orb", "lamp", "scrim", "top-orb", "oracle-slot"};
        DeskInputs split = idleAt(700, 900);
        split.shownCount = 2;
        split.windowsEmpty = false;
        QTest::newRow("two windows on a 700 x 900 desk: split handle") << split << QStringList{"eye", "wordmark", "lamp", "split"};
        DeskInputs noSplit = split;
        // Again area alone changes, so the handle depends on the desk's own shape and not on
        // windowWidth, which is still 700.
        noSplit.area = QSizeF(1200, 800);
        QTest::newRow("two windows on a 1200 x 800 desk: no handle") << noSplit << QStringList{"wordmark", "eye", "lamp"};
        DeskInputs three = split;
        three.shownCount = 3;
        QTest::newRow("three windows: no handle") << three << QStringList{"wordmark", "eye", "lamp"};
        DeskInputs economy = idleAt(1920, 1034);
        economy.economy = true;
        QTest::newRow("economy: no lamp") << economy << QStringList{"wordmark", "eye", "strip", "feed-side", "orb"};
        // An empty area has to give a usable plan as well: it falls to the compact side, with the
        // same layers as the 420 x 720 phone.
        DeskInputs zero = idleAt(0, 0);
        QTest::newRow("zero area") << zero << QStringList{"heading", "column", "orb", "lamp"};
    }
    void layers() {
        QFETCH(DeskInputs, in);
        QFETCH(QStringList, layers);
        // Both lists are sorted, so a row may name its layers in any order. A failure therefore
        // reports an index in the sorted lists, not in the order the row is written. QFETCH gives
        // a local copy, so sorting it leaves the table alone.
        QStringList got = layersOf(desk::planDesk(in));
        got.sort();
        layers.sort();
        QCOMPARE(got, layers);
    }

    void places() {
        // 1920 x 1034: the dorudod's box is the launcher's, the feed at the right, the strip
        // under the orb, the eye line within the free half-width.
        const DeskPlan p = desk::planDesk(idleAt(1920, 1034));
        QVERIFY(p.wide && !p.compact);
        QCOMPARE(p.feedWidth, 420.0);
        // In numbers: left 1480, top 86, 420 wide and 932 high, so the feed ends 20 short of the
        // right edge and 16 above the bottom.
        QCOMPARE(p.feedRect, QRectF(1920 - 20 - 420, 86, 420, 1034 - 86 - 16));
        QCOMPARE(p.orbBox, QRectF(p.orb.cx - p.orb.size / 2, p.orbTop, p.orb.size, p.orb.size));
        // The free room on each side of the centre at 960: 948 to the left, 508 up to the feed on
        // the right. The smaller, 508, holds for both sides so that the eye line stays centred,
        // which makes it 1016 wide below.
        QCOMPARE(p.halfRoom, std::min(960.0 - 12, 1920 - 420 - 20 - 960.0 - 12));
        QCOMPARE(p.stripWidth, 540.0);
        // 690, so the strip of 540 runs to 1230 and is centred on 960. It starts 50 lower than the
        // eye line, which begins 30 under the orb.
        QCOMPARE(p.wideStripRect.left(), 960.0 - 270);
        QCOMPARE(p.stripTop, p.orbBottom + 80);
        QCOMPARE(p.eyeLineRect.top(), p.orbBottom + 30);
        QCOMPARE(p.eyeLineRect.width(), 2 * p.halfRoom);
        QCOMPARE(p.backdropCentre, QPointF(p.orb.cx, p.orb.cy));
        QCOMPARE(p.backdropRadius, p.orb.size / 2);

        // A phone: the orb in the box left of the heading, the backdrop's light on it.
        const DeskPlan phone = desk::planDesk(idleAt(420, 720));
        // 420 less a margin of 12 on each side. The orb's box spans 8 to 100, the heading starts
        // at 108 and ends at 408, and the column starts at 106, 8 below the bottom of the box.
        QCOMPARE(phone.phoneWidth, 396.0);
        QCOMPARE(phone.compactOrbBox, QRectF(12 - 4, 6, 92, 92));
        QCOMPARE(phone.orbBox, phone.compactOrbBox);
        QCOMPARE(phone.compactHeadingRect, QRectF(12 + 96, 6, 396 - 96, 92));
        QCOMPARE(phone.compactColumnRect, QRectF(12, 106, 396, 720 - 106));
        // The middle of the compact orb's box: 8 + 46 = 54 across and 6 + 46 = 52 down, with half
        // of its 92 as the radius.
        QCOMPARE(phone.backdropCentre, QPointF(12 - 4 + 46, 52));
        QCOMPARE(phone.backdropRadius, 46.0);

        // The conversation's orb is always opaque; the slot is centred and 680 wide.
        DeskInputs open = idleAt(1280, 720);
        open.oracleOpen = true;
        const DeskPlan talk = desk::planDesk(open);
        // The expected orb and top come from oracleGeometry itself, so these lines check that the
        // plan follows it, not the figures it returns.
        const desk::OracleGeometry g = desk::oracleGeometry(QSizeF(1280, 720), false);
        QVERIFY(!talk.orbFades);
        QCOMPARE(talk.orbBox, QRectF(g.orbLeft, g.orbTop, g.orb, g.orb));
        // Left 300 and right 980 on a desk 1280 wide, ending 8 above the bottom.
        QCOMPARE(talk.oracleRect, QRectF((1280 - 680) / 2.0, g.top, 680, 720 - g.top - 8));
        open.area = QSizeF(420, 720);
        // Too narrow for 680, the slot takes the desk's width less 6 on each side: 420 - 12 = 408.
        // windowWidth is still 1280 here, so the slot follows area.
        QCOMPARE(desk::planDesk(open).oracleRect.left(), 6.0);
        QCOMPARE(desk::planDesk(open).oracleRect.width(), 408.0);
    }

    // The full-area conversation of the desk design never starts above the bottom of the desk's
    // orb, at any width where that orb shows: its greeting would stand over it. Under 600 the
    // view's own head carries the dorudod, so the desk shows none and the view starts at the
    // top, or under the way back to it while windows are shown.
    void theFullConversationStartsBelowItsOrb_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<bool>("chatOnly");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("deskOrb");
        QTest::newRow("phone 420") << QSizeF(420, 558) << true << 0 << false;
        QTest::newRow("phone 420 over a window") << QSizeF(420, 558) << true << 1 << false;
        // 599 and 600 stand on either side of the limit at which the desk's orb gives way to the
        // view's own head. The rows go through idleAt, so area and windowWidth agree.
        QTest::newRow("599, the last phone width") << QSizeF(599, 700) << true << 0 << false;
        QTest::newRow("600") << QSizeF(600, 700) << true << 0 << true;
        QTest::newRow("600 over a window") << QSizeF(600, 700) << true << 1 << true;
        QTest::newRow("1280, chat-only") << QSizeF(1280, 558) << true << 0 << true;
        QTest::newRow("1280") << QSizeF(1280, 558) << false << 0 << true;
    }
    void theFullConversationStartsBelowItsOrb() {
        QFETCH(QSizeF, area);
        QFETCH(bool, chatOnly);
        QFETCH(int, shown);
        QFETCH(bool, deskOrb);
        DeskInputs in = idleAt(area.width(), area.height());
        in.designCurrent = false;
        in.chatOnly = chatOnly;
        in.oracleOpen = true;
        in.shownCount = shown;
        // Derived from the count, so this test has no case of windows that are open but all
        // minimized.
        in.windowsEmpty = shown == 0;
        // The height of the way back. On a phone width with a window shown, windowsTop must leave
        // room for it: at least 10 + 40 = 50.
        in.backHeight = 40;
        const DeskPlan p = desk::planDesk(in);
        QCOMPARE(p.oracle, DeskPlan::Oracle::full);
        // One dorudod over the conversation: the desk's, or none of the desk's.
        QCOMPARE(p.orbShown, deskOrb);
        QCOMPARE(p.topOrb, deskOrb && shown > 0);
        if (deskOrb) {
            QVERIFY2(p.oracleRect.top() >= p.orbBox.bottom(), qPrintable(QString::number(p.oracleRect.top())));
        } else {
            QCOMPARE(p.oracleRect.top(), shown > 0 ? p.windowsTop : 0.0);
            QVERIFY(shown == 0 || p.windowsTop >= 10 + in.backHeight);
        }
        // Over windows the conversation covers them: they are kept unseen beneath it.
        QCOMPARE(p.windowsUnder, shown > 0);
        // QRectF's bottom is top plus height, without the one-pixel offset of QRect, so it can be
        // compared with the area's height directly. Unlike the slot, the full conversation leaves
        // no gap at the bottom or the sides.
        QCOMPARE(p.oracleRect.bottom(), area.height());
        QCOMPARE(p.oracleRect.width(), area.width());
    }

    void taskbar_data() {
        QTest::addColumn<DeskInputs>("in");
        QTest::addColumn<bool>("hidden");
        DeskInputs idle = idleAt(1280, 720);
        QTest::newRow("classic desk, nothing open: shown") << idle << false;
        // windowWidth drops to 599 while area stays 1280 x 720: for the taskbar the width of the
        // window decides, unlike the layout limits above. The next input, at 600, is the first
        // width that keeps the bar.
        DeskInputs narrowTalk = idle;
        narrowTalk.oracleOpen = true;
        narrowTalk.windowWidth = 599;
        narrowTalk.windowsEmpty = false;
        QTest::newRow("conversation in a window under 600") << narrowTalk << true;
        DeskInputs wideTalk = narrowTalk;
        wideTalk.windowWidth = 600;
        QTest::newRow("conversation in a window of 600") << wideTalk << false;
        DeskInputs chatOnly = idle;
        chatOnly.oracleOpen = true;
        chatOnly.chatOnly = true;
        QTest::newRow("chat-only, conversation, no windows") << chatOnly << true;
        // windowsEmpty turns false while shownCount is left alone: a window exists but none is on
        // screen. That is enough to keep the taskbar, which is where a minimized window can be
        // reached.
        DeskInputs minimized = chatOnly;
        minimized.windowsEmpty = false;
        QTest::newRow("chat-only with a minimized window") << minimized << false;
        DeskInputs deskDesign = idle;
        deskDesign.designCurrent = false;
        QTest::newRow("desk design, no window shown") << deskDesign << true;
        DeskInputs deskShown = deskDesign;
        deskShown.shownCount = 1;
        deskShown.windowsEmpty = false;
        QTest::newRow("desk design, a window shown") << deskShown << false;
        DeskInputs deskMinimized = deskDesign;
        deskMinimized.windowsEmpty = false;
        QTest::newRow("desk design, every window minimized") << deskMinimized << false;
        DeskInputs deskTalkMinimized = deskMinimized;
        deskTalkMinimized.oracleOpen = true;
        deskTalkMinimized.chatOnly = true;
        QTest::newRow("desk design, conversation over minimized windows") << deskTalkMinimized << false;
    }
    // taskbarHidden is asked with the inputs directly; no plan is made first.
    void taskbar() {
        QFETCH(DeskInputs, in);
        QFETCH(bool, hidden);
        QCOMPARE(desk::taskbarHidden(in), hidden);
    }

    void motion_data() {
        QTest::addColumn<DeskInputs>("in");
        QTest::addColumn<bool>("turns");
        QTest::addColumn<qreal>("deskTarget");
        DeskInputs idle = idleAt(1280, 720);
        QTest::newRow("classic, idle: turns") << idle << true << 1.0;
        // Only shownCount is raised here, so the fade to 0 and the stop in turning both follow
        // from the count.
        DeskInputs shown = idle;
        shown.shownCount = 1;
        QTest::newRow("a window shown: still, desk faded") << shown << false << 0.0;
        // Turning and fading are independent: the launcher sets the orb turning again while the
        // desk stays faded at 0.
        DeskInputs shownMenu = shown;
        shownMenu.launcherClosed = false;
        QTest::newRow("a window shown, launcher moving: turns") << shownMenu << true << 0.0;
        DeskInputs deskDesign = idle;
        deskDesign.designCurrent = false;
        QTest::newRow("desk design, launcher closed: still") << deskDesign << false << 1.0;
        DeskInputs deskMenu = deskDesign;
        deskMenu.launcherClosed = false;
        QTest::newRow("desk design, launcher open: turns") << deskMenu << true << 1.0;
        DeskInputs economy = idle;
        economy.economy = true;
        QTest::newRow("economy, not thinking: still") << economy << false << 1.0;
        DeskInputs thinking = economy;
        thinking.thinking = true;
        QTest::newRow("economy, thinking: turns") << thinking << true << 1.0;
        // In the desk design thinking does not override a closed launcher, while in the classic
        // row above it is enough to turn even under economy.
        DeskInputs deskThinking = deskDesign;
        deskThinking.economy = true;
        deskThinking.thinking = true;
        QTest::newRow("desk design, economy, thinking, launcher closed: still") << deskThinking << false << 1.0;
    }
    void motion() {
        QFETCH(DeskInputs, in);
        QFETCH(bool, turns);
        QFETCH(qreal, deskTarget);
        const DeskPlan p = desk::planDesk(in);
        QCOMPARE(p.turns, turns);
        QCOMPARE(p.deskTarget, deskTarget);
        // The launcher alone never moves the desk's fade.
        in.launcherClosed = !in.launcherClosed;
        // Flips the launcher in the local copy and plans again. Only deskTarget is compared, since
        // turns may rightly change with the launcher, as the rows with a window shown do.
        QCOMPARE(desk::planDesk(in).deskTarget, deskTarget);
    }

    void effects_data() {
        QTest::addColumn<DeskInputs>("in");
        QTest::addColumn<bool>("live");
        QTest::addColumn<qreal>("reflection");
        DeskInputs idle = idleAt(1920, 1034);
        idle.reflectionOn = true;
        QTest::newRow("full speed, big orb") << idle << true << 1.0;
        // Stopping the loops ends the live effects but leaves the reflection at 1; economy, in the
        // next row, takes both away.
        DeskInputs still = idle;
        still.mayMove = false;
        QTest::newRow("loops may not move") << still << false << 1.0;
        DeskInputs economy = idle;
        economy.economy = true;
        QTest::newRow("economy") << economy << false << 0.0;
        // Only area shrinks, windowWidth stays 1920, so it is the compact desk that loses the
        // reflection. The live effects go on.
        DeskInputs phone = idle;
        phone.area = QSizeF(420, 720);
        QTest::newRow("compact: no reflection") << phone << true << 0.0;
        DeskInputs off = idle;
        off.reflectionOn = false;
        QTest::newRow("switch off") << off << true << 0.0;
        DeskInputs talk = idle;
        talk.designCurrent = false;
        talk.oracleOpen = true;
        QTest::newRow("desk design, conversation alone: no live effects") << talk << false << 1.0;
        DeskInputs talkOver = talk;
        talkOver.shownCount = 1;
        QTest::newRow("desk design, a window shown: live again") << talkOver << true << 1.0;
    }
    void effects() {
        QFETCH(DeskInputs, in);
        QFETCH(bool, live);
        QFETCH(qreal, reflection);
        const DeskPlan p = desk::planDesk(in);
        QCOMPARE(p.liveEffects, live);
        // The lamp has no column of its own: it must be lit exactly when the live effects run, in
        // all of these rows.
        QCOMPARE(p.lamp, live);
        QCOMPARE(p.reflection, reflection);
    }

    void caption_data() {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<bool>("figure");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<bool>("compact");
        // 1280 x 330: the room under the orb is small, the week's figure joins the caption.
        QTest::newRow("low desk, gain") << QSizeF(1280, 330) << qint64(1500) << true << QRgb(0xFF45E89A) << true;
        QTest::newRow("low desk, loss is red") << QSizeF(1280, 330) << qint64(-1) << true << QRgb(0xFFFF4F73) << true;
        // The colour is still expected when no figure is given: it follows the profit's sign, not
        // the room on the desk.
        QTest::newRow("tall desk: words only") << QSizeF(1920, 1034) << qint64(1500) << false << QRgb(0xFF45E89A) << false;
    }
    void caption() {
        QFETCH(QSizeF, area);
        QFETCH(qint64, profit);
        QFETCH(bool, figure);
        QFETCH(QRgb, color);
        QFETCH(bool, compact);
        const DeskPlan p = desk::planDesk(idleAt(area.width(), area.height()));
        // The figure's text is the same "+15 ₽" in each row, the loss included, so the red of the
        // second row can come only from the profit passed as a number.
        const desk::IdleCaption c =
            desk::idleCaption(p, area.height(), QStringLiteral("ВСЕ 3 РАБОТАЮТ"), QStringLiteral("+15 ₽"), profit);
        QCOMPARE(c.caption, QStringLiteral("ВСЕ 3 РАБОТАЮТ"));
        // Checks whether a figure is present, not its text.
        QCOMPARE(c.figure.has_value(), figure);
        QCOMPARE(c.figureColor, color);
        QCOMPARE(c.compact, compact);
    }
};

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// its name has to match the file's.
QUANDREL_TEST(TstDeskPlan);
#include "tst_desk_plan.moc"
