// Labels paint their text from layouts kept between paints (or from pictures of them): what they
// paint is what a label of the toolkit paints, and a label whose text, font, colour or width
// changes paints the new one.
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <memory>

#include "widgets/kit/kept_text.h"
#include "picture_checks.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/metrics.h"
#include "widgets/kit/mark_views.h"

using namespace quandrel;

namespace {

enum class KtHow { plain, layout, picture };

std::unique_ptr<QLabel> ktLabel(const QString& text, bool wrap, Qt::Alignment align, KtHow how) {
    auto label = std::make_unique<QLabel>(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppTheme::textFont(13, 600));
    label->setWordWrap(wrap);
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(20, 120, 200));
    pal.setColor(QPalette::Window, Qt::white);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    if (how == KtHow::layout) keepLabelText(label.get());
    if (how == KtHow::picture) keepLabelPicture(label.get());
    return label;
}

QImage ktShot(QLabel& label, int width) {
    label.resize(width, label.wordWrap() ? label.heightForWidth(width) + 6 : 30);
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A picture of the text is blended onto the label without the gamma the toolkit gives glyphs drawn
// on an opaque surface: the edges of its glyphs differ by this much at most, while a glyph a pixel
// off or in another colour differs by far more.
constexpr int kKtBlendSlack = 48;

int ktLargestDifference(const QImage& a, const QImage& b) { return test::mostApart(a, b); }

}  // namespace

class KeptTextTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    // Kept or not, a label paints the same picture.
    void paintsWhatTheLabelPaints_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("width");
        const QString longText = QStringLiteral("Скин продаётся на маркете дороже, чем стоит на площадке: прибыль после комиссии.");
        QTest::newRow("one line, left") << QStringLiteral("+1 250 ₽") << false << int(Qt::AlignLeft | Qt::AlignVCenter) << 160;
        QTest::newRow("one line, right") << QStringLiteral("12,5%") << false << int(Qt::AlignRight | Qt::AlignVCenter) << 120;
        QTest::newRow("wrapped, left") << longText << true << int(Qt::AlignLeft | Qt::AlignTop) << 220;
        QTest::newRow("wrapped, right") << longText << true << int(Qt::AlignRight | Qt::AlignVCenter) << 260;
        QTest::newRow("two lines") << QStringLiteral("первая строка\nвторая строка") << true << int(Qt::AlignLeft) << 300;
        QTest::newRow("emoji") << QStringLiteral("🔁 Обмен: скин в обмене") << true << int(Qt::AlignLeft) << 300;
    }
    void paintsWhatTheLabelPaints() {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, align);
        QFETCH(int, width);
        auto plain = ktLabel(text, wrap, Qt::Alignment(align), KtHow::plain);
        auto kept = ktLabel(text, wrap, Qt::Alignment(align), KtHow::layout);
        const QImage want = ktShot(*plain, width);
        QCOMPARE(ktShot(*kept, width), want);
        // The second paint comes from the kept layout and is the same.
        QCOMPARE(ktShot(*kept, width), want);
        // A picture of the text puts the same glyphs at the same places, blended once more.
        auto pictured = ktLabel(text, wrap, Qt::Alignment(align), KtHow::picture);
        const QImage first = ktShot(*pictured, width);
        const int apart = ktLargestDifference(first, want);
        QVERIFY2(apart >= 0 && apart <= kKtBlendSlack, qPrintable(QString::number(apart)));
        QCOMPARE(ktShot(*pictured, width), first);
    }

    // On a clear surface a kept picture of the text puts down exactly the pixels the glyphs would:
    // none of its ink is cut away or moved, at either pixel density and off whole pixels.
    void pictureOnAClearSurfaceIsTheGlyphs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("ratio");
        const QString longText = QStringLiteral("Скин продаётся на маркете дороже, чем стоит на площадке: прибыль после комиссии.");
        for (const qreal ratio : {1.0, 2.0}) {
            const QByteArray at = ratio == 1 ? "1x" : "2x";
            QTest::addRow("%s one line, left", at.constData())
                << QStringLiteral("+1 250 ₽") << false << int(Qt::AlignLeft | Qt::AlignVCenter) << QRectF(4, 3, 160, 30) << ratio;
            QTest::addRow("%s one line, right, off the pixels", at.constData())
                << QStringLiteral("12,5%") << false << int(Qt::AlignRight | Qt::AlignVCenter) << QRectF(6.5, 2.25, 120, 30) << ratio;
            QTest::addRow("%s centred", at.constData())
                << QStringLiteral("Мало продаж") << false << int(Qt::AlignCenter) << QRectF(0, 0, 200, 40) << ratio;
            QTest::addRow("%s wrapped", at.constData())
                << longText << true << int(Qt::AlignLeft | Qt::AlignTop) << QRectF(10, 8, 220, 90) << ratio;
            QTest::addRow("%s accents and emoji", at.constData())
                << QStringLiteral("Ёжик 🔁 Ä́ gjpq") << false << int(Qt::AlignLeft | Qt::AlignVCenter) << QRectF(12, 12, 260, 30) << ratio;
        }
    }
    void pictureOnAClearSurfaceIsTheGlyphs() {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, align);
        QFETCH(QRectF, box);
        QFETCH(qreal, ratio);
        const QFont font = AppTheme::textFont(13, 600);
        const auto shot = [&](bool picture) {
            QImage img((QSizeF(box.right() + 24, box.bottom() + 24) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            img.setDevicePixelRatio(ratio);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setPen(QColor(150, 60, 20));  // a colour of its own: pictures of other suites are not this one's
            if (picture) paintKeptTextPicture(p, box, Qt::Alignment(align), wrap, text, font);
            else paintKeptText(p, box, Qt::Alignment(align), wrap, text, font);
            return img;
        };
        const QImage glyphs = shot(false);
        const int pictures = keptTextPictures();
        QCOMPARE(shot(true), glyphs);
        QCOMPARE(keptTextPictures(), pictures + 1);
        // And again from the picture kept.
        QCOMPARE(shot(true), glyphs);
        QCOMPARE(keptTextPictures(), pictures + 1);
    }

    // However many texts are pictured, their pictures stay within their bytes: the oldest go, and
    // a text pictured after them still paints its glyphs.
    void picturesStayWithinTheirBytes() {
        const QFont font = AppTheme::textFont(13, 400);
        const QRectF box(0, 0, 300, 120);
        QImage canvas(320, 140, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&canvas);
        p.setPen(QColor(40, 160, 90));
        const QString note = QStringLiteral("Скин продаётся на маркете дороже, чем стоит на площадке: прибыль после комиссии %1 ₽.");
        for (int i = 0; i < 600; ++i) {
            paintKeptTextPicture(p, box, Qt::AlignLeft | Qt::AlignTop, true, note.arg(i), font);
            QVERIFY2(keptTextPictureBytes() <= kKeptTextPictureBytes, qPrintable(QString::number(keptTextPictureBytes())));
        }
        QVERIFY(keptTextPictures() < 600);
        QVERIFY(keptTextPictureBytes() > kKeptTextPictureBytes / 2);
        p.end();
        const auto shot = [&](bool picture) {
            QImage img(320, 140, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter q(&img);
            q.setPen(QColor(40, 160, 90));
            if (picture) paintKeptTextPicture(q, box, Qt::AlignLeft | Qt::AlignTop, true, note.arg(-1), font);
            else paintKeptText(q, box, Qt::AlignLeft | Qt::AlignTop, true, note.arg(-1), font);
            return img;
        };
        QCOMPARE(shot(true), shot(false));
    }

    // What the kept layout depends on changes: the label paints as a fresh label with the change.
    void paintsTheNewTextAfterAChange_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("picture");
        for (const bool picture : {false, true}) {
            const char* how = picture ? "picture, " : "layout, ";
            QTest::addRow("%stext", how) << 0 << picture;
            QTest::addRow("%sfont", how) << 1 << picture;
            QTest::addRow("%scolour", how) << 2 << picture;
            QTest::addRow("%swidth", how) << 3 << picture;
        }
    }
    void paintsTheNewTextAfterAChange() {
        QFETCH(int, change);
        QFETCH(bool, picture);
        const KtHow how = picture ? KtHow::picture : KtHow::layout;
        const QString before = QStringLiteral("Прибыль с копии: +120 ₽, деньги вернутся через ~9 дн.");
        auto label = ktLabel(before, true, Qt::AlignLeft, how);
        int width = 200;
        const QImage first = ktShot(*label, width);
        auto fresh = ktLabel(before, true, Qt::AlignLeft, how);
        switch (change) {
            case 0:
                label->setText(QStringLiteral("Прибыль с копии: +480 ₽"));
                fresh->setText(label->text());
                break;
            case 1:
                label->setFont(AppTheme::textFont(15, 400));
                fresh->setFont(label->font());
                break;
            case 2: {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, QColor(200, 40, 40));
                label->setPalette(pal);
                fresh->setPalette(pal);
                break;
            }
            default: width = 320; break;
        }
        const QImage after = ktShot(*label, width);
        QVERIFY(after != first);
        QCOMPARE(after, ktShot(*fresh, width));
        // And as the toolkit's own label paints it.
        auto plain = ktLabel(label->text(), true, Qt::AlignLeft, KtHow::plain);
        plain->setFont(label->font());
        plain->setPalette(label->palette());
        const int apart = ktLargestDifference(after, ktShot(*plain, width));
        QVERIFY2(apart >= 0 && apart <= (picture ? kKtBlendSlack : 0), qPrintable(QString::number(apart)));
    }

    // A kept height is the height the toolkit measures for the wrapped text at that width.
    void heightIsTheMeasuredOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        const QString longText = QStringLiteral("Стакан выкупают: на маркете всего 3 предл., а покупают ~5 шт. в день — предложений меньше.");
        QTest::newRow("one line") << QStringLiteral("Мало продаж") << 300;
        QTest::newRow("wrapped narrow") << longText << 120;
        QTest::newRow("wrapped wide") << longText << 420;
        QTest::newRow("a word wider than the width") << QStringLiteral("Сверхдлинноеслово") << 30;
        QTest::newRow("emoji") << QStringLiteral("📈 Стакан почти выкуплен: осталось одно предложение.") << 160;
    }
    void heightIsTheMeasuredOne() {
        QFETCH(QString, text);
        QFETCH(int, width);
        for (const QFont& font : {AppTheme::textFont(12, 400), AppTheme::textFont(11, 700)}) {
            const qreal want = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e5), Qt::TextWordWrap, text).height();
            QCOMPARE(keptTextHeight(text, font, width), want);
        }
    }

    // The marks block is as tall as its marks' wrapped explanations, at every width, and paints
    // every one of them inside that height.
    void marksBlockHoldsEveryMark_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 300;
        QTest::newRow("table") << 600;
        QTest::newRow("wide") << 900;
    }
    void marksBlockHoldsEveryMark() {
        QFETCH(int, width);
        QList<RowMark> marks;
        const QStringList explanations{
            QStringLiteral("Ожидаемая цена к разблокировке не даёт +10% к безубытку (1 824 ₽ за шт.): запаса почти нет, такие покупки в проверке списка зарабатывали около нуля"),
            QStringLiteral("Радар спроса: выкуп за сутки втрое выше обычного. По замеру он предсказывает спрос ближайших дней, но не цену — только отметка"),
            QStringLiteral("Скин стоит в списке у планки 3 дн. подряд — разрыв держится, а не мелькнул"),
            QStringLiteral("Медиана того, что платили на маркете за 14 дн., по полной записи бота: 1 862 ₽ (24 продаж; ещё 4 продаж в расчёт не входят)"),
            QStringLiteral("Цена на своём обычном уровне")};
        for (int i = 0; i < explanations.size(); ++i) {
            RowMark m;
            m.id = QStringLiteral("m%1").arg(i);
            m.icon = QStringLiteral("bolt");
            m.label = m.id;
            m.explanation = explanations[i];
            m.color = Qt::darkGreen;
            marks << m;
        }
        MarksBlock block(marks);
        const QFontMetricsF head(AppTheme::textFont(textSize::caption, 700));
        const QFontMetricsF line(AppTheme::textFont(textSize::small, 400));
        qreal want = 6 + head.height() + 2;
        for (const QString& e : explanations)
            want += 3 + std::max(14.0, line.boundingRect(QRectF(0, 0, width - 20 - 4, 1e5), Qt::TextWordWrap, e).height());
        QCOMPARE(block.heightForWidth(width), int(std::ceil(want)) + 1);
        // Painted at that size, the last explanation's ink ends inside the block.
        block.resize(width, block.heightForWidth(width));
        QImage shot(block.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        block.render(&shot);
        int lastInk = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 24; x < shot.width(); ++x)
                if (qAlpha(shot.pixel(x, y)) > 0) lastInk = y;
        QVERIFY2(lastInk > shot.height() - 20, qPrintable(QStringLiteral("ink ends at %1 of %2").arg(lastInk).arg(shot.height())));
    }

    // Rich text, selectable text and a disabled label paint as they always did.
    void othersPaintThemselves() {
        const int keptBefore = keptTextLayouts();
        auto rich = ktLabel(QStringLiteral("<b>жирный</b> текст"), false, Qt::AlignLeft, KtHow::layout);
        rich->setTextFormat(Qt::RichText);
        (void)ktShot(*rich, 200);
        auto off = ktLabel(QStringLiteral("выключенная строка"), false, Qt::AlignLeft, KtHow::layout);
        off->setEnabled(false);
        (void)ktShot(*off, 200);
        QCOMPARE(keptTextLayouts(), keptBefore);
        auto on = ktLabel(QStringLiteral("обычная строка"), false, Qt::AlignLeft, KtHow::layout);
        (void)ktShot(*on, 200);
        QCOMPARE(keptTextLayouts(), keptBefore + 1);
    }
};

QUANDREL_TEST(KeptTextTest);
#include "tst_kept_text.moc"
