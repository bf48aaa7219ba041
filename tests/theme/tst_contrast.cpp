// The contrast of the looks' text pairs, computed from the colours the views paint with:
// body and link text at least 4.5:1, large text, icons and focus rings at least 3:1, in the
// light and dark looks, with the outdoor look off and on.
#include <QtTest>

#include <functional>

#include "../shell/conversation/conversation_fixture.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "test_registry.h"
#include "shell/chat/desk/desk_wide.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "theme/desk_style.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "theme/outdoor_mode.h"
#include "widgets/blocker_gate.h"
#include "widgets/kit/kit_buttons.h"
#include "scope_fixture.h"

using namespace quandrel;

namespace {

// The colours are a function rather than two stored values because the table is built once, before
// any row runs. Calling the function inside the row reads them after that row's look and outdoor
// setting are in force; stored colours would stay those of the moment the table was built.
struct Pair {
    const char* name;
    // The lowest ratio that passes, itself included, since the check uses >=.
    double least;
    // Only the text is blended before measuring, so a row whose background has alpha must lay it
    // over what lies beneath, as the field rows do with over().
    std::function<std::pair<QColor, QColor>(const AppTheme&)> colours;  // text, background
};

// fromRgba keeps the alpha byte, while the QColor constructor that takes a QRgb drops it and gives
// an opaque colour. Layers passed on to over() need their alpha, so they go through here.
QColor rgb(QRgb v) { return QColor::fromRgba(v); }

// Built on the first call and kept, so the data function that numbers the rows and the test that
// looks them up see the same list in the same order.
const std::vector<Pair>& pairs() {
    static const std::vector<Pair> list = {
        {"text on page", kBodyContrast, [](const AppTheme& t) { return std::pair{t.role(t.onSurface), t.role(t.scaffold)}; }},
        {"text on panel", kBodyContrast, [](const AppTheme& t) { return std::pair{t.role(t.onSurface), t.role(t.card)}; }},
        {"text on dialog", kBodyContrast, [](const AppTheme& t) { return std::pair{t.role(t.onSurface), t.role(t.dialog)}; }},
        {"typed text in a field", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.onSurface), over(t.inputFill, t.role(t.card))}; }},
        {"muted text on page", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.onSurfaceVariant), t.role(t.scaffold)}; }},
        {"muted text on dialog", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.onSurfaceVariant), t.role(t.dialog)}; }},
        {"field label on page", kBodyContrast, [](const AppTheme& t) { return std::pair{t.mutedText, t.role(t.scaffold)}; }},
        {"link on page", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.palette().color(QPalette::Link), t.role(t.scaffold)}; }},
        {"link on panel", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.palette().color(QPalette::Link), t.role(t.card)}; }},
        {"text button on page", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(t.role(t.primary)), t.role(t.scaffold)}; }},
        {"text button on dialog", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(t.role(t.primary)), t.role(t.dialog)}; }},
        {"filled button label", kBodyContrast, [](const AppTheme& t) { return std::pair{rgb(tone::onBright), t.role(t.primary)}; }},
        {"error on page", kBodyContrast, [](const AppTheme& t) { return std::pair{t.role(t.error), t.role(t.scaffold)}; }},
        {"error on dialog", kBodyContrast, [](const AppTheme& t) { return std::pair{t.role(t.error), t.role(t.dialog)}; }},
        {"warning on page", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(tone::softError), t.role(t.scaffold)}; }},
        {"yellow caution on panel", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(tone::yellow), t.role(t.card)}; }},
        {"yellow caution on page", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(tone::yellow), t.role(t.scaffold)}; }},
        {"notice text", kBodyContrast, [](const AppTheme&) { return std::pair{Notices::look().text, Notices::look().background}; }},
        {"notice action", kBodyContrast,
         [](const AppTheme&) { return std::pair{Notices::look().action, Notices::look().background}; }},
        {"tooltip", kBodyContrast,
         [](const AppTheme& t) {
             // A tooltip base with alpha is measured as it would look above the page, not as a
             // bare colour.
             const QPalette p = t.palette();
             return std::pair{p.color(QPalette::ToolTipText), over(p.color(QPalette::ToolTipBase), t.role(t.scaffold))};
         }},
        {"gain on panel", kLargeContrast, [](const AppTheme& t) { return std::pair{t.shown(tone::green), t.role(t.card)}; }},
        {"loss on panel", kLargeContrast, [](const AppTheme& t) { return std::pair{t.shown(tone::red), t.role(t.card)}; }},
        {"violet on panel", kLargeContrast, [](const AppTheme& t) { return std::pair{t.shown(tone::violet), t.role(t.card)}; }},
        {"focus ring on page", kLargeContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.focusRing), t.role(t.scaffold)}; }},
        {"focus ring on panel", kLargeContrast, [](const AppTheme& t) { return std::pair{t.role(t.focusRing), t.role(t.card)}; }},
        {"focus ring on dialog", kLargeContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.focusRing), t.role(t.dialog)}; }},
        {"focus ring around a field", kLargeContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.focusRing), over(t.inputFill, t.role(t.card))}; }},
    };
    return list;
}

// The desk stands on its dark backdrop in every look: the conversation's cards, the buttons on
// them, the pinned tiles, the launcher, the taskbar, and the banners over the desk.
QColor onBackdrop(QRgb layer) { return over(rgb(layer), rgb(tone::backdrop)); }
// The card tone is laid on the backdrop first, so the pairs that use it measure the colour that
// results on the desk.
QColor deskCard() { return onBackdrop(deskTone::card); }
// The taskbar paints its fills opaque (QColor of a QRgb), its lighter top edge the least dark.
QColor taskbarFill(const AppTheme& t) {
    // For a mark lighter than the bar, contrast falls as the ground gets lighter, so one that
    // reads on this edge also reads on the darker part below.
    return QColor(t.isDark ? style::taskbar.fillTopDark : style::taskbar.fillTopLight);
}
// Asks a real button for its colour instead of repeating the tone here, so a change in KitButton
// reaches the measurement. The button is made anew on each call, under the look and outdoor
// setting of the running row, and the dark-surface flag has to be set before the colour is read.
QColor deskButtonLabel(ButtonKind kind) {
    KitButton b(kind, QStringLiteral("Открыть"));
    b.setOnDarkSurface(true);
    return b.labelColor();
}
// The kind is fixed because the outline is measured for outlined buttons alone; the result is the
// mark in its pair, with the card as its ground.
QColor deskButtonOutline() {
    KitButton b(ButtonKind::outlined, QStringLiteral("Открыть"));
    b.setOnDarkSurface(true);
    return b.outlineColor();
}
// Stays dark in the light rows too, since what stands over the desk does not follow the app's
// look.
const AppTheme& deskLook() { return AppTheme::dark(); }
// Serves on both sides of a pair: as the ground under a filled button's label, and as the mark
// that must stand out from the card.
QColor deskButtonFill() { return AppTheme::dark().role(AppTheme::dark().primary); }
// Many rows here ignore their theme argument, yet they still run in all four combinations. The
// row's look and outdoor switch are set before the function is called, so a colour that depends on
// either is measured in each state.
const std::vector<Pair>& deskPairs() {
    static const std::vector<Pair> list = {
        {"answer card title", kBodyContrast, [](const AppTheme&) { return std::pair{rgb(deskTone::text), deskCard()}; }},
        {"answer card said line", kBodyContrast, [](const AppTheme&) { return std::pair{rgb(deskTone::muted), deskCard()}; }},
        {"asked bubble", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(deskTone::text), over(rgb(deskTone::asked), rgb(tone::backdrop))}; }},
        {"ask field", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(deskTone::text), over(rgb(deskTone::input), rgb(tone::backdrop))}; }},
        {"ask field hint", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(deskTone::muted), over(rgb(deskTone::input), rgb(tone::backdrop))}; }},
        {"outlined button on a card", kBodyContrast,
         [](const AppTheme&) { return std::pair{deskButtonLabel(ButtonKind::outlined), deskCard()}; }},
        {"outlined button's outline", kLargeContrast, [](const AppTheme&) { return std::pair{deskButtonOutline(), deskCard()}; }},
        {"text button on a card", kBodyContrast,
         [](const AppTheme&) { return std::pair{deskButtonLabel(ButtonKind::text), deskCard()}; }},
        {"filled button label", kBodyContrast,
         [](const AppTheme&) { return std::pair{deskButtonLabel(ButtonKind::filled), deskButtonFill()}; }},
        {"filled button on a card", kLargeContrast, [](const AppTheme&) { return std::pair{deskButtonFill(), deskCard()}; }},
        {"pinned tile text", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(style::pinnedTile.text), onBackdrop(deskGlass::top)}; }},
        {"pinned tile note", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(style::pinnedTile.muted), onBackdrop(deskGlass::top)}; }},
        {"launcher label", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(style::launcher.label), onBackdrop(style::launcher.catcher)}; }},
        {"launcher caption", kBodyContrast,
         [](const AppTheme&) { return std::pair{rgb(tone::lightText), onBackdrop(style::launcher.captionPanel)}; }},
        {"taskbar title", kBodyContrast,
         [](const AppTheme& t) { return std::pair{rgb(style::taskbar.text), taskbarFill(t)}; }},
        {"taskbar minimised title", kBodyContrast,
         [](const AppTheme& t) { return std::pair{rgb(style::taskbar.muted), taskbarFill(t)}; }},
        {"taskbar no-server notice", kBodyContrast,
         [](const AppTheme& t) { return std::pair{rgb(tone::yellow), taskbarFill(t)}; }},
        {"taskbar fleet dot", kLargeContrast, [](const AppTheme& t) { return std::pair{rgb(tone::red), taskbarFill(t)}; }},
        // Over the desk the banner is drawn as the dark look draws it.
        {"health banner title", kBodyContrast,
         [](const AppTheme&) { return std::pair{deskLook().role(deskLook().onSurface), bannerGround(deskLook(), rgb(tone::red))}; }},
        {"health banner title, trade held", kBodyContrast,
         [](const AppTheme&) {
             // The text is that of the row before, but the ground is derived from yellow instead
             // of red. Each signal colour gives a ground of its own, so passing on one says
             // nothing about the other.
             return std::pair{deskLook().role(deskLook().onSurface), bannerGround(deskLook(), rgb(tone::yellow))};
         }},
        {"health banner sign", kLargeContrast,
         [](const AppTheme&) { return std::pair{bannerSign(deskLook(), rgb(tone::red)), bannerGround(deskLook(), rgb(tone::red))}; }},
        {"taskbar menu entry", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.onSurface), t.role(t.surfaceContainerHighest)}; }},
        {"taskbar menu, current layout", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.shown(t.role(t.primary)), t.role(t.surfaceContainerHighest)}; }},
        {"taskbar menu hint", kBodyContrast,
         [](const AppTheme& t) { return std::pair{t.role(t.onSurfaceVariant), t.role(t.surfaceContainerHighest)}; }},
        {"demo bar text", kBodyContrast,
         [](const AppTheme&) { return std::pair{AppTheme::dark().onSurface, AppTheme::dark().snackBar}; }},
        {"demo bar exit", kBodyContrast,
         [](const AppTheme&) { return std::pair{deskButtonLabel(ButtonKind::text), AppTheme::dark().snackBar}; }},
    };
    return list;
}

}  // namespace

// Runs each table through one pair of helpers: pairRows lays out the rows and pairReads measures
// the one being run. The look and the outdoor switch are shared by the whole process, so cleanup
// puts them back after each row. The later tests measure what the tables cannot: a menu as it is
// rendered, and how far a tone is darkened.
class ContrastTest final : public QObject {
    Q_OBJECT

    // Every pair of a table in the light and dark looks, each with the outdoor look off and on.
    static void pairRows(const std::vector<Pair>& table) {
        // The column names and types must match the QFETCH lines in pairReads, which look them up
        // by name.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("outdoor");
        QTest::addColumn<int>("pair");
        // Four combinations for each pair, so a table of 10 pairs gives 40 rows.
        for (bool dark : {false, true}) {
            for (bool outdoor : {false, true}) {
                // The row carries the position in the table rather than the pair itself, so the
                // test must be given the same table that numbered it.
                for (int i = 0; i < int(table.size()); ++i) {
                    // With dark and outdoor both true, the first pair of the first table is named
                    // "dark outdoor: text on page". Pair names should differ within a table, or
                    // two rows could not be told apart in a report.
                    QTest::addRow("%s%s: %s", dark ? "dark" : "light", outdoor ? " outdoor" : "", table[i].name)
                        << dark << outdoor << i;
                }
            }
        }
    }
    // Works for either table: the row supplies the look, the switch and the index, and the caller
    // supplies the table the index belongs to.
    static void pairReads(const std::vector<Pair>& table) {
        QFETCH(bool, dark);
        QFETCH(bool, outdoor);
        QFETCH(int, pair);
        const AppTheme& t = dark ? AppTheme::dark() : AppTheme::light();
        // Some rows, such as the notice ones, call functions that take no theme, so passing t to
        // them is not enough: the look must also be the current one.
        AppTheme::setCurrent(t);
        // Has to come before the colours are asked for, since they are worked out during that
        // call.
        holder<OutdoorMode>().set(outdoor);
        const Pair& p = table[std::size_t(pair)];
        // The binding holds copies, which lets the text be replaced by its blended colour below.
        auto [text, background] = p.colours(t);
        // A see-through text colour is seen over what it is painted on.
        text = over(text, background);
        // Measured after the blend: the ratio of a see-through colour taken alone would not be the
        // one the eye meets.
        const double ratio = AppColors::contrast(text, background);
        // The unrounded ratio is compared, while the message shows two decimals: 4.496 against a
        // limit of 4.5 fails, though it prints as 4.50.
        QVERIFY2(ratio >= p.least, qPrintable(QStringLiteral("%1 on %2: %3:1, needs %4:1")
                                                  .arg(text.name(), background.name())
                                                  .arg(ratio, 0, 'f', 2)
                                                  .arg(p.least)));
    }


private Q_SLOTS:
    // Runs once before the first row, so the style is in place before a button or menu is made.
    void initTestCase() { KitStyle::install(); }
    // QtTest calls this after every row, including a failed one. A failing QVERIFY2 returns from
    // the test at once, so a reset at the end of the test body would be skipped and the next row
    // would inherit the state.
    void cleanup() {
        holder<OutdoorMode>().set(false);
        AppTheme::setCurrent(AppTheme::dark());
    }

    // QtTest finds the rows by the _data suffix, and both functions must name the same table.
    void textPairsRead_data() { pairRows(pairs()); }
    void textPairsRead() { pairReads(pairs()); }
    // An index made from this table means another pair, or none, in the other one.
    void deskPairsRead_data() { pairRows(deskPairs()); }
    void deskPairsRead() { pairReads(deskPairs()); }

    // The card's "more" menu, opened from a view inside the root view of a window that keeps
    // the platform's palette: its entries read on its panel in every look.
    void cardMenuReads_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("outdoor");
        for (bool dark : {false, true})
            for (bool outdoor : {false, true})
                QTest::addRow("%s%s", dark ? "dark" : "light", outdoor ? " outdoor" : "") << dark << outdoor;
    }
    // Opens the real menu, samples the panel from a rendered picture and compares it with the text
    // colours in the entries' palettes.
    void cardMenuReads() {
        QFETCH(bool, dark);
        QFETCH(bool, outdoor);
        // Locals are destroyed in reverse order, so the window and the host go before the thread
        // and the scope they were set up with. Keep this first.
        test::ScopeFixture scope;
        OracleThread thread;
        // The host is handed a pointer to the thread, which therefore has to be declared before
        // it.
        auto host = test::TestConversationHost::make(nullptr, &thread);
        const AppTheme& t = dark ? AppTheme::dark() : AppTheme::light();
        // Set ahead of applyTo, so the look is applied to the root with the switch already in its
        // final state.
        holder<OutdoorMode>().set(outdoor);
        QWidget window;
        window.resize(900, 700);
        auto* root = new QWidget(&window);
        root->setGeometry(window.rect());
        // Only the root gets the look, not the window. A menu that took its palette from the
        // window would show the platform's colours and be caught here.
        t.applyTo(root);
        auto* from = new QWidget(root);
        from->setGeometry(20, 20, 400, 300);
        window.show();
        OverlayHost::set(root);
        ObjectMenuRequest request;
        request.copyText = QStringLiteral("Баланс: 49 144 ₽");
        // Does nothing, because the test only opens the menu and dismisses it without choosing an
        // entry.
        request.remove = [] {};
        launch(objectMenu(from, request, ChatParts(*host)));
        QWidget* copy = nullptr;
        // The macro keeps running the event loop until the entry exists or its time is up. The
        // extra parentheses mark the assignment as intended, and the pointer it leaves shows that
        // the menu is up for the sampling below.
        QTRY_VERIFY((copy = window.findChild<QWidget*>(QStringLiteral("desk-more-copy"))));
        // A point near the left edge, taken from the picture, gives the ground as painted.
        const QColor panel = window.findChild<QWidget*>(QStringLiteral("desk-more"))->grab().toImage().pixelColor(4, 30);
        for (const char* name : {"desk-more-copy", "desk-more-close"}) {
            // The text colour comes from the palette because pixels sampled from a glyph are
            // mostly blends of text and ground.
            const QColor text = window.findChild<QWidget*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
            const double ratio = AppColors::contrast(over(text, panel), panel);
            QVERIFY2(ratio >= kBodyContrast, qPrintable(QStringLiteral("%1: %2 on %3: %4:1")
                                                            .arg(QString::fromLatin1(name), text.name(), panel.name())
                                                            .arg(ratio, 0, 'f', 2)));
        }
        // Closes the menu as a user would, leaving no sheet open when the window is destroyed.
        QTest::keyClick(window.findChild<ModalSheet*>(), Qt::Key_Escape);
        // Closing may take a few turns of the event loop, so the test waits for the sheet to go
        // before it clears the overlay host.
        QTRY_VERIFY(!window.findChild<ModalSheet*>());
        // The root dies with the window when this function ends, so the shared pointer to it is
        // dropped first.
        OverlayHost::set(nullptr);
    }

    // The light look's tints are darkened as far as reading needs, no further: the colour keeps
    // its hue, and one step lighter would not read.
    void lightTintsKeepTheirHue_data() {
        QTest::addColumn<QRgb>("tone");
        QTest::newRow("cyan") << tone::cyan;
        QTest::newRow("yellow") << tone::yellow;
        QTest::newRow("green") << tone::green;
        QTest::newRow("soft error") << tone::softError;
    }
    // Checks the darkening from two sides: the hue must not drift, and the lightness must sit just
    // under the limit.
    void lightTintsKeepTheirHue() {
        QFETCH(QRgb, tone);
        const QColor shown = AppTheme::light().shown(tone);
        // Two degrees of slack take up the rounding of hues to whole degrees.
        QVERIFY(std::abs(shown.hslHue() - QColor::fromRgba(tone).hslHue()) <= 2);
        float h, s, l, a;
        shown.getHslF(&h, &s, &l, &a);
        // A lightness of 0.30 is tried again at 0.32, and that must miss the body limit. A tone
        // that reads on the page by a wide margin without darkening would fail here, so new rows
        // need tones that start too light.
        QVERIFY(AppColors::contrast(QColor::fromHslF(h, s, l + 0.02f), AppTheme::light().scaffold) < kBodyContrast);
    }

    // A shown tone laid on a ground darker than the page is darkened again in the light look,
    // as far as reading there needs and no further, keeping its hue; the dark look keeps it.
    void inksReadOnTintedGrounds_data() {
        QTest::addColumn<QRgb>("tone");
        QTest::addColumn<QRgb>("tint");
        QTest::newRow("grey on yellow") << tone::grey << tone::yellow;
        QTest::newRow("muted on red") << tone::muted << tone::red;
        QTest::newRow("red on red") << tone::red << tone::red;
        QTest::newRow("cyan on green") << tone::cyan << tone::green;
    }
    // Follows one tone through two steps: shown() fits it to the page, then readOn() fits it to
    // the tinted ground.
    void inksReadOnTintedGrounds() {
        QFETCH(QRgb, tone);
        QFETCH(QRgb, tint);
        const AppTheme& light = AppTheme::light();
        // One fifth tint over white: a channel of 100 becomes 0.2 × 100 + 0.8 × 255 = 224.
        const QColor ground = over(withOpacity(light.shown(tint), 0.2), Qt::white);
        const QColor shown = light.shown(tone);
        // Guards the row itself. If the shown tone already read on this ground, readOn would have
        // nothing to darken and the checks below would prove nothing.
        QVERIFY(AppColors::contrast(shown, ground) < kBodyContrast);
        const QColor ink = light.readOn(shown, ground);
        QVERIFY(AppColors::contrast(ink, ground) >= kBodyContrast);
        QVERIFY(std::abs(ink.hslHue() - shown.hslHue()) <= 2);
        float h, s, l, a;
        ink.getHslF(&h, &s, &l, &a);
        // The same step of 0.02 in lightness as for the page, now against the tinted ground: a
        // lighter ink must miss the limit.
        QVERIFY(AppColors::contrast(QColor::fromHslF(h, s, l + 0.02f), ground) < kBodyContrast);
        // Text that already reads must come back unchanged. The comparison uses rgba() because
        // QColor's own equality also looks at the colour model and at finer channel values.
        QCOMPARE(light.readOn(light.role(light.onSurface), ground).rgba(), light.role(light.onSurface).rgba());
        const QColor dark = AppTheme::dark().shown(tone);
        // The ground is a light one even here, which shows that the dark look hands the colour
        // back whatever lies under it.
        QCOMPARE(AppTheme::dark().readOn(dark, ground).rgba(), dark.rgba());
    }
};

QUANDREL_TEST(ContrastTest);
#include "tst_contrast.moc"
