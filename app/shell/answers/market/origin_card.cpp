/*
 * Builds the card that says which cases, souvenir packs or collections a skin comes from and when
 * it was released. originCard returns a waiting card at once and hands finishOrigin to withLater;
 * that coroutine reads origins, rarities and releases from the store and passes them to
 * originAnswer, which composes the finished card from its arguments alone. Origins are required,
 * while rarities and dates may fail and only leave their rows out. The store can vanish during a
 * wait, so it is held through a QPointer and tested again before each use.
 */
#include "shell/answers/market/origin_card.h"

#include <QPointer>
#include <stdexcept>

#include "l10n/skin_answer_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/live/shell_live.h"
#include "shell/words/skin_releases.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString originWord(const char* text) { return QString::fromUtf8(text); }

constexpr qsizetype kOriginCaseLines = 6;
constexpr qsizetype kOriginCaseSteps = 2;

// An unknown code gives an empty label, and originAnswer then leaves the rarity row out.
QString originRarityLabel(const QString& code) {
    static const QHash<QString, QString> labels{
        {u"ct"_s, u"Контрабанда"_s},   {u"e"_s, u"★ Перчатки"_s},   {u"co"_s, u"Тайное"_s},
        {u"cl"_s, u"Засекреченное"_s}, {u"r"_s, u"Запрещённое"_s},  {u"m"_s, u"Армейское"_s},
        {u"i"_s, u"Промышленное"_s},   {u"c"_s, u"Ширпотреб"_s}};
    return labels.value(code);
}

// Takes skin by value because the coroutine outlives the variables of its caller. A failure to
// read the origins is not caught here and ends the task, unlike the two optional reads after it.
QCoro::Task<IntentAnswer> finishOrigin(QPointer<ShellLive> live, SkinMatch skin, bool release) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SkinOriginMap origins = co_await live->skinOrigins();
    SkinRarities rarities;
    SkinReleases releases;
    if (live) {
        try {
            rarities = co_await live->skinRarities();
        } catch (const std::exception&) {
            rarities.clear();  // the card goes without the rarity
        }
    }
    if (live) {
        try {
            releases = co_await live->skinReleases();
        } catch (const std::exception&) {
            releases = {};  // and without the dates
        }
    }
    // The store may have gone during either wait above, and now() needs it. The origins map stays
    // in the coroutine frame, so the pointer found in it holds for the whole call.
    if (!live) throw std::runtime_error("the live store is gone");
    co_return originAnswer(skin, origins.find(skin.base()), rarities, releases, release, live->now());
}

}  // namespace

IntentAnswer originAnswer(const SkinMatch& skin, const SkinOrigin* origin, const SkinRarities& rarities,
                          const SkinReleases& releases, bool release, const QDateTime& now) {
    const QString base = skin.base();
    IntentStep prices;
    prices.label = originWord(skinTexts::kStepPrices);
    prices.ask = priceAskOf(skin);

    // Has to stay ahead of the rest, which dereferences origin and counts on at least one case,
    // pack or collection.
    if (!origin || (origin->cases.isEmpty() && origin->collections.isEmpty())) {
        IntentAnswer a = skinsCard(originWord(skinTexts::kUnknownOrigin) + base);
        a.lines = {originWord(skinTexts::kUnknownOriginLine)};
        a.steps = {prices};
        return a;
    }

    QStringList cases;
    QStringList packs;
    // Names containing "Souvenir" become packs: they share one counted row and do not count as
    // cases in the title.
    for (const QString& c : origin->cases) (c.contains(u"Souvenir"_s) ? packs : cases) << c;
    const std::optional<QDateTime> released = releases.releasedOf(*origin);
    const std::optional<QString> wears = wearsShort(origin->wears);
    const QString missing = missingWears(origin->wears);
    const std::optional<QString> floats = floatRange(*origin);

    QString title;
    // When the date was asked for but is not known, the title falls back to the place of origin.
    if (release && released) {
        title = base + originWord(skinTexts::kCameOut) + releaseDate(*released);
    } else if (cases.size() == 1) {
        title = base + originWord(skinTexts::kFrom) + cases.first();
    } else if (cases.size() > 1) {
        const qsizetype n = cases.size();
        // Two forms are enough here: 21 gives "кейса", while 5 and 11 give "кейсов".
        title = base + originWord(skinTexts::kFrom) + QString::number(n) + u" "_s +
                (n % 10 == 1 && n % 100 != 11 ? u"кейса"_s : u"кейсов"_s);
    } else {
        // With no cases, an empty collection list means there are packs, since the early return
        // ruled out having neither.
        title = base + u" — "_s + (origin->collections.isEmpty() ? originWord(skinTexts::kSouvenirPacks)
                                                                : origin->collections.first());
    }
    IntentAnswer a = skinsCard(title);

    if (released)
        a.lines.append(ValueLine{originWord(skinTexts::kReleased), releaseDate(*released), FigureKind::date,
                                 releaseAge(*released, now)});
    for (qsizetype i = 0; i < cases.size() && i < kOriginCaseLines; ++i)
        a.lines.append(DetailLine{originWord(skinTexts::kCase), cases.at(i)});
    // With 8 cases, six rows are listed and this line counts the other 2.
    if (cases.size() > kOriginCaseLines) {
        const qsizetype more = cases.size() - kOriginCaseLines;
        a.lines.append(originWord(skinTexts::kAndMore) + QString::number(more) + u" "_s +
                       ShellLive::plural(more, u"кейс"_s, u"кейса"_s, u"кейсов"_s));
    }
    if (!packs.isEmpty())
        a.lines.append(DetailLine{originWord(skinTexts::kPacks),
                                  QString::number(packs.size()) + originWord(skinTexts::kForExample) + packs.first()});
    for (const QString& c : origin->collections) a.lines.append(DetailLine{originWord(skinTexts::kCollection), c});
    if (const auto code = rarities.constFind(base); code != rarities.constEnd()) {
        QString label = originRarityLabel(*code);
        if (!label.isEmpty()) {
            // The glove label already carries the star, so the check keeps it from being doubled.
            if (skin.starred() && !label.startsWith(u"★"_s)) label = u"★ "_s + label;
            a.lines.append(DetailLine{originWord(skinTexts::kRarity), label});
        }
    }
    if (origin->wears != 0) {
        const QString yes = originWord(skinTexts::kExists);
        const QString no = originWord(skinTexts::kNone);
        a.lines.append(ValueLine{originWord(skinTexts::kTrakSouvenir),
                                 (origin->statTrak ? yes : no) + u" / "_s + (origin->souvenir ? yes : no),
                                 FigureKind::plain, std::nullopt});
    }
    if (wears) {
        QStringList note;
        if (!missing.isEmpty()) note << missing + originWord(skinTexts::kNeverWear);
        if (floats) note << originWord(skinTexts::kFloat) + *floats;
        a.lines.append(ValueLine{originWord(skinTexts::kWears), *wears, FigureKind::plain,
                                 note.isEmpty() ? std::nullopt : std::optional<QString>(note.join(u" · "_s))});
    }

    for (qsizetype i = 0; i < cases.size() && i < kOriginCaseSteps; ++i) {
        IntentStep s;
        s.label = originWord(skinTexts::kWhatIn) + cases.at(i);
        s.ask = originWord(skinTexts::kAskDrops) + cases.at(i);
        a.steps.append(s);
    }
    // The collection's drops are offered only when there is no case step to lead to them.
    if (cases.isEmpty() && !origin->collections.isEmpty()) {
        IntentStep s;
        s.label = originWord(skinTexts::kWholeCollection);
        s.ask = originWord(skinTexts::kAskDrops) + origin->collections.first();
        a.steps.append(s);
    }
    a.steps.append(prices);
    // The deal search goes by the base name, so it is not narrowed to the wear or variant in the
    // question.
    DealQuery q;
    q.words = nameWords(base);
    q.sort = u"best"_s;
    q.count = 5;
    q.label = base;
    IntentStep deals;
    deals.label = originWord(skinTexts::kInArbitrage);
    deals.open = u"buying"_s;
    deals.deal = q;
    a.steps.append(deals);
    return a;
}

// The topic and subject are set on the waiting card, before withLater takes it over.
IntentAnswer originCard(const SkinMatch& skin, ShellLive& live, bool release) {
    IntentAnswer a = skinsCard(originWord(release ? skinTexts::kLookingRelease : skinTexts::kLookingOrigin) +
                                 skin.base() + u"…"_s);
    a.topic = u"skin"_s;
    a.subject = skin;
    return withLater(std::move(a), &live, finishOrigin, skin, release);
}

}  // namespace quandrel
