// The trading words: a request about a trading or analytics view opens the object on the kind,
// filter, search, period, tab or fold it names; questions about what a thing is open nothing.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "shell/cards/object_focus.h"
#include "shell/cards/object_lines.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/core/shell_app.h"
#include "shell/live/live_fixture.h"
#include "shell/router/trading_words.h"
#include "shell/router/understand.h"
#include "panel_stand_ins.h"
#include "test_registry.h"
#include "utils/patterns.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

QString tw8(const char* s) { return QString::fromUtf8(s); }

// The list is static, so it outlives a single test and has to be cleared before a build whose asks
// are counted.
QList<ObjectPanelAsk>& tradeAsks() {
    static QList<ObjectPanelAsk> list;
    return list;
}

// Stands in for the real panel builders: it notes what the panel was asked for and returns an
// empty widget without a parent, which the caller must take over.
QWidget* recordTradeAsk(const ObjectPanelAsk& ask) {
    tradeAsks().append(ask);
    return new QWidget;
}

// "title | glyph | accent | topic | line kind | line text".
QString shownTrade(const std::optional<IntentAnswer>& card) {
    // No card gives an empty string, which is how the tables below write "none".
    if (!card) return {};
    QString line;
    // A card whose content is not exactly one view line leaves the last part empty, so it cannot
    // equal a row that names a panel.
    if (card->lines.size() == 1) {
        if (const auto* v = std::get_if<InlineViewLine>(&card->lines[0])) line = v->id + QStringLiteral(" | ") + v->title;
    }
    return card->title + QStringLiteral(" | ") + card->glyph + QStringLiteral(" | ") +
           QString::number(card->accent, 16) + QStringLiteral(" | ") + card->topic.value_or(QStringLiteral("-")) +
           QStringLiteral(" | ") + line;
}

}  // namespace

class TstTradingWords final : public QObject {
    Q_OBJECT
    const test::PanelStandIns _panels =
        test::standInPanels({"deals", "skins", "sales", "selling-health", "portfolio", "business", "performance",
                             "steam", "crafts", "summary", "overview", "trade-rounds", "tax-report"},
                            recordTradeAsk);
    LiveFixture _f;
    AppLocalizationsRu _ru;

    // The request is passed on in two forms, as heardOf reads it and as it was typed.
    std::optional<IntentAnswer> rulesOn(const QString& typed) {
        return tradingWordsCard(heardOf(typed), typed, _f.live.get());
    }

    // What the card's panel was handed when built, and the focus it stands under.
    struct Built {
        ObjectPanelAsk ask;
        // Empty when the built widget is not an ObjectFocus, meaning that the panel stands without
        // a focus above it.
        std::optional<QString> focus;
    };
    // Goes one step further than the card: it builds the card's one view and returns what the
    // panel was asked for. A missing card, another number of lines or another number of asks gives
    // nullopt. The single line has to be an InlineViewLine, since std::get throws for another
    // kind.
    std::optional<Built> build(const char* typed) {
        const std::optional<IntentAnswer> card = rulesOn(tw8(typed));
        if (!card || card->lines.size() != 1) return std::nullopt;
        // Cleared right before the build, so the size check below counts this build's asks alone.
        tradeAsks().clear();
        std::unique_ptr<QWidget> view(std::get<InlineViewLine>(card->lines[0]).build());
        if (!view || tradeAsks().size() != 1) return std::nullopt;
        auto* focus = qobject_cast<ObjectFocus*>(view.get());
        // The ask and the focus id are copied out here, because the widget is deleted when the
        // function returns.
        return Built{tradeAsks().front(), focus ? std::optional(focus->id()) : std::nullopt};
    }

private Q_SLOTS:
    void init() {
        // Card titles are expected in Russian even for English and Ukrainian requests, so the
        // language is fixed before each row.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
        // The mode is taken from the fixture's scope, so it is set after fresh().
        _f.scope->scope->get<ChatOnlyMode>().set(true);
        MarketAccount a = liveAccount("a1", true);
        a.label = QStringLiteral("Main");
        MarketAccount b = liveAccount("a2", true);
        b.label = QStringLiteral("Main 2");
        _f.live->setAccounts({a, b}, 0);
        tradeAsks().clear();
    }
    void cleanup() { _f.done(); }

    void asks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("card");  // empty: none
        const auto row = [](const char* typed, const char* card) { QTest::newRow(typed) << tw8(typed) << tw8(card); };
        // Read against shownTrade: the title, the glyph "steam", the accent in hex, "-" for no
        // topic, then the panel's id and the title of its line.
        row("арбитраж через стим", "Арбитраж Steam | steam | ff2ee6f0 | - | steam | Арбитраж через Steam: лис → Steam → Steam → маркет");
        row("лис -> стим", "Арбитраж Steam | steam | ff2ee6f0 | - | steam | Арбитраж через Steam: лис → Steam → Steam → маркет");
        // The words of the first row with "что такое" in front: a question about what the thing is
        // gets no card.
        row("что такое арбитраж через стим", "");
        row("а что такое крафт", "");
        // "залежалось" alone opens the selling health panel further down; with "почему" in front
        // it opens nothing.
        row("почему залежалось", "");
        row("сделки перед ростом", "Сделки: перед ростом | buying | fff2e35c | deals | deals | Сделки: перед ростом");
        row("обмен через tradeit", "Сделки: обмен через Tradeit | buying | fff2e35c | deals | deals | Сделки: обмен через Tradeit");
        row("мои звёздочки", "Избранные сделки | buying | fff2e35c | deals | deals | Избранные сделки");
        // What stands between "take" and "off the sale" becomes the search text, and it shows up
        // in both the card's title and its line.
        row("take ak-47 redline off the sale", "Снять с продажи: ak-47 redline | skins | ff9d7bff | - | skins | Скины: ak-47 redline");
        row("stop selling awp asiimov", "Снять с продажи: awp asiimov | skins | ff9d7bff | - | skins | Скины: awp asiimov");
        row("зніми awp з продажу", "Снять с продажи: awp | skins | ff9d7bff | - | skins | Скины: awp");
        // "sale" is not taken for a skin's name here, so the card gets the general title and shows
        // the skins on sale without a search.
        row("take sale off the market", "Снять с продажи — переключатель скина | skins | ff9d7bff | - | skins | Скины на продаже");
        row("скины на паузе", "Скины на паузе | skins | ff9d7bff | - | skins | Скины на продаже");
        row("продажи за всё время", "Продажи за всё время | balances | ff45e89a | - | sales | Продажи за всё время");
        row("sales this year", "Продажи за год | balances | ff45e89a | - | sales | Продажи за год");
        // The English "sales this year" gets a card and this Russian request gets none, so the two
        // languages are not mirror images.
        row("продажи за год", "");
        // The title names the export, while the line shows the sales panel on its 30 days.
        row("экспорт продаж", "Экспорт продаж в CSV | balances | ff45e89a | - | sales | Продажи за 30 дней");
        row("топ продаж", "Топ по выручке | balances | ff45e89a | - | sales | Продажи за 30 дней");
        row("ценовая власть", "Ценовая власть | analytics | ff2ee6f0 | - | performance | Доходность за 30 дней");
        row("покажи эффективность", "Эффективность | analytics | ff2ee6f0 | - | performance | Доходность за 30 дней");
        row("show analytics", "Аналитика | analytics | ff2ee6f0 | - | sales | Аналитика: продажи за 30 дней и отчёты");
        // The bare word opens nothing, although "show analytics" does.
        row("аналитика", "");
        // A question about price still opens the crafts, unlike "а что такое крафт" above.
        row("сколько стоит крафт", "Крафты | analytics | ff2ee6f0 | - | crafts | Крафты: какие контракты выгодно крафтить");
        row("застрявший товар", "Застрявший товар | skins | ff9d7bff | - | portfolio | Портфель");
        row("залежалось", "Что залежалось | analytics | ff2ee6f0 | - | selling-health | Здоровье продаж");
        row("путь денег", "Путь денег | report | ff5b8cff | - | business | Бизнес за 30 дней");
        row("summary", "Сводка | overview | ff45e89a | - | summary | Сводка: прибыль, холд и тихие потери");
        row("business", "Бизнес | report | ff5b8cff | - | business | Бизнес за 30 дней");
        row("overview", "Обзор | overview | ff45e89a | - | overview | Обзор");
        // With "overview" it is the other way round: the bare word gets a card and "покажи обзор"
        // gets none.
        row("покажи обзор", "");
        row("круги сделок", "Круги сделок | balances | ff45e89a | - | trade-rounds | Круги сделок: прогноз против факта");
        row("налоговый отчёт", "Налоговый отчёт | balances | ff45e89a | - | tax-report | Налоговый отчёт");
    }
    void asks() {
        QFETCH(QString, typed);
        QFETCH(QString, card);
        QCOMPARE(shownTrade(rulesOn(typed)), card);
        // A pattern that failed to compile would match nothing and look like an expected "none",
        // so failures are checked apart from the card.
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }

    // What each object is opened with: kind, the line's settings and the focus above it.
    void openedWith_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("focus");  // empty: none
        // The focus defaults to an empty string, which openedWith() compares with a missing focus.
        const auto row = [](const char* typed, const char* kind, QVariantMap args, const char* focus = "") {
            QTest::newRow(typed) << tw8(typed) << QString::fromLatin1(kind) << args << QString::fromLatin1(focus);
        };
        row("сделки перед ростом", "deals", {{"first", 8}, {"kinds", QStringList{"pump"}}});
        row("мои звёздочки", "deals", {{"first", 8}, {"onlyWatched", true}});
        // A skin that is named is searched for among all skins, so the filter is "all" and the
        // search holds the name.
        row("take ak-47 redline off the sale", "skins", {{"filter", "all"}, {"search", tw8("ak-47 redline")}});
        // The search key is present even when it is empty; maps are compared whole, so leaving it
        // out would fail the row.
        row("скины в локе", "skins", {{"filter", "locked"}, {"search", ""}});
        // Zero days stands for all time, not for an empty period.
        row("продажи за всё время", "sales", {{"days", 0}});
        row("sales this year", "sales", {{"days", 365}});
        // A sales request that names no period gets 30 days.
        row("экспорт продаж", "sales", {{"days", 30}}, "csv");
        row("прибыль по аккаунтам", "sales", {{"days", 30}}, "sales-accounts");
        row("бенчмарк", "selling-health", {{"tab", "benchmark"}});
        row("тепловая карта", "selling-health", {{"tab", "heatmap"}});
        row("застрявший товар", "portfolio", {}, "portfolio-stuck");
        row("путь денег", "business", {}, "biz-flow");
        // The same panel as for "путь денег", but without a focus, since no fold was named.
        row("business", "business", {});
        row("ценовая власть", "performance", {}, "perf-power");
    }
    void openedWith() {
        QFETCH(QString, typed);
        QFETCH(QString, kind);
        QFETCH(QVariantMap, args);
        QFETCH(QString, focus);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        const std::optional<Built> built = build(typed.toUtf8().constData());
        // A failed QVERIFY leaves the slot, so the optional is not dereferenced when it is empty.
        QVERIFY(built);
        QCOMPARE(built->ask.kind, kind);
        QCOMPARE(built->ask.args, args);
        QCOMPARE(built->focus.value_or(QString()), focus);
    }

    // An ask carries its settings as a typed record as well as a map. The record has to agree with
    // the request: 0 days for all time, the tab "stale", and the words to search for.
    void typedRecords() {
        const std::optional<Built> sales = build("продажи за всё время");
        QVERIFY(sales && sales->ask.recordAs<SalesPanelArgs>());
        QCOMPARE(sales->ask.recordAs<SalesPanelArgs>()->days, 0);
        const std::optional<Built> stale = build("залежалось");
        QVERIFY(stale && stale->ask.recordAs<SellingHealthPanelArgs>());
        QCOMPARE(stale->ask.recordAs<SellingHealthPanelArgs>()->tab, QStringLiteral("stale"));
        const std::optional<Built> skins = build("stop selling awp asiimov");
        QVERIFY(skins && skins->ask.recordAs<SkinsPanelArgs>());
        QCOMPARE(skins->ask.recordAs<SkinsPanelArgs>()->search, QStringLiteral("awp asiimov"));
    }

    // The asks are in the order they are tried; an earlier one wins a request both read.
    void orderOfAsks() {
        const std::vector<TradingAsk>& asks = tradingAsks();
        // The count and the positions below are pinned, so adding, removing or moving an ask means
        // updating them. The stuck goods at 18 are tried well before the stale ones at 34, and the
        // general analytics ask comes last.
        QCOMPARE(int(asks.size()), 41);
        QCOMPARE(asks.front().focus, QStringLiteral("steam"));
        QCOMPARE(asks[18].focus, QStringLiteral("portfolio-stuck"));
        QCOMPARE(asks[34].focus, QStringLiteral("stale"));
        QCOMPARE(asks.back().focus, QStringLiteral("analytics"));
        // The focus is printed on failure, so it tells which ask has the broken pattern.
        for (const TradingAsk& a : asks) QVERIFY2(a.pattern.isValid(), qPrintable(a.focus));
    }

    // The asks compile once for the run.
    void compiledOnce() {
        // The warm-up comes before the count; otherwise the first request could add the patterns
        // and fail the comparison.
        warmTradingWords();
        const int compiled = Patterns::cacheSize();
        // "продажи за год" gets no card, so a request that misses is covered along with those that
        // hit.
        for (const char* typed : {"арбитраж через стим", "залежалось", "продажи за год", "take x off the sale"})
            (void)rulesOn(tw8(typed));
        QCOMPARE(Patterns::cacheSize(), compiled);
    }

    void badInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("81 characters") << QString(81, QLatin1Char('z'));
        QTest::newRow("emoji") << tw8("💰🔥💰");
        // The word for Steam is there, but after half of a surrogate pair; no card is expected and
        // no pattern may fail.
        QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) + tw8(" стим");
        QTest::newRow("empty") << QString();
        // The request opens like a take-off but goes on for 5000 letters and never reaches "off".
        QTest::newRow("long take-off") << tw8("take ") + QString(5000, QLatin1Char('x'));
    }
    void badInput() {
        QFETCH(QString, typed);
        QCOMPARE(shownTrade(rulesOn(typed)), QString());
        QCOMPARE(Patterns::failedTexts(), QStringList());
    }
};

QUANDREL_TEST(TstTradingWords);
#include "tst_trading_words.moc"
