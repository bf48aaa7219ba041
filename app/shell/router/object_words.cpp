/*
 * Answers short typed phrases with a card that shows the object or section they name.
 * pieceWordsIntent looks for a piece of one account, then for pieces that need no account, then
 * for a numbered proposal or task; objectWordsIntent handles actions and whole sections. Both
 * return nothing without an opener context or a match, and the first match wins, so the order of
 * tables and tests is part of the behaviour. They share one rule table, built once, and a cache of
 * account label patterns; warmObjectWords fills both early.
 */
#include "shell/router/object_words.h"

#include <QRegularExpression>
#include <array>

#include "l10n/object_words_texts.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/cards/section_card.h"
#include "shell/cards/steam_view.h"
#include "shell/core/chat_only_mode.h"
#include "shell/core/object_panel_args.h"
#include "shell/live/shell_live.h"
#include "theme/object_style.h"
#include "utils/patterns.h"

namespace quandrel {

// Helpers of this file alone; named apart from the trading words' so both fit one batch.
namespace objectWordsRules {
namespace {

namespace owt = objectWordsTexts;
using owt::ow;

// The optional verb brings two capturing groups. Patterns that start with it count their own
// groups from 3, and the proposal and task numbers are read by such an index.
const QString kShowVerbs = QStringLiteral(R"(^((покажи|открой|show|open|відкрий)\s+)?)");
// Also lets a possessive stand before the words, as in "мои результаты"; only one verb or
// possessive is taken.
const QString kMyVerbs = QStringLiteral(R"(^((покажи|открой|show|open|відкрий|мои|мой|моя|my|мої|мій)\s+)?)");
// Closes a pattern at the end of the text, so a phrase with further words does not match. Blanks
// and closing marks are allowed.
const QString kEnd = QStringLiteral(R"(\s*[?!.]*$)");

QRegularExpression words(const QString& text) { return rx(text, true); }

using PieceLine = InlineViewLine (*)(ShellLive*, const AppContext&, const QString&, const QString&);
using SingleLine = InlineViewLine (*)(ShellLive*, const AppContext&);

// Gives the steamView call the PieceLine signature, so that it can stand in the piece table.
InlineViewLine steamLine(ShellLive* live, const AppContext& c, const QString& id, const QString& label) {
    return steamView(live, c, id, label);
}

// One kind of object that belongs to an account. The table lives for the whole run and holds bare
// pointers for titles and glyph, so these must point to strings that live as long.
struct AccountPiece {
    QRegularExpression named;  // the words, then the account's name
    QRegularExpression bare;   // the words alone (the piece that needs no name)
    bool needsName = true;
    // The card's title is this text, the account's label and titleAfter joined, with no blank
    // added between them.
    const char* titleBefore;
    const char* titleAfter;
    PieceLine line;
    const char* glyph;
    QRgb colour;
};

struct SinglePiece {
    QRegularExpression pattern;
    // When set, the piece is skipped unless the caller's sections include "team".
    bool needsTeam = false;
    const char* title;
    SingleLine line;
    const char* glyph;
    QRgb colour;
};

struct SectionWords {
    // Both the section id given to sectionCard and, for "team" and "admin", the id looked up among
    // the offered sections.
    const char* key;
    QRegularExpression pattern;
};

// Built once for the run.
struct Rules {
    QRegularExpression addAccount;
    QRegularExpression connectSteam;
    QRegularExpression transfers;
    QRegularExpression support;
    QRegularExpression password;
    std::vector<SectionWords> sections;
    // The Steam piece must stay first: the onlySteam answer takes pieces.front().
    std::vector<AccountPiece> pieces;
    QRegularExpression onlySteam;
    std::vector<SinglePiece> singles;
    QRegularExpression proposal;
    QRegularExpression task;
    QRegularExpression trailing;
};

AccountPiece accountPiece(const QString& w, bool needsName, const char* before, const char* after, PieceLine line,
                          const char* glyph, QRgb colour) {
    AccountPiece p;
    // Has no end anchor. The match stops after the blanks before the name, and pieceWordsIntent
    // compares what is left with the account's label. A linking word such as "аккаунта" or "for"
    // may stand in between.
    p.named = words(kShowVerbs + w + QStringLiteral(R"((\s+(аккаунта|акка|на|у|для|of|for|акаунта))?\s+)"));
    // Left unset for pieces that need a name. An unset QRegularExpression has an empty pattern,
    // which matches any text, so needsName has to be tested before bare is used.
    if (!needsName) p.bare = words(kMyVerbs + w + kEnd);
    p.needsName = needsName;
    p.titleBefore = before;
    p.titleAfter = after;
    p.line = line;
    p.glyph = glyph;
    p.colour = colour;
    return p;
}

// The words go between the verb prefix and kEnd as they are. If w has alternatives, it must
// bracket them itself, or "|" would split the whole pattern and part it from its anchors.
SinglePiece single(const char* w, bool needsTeam, const char* title, SingleLine line, const char* glyph, QRgb colour) {
    return SinglePiece{words(kMyVerbs + QString::fromUtf8(w) + kEnd), needsTeam, title, line, glyph, colour};
}

Rules buildRules() {
    Rules r;
    // One free word may stand between verb and object, so "добавить новый аккаунт" fits. A bare
    // "аккаунт" does not, as the Russian forms need a verb or "новый".
    r.addAccount = words(QStringLiteral(
        R"(^((как\s+)?(добав|подключ|привяж)\p{L}*\s+(\p{L}+\s+)?(аккаунт|акк|маркет)\p{L}*|add\s+(an?\s+|new\s+|my\s+)?(market\s+)?account|(додати|додай|підключити)\s+(\p{L}+\s+)?акаунт\p{L}*|новый\s+аккаунт)\s*[?!.]*$)"));
    // The Steam word must come last. "подключить аккаунт стим" fits here, while "подключить стим
    // аккаунт" ends in the account word and is taken by addAccount.
    r.connectSteam = words(QStringLiteral(
        R"(^((как\s+)?(подключ|импорт|загруз|добав|привяж)\p{L}*\s+(\p{L}+\s+)?(стим|steam|mafile|мафайл|\.mafile|steam guard|гуард|guard)\p{L}*|connect\s+steam|import\s+(a\s+)?\.?mafile|(підключити|імпорт\p{L}*)\s+(стім|steam|mafile))\s*[?!.]*$)"));
    r.transfers = words(QStringLiteral(
        R"(^((перевод\p{L}*|перевести\s+деньги|transfers?|transfer\s+money|переказ\p{L}*)(\s+(между|between|між)\s+(\p{L}+\s+)?(аккаунт|account|акаунт)\p{L}*)?)\s*[?!.]*$)"));
    // Here "|" stands at the top level, so each alternative carries its own start and end anchors;
    // a new one must bring both.
    r.support = words(QStringLiteral(
        R"(^((написать|обратиться|связаться)\s+(в|с)\s+)?(тех)?поддержк\p{L}*\s*[?!.]*$|^(contact\s+)?support\s*[?!.]*$|^(help\s*desk)\s*[?!.]*$|^(написати\s+в\s+)?підтримк\p{L}*\s*[?!.]*$)"));
    // Changing the password and signing out share one pattern because both lead to the same
    // settings card.
    r.password = words(QStringLiteral(
        R"(^((сменить|поменять|изменить)\s+пароль|change\s+(my\s+)?password|змінити\s+пароль|выйти\s+на\s+всех\s+устройствах|выйти\s+везде|log\s*out\s+everywhere|sign\s+out\s+everywhere|вийти\s+на\s+всіх\s+пристроях|выйти\s+из\s+аккаунта|log\s*out|sign\s*out|вийти\s+з\s+акаунта)\s*[?!.]*$)"));

    // Rows are tried from the top and the first match wins. Alternatives are written without outer
    // brackets, since the loop below adds them.
    const std::pair<const char*, const char*> sectionTable[] = {
        {"balances", R"(balances?|баланс\p{L}*)"},
        {"withdraw", R"(withdraw(al)?|вивести|виведення|вивід)"},
        {"deposits",
         R"(deposits?|top[- ]?ups?|поповнення|пополнения(\s+и\s+курс)?|выписк\p{L}*\s+банка|bank\s+statement|cost\s+report)"},
        {"fee", R"((my\s+)?service\s+fee|моя\s+комиссия|комиссия\s+сервиса|комісія(\s+сервісу)?|моя\s+комісія)"},
        {"notifications", R"(notifications?|сповіщення|уведомления|что\s+бот\s+(мне\s+)?писал)"},
        {"messages", R"(messages?|повідомлення|сообщения|переписка|чаты?)"},
        {"guide", R"(guide|manual|instructions?|інструкція|посібник|инструкция)"},
        {"vpn", R"(vpn|впн|zodorov)"},
        {"team", R"(team|rivud|фарну|команда)"},
        {"admin", R"(users|користувачі|пользователи)"},
        {"markets", R"(markets?|sites?|маркети|сайти|маркеты|сайты\s+площадок)"},
        {"settings", R"(settings|preferences|налаштування|настройки)"},
        {"health", R"(warnings|attention|увага|внимание)"},
        {"accounts", R"(accounts?|акаунти|аккаунты)"},
    };
    for (const auto& [key, w] : sectionTable) {
        // The brackets around w keep its "|" inside the phrase. "покажи мені" stands after
        // "покажи" in the prefix but is still reached, because the engine goes back when "мені"
        // does not fit the section words.
        r.sections.push_back(SectionWords{
            key, words(QStringLiteral(R"(^((покажи|открой|show|open|відкрий|покажи мені|my|мои|мої)\s+)?()") +
                       QString::fromUtf8(w) + QStringLiteral(")") + kEnd)});
    }

    // Short words such as "guard" or "подтверждения" are allowed here because a name has to follow
    // them; onlySteam, which works without a name, is stricter.
    r.pieces.push_back(accountPiece(
        QStringLiteral(
            R"((стим|steam|steam\s*guard|стим\s*гуард|гуард|guard|код\s+(стим|steam|гуард|guard)\p{L}*(\s+guard)?|подтверждени\p{L}*(\s+(стим|steam|обмен\p{L}*))?|steam\s+confirmations?|confirmations?|підтвердження(\s+steam)?|мафайл|mafile|\.mafile|войти\s+в\s+(стим|steam)(\s+заново)?|увійти\s+в\s+steam(\s+знову)?|re-?login\s+steam))"),
        true, owt::kSteamBefore, "", steamLine, "accounts", objtone::accent));
    r.pieces.push_back(accountPiece(QStringLiteral(R"((ключи(\s+площадок)?|api[- ]?ключи|api\s+keys|keys|ключі))"), true,
                                    owt::kKeysBefore, "", keysView, "accounts", objtone::accent));
    // The one piece with needsName false: "платёжный пароль" is understood without an account, and
    // the account is then worked out by pieceWordsIntent.
    r.pieces.push_back(accountPiece(
        QStringLiteral(R"((плат[её]жн\p{L}*\s+парол\p{L}*|pay(ment)?\s+password|платіжн\p{L}*\s+парол\p{L}*))"), false,
        owt::kPayPasswordBefore, "", payPasswordView, "accounts", objtone::warning));
    r.pieces.push_back(accountPiece(
        QStringLiteral(R"((инвентар\p{L}*|предмет\p{L}*|inventory|items|інвентар\p{L}*|предмети))"), true,
        owt::kInventoryBefore, "", inventoryView, "skins", objtone::violet));
    r.pieces.push_back(accountPiece(
        QStringLiteral(R"((журнал(\s+аккаунта)?|логи|logs?|account\s+log|журнал\s+акаунта))"), true, owt::kLogBefore,
        "", accountLogView, "accounts", objtone::grey));
    // The one piece with text after the label, so its title closes what the text before the label
    // opened.
    r.pieces.push_back(accountPiece(QStringLiteral(R"((аккаунт|акк|account|акаунт))"), true, owt::kAccountBefore,
                                    owt::kQuoteAfter, accountView, "accounts", objtone::accent));

    // Used when there is just one account and no name was given. The phrase must be clearly about
    // Steam codes or confirmations: "steam guard" fits, but plain "steam" or "подтверждения" does
    // not.
    r.onlySteam = words(
        kMyVerbs +
        QStringLiteral(
            R"((steam\s*guard|код\s+(стим|steam|гуард|guard)\p{L}*(\s+guard)?|подтверждени\p{L}*\s+(стим|steam|обмен\p{L}*)|steam\s+confirmations?|підтвердження\s+steam))") +
        kEnd);

    // Objects that need no account name. Patterns cover the whole phrase and are tried in this
    // order, so a new row with words that an earlier row accepts would never be reached. The three
    // team rows at the end pass true for needsTeam.
    r.singles = {
        single(R"((журнал\s+действий|кто\s+что\s+делал(\s+с\s+(моими\s+)?аккаунтами)?|activity(\s+log)?|who\s+did\s+what|журнал\s+дій))",
               false, owt::kActivity, activityView, "accounts", objtone::grey),
        single(R"((соавтор\p{L}*|совладел\p{L}*|co-?authors?|collaborators?|співавтор\p{L}*))", false,
               owt::kCollaborators, collaboratorsView, "accounts", objtone::accent),
        single(R"((ч[её]рн\p{L}*\s+список(\s+покупател\p{L}*)?|(buyer\s+)?blacklist|чорн\p{L}*\s+список(\s+покупц\p{L}*)?))",
               false, owt::kBlacklist, blacklistView, "accounts", objtone::danger),
        single(R"(((собирать|собрать|сбор)\s+(деньг\p{L}*|денег)\s+на\s+один\s+аккаунт|консолидаци\p{L}*|consolidat\p{L}*(\s+balances)?|зібрати\s+гроші\s+на\s+один\s+акаунт))",
               false, owt::kConsolidation, consolidationView, "balances", objtone::warning),
        single(R"((лимит\p{L}*\s+риск\p{L}*|risk\s+limit|ліміт\s+ризику))", false, owt::kRiskLimit, riskLimitView,
               "settings", objtone::warning),
        // «настройки безопасности» and «security settings» name this piece, not the settings as a whole.
        single(R"(((настройк\p{L}*|settings|налаштування)\s+)?(безопасност\p{L}*|security|безпек\p{L}*|второй\s+фактор|двухфакторн\p{L}*(\s+\p{L}+)?|двухфакторк\p{L}*|2fa|two[- ]factor(\s+auth\p{L}*)?|коды\s+восстановления|recovery\s+codes|подтвердить\s+почту|двофакторн\p{L}*(\s+\p{L}+)?)(\s+(settings|настройк\p{L}*|налаштування))?)",
               false, owt::kSecurity, securityView, "settings", objtone::accent),
        single(R"((мои\s+результаты|результаты|my\s+results|мої\s+результати|цель\s+на\s+месяц|monthly\s+goal|режим\s+отпуск\p{L}*|отпуск|vacation|відпустк\p{L}*))",
               false, owt::kMyResults, myResultsView, "report", objtone::positive),
        single(R"((подключение\s+по\s+шагам|мастер\s+(подключения|настройки)|setup(\s+wizard)?|onboarding|налаштування\s+крок\s+за\s+кроком|что\s+осталось\s+(настроить|подключить)))",
               false, owt::kSetup, setupView, "accounts", objtone::accent),
        single(R"((начать\s+со\s+(стим|steam)\p{L}*|steam\s+first|новый\s+аккаунт\s+(стим|steam)\p{L}*|new\s+steam\s+account|почати\s+(зі|з)\s+steam|новий\s+акаунт\s+steam))",
               false, owt::kSteamFirst, steamFirstView, "accounts", objtone::accent),
        single(R"((круги\s+сделок|прогноз\s+против\s+факта|trade\s+rounds|forecast\s+vs\.?\s+actual|кола\s+угод))", false,
               owt::kTradeRounds, tradeRoundsView, "analytics", objtone::accent),
        single(R"((налогов\p{L}*\s+отч[её]т|налоги|tax\s+report|taxes|податков\p{L}*\s+звіт|отч[её]т\s+для\s+бухгалтера))",
               false, owt::kTaxReport, taxReportView, "report", objtone::positive),
        single(R"((доска\s+задач|канбан|kanban|task\s+board|team\s+board|дошка\s+задач))", true, owt::kTeamBoard,
               teamBoardView, "team", objtone::warning),
        single(R"((лента\s+(«?фарны»?|команды)|team\s+feed|стрічка(\s+команди)?))", true, owt::kTeamFeed, teamFeedView,
               "team", objtone::warning),
        single(R"((люди\s+(«?фарны»?|команды)|team\s+people|люди\s+команди))", true, owt::kTeamPeople, teamPeopleView,
               "team", objtone::warning),
    };

    // The number is group 5: two groups from kShowVerbs, then the noun, the optional sign and the
    // digits. A new capturing group before the digits would shift it and break captured(5) in
    // pieceWordsIntent.
    r.proposal = words(kShowVerbs +
                       QStringLiteral(R"((предложени\p{L}*|proposal|pull\s+request|pr|пр|пропозиці\p{L}*)\s*(№|#)?\s*(\d{1,6}))") +
                       kEnd);
    // Keeps the same group order as the proposal: "покажи задачу №12" gives 12 in group 5.
    r.task = words(kShowVerbs + QStringLiteral(R"((задач\p{L}*|task|issue)\s*(№|#)?\s*(\d{1,6}))") + kEnd);
    // Strips closing marks and blanks from the name, so "main?" can equal the label "main".
    r.trailing = rx(QStringLiteral(R"([?!.\s]+$)"));
    return r;
}

const Rules& rules() {
    // A local static is built by the first caller, and C++ makes other threads wait until it is
    // ready.
    static const Rules built = buildRules();
    return built;
}

// The whole-word patterns of one set of labels, kept until the set changes.
struct LabelPatterns {
    // Serves as the cache key too: a renamed, added, removed or reordered account changes the list
    // and causes a rebuild.
    QStringList labels;  // lower-cased and trimmed, in the accounts' order
    QList<QRegularExpression> patterns;
};

// Returns a reference to one shared cache, which a call with other labels rewrites. Callers must
// stay on one thread and not hold the reference across such a call.
const LabelPatterns& labelPatterns(const std::vector<MarketAccount>& accounts) {
    static LabelPatterns kept;
    static bool built = false;
    QStringList labels;
    labels.reserve(int(accounts.size()));
    // The labels are gathered on each call for the comparison; what the cache saves is building
    // the patterns again.
    for (const MarketAccount& a : accounts) labels << a.label.toLower().trimmed();
    if (built && labels == kept.labels) return kept;
    built = true;
    kept.labels = labels;
    kept.patterns.clear();
    for (const QString& label : labels) {
        // An empty label still gets an entry, so that patterns, labels and accounts keep the same
        // index. For the others, letters, digits, "_" and "-" count as part of a word: "main" is
        // not found in "domain" or "main-2". Escaping makes a dot or bracket in a label match
        // literally.
        kept.patterns << (label.isEmpty() ? QRegularExpression()
                                          : rx(QStringLiteral(R"((?:^|[^\p{L}\p{N}_-]))") + escapedPattern(label) +
                                               QStringLiteral(R"((?![\p{L}\p{N}_-]))")));
    }
    return kept;
}

bool offered(const QList<ShellApp>& sections, const char* id) {
    const QString wanted = QString::fromUtf8(id);
    for (const ShellApp& s : sections)
        if (s.id == wanted) return true;
    return false;
}

// The result is a reference, so without a live object it has to point at something lasting, here a
// static empty list.
const std::vector<MarketAccount>& accountsOf(ShellLive* live) {
    static const std::vector<MarketAccount> none;
    return live ? live->accounts : none;
}

// The card whose one line embeds the object.
IntentAnswer objectCard(const QString& title, const QString& glyph, QRgb colour, InlineViewLine line) {
    IntentAnswer card = figuresCard(glyph, colour, title);
    card.lines.append(std::move(line));
    return card;
}

// The view gets the account's id and label, while the title uses the label alone.
IntentAnswer pieceCard(const AccountPiece& piece, const MarketAccount& account, ShellLive* live,
                       const AppContext& context) {
    return objectCard(ow(piece.titleBefore) + account.label + ow(piece.titleAfter), QString::fromUtf8(piece.glyph),
                      piece.colour, piece.line(live, context, account.id, account.label));
}

}  // namespace
}  // namespace objectWordsRules

// Returns a copy of the account, so the result does not depend on the list staying unchanged.
// Labels are stored in lower case, and the text is lowered to match them.
std::optional<MarketAccount> accountNamedIn(const QString& text, const std::vector<MarketAccount>& accounts) {
    const objectWordsRules::LabelPatterns& set = objectWordsRules::labelPatterns(accounts);
    const QString lowered = matchableText(text.toLower());
    std::optional<MarketAccount> best;
    int bestLength = -1;
    for (int i = 0; i < set.labels.size() && i < int(accounts.size()); ++i) {
        const QString& label = set.labels[i];
        if (label.isEmpty()) continue;
        if (!patternHits(set.patterns[i], lowered)) continue;
        // The longest label wins: with accounts "main" and "main 2", the text "ключи main 2" hits
        // both and gives the second. Of two equally long labels the earlier account stays.
        if (!best || bestLength < label.size()) {
            best = accounts[std::size_t(i)];
            bestLength = int(label.size());
        }
    }
    return best;
}

// Tries the table of account pieces first, then the Steam phrases for a sole account, the pieces
// without an account, and last the numbered team objects.
std::optional<IntentAnswer> pieceWordsIntent(const QString& text, ShellLive* live, const QList<ShellApp>& sections) {
    using namespace objectWordsRules;
    const std::optional<AppContext> context = openerContext();
    if (!context) return std::nullopt;
    const Rules& r = rules();
    const QString said = matchableText(text);
    const std::vector<MarketAccount>& accounts = accountsOf(live);
    const std::optional<MarketAccount> named = accountNamedIn(said, accounts);
    // With a single account there is nothing to choose, so phrases without a name can refer to it.
    const std::optional<MarketAccount> only =
        accounts.size() == 1 ? std::optional<MarketAccount>(accounts.front()) : std::nullopt;

    for (const AccountPiece& piece : r.pieces) {
        if (named) {
            const QRegularExpressionMatch m = piece.named.match(said);
            if (m.hasMatch() && m.capturedStart() == 0) {
                // What follows the piece's words must be the name itself. For "ключи main?" the
                // rest is "main?", which becomes "main" and equals the label; "ключи main за май"
                // leaves too much and is refused.
                QString rest = said.mid(m.capturedEnd());
                rest.remove(r.trailing);
                rest = rest.trimmed().toLower();
                const QString label = named->label.toLower().trimmed();
                // Up to two more characters may follow the label, so "main»" still fits, while
                // "main report" does not.
                if (rest == label || (rest.startsWith(label) && rest.size() <= label.size() + 2))
                    return pieceCard(piece, *named, live, *context);
            }
        }
        // needsName is tested first because bare is unset for the other pieces.
        if (!piece.needsName && patternHits(piece.bare, said)) {
            const std::optional<MarketAccount> target = only ? only : named;
            if (target) return pieceCard(piece, *target, live, *context);
            // Several accounts and no name: the accounts section is shown under a title that asks
            // to pick one. With no accounts the search goes on to the rules below.
            if (!accounts.empty()) {
                SectionCardOptions options;
                options.title = objectWordsTexts::ow(objectWordsTexts::kPickAccount);
                return sectionCard(QStringLiteral("accounts"), live, std::move(options));
            }
        }
    }

    // Comes after the loop, so a phrase that names the account is answered there first. The front
    // piece is the Steam one.
    if (only && patternHits(r.onlySteam, said)) return pieceCard(r.pieces.front(), *only, live, *context);

    const bool team = offered(sections, "team");
    for (const SinglePiece& piece : r.singles) {
        // Without the team section these rows are passed over, and the phrase may still fit a
        // later rule.
        if (piece.needsTeam && !team) continue;
        if (!patternHits(piece.pattern, said)) continue;
        return objectCard(objectWordsTexts::ow(piece.title), QString::fromUtf8(piece.glyph), piece.colour,
                          piece.line(live, *context));
    }

    // Proposals and tasks belong to the team section, so their numbers are not even looked for
    // when it is not offered.
    if (team) {
        namespace owt = objectWordsTexts;
        if (const QRegularExpressionMatch m = r.proposal.match(said); m.hasMatch()) {
            // The pattern allows one to six digits, so the conversion cannot fail or overflow.
            const qint64 n = m.captured(5).toLongLong();
            return objectCard(owt::ow(owt::kProposalBefore) + QString::number(n), QStringLiteral("team"),
                              objtone::warning, teamProposalView(live, *context, n));
        }
        if (const QRegularExpressionMatch m = r.task.match(said); m.hasMatch()) {
            const qint64 n = m.captured(5).toLongLong();
            return objectCard(owt::ow(owt::kTaskBefore) + QString::number(n), QStringLiteral("team"), objtone::warning,
                              teamTaskView(live, *context, n));
        }
    }
    return std::nullopt;
}

std::optional<IntentAnswer> objectWordsIntent(const QString& heard, ShellLive* live, const QList<ShellApp>& sections) {
    using namespace objectWordsRules;
    namespace owt = objectWordsTexts;
    // Works only in chat-only mode. The length is checked before any pattern runs, so a long
    // message costs no matching here.
    if (!routerChatOnly() || heard.size() > kObjectWordsLimit) return std::nullopt;
    const std::optional<AppContext> context = openerContext();
    if (!context) return std::nullopt;
    const Rules& r = rules();
    const QString said = matchableText(heard);

    // Actions are tested before sections, since they name a step to take: "добавить аккаунт" opens
    // the accounts panel with its "adding" flag set, while "аккаунты" falls through to the plain
    // section card.
    if (patternHits(r.addAccount, said)) {
        // One word serves as the object's kind and as the glyph of both card and line.
        const QString kind = QStringLiteral("accounts");
        return objectCard(owt::ow(owt::kAddAccountTitle), kind, objtone::accent,
                          objectLine(kind, owt::ow(owt::kAccounts), kind, QColor::fromRgba(objtone::accent),
                                     objectPanelOf(kind, live, *context, {}, {{QStringLiteral("adding"), true}}),
                                     owt::ow(owt::kAddAccountText)));
    }
    if (patternHits(r.connectSteam, said)) {
        SectionCardOptions options;
        options.title = owt::ow(owt::kConnectSteamTitle);
        return sectionCard(QStringLiteral("accounts"), live, std::move(options));
    }
    if (patternHits(r.transfers, said)) {
        const QString glyph = QStringLiteral("balances");
        // Here kind and glyph differ: the panel is "money", drawn with the "balances" glyph and
        // opened with default MoneyPanelArgs.
        return objectCard(owt::ow(owt::kTransferTitle), glyph, objtone::warning,
                          objectLine(QStringLiteral("money"), owt::ow(owt::kBalances), glyph,
                                     QColor::fromRgba(objtone::warning),
                                     objectPanelIn(QStringLiteral("money"), glyph, live, *context, MoneyPanelArgs{}),
                                     owt::ow(owt::kBalancesText)));
    }
    if (patternHits(r.support, said)) {
        const QString kind = QStringLiteral("support");
        const QString glyph = QStringLiteral("messages");
        return objectCard(owt::ow(owt::kSupport), glyph, objtone::violet,
                          objectLine(kind, owt::ow(owt::kSupport), glyph, QColor::fromRgba(objtone::violet),
                                     objectPanelOf(kind, live, *context), owt::ow(owt::kSupportText)));
    }
    // There is no section of its own for this, so the settings card is shown under the security
    // title.
    if (patternHits(r.password, said)) {
        SectionCardOptions options;
        options.title = owt::ow(owt::kSecurityTitle);
        return sectionCard(QStringLiteral("settings"), live, std::move(options));
    }
    for (const SectionWords& s : r.sections) {
        // Only these two sections depend on what the caller offers; the others are answered
        // without looking at the list. qstrcmp compares the characters, where == would compare
        // addresses.
        const bool needsOffer = qstrcmp(s.key, "team") == 0 || qstrcmp(s.key, "admin") == 0;
        // Goes on to the next row instead of returning, so an unoffered section gives no card and
        // the phrase can end with no answer.
        if (needsOffer && !offered(sections, s.key)) continue;
        if (patternHits(s.pattern, said)) return sectionCard(QString::fromUtf8(s.key), live);
    }
    return std::nullopt;
}

// Builds the rule table and the label patterns ahead of the first phrase, which would otherwise
// wait for them. A null live object is allowed and prepares an empty label set; later account
// changes are picked up by labelPatterns itself.
void warmObjectWords(ShellLive* live) {
    (void)objectWordsRules::rules();
    (void)objectWordsRules::labelPatterns(objectWordsRules::accountsOf(live));
}

}  // namespace quandrel
