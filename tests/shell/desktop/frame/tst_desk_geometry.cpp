// Where the desk's pieces stand after a change of size or look: the taskbar and the split handle
// follow a resize that moves windows between shown and hidden, the phone heading keeps its lines
// inside it and readable on the wall, the day strip's labels read the same in both looks, and the
// shortcut help fits its rows after it changes its form.
#include <QtTest>

#include "desk_fixture.h"
#include "shell/desktop/desk/day_strip.h"
#include "shell/desktop/frame/shortcuts_help.h"
#include "shell/desktop/frame/split_handle.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/words/section_presets.h"
#include "shell/core/shell_controller.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {

void openThree(DesktopShell* shell) {
    for (const char* id : {"accounts", "balances", "skins"}) shell->openSection(shell->allApps(), QString::fromLatin1(id));
}

// The lightest pixel a widget draws over a dark ground.
int lightestOf(QWidget* w) {
    QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    w->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    int best = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() > 200) best = std::max(best, c.lightness());
        }
    return best;
}

}  // namespace

class TstDeskGeometry final : public QObject {
    Q_OBJECT

    test::DeskFixture _d;

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        _d.end();
    }

    // A narrow desk shows two of three windows; widened, it shows all three, and every task
    // button says so although the manager never notified the change.
    void taskButtonsFollowAWidenedDesk() {
        DesktopShell* shell = _d.openClassic(QSize(420, 720));
        QVERIFY(shell);
        openThree(shell);
        QTRY_COMPARE(shell->controller().windows().size(), 3);
        QCOMPARE(shell->controller().shown().size(), 2);
        _d.navigator->resize(1280, 720);
        QTRY_COMPARE(shell->controller().shown().size(), 3);
        const QList<TaskButton*> buttons = shell->taskbarSlot()->taskButtons();
        QCOMPARE(buttons.size(), 3);
        for (TaskButton* b : buttons) QVERIFY2(b->isShownWindow(), qPrintable(b->titleText()));
        QVERIFY(shell->taskbarSlot()->layoutButton()->isVisibleTo(shell->taskbarSlot()));
    }

    // Narrowed from a wide desk with three windows, two stand as panes: the handle between
    // them shows in the same pass, counted after the manager learnt the new size.
    void theSplitHandleShowsWhenANarrowedDeskMakesTwoPanes() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        openThree(shell);
        QTRY_COMPARE(shell->controller().shown().size(), 3);
        _d.navigator->resize(700, 900);
        QTRY_VERIFY(shell->controller().compact());
        QCOMPARE(shell->controller().shown().size(), 2);
        QVERIFY(shell->plan().splitHandle);
        auto* handle = shell->deskArea()->findChild<SplitHandle*>();
        QVERIFY(handle && handle->isVisible());
    }

    // The phone heading beside the orb: wordmark, eye line and hint stay inside its box, the
    // box ends above the column, and the hint reads light on the wall in both looks.
    void thePhoneHeadingKeepsItsLinesInsideAndReadable_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << true;
        QTest::newRow("light") << false;
    }
    void thePhoneHeadingKeepsItsLinesInsideAndReadable() {
        QFETCH(bool, dark);
        DesktopShell* shell = _d.openClassic(QSize(420, 720));
        QVERIFY(shell);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        auto* heading = shell->deskArea()->findChild<QWidget*>(QStringLiteral("desk-heading"), Qt::FindDirectChildrenOnly);
        QTRY_VERIFY(heading && heading->isVisible());
        QVERIFY(heading->geometry().bottom() < shell->plan().compactColumnRect.top());
        for (QObject* o : heading->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible())
                QVERIFY2(heading->rect().contains(w->geometry()), w->metaObject()->className());
        auto* hint = heading->findChild<QWidget*>(QStringLiteral("desk-heading-hint"));
        QVERIFY(hint && hint->isVisible());
        QVERIFY2(lightestOf(hint) > 140, qPrintable(QString::number(lightestOf(hint))));
    }

    // The day strip stands on the dark wall in both looks: its labels keep their grey.
    void theDayStripDrawsTheSameInBothLooks() {
        DesktopShell* shell = _d.openClassic(QSize(1280, 720));
        QVERIFY(shell);
        auto* strip = shell->deskArea()->findChild<DayStrip*>(QString(), Qt::FindDirectChildrenOnly);
        QTRY_VERIFY(strip && strip->isVisible());
        QWidget* figure = strip->findChild<QWidget*>(QStringLiteral("day-sales"));
        QVERIFY(figure);
        QWidget* sales = figure->findChild<QWidget*>(QStringLiteral("day-label"));
        QVERIFY(sales);
        // Drawn over the same black ground, without the look's window colour behind it.
        const auto drawn = [sales] {
            QImage img(sales->size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::black);
            sales->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            return img;
        };
        // The look is read when painting, and render paints at once.
        AppTheme::setCurrent(AppTheme::dark());
        QCoreApplication::processEvents();
        const QImage dark = drawn();
        AppTheme::setCurrent(AppTheme::light());
        QCoreApplication::processEvents();
        QCOMPARE(drawn(), dark);
    }

    // Opened wide and narrowed below 480, the help rebuilds its rows with the caps above the
    // texts: its panel grows to hold them as a panel made at that width does.
    void theHelpFitsItsRowsAfterChangingForm() {
        QWidget host;
        host.resize(1280, 720);
        auto* help = new ShortcutsHelp([] {}, &host);
        help->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!help->capsAbove());
        host.resize(420, 720);
        help->setGeometry(host.rect());
        QTRY_VERIFY(help->capsAbove());

        QWidget fresh;
        fresh.resize(420, 720);
        auto* made = new ShortcutsHelp([] {}, &fresh);
        made->setGeometry(fresh.rect());
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QCOMPARE(help->panel()->height(), made->panel()->height());
        QVERIFY(help->panel()->height() > 400);
        for (const ShortcutsHelp::RowView& row : help->rows()) QVERIFY(row.text->isVisibleTo(help));
    }

    // The title and the close icon of the help stand on one line.
    void theHelpTitleAndCloseShareALine() {
        QWidget host;
        host.resize(1280, 720);
        auto* help = new ShortcutsHelp([] {}, &host);
        help->setGeometry(host.rect());
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QWidget* close = help->closeButton();
        QWidget* title = nullptr;
        for (QObject* o : help->panel()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w != close && w->isVisible() && w->geometry().top() < close->geometry().bottom() &&
                                                     w->geometry().bottom() > close->geometry().top())
                title = w;
        QVERIFY(title);
        // The title is as tall as its line, not stretched to the icon's height with its text
        // at the top.
        QVERIFY(title->hasHeightForWidth());
        QVERIFY2(title->height() <= title->heightForWidth(title->width()) + 1, qPrintable(QString::number(title->height())));
        QVERIFY2(std::abs(title->geometry().center().y() - close->geometry().center().y()) <= 1,
                 qPrintable(QStringLiteral("%1 vs %2").arg(title->geometry().center().y()).arg(close->geometry().center().y())));
    }
};

QUANDREL_TEST(TstDeskGeometry);
#include "tst_desk_geometry.moc"
