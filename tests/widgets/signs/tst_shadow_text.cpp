// The shadowed label over the wall keeps its lines laid out between paints: a new text, colour,
// width or ratio paints what a new label in that state paints, in either look.
#include <QPainter>
#include <QtTest>

#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/scenery/shadow_text.h"

using namespace quandrel;

namespace {

QImage shadowShot(QWidget& w, qreal ratio, QRgb ground) {
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(ground));
    w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int shadowMostApart(const QImage& a, const QImage& b) { return test::mostApart(a, b); }

}  // namespace

class TstShadowText final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    // Each change paints what a new label in that state paints.
    void aChangePaintsAfresh_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0}) {
                const char* look = dark ? "dark" : "light";
                QTest::addRow("text, %s, ratio %g", look, ratio) << 0 << dark << ratio;
                QTest::addRow("colour, %s, ratio %g", look, ratio) << 1 << dark << ratio;
                QTest::addRow("width, %s, ratio %g", look, ratio) << 2 << dark << ratio;
            }
    }
    void aChangePaintsAfresh() {
        QFETCH(int, change);
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        const QFont font = AppTheme::textFont(12, 800);
        ShadowText label(QStringLiteral("Спокойно, бот работает на всех аккаунтах"), font, Qt::white, 8, 2);
        label.resize(150, 40);
        const QImage before = shadowShot(label, ratio, 0xFF0B1A2C);
        QCOMPARE(shadowShot(label, ratio, 0xFF0B1A2C), before);
        ShadowText fresh(QStringLiteral("Спокойно, бот работает на всех аккаунтах"), font, Qt::white, 8, 2);
        fresh.resize(150, 40);
        switch (change) {
        case 0:
            label.setText(QStringLiteral("Ошибка на аккаунте"));
            fresh.setText(QStringLiteral("Ошибка на аккаунте"));
            break;
        case 1:
            label.setColor(QColor::fromRgba(tone::yellow));
            fresh.setColor(QColor::fromRgba(tone::yellow));
            break;
        default:
            label.resize(120, 40);
            fresh.resize(120, 40);
            break;
        }
        const QImage after = shadowShot(label, ratio, 0xFF0B1A2C);
        QVERIFY(after != before);
        QCOMPARE(after, shadowShot(fresh, ratio, 0xFF0B1A2C));
    }

    // The label draws its lines from layouts shaped once: whole or in the parts a neighbour's
    // repaint asks for, that is what a label shaping its text on every paint shows, in either
    // look and ratio, also after a new colour or width.
    void keptTextIsThePlainDraw_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("ratio");
        for (const bool dark : {false, true})
            for (const qreal ratio : {1.0, 2.0}) QTest::addRow("%s, ratio %g", dark ? "dark" : "light", ratio) << dark << ratio;
    }
    void keptTextIsThePlainDraw() {
        QFETCH(bool, dark);
        QFETCH(qreal, ratio);
        AppTheme::setCurrent(dark ? AppTheme::dark() : AppTheme::light());
        const QFont font = AppTheme::textFont(12, 800);
        const QString text = QStringLiteral("Спокойно, бот работает на всех аккаунтах");
        ShadowText kept(text, font, Qt::white, 8, 2), plain(text, font, Qt::white, 8, 2);
        plain.setKeptText(false);
        for (ShadowText* l : {&kept, &plain}) l->resize(150, 40);
        const QImage whole = shadowShot(kept, ratio, 0xFF0B1A2C);
        QVERIFY2(shadowMostApart(whole, shadowShot(plain, ratio, 0xFF0B1A2C)) <= 1,
                 qPrintable(QString::number(shadowMostApart(whole, shadowShot(plain, ratio, 0xFF0B1A2C)))));
        QCOMPARE(shadowShot(kept, ratio, 0xFF0B1A2C), whole);
        // A part, as a neighbour's repaint asks for it.
        const auto partShot = [ratio](ShadowText& l) {
            QImage image(l.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor::fromRgba(0xFF0B1A2C));
            l.render(&image, QPoint(), QRegion(17, 9, 61, 23) + QRegion(90, 2, 40, 30), QWidget::RenderFlags());
            return image;
        };
        QVERIFY(shadowMostApart(partShot(kept), partShot(plain)) <= 1);
        for (int change = 0; change < 2; ++change) {
            if (change == 0) {
                for (ShadowText* l : {&kept, &plain}) l->setColor(QColor::fromRgba(tone::yellow));
            } else {
                for (ShadowText* l : {&kept, &plain}) l->resize(120, 40);
            }
            const QImage after = shadowShot(kept, ratio, 0xFF0B1A2C);
            QVERIFY(after.size() != whole.size() || after != whole);
            QVERIFY(shadowMostApart(after, shadowShot(plain, ratio, 0xFF0B1A2C)) <= 1);
        }
    }
};

QUANDREL_TEST(TstShadowText);
#include "tst_shadow_text.moc"
