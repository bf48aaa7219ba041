// A session's end lets go of what its views showed: the registered tables, the shared pictures
// and the toolkit's font engines with their glyphs, while text still on screen draws as before.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "platform/shown_caches.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
struct ShownCachesTestTag {};

QFont oddFont(int pixelSize, bool bold) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A laid-out text with a bold and a larger range, kept across a release as views keep theirs.
struct KeptLayout {
    QTextLayout layout;
    explicit KeptLayout(const QString& text) : layout(text, oddFont(17, false)) {
        QTextLayout::FormatRange bold;
        bold.start = 0;
        bold.length = 5;
        bold.format.setFontWeight(QFont::Bold);
        QTextLayout::FormatRange large;
        large.start = 6;
        large.length = 4;
        large.format.setFontPointSize(23);
        layout.setFormats({bold, large});
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(400);
        layout.endLayout();
    }
    [[nodiscard]] QImage drawn() const {
        QImage image(420, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(4, 4));
        return image;
    }
};

QImage drawnText(const QFont& font, const QString& text) {
    QImage image(420, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 420, 60), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}
}  // namespace

class ShownCachesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void releaseEmptiesTablesAndPictures() {
        auto& table = shown_caches::sharedTable<ShownCachesTestTag, int>();
        table.insert(QStringLiteral("seen"), 1);
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(QStringLiteral("shown-caches-test"), picture));
        const int before = shown_caches::releases();

        shown_caches::releaseAll();

        QCOMPARE(shown_caches::releases(), before + 1);
        QVERIFY((shown_caches::sharedTable<ShownCachesTestTag, int>().isEmpty()));
        QPixmap found;
        QVERIFY(!QPixmapCache::find(QStringLiteral("shown-caches-test"), &found));
    }

    void tableKeepsAtMostItsBound() {
        struct Tag {};
        auto& table = shown_caches::sharedTable<Tag, int, 4>();
        for (int i = 0; i < 5; ++i) table.insert(QString::number(i), i);
        const qsizetype kept = shown_caches::sharedTable<Tag, int, 4>().size();
        QCOMPARE(kept, 0);
    }

    // The engine a font was drawn with is made anew after a release, not handed out of the
    // toolkit's cache again; one still held elsewhere stays usable.
    void fontEnginesAreLetGo_data() {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << 31 << false;
        QTest::newRow("bold") << 29 << true;
    }
    void fontEnginesAreLetGo() {
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        const QFont font = oddFont(pixelSize, bold);
        const QString text = QStringLiteral("Прибыль 12 480 ₽ · AK-47");
        const QImage before = drawnText(font, text);
        const QRawFont held = QRawFont::fromFont(font);
        QVERIFY(held.isValid());
        QCOMPARE(QRawFont::fromFont(font), held);  // cached while no release comes

        shown_caches::releaseAll();

        const QRawFont fresh = QRawFont::fromFont(font);
        QVERIFY(fresh.isValid());
        QVERIFY(fresh != held);
        QCOMPARE(held.pixelSize(), fresh.pixelSize());
        QVERIFY(!held.glyphIndexesForString(text).isEmpty());
        QCOMPARE(drawnText(font, text), before);
    }

    // Laid-out texts and shown labels made before a release draw the same after it.
    void keptTextDrawsTheSame() {
        const KeptLayout kept(QStringLiteral("Итого продано 35 шт за неделю"));
        const QImage layoutBefore = kept.drawn();
        QLabel label(QStringLiteral("Баланс 2 281 ₽"));
        label.setFont(oddFont(19, true));
        label.resize(label.sizeHint());
        const QImage labelBefore = label.grab().toImage();

        shown_caches::releaseAll();

        QCOMPARE(kept.drawn(), layoutBefore);
        QCOMPARE(label.grab().toImage(), labelBefore);
        // and again, with engines made after the first release
        shown_caches::releaseAll();
        QCOMPARE(kept.drawn(), layoutBefore);
    }
};

QUANDREL_TEST(ShownCachesTest);
#include "tst_shown_caches.moc"
