#pragma once
// What the rule families of the chain share: the run's readings, which a rule writes for the
// rules after it, and the small card pieces every family uses. Only the chain's files include it.
#include <QList>
#include <QRegularExpression>
#include <QRgb>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "models/market_account.h"
#include "shell/cards/intent_answer.h"
#include "shell/words/item_quality.h"
#include "shell/router/rule_chain.h"
#include "shell/router/section_names.h"
#include "shell/core/shell_app.h"
#include "shell/words/skin_catalog.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

namespace quandrel::chain {

inline bool matches(const QRegularExpression& re, const QString& text) { return patternHits(re, text); }
// Through the word-boundary cache.
inline bool hitRx(const QString& pattern, const QString& text) { return matches(rx(pattern), text); }

// What the rules read once per run and share with the rules after them.
struct ChainRun final {
    QString heard;
    QString raw;
    QString rawLower;
    ShellLive* live = nullptr;
    const QList<ShellApp>* sections = nullptr;
    QList<SectionEntry> sectionRecords;  // what the section rules read names from

    // rules 4 and 14
    bool refusal = false;
    ItemQuality quality;
    bool explainQuestion = false;
    bool showVerb = false;
    bool statTrakSearch = false;
    bool skinSearch = false;

    // rule 36
    std::optional<SkinMatch> skin;
    bool profitWords = false;
    bool earnedWords = false;
    bool buyAdvice = false;

    // rule 39: kept for rules 62 and 64
    std::optional<QString> namedSection;

    // rule 50
    bool losses = false;
    bool sales = false;
    // rule 52's fork: the user's own trade (sales when `sales`, else rules 55 to 66) or a deal search
    enum class Fork { unread, ownTrade, deals };
    Fork fork = Fork::unread;

    // rule 60: kept for the rest of the chain
    std::optional<MarketAccount> account;

    [[nodiscard]] bool hasSection(SectionKey key) const {
        const QString id = sectionId(key);
        return std::any_of(sections->begin(), sections->end(), [&id](const ShellApp& s) { return s.id == id; });
    }
    // Whether rule 39 heard this section named.
    [[nodiscard]] bool named(SectionKey key) const { return namedSection && sectionKeyOf(*namedSection) == key; }
};

using Rule = std::function<std::optional<IntentAnswer>(ChainRun&)>;
using RuleTable = std::array<Rule, kChainLength>;

inline std::optional<IntentAnswer> nothing(ChainRun&) { return std::nullopt; }

// The card that only opens a section.
inline IntentAnswer opensSection(const QString& id, AnswerBasis basis = AnswerBasis::figures) {
    IntentAnswer a;
    a.section = id;
    a.glyph = QStringLiteral("overview");
    a.accent = tone::cyan;
    a.basis = basis;
    return a;
}

inline IntentStep actionStep(const QString& label, StepAction action) {
    IntentStep s;
    s.label = label;
    s.action = std::move(action);
    return s;
}

// Rule 36's readings of the heard text.
[[nodiscard]] bool profitWordsIn(const QString& heard);
[[nodiscard]] bool earnedWordsIn(const QString& heard);
// Whether the ask wants advice on what to buy rather than asks about the user's own trade.
[[nodiscard]] bool wantsBuyAdvice(const QString& heard);

// Rule 48's reading: none when the ask is no withdrawal, else the sum it names (may be none).
[[nodiscard]] std::optional<std::optional<double>> withdrawalIn(const QString& heard);

// The chain's card with the number of the rule that gave it, for tests and tracing.
struct ChainAnswer final {
    IntentAnswer card;
    int rule = kChainLength;
};
[[nodiscard]] ChainAnswer runChain(const QString& heard, const QString& raw, ShellLive* live,
                                   const QList<ShellApp>& sections);

// Each family puts its rules at index n - 1 for rule n.
void fillTalkRules(RuleTable& table);     // 21 to 38
void fillControlRules(RuleTable& table);  // 39 to 49
void fillTradeRules(RuleTable& table);    // 50 to 54
void fillOwnRules(RuleTable& table);      // 55 to 66

}  // namespace quandrel::chain
