// The question templates panel over the desk: the popover under the mark at 1280 and 1000 px and
// the bottom sheet at 420 px, light and dark; first opened, with pins and recent questions, and
// with a template's blanks open and a sum typed. Saved under gallery/ as "desk-templates-*".
#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QtTest>

#include "async_test.h"
#include "gallery_support.h"
#include "platform/paced_animation.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/chat/desk/desk_templates.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

// A stand-in for the desk behind the panel: its backdrop and a mark where the panel anchors.
class TemplatesBackdrop final : public QWidget {
protected:
    // Paints the backdrop over the whole widget and then draws the mark and one card on it. The
    // card is inset 24 px on both sides, so at 420 px wide it spans 372 px.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xFF0A1220));
        g.setColorAt(1, QColor(0xFF05070B));
        p.fillRect(rect(), g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF2EE6F0));
        p.drawEllipse(markRect());
        p.setBrush(QColor::fromRgba(deskTone::card));
        p.drawRoundedRect(QRectF(24, 120, width() - 48, 220), 18, 18);
    }

public:
    // The painted mark and the panel's anchor both come from this rect, so a change here moves the
    // two together.
    [[nodiscard]] QRect markRect() const { return {24, 16, 40, 40}; }
};

// The id is the label in lower case: "Farm #2" gets the id "farm #2". Labels that differ only in
// case would therefore share an id.
MarketAccount galleryAccount(const QString& label) {
    MarketAccount a;
    a.id = label.toLower();
    a.label = label;
    return a;
}

}  // namespace

class GalleryDeskTemplatesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        // Reduced motion is set through a static call and would outlast this class, so
        // cleanupTestCase turns it back off.
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }

    void panel_data() {
        // The page column is named "which" because panel() fetches it under that name; a QFETCH of
        // a column that does not exist aborts the test.
        test::galleryRows({.pages = {"first", "pinned", "open"}, .widths = {1280, 1000, 420}, .pageColumn = "which"});
    }
    void panel() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto& prefs = scope.scope->get<Preferences>();
        // Pins and history must be stored before the panel opens. Both are kept per user, under
        // "u1", which is also the user passed to showDeskTemplates below.
        if (which == QLatin1String("pinned")) {
            prefs.setStringList(TemplatePins::key(QStringLiteral("u1")), {"market", "buy"});
            prefs.setStringList(QStringLiteral("ask.history.u1"),
                                {QStringLiteral("сколько стоит AK-47 | Redline"), QStringLiteral("рынок сегодня"),
                                 QStringLiteral("почему бот третий день не покупает перчатки на Waxpeer, хотя денег на "
                                                "счету хватает и лимит закупки не исчерпан, а цены упали"),
                                 QStringLiteral("продажи за сутки")});
        }
        // The client points at a loopback address, and this test starts no server of its own.
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        live.accounts = {galleryAccount(QStringLiteral("Main")), galleryAccount(QStringLiteral("Farm #2"))};
        TemplatesBackdrop window;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        theme.applyTo(&window);
        window.resize(width, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The call runs as a task that stays open with the panel, so its outcome is kept and
        // checked only after the dismissal at the end.
        auto outcome = test::start(showDeskTemplates(&window, window.markRect(), which == QLatin1String("open"), &live,
                                                     QStringLiteral("u1")));
        DeskTemplatesPanel* panel = nullptr;
        // Each retry assigns the search result to panel again and tests the pointer, so the wait
        // ends once the panel exists under the window.
        QTRY_VERIFY((panel = window.findChild<DeskTemplatesPanel*>()));
        if (which == QLatin1String("open")) {
            panel->press(QStringLiteral("buy"));
            QLineEdit* sum = nullptr;
            // Several fields can share this name. Hidden ones are skipped, and if more than one is
            // left the last is taken; with none, sum stays null and the next check stops the row.
            for (QLineEdit* e : panel->findChildren<QLineEdit*>(QStringLiteral("desk-tpl-sum")))
                if (!e->isHidden()) sum = e;
            QVERIFY(sum);
            sum->setFocus();
            QTest::keyClicks(sum, QStringLiteral("7000"));
            panel->move(+1);
        }
        test::settleForShot(&window, 60);
        const QImage img = window.grab().toImage();
        // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the width, giving
        // for example desk-templates-open-dark-420.png.
        const QString file = test::galleryDir() + QStringLiteral("/desk-templates-%1-%2-%3.png").arg(which, look).arg(width);
        // The picture is written before its content is checked, so a blank one can still be opened
        // from the path in the failure message.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(test::hasContent(img), qPrintable(file));
        // Dismissing lets the task finish. Waiting for that matters because the window and the
        // live data it was given are locals of this method.
        panel->dismiss();
        QTRY_VERIFY(outcome->done);
    }
};

QUANDREL_TEST(GalleryDeskTemplatesTest);
#include "tst_gallery_desk_templates.moc"
