// Labels paint their text from layouts kept between paints: what they paint is what
// a label of the toolkit paints, and a label whose text, font, colour or width changes paints
// the new one.
#include <QLabel>
#include <QtTest>
#include <memory>

#include "widgets/kit/kept_text.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

std::unique_ptr<QLabel> ktLabel(const QString& text, bool wrap, Qt::Alignment align, bool kept) {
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
    if (kept) keepLabelText(label.get());
    return label;
}

QImage ktShot(QLabel& label, int width) {
    label.resize(width, label.wordWrap() ? label.heightForWidth(width) + 6 : 30);
    return label.grab().toImage();
}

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
        auto plain = ktLabel(text, wrap, Qt::Alignment(align), false);
        auto kept = ktLabel(text, wrap, Qt::Alignment(align), true);
        const QImage want = ktShot(*plain, width);
        QCOMPARE(ktShot(*kept, width), want);
        // The second paint comes from the kept layout and is the same.
        QCOMPARE(ktShot(*kept, width), want);
    }

    // What the kept layout depends on changes: the label paints as a fresh label with the change.
    void paintsTheNewTextAfterAChange_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("text") << 0;
        QTest::newRow("font") << 1;
        QTest::newRow("colour") << 2;
        QTest::newRow("width") << 3;
    }
    void paintsTheNewTextAfterAChange() {
        QFETCH(int, change);
        const QString before = QStringLiteral("Прибыль с копии: +120 ₽, деньги вернутся через ~9 дн.");
        auto label = ktLabel(before, true, Qt::AlignLeft, true);
        int width = 200;
        const QImage first = ktShot(*label, width);
        auto fresh = ktLabel(before, true, Qt::AlignLeft, true);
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
        auto plain = ktLabel(label->text(), true, Qt::AlignLeft, false);
        plain->setFont(label->font());
        plain->setPalette(label->palette());
        QCOMPARE(after, ktShot(*plain, width));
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

    // Rich text, selectable text and a disabled label paint as they always did.
    void othersPaintThemselves() {
        const int keptBefore = keptTextLayouts();
        auto rich = ktLabel(QStringLiteral("<b>жирный</b> текст"), false, Qt::AlignLeft, true);
        rich->setTextFormat(Qt::RichText);
        (void)ktShot(*rich, 200);
        auto off = ktLabel(QStringLiteral("выключенная строка"), false, Qt::AlignLeft, true);
        off->setEnabled(false);
        (void)ktShot(*off, 200);
        QCOMPARE(keptTextLayouts(), keptBefore);
        auto on = ktLabel(QStringLiteral("обычная строка"), false, Qt::AlignLeft, true);
        (void)ktShot(*on, 200);
        QCOMPARE(keptTextLayouts(), keptBefore + 1);
    }
};

QUANDREL_TEST(KeptTextTest);
#include "tst_kept_text.moc"
