// Builds one demo account's panel, its keys and its log over the demo's answers (served by the
// fake server) in the light and dark looks, at 1280 and 420 px, and saves each as a PNG under the
// build folder (gallery/objects-account-panel-*, gallery/objects-keys-*,
// gallery/objects-account-log-*), for people to look at.
#include <QtTest>

#include "async_test.h"
#include "object_gallery.h"
#include "objects/accounts/account_log_object.h"
#include "objects/accounts/account_object.h"
#include "objects/accounts/keys_object.h"
#include "objects/framework/obj_pieces.h"
#include "test_registry.h"

using namespace quandrel;

class GalleryAccountObjectTest final : public QObject {
    Q_OBJECT

    enum class Piece { account, keys, log };

    void shoot(const QString& name, const QString& look, int width, Piece piece) {
        test::ObjectGalleryScope gallery(look, QDateTime(QDate(2026, 12, 19), QTime(12, 0), Qt::UTC));
        gallery.serveEveryDemoGet();

        test::ObjectGalleryPage shown(width);
        const QString main = QStringLiteral("acc-7f3a-main");
        QWidget* object = nullptr;
        std::function<bool()> ready;
        if (piece == Piece::account) {
            auto* o = new AccountObject(main, QString::fromUtf8("Основной RUB"));
            ready = [o] { return o->loaded() && !o->busy(); };
            object = o;
        } else if (piece == Piece::keys) {
            auto* o = new KeysObject(QStringLiteral("acc-7f3a-cases"), QString::fromUtf8("Склад кейсов"));
            ready = [o] { return o->loaded(); };
            object = o;
        } else {
            auto* o = new AccountLogObject(main);
            ready = [o] { return o->entries().has_value() && !o->busy(); };
            object = o;
        }
        shown.show(object);
        QVERIFY(QTest::qWaitFor(ready, 10000));
        if (auto* account = qobject_cast<AccountObject*>(object)) {
            // The connection rows open, as a user looking into them would.
            for (const char* row : {"account-row-tradelink-", "account-row-egress-"})
                if (auto* r = account->findChild<ObjRow*>(QString(QLatin1String(row) + main))) r->tap();
        }
        QVERIFY(shown.save(name, look, width));
    }

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void accountPanel_data() { test::galleryRows({}); }
    void accountPanel() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("account-panel"), look, width, Piece::account);
    }
    void keys_data() { test::galleryRows({}); }
    void keys() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("keys"), look, width, Piece::keys);
    }
    void accountLog_data() { test::galleryRows({}); }
    void accountLog() {
        QFETCH(QString, look);
        QFETCH(int, width);
        shoot(QStringLiteral("account-log"), look, width, Piece::log);
    }
};

QUANDREL_TEST(GalleryAccountObjectTest);
#include "tst_gallery_account_object.moc"
