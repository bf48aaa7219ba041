/*
 * Shows small widgets in a real window, grabs them as pictures and compares sampled pixels, along
 * with some palette and font values, with the tokens of a look. Most tests start in the row's
 * look, check, then apply the other look to the same window and check again, which would expose
 * colours kept from the first. Sampling needs a window that has been exposed, and a new grab after
 * each change, since a grab is a snapshot. The current look and the overlay host are shared by the
 * process, so tests that set them directly put them back at the end.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QLabel>
#include <QMenu>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"

using namespace quandrel;

namespace {
// A name other than "light" gives the dark look.
const AppTheme& themeNamed(const QString& look) { return look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark(); }
// The opposite choice for the same name, so a loop over both functions covers the two looks in the
// order the row asks for.
const AppTheme& otherTheme(const QString& look) { return look == QLatin1String("light") ? AppTheme::dark() : AppTheme::light(); }

// Compares each channel separately and ignores alpha: with the default tolerance, 100 against 103
// passes and 100 against 104 does not. Callers allow 40 for thin borders, whose pixels may be
// blended with their surroundings.
bool near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Prints the alpha as well, although near() does not compare it.
QString describe(QColor got, QColor want) { return got.name(QColor::HexArgb) + QStringLiteral(" ≠ ") + want.name(QColor::HexArgb); }

// A window in a look, holding one widget.
struct ThemedHost {
    QWidget window;
    // The layout hands the child to the window, which deletes it, so a child must be created with
    // new and must not be deleted by the test. The look is applied before show(), so the first
    // paint already uses it.
    explicit ThemedHost(const AppTheme& theme, QWidget* child = nullptr) {
        theme.applyTo(&window);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(20, 20, 20, 20);
        if (child) l->addWidget(child);
        window.resize(360, 160);
        window.show();
    }
};
// Qt's tooltip window while one shows.
QLabel* kitTip() {
    // The tooltip's class is private to Qt, so it is looked up by class name among the top-level
    // windows. A hidden one left from an earlier tooltip is passed over, and null means none is
    // showing.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

}  // namespace

// The pieces KitStyle draws in place of style sheets read the look at paint time, so they follow a
// switch of look without being rebuilt.
class KitStyleTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Shared by the other data functions. QtTest does not run slots ending in _data as tests, so
    // it can sit among them.
    void looks_data() {
        QTest::addColumn<QString>("look");
        QTest::newRow("light first") << QStringLiteral("light");
        QTest::newRow("dark first") << QStringLiteral("dark");
    }

    void fieldBoxFollowsTheLook_data() { looks_data(); }
    void fieldBoxFollowsTheLook() {
        QFETCH(QString, look);
        auto* edit = new QLineEdit;
        edit->setMinimumHeight(44);
        KitStyle::markField(edit);
        ThemedHost host(themeNamed(look), edit);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // One edit serves both looks; building a new one for each pass would hide a colour kept
        // from the first.
        for (const AppTheme* t : {&themeNamed(look), &otherTheme(look)}) {
            t->applyTo(&host.window);
            // The first pass ends with the edit focused, and its ring would otherwise be taken for
            // the plain outline in the second.
            edit->clearFocus();
            QImage shot = edit->grab().toImage();
            // Inside the box, right of any text: the input fill over the window.
            const QColor fill = shot.pixelColor(shot.width() - 6, shot.height() / 2);
            // The fill token is laid over the window's colour, because the picture holds the
            // blended result.
            const QColor want = over(t->inputFill, t->role(t->scaffold));
            QVERIFY2(near(fill, want), qPrintable(describe(fill, want)));
            QColor border = shot.pixelColor(shot.width() / 2, 0);
            QVERIFY2(near(border, t->outline, 40), qPrintable(describe(border, t->outline)));
            // Focused: the look's focus ring.
            edit->setFocus();
            // Focus arrives through the event loop once the window is active, so it is waited for
            // before the next grab.
            QTRY_VERIFY(edit->hasFocus());
            shot = edit->grab().toImage();
            border = shot.pixelColor(shot.width() / 2, 0);
            QVERIFY2(near(border, t->role(t->focusRing), 40), qPrintable(describe(border, t->role(t->focusRing))));
        }
    }

    // A check box shows on every panel of either look, ticked or not, and after a switch: its
    // frame or fill holds 3:1 against the ground, and a tick 3:1 against the fill.
    void checkBoxShowsInEveryLook_data() {
        // Four rows: each starting look with the box ticked and clear.
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("ticked");
        for (const char* look : {"light", "dark"})
            for (bool ticked : {false, true}) QTest::addRow("%s first, %s", look, ticked ? "ticked" : "clear") << QString::fromLatin1(look) << ticked;
    }
    void checkBoxShowsInEveryLook() {
        QFETCH(QString, look);
        QFETCH(bool, ticked);
        auto* box = new QCheckBox;
        box->setChecked(ticked);
        ThemedHost host(themeNamed(look), box);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        for (const AppTheme* t : {&themeNamed(look), &otherTheme(look)}) {
            t->applyTo(&host.window);
            // The sheets' and dialogs' panel, as SheetLook lays it.
            QPalette pal = host.window.palette();
            // Set after applyTo, so that the panel colour replaces the window colour the look has
            // just given.
            pal.setColor(QPalette::Window, t->role(t->isDark ? t->surface : t->card));
            host.window.setPalette(pal);
            QStyleOptionButton opt;
            opt.initFrom(box);
            // The style is asked where it puts the indicator, so the sample points follow its size
            // and position.
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
            const QImage shot = box->grab().toImage();
            const QColor ground = pal.color(QPalette::Window);
            // The middle of the top edge is the frame of a clear box, or the edge of the filled
            // one.
            const QColor edge = shot.pixelColor(indicator.center().x(), indicator.top());
            QVERIFY2(AppColors::contrast(edge, ground) >= 3.0, qPrintable(describe(edge, ground)));
            // A clear box has no tick to measure, but the loop must go on to the other look, so
            // this does not return.
            if (!ticked) continue;
            // Three pixels in from the corner lies past the frame and clear of the tick.
            const QColor fill = shot.pixelColor(indicator.left() + 3, indicator.top() + 3);
            double tick = 0;
            // Takes the strongest contrast over the whole indicator, so the tick's exact shape and
            // its softened edges do not matter. QRect's bottom() and right() are the last pixels
            // inside, hence <=.
            for (int y = indicator.top(); y <= indicator.bottom(); ++y)
                for (int x = indicator.left(); x <= indicator.right(); ++x)
                    tick = std::max(tick, AppColors::contrast(shot.pixelColor(x, y), fill));
            QVERIFY2(tick >= 3.0, qPrintable(QStringLiteral("tick %1:1").arg(tick, 0, 'f', 2)));
        }
    }

    // Two password fields hold the same text and only one is marked, so the difference in what
    // they display comes from the mark.
    void bulletEchoOnlyWhereAsked() {
        QLineEdit plain, bullets;
        for (QLineEdit* e : {&plain, &bullets}) {
            e->setEchoMode(QLineEdit::Password);
            e->setText(QStringLiteral("abc"));
        }
        AppTheme::dark().applyTo(&plain);  // installs the style
        KitStyle::useBulletEcho(&bullets);
        // Three characters typed, three bullets (U+2022) shown.
        QCOMPARE(bullets.displayText(), QString(3, QChar(0x2022)));
        QVERIFY(plain.displayText() != bullets.displayText());
    }

    void menuPanelFollowsTheLook_data() { looks_data(); }
    void menuPanelFollowsTheLook() {
        QFETCH(QString, look);
        ThemedHost host(themeNamed(look));
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        for (const AppTheme* t : {&themeNamed(look), &otherTheme(look)}) {
            t->applyTo(&host.window);
            // A menu is short-lived, so each pass builds one under the look just applied.
            QMenu menu(&host.window);
            KitStyle::markMenu(&menu);
            menu.addAction(QStringLiteral("Копировать название"));
            menu.popup(host.window.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QCOMPARE(menu.actionGeometry(menu.actions().first()).height(), style::menu.itemHeight);
            const QImage shot = menu.grab().toImage();
            // Close to the lower edge, below the single entry's text, where only the panel is
            // painted.
            const QColor panel = shot.pixelColor(shot.width() / 2, shot.height() - 3);
            const QColor want = t->role(t->surfaceContainerHighest);
            QVERIFY2(near(panel, want), qPrintable(describe(panel, want)));
            menu.close();
        }
    }

    // Tooltips in the app's look (a dark rounded box, light text, the app's font), their text
    // shown as it is.
    void tooltipTakesTheAppLook_data() { looks_data(); }
    void tooltipTakesTheAppLook() {
        QFETCH(QString, look);
        const AppTheme& t = look == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light();
        // The tooltip is a window of its own, so the look is set as the current one instead of
        // being applied to w.
        AppTheme::setCurrent(t);
        QWidget w;
        w.resize(200, 60);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Text that Qt would take for rich text if left to guess: the tags and the ampersand must
        // come out as typed.
        const QString text = QStringLiteral("<i>Аккаунт</i> & co");
        QToolTip::showText(w.mapToGlobal(QPoint(10, 10)), text, &w);
        QLabel* tip = nullptr;
        QTRY_VERIFY((tip = kitTip()));
        QCOMPARE(tip->textFormat(), Qt::PlainText);
        QCOMPARE(tip->text(), text);
        // rgb() leaves out the alpha, so this checks the tooltip's colour and not its opacity.
        QCOMPARE(tip->palette().color(QPalette::ToolTipBase).rgb(), t.role(t.tooltip).rgb());
        QCOMPARE(tip->palette().color(QPalette::ToolTipText), t.role(QColor::fromRgba(tone::lightText)));
        QCOMPARE(tip->font().family(), AppTheme::textFont(12).family());
        // The box is drawn rounded in the tooltip's colour.
        const QImage shot = tip->grab().toImage();
        // Equal colours give a contrast of 1, so under 1.1 means nearly the same. The point is
        // mid-width, away from the rounded corners.
        QVERIFY(AppColors::contrast(shot.pixelColor(shot.width() / 2, 1), t.role(t.tooltip)) < 1.1);
        QToolTip::hideText();
        AppTheme::setCurrent(AppTheme::dark());
    }

    void noticeTakesTheSnackBarToken_data() { looks_data(); }
    void noticeTakesTheSnackBarToken() {
        QFETCH(QString, look);
        ThemedHost host(themeNamed(look));
        OverlayHost::set(&host.window);
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        // Shown once, before the loop, so the second pass checks that a notice already on screen
        // takes the new look.
        Notices::show(QStringLiteral("Название скопировано"));
        for (const AppTheme* t : {&themeNamed(look), &otherTheme(look)}) {
            t->applyTo(&host.window);
            QCOMPARE(Notices::look().background, t->role(t->snackBar));
            const QImage shot = host.window.grab().toImage();
            // Just above the bar's lower edge, inside its padding.
            const QColor bar = shot.pixelColor(shot.width() / 2, shot.height() - style::notice.bottom - 3);
            QVERIFY2(near(bar, t->role(t->snackBar)), qPrintable(describe(bar, t->role(t->snackBar))));
        }
        // The notice is taken down while its host is still set.
        Notices::hide();
        OverlayHost::set(nullptr);
    }
};

QUANDREL_TEST(KitStyleTest);
#include "tst_kit_style.moc"
