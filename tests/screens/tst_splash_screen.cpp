// The splash's glow is made on a worker while the splash is put together: it is the glow made in
// place without a splash, and a splash gone before its glow is done waits for it. Its name is
// laid out in the face it shows only.
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "platform/app_context.h"
#include "platform/state_scope.h"
#include "screens/entry/splash_screen.h"
#include "theme/app_theme.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

QImage glowPainted() {
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    BrandTile::paintGlow(p, QRectF(78, 78, BrandTile::kSize, BrandTile::kSize));
    return image;
}

// The font changes and polishes the splash's name goes through, in order.
class NameEvents final : public QObject {
public:
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::Polish) &&
            watched->objectName() == QLatin1String("splash-name"))
            seen.push_back(event->type());
        return false;
    }
};

}  // namespace

class TstSplashScreen final : public QObject {
    Q_OBJECT
    StateScope _scope;

private Q_SLOTS:
    void glowFromTheWorkerIsTheGlowMadeInPlace() {
        QImage fromWorker;
        {
            SplashScreen splash(AppContext(_scope, nullptr));
            fromWorker = glowPainted();
        }
        // No splash stands now: the glow it let go is made again in place.
        const QImage inPlace = glowPainted();
        QVERIFY(!inPlace.isNull());
        QCOMPARE(fromWorker, inPlace);
        // Something was drawn: the glow reaches past the tile.
        QVERIFY(qAlpha(inPlace.pixel(78 - 4, 120)) > 0);
    }

    // The start's first frame: a name measured in the default face first would load a font that
    // frame never shows.
    void nameHasItsFaceBeforeItIsLaidOut() {
        NameEvents events;
        qApp->installEventFilter(&events);
        SplashScreen splash(AppContext(_scope, nullptr));
        splash.ensurePolished();
        qApp->removeEventFilter(&events);
        const auto* name = splash.findChild<QLabel*>(QStringLiteral("splash-name"));
        QVERIFY(name != nullptr);
        QCOMPARE(name->font(), AppTheme::current().titleMedium.withWeight(600).font());
        QVERIFY(events.seen.contains(QEvent::Polish));
        QCOMPARE(events.seen.first(), QEvent::FontChange);
        QCOMPARE(events.seen.count(QEvent::FontChange), 1);
    }

    void splashGoneBeforeItsGlowIsDone() {
        for (int i = 0; i < 5; ++i) delete new SplashScreen(AppContext(_scope, nullptr));
        SplashScreen splash(AppContext(_scope, nullptr));
        QCOMPARE(glowPainted(), glowPainted());
    }
};

QUANDREL_TEST(TstSplashScreen);
#include "tst_splash_screen.moc"
