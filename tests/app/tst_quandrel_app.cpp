#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QtTest>

#include "quandrel_app.h"
#include "scope_fixture.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {
// The cross-fade of a change of look: a picture of the old look laid over the root view.
bool fading(const QuandrelApp& root) {
    for (auto* label : root.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QGraphicsOpacityEffect*>(label->graphicsEffect())) return true;
    return false;
}
}  // namespace

class TstQuandrelApp final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window shows while the session is restored; the restore sets the look it read, and only
    // a look that differs from the one shown fades in.
    void restoreOfTheShownLookFadesNothing() {
        test::ScopeFixture f;
        QuandrelApp root;
        root.resize(640, 480);
        root.show();
        QTRY_COMPARE(root.property("currentScreen").toString(), QString("LoginScreen"));
        QCOMPARE(&AppTheme::current(), &AppTheme::dark());
        QVERIFY(!fading(root));

        f.scope->get<ThemeModeHolder>().set(ThemeMode::dark);
        QVERIFY(!fading(root));
        f.scope->get<ThemeModeHolder>().set(ThemeMode::light);
        QVERIFY(fading(root));
        QCOMPARE(root.palette().color(QPalette::Window), AppTheme::light().background);
        QTRY_VERIFY(!fading(root));
    }
};

QUANDREL_TEST(TstQuandrelApp);
#include "tst_quandrel_app.moc"
