// Builds every kit view with sample data in the light, dark and outdoor looks and saves each
// page as a PNG under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QLabel>
#include <QVBoxLayout>

#include "gallery_support.h"
#include "test_registry.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/hover_glow.h"
#include "theme/outdoor_mode.h"
#include "utils/money_text.h"
#include "models/row_marks.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Lays the items out left to right at their own widths: the stretch added last takes the spare
// room. Adding a widget to the layout makes it a child of the returned one, which has no parent
// itself until the caller places it.
QWidget* row(std::initializer_list<QWidget*> items, int spacing = 8) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget* i : items) l->addWidget(i);
    l->addStretch();
    return w;
}

// The empty callbacks on this page stand in for real actions, so the header and one panel are
// built as ones that can be tapped while pressing them does nothing.
QWidget* kitPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(14);
    l->addWidget(new KitSectionHeader(QStringLiteral("Балансы и продажи"), QStringLiteral("Все счета"), [] {}));
    // Money goes in as minor units: 1234567 in RUB is 12 345 roubles 67 kopecks. The second amount
    // is negative so the picture also shows how a loss is written.
    auto* stats = row({new KitStat(moneyText(1234567, "RUB"), QStringLiteral("На балансе")),
                       new KitStat(moneyText(-250075, "RUB"), QStringLiteral("Убыток за день"), QColor::fromRgba(tone::red)),
                       new KitStat(percentText(12.345), QStringLiteral("Маржа за 30 дней"), QColor::fromRgba(tone::green)),
                       new KitStat(countText(12345), QStringLiteral("Продано копий за всё время, шт."))},
                      28);
    auto* tapped = new KitPanel(stats, {16, 14, 16, 14}, [] {}, QColor::fromRgba(tone::cyan));
    l->addWidget(tapped);
    l->addWidget(row({new KitBadge(QStringLiteral("Работает"), QColor::fromRgba(tone::green), QStringLiteral("bolt")),
                      new KitBadge(QStringLiteral("Пауза"), QColor::fromRgba(tone::yellow)),
                      new KitBadge(QStringLiteral("Ошибка ключа"), QColor::fromRgba(tone::red), QStringLiteral("warning")),
                      new KitBadge(QStringLiteral("Основной: 1 000"), QColor::fromRgba(0xFF203040))}));
    l->addWidget(row({new KitChip(QStringLiteral("Топ 2,5% минимального float"), QColor::fromRgba(tone::cyan), 3, false),
                      new KitChip(QStringLiteral("Снайперская винтовка"), QColor::fromRgba(tone::violet)),
                      new KitChip(QStringLiteral("USD"), QColor::fromRgba(tone::grey))}));
    auto* plainText = new QLabel(QStringLiteral("Панель без действия: без свечения, с отблеском сверху. ") +
                                 moneyText(123456, "RUB", {.exact = true}) + QStringLiteral(" · ") +
                                 moneyText(1234567895, "EUR") + QStringLiteral(" · ") + moneyText(12345, "USD"));
    // Without wrapping, the label's minimum width would be its whole line, which could push the
    // page wider than the frame asks for.
    plainText->setWordWrap(true);
    l->addWidget(new KitPanel(plainText));
    auto* dots = row({new StatusDot(true), new QLabel(QStringLiteral("в работе")), new StatusDot(false),
                      new QLabel(QStringLiteral("остановлен"))});
    l->addWidget(dots);
    l->addStretch();
    return page;
}

// Both halves have stretch 1, so they share the width about evenly, and the left one never gets
// narrower than 380.
QWidget* statusPage() {
    auto* page = new QWidget;
    auto* l = new QHBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    auto* left = EmptyState::failed(QStringLiteral("Сервер не ответил вовремя. Проверьте соединение."), [] {});
    left->setMinimumWidth(380);
    l->addWidget(left, 1);
    auto* skeleton = new SkeletonCardList(4, 72);
    // findChildren searches the whole subtree but sees only boxes that exist by now, so this has
    // to follow the skeleton's construction. One phase for all puts the shimmer at the same point
    // in each box.
    for (auto* s : skeleton->findChildren<ShimmerBox*>()) s->setPhase(0.5);
    l->addWidget(skeleton, 1);
    return page;
}

QWidget* marksPage() {
    // The literal needs its j delimiter: the name ends in a bracket followed by a quote, which
    // would close a plain raw string there.
    const auto board = SkinBoardRow::fromJson(Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)",
        "whale":{"text":"Один продавец держит 40% стакана по этому скину"},
        "wall":{"copies":12,"atLeast":true,"days":3.2,"perDay":4.1,"refill":{"text":"За сутки стенку доливали трижды"}},
        "orderSupport":{"short":"ордер держит","text":"Ордер на покупку закрывает нашу цену","covers":true},
        "cyclePhase":{"phase":"low","short":"дно цикла","text":"цена у нижней границы недельного цикла"},
        "demand":{"regime":"burst","text":"выкуп втрое выше обычного"},
        "fx":{"verdict":"fx","text":"Рублёвая цена выросла вслед за курсом доллара"},
        "casePresence":{"text":"скин выпадает из кейсов","sites":["a","b","c"],"enteredSites":["Hellcase"]}})j"));
    const auto marks = boardRowMarks(board);
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(24, 24, 24, 24);
    auto* pills = new QWidget;
    auto* pl = new QHBoxLayout(pills);
    pl->setContentsMargins(0, 0, 0, 0);
    // First the marks picked for a row, in the pill's default form, then the full set with the
    // flag on, so a mark that is in both appears twice.
    for (const auto& m : marksOnRow(marks)) pl->addWidget(new MarkPill(m));
    for (const auto& m : marks) pl->addWidget(new MarkPill(m, true));
    pl->addStretch();
    l->addWidget(pills);
    l->addWidget(new MarksBlock(marks));
    l->addStretch();
    return page;
}

struct Look {
    const char* name;
    const AppTheme* theme;
    bool outdoor;
};

}  // namespace

// Qt Test calls initTestCase once, then pages_data, then pages for each row. The class is declared
// in a .cpp file, so its moc output is included at the end.
class GalleryTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
    }

    // These names must match the comparisons in pages(): an unknown page would be drawn as marks
    // and an unknown look as dark, without an error.
    void pages_data() {
        test::galleryRows({.pages = {"kit", "status", "marks"}, .looks = {"light", "dark", "outdoor"}, .widths = {}});
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // Outdoor is the dark theme with this shared switch on. It is set for every look, before
        // the page is built, so a row that stopped early at a failed check cannot pass its mode to
        // the next.
        holder<OutdoorMode>().set(look == QLatin1String("outdoor"));
        // Lives on the stack and becomes the parent of the page, so the whole widget tree goes
        // when the row ends.
        QWidget frame;
        theme.applyTo(&frame);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        QWidget* content = page == QLatin1String("kit") ? kitPage() : page == QLatin1String("status") ? statusPage()
                                                                                                       : marksPage();
        l->addWidget(content);
        frame.resize(900, page == QLatin1String("marks") ? 420 : 520);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Light the tappable panel as if the pointer rested on it.
        for (auto* glow : frame.findChildren<HoverGlow*>()) glow->setLit(true);
        // Waits after the glow is lit, so that the grab below shows it.
        test::settleForShot(&frame, 250);
        const QImage img = frame.grab().toImage();
        // Page and look make the name, as in kit-outdoor.png, so rows do not overwrite each other.
        // The picture is saved before its content is checked, which leaves an empty one on disk to
        // look at.
        const QString file = galleryDir() + QStringLiteral("/%1-%2.png").arg(page, look);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        holder<OutdoorMode>().set(false);
    }
};

QUANDREL_TEST(GalleryTest);
#include "tst_gallery.moc"
