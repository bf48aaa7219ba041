/*
 * Draws the server's Steam arbitrage answer as a column of parts: figures, a head, notes and three
 * sections of skins. One JSON answer arrives through the trade cache into the read, and each
 * change of the read leads to a render, which passes the answer to the part builder, then to the
 * sections and their rows. Fields are looked up by key while drawing, so a missing number becomes
 * a dash or a default and does not stop the rest. The only state kept beside the answer is how
 * many rows each section shows, and it survives a refresh.
 */
#include "objects/overview/steam_object.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/steam_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "screens/skins/steam_arbitrage_screen.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/hub_object_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace sot = steamObjectTexts;
using sot::st;

// These keys do three jobs: the name of the array in the server's answer, the key of the shown-row
// count and the tail of the widget names. Changing one changes which field is read.
const QString kSteamCycle = QStringLiteral("cycle");
const QString kSteamExits = QStringLiteral("exits");
const QString kSteamSell = QStringLiteral("sell");

// Minor units rounded to a whole number; "—" for a value that is not a number (or past 64 bits).
QString steamMoney(const Json& o, const char* key, const QString& currency, bool sign = false) {
    // The bound sits just under the largest 64-bit value (about 9.22e18), because llround has no
    // defined result beyond it. Halves round away from zero: 1234.5 becomes 1235 and -1234.5
    // becomes -1235.
    const std::optional<double> n = saNumber(o, key);
    if (!n || std::fabs(*n) >= 9.2e18) return noAmountText();
    return moneyText(qint64(std::llround(*n)), currency, MoneyStyle{false, sign});
}

// A missing number gives the dash, so it can't be taken for a real 0 percent.
QString steamPercent(const Json& o, const char* key) {
    const std::optional<double> n = saNumber(o, key);
    return n ? percentText(*n, 0, true) : noAmountText();
}

// A value shown as the server wrote it: a text as it is, a number in its JSON form.
QString steamAsItComes(const Json& o, const char* key, const QString& fallback = noAmountText()) {
    // Null, booleans, arrays and objects end at the fallback, the same as an absent field.
    const Json* v = saField(o, key);
    if (!v) return fallback;
    if (v->is_string()) return toQString(*v);
    if (v->is_number()) return QString::fromUtf8(dumpJson(*v));
    return fallback;
}

QLabel* steamLine(const QString& text, qreal size, QRgb colour, int weight = 400) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour));
    return l;
}

}  // namespace

// The client is the one current when the request goes out.
ReadSource<Json> steamSource(const AppContext& context) {
    // The fetch runs later, perhaps after the caller's context reference is gone, so it holds the
    // scope's address instead. The scope must outlive the source.
    StateScope* scope = &context.scope();
    // The flag is ignored: a forced and an unforced read that reach the server send the same
    // request. The captured scope is used before the first suspension, and the local shared
    // pointer keeps the client alive through the wait even if the holder gets another one.
    std::function<QCoro::Task<Json>(bool)> fetch = [scope](bool) -> QCoro::Task<Json> {
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        co_return co_await client->getSteamArbitrage();
    };
    // The key is fixed, so objects that use the same cache share one entry, good for 180 seconds.
    return context.get<TradeCache>().source<Json>(SteamObject::kCacheKey, std::move(fetch), SteamObject::kCacheAge);
}

SteamObject::SteamObject(const AppContext& context, QWidget* parent)
    : QWidget(parent), _context(context), _read(this, steamSource(context)) {
    setObjectName(QStringLiteral("steam-object"));
    setProperty("quandrel.updatesInPlace", true);
    drawnFromRead(this, _read, [this] { render(); }, [this] { Q_EMIT loaded(); });
}

QCoro::Task<> SteamObject::load(bool force) { return _read.read(force); }

// No answer yet, no such field, or a field that is not an array all give an empty list. Entries
// that are not objects are dropped, so a row can look up fields without checking the kind again.
QList<Json> SteamObject::rows(const QString& section) const {
    QList<Json> list;
    if (!data()) return list;
    const Json* all = saField(*data(), section.toUtf8().constData());
    if (!all || !all->is_array()) return list;
    for (const Json& entry : *all)
        if (entry.is_object()) list.append(entry);
    // The cut comes after the filter, so 25 usable exits become the first 20. Headings and the
    // "more" button count the cut list and never promise rows beyond it.
    if (section == kSteamExits && list.size() > kExitsAtMost) list = list.mid(0, kExitsAtMost);
    return list;
}

// The first press takes a section from 8 to 28. The count may pass the end of the list; the
// section limits it when it draws.
void SteamObject::showMore(const QString& section) {
    _shown[section] = shown(section) + kMoreStep;
    render();
}

void SteamObject::render() {
    _body.show(this, style::hubRow.lineSpacing * 2, _read,
               [] { return ReadWaiting{{}, st(sot::kNotLoaded), st(sot::kCounting)}; },
               [this](const Json& data) { return parts(data); });
}

QList<KeptPart> SteamObject::parts(const Json& data) {
    QList<KeptPart> parts;
    const QString currency = saCurrency(data);
    const double checking = saNumber(data, "checking").value_or(0);

    QString rate;
    // Three cases: a known rate is drawn with two decimals (5.678 as 5.68), a missing one says it
    // is being counted while at least one skin is checked, and otherwise the dash stands.
    if (const auto r = saNumber(data, "walletRate")) {
        rate = QString::number(*r, 'f', 2) + st(sot::kRouble);
    } else {
        rate = checking >= 1 ? st(sot::kRateCounting) : noAmountText();
    }
    // The whole lists are taken here, so the figures count all usable rows and not just those on
    // screen.
    const QList<Json> cycle = rows(kSteamCycle);
    const QList<Json> exits = rows(kSteamExits);
    const QList<Json> sell = rows(kSteamSell);
    const QList<ObjFigure> figures{{st(sot::kRateFigure), rate, objtone::accent},
                                   {st(sot::kCycleFigure), QString::number(cycle.size()), objtone::positive},
                                   {st(sot::kSellFigure), QString::number(sell.size()), objtone::violet}};
    parts << objectFiguresPart(figures);

    QString caption = st(sot::kCaption);
    // The sentence about the cap is added only when the answer holds a number for it; otherwise
    // the caption would wrap its words around a dash.
    if (saNumber(data, "walletCapMinor")) {
        caption += st(sot::kCapBefore) + steamMoney(data, "walletCapMinor", currency) + st(sot::kCapAfter);
    }
    ObjectHeadSpec head;
    head.caption = caption;
    head.refresh = [this] { launch(load(true)); };
    head.busy = _read.busy();
    // The factory below captures this copy and not the object, so it works even after this object
    // is gone. The object it makes has its own row counts.
    const AppContext context = _context;
    head.full = [context] { return new SteamObject(context); };
    head.title = st(sot::kTitle);
    parts << objectHeadPart(std::move(head));

    if (checking > 0) {
        const QString text = st(sot::kCheckingBefore) + steamAsItComes(data, "checking") + st(sot::kCheckingMiddle) +
                             steamAsItComes(data, "steamCheckedSkins", QStringLiteral("0")) + st(sot::kCheckingAfter);
        parts << objectNotePart(QStringLiteral("steam-checking"), text, objtone::warning);
    }
    // A section's look is the rows it shows and how many.
    const auto add = [&](const QString& key, const QString& title, const QString& empty, const QList<Json>& list,
                         const std::optional<QString>& hint) {
        // The row's JSON text stands for its content, so a change in a field of a shown row
        // changes the section's look. The currency is in the look as well, because the rows print
        // it but do not carry it.
        const auto row = [](const Json& r) { return dumpJson(r); };
        const quint64 look = lookOf(currency, shown(key), lookOfRows(list, row, size_t(shown(key))));
        // The builder may run after this method has returned, so key, texts and list are captured
        // by value.
        parts.append({QStringLiteral("steam-section-") + key, look,
                      [=, this] { return section(key, title, empty, list, hint); }});
    };
    add(kSteamCycle, st(sot::kCycleTitle), st(sot::kCycleEmpty), cycle, std::nullopt);
    add(kSteamExits, st(sot::kExitsTitle), st(sot::kExitsEmpty), exits, st(sot::kExitsHint));
    add(kSteamSell, st(sot::kSellTitle), st(sot::kSellEmpty), sell, std::nullopt);
    parts << objectNotePart(QStringLiteral("steam-closing"), st(sot::kClosing), objtone::grey);
    return parts;
}

QWidget* SteamObject::section(const QString& key, const QString& title, const QString& empty, const QList<Json>& list,
                              const std::optional<QString>& hint) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("steam-section-") + key);
    auto* column = columnLayout(w, QMargins(0, style::hubRow.sectionGap, 0, 0), 0);
    column->addWidget(objectHeading(title + QStringLiteral(" · ") + QString::number(list.size())));
    if (hint) column->addWidget(objectNote(*hint, QColor::fromRgba(objtone::grey)));
    if (list.isEmpty()) {
        column->addWidget(inlineEmpty(empty, w));
        return w;
    }
    // A new answer can be shorter than the count reached by earlier presses, hence the smaller of
    // the two.
    const int count = std::min<int>(shown(key), list.size());
    for (int i = 0; i < count; ++i) column->addWidget(row(list[i], key));
    if (count < list.size()) {
        // The button names how many rows the next press adds: with 45 rows and 8 shown, 37 are
        // left and it says 20; with 12 rows it says 4.
        const int left = std::clamp<int>(list.size() - count, 1, kMoreStep);
        auto* more = new InlineMore(st(sot::kMore) + QString::number(left), [this, key] { showMore(key); }, false, w);
        more->setObjectName(QStringLiteral("steam-more-") + key);
        column->addWidget(more);
    }
    return w;
}

QWidget* SteamObject::row(const Json& r, const QString& key) {
    // The currency belongs to the answer and not to the row, so a row may be built only while
    // there is an answer.
    const QString currency = saCurrency(*data());
    const auto m = [&](const char* k) { return steamMoney(r, k, currency); };
    const Json* nameValue = saField(r, "marketHashName");
    // Without a text name the row still shows its figures, but gets no market links and no tap, as
    // both need the name.
    const QString name = nameValue && nameValue->is_string() ? toQString(*nameValue) : QString();

    QStringList lines;
    QString mainFigure;
    QString smallFigure;
    bool good = true;
    if (key == kSteamCycle) {
        lines << st(sot::kLis) + m("lisSkinsPriceMinor") + st(sot::kToSteam) + m("steamPriceMinor") +
                     st(sot::kSoldDayOpen) + steamAsItComes(r, "steamVolume24h") + st(sot::kClose);
        lines << st(sot::kMarketSells) + m("marketPriceMinor");
        lines << st(sot::kDirect) + steamPercent(r, "directRoiPercent") + st(sot::kOnLis) +
                     steamAsItComes(r, "lisSkinsCopies") + st(sot::kPieces);
        mainFigure = steamPercent(r, "viaSteamRoiPercent");
        smallFigure = steamMoney(r, "viaSteamProfitMinor", currency, true) + st(sot::kPerCopy);
    } else if (key == kSteamExits) {
        // Only a JSON true marks the row; a missing field or the text "true" does not.
        const bool suspicious = saField(r, "suspicious") && *saField(r, "suspicious") == Json(true);
        const double rate = saNumber(r, "rate").value_or(0);
        lines << st(sot::kBuySteamFrom) + m("steamPriceMinor") + st(sot::kSellMarketAt) + m("marketPriceMinor");
        lines << st(sot::kSteamSoldDay) + steamAsItComes(r, "steamVolume24h") + st(sot::kOnMarket) +
                     steamAsItComes(r, "salesPerWeek") + st(sot::kPerWeek);
        if (suspicious) lines << st(sot::kSuspicious);
        mainFigure = st(sot::kTimes) + QString::number(rate, 'f', 2);
        smallFigure = st(sot::kPerSteamRouble);
        // The unrounded rate is compared: 0.849 is printed as 0.85 yet drawn in the warning
        // colour. A missing rate counts as 0 and is drawn so too.
        good = !suspicious && rate >= 0.85;
    } else {
        lines << st(sot::kSteam) + m("steamPriceMinor") + st(sot::kMarket) + m("marketPriceMinor");
        lines << st(sot::kViaSteam) + m("viaSteamMinor") + st(sot::kDirectly) + m("directMinor");
        lines << st(sot::kInStock) + steamAsItComes(r, "heldCopies", QStringLiteral("0")) + st(sot::kTradableNow) +
                     steamAsItComes(r, "tradableCopies", QStringLiteral("0"));
        mainFigure = steamPercent(r, "gainPercent");
        smallFigure = st(sot::kToMarketSale);
    }

    const HubRowStyle& s = style::hubRow;
    auto* inner = new QWidget;
    auto* across = flushRow(inner, s.columnGap);
    // The column starts without a parent. Adding it to the row's layout below makes its labels
    // children of the inner widget, which then owns them.
    auto* left = flushColumn(nullptr, s.lineSpacing);
    SkinNameOptions nameOptions;
    nameOptions.style = TextStyle{s.name, 700, 0, QColor::fromRgba(objtone::light)};
    nameOptions.lineLimit = 2;
    left->addWidget(new CopyableSkinName(_context, name, nameOptions, inner));
    for (const QString& line : lines) {
        // The colour follows the text itself: a line that opens with the sign U+26A0 is a warning.
        // A reworded text must keep that sign in front to keep its colour.
        QLabel* l = steamLine(line, s.line, line.startsWith(QChar(0x26A0)) ? objtone::warning : objtone::grey);
        l->setObjectName(QStringLiteral("steam-row-line"));
        left->addWidget(l);
    }
    if (!name.isEmpty()) left->addWidget(new SkinMarketLinks(_context, name, inner));
    // The left column takes all the spare width, so the figures keep to the right edge at their
    // own width.
    across->addLayout(left, 1);
    auto* right = flushColumn(nullptr, s.lineSpacing);
    QLabel* figure = plainLabel(mainFigure, AppTheme::figureFont(s.mainFigure, 800),
                                QColor::fromRgba(good ? objtone::positive : objtone::warning), inner);
    figure->setObjectName(QStringLiteral("steam-row-figure"));
    figure->setProperty("good", good);
    figure->setAlignment(Qt::AlignRight);
    right->addWidget(figure);
    QLabel* small = plainLabel(smallFigure, AppTheme::figureFont(s.smallFigure), QColor::fromRgba(objtone::dimGrey), inner);
    small->setObjectName(QStringLiteral("steam-row-small"));
    small->setAlignment(Qt::AlignRight);
    right->addWidget(small);
    right->addStretch(1);
    across->addLayout(right);

    const AppContext context = _context;
    std::function<void()> onTap;
    // An empty function stands for a row without a tap. The name and context are captured as
    // copies, since both locals end with this method.
    if (!name.isEmpty()) {
        onTap = [this, context, name] { skinServices(context).showSkinDive(this, name); };
    }
    auto* line = new ObjectRow(inner, std::move(onTap), false, std::nullopt);
    line->setObjectName(QStringLiteral("steam-row-") + key);
    line->setProperty("marketHashName", name);
    return line;
}

// An ask without a context falls back on the current scope and the root navigator.
QUANDREL_OBJECT_PANEL(steam, "steam", [](const ObjectPanelAsk& ask) -> QWidget* {
    if (ask.context) return new SteamObject(*ask.context);
    return new SteamObject(AppContext(StateScope::current(), Navigator::root()));
});

}  // namespace quandrel
