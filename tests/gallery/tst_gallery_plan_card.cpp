// Buying answers in the desk chat, made from the demo's answers: a budget plan, a set, a step
// task and a skin's price; light and dark at 1280 and 420 px. Saved under gallery/ as
// "plan-card-*".
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "card_pages.h"
#include "gallery_support.h"
#include "l10n/app_localizations.h"
#include "platform/paced_animation.h"
#include "scope_fixture.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/cards/intent_answer.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/desk/desk_chat.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/chat_design.h"
#include "shell/core/shell_app.h"
#include "shell/live/shell_live.h"
#include "shell/router/understand.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

QString questionFor(const QString& which) {
    if (which == QLatin1String("plan")) return QStringLiteral("хочу закупиться на 10 000 ₽");
    if (which == QLatin1String("set")) return QStringLiteral("собери сет на КТ за 20к в красном цвете");
    if (which == QLatin1String("step-task")) return QStringLiteral("найди 4 ножа до 20к, сравни их и выбери лучший");
    return QStringLiteral("сколько стоит AK-47 Redline FT");
}

// The skin price card of a demo deal with its venues, as the router makes it once the skin is known.
IntentAnswer skinCard(ShellLive& live) {
    SkinMatch skin;
    skin.weapon = QStringLiteral("AK-47");
    skin.finish = QStringLiteral("Redline");
    skin.wear = QStringLiteral("Field-Tested");
    auto out = test::settle(live.skinFacts(QStringLiteral("AK-47 | Redline (Field-Tested)")));
    if (!out.ok()) qFatal("the demo has no skin facts");
    return skinFactsCard(skin, *out.value, live);
}

// The router's answer with its later part settled, as the conversation shows it.
IntentAnswer answered(const QString& question, ShellLive& live) {
    if (question.startsWith(QStringLiteral("сколько стоит"))) return skinCard(live);
    IntentAnswer card = understand(question, &live, shellApps(l10n(), false, std::nullopt));
    for (int i = 0; i < 3 && card.later; ++i) {
        auto out = test::settle(card.later());
        if (!out.ok()) qFatal("the gallery card did not build: %s", qPrintable(question));
        card = *out.value;
    }
    return card;
}

}  // namespace

class GalleryPlanCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        PacedAnimation::setMotionReduced(true);
    }
    void cleanupTestCase() { PacedAnimation::setMotionReduced(false); }
    void cleanup() { ChatDesign::setForTests(std::nullopt); }

    void pages_data() { test::cardPageRows({"plan", "set", "step-task", "skin"}); }
    void pages() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        ChatDesign::setForTests(ChatDesign::desk);
        auto client = test::demoClient(QStringLiteral("https://127.0.0.1:9"));
        ShellLive live(client, [client] { return client; });
        OracleThread thread;
        thread.markRestored();
        const QString question = questionFor(which);
        IntentAnswer card = answered(question, live);
        QVERIFY2(!card.title.isEmpty(), qPrintable(question));
        thread.append(OracleEntry::asked(question));
        OracleEntryPtr entry = OracleEntry::answer(std::move(card));
        entry->setQuestion(question);
        thread.append(entry);

        test::saveCardPage(&live, thread, QStringLiteral("plan-card"), which, look, width, 1400,
                           [](OracleView& view) { QVERIFY(view.findChild<DeskChat*>()); });
    }
};

QUANDREL_TEST(GalleryPlanCardTest);
#include "tst_gallery_plan_card.moc"
