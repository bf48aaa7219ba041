// Touch targets, readable insets, the own-right-click mark, count pills, premium cards,
// the wordmark and haptics.
#include <QtTest>
#include <QVBoxLayout>

#include "platform/haptics.h"
#include "test_registry.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

namespace {
// Shows small kit widgets in windows of chosen widths and checks their sizes, where clicks land
// and what they paint, beside plain checks of margins, right-click marks and haptics. Square
// stands in for a real control: it counts presses and keeps the last position, so a test can tell
// whether a click on the padding around it was passed on and to which point. Each test builds its
// own widgets; the haptics sink is set through static calls, so that test takes it away again.
class Square final : public QWidget {
public:
    int presses = 0;
    QPoint last;
    Square() { setFixedSize(20, 20); }
    // A bare QWidget without a layout reports an invalid size hint, so this gives the touch target
    // a real size to work from.
    [[nodiscard]] QSize sizeHint() const override { return {20, 20}; }

protected:
    // Not calling the base keeps the press accepted; QWidget's own handler would ignore it and let
    // it travel up to the parent target.
    void mousePressEvent(QMouseEvent* e) override {
        ++presses;
        last = e->position().toPoint();
    }
};
}  // namespace

// Qt Test runs each private slot as a separate test, and a failed check returns from that slot
// only. Q_OBJECT in a .cpp file needs the .moc include at the end.
class KitPiecesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The lines are kept per width: a new text at the same width must not show the old lines.
    void clampedTextBreaksANewTextAtAKnownWidth() {
        QFont font;
        font.setPixelSize(14);
        ClampedText text(QStringLiteral("Короткое"), font, {}, 3);
        const int width = 120;
        // Asking here, before the text changes, is what fills the lines kept for width 120.
        QCOMPARE(text.linesAt(width), QStringList{QStringLiteral("Короткое")});
        const int oneLine = text.heightForWidth(width);
        text.setText(QStringLiteral("Длинное имя скина, которое не помещается в одну строку"));
        QVERIFY(text.linesAt(width).size() > 1);
        QVERIFY(text.heightForWidth(width) > oneLine);
        // The kept lines must equal a fresh clamp of the same text, font, width and limit of 3.
        QCOMPARE(text.linesAt(width), ClampedText::clampLines(text.text(), font, width, 3));
        text.setText(QString());
        // Empty text gives no lines at all, not one blank line.
        QVERIFY(text.linesAt(width).isEmpty());
    }

    void touchTargetOnANarrowWindow() {
        QWidget window;
        window.resize(420, 300);
        auto* square = new Square;
        auto* target = new KitTouchTarget(square, Qt::AlignCenter, 44, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(target->isEnlarged());
        QCOMPARE(target->sizeHint(), QSize(44, 44));
        // No layout manages the window, so the target has to be given its hinted size by hand.
        target->resize(target->sizeHint());
        // Centred in the box: (44 - 20) / 2 = 12 px on each side.
        QCOMPARE(square->geometry(), QRect(12, 12, 20, 20));
        // 10 px outside the control, inside the padded box: the control is worked at its centre.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 22));
        QCOMPARE(square->presses, 1);
        QCOMPARE(square->last, QPoint(10, 10));
        // A press on the control itself keeps its own position and is not moved to the centre.
        QTest::mouseClick(square, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(square->presses, 2);
        QCOMPARE(square->last, QPoint(3, 3));
    }

    void touchTargetOnAWideWindowKeepsTheControlsSize() {
        QWidget window;
        window.resize(1280, 720);
        auto* square = new Square;
        auto* target = new KitTouchTarget(square, Qt::AlignCenter, 44, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!target->isEnlarged());
        QCOMPARE(target->sizeHint(), QSize(20, 20));
        // The window narrowing makes it grow.
        window.resize(500, 720);
        // The resize may reach the target only after events are processed, so the check is
        // retried.
        QTRY_COMPARE(target->sizeHint(), QSize(44, 44));
    }

    // Without a control the box alone takes the minimum size; with one it speaks for the control.
    void touchTargetAloneAndAsOneNode() {
        QWidget window;
        window.resize(420, 300);
        auto* empty = new CsTouchTarget(nullptr, Qt::AlignCenter, 44, &window);
        auto* square = new Square;
        square->setToolTip(QStringLiteral("Копировать"));
        auto* target = new CsTouchTarget(square, Qt::AlignLeft | Qt::AlignTop, 24, &window);
        window.show();
        QCOMPARE(empty->sizeHint(), QSize(44, 44));
        // The 20 px control is below the minimum of 24, so the box takes 24.
        QCOMPARE(target->sizeHint(), QSize(24, 24));
        // Square sets no accessible name; the target's comes from the control's tooltip.
        QCOMPARE(target->accessibleName(), QStringLiteral("Копировать"));
    }

    void readableInsetsCentreContent() {
        // The content is held to 860 px: (1000 - 860) / 2 = 70 at each side, while top and bottom
        // pass through. At 800 there is nothing to spare, so the given 16 stays.
        QCOMPARE(readableInsets(1000, QMargins(16, 8, 16, 8)), QMargins(70, 8, 70, 8));
        QCOMPARE(readableInsets(800, QMargins(16, 8, 16, 8)), QMargins(16, 8, 16, 8));
        QWidget window;
        window.resize(1000, 400);
        auto* child = new QWidget(&window);
        // The child is never resized, so the 1000 comes from the window around it. With a limit of
        // 600 the sides become (1000 - 600) / 2 = 200.
        QCOMPARE(readableInsets(child, QMargins(16, 0, 16, 0)), QMargins(70, 0, 70, 0));
        QCOMPARE(readableInsets(child, QMargins(16, 0, 16, 0), 600), QMargins(200, 0, 200, 0));
    }

    void ownRightClickMarksItsControl() {
        QWidget plain;
        auto* control = new QWidget;
        OwnRightClick marked(control);
        // Added after the mark was made, yet still covered.
        auto* inner = new QWidget(control);
        QVERIFY(OwnRightClick::covers(control));
        QVERIFY(OwnRightClick::covers(inner));
        QVERIFY(OwnRightClick::covers(&marked));
        QVERIFY(!OwnRightClick::covers(&plain));
        QVERIFY(!OwnRightClick::covers(nullptr));
    }

    void countPillIsAButtonOnlyWithAnAction() {
        QWidget window;
        window.resize(420, 200);
        auto* l = new QVBoxLayout(&window);
        auto* still = new CountPill(QStringLiteral("12 скинов"));
        int taps = 0;
        auto* tappable = new CountPill(QStringLiteral("В продаже"), {.selected = true, .onTap = [&taps] { ++taps; }});
        l->addWidget(still);
        l->addWidget(tappable);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!still->isButton());
        QVERIFY(!still->isEnlarged());
        // Without an action the pill stays under 44 px even in a window narrow enough to enlarge
        // the tappable one.
        QVERIFY(still->sizeHint().height() < 44);
        QVERIFY(tappable->isButton());
        QVERIFY(tappable->isEnlarged());
        QVERIFY(tappable->sizeHint().height() >= 44);
        // The click goes to the control inside the pill's touch target, not to the pill's outer
        // box.
        QTest::mouseClick(tappable->findChild<KitTouchTarget*>()->child(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(taps, 1);
    }

    void premiumCardAndWordmarkPaint() {
        QWidget frame;
        frame.resize(300, 120);
        auto* l = new QVBoxLayout(&frame);
        l->addWidget(new PremiumCard(new QWidget, true));
        l->addWidget(new VidaWordmark(22));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(VidaWordmark::productName(), QStringLiteral("Vovuzuro"));
        const QImage img = frame.grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
        // Sampling every second pixel, a blank or flat frame would give only a few colours. The
        // loose bound avoids tying the test to exact pixels.
        QVERIFY(colours.size() > 10);
    }

    void hapticsFollowTheSetting() {
        QList<HapticImpact> felt;
        Haptics::setSink([&felt](HapticImpact i) { felt << i; });
        Haptics::sale(true);
        Haptics::warning(true);
        Haptics::alert(true);
        Haptics::alert(false);
        Haptics::sale(false);
        // Calls made with false leave no entry, and the rest arrive in call order.
        QCOMPARE(felt, (QList<HapticImpact>{HapticImpact::light, HapticImpact::medium, HapticImpact::heavy}));
        // An empty function removes the sink and with it the reference to the local list.
        Haptics::setSink({});
        Haptics::alert(true);  // no sink: dropped quietly
        QCOMPARE(felt.size(), 3);
    }
};

QUANDREL_TEST(KitPiecesTest);
#include "tst_kit_pieces.moc"
