// The setup field and the setup briefing row on the chat stage: a venue key for one of two
// accounts, the payment password of the only account, the Telegram link with its password, a
// refusal under the field, and the briefing row folded and unfolded. Light and dark at 1280 and
// 420 px, saved as PNGs under gallery/.
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "gallery_support.h"
#include "scope_fixture.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "test_registry.h"
#include "theme/app_theme.h"

using namespace quandrel;

namespace {

// The text is set as plain, so characters that look like markup are shown as they are. The colour
// is fixed and stays the same in both looks.
QWidget* setupCaption(const QString& text) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppTheme::textFont(12, 600));
    l->setStyleSheet(QStringLiteral("color: #A3B0C2"));
    return l;
}

// The gaps the briefing rows are built from. One id comes twice, for two accounts, one account has
// two different gaps, and the last gap belongs to no account, so the row has to deal with repeats,
// with several gaps per account and with a missing accountId.
std::vector<SetupGap> galleryGaps() {
    std::vector<SetupGap> gaps;
    for (const Json& g : {Json{{"id", "lis_skins_key_missing"}, {"accountId", "a1"},
                               {"message", "Нет ключа lis-skins у «Склад кейсов»: цена закупки считается по оценке рынка."}},
                          Json{{"id", "lis_skins_key_missing"}, {"accountId", "a2"},
                               {"message", "Нет ключа lis-skins у «Новый, без Steam»."}},
                          Json{{"id", "pay_password_missing"}, {"accountId", "a2"},
                               {"message", "Нет платёжного пароля у «Новый, без Steam»."}},
                          Json{{"id", "telegram_not_linked"},
                               {"message", "Telegram не привязан: о продажах вы узнаёте только в приложении."}}}) {
        gaps.push_back(SetupGap::fromJson(g));
    }
    return gaps;
}

// Builds the whole column and hands it back without a parent; the caller passes it to the stage.
// The number of accounts given to each field is what sets the cases apart: two, one, or none for
// Telegram.
QWidget* setupPage() {
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(14);
    const AccountRefs two{{"a1", "Склад кейсов"}, {"a2", "Новый, без Steam"}};
    col->addWidget(setupCaption(QStringLiteral("Ключ площадки, два аккаунта")));
    col->addWidget(new SetupFieldInline(SetupFieldParams{SetupFix::lisSkinsKey, two, nullptr}));
    col->addWidget(setupCaption(QStringLiteral("Платёжный пароль, один аккаунт")));
    col->addWidget(new SetupFieldInline(SetupFieldParams{SetupFix::payPassword, {{"a2", "Новый, без Steam"}}, nullptr}));
    col->addWidget(setupCaption(QStringLiteral("Telegram")));
    col->addWidget(new SetupFieldInline(SetupFieldParams{SetupFix::telegram, {}, nullptr}));
    col->addWidget(setupCaption(QStringLiteral("Отказ под полем")));
    auto* refused = new SetupFieldInline(SetupFieldParams{SetupFix::waxpeerKey, {{"a1", "Склад кейсов"}}, nullptr});
    // A value the field turns down itself once save() is called at the end of this function. The
    // input is found by its object name, which must stay in step with the field.
    refused->findChild<QLineEdit*>(QStringLiteral("setup-field"))->setText(QStringLiteral("short"));
    col->addWidget(refused);
    col->addWidget(setupCaption(QStringLiteral("Сводка")));
    col->addWidget(new SetupBriefingRow(SetupBriefingParams{galleryGaps(), setupShortName}));
    // The same gaps as the row above, unfolded, so the two forms can be compared in one picture.
    auto* open = new SetupBriefingRow(SetupBriefingParams{galleryGaps(), setupShortName});
    open->setExpanded(true);
    col->addWidget(open);
    col->addStretch(1);
    // The refusal is the field's own check: no request is made for it.
    QMetaObject::invokeMethod(refused, [refused] { (void)refused->save(); }, Qt::QueuedConnection);
    return column;
}

}  // namespace

class GallerySetupFieldTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data() {
        test::galleryRows({});
    }
    void pages() {
        QFETCH(QString, look);
        QFETCH(int, width);
        // Declared before the stage, so it is destroyed after it and the widgets have their scope
        // for as long as they live.
        test::ScopeFixture scope;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        ChatStage stage(QPointF(0.2, -0.75), 0.8, setupPage());
        theme.applyTo(&stage);
        stage.resize(width, 1300);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // The queued save() has to run between show() and the grab; otherwise the refusal would be
        // missing from the picture.
        test::settleForShot(&stage, 100);
        const QImage img = stage.grab().toImage();
        const QString file = test::galleryDir() + QStringLiteral("/setup-field-%1-%2.png").arg(look).arg(width);
        // Saved ahead of the content check, which leaves a failing picture to look at.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(test::hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GallerySetupFieldTest);
#include "tst_gallery_setup_field.moc"
