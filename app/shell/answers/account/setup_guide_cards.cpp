/*
 * Builds the cards that help a user set up accounts: guides by topic, the key card of a venue and
 * the card with the entry field. The guide functions join translated pieces into plain text, and
 * guideLines turns that text into step, lead and bullet lines. venueKeyCard sorts the user's own
 * accounts by hasKey, then hangs ready-made cards from setupFieldCard and setupGuideCard on its
 * steps. The cards built here leave through markedSetup, so isSetupAnswer can tell them from other
 * answers later. The inline views are handed over as callbacks and their widgets are made when
 * those are called.
 */
#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "l10n/setup_texts.h"
#include "shell/answers/account/setup_card_parts.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/core/inline_views.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {

namespace setupParts {

// The card is finished before the step exists and is kept behind a shared pointer to const, so
// copies of the step share one card and none of them can change it.
IntentStep showStep(const QString& label, IntentAnswer card, bool primary) {
    IntentStep s;
    s.label = label;
    s.answer = std::make_shared<const IntentAnswer>(std::move(card));
    s.primary = primary;
    return s;
}

}  // namespace setupParts

namespace {

namespace sx = setupTexts;
using sx::setupText;
using namespace setupParts;

// The accents are in Qt's ARGB order; the leading FF makes each of them fully opaque.
constexpr QRgb kGuideAccent = 0xFFB7C6E6;
constexpr QRgb kInfoAccent = 0xFF2EE6F0;
constexpr QRgb kWellAccent = 0xFF45E89A;
// Limit on the per-account rows of the card that says the key is in place. With eight accounts six
// rows appear, and no line tells of the other two.
constexpr int kKeyValueRows = 6;

struct GuideLink final {
    QString label;
    QString page;
};

// Gives two paragraphs parted by one blank line: the venues first, the keys second. setupGuideCard
// takes the first one by position and keyParagraph searches the blocks between blank lines, so a
// further blank line inside a piece would change what both of them pick.
QString venueGuideText() {
    const QStringList first{setupText(sx::kVenues1),
                            kLisSkinsHost + setupText(sx::kVenues2),
                            kAimMarketName + setupText(sx::kVenues3),
                            kTradeitHost + setupText(sx::kVenues4),
                            kWaxpeerHost + setupText(sx::kVenues5),
                            kAvanHost + setupText(sx::kVenues6),
                            setupText(sx::kVenues7)};
    // Where a venue name stands inside a sentence, the translation is cut into lettered pieces and
    // the name goes between them. The pieces have to stay in this order for the sentence to read
    // on.
    const QStringList keys{setupText(sx::kKeys1),
                           setupText(sx::kKeys2a) + kLisSkinsHost + setupText(sx::kKeys2b),
                           setupText(sx::kKeys3),
                           setupText(sx::kKeys4),
                           setupText(sx::kKeys5a) + kAimMarketName + setupText(sx::kKeys5b) + kAimMarketName + setupText(sx::kKeys5c) +
                               kAimMarketName + setupText(sx::kKeys5d),
                           setupText(sx::kKeys6)};
    return first.join(u'\n') + u"\n\n"_s + keys.join(u'\n');
}

// Each list entry becomes one line of text, and guideLines later makes one row of each line, so an
// entry split in two here would show as two rows.
QString payGuideText() {
    return QStringList{setupText(sx::kPay1),
                       setupText(sx::kPay2),
                       kMarketHost + setupText(sx::kPay3),
                       setupText(sx::kPay4),
                       setupText(sx::kPay5),
                       setupText(sx::kPay6),
                       setupText(sx::kPay7a) + kMarketHost + setupText(sx::kPay7b),
                       setupText(sx::kPay8),
                       setupText(sx::kPay9),
                       setupText(sx::kPay10)}
        .join(u'\n');
}

QString steamGuideText() {
    return QStringList{setupText(sx::kSteam1), setupText(sx::kSteam2), setupText(sx::kSteam3), setupText(sx::kSteam4),
                       setupText(sx::kSteam5), setupText(sx::kSteam6), setupText(sx::kSteam7), setupText(sx::kSteam8)}
        .join(u'\n');
}

QString tradeGuideText() {
    return QStringList{setupText(sx::kTrade1), setupText(sx::kTrade2), setupText(sx::kTrade3),
                       setupText(sx::kTrade4a) + kMarketHost + setupText(sx::kTrade4b), setupText(sx::kTrade5)}
        .join(u'\n');
}

// The first paragraph that speaks of the Lis-skins key; none when no paragraph does.
std::optional<QString> keyParagraph(const QString& text) {
    // The search is case-sensitive and looks for the capitals of the paragraph's wording. A
    // paragraph that names the venue in lower case does not count.
    for (const QString& p : text.split(u"\n\n"_s)) {
        if (p.contains(u"LIS-SKINS"_s)) return p;
    }
    return std::nullopt;
}

// Sorts each line of a guide by its shape. "2) Copy the key" becomes step 2 with "Copy the key",
// "КЛЮЧ LIS-SKINS — откройте кабинет" becomes the lead "Откройте кабинет", and whatever fits
// neither pattern becomes a bullet with its full text.
QList<AnswerLine> guideLines(const QString& body) {
    // One or two digits, a dot or bracket and then a space are required, so the number fits an int
    // with ease. A line that starts with "100." is no step and ends up as a bullet.
    const QRegularExpression step = rx(u"^(\\d{1,2})[.)]\\s+(.+)$"_s);
    // The capitals before the dash need at least six characters, counting spaces and hyphens. They
    // are dropped from the row; the captured part after the dash is what is shown.
    const QRegularExpression heading = rx(u"^[A-ZА-ЯЁ0-9\\- ]{6,}\\s+—\\s+(.+)$"_s);
    QList<AnswerLine> lines;
    for (const QString& raw : body.split(u'\n')) {
        const QString line = raw.trimmed();
        // Blank lines part paragraphs in the source text and leave no row on the card.
        if (line.isEmpty()) continue;
        if (const auto m = step.match(line); m.hasMatch()) {
            lines.append(StepLine{m.captured(1).toInt(), m.captured(2)});
        } else if (const auto h = heading.match(line); h.hasMatch()) {
            QString lead = h.captured(1);
            if (!lead.isEmpty()) lead[0] = lead[0].toUpper();
            lines.append(LeadLine{lead});
        } else {
            lines.append(BulletLine{line});
        }
    }
    return lines;
}

// Gets the bare venue name by cutting the key word off the fix's label. This rests on
// setupFixLabel putting the same kKeyWord in front of its key labels; a label without that start
// comes back whole.
QString venueNameOf(SetupFix fix) {
    QString label = setupFixLabel(fix);
    const QString word = setupText(sx::kKeyWord);
    if (label.startsWith(word)) label.remove(0, word.size());
    return label;
}

// Gives the page where the venue's key is found. The two fixes that are not venue keys leave the
// switch and get the market's address.
QString venuePageOf(SetupFix fix) {
    switch (fix) {
    case SetupFix::lisSkinsKey: return kLisSkinsAddress;
    case SetupFix::aimMarketKey: return kAimMarketAddress;
    case SetupFix::waxpeerKey: return kWaxpeerProfileAddress;
    case SetupFix::payPassword:
    case SetupFix::telegram: break;
    }
    return kMarketAddress;
}

// Tells whether the account needs nothing more for this fix. Fixes that are not venue keys give
// true, so venueKeyCard can't count an account as missing one.
bool hasKey(const MarketAccount& a, SetupFix fix) {
    switch (fix) {
    // A Lis-skins key that is stored but marked as not working counts as missing, so the card asks
    // for it again. The other two venues are judged by the configured flag alone.
    case SetupFix::lisSkinsKey: return a.lisSkinsConfigured && a.lisSkinsWorking != false;
    case SetupFix::aimMarketKey: return a.aimMarketConfigured;
    case SetupFix::waxpeerKey: return a.waxpeerConfigured;
    case SetupFix::payPassword:
    case SetupFix::telegram: break;
    }
    return true;
}

// Stands in for the key card when there is no account to put a key on; its one step leads to the
// accounts section.
IntentAnswer noOwnAccountCard() {
    IntentAnswer a = figuresCard(u"accounts"_s, kInfoAccent, setupText(sx::kNoAccountTitle));
    a.lines.append(LeadLine{setupText(sx::kNoAccountLeadA) + kMarketHost + setupText(sx::kNoAccountLeadB)});
    a.steps.append(openStep(setupText(sx::kAccounts), u"accounts"_s, true));
    return markedSetup(std::move(a));
}

}  // namespace

IntentAnswer markedSetup(IntentAnswer answer) {
    answer.setupMark = true;
    return answer;
}

bool isSetupAnswer(const IntentAnswer& answer) { return answer.setupMark; }

// The venue labels start with kKeyWord, which venueNameOf relies on to cut it off again. Telegram
// takes the return after the switch.
QString setupFixLabel(SetupFix fix) {
    switch (fix) {
    case SetupFix::lisSkinsKey: return setupText(sx::kKeyWord) + setupText(sx::kLisVenue);
    case SetupFix::aimMarketKey: return setupText(sx::kKeyWord) + kAimMarketName;
    case SetupFix::waxpeerKey: return setupText(sx::kKeyWord) + setupText(sx::kWaxpeerVenue);
    case SetupFix::payPassword: return setupText(sx::kPayPasswordLabel);
    case SetupFix::telegram: break;
    }
    return setupText(sx::kTelegramLabel);
}

// Picks title, text and links by topic, then builds the card the same way for all topics. An
// unknown topic is no error: it gets the general text, no links and just the step to the whole
// guide.
IntentAnswer setupGuideCard(const QString& topic) {
    QString title;
    QString body;
    QList<GuideLink> links;
    if (topic == u"lis"_s) {
        title = setupText(sx::kGuideLisTitle);
        const QString text = venueGuideText();
        // When no paragraph has the expected wording, the whole venue guide is shown, so the card
        // is not left empty.
        body = keyParagraph(text).value_or(text);
        links = {{setupText(sx::kOpenLis), kLisSkinsAddress}};
    } else if (topic == u"venues"_s) {
        title = setupText(sx::kGuideVenuesTitle);
        const QString text = venueGuideText();
        // Keeps the first paragraph alone, which is the list of venues; the paragraph about keys
        // is left out.
        body = text.section(u"\n\n"_s, 0, 0);
        links = {{kAimMarketName, kAimMarketAddress}, {setupText(sx::kWaxpeerVenue), kWaxpeerAddress}};
    } else if (topic == u"pay"_s) {
        title = setupText(sx::kGuidePayTitle) + kMarketHost;
        body = payGuideText();
        links = {{setupText(sx::kOpenMarket), kMarketAddress}};
    } else if (topic == u"steam"_s) {
        title = setupText(sx::kGuideSteamTitle);
        body = steamGuideText();
    } else if (topic == u"trade"_s) {
        title = setupText(sx::kGuideTradeTitle) + kMarketHost;
        body = tradeGuideText();
        links = {{setupText(sx::kSteamLink), kSteamTradePrivacyAddress}, {setupText(sx::kOpenMarket), kMarketAddress}};
    } else {
        title = setupText(sx::kGuideOtherTitle);
        body = setupText(sx::kOverview);
    }
    IntentAnswer a;
    a.glyph = u"guide"_s;
    a.accent = kGuideAccent;
    a.title = title;
    a.lines = guideLines(body);
    // The first link is made primary by comparing labels, so links of one topic need different
    // labels for a single primary step. links.first() is read inside the loop alone, where the
    // list can't be empty.
    for (const GuideLink& l : links) a.steps.append(pageStep(l.label, l.page, l.label == links.first().label));
    a.steps.append(openStep(setupText(sx::kWholeGuide), u"guide"_s, false));
    a.basis = AnswerBasis::figures;
    return markedSetup(std::move(a));
}

// Has three outcomes: no account of the user's own, all of them with the key, or some without it.
// A null live store ends in the first one, since no accounts can be read.
IntentAnswer venueKeyCard(SetupFix fix, ShellLive* live) {
    std::vector<MarketAccount> own;
    if (live) {
        for (const MarketAccount& a : live->accounts) {
            if (a.isOwnedByMe()) own.push_back(a);
        }
    }
    if (own.empty()) return noOwnAccountCard();
    // Two lists are kept because the cards differ in reach: replacing a key offers all own
    // accounts, adding one offers just those that lack it.
    AccountRefs all;
    AccountRefs missing;
    for (const MarketAccount& a : own) {
        all.append(AccountRef{a.id, a.label});
        if (!hasKey(a, fix)) missing.append(AccountRef{a.id, a.label});
    }
    const QString venue = venueNameOf(fix);
    IntentAnswer a;
    a.glyph = u"accounts"_s;
    a.basis = AnswerBasis::figures;
    if (missing.isEmpty()) {
        a.accent = kWellAccent;
        const QString who = own.size() == 1 ? setupText(sx::kQuoteOpen) + own.front().label + setupText(sx::kQuoteClose)
                                            : setupText(sx::kAllAccounts);
        a.title = setupText(sx::kKeyWord) + venue + setupText(sx::kHasAt) + who;
        a.lines.append(LeadLine{fix == SetupFix::lisSkinsKey ? setupText(sx::kLisHasLead)
                                                             : setupText(sx::kOtherHasLeadA) + venue + setupText(sx::kOtherHasLeadB)});
        // With a single account the title already names it, so rows are added from two accounts
        // up. This branch is reached when nobody lacks the key, which is why each row can say that
        // it is there.
        if (own.size() >= 2) {
            for (std::size_t i = 0; i < own.size() && i < std::size_t(kKeyValueRows); ++i) {
                a.lines.append(ValueLine{own[i].label, setupText(sx::kKeyThere), FigureKind::plain, std::nullopt});
            }
        }
        a.steps.append(showStep(setupText(sx::kReplaceKey), setupFieldCard(fix, live, all), false));
        a.steps.append(pageStep(setupText(sx::kOpen) + venue, venuePageOf(fix), false));
        return markedSetup(std::move(a));
    }
    a.accent = kInfoAccent;
    if (missing.size() == 1) {
        a.title = setupText(sx::kKeyWord) + venue + setupText(sx::kFor) + missing.first().label + setupText(sx::kQuoteClose);
    } else {
        const qsizetype n = missing.size();
        // Russian takes the singular for numbers that end in 1, except those that end in 11: 21
        // gets kAccountOne, while 5, 11 and 111 get kAccountMany. A count of 1 was handled above
        // by naming the account.
        const bool one = n % 10 == 1 && n % 100 != 11;
        a.title = setupText(sx::kKeyWord) + venue + setupText(sx::kMissingAt) + QString::number(n) + u' ' +
                  (one ? setupText(sx::kAccountOne) : setupText(sx::kAccountMany));
    }
    switch (fix) {
    case SetupFix::lisSkinsKey: a.lines.append(LeadLine{setupText(sx::kLisMissingLead)}); break;
    case SetupFix::aimMarketKey:
        a.lines.append(LeadLine{setupText(sx::kAimMissingLeadA) + kAimMarketName + setupText(sx::kAimMissingLeadB)});
        break;
    // Waxpeer is the one fix that arrives here, because hasKey is true for the password and
    // Telegram and the function has returned by then.
    default: a.lines.append(LeadLine{setupText(sx::kWaxMissingLead)}); break;
    }
    a.lines.append(StepLine{1, setupText(sx::kKeyStep1A) + venue + setupText(sx::kKeyStep1B)});
    a.lines.append(StepLine{2, fix == SetupFix::waxpeerKey ? setupText(sx::kKeyStep2WaxA) + kWaxpeerHost + setupText(sx::kKeyStep2WaxB)
                                                           : setupText(sx::kKeyStep2)});
    a.lines.append(StepLine{3, setupText(sx::kKeyStep3)});
    a.steps.append(showStep(setupText(sx::kAddKey), setupFieldCard(fix, live, missing), true));
    a.steps.append(pageStep(setupText(sx::kOpen) + venue, venuePageOf(fix), false));
    // Lis-skins has a guide topic of its own; the other venues share the topic that lists them.
    a.steps.append(showStep(setupText(sx::kGuide), setupGuideCard(fix == SetupFix::lisSkinsKey ? u"lis"_s : u"venues"_s), false));
    return markedSetup(std::move(a));
}

IntentAnswer setupFieldCard(SetupFix fix, ShellLive* live, const AccountRefs& accounts) {
    // The account is named when there is exactly one. With several or none the suffix is empty and
    // the title gives the fix alone.
    const QString suffix =
        accounts.size() == 1 ? setupText(sx::kFor) + accounts.first().label + setupText(sx::kQuoteClose) : QString();
    IntentAnswer a;
    a.glyph = fix == SetupFix::telegram ? u"messages"_s : u"accounts"_s;
    a.accent = kInfoAccent;
    a.title = fix == SetupFix::telegram ? setupText(sx::kConnectTelegram) : setupFixLabel(fix) + suffix;
    InlineViewLine field;
    field.id = u"setup-field"_s;
    field.title = setupFixLabel(fix) + suffix + setupText(sx::kFieldLineTail);
    // The callback owns a copy of the parameters, because it runs after this function has returned
    // and the account list passed by reference may be gone.
    field.build = [params = SetupFieldParams{fix, accounts, live}]() -> QWidget* {
        return InlineViews<SetupFieldParams>::build(params);
    };
    a.lines.append(std::move(field));
    a.basis = AnswerBasis::figures;
    return markedSetup(std::move(a));
}

InlineViewLine setupBriefingView(const QString& id, const QString& title, std::vector<SetupGap> gaps) {
    InlineViewLine line;
    line.id = id;
    line.title = title;
    // The gaps move into the callback and live as long as the line does. setupShortName goes along
    // as a function, so the view can name gaps itself.
    line.build = [params = SetupBriefingParams{std::move(gaps), setupShortName}]() -> QWidget* {
        return InlineViews<SetupBriefingParams>::build(params);
    };
    return line;
}

}  // namespace quandrel
