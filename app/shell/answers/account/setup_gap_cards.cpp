/*
 * Turns setup gaps into cards that tell what is missing and how to fix it. A list of gaps becomes
 * an "all set" card, the card of the single gap, or an overview whose buttons open the single
 * cards. Each single card gets its text and buttons from one long choice on the gap's code, and
 * the short names and the input fields are chosen by the same codes, so these three places must be
 * kept in step. Required gaps come first and cannot be postponed; the others get a button that
 * hides them for a while.
 */
#include <QSet>
#include <algorithm>
#include <utility>

#include "l10n/setup_texts.h"
#include "platform/state_scope.h"
#include "services/setup_gap_hides.h"
#include "shell/answers/account/setup_card_parts.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/live/shell_live.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace gx = setupTexts;
using gx::setupText;
using namespace setupParts;

// The accent of the overview and of single gaps that are not optional; kGapInfo is for the
// remaining single gaps.
constexpr QRgb kGapAttention = 0xFFF2E35C;
constexpr QRgb kGapInfo = 0xFF2EE6F0;
constexpr QRgb kGapAllWell = 0xFF45E89A;
// The overview describes at most six gaps but gives buttons to five, so a sixth one appears as a
// line without a button.
constexpr int kShownGaps = 6;
constexpr int kGapButtons = 5;

// The emptiness test is needed because text[0] on an empty string is out of range.
QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Translates the gap's cost code into words. A code that is not in the table falls back to the
// gap's own message, so a new code still gives some text.
QString gapCostWords(const SetupGap& gap) {
    static const QList<std::pair<const char*, const char*>> table{
        {"costs_estimated", gx::kCostEstimated},         {"venue_costs_estimated", gx::kCostVenueEstimated},
        {"fee_and_transfers", gx::kCostFeeAndTransfers}, {"manual_delivery", gx::kCostManualDelivery},
        {"not_visible_to_buyers", gx::kCostNotVisible},  {"no_alerts", gx::kCostNoAlerts},
        {"account_at_risk", gx::kCostAccountAtRisk},     {"steam_not_trading", gx::kCostSteamNotTrading}};
    for (const auto& [code, words] : table) {
        if (gap.cost() == QLatin1String(code)) return setupText(words);
    }
    return gap.message();
}

// Without an account id the list is empty. A missing label does not matter here and becomes an
// empty string, since the id is what names the account.
AccountRefs gapAccounts(const SetupGap& gap) {
    if (!gap.accountId()) return {};
    return {AccountRef{*gap.accountId(), gap.accountLabel().value_or(QString())}};
}

// The account's name in the wording used after a noun; gapWho gives the quoted name alone. Both
// return an empty string without a label, so callers can append them without a check.
QString gapOf(const SetupGap& gap) {
    if (!gap.accountLabel()) return {};
    return setupText(gx::kOfA) + *gap.accountLabel() + setupText(gx::kQuoteClose);
}

QString gapWho(const SetupGap& gap) {
    if (!gap.accountLabel()) return {};
    return setupText(gx::kQuoteOpen) + *gap.accountLabel() + setupText(gx::kQuoteClose);
}

// The opening words of the lead on a missing venue key: how many purchases were made there, or
// that none were counted.
QString gapBought(const SetupGap& gap, const QString& venue) {
    if (gap.purchases() && *gap.purchases() > 0) {
        const qint64 n = *gap.purchases();
        const qint64 last = n % 10;
        const qint64 lastTwo = n % 100;
        // Russian number agreement. 1 and 21 take the first form, but 11 does not; 2 to 4 and 22
        // to 24 take the second, but 12 to 14 do not; the rest take the third. For 112 the last
        // digit is 2 and the last two are 12, so it takes the third form.
        const bool one = last == 1 && lastTwo != 11;
        const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
        const QString noun = one ? setupText(gx::kPurchaseOne) : few ? setupText(gx::kPurchaseFew) : setupText(gx::kPurchaseMany);
        // The verb has only two forms, so 2 to 4 share the plural with the larger numbers.
        const QString verb = one ? setupText(gx::kCountedOne) : setupText(gx::kCountedMany);
        return QString::number(n) + u' ' + noun + setupText(gx::kBoughtFrom) + venue + setupText(gx::kBoughtIn60) + verb +
               setupText(gx::kBoughtTail);
    }
    // A missing count and a count of zero read the same.
    return setupText(gx::kBoughtNoneA) + venue + setupText(gx::kBoughtNoneB);
}

// Hides the gap for a week; the mark counts even when it could not be saved.
QCoro::Task<QString> postponeGap(QString gapKey, QString said) {
    // Key and text are taken by value, so the coroutine owns them while it is suspended and does
    // not depend on the button that started it.
    co_await holder<SetupGapHides>().hide(std::move(gapKey));
    co_return said;
}

IntentStep gapLater(const SetupGap& gap) {
    IntentStep s;
    s.label = setupText(gx::kLater);
    // The confirmation is put together now, while the gap is at hand, and is only returned once
    // the hiding has run.
    const QString said = setupText(gx::kLaterDoneA) + setupShortName(gap) + gapOf(gap) + setupText(gx::kLaterDoneB);
    // Captures copies of the key and the text, not the gap: the button can be pressed long after
    // the reference passed in here has ended.
    s.run = [key = gap.key(), said] { return postponeGap(key, said); };
    return s;
}

// Names a gap in the overview. The same text serves as the term of its line and as the label of
// its button, so the two can be matched by eye.
QString gapTerm(const SetupGap& gap) {
    QString term = capitalised(setupShortName(gap));
    if (gap.accountLabel()) term += setupText(gx::kDot) + *gap.accountLabel();
    return term;
}

IntentAnswer allSetCard(const ShellLive* live) {
    // A missing store is treated like one without accounts, because in neither case can anything
    // be said about a configured account.
    const bool noAccounts = !live || live->accounts.empty();
    IntentAnswer a;
    a.glyph = u"accounts"_s;
    a.accent = kGapAllWell;
    a.basis = AnswerBasis::reasoned;
    a.title = setupText(gx::kAllSetTitle);
    a.lines.append(LeadLine{noAccounts ? setupText(gx::kAllSetNoAccountsA) + kMarketHost + setupText(gx::kAllSetNoAccountsB)
                                       : setupText(gx::kAllSetLead)});
    // Without accounts the main button leads to adding one; otherwise it is a question about
    // deals. The question on what the assistant can do follows in both cases.
    if (noAccounts) {
        a.steps.append(openStep(setupText(gx::kAccounts), u"accounts"_s, true));
    } else {
        a.steps.append(askStep(setupText(gx::kBestDeals), setupText(gx::kAskBestDeals)));
    }
    a.steps.append(askStep(setupText(gx::kWhatCanYou), setupText(gx::kAskWhatCanYou)));
    return markedSetup(std::move(a));
}

// The lead, the steps and the notes of one gap, and its buttons, by the gap's code.
struct GapBody final {
    // Only what depends on the gap's code. setupGapCard adds the glyph, the accent, the note on
    // required gaps and the postpone button.
    QString title;
    QList<AnswerLine> lines;
    QList<IntentStep> steps;
};

// Chooses the title, lines and buttons by the gap's code. A new code needs a branch here, a name
// in setupShortName and, if a field can fix it, an entry in fixFor.
GapBody gapBody(const SetupGap& gap, ShellLive* live) {
    const QString who = gapWho(gap);
    const QString& code = gap.id();
    // Makes the main button that opens the inline field. The field comes from fixFor, and each
    // branch that uses this has a code known there. A new branch whose code is missing from fixFor
    // would silently get the lis-skins key field through value_or.
    auto field = [&](const char* label) {
        const std::optional<SetupFix> fix = fixFor(code);
        return showStep(setupText(label), setupFieldCard(fix.value_or(SetupFix::lisSkinsKey), live, gapAccounts(gap)), true);
    };
    // A secondary button that opens the general guide on a topic; the words passed must be among
    // those setupGuideCard knows, or it gives its overview.
    auto guide = [](const char* topic) { return showStep(setupText(gx::kGuide), setupGuideCard(QString::fromLatin1(topic)), false); };
    // These three buttons are shared by several branches. The two page buttons are secondary,
    // while the accounts button is the main one where no field can fix the gap.
    const IntentStep openLis = pageStep(setupText(gx::kOpenLis), kLisSkinsAddress, false);
    const IntentStep openMarket = pageStep(setupText(gx::kOpenMarket), kMarketAddress, false);
    const IntentStep accounts = openStep(setupText(gx::kAccounts), u"accounts"_s, true);
    GapBody b;
    if (code == u"lis_skins_key_missing"_s) {
        b.title = setupText(gx::kLisMissingTitle) + who;
        b.lines = {LeadLine{setupText(gx::kLisMissingLeadA) + who + setupText(gx::kLisMissingLeadB)},
                   StepLine{1, setupText(gx::kLisMissing1A) + kLisSkinsHost + setupText(gx::kLisMissing1B) + who + setupText(gx::kLisMissing1C)},
                   StepLine{2, setupText(gx::kLisMissing2)}, StepLine{3, setupText(gx::kLisMissing3)}};
        b.steps = {field(gx::kAddKey), openLis, guide("lis")};
    } else if (code == u"lis_skins_key_failing"_s) {
        b.title = setupText(gx::kLisFailingTitleA) + who + setupText(gx::kLisFailingTitleB);
        // The first step reuses the opening of the text for a missing key and differs only in its
        // ending, so a change to the shared part shows in several cards.
        b.lines = {LeadLine{setupText(gx::kLisFailingLead)},
                   StepLine{1, setupText(gx::kLisMissing1A) + kLisSkinsHost + setupText(gx::kLisFailing1B)},
                   StepLine{2, setupText(gx::kLisFailing2)}};
        b.steps = {field(gx::kReplaceKey), openLis, guide("lis")};
    } else if (code == u"lis_skins_receipts_missing"_s) {
        b.title = setupText(gx::kLisFailingTitleA) + who + setupText(gx::kReceiptsTitleB);
        // The gap's own message is preferred, and the fixed lead stands in only when it is empty.
        // The button still replaces the key, because fixFor maps this code to the same field.
        b.lines = {LeadLine{gap.message().isEmpty() ? setupText(gx::kReceiptsLead) : gap.message()},
                   StepLine{1, setupText(gx::kReceipts1)},
                   StepLine{2, setupText(gx::kReceipts2A) + kLisSkinsHost + setupText(gx::kReceipts2B)}};
        b.steps = {field(gx::kReplaceKey), openLis, guide("lis")};
    } else if (code == u"aim_market_key_missing"_s) {
        b.title = setupText(gx::kNoKeyTitle) + kAimMarketName + setupText(gx::kAt) + who;
        // The lead joins the purchase sentence to the fixed explanation, so the text after it must
        // read on from either wording of gapBought.
        b.lines = {LeadLine{gapBought(gap, kAimMarketName) + setupText(gx::kAimLeadA) + kAimMarketName + setupText(gx::kAimLeadB)},
                   StepLine{1, setupText(gx::kLisMissing1A) + kAimMarketName + setupText(gx::kLisMissing1B) + who + setupText(gx::kFullStop)},
                   StepLine{2, setupText(gx::kAim2)},
                   StepLine{3, setupText(gx::kVenueCheck3) + kAimMarketName + setupText(gx::kFullStop)}};
        b.steps = {field(gx::kAddKey), pageStep(setupText(gx::kOpen) + kAimMarketName, kAimMarketAddress, false),
                   guide("venues")};
    } else if (code == u"waxpeer_key_missing"_s) {
        b.title = setupText(gx::kWaxTitle) + who;
        b.lines = {LeadLine{gapBought(gap, setupText(gx::kWaxpeerVenue)) + setupText(gx::kWaxLead)},
                   StepLine{1, setupText(gx::kLisMissing1A) + kWaxpeerHost + setupText(gx::kLisMissing1B) + who + setupText(gx::kFullStop)},
                   StepLine{2, setupText(gx::kWax2A) + kWaxpeerHost + setupText(gx::kWax2B)},
                   StepLine{3, setupText(gx::kVenueCheck3) + setupText(gx::kWaxpeerVenue) + setupText(gx::kFullStop)}};
        b.steps = {field(gx::kAddKey), pageStep(setupText(gx::kWaxProfile), kWaxpeerProfileAddress, false), guide("venues")};
    } else if (code == u"pay_password_missing"_s) {
        b.title = setupText(gx::kPayTitle) + who;
        // The lead that mentions the fee is picked by looking for a word in the gap's message, not
        // by a code. If the message is worded differently, the plain lead is used.
        b.lines = {LeadLine{gap.message().contains(setupText(gx::kPayFeeWord)) ? setupText(gx::kPayLeadFee) : setupText(gx::kPayLead)},
                   StepLine{1, setupText(gx::kPayStep1A) + kMarketHost + setupText(gx::kPayStep1B)},
                   StepLine{2, setupText(gx::kPayStep2)}, NoteLine{setupText(gx::kPayTip), NoteTone::tip}};
        b.steps = {field(gx::kEnterPassword), openMarket, guide("pay")};
    } else if (code == u"steam_guard_missing"_s) {
        b.title = setupText(gx::kSteamTitle) + who;
        b.lines = {LeadLine{setupText(gx::kSteamLead)}, StepLine{1, setupText(gx::kSteamStep1)}, StepLine{2, setupText(gx::kSteamStep2)}};
        // No field takes this one, so the main button opens the accounts page instead.
        b.steps = {openStep(setupText(gx::kConnectSteam), u"accounts"_s, true), guide("steam")};
    } else if (code == u"trade_link_missing"_s) {
        b.title = setupText(gx::kTradeTitle) + who;
        b.lines = {LeadLine{setupText(gx::kTradeLeadA) + kMarketHost + setupText(gx::kTradeLeadB)},
                   StepLine{1, setupText(gx::kTradeStep1)},
                   StepLine{2, setupText(gx::kPayStep1A) + kMarketHost + setupText(gx::kTradeStep2B)},
                   StepLine{3, setupText(gx::kTradeStep3)}};
        // The main button here opens a web page, since fixFor has no field for a trade link.
        b.steps = {pageStep(setupText(gx::kSteamLink), kSteamTradePrivacyAddress, true), openMarket, guide("trade")};
    } else if (code == u"password_leaked"_s) {
        b.title = setupText(gx::kLeakTitle);
        // The lead is the gap's own message without a fallback, unlike the receipts branch. The
        // title leaves out the account, and the fix is done in the settings.
        b.lines = {LeadLine{gap.message()}, StepLine{1, setupText(gx::kLeakStep1)}, StepLine{2, setupText(gx::kLeakStep2)},
                   StepLine{3, setupText(gx::kLeakStep3)}};
        b.steps = {openStep(setupText(gx::kSettings), u"settings"_s, true)};
    } else if (code == u"market_key_old"_s) {
        b.title = setupText(gx::kOldKeyTitle) + who;
        b.lines = {LeadLine{gap.message()}, StepLine{1, setupText(gx::kPayStep1A) + kMarketHost + setupText(gx::kOldKeyStep1B)},
                   StepLine{2, setupText(gx::kOldKeyStep2)}};
        b.steps = {accounts, openMarket};
    } else if (code == u"steam_setup_unattached"_s) {
        // The account's label, when there is one, stands between the two parts of the title
        // without the quotes gapWho would add.
        b.title = (gap.accountLabel() ? setupText(gx::kUnattachedSteam) + u' ' + *gap.accountLabel() : setupText(gx::kUnattachedSteam)) +
                  setupText(gx::kUnattachedTitleB);
        b.lines = {LeadLine{gap.message()},
                   StepLine{1, setupText(gx::kLisMissing1A) + kMarketHost + setupText(gx::kUnattachedStep1B)},
                   StepLine{2, setupText(gx::kUnattachedStep2)}, NoteLine{setupText(gx::kUnattachedTip), NoteTone::tip}};
        b.steps = {accounts, openMarket};
    } else if (code == u"telegram_not_linked"_s) {
        b.title = setupText(gx::kTelegramTitle);
        b.lines = {LeadLine{setupText(gx::kTelegramLead)}, StepLine{1, setupText(gx::kTelegramStep1)},
                   StepLine{2, setupText(gx::kTelegramStep2)}, StepLine{3, setupText(gx::kTelegramStep3)}};
        // The only branch that combines the inline field with no guide button.
        b.steps = {field(gx::kConnect), pageStep(setupText(gx::kOpenBotFather), kBotFatherAddress, false)};
    } else {
        // A code unknown here still gives a usable card: its message as the title, no steps, and
        // the accounts button.
        b.title = gap.message().isEmpty() ? setupText(gx::kOtherTitle) : gap.message();
        b.steps = {accounts};
    }
    return b;
}

}  // namespace

IntentAnswer setupGapsCard(ShellLive* live, const std::vector<SetupGap>& gaps) {
    // These two exits leave at least two gaps for the rest, which is why order.front() below needs
    // no check.
    if (gaps.empty()) return allSetCard(live);
    if (gaps.size() == 1) return setupGapCard(gaps.front(), live);
    // Holds pointers into the caller's vector, which stays alive and unchanged for the whole call.
    // Two passes put required gaps first and keep the given order inside each group, without a
    // sort.
    std::vector<const SetupGap*> order;
    order.reserve(gaps.size());
    for (const SetupGap& g : gaps) {
        if (g.required()) order.push_back(&g);
    }
    for (const SetupGap& g : gaps) {
        if (!g.required()) order.push_back(&g);
    }
    // Required gaps lead the list, so the first element alone tells whether there is one.
    const bool anyRequired = order.front()->required();
    // Keys of the gaps the store still counts as open. A gap that was passed in but is not among
    // them is marked as postponed in its line.
    QSet<QString> open;
    if (live) {
        for (const SetupGap& g : live->openSetupGaps()) open.insert(g.key());
    }
    IntentAnswer a;
    a.glyph = u"accounts"_s;
    a.accent = kGapAttention;
    a.basis = AnswerBasis::reasoned;
    // Counts all the gaps, including those beyond the limit of lines.
    a.title = setupText(gx::kNotSetTitle) + QString::number(gaps.size());
    a.lines.append(LeadLine{anyRequired ? setupText(gx::kGapsRequiredLead) : setupText(gx::kGapsLead)});
    const std::size_t shown = std::min(order.size(), std::size_t(kShownGaps));
    for (std::size_t i = 0; i < shown; ++i) {
        const SetupGap& g = *order[i];
        QString meaning = g.required() ? setupText(gx::kRequiredMark) : QString();
        // The cost, not the instructions, is shown here; the steps are in the card behind the
        // button.
        meaning += capitalised(gapCostWords(g));
        if (!open.contains(g.key())) meaning += setupText(gx::kPostponedMark);
        a.lines.append(TermLine{gapTerm(g), meaning});
    }
    // With eight gaps the note says 2. The test also keeps the unsigned subtraction from wrapping
    // around when there are fewer than six.
    if (gaps.size() > std::size_t(kShownGaps)) {
        a.lines.append(NoteLine{setupText(gx::kMoreA) + QString::number(gaps.size() - kShownGaps) + setupText(gx::kMoreB), NoteTone::info});
    }
    // The card behind each button is built right away, so a button shows the gap as it was when
    // the overview was made. Only the first button is the main one, which is a required gap if
    // there is one.
    for (std::size_t i = 0; i < shown && i < std::size_t(kGapButtons); ++i) {
        a.steps.append(showStep(gapTerm(*order[i]), setupGapCard(*order[i], live), i == 0));
    }
    return markedSetup(std::move(a));
}

// Wraps the body of one gap in a card. It is used directly for a single gap and behind each button
// of the overview.
IntentAnswer setupGapCard(const SetupGap& gap, ShellLive* live) {
    GapBody body = gapBody(gap, live);
    IntentAnswer a;
    a.glyph = gap.id() == u"telegram_not_linked"_s ? u"messages"_s : u"accounts"_s;
    // The accent follows notOptional(), while the warning and the postpone button follow
    // required(); the two are separate questions to the gap.
    a.accent = gap.notOptional() ? kGapAttention : kGapInfo;
    a.basis = AnswerBasis::reasoned;
    a.title = body.title;
    // Goes in before the body so the warning stands above the lead.
    if (gap.required()) a.lines.append(NoteLine{setupText(gx::kRequiredNote), NoteTone::warn});
    a.lines.append(body.lines);
    a.steps = std::move(body.steps);
    // Appended last, after the buttons that fix the gap. A required gap does not get it, so this
    // card offers no way to hide one.
    if (!gap.required()) a.steps.append(gapLater(gap));
    return markedSetup(std::move(a));
}

// The names go into the middle of sentences, as in the postpone confirmation, so gapTerm raises
// the first letter itself. A code without a branch here gets the general name.
QString setupShortName(const SetupGap& gap) {
    const QString& code = gap.id();
    if (code == u"lis_skins_key_missing"_s || code == u"lis_skins_key_failing"_s) return setupText(gx::kShortLisKey);
    if (code == u"lis_skins_receipts_missing"_s) return setupText(gx::kShortLisReceipts);
    if (code == u"aim_market_key_missing"_s) return setupText(gx::kShortAimKey) + kAimMarketName;
    if (code == u"waxpeer_key_missing"_s) return setupText(gx::kShortWaxKey);
    if (code == u"pay_password_missing"_s) return setupText(gx::kShortPayPassword);
    if (code == u"steam_guard_missing"_s) return setupText(gx::kShortSteam);
    if (code == u"trade_link_missing"_s) return setupText(gx::kShortTradeLink);
    if (code == u"telegram_not_linked"_s) return setupText(gx::kShortTelegram);
    if (code == u"password_leaked"_s) return setupText(gx::kShortPassword);
    if (code == u"market_key_old"_s) return setupText(gx::kShortMarketKey);
    if (code == u"steam_setup_unattached"_s) return setupText(gx::kShortSteamUnattached);
    return setupText(gx::kShortOther);
}

// Three lis-skins gaps share one field, because entering the key again is the remedy offered for
// each of them.
std::optional<SetupFix> fixFor(const QString& gapCode) {
    if (gapCode == u"lis_skins_key_missing"_s || gapCode == u"lis_skins_key_failing"_s ||
        gapCode == u"lis_skins_receipts_missing"_s)
        return SetupFix::lisSkinsKey;
    if (gapCode == u"aim_market_key_missing"_s) return SetupFix::aimMarketKey;
    if (gapCode == u"waxpeer_key_missing"_s) return SetupFix::waxpeerKey;
    if (gapCode == u"pay_password_missing"_s) return SetupFix::payPassword;
    if (gapCode == u"telegram_not_linked"_s) return SetupFix::telegram;
    // Gaps that are fixed elsewhere end here, such as steam_guard_missing, trade_link_missing or
    // password_leaked; their branches in gapBody offer a page button instead of a field.
    return std::nullopt;
}

}  // namespace quandrel
