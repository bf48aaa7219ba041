// Builds the settings and setup-steps objects over the demo's answers (served by the fake server)
// in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the build folder
// (gallery/objects-settings-*, gallery/objects-setup-*), for people to look at. The user is an
// operator so the creator fold shows; the settings object is shown with its Telegram and data
// folds open, the setup object with its next step's form unfolded.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/framework/obj_pieces.h"
#include "objects/settings/settings_object.h"
#include "objects/settings/setup_object.h"
#include "state/accounts_controller.h"
#include "state/auth_controller.h"
#include "test_registry.h"

using namespace quandrel;

class GallerySettingsObjectTest final : public QObject {
    Q_OBJECT

    static void openFold(QWidget* root, const char* key) {
        for (QWidget* head : root->findChildren<QWidget*>(QStringLiteral("fold-") + QLatin1String(key)))
            if (auto* fold = qobject_cast<ObjFold*>(head->parentWidget()); fold && head->isVisibleTo(root) && !fold->isOpen())
                fold->toggle();
    }

    void shoot(const QString& name, const QString& look, int width) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();
        AuthState s = holder<AuthController>().state();
        s.user->isOperator = true;
        holder<AuthController>().setState(s);
        QVERIFY(test::settle(holder<AccountsHolder>().controller().load()).ok());

        test::ObjectGalleryPage shown(width);
        QWidget* ground = shown.ground.holder;
        const bool settings = name == QLatin1String("settings");
        QWidget* object = settings ? static_cast<QWidget*>(new SettingsObject) : new SetupObject;
        QSignalSpy loaded(object, SIGNAL(loaded()));
        shown.show(object);
        QVERIFY(loaded.count() > 0 || loaded.wait(10000));
        // Children of a shown frame show by a queued call.
        QCoreApplication::processEvents();
        if (settings) {
            openFold(ground, "set-telegram");
            openFold(ground, "set-data");
        } else {
            static_cast<SetupObject*>(object)->press(QStringLiteral("market_key"));
        }
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void settings_data() { test::galleryRows({}); }
    void settings() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("settings"), look, width);
    }

    void setup_data() { test::galleryRows({}); }
    void setup() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("setup"), look, width);
    }
};

QUANDREL_TEST(GallerySettingsObjectTest);
#include "tst_gallery_settings_object.moc"
