// Venue offer buttons: body choice by width, sizes, and the patch around them.
#include <QtTest>
#include <QHBoxLayout>
#include <QScrollArea>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/venue_buttons.h"

using namespace quandrel;

namespace {
// Leaves warning and best unset, so tests turn those on in their own copy. The tip is filled even
// when tap is false, which lets buttonWithoutTapIsInactive() show that a tooltip needs an action
// as well as a text.
VenueButton::Inputs offer(VenueButtonLayout layout, bool tap = true) {
    VenueButton::Inputs in;
    in.venueLabel = QStringLiteral("Lis-skins");
    in.price = QStringLiteral("1 234,50 ₽");
    in.note = QStringLiteral("+312 ₽ · +18%");
    in.tip = QStringLiteral("Купить на Lis-skins");
    in.layout = layout;
    if (tap) in.onTap = [] {};
    return in;
}

// A wide window (not handheld) holding one button in a slot of the given width.
struct Slot {
    // The window owns the button as its child and deletes it, so the raw pointer below is good
    // only while the Slot lives. There is no layout, so the geometry given in the constructor
    // stays.
    QWidget window;
    VenueButton* button;
    Slot(VenueButton::Inputs in, int slotWidth, int windowWidth = 1000) {
        window.resize(windowWidth, 300);
        button = new VenueButton(std::move(in), &window);
        button->setGeometry(0, 0, slotWidth, 80);
        window.show();
    }
};
}  // namespace

// Where a test needs a squeeze, it builds the slot from the button's own fixedWidth(), because
// text widths differ with the fonts of the machine.
class VenueButtonsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineSwitchesToStackedInANarrowSlot() {
        Slot wide(offer(VenueButtonLayout::line), 600);
        QVERIFY(QTest::qWaitForWindowExposed(&wide.window));
        QVERIFY(!wide.button->isStacked());
        QVERIFY(!wide.button->isSqueezed());
        // The patch is as wide as the content, not the slot.
        QVERIFY(wide.button->patch()->width() < 600);
        const int fixed = int(std::ceil(wide.button->fixedWidth()));
        // With a fixed part of 200.4, fixed is 201 and the slot is 273 wide; heightForWidth(fixed
        // + 72) below asks about that same width.
        Slot narrow(offer(VenueButtonLayout::line), fixed + 22 + 50);  // 50 left beside the fixed part
        QVERIFY(narrow.button->isSqueezed());
        QVERIFY(narrow.button->isStacked());
        QVERIFY(narrow.button->heightForWidth(fixed + 72) > wide.button->heightForWidth(600));
    }

    void cellStaysOneLineAndShrinksItsTrailingGroup() {
        VenueButton probe(offer(VenueButtonLayout::cell));
        const int fixed = int(std::ceil(probe.fixedWidth()));
        Slot cell(offer(VenueButtonLayout::cell), fixed + 16 + 30);
        QVERIFY(cell.button->isSqueezed());
        QVERIFY(!cell.button->isStacked());
        QVERIFY(cell.button->trailingWidth() >= 24);
        QVERIFY(cell.button->trailingWidth() < cell.button->fixedWidth());
        Slot tiny(offer(VenueButtonLayout::cell), 40);
        QCOMPARE(tiny.button->trailingWidth(), 24.0);  // never less than 24
        // The slot was fixed + 16 + 30, so the patch must come out at exactly fixed + 46, unlike
        // the line's patch, which ends with its content.
        QCOMPARE(cell.button->patch()->width(), fixed + 46);  // a cell fills its slot
    }

    void unboundedWidthSqueezesNothing() {
        QWidget window;
        window.resize(1000, 200);
        auto* scroll = new QScrollArea(&window);
        scroll->setGeometry(0, 0, 200, 100);
        auto* row = new QWidget;
        auto* l = new QHBoxLayout(row);
        auto* b = new VenueButton(offer(VenueButtonLayout::line));
        b->setUnboundedWidth(true);
        l->addWidget(b);
        // The scroll area sizes the row to its size hint here and takes ownership of it, so the
        // button must be in the layout already. The row may then be wider than the 200 px view.
        scroll->setWidget(row);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!b->isSqueezed());
        QVERIFY(!b->isStacked());
    }

    void buttonWithoutTapIsInactive() {
        Slot s(offer(VenueButtonLayout::line, false), 600);
        QVERIFY(s.button->patch()->toolTip().isEmpty());
        QVERIFY(!s.button->patch()->isButton());
        QCOMPARE(s.button->patch()->focusPolicy(), Qt::NoFocus);
        Slot t(offer(VenueButtonLayout::line, true), 600);
        QCOMPARE(t.button->patch()->toolTip(), QStringLiteral("Купить на Lis-skins"));
        QVERIFY(t.button->patch()->isButton());
        // A tap action with an empty tip still taps but shows no tooltip.
        auto in = offer(VenueButtonLayout::line);
        in.tip.clear();
        Slot u(std::move(in), 600);
        QVERIFY(u.button->patch()->toolTip().isEmpty());
        // s has a tip but no action, u an action but no tip: the stronger fill follows the action.
        QVERIFY(u.button->patch()->fillColor().alphaF() > s.button->patch()->fillColor().alphaF());
    }

    void tapRunsTheAction() {
        int taps = 0;
        auto in = offer(VenueButtonLayout::stacked);
        in.onTap = [&taps] { ++taps; };
        Slot s(std::move(in), 300);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        QTest::mouseClick(s.button->patch(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(taps, 1);
    }

    // From a base of 12.5, best adds 1 and a handheld window adds 1, so a best handheld offer has
    // 14.5; the best cell stays at 12.5 even in the handheld window. The weight is 800 for best
    // and 700 otherwise. The layout travels as an int and is cast back in the test.
    void bestOfferSizes_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("best");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<qreal>("label");
        QTest::addColumn<qreal>("figure");
        QTest::addColumn<int>("weight");
        QTest::newRow("plain desktop") << int(VenueButtonLayout::line) << false << 1000 << 12.5 << 12.5 << 700;
        QTest::newRow("plain handheld") << int(VenueButtonLayout::line) << false << 420 << 13.5 << 13.5 << 700;
        QTest::newRow("best desktop") << int(VenueButtonLayout::line) << true << 1000 << 13.5 << 13.5 << 800;
        QTest::newRow("best handheld") << int(VenueButtonLayout::stacked) << true << 420 << 14.5 << 14.5 << 800;
        QTest::newRow("best cell") << int(VenueButtonLayout::cell) << true << 420 << 12.5 << 12.5 << 800;
    }
    void bestOfferSizes() {
        QFETCH(int, layout);
        QFETCH(bool, best);
        QFETCH(int, windowWidth);
        QFETCH(qreal, label);
        QFETCH(qreal, figure);
        QFETCH(int, weight);
        auto in = offer(VenueButtonLayout(layout));
        in.best = best;
        Slot s(std::move(in), windowWidth - 20, windowWidth);
        QCOMPARE(s.button->labelSize(), label);
        QCOMPARE(s.button->figureSize(), figure);
        QCOMPARE(s.button->labelWeight(), weight);
        // rgb() leaves the alpha out, so only the colour is compared and the fill may be
        // translucent.
        if (best) QCOMPARE(s.button->patch()->fillColor().rgb(), AppTheme::current().shown(tone::yellow).rgb());
        if (windowWidth < 600) QVERIFY(s.button->patch()->height() >= 44);
    }

    void cellWarningCountsItsSign() {
        auto plain = offer(VenueButtonLayout::cell);
        auto warned = plain;
        warned.warning = QStringLiteral("Ключ не подтверждён");
        VenueButton a(plain), b(warned);
        // A cell pays for a warning in width, 18 more in its fixed part, and keeps its height; the
        // line layout below does the reverse, with the same width and more height.
        QCOMPARE(b.fixedWidth() - a.fixedWidth(), 18.0);
        auto line = offer(VenueButtonLayout::line);
        auto lineWarned = line;
        lineWarned.warning = warned.warning;
        VenueButton c(line), d(lineWarned);
        QCOMPARE(d.fixedWidth(), c.fixedWidth());
        // Outside a cell the warning row stands above the body.
        QVERIFY(d.heightForWidth(600) > c.heightForWidth(600));
        QCOMPARE(b.heightForWidth(400), a.heightForWidth(400));
    }

    // The texts' widths are kept between paints: they follow the window into the handheld size
    // (larger fonts), and a button with another price paints that price, not one kept before.
    void keptWidthsFollowTheWindowAndThePrice() {
        Slot s(offer(VenueButtonLayout::line), 600, 1000);
        QVERIFY(QTest::qWaitForWindowExposed(&s.window));
        const int desktop = s.button->sizeHint().width();
        const qreal price = s.button->fixedWidth();
        s.window.resize(420, 300);
        // The new size may arrive only with later events, so it is polled; the width checks after
        // it rely on the handheld size being in force.
        QTRY_COMPARE(s.button->labelSize(), 13.5);
        QVERIFY(s.button->sizeHint().width() > desktop);
        QVERIFY(s.button->fixedWidth() > price);
        s.window.resize(1000, 300);
        // Exactly the first width again: nothing measured at the handheld size may be left over.
        QTRY_COMPARE(s.button->sizeHint().width(), desktop);

        const auto shot = [](const QString& text) {
            auto in = offer(VenueButtonLayout::line);
            in.price = text;
            Slot slot(std::move(in), 600, 1000);
            // The button gets its own height for 600, so pictures of equal content have equal
            // sizes. grab() paints directly, so there is no wait for exposure.
            slot.button->resize(600, slot.button->heightForWidth(600));
            return std::make_pair(slot.button->grab().toImage(), slot.button->fixedWidth());
        };
        const auto [before, beforeWidth] = shot(QStringLiteral("1 234,50 ₽"));
        const auto [changed, changedWidth] = shot(QStringLiteral("98 765,40 ₽"));
        // The first price again after a longer one: a width kept from the second shot would change
        // this picture.
        const auto [again, againWidth] = shot(QStringLiteral("1 234,50 ₽"));
        QVERIFY(changedWidth > beforeWidth);
        QCOMPARE(againWidth, beforeWidth);
        QVERIFY(changed != before);
        QCOMPARE(again, before);
    }
};

QUANDREL_TEST(VenueButtonsTest);
#include "tst_venue_buttons.moc"
