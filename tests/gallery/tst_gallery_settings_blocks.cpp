// The setup checklist, the message kinds block and the bank statement sheet with the demo's
// answers, in the light and dark looks at a wide and a narrow window, saved as PNGs under the
// build folder (gallery/) for people to look at.
#include <QtTest>
#include <QCheckBox>
#include <QVBoxLayout>

#include "async_test.h"
#include "demo_answers.h"
#include "fake_server.h"
#include "gallery_support.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/gates/onboarding_checklist.h"
#include "widgets/gates/statement_import.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/text_field.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

namespace {

// A setup under way: the demo's steps with two left.
Json galleryChecklist() {
    Json answer = demoAnswers().at("GET /accounts/onboarding");
    // The answer is held by value, so these edits stay out of the demo's own answers. The indexes
    // lean on the demo having at least four steps, and on the third and fourth being the ones that
    // may be left open.
    answer["steps"][2]["done"] = false;
    answer["steps"][3]["done"] = false;
    // The count, the finished flag and the next step are fields of their own beside the steps, so
    // they are set by hand to agree with the two steps opened above. Change one and the others
    // need the same change.
    answer["done"] = 2;
    answer["finished"] = false;
    answer["next"] = "pay_password";
    return answer;
}

// Four payments, each putting a row in a different state: one already added, one with a long
// description and a guessed rate, one with a short description and a guess, and one with no guess
// at all. The guesses fit the amounts: 2450000 minor units are 24500 rubles, which at 92.15 make
// 265.87 dollars, hence 26587 cents.
Json galleryStatementPayments() {
    return Json::array(
        {Json{{"clientId", "st-01"}, {"venue", "lis-skins"}, {"paidAt", "2026-12-10T09:30:00Z"}, {"rubMinor", 1000000},
              {"description", "Оплата товаров и услуг LIS-SKINS.COM по карте *4417"}, {"alreadyAdded", true}},
         Json{{"clientId", "st-02"}, {"venue", "tradeit"}, {"paidAt", "2026-12-12T18:02:00Z"}, {"rubMinor", 2450000},
              {"description", "TRADEIT.GG SUPPORT PAYMENT, Кипр, Лимасол, операция по карте *4417 с конвертацией"},
              {"rateGuess", 92.15}, {"usdCentsGuess", 26587}},
         Json{{"clientId", "st-03"}, {"venue", "aim-market"}, {"paidAt", "2026-12-14T11:45:00Z"}, {"rubMinor", 500000},
              {"description", "AIM.MARKET"}, {"rateGuess", 91.8}, {"usdCentsGuess", 5446}},
         Json{{"clientId", "st-04"}, {"venue", "other"}, {"paidAt", "2026-12-15T08:00:00Z"}, {"rubMinor", 120000},
              {"description", "Перевод по СБП"}}});
}

}  // namespace

class GallerySettingsBlocksTest final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    RestFixture _rest;

private Q_SLOTS:
    void initTestCase() {
        RestFixture::prepareOnce();
        KitStyle::install();
    }
    void init() {
        // A new scope for each data row, so no state loaded for one look or width is carried into
        // the next picture.
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        // The address is read after fresh(), from the server this row will use. The answers below
        // are set before a test body builds its widgets, so they are ready for the first request.
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
        _rest.server->answerJson("GET", "/accounts/onboarding", galleryChecklist());
        _rest.server->answerJson("GET", "/settings/message-kinds", demoAnswers().at("GET /settings/message-kinds"));
    }
    void cleanup() {
        // The sheet test registers a host that lives on its own stack and is gone by now. Clearing
        // it here rather than in the test also covers a failed check, which returns from the test
        // body early.
        OverlayHost::set(nullptr);
        _f.reset();
        _rest.done();
    }

    void blocks_data() {
        test::galleryRows({});
    }
    void blocks() {
        QFETCH(QString, look);
        QFETCH(int, width);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget host;
        theme.applyTo(&host);
        host.resize(width, 1000);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(24);
        auto* checklist = new OnboardingChecklist(_f->context(), 1h);
        column->addWidget(checklist);
        auto* kinds = new MessageKindsSection(_f->context());
        column->addWidget(kinds);
        // The stretch takes up what is left of the 1000 px, so the two blocks are not pulled apart
        // to fill the window.
        column->addStretch(1);
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GlowBackground(page));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // Both blocks fill in once their answers arrive. Without this wait the picture could show
        // them still loading, and the checklist would be unfolded before it has steps.
        QTRY_VERIFY(checklist->progress() && kinds->form());
        checklist->setExpanded(true);
        test::settleForShot(&host, 80);
        const QImage image = host.grab().toImage();
        const QString name = galleryDir() + QStringLiteral("/settings-blocks-%1-%2.png").arg(look).arg(width);
        // The file is written before its content is checked, so a picture that fails the check is
        // still on disk to look at.
        QVERIFY(test::savePng(image, name));
        QVERIFY2(hasContent(image), qPrintable(name));
    }

    // The same looks and widths as the blocks, by calling their data function.
    void statementSheet_data() { blocks_data(); }
    void statementSheet() {
        QFETCH(QString, look);
        QFETCH(int, width);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        QWidget host;
        theme.applyTo(&host);
        host.resize(width, 860);
        OverlayHost::set(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        std::vector<StatementPayment> payments;
        // The payments go through the same parsing as a JSON answer would, so a missing guess
        // reaches the sheet the way fromJson reads it.
        for (const Json& e : galleryStatementPayments()) payments.push_back(StatementPayment::fromJson(e));
        auto* content = new StatementPaymentsSheet(_f->context(), std::move(payments), 3);
        auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
        // The presenting task is started and kept, not waited for: the sheet has to stay open
        // while it is filled in and grabbed, and the task is checked only after finish() below.
        const auto shown = start(ModalSheet::present(sheet, &host));
        content->findChild<QCheckBox*>("statement-tick-1")->click();
        // The amount is typed with a decimal comma. The ticks and the field are found by object
        // name, so renaming them in the sheet breaks this row.
        content->findChild<TextField*>("statement-usd-1")->setText(QStringLiteral("265,9"));
        content->findChild<QCheckBox*>("statement-tick-2")->click();
        test::settleForShot(&host, 120);
        const QImage image = host.grab().toImage();
        const QString name = galleryDir() + QStringLiteral("/statement-sheet-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(image, name));
        QVERIFY2(hasContent(image), qPrintable(name));
        sheet->finish();
        // Waits for the presenting task to end while the host still exists, as the host is
        // destroyed on leaving this function.
        QTRY_VERIFY(shown->done);
    }
};

QUANDREL_TEST(GallerySettingsBlocksTest);
#include "tst_gallery_settings_blocks.moc"
