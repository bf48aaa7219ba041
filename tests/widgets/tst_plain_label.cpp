// A wrapped plain label keeps the heights it has worked out, and works them out again whenever
// what a height depends on changes: the text, the font, the margins, the wrapping.
#include <QtTest>

#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "widgets/kit/plain_label.h"

using namespace quandrel;

class PlainLabelTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void heightFollowsWhatItDependsOn_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("text") << 0;
        QTest::newRow("font") << 1;
        QTest::newRow("margins") << 2;
        QTest::newRow("wrap off") << 3;
        QTest::newRow("indent") << 4;
    }
    void heightFollowsWhatItDependsOn() {
        QFETCH(int, change);
        const QString words = QStringLiteral("Слово за словом, строка за строкой, пока текст не займёт несколько строк.");
        QFont font = AppTheme::textFont(14);
        std::unique_ptr<QLabel> label(plainLabel(words, font, Qt::black));
        // What a fresh label of the same make answers is the truth to keep to.
        const auto fresh = [&](int w) {
            std::unique_ptr<QLabel> other(plainLabel(label->text(), label->font(), Qt::black));
            other->setContentsMargins(label->contentsMargins());
            other->setWordWrap(label->wordWrap());
            other->setIndent(label->indent());
            return other->heightForWidth(w);
        };
        for (int w : {120, 240, 120, 480}) QCOMPARE(label->heightForWidth(w), fresh(w));
        const int before = label->heightForWidth(120);
        switch (change) {
        case 0: label->setText(words + QLatin1Char(' ') + words); break;
        case 1: font.setPixelSize(22); label->setFont(font); break;
        case 2: label->setContentsMargins(0, 12, 0, 12); break;
        case 3: label->setWordWrap(false); break;
        case 4: label->setIndent(60); break;
        }
        const int after = label->heightForWidth(120);
        QVERIFY(after != before);
        for (int w : {120, 240, 480, 60, 900}) QCOMPARE(label->heightForWidth(w), fresh(w));
    }

    // A label inked to follow the look takes its colour's tone or role as the next look shows
    // it; inked again, it follows the new colour alone.
    void inkFollowsTheLook_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("then");
        QTest::addColumn<QColor>("firstInLight");
        QTest::addColumn<QColor>("thenInDark");
        const AppTheme& d = AppTheme::dark();
        const AppTheme& l = AppTheme::light();
        QTest::newRow("tones") << d.shown(tone::yellow) << l.shown(tone::green) << l.shown(tone::yellow)
                               << d.shown(tone::green);
        QTest::newRow("roles") << d.role(d.onSurfaceVariant) << l.role(l.onSurface) << l.role(l.onSurfaceVariant)
                               << d.role(d.onSurface);
    }
    void inkFollowsTheLook() {
        QFETCH(QColor, first);
        QFETCH(QColor, then);
        QFETCH(QColor, firstInLight);
        QFETCH(QColor, thenInDark);
        QWidget root;
        AppTheme::dark().applyTo(&root);
        QLabel* label = plainLabel(QStringLiteral("в темпе"), AppTheme::textFont(12), first, &root);
        inkFollowingLook(label, first);
        const auto ink = [label] { return label->palette().color(QPalette::WindowText).rgba(); };
        QCOMPARE(ink(), first.rgba());
        AppTheme::light().applyTo(&root);
        QTRY_COMPARE(ink(), firstInLight.rgba());
        inkFollowingLook(label, then);
        QCOMPARE(ink(), then.rgba());
        AppTheme::dark().applyTo(&root);
        QTRY_COMPARE(ink(), thenInDark.rgba());
    }

    // A label made in a theme style, given a colour of its own: it keeps that colour, in this
    // look and the next (painted alone, its own change of palette would paint the style's back).
    void aStyledLabelKeepsTheColourGiven_data() { inkFollowsTheLook_data(); }
    void aStyledLabelKeepsTheColourGiven() {
        QFETCH(QColor, then);
        QFETCH(QColor, thenInDark);
        QWidget root;
        AppTheme::light().applyTo(&root);
        QLabel* label = plainLabel(QStringLiteral("в темпе"), AppTheme::light().bodySmall, std::nullopt, &root);
        const auto ink = [label] { return label->palette().color(QPalette::WindowText).rgba(); };
        inkLabel(label, then);
        QCOMPARE(ink(), then.rgba());
        AppTheme::dark().applyTo(&root);
        QTRY_COMPARE(ink(), thenInDark.rgba());
        AppTheme::light().applyTo(&root);
    }
};

QUANDREL_TEST(PlainLabelTest);
#include "tst_plain_label.moc"
