// Built-in fact cards as the conversation shows them: wear grades, the fees with their formulas,
// the bot's own selling rules and a plain fact with its buttons, light and dark at 1280 and 420 px.
// Saved as PNGs under gallery/.
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "services/api_client.h"
#include "shell/answers/talk/intent_knowledge.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/shell_live.h"
#include "test_registry.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

QStringList factAsks(const QString& which) {
    if (which == QLatin1String("wear"))
        return {QStringLiteral("что такое фн"), QStringLiteral("какой бывает износ?"), QStringLiteral("stattrak?")};
    if (which == QLatin1String("fees")) return {QStringLiteral("что такое безубыток")};
    if (which == QLatin1String("rules"))
        return {QStringLiteral("продать сейчас или подождать?"), QStringLiteral("кто покупает мои скины")};
    return {QStringLiteral("что такое холд"), QStringLiteral("как убрать площадку tradeit")};
}

}  // namespace

class GalleryKnowledgeTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() { test::cardPageRows({"wear", "fees", "rules", "links"}); }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        auto client = ApiClient::create(QStringLiteral("https://127.0.0.1:9"), "ru", QStringLiteral("t"));
        ShellLive live(client, [client] { return client; });
        OracleThread thread;
        for (const QString& ask : factAsks(which)) {
            const std::optional<Fact> fact = factFor(ask);
            QVERIFY2(fact, qPrintable(ask));
            thread.append(OracleEntry::answer(factCard(*fact)));
        }
        test::saveCardPage(&live, thread, QStringLiteral("knowledge-cards"), which, look, width, 1800);
    }
};

QUANDREL_TEST(GalleryKnowledgeTest);
#include "tst_gallery_knowledge.moc"
