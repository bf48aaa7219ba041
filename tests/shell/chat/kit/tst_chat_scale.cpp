/*
 * Checks which text and layout sizes a chat gets on a handheld and on a computer, and how the
 * choice between the two is made. One table test compares every listed getter on both constant
 * scales. The others go through the choice itself: from a bare width, from a null place, and from
 * widgets nested in a window, a marked pane or a media scope. Size and layout are asked
 * separately, through of() and handheldAt(), because inside a marked pane they can differ.
 */
#include <QtTest>
#include <cmath>
#include <limits>

#include "shell/cards/chat_scale.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
using Getter = qreal (ChatScale::*)() const;
}
// Lets a member function pointer travel through a QVariant, which is how QtTest stores a column's
// cells and hands them to QFETCH.
Q_DECLARE_METATYPE(Getter)

class TstChatScale final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void getters_data() {
        QTest::addColumn<Getter>("getter");
        QTest::addColumn<qreal>("handheld");
        QTest::addColumn<qreal>("computer");
        // Taking the sizes as qreal converts whole literals such as 15 before they are streamed;
        // QtTest requires each cell to have exactly its column's type, so a bare int would fail
        // there.
        const auto row = [](const char* name, Getter g, qreal h, qreal c) { QTest::newRow(name) << g << h << c; };
        row("heading", &ChatScale::heading, 14.5, 13.5);
        row("title", &ChatScale::title, 15.5, 15);
        row("body", &ChatScale::body, 14.5, 13);
        row("said", &ChatScale::said, 15, 14);
        row("label", &ChatScale::label, 12.5, 11.5);
        row("figure", &ChatScale::figure, 14, 12.5);
        row("planFigure", &ChatScale::planFigure, 18, 17);
        row("buyName", &ChatScale::buyName, 15, 14.5);
        row("buyFigure", &ChatScale::buyFigure, 16, 15);
        row("buyText", &ChatScale::buyText, 14, 13);
        row("buyNote", &ChatScale::buyNote, 13, 12);
        row("venueHead", &ChatScale::venueHead, 12, 11);
        row("glyph, smaller on a handheld", &ChatScale::glyph, 24, 28);
        row("stepDot", &ChatScale::stepDot, 22, 20);
        row("markIcon", &ChatScale::markIcon, 19, 15);
        row("markPad", &ChatScale::markPad, 12, 6);
        row("pillPadV", &ChatScale::pillPadV, 12, 7);
        row("answerMargin, none on a handheld", &ChatScale::answerMargin, 0, 36);
        row("questionMargin", &ChatScale::questionMargin, 40, 48);
    }
    void getters() {
        QFETCH(Getter, getter);
        QFETCH(qreal, handheld);
        QFETCH(qreal, computer);
        QCOMPARE((kHandheldScale.*getter)(), handheld);
        QCOMPARE((kComputerScale.*getter)(), computer);
        QVERIFY(kHandheldScale.isHandheld());
        QVERIFY(!kComputerScale.isHandheld());
    }

    void widths_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("handheld");
        // The bound is exclusive: 599.9 is handheld, 600 is not. Zero, infinity and NaN count as a
        // computer, so a widget not laid out yet does not start with handheld sizes.
        QTest::newRow("599.9") << 599.9 << true;
        QTest::newRow("600") << 600.0 << false;
        QTest::newRow("320") << 320.0 << true;
        QTest::newRow("no width yet") << 0.0 << false;
        QTest::newRow("infinite") << std::numeric_limits<qreal>::infinity() << false;
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << false;
    }
    void widths() {
        QFETCH(qreal, width);
        QFETCH(bool, handheld);
        QCOMPARE(ChatScale::ofWidth(width).handheld, handheld);
    }

    void noPlaceIsAComputer() {
        QVERIFY(!ChatScale::of(nullptr).handheld);
        QVERIFY(!ChatScale::handheldAt(nullptr));
    }

    // A narrow pane marked for a computer takes the handheld sizes for its text and keeps the
    // computer layout; outside any marker the same width makes both handheld.
    void computerPane() {
        QWidget window;
        window.resize(1000, 700);
        auto* outside = new QWidget(&window);
        auto* inner = new QWidget;
        auto* pane = new ComputerPane(inner, &window);
        // At 400 the pane is under the 600 bound while its window, at 1000, is over it, so the two
        // measures give different answers.
        pane->setGeometry(0, 0, 400, 700);
        QVERIFY(!ChatScale::of(outside).handheld);
        QVERIFY(ChatScale::of(inner).handheld);
        QVERIFY(!ChatScale::handheldAt(inner));
        QVERIFY(ComputerPane::within(inner));
        QVERIFY(!ComputerPane::within(outside));

        QWidget narrow;
        narrow.resize(400, 700);
        auto* child = new QWidget(&narrow);
        QVERIFY(ChatScale::of(child).handheld);
        QVERIFY(ChatScale::handheldAt(child));
        QVERIFY(!ComputerPane::within(child));
    }

    // The nearest media scope decides, not the window.
    void nearestMediaScope() {
        QWidget window;
        window.resize(500, 700);
        auto* wide = new QWidget(&window);
        ChatScale::setMediaScope(wide);
        wide->resize(900, 300);
        // Measured from the 900 wide scope the child is a computer; measured from the 500 wide
        // window it would be handheld.
        auto* child = new QWidget(wide);
        QVERIFY(ChatScale::of(&window).handheld);
        QVERIFY(!ChatScale::of(child).handheld);
        QVERIFY(!ChatScale::handheldAt(child));
    }
};

QUANDREL_TEST(TstChatScale);
#include "tst_chat_scale.moc"
