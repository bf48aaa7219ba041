/*
 * Shows single copies of a skin in two widgets and reads the answer behind the first of them.
 * SkinCopiesList asks by market name and draws a card per copy, while InlineCopiesExpansion asks
 * about given asset ids of one account and draws a numbered row per id. Both give _read a source
 * and an onShow callback and then call reload(); rebuild() empties the box and draws whatever
 * state _read is in. The free functions turn a copy's cost source and arrival into the words and
 * colour choice used on the cards.
 */
#include "widgets/skin_story/skin_copies.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/skin_story_texts.h"
#include "platform/launcher.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/skin_story_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_badges.h"
#include "widgets/skin_story/story_parts.h"

namespace quandrel {
// Reads one copy without ever rejecting it: a value that is not an object gives a default copy,
// and a missing field stays empty. The money fields keep "absent" apart from 0, and rebuild()
// depends on that, since a cost of 0 is drawn as a price while an absent one reads as unknown.
SkinCopy SkinCopy::fromJson(const Json& o) {
    SkinCopy c;
    if (!o.is_object()) return c;
    c.assetId = jr::lenString(o, "assetId").value_or(QString());
    // An id that does not read as a text is tried as a number, so 12345 and "12345" end up the
    // same. If neither works the id stays empty.
    if (c.assetId.isEmpty()) {
        if (const auto n = jr::lenInt(o, "assetId")) c.assetId = QString::number(*n);
    }
    c.accountLabel = jr::lenString(o, "accountLabel").value_or(QString());
    if (const auto at = jr::lenTime(o, "arrivedAt")) c.arrivedAt = at->toLocalTime();
    // When this is false, rebuild() adds the mark for an approximate date.
    c.arrivalExact = jr::trueOnly(o, "arrivalExact");
    c.costMinor = jr::lenRounded(o, "costMinor");
    c.costSource = jr::lenString(o, "costSource");
    c.listedPriceMinor = jr::lenRounded(o, "listedPriceMinor");
    c.profitMinor = jr::lenRounded(o, "profitMinor");
    return c;
}

SkinCopies SkinCopies::fromJson(const Json& answer) {
    SkinCopies out;
    if (!answer.is_object()) return out;
    // A missing or empty currency leaves the default of SkinCopies in place.
    if (const auto cur = jr::lenString(answer, "currency"); cur && !cur->isEmpty()) out.currency = *cur;
    const auto it = answer.find("copies");
    // An answer without a usable list gives no copies, which the widget shows as "no copies" and
    // not as a failure.
    if (it == answer.end() || !it->is_array()) return out;
    // Entries that are not objects are skipped, and the others keep the order of the answer.
    for (const Json& c : *it)
        if (c.is_object()) out.copies.push_back(SkinCopy::fromJson(c));
    return out;
}

// Puts the source code of a cost into words for the card. The comparison is exact, and a missing
// source or a code not listed here reads as "неизвестно".
QString copyCostSourceLabel(const std::optional<QString>& source) {
    const QString s = source.value_or(QString());
    if (s == QLatin1String("receipt")) return QStringLiteral("чек lis-skins");
    if (s == QLatin1String("receipt_median")) return QStringLiteral("по чекам того дня");
    if (s == QLatin1String("owner")) return QStringLiteral("указано вами");
    if (s == QLatin1String("buy_list")) return QStringLiteral("цена из списка покупок");
    if (s == QLatin1String("market")) return QStringLiteral("цена lis-skins в день прихода");
    if (s == QLatin1String("market_today")) return QStringLiteral("оценка");
    return QStringLiteral("неизвестно");
}

// Only a receipt, the owner's own entry and the buy list count as exact. Everything else is an
// estimate, including "receipt_median", a missing source and any code added later, so a new exact
// source has to be entered here as well as in copyCostSourceLabel().
bool copyCostIsEstimate(const std::optional<QString>& source) {
    const QString s = source.value_or(QString());
    return !(s == QLatin1String("receipt") || s == QLatin1String("owner") || s == QLatin1String("buy_list"));
}

// Gives the text for a copy still within seven days of its arrival (604800 s = 7 * 86400), or
// nothing. A copy that came on 12 October at 14:00 reads 19.10 until 19 October at 14:00; at that
// very moment the text is gone. Without a valid arrival time there is nothing to count from, so
// the result is empty too.
std::optional<QString> copyProtectedUntil(const SkinCopy& copy, const QDateTime& now) {
    if (!copy.arrivedAt || !copy.arrivedAt->isValid()) return std::nullopt;
    const QDateTime end = copy.arrivedAt->toLocalTime().addSecs(604800);
    if (end <= now) return std::nullopt;
    return storyText(story::kProtectedUntil) + twoDigits(end.date().day()) + QLatin1Char('.') +
           twoDigits(end.date().month());
}

namespace {
// A dash stands for a missing or invalid arrival. The year is included here, as a copy may have
// been held for long.
QString copyArrivalDate(const SkinCopy& c) {
    if (!c.arrivedAt || !c.arrivedAt->isValid()) return QStringLiteral("—");
    const QDate d = c.arrivedAt->toLocalTime().date();
    return twoDigits(d.day()) + QLatin1Char('.') + twoDigits(d.month()) + QLatin1Char('.') + QString::number(d.year());
}
}  // namespace

SkinCopiesList::SkinCopiesList(AppContext context, QString marketName, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketName)), _now([] { return QDateTime::currentDateTime(); }) {
    setObjectName(QStringLiteral("skin-copies"));
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(6);
    // The answer is parsed inside the source, so _read holds finished SkinCopies and rebuild()
    // never touches JSON.
    _read.setSource(clientRead<SkinCopies>(_ctx, [this](ApiClient& c) -> QCoro::Task<SkinCopies> {
        co_return SkinCopies::fromJson(co_await c.getSkinCopies(_name));
    }));
    // Has to be set before reload(): the constructor does not call rebuild() itself, so the
    // drawing comes through this callback.
    _read.onShow = [this] { rebuild(); };
    reload();
}

// Replaces the clock that decides whether a copy is still protected, and redraws from the data at
// hand without a new request. The function must not be empty, because rebuild() calls it once
// there are copies to show.
void SkinCopiesList::setNow(std::function<QDateTime()> now) {
    _now = std::move(now);
    rebuild();
}

void SkinCopiesList::reload() { launch(_read.read()); }

void SkinCopiesList::rebuild() {
    const SkinStoryStyle& st = skinStoryStyle();
    // The retry button is among the widgets removed here, and its click can lead back to this
    // point through reload(). It therefore must not be destroyed while its signal is being
    // handled.
    emptyBox(_box, Emptied::later);
    const std::optional<SkinCopies>& copies = _read.value();
    // The states are tested in order: failure, no value yet, an empty list, then the cards. A
    // failure comes first, so it is shown even if _read should still hold a value.
    if (_read.failed()) {
        auto* row = new QWidget(this);
        auto* h = flushRow(row);
        QLabel* l = storyLabel(storyText(story::kCopiesFailed), 12, 400, st.muted, row);
        l->setObjectName(QStringLiteral("skin-copies-error"));
        h->addWidget(l, 1);
        auto* retry = new KitButton(ButtonKind::text, storyText(story::kRetry), row);
        retry->setObjectName(QStringLiteral("skin-copies-retry"));
        connect(retry, &QPushButton::clicked, this, &SkinCopiesList::reload);
        h->addWidget(retry);
        _box->addWidget(row);
    } else if (!copies) {
        auto* s = new Spinner(16, 2, this);
        s->setObjectName(QStringLiteral("skin-copies-loading"));
        _box->addWidget(s, 0, Qt::AlignLeft);
    } else if (copies->copies.empty()) {
        QLabel* l = storyLabel(storyText(story::kNoCopies), 13, 400, st.muted, this);
        l->setObjectName(QStringLiteral("skin-copies-none"));
        _box->addWidget(l);
    } else {
        const QString& cur = copies->currency;
        // Taken once, so that all cards are measured against the same moment.
        const QDateTime now = _now();
        for (const SkinCopy& c : copies->copies) {
            auto* card = new QWidget(this);
            // The asset id makes the name of each card its own; the labels inside repeat the same
            // names on every card and have to be looked up within it.
            card->setObjectName(QStringLiteral("skin-copy-") + c.assetId);
            auto* h = rowLayout(card, QMargins(10, 8, 10, 8));
            auto* left = new QVBoxLayout;
            QLabel* id = storyLabel(QStringLiteral("№ ") + c.assetId, 12, 600, st.light, card);
            id->setTextInteractionFlags(Qt::TextSelectableByMouse);
            left->addWidget(id);
            QLabel* arrived = storyLabel(c.accountLabel + storyText(story::kArrived) + copyArrivalDate(c) +
                                              (c.arrivalExact ? QString() : storyText(story::kApprox)),
                                          12, 400, st.muted, card);
            arrived->setObjectName(QStringLiteral("copy-arrived"));
            left->addWidget(arrived);
            // The colour goes by the source alone, so a copy with neither cost nor source is drawn
            // in the estimate colour too.
            const bool estimate = copyCostIsEstimate(c.costSource);
            QLabel* cost = storyLabel(c.costMinor ? storyText(story::kCost) + moneyText(*c.costMinor, cur) +
                                                         QStringLiteral(" — ") + copyCostSourceLabel(c.costSource)
                                                   : storyText(story::kCostUnknown),
                                       12, 400, estimate ? st.estimate : st.light, card);
            cost->setObjectName(QStringLiteral("copy-cost"));
            left->addWidget(cost);
            h->addLayout(left, 1);
            auto* right = new QVBoxLayout;
            QLabel* listed = nullptr;
            // The right column shows one of three things: the listed price, else the day the
            // protection ends, else that the copy is not listed. A listed copy never shows its
            // protection.
            if (c.listedPriceMinor) {
                listed = storyLabel(moneyText(*c.listedPriceMinor, cur), 13, 600, st.light, card);
            } else {
                const auto until = copyProtectedUntil(c, now);
                listed = storyLabel(until.value_or(storyText(story::kNotListed)), 12, 400, st.muted, card);
            }
            listed->setObjectName(QStringLiteral("copy-listed"));
            listed->setAlignment(Qt::AlignRight);
            right->addWidget(listed);
            // No label is added when the profit is not known. A profit of exactly 0 takes the
            // profit colour, since only amounts below 0 count as a loss.
            if (c.profitMinor) {
                QLabel* p = storyLabel(moneyText(*c.profitMinor, cur, {.showSign = true}), 13, 700,
                                        *c.profitMinor < 0 ? st.loss : st.profit, card);
                p->setObjectName(QStringLiteral("copy-profit"));
                p->setAlignment(Qt::AlignRight);
                right->addWidget(p);
            }
            h->addLayout(right);
            _box->addWidget(card);
        }
        QLabel* note = storyLabel(storyText(story::kCopiesNote), 11.5, 400, st.muted, this);
        note->setObjectName(QStringLiteral("skin-copies-note"));
        _box->addWidget(note);
    }
    Q_EMIT rebuilt();
}

// unlistedAssetIds sets both the rows and their order. total counts the copies already listed as
// well, and the heading gets their number from the difference.
InlineCopiesExpansion::InlineCopiesExpansion(AppContext context, QString accountId, QString marketName,
                                             QStringList unlistedAssetIds, qint64 total, QWidget* parent)
    : QWidget(parent),
      _ctx(std::move(context)),
      _accountId(std::move(accountId)),
      _name(std::move(marketName)),
      _ids(std::move(unlistedAssetIds)),
      _total(total) {
    setObjectName(QStringLiteral("inline-copies"));
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(4);
    _read.setSource(clientRead<QMap<QString, AssetCopyInfo>>(_ctx, [this](ApiClient& c) {
        return c.getCopiesInfo(_accountId, _ids);
    }));
    _read.onShow = [this] { rebuild(); };
    reload();
}

// With no ids there is nothing to ask, so no read is started and the widget is drawn directly.
// Otherwise the redraw comes through _read.onShow.
void InlineCopiesExpansion::reload() {
    if (_ids.isEmpty()) rebuild();
    else launch(_read.read());
}

void InlineCopiesExpansion::rebuild() {
    const SkinStoryStyle& st = skinStoryStyle();
    const AppLocalizations& t = l10n();
    emptyBox(_box, Emptied::later);
    QString head = t.pick(story::kUnlisted) + QString::number(_ids.size());
    // With a total of 5 and 3 ids the heading adds 2 as already listed. The second part is left
    // out when the difference is 0, and also when the total is smaller than the number of ids.
    if (_total - _ids.size() >= 1) head += t.pick(story::kAlreadyListed) + QString::number(_total - _ids.size());
    QLabel* h = storyLabel(head, 12, 400, st.muted, this);
    h->setObjectName(QStringLiteral("inline-copies-head"));
    _box->addWidget(h);
    // Tested before the state of _read, because without ids no read has ever run and its state
    // says nothing.
    if (_ids.isEmpty()) {
        QLabel* l = storyLabel(t.pick(story::kAllListed), 12, 400, st.muted, this);
        l->setObjectName(QStringLiteral("inline-copies-all-listed"));
        _box->addWidget(l);
    } else if (_read.busy()) {
        auto* s = new Spinner(16, 2, this);
        s->setObjectName(QStringLiteral("inline-copies-loading"));
        // Reached only when the read is not busy, so a retry shows the spinner in place of the old
        // message.
        _box->addWidget(s, 0, Qt::AlignLeft);
    } else if (const std::optional<QString> failure = errorTextOf(_read.failure())) {
        auto* row = new QWidget(this);
        auto* hl = flushRow(row);
        QLabel* l = storyLabel(*failure, 12, 400, st.loss, row);
        l->setObjectName(QStringLiteral("inline-copies-error"));
        hl->addWidget(l, 1);
        auto* retry = new KitButton(ButtonKind::text, t.pick(story::kCopiesRetry), row);
        retry->setObjectName(QStringLiteral("inline-copies-retry"));
        connect(retry, &QPushButton::clicked, this, &InlineCopiesExpansion::reload);
        hl->addWidget(retry);
        _box->addWidget(row);
    } else {
        // The rows follow _ids and not the answer. An id the answer leaves out still gets its row
        // and number, and an entry for an id not in _ids is not drawn.
        for (int i = 0; i < _ids.size(); ++i) {
            auto* row = new QWidget(this);
            row->setObjectName(QStringLiteral("inline-copy-row"));
            auto* hl = flushRow(row);
            QLabel* n = storyLabel(QString::number(i + 1), 12, 400, st.muted, row);
            // The same width for each number lets the texts after it start in one column.
            n->setFixedWidth(22);
            hl->addWidget(n);
            // Stays null when there is no value or the id is not in it; such a row reads the same
            // as one marked unavailable.
            const AssetCopyInfo* info = nullptr;
            if (const std::optional<QMap<QString, AssetCopyInfo>>& data = _read.value()) {
                const auto it = data->constFind(_ids[i]);
                if (it != data->constEnd()) info = &*it;
            }
            if (!info || !info->available) {
                QLabel* u = storyLabel(t.pick(story::kUnavailable), 12, 400, st.muted, row);
                u->setObjectName(QStringLiteral("inline-copy-text"));
                hl->addWidget(u, 1);
            } else {
                QStringList parts;
                // Wear, rarity and seed are independent, and each is left out when absent. The
                // wear has six fixed decimals, so 0.07 reads 0.070000 and the rows line up.
                if (info->paintWear) {
                    QLabel* f = storyLabel(QStringLiteral("Float: ") + QString::number(*info->paintWear, 'f', 6), 12,
                                            500, st.light, row);
                    f->setObjectName(QStringLiteral("inline-copy-float"));
                    hl->addWidget(f);
                }
                if (info->floatRarity) hl->addWidget(new FloatRarityBadge(*info->floatRarity, row));
                if (info->paintSeed) {
                    QLabel* s = storyLabel(t.pick(story::kSeed) + QString::number(*info->paintSeed), 12, 400,
                                            st.muted, row);
                    s->setObjectName(QStringLiteral("inline-copy-seed"));
                    hl->addWidget(s);
                }
                hl->addStretch(1);
            }
            _box->addWidget(row);
        }
    }
    // Offered from two unlisted copies on, in the loading and error states too, since it needs
    // nothing from the answer.
    if (_ids.size() >= 2) {
        auto* full = new KitButton(ButtonKind::text, t.pick(story::kFullCopies), this);
        full->setObjectName(QStringLiteral("inline-copies-full"));
        full->setIconName(QStringLiteral("open_in_full"));
        // The group is put together at the click from the members, with unlisted equal to the
        // number of ids. Opening the full list is left to whoever is connected to openFullCopies.
        connect(full, &QPushButton::clicked, this, [this] {
            InventoryGroup g;
            g.marketHashName = _name;
            g.total = _total;
            g.unlisted = _ids.size();
            g.assetIds = _ids;
            Q_EMIT openFullCopies(_accountId, g);
        });
        _box->addWidget(full, 0, Qt::AlignLeft);
    }
    Q_EMIT rebuilt();
}

// One row with an hourglass mark and a text of limited height. The colours are fixed at
// construction from the current theme, so a later change of look does not reach a line that
// already exists.
AccountMissedLine::AccountMissedLine(const QString& text, QWidget* parent) : QWidget(parent) {
    const SkinStoryStyle& st = skinStoryStyle();
    auto* h = flushRow(this, 6);
    // The dashboard follows the look: on the light one the light tones are darkened to read.
    const AppTheme& look = AppTheme::current();
    QLabel* mark = storyLabel(QStringLiteral("⌛"), 12, 400, look.shown(st.estimate).rgba(), this);
    mark->setWordWrap(false);
    h->addWidget(mark, 0, Qt::AlignTop);
    // Plain text, cut to three lines.
    QLabel* l = storyLabel(text, 12, 400, look.shown(tone::grey).rgba(), this);
    l->setObjectName(QStringLiteral("account-missed-sales"));
    // Measured with the label's own font, so the limit follows its size: a line spacing of 16 px
    // gives 48 px, and text beyond that is cut off.
    const QFontMetrics fm(l->font());
    l->setMaximumHeight(fm.lineSpacing() * 3);
    h->addWidget(l, 1);
}

}  // namespace quandrel
