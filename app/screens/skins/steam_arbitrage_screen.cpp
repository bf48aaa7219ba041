/*
 * Turns the server's answer on Steam trades into rows of finished text and shows them on a page
 * that can be pulled to refresh. The free functions read the loose JSON field by field and build
 * the lines; the row widget only lays such a line out. Opening the page, the refresh button, a
 * pull and the retry button share one load. Its result is kept in the screen's reading, whose
 * callback redraws: the kept list if there is an answer, else the error, else a spinner.
 */
#include "screens/skins/steam_arbitrage_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/steam_arbitrage_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/portfolio_screen_style.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/skin_actions.h"

namespace quandrel {

namespace sat = steamArbitrageTexts;
using sat::sa;

// The pointer aims into `o`, so it holds only while that object lives unchanged; never keep it
// past the answer. A key that carries JSON null is still found, which is why callers test the type
// themselves.
const Json* saField(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// A number sent as text is not parsed: "12" gives none, while 12 gives 12.0.
std::optional<double> saNumber(const Json& o, const char* key) {
    const Json* v = saField(o, key);
    if (!v || !v->is_number()) return std::nullopt;
    const double d = v->get<double>();
    return std::isfinite(d) ? std::optional(d) : std::nullopt;
}

// An empty string or a value of another type counts as no currency named.
QString saCurrency(const Json& answer) {
    const Json* c = saField(answer, "currency");
    return c && c->is_string() && !c->get<std::string>().empty() ? toQString(*c) : QStringLiteral("RUB");
}

namespace {

const SteamArbitrageStyle& saStyle() { return style::steamArbitrage; }

// Minor units as money; "—" for what is no number or does not fit.
QString saMoney(const Json& o, const char* key, const QString& currency) {
    const std::optional<double> n = saNumber(o, key);
    // 9.2e18 lies just under the largest qint64, about 9.223e18; beyond that the rounding has no
    // valid result. The absolute value is tested so that large negatives stop here too.
    if (!n || std::fabs(*n) >= 9.2e18) return noAmountText();
    // Halves round away from zero: 1234.5 minor units become 1235.
    return moneyText(qint64(std::llround(*n)), currency);
}

// A count or percent as the server wrote it; "—" when it sent none.
QString saAsSent(const Json& o, const char* key) {
    const Json* v = saField(o, key);
    if (!v || !v->is_number()) return noAmountText();
    // Only a floating value can be infinite or not a number, so whole numbers skip this test.
    if (v->is_number_float() && !std::isfinite(v->get<double>())) return noAmountText();
    return QString::fromUtf8(dumpJson(*v));
}

// A whole number, 0 when absent or no number.
qint64 saCount(const Json& o, const char* key) {
    // Unlike the texts above, a missing value becomes 0 here, because the result is compared and
    // counted with and not just shown.
    const std::optional<double> n = saNumber(o, key);
    if (!n || std::fabs(*n) >= 9.2e18) return 0;
    return qint64(std::llround(*n));
}

// The objects of a list that carry a name; a list that is no list has none.
QList<Json> saRows(const Json& answer, const char* key, int atMost = 0) {
    // Rows are copies in the answer's own order; nothing is sorted here.
    QList<Json> rows;
    const Json* list = saField(answer, key);
    if (!list || !list->is_array()) return rows;
    for (const Json& e : *list) {
        const Json* name = saField(e, "marketHashName");
        // This is what lets saName() read the name without a check of its own.
        if (!name || !name->is_string() || name->get<std::string>().empty()) continue;
        rows.append(e);
        // The cap counts the rows kept, not the elements seen: with atMost 2 and a nameless first
        // element, the second and third are returned.
        if (atMost > 0 && rows.size() >= atMost) break;
    }
    return rows;
}

// Only for rows that came from saRows(): at() throws when the key is missing.
QString saName(const Json& row) { return toQString(row.at("marketHashName")); }

QLabel* saLabel(const QString& text, qreal size, QColor color, int weight = 400) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), color);
    return l;
}

QColor saMuted() { return AppTheme::current().shown(tone::muted); }

// The intro's ink: on the light look its cyan-tinted edge is darker than the page the inks are
// made for, so a soft ink is deepened there until it reads on that edge with room to spare.
QColor saIntroInk(QColor ink) {
    const auto& t = AppTheme::current();
    if (t.isDark) return ink;
    // The edge colour is computed as layers: the theme's role for white, a black with alpha 8 of
    // 255 and cyan at 0.2. If the intro panel's tint changes, this has to follow.
    const QColor edge = over(withOpacity(t.shown(tone::cyan), 0.2), over(QColor(0, 0, 0, 8), t.role(QColor(Qt::white))));
    float h, s, l, a;
    ink.getHslF(&h, &s, &l, &a);
    // Lowers the lightness in steps of 0.01 with hue and saturation kept, until the contrast is
    // 0.25 above the body minimum. An ink that already passes is returned as it came. The 0.05
    // floor ends the loop even when the contrast can't be reached.
    for (; l > 0.05f && AppColors::contrast(ink, edge) < kBodyContrast + 0.25; l -= 0.01f) ink = QColor::fromHslF(h, s, l, a);
    return ink;
}

}  // namespace

// These rows are marked good without a test, so their figures are green. A missing field shows a
// dash in its place and does not drop the row.
QList<SteamArbitrageLine> steamCycleLines(const Json& answer) {
    const QString c = saCurrency(answer);
    QList<SteamArbitrageLine> out;
    for (const Json& r : saRows(answer, "cycle"))
        out.append({saName(r),
                    {sa(sat::kLis) + saMoney(r, "lisSkinsPriceMinor", c) + sa(sat::kToSteam) + saMoney(r, "steamPriceMinor", c) +
                         sa(sat::kSoldDayOpen) + saAsSent(r, "steamVolume24h") + sa(sat::kClose),
                     sa(sat::kMarketSells) + saMoney(r, "marketPriceMinor", c),
                     sa(sat::kDirect) + saAsSent(r, "directRoiPercent") + sa(sat::kPercent) + sa(sat::kOnLis) +
                         saAsSent(r, "lisSkinsCopies") + sa(sat::kPieces)},
                    sa(sat::kPlus) + saAsSent(r, "viaSteamRoiPercent") + sa(sat::kPercent),
                    sa(sat::kPlus) + saMoney(r, "viaSteamProfitMinor", c) + sa(sat::kPerCopy),
                    true});
    return out;
}

// The one list whose rows are judged: the figure's colour depends on the rate and on the server's
// flag.
QList<SteamArbitrageLine> steamExitLines(const Json& answer, int atMost) {
    const QString c = saCurrency(answer);
    QList<SteamArbitrageLine> out;
    for (const Json& r : saRows(answer, "exits", atMost)) {
        const Json* flag = saField(r, "suspicious");
        // Only a real JSON true counts; 1 or "true" leaves the row unmarked.
        const bool suspicious = flag && flag->is_boolean() && flag->get<bool>();
        const std::optional<double> rate = saNumber(r, "rate");
        // The unrounded rate is compared: 0.85 is good and 0.849 is not. A flagged row at 0.95 is
        // not good either, and a row without a rate gets a dash and the yellow figure.
        SteamArbitrageLine line{saName(r),
                                {sa(sat::kBuySteamFrom) + saMoney(r, "steamPriceMinor", c) + sa(sat::kSellMarketAt) +
                                     saMoney(r, "marketPriceMinor", c),
                                 sa(sat::kSteamSoldDay) + saAsSent(r, "steamVolume24h") + sa(sat::kOnMarket) +
                                     saAsSent(r, "salesPerWeek") + sa(sat::kPerWeek)},
                                rate ? sa(sat::kTimes) + decimalText(*rate, 2) : noAmountText(),
                                sa(sat::kPerSteamRouble),
                                !suspicious && rate && *rate >= SteamArbitrageScreen::kGoodRate};
        // Added as a third line of text, so a change of the flag also changes the row's look in
        // listParts() and the row is made again.
        if (suspicious) line.lines.append(sa(sat::kSuspicious));
        out.append(std::move(line));
    }
    return out;
}

// Money in every row uses the one currency of the answer; a row can't name its own.
QList<SteamArbitrageLine> steamSellLines(const Json& answer) {
    const QString c = saCurrency(answer);
    QList<SteamArbitrageLine> out;
    for (const Json& r : saRows(answer, "sell"))
        out.append({saName(r),
                    {sa(sat::kSteam) + saMoney(r, "steamPriceMinor", c) + sa(sat::kMarket) + saMoney(r, "marketPriceMinor", c),
                     sa(sat::kViaSteam) + saMoney(r, "viaSteamMinor", c) + sa(sat::kDirectly) + saMoney(r, "directMinor", c),
                     sa(sat::kInStock) + saAsSent(r, "heldCopies") + sa(sat::kTradableNow) + saAsSent(r, "tradableCopies")},
                    sa(sat::kPlus) + saAsSent(r, "gainPercent") + sa(sat::kPercent),
                    sa(sat::kToMarketSale),
                    true});
    return out;
}

QString steamRateLine(const Json& answer) {
    // A known rate wins even while skins are still being checked.
    if (const std::optional<double> rate = saNumber(answer, "walletRate"))
        return sa(sat::kRateBefore) + decimalText(*rate, 2) + sa(sat::kRateAfter);
    // Without a rate, `checking` of 5 says it is being counted; 0 or a missing value says it is
    // unknown.
    return sa(saCount(answer, "checking") > 0 ? sat::kRateCounting : sat::kRateUnknown);
}

std::optional<QString> steamCheckingLine(const Json& answer) {
    const qint64 checking = saCount(answer, "checking");
    // Zero, negative and missing all mean no line. The count is rounded first, so 0.4 hides it as
    // well.
    if (checking <= 0) return std::nullopt;
    // A missing number of checked skins reads as 0 here, not as a dash.
    return sa(sat::kCheckingBefore) + countText(checking) + sa(sat::kCheckingMiddle) +
           countText(saCount(answer, "steamCheckedSkins")) + sa(sat::kCheckingAfter);
}

// The line is fixed for the row's life: there is no setter, so a changed line needs a new row.
SteamArbitrageRow::SteamArbitrageRow(const AppContext& context, SteamArbitrageLine line, QWidget* parent)
    : QWidget(parent), _line(std::move(line)) {
    const SteamArbitrageStyle& s = saStyle();
    setObjectName(QStringLiteral("steam-row"));
    auto* body = new QWidget;
    auto* row = flushRow(body, s.columnGap);
    auto* left = flushColumn(nullptr, s.linesGap);
    SkinNameOptions nameOptions;
    nameOptions.style = AppTheme::current().bodyMedium.withSize(s.nameSize).withWeight(600);
    auto* name = new CopyableSkinName(context, _line.marketHashName, nameOptions);
    name->setObjectName(QStringLiteral("steam-row-name"));
    left->addWidget(name);
    for (const QString& text : _line.lines) {
        QLabel* l = saLabel(text, s.lineSize, saMuted());
        l->setObjectName(QStringLiteral("steam-row-line"));
        left->addWidget(l);
    }
    left->addSpacing(s.linksAbove);
    left->addWidget(new SkinMarketLinks(context, _line.marketHashName), 0, Qt::AlignLeft);
    // The left side takes all the spare width. The right one stays as wide as its figure and
    // caption, which is why those two must not wrap.
    row->addLayout(left, 1);
    auto* right = flushColumn(nullptr, 0);
    QLabel* figure = plainLabel(_line.figure, AppTheme::figureFont(s.figureSize, 700),
                                AppTheme::current().shown(_line.good ? tone::green : tone::yellow));
    figure->setObjectName(QStringLiteral("steam-row-figure"));
    figure->setAlignment(Qt::AlignRight);
    figure->setWordWrap(false);
    right->addWidget(figure, 0, Qt::AlignRight);
    QLabel* caption = plainLabel(_line.caption, AppTheme::textFont(s.captionSize), saMuted());
    caption->setObjectName(QStringLiteral("steam-row-caption"));
    caption->setAlignment(Qt::AlignRight);
    caption->setWordWrap(false);
    right->addWidget(caption, 0, Qt::AlignRight);
    // Holds the figure and caption at the top when the left side is taller.
    right->addStretch(1);
    row->addLayout(right, 0);
    auto* outer = flushColumn(this);
    outer->addWidget(new KitPanel(body));
}

// The order matters: rebuild() uses `_scroll`, and the reading needs its source and callbacks
// before the first load starts.
SteamArbitrageScreen::SteamArbitrageScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SteamArbitrageScreen"));
    auto* column = new QVBoxLayout(this);
    // the window's foot stays its glass, however long the list
    column->setContentsMargins(0, 0, 0, space::s);
    column->setSpacing(0);
    auto* bar = new AppBar(sat::kTitle);
    _refresh = new IconButton(QStringLiteral("refresh"), sat::kRefresh);
    _refresh->setObjectName(QStringLiteral("steam-refresh"));
    connect(_refresh, &QAbstractButton::clicked, this, [this] { launch(load()); });
    bar->addAction(_refresh);
    column->addWidget(bar);
    // The pull hands the task itself to the scroll, while the buttons launch it and let it run.
    _scroll = PullRefreshScroll::rereading(this, QStringLiteral("steam-scroll"), [this] { return load(); });
    column->addWidget(new GlowBackground(_scroll), 1);
    _read.setSource(clientRead<Json>(_ctx, [](ApiClient& c) { return c.getSteamArbitrage(); }));
    // The widgets are redrawn before the signal, so whoever listens to loaded() finds the new
    // content in place.
    _read.onLanded = [this] {
        rebuild();
        Q_EMIT loaded();
    };
    // Nothing is redrawn for an overtaken load, since the later one brings its own result.
    _read.onDropped = [this] { Q_EMIT loadDropped(); };
    // There is neither an answer nor a failure yet, so this first call puts up the spinner.
    rebuild();
    launch(load());
}

// The task carries no result: that arrives through the callbacks set in the constructor.
QCoro::Task<> SteamArbitrageScreen::load() { return _read.read(); }

std::optional<QString> SteamArbitrageScreen::errorText() const {
    return errorTextOf(_read.failure(), l10n().localeName());
}

// Depends on the current width, so resizeEvent() has to apply it again.
QMargins SteamArbitrageScreen::pageInsets() const {
    const SteamArbitrageStyle& s = saStyle();
    return readableInsets(width(), s.page, s.readableWidth);
}

// The list refills in place: a row, a line or the intro is made anew only when what it shows
// changed, so a reread that lands leaves the rest standing.
QList<KeptPart> SteamArbitrageScreen::listParts() {
    const SteamArbitrageStyle& s = saStyle();
    // There must be an answer, which rebuild() checks before it calls this. The reference serves
    // this call only; the makers below copy what they show.
    const Json& data = *_read.value();
    QList<KeptPart> parts;
    // Space owed to the next part, spent once by `add`. After a section's last row it is rowGap,
    // so the next heading stands rowGap plus sectionAbove lower; after an empty section it is
    // sectionAbove alone.
    int gap = 0;
    // `look` stands for what the part shows and is 0 where the text is fixed. `make` may run after
    // this function has returned, so it must capture by value.
    const auto add = [&parts, &gap](const QString& key, quint64 look, std::function<QWidget*()> make, int above = 0) {
        parts.append({key, look, std::move(make), gap + above});
        gap = 0;
    };

    // The intro: the four steps, the rate and what the cycle costs in time.
    const QString rateLine = steamRateLine(data);
    const QString noteLine =
        sa(sat::kIntroNoteBefore) + saMoney(data, "walletCapMinor", saCurrency(data)) + sa(sat::kIntroNoteAfter);
    // Both changing texts are in the look and in the capture. A further changing value has to join
    // both, or the intro would keep showing the old one.
    add(QStringLiteral("intro"), lookOf(rateLine, noteLine), [rateLine, noteLine] {
        const SteamArbitrageStyle& s = saStyle();
        const auto& t = AppTheme::current();
        auto* intro = new QWidget;
        auto* introColumn = flushColumn(intro, s.linesGap * 2);
        QLabel* title = saLabel(sa(sat::kIntroTitle), s.introTitleSize, t.role(t.onSurface), 700);
        title->setObjectName(QStringLiteral("steam-intro-title"));
        introColumn->addWidget(title);
        for (const QString& step : QStringList{sa(sat::kStep1), sa(sat::kStep2), sa(sat::kStep3),
                                                sa(sat::kStep4Before) + kMarketHost + sa(sat::kStep4After)}) {
            QLabel* l = saLabel(step, s.lineSize, saIntroInk(t.role(t.onSurfaceVariant)));
            l->setObjectName(QStringLiteral("steam-step"));
            introColumn->addWidget(l);
        }
        QLabel* rate = saLabel(rateLine, s.lineSize, t.role(t.onSurface), 600);
        rate->setObjectName(QStringLiteral("steam-rate"));
        introColumn->addWidget(rate);
        QLabel* note = saLabel(noteLine, s.lineSize, saIntroInk(saMuted()));
        note->setObjectName(QStringLiteral("steam-intro-note"));
        introColumn->addWidget(note);
        auto* introPanel = new KitPanel(intro, inset::panel, {}, QColor::fromRgba(tone::cyan));
        introPanel->setObjectName(QStringLiteral("steam-intro"));
        return introPanel;
    });

    // Has a key of its own, so it can come and go without touching the parts around it.
    if (const std::optional<QString> checking = steamCheckingLine(data))
        add(QStringLiteral("checking"), lookOf(*checking), [text = *checking] {
                QLabel* l = saLabel(text, saStyle().lineSize, AppTheme::current().shown(tone::yellow));
                l->setObjectName(QStringLiteral("steam-checking"));
                return l;
            }, s.gap);

    // The makers keep `heading`, `text` and `empty` as bare pointers, so pass lasting constants,
    // never the buffer of a temporary string.
    const auto section = [&](const char* heading, std::optional<const char*> text, const QList<SteamArbitrageLine>& rows,
                             const char* empty, const char* name) {
        const QString key = QString::fromLatin1(name);
        add(key, 0, [heading, key] {
                auto* header = new KitSectionHeader(sa(heading));
                header->setObjectName(key);
                return header;
            }, s.sectionAbove);
        if (text) {
            add(key + QStringLiteral(":text"), 0, [text = *text] { return saLabel(sa(text), saStyle().lineSize, saMuted()); });
            // Has to follow `add`, which sets the gap back to 0.
            gap = s.rowGap;
        }
        if (rows.isEmpty()) {
            add(key + QStringLiteral(":empty"), 0, [empty, key] {
                QLabel* l = saLabel(sa(empty), saStyle().lineSize, saMuted());
                l->setObjectName(key + QStringLiteral("-empty"));
                return l;
            });
            return;
        }
        QStringList keys;
        // Rows are keyed by skin and not by position, so a row that moves up or down is still
        // known as the same one.
        for (const SteamArbitrageLine& row : rows) keys << key + QStringLiteral(":row:") + row.marketHashName;
        // Two rows of one skin would share a key; the list returned must still match `rows` index
        // by index.
        keys = KeptColumn::uniqueKeys(keys);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const SteamArbitrageLine& row = rows[i];
            // All fields of the line go into the look. A new field has to be added here, or a
            // change in it would not be drawn.
            add(keys[i], lookOf(row.marketHashName, row.lines, row.figure, row.caption, row.good),
                [this, row] { return new SteamArbitrageRow(_ctx, row); });
            gap = s.rowGap;
        }
    };
    section(sat::kCycleTitle, std::nullopt, steamCycleLines(data), sat::kCycleEmpty, "steam-cycle");
    // The only capped list: 20 rows at most.
    section(sat::kExitsTitle, sat::kExitsText, steamExitLines(data, kExitsAtMost), sat::kExitsEmpty, "steam-exits");
    section(sat::kSellTitle, std::nullopt, steamSellLines(data), sat::kSellEmpty, "steam-sell");

    add(QStringLiteral("footer"), 0, [] {
            QLabel* footer = saLabel(sa(sat::kFooter), saStyle().lineSize, saMuted());
            footer->setObjectName(QStringLiteral("steam-footer"));
            return footer;
        }, s.sectionAbove);
    return parts;
}

void SteamArbitrageScreen::rebuild() {
    QWidget* body = nullptr;
    // The answer is asked first, so after a failed reload the older rows stay and the error is not
    // drawn.
    if (_read.value()) {
        _scroll->placeKept(QStringLiteral("steam-body"), {pageInsets(), 0, 1}, listParts());
        return;
    } else if (const std::optional<QString> error = errorText()) {
        auto* retry = new KitButton(ButtonKind::filled, Text{sat::kRetry, sat::kRetry}, nullptr, style::compactButton);
        // The error stays in view until the new load lands, because starting a load redraws
        // nothing.
        connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
        body = new EmptyState(QStringLiteral("error_outline"), sa(sat::kLoadFailed), *error, retry);
    } else {
        body = new QWidget;
        auto* centre = new QVBoxLayout(body);
        auto* spinner = new Spinner(saStyle().spinner);
        spinner->setObjectName(QStringLiteral("steam-spinner"));
        centre->addWidget(spinner, 0, Qt::AlignCenter);
    }
    // Reached by the error and the spinner alone; the list has already returned.
    body->setObjectName(QStringLiteral("steam-body"));
    body->setAutoFillBackground(false);
    _scroll->replaceContent(body);
}

void SteamArbitrageScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Waits for the next turn of the event loop, so children are not replaced while Qt is still
    // passing the palette change round. With `this` as context the call is dropped if the screen
    // goes first.
    if (event->type() == QEvent::PaletteChange) QTimer::singleShot(0, this, [this] { rebuild(); });
}

void SteamArbitrageScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width moves only the margins, and no row is made again. The error and spinner bodies
    // don't use these insets, hence the test for an answer.
    if (QWidget* body = _scroll->widget(); body && body->layout() && _read.value()) body->layout()->setContentsMargins(pageInsets());
}

// The page is made without a parent, so the caller of this builder has to take it over.
QUANDREL_SECTION_PAGE(steam, [](const AppContext& c) -> QWidget* { return new SteamArbitrageScreen(c); });

}  // namespace quandrel
