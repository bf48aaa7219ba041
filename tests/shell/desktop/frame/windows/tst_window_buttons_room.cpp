// Every section's page in a window of the demo desk leaves its top row clear of the window's
// buttons: at 1600 px the window alone and beside another one, no control the page shows lies
// under the buttons' box.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QtTest>

#include "l10n/app_localizations.h"
#include "platform/navigator.h"
#include "platform/paced_animation.h"
#include "shell/core/section_keys.h"
#include "shell/core/shell_app.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/window_frame.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// The section rows of every key: the user rows of an operator and of another user, both in a
// team, and the inner rows.
std::optional<ShellApp> wbrRowOf(SectionKey key) {
    const AppLocalizations& texts = AppLocalizations::current();
    const QString owner = QStringLiteral("owner");
    const QList<ShellApp> rows = shellApps(texts, true, owner) + shellApps(texts, false, owner) + shellInnerApps(texts);
    return shellAppByKey(rows, key);
}

// A widget the pointer or the keyboard acts on.
bool wbrIsControl(const QWidget* w) {
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
    if (qobject_cast<const QAbstractScrollArea*>(w)) return false;  // a page's list, not a control of its row
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)) return true;
    if (w->focusPolicy() & Qt::TabFocus) return true;
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

bool wbrIsPage(WindowFrame* frame, const QWidget* w) {
    const Navigator* navigator = frame->body()->navigator();
    if (!navigator) return false;
    for (const Route& route : navigator->routes())
        if (route.page == w) return true;
    return false;
}

// The controls of the window's page that show inside the buttons' box, with where they stand.
QStringList wbrUnderButtons(WindowFrame* frame) {
    QStringList out;
    const QRect box(frame->buttons()->mapToGlobal(QPoint(0, 0)), frame->buttons()->size());
    QWidget* body = frame->body();
    for (QWidget* w : body->findChildren<QWidget*>()) {
        if (!w->isVisible() || !wbrIsControl(w)) continue;
        // The pages themselves: the keys go to them, yet they are no control of a row.
        if (wbrIsPage(frame, w)) continue;
        // What of it shows: clipped by every widget around it.
        const QRegion seen = w->visibleRegion();
        if (seen.isEmpty()) continue;
        const QRect shown = seen.boundingRect().translated(w->mapToGlobal(QPoint(0, 0)));
        if (!shown.intersects(box)) continue;
        const QRect r(w->mapTo(body, QPoint(0, 0)), w->size());
        out << QStringLiteral("%1 \"%2\" at (%3,%4 %5x%6) in a body %7 wide")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(body->width());
    }
    return out;
}

}  // namespace

class TstWindowButtonsRoom final : public QObject {
    Q_OBJECT

    // Opens a row's window as the desk design does; answers its frame once filled and still.
    static WindowFrame* open(test::DemoDesk& desk, const ShellApp& app) {
        DesktopShell* shell = desk.shell;
        const QList<int> before = shell->controller().zOrder();
        shell->signs();
        shell->openApp(app);
        WindowFrame* frame = nullptr;
        const auto opened = [&] {
            for (ShellWindow* w : shell->controller().shown())
                if (!before.contains(w->id) && w->app.id == app.id) frame = shell->windowFrame(w->id);
            return frame && frame->body()->filled() && frame->isVisible();
        };
        if (!QTest::qWaitFor(opened, 10000) || !desk.comesToRest()) return nullptr;
        return frame;
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }

    void theTopRowKeepsClearOfTheButtons_data() {
        QTest::addColumn<SectionKey>("key");
        QTest::addColumn<bool>("split");
        for (SectionKey key : allSectionKeys()) {
            const QByteArray id = sectionId(key).toUtf8();
            QTest::newRow(QByteArray(id + " alone").constData()) << key << false;
            QTest::newRow(QByteArray(id + " in a split").constData()) << key << true;
        }
    }
    void theTopRowKeepsClearOfTheButtons() {
        QFETCH(SectionKey, key);
        QFETCH(bool, split);
        const std::optional<ShellApp> app = wbrRowOf(key);
        QVERIFY2(app, qPrintable(sectionId(key)));
        test::DemoDesk desk(true);
        desk.open(QSize(1600, 1000));
        if (QTest::currentTestFailed()) return;
        if (split) {
            // Another section first: the one looked at stands beside it, in the second place.
            const std::optional<ShellApp> other = wbrRowOf(key == SectionKey::messages ? SectionKey::fee : SectionKey::messages);
            QVERIFY(open(desk, *other));
        }
        WindowFrame* frame = open(desk, *app);
        QVERIFY(frame);
        QVERIFY(frame->hasChrome());
        QCOMPARE(int(desk.shell->controller().shown().size()), split ? 2 : 1);
        if (split) QVERIFY2(frame->windowRect().width() < 900, "the window shares the desk");
        const QStringList under = wbrUnderButtons(frame);
        QVERIFY2(under.isEmpty(), qPrintable(under.join(QStringLiteral("; "))));
    }
};

QUANDREL_TEST(TstWindowButtonsRoom);
#include "tst_window_buttons_room.moc"
