// A session's end lets go of what its views showed: the registered tables, the shared pictures
// and the toolkit's font engines with their glyphs, while text still on screen draws as before.
// A window's close does the same at the next rest for what was not used again since.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "platform/memory_trim.h"
#include "platform/shown_caches.h"
#include "test_registry.h"
#include "theme/hover_glow.h"
#include "widgets/kit/kept_text.h"

using namespace quandrel;

namespace {
struct ShownCachesTestTag {};
struct AgeingTestTag {};


QFont oddFont(int pixelSize, bool bold) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A kept picture of the text drawn where a label would draw it.
void drawPicture(const QString& text) {
    QImage image(300, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    paintKeptTextPicture(painter, QRectF(2, 2, 290, 30), Qt::AlignLeft | Qt::AlignVCenter, false, text, oddFont(15, false));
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

    // A window's close makes every entry old; what is used again before the rest stays, what is
    // made after it stays, the rest goes at the rest. A rest without a close lets nothing go.
    void oldEntriesGoAtTheRest_data() {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("usedAgain");
        QTest::addColumn<bool>("kept");
        QTest::newRow("used again after the close") << true << true << true;
        QTest::newRow("not used since the close") << true << false << false;
        QTest::newRow("no close since the last rest") << false << false << true;
    }
    void oldEntriesGoAtTheRest() {
        QFETCH(bool, closed);
        QFETCH(bool, usedAgain);
        QFETCH(bool, kept);
        shown_caches::dropOld();  // a mark another test left
        auto& table = shown_caches::sharedTable<AgeingTestTag, int>();
        table.clear();
        table.insert(QStringLiteral("shown"), 1);
        table.insert(QStringLiteral("other"), 3);
        if (closed) shown_caches::markOld();
        if (usedAgain) QCOMPARE(table.find(QStringLiteral("shown")), std::optional<int>(1));
        table.insert(QStringLiteral("new"), 2);
        const int drops = shown_caches::drops();

        MemoryTrim::install();
        MemoryTrim::instance()->trimNow();

        QCOMPARE(shown_caches::drops(), drops + (closed ? 1 : 0));
        QCOMPARE(table.find(QStringLiteral("shown")).has_value(), kept);
        QCOMPARE(table.find(QStringLiteral("other")).has_value(), !closed);
        QCOMPARE(table.find(QStringLiteral("new")), std::optional<int>(2));
        QCOMPARE(table.size(), closed ? 1 + int(kept) : 3);
        // A second rest finds no new close: what stayed, stays.
        shown_caches::dropOld();
        QCOMPARE(table.size(), closed ? 1 + int(kept) : 3);
    }

    // Two closes before one rest: what the first made old stays old.
    void closesBeforeOneRestAddUp() {
        shown_caches::dropOld();
        auto& table = shown_caches::sharedTable<AgeingTestTag, int>();
        table.clear();
        table.insert(QStringLiteral("first"), 1);
        shown_caches::markOld();
        table.insert(QStringLiteral("second"), 2);
        shown_caches::markOld();
        QVERIFY(table.find(QStringLiteral("second")).has_value());
        shown_caches::dropOld();
        QVERIFY(!table.find(QStringLiteral("first")).has_value());
        QCOMPARE(table.find(QStringLiteral("second")), std::optional<int>(2));
    }

    // The kept pictures (of texts, of glow rings) age the same way, by whether they were drawn
    // again since the close.
    void picturesNotDrawnSinceACloseGo_data() {
        QTest::addColumn<bool>("glow");
        QTest::newRow("text pictures") << false;
        QTest::newRow("glow rings") << true;
    }
    void picturesNotDrawnSinceACloseGo() {
        QFETCH(bool, glow);
        const auto draw = [glow](int which) {
            if (glow) (void)GlowPainter::ring({120 + which, 40}, 8, 0, 1);
            else drawPicture(which == 0 ? QStringLiteral("Баланс 2 281 ₽") : QStringLiteral("Продано 35 шт"));
        };
        const auto kept = [glow] { return glow ? GlowPainter::cacheCount() : keptTextPictures(); };
        shown_caches::dropOld();
        draw(0);
        draw(1);
        QVERIFY(kept() >= 2);
        shown_caches::markOld();
        draw(0);
        shown_caches::dropOld();
        QCOMPARE(kept(), 1);
        // The one kept is drawn from the cache, not made again.
        draw(0);
        QCOMPARE(kept(), 1);
    }

    // The toolkit's font engines go with the old entries: a font drawn again after the rest gets
    // an engine of its own and draws the same.
    void fontEnginesGoAtTheRestAfterAClose() {
        const QFont font = oddFont(27, true);
        const QString text = QStringLiteral("Прибыль 12 480 ₽");
        const QImage before = drawnText(font, text);
        shown_caches::dropOld();  // a mark another test left
        const QRawFont held = QRawFont::fromFont(font);
        shown_caches::dropOld();
        QCOMPARE(QRawFont::fromFont(font), held);  // a rest without a close keeps it

        shown_caches::markOld();
        shown_caches::dropOld();

        QVERIFY(QRawFont::fromFont(font) != held);
        QCOMPARE(drawnText(font, text), before);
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
