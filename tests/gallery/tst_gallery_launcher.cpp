// The launcher over the desk's wall in the light and dark looks at 1280 and 420 px, once per
// fleet colour: open with badges and marks, open with a pointed-at section over a shown window
// (darkened), in mid-flight out, turning back while closing, and closed; and open in Russian and
// English at 1280 × 720 and 420 × 800. Saved as PNGs under gallery/.
#include <QtTest>

#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "l10n/desk_texts.h"
#include "platform/paced_animation.h"
#include "shell/desktop/desk/desk_layout.h"
#include "shell/desktop/frame/launcher.h"
#include "shell/core/shell_app.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/scenery/holo_dorudod.h"
#include "widgets/kit/shell_backdrop.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Marks as the demo's figures give them, in the desk's language.
DeskMarks galleryMarks(bool english) {
    // Picks one side of a two-language text. The bytes are read as UTF-8 because the Russian
    // wording takes more than one byte a letter and would come out garbled as Latin-1.
    const auto say = [english](const Text& t) { return QString::fromUtf8(english ? t.en : t.ru); };
    DeskMarks m;
    // Each mark is keyed by a section id. The narrow no-break space groups the digits and the
    // no-break space holds the ruble sign, so an amount can't wrap in the middle.
    m.append({QStringLiteral("overview"),
              LiveMark{QStringLiteral("+1\u202F240\u00A0₽"), QColor::fromRgba(tone::green), {}, {0, 300, 520, 910, 1240}}});
    // The word form is picked by hand to suit the number before it and isn't worked out from it,
    // so another count may need another text. The same goes for the 3 of the health mark.
    m.append({QStringLiteral("buying"),
              LiveMark{QStringLiteral("7 ") + say(desk_texts::dealMany), QColor::fromRgba(tone::yellow), {}, {12, 8, 15, 4, 9, 11, 6},
                       MiniTraceKind::bars}});
    m.append({QStringLiteral("balances"), LiveMark{QStringLiteral("48\u202F310\u00A0₽"), QColor::fromRgba(tone::yellow),
                                                   {}, {48310, 6200}, MiniTraceKind::bars}});
    // The accounts mark has no words, only five lamps: three green and two red. They are the same
    // in every row and don't follow the row's own accounts and running figures.
    const QColor on = QColor::fromRgba(tone::green), off = QColor::fromRgba(tone::red);
    m.append({QStringLiteral("accounts"), LiveMark{std::nullopt, QColor::fromRgba(tone::cyan), {on, on, on, off, off}}});
    m.append({QStringLiteral("report"),
              LiveMark{QStringLiteral("+8\u202F920\u00A0₽ ") + say(desk_texts::weekAfter), QColor::fromRgba(tone::green), {}, {}}});
    // A flat trace in which the pair -0.5, 1 comes three times with four zeros between, like beats
    // on a monitor.
    m.append({QStringLiteral("health"), LiveMark{QStringLiteral("3 ") + say(desk_texts::caseFew), QColor::fromRgba(tone::red), {},
                                                 {0, 0, 0, 0, 0, -0.5, 1, 0, 0, 0, 0, -0.5, 1, 0, 0, 0, 0, -0.5, 1, 0, 0, 0, 0, 0}}});
    m.append({QStringLiteral("messages"), LiveMark{QStringLiteral("2") + say(desk_texts::unreadAfter), QColor::fromRgba(tone::violet)}});
    return m;
}

// One state of the launcher with the fleet it is drawn for. The name serves both as the state that
// launcher() branches on and as the tail of the row's name, while the two counts give the colour
// and the caption.
struct Fleet {
    const char* name;
    int accounts;
    int running;
};

}  // namespace

// Each row builds a bare desk widget with the wall below and the launcher on top, fills the
// launcher with fixed figures, puts it straight into one state and grabs the desk. States are set
// by jumping to a position instead of waiting for an animation, so the same row gives the same
// moment each time.
class GalleryLauncherTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        // Stills: every sign lit, every fade at its end.
        PacedAnimation::setMotionReduced(true);
    }
    // The setting is static and not tied to this object, so it is put back once the last row is
    // done.
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    // Runs after every row, also after one that stopped at a failed check, so an English row can't
    // leave its language to the next.
    void cleanup() { AppLocalizations::setCurrentLanguage(QStringLiteral("ru")); }

    void launcher_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("running");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("language");
        // Five states over four different fleets: closing and closed share 3 running of 5. None
        // running of 0, none of 3, all of 5 and some of 5 are the cases handed to fleetColor.
        const Fleet fleets[] = {{"open", 0, 0}, {"pointed", 3, 0}, {"flying", 5, 5}, {"closing", 5, 3}, {"closed", 5, 3}};
        const test::GalleryGrid grid;
        test::forEachPicture(grid, [&](const QString&, const QString& look, int width) {
            // The values must follow the order of the addColumn calls above, since QtTest matches
            // them by position and checks their types only at run time.
            for (const Fleet& f : fleets)
                QTest::newRow(qPrintable(test::pictureRowName(grid, {}, look, width) + QLatin1Char('-') + f.name))
                    << look << width << f.name << f.accounts << f.running << 720 << QStringLiteral("ru");
        });
        // Open in both languages on the windows the labels and marks are checked on.
        for (const QString& look : grid.looks)
            for (const QSize size : {QSize(1280, 720), QSize(420, 800)})
                for (const char* language : {"ru", "en"})
                    QTest::addRow("%s-%dx%d-open-%s", qPrintable(look), size.width(), size.height(), language)
                        << look << size.width() << QStringLiteral("open") << 5 << 5 << size.height() << QString::fromLatin1(language);
    }
    void launcher() {
        QFETCH(QString, look);
        QFETCH(int, width);
        QFETCH(QString, state);
        QFETCH(int, accounts);
        QFETCH(int, running);
        QFETCH(int, height);
        QFETCH(QString, language);
        const bool english = language == QLatin1String("en");
        AppLocalizations::setCurrentLanguage(language);  // the idle caption's fleet words
        // Any look other than "light" gets the dark theme.
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        AppTheme::setCurrent(theme);
        QWidget desk;
        theme.applyTo(&desk);
        desk.resize(width, height);
        // One colour for both the wall and the launcher, so that the two agree in the picture.
        const QColor fleet = QColor::fromRgba(desk::fleetColor(accounts, running));

        // Worked out from the desk's full size, which is also the launcher's rectangle below, so
        // the wall's focus point and radius fall on the launcher's orb.
        const LauncherGeometry g = LauncherGeometry::of(QSizeF(desk.size()));
        // Made before the launcher because a later sibling is stacked above an earlier one; the
        // other way round the wall would cover the launcher.
        auto* backdrop = new ShellBackdrop(&desk);
        backdrop->setGeometry(desk.rect());
        backdrop->setFocusPoint(g.center);
        backdrop->setRadius(g.orbSize / 2);
        // The cut at 700 makes 1280 wide and 420 narrow. The last value given to setIdle is the
        // reverse of the same test, so the two must change together.
        backdrop->setScene(WallScene(width >= 700, fleet));

        PacedAnimation* turn = makeDorudodTurn(&desk);
        auto* launcher = new Launcher(turn, &desk);
        launcher->setGeometry(desk.rect());
        // The section names come from the localization object passed here, so the language has to
        // be chosen again besides the current one set above.
        if (english) launcher->setSections(shellApps(AppLocalizationsEn(), false, std::nullopt));
        else launcher->setSections(shellApps(AppLocalizationsRu(), false, std::nullopt));
        launcher->setColor(fleet);
        launcher->setIdle(OrbIdle{desk::fleetWords(accounts, running), QStringLiteral("+8\u202F920\u00A0₽"),
                                  QColor::fromRgba(tone::green), width < 700});
        launcher->setMarks(galleryMarks(english));
        // The same 2 and 3 as in the words of galleryMarks, so a section's badge and mark don't
        // contradict each other.
        launcher->setBadges({{QStringLiteral("messages"), QStringLiteral("2")}, {QStringLiteral("health"), QStringLiteral("3")}});
        launcher->setOpenIds({QStringLiteral("skins"), QStringLiteral("balances")});
        launcher->setReflection(1);

        desk.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desk));
        QCursor::setPos(desk.mapToGlobal(QPoint(width - 2, height - 2)));  // off every item
        // The wall may not be ready when the window is first exposed. Waiting for a non-empty key
        // keeps the grab from being taken without it.
        QTRY_VERIFY(!backdrop->shownKey().isEmpty());
        if (state == QLatin1String("open")) {
            launcher->jumpTo(1);
        } else if (state == QLatin1String("pointed")) {
            // The item is made hot by call, not by moving the pointer, and the caption must name
            // it at once, before anything is drawn.
            launcher->setDim(true);
            launcher->jumpTo(1);
            launcher->item(QStringLiteral("analytics"))->setHot(true);
            QCOMPARE(launcher->caption()->shownId(), std::optional<QString>(QStringLiteral("analytics")));
        } else if (state == QLatin1String("flying")) {
            // A position between 0, closed, and 1, open. The closing state also stops near the
            // middle, at 0.45, but passes true to tell the way back from the way out.
            launcher->jumpTo(0.55);
        } else if (state == QLatin1String("closing")) {
            launcher->jumpTo(0.45, true);
        } else {
            // Opened first so that the launcher really goes from open to closed. It must then be
            // hidden, which leaves only the wall in the picture.
            launcher->jumpTo(1);
            launcher->jumpTo(0);
            QVERIFY(!launcher->isVisible());
        }
        test::settleForShot(&desk, 30);
        const QImage img = desk.grab().toImage();
        // No look or state used here has an "x" in it, so the letter marks the rows with a full
        // size. "light-420x800-open-en" is saved as launcher-light-420x800-open-en.png, while a
        // plain row gives launcher-light-420-open.png. A new state name with an "x" would take the
        // wrong branch.
        const bool sized = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1Char('x'));
        const QString file = !sized
                                 ? galleryDir() + QStringLiteral("/launcher-%1-%2-%3.png").arg(look).arg(width).arg(state)
                                 : galleryDir() + QStringLiteral("/launcher-%1-%2x%3-%4-%5.png")
                                                      .arg(look).arg(width).arg(height).arg(state, language);
        // Saved before the content check, so a picture that fails as blank can still be opened
        // under the file name in the message.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        AppTheme::setCurrent(AppTheme::dark());
    }
};

QUANDREL_TEST(GalleryLauncherTest);
#include "tst_gallery_launcher.moc"
