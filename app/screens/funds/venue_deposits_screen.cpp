/*
 * Shows the user's top-ups of trading venues, lets them be added, deleted or imported from a bank
 * statement, and reports purchase costs over a period. The screen is one lazy list: the form and
 * list heading are its header, the cards its rows, the cost report its trailer. The _ledger and
 * _report members hold what was read and call back to redraw; adding, deleting and importing
 * change nothing locally but run load() again. Waits are tied to the screen through tiedTo(), so a
 * coroutine does not go on to use a screen that has been destroyed. Actions emit settled when they
 * end, and a ledger read emits loaded.
 */
#include "screens/funds/venue_deposits_screen.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/deposits_texts.h"
#include "l10n/section_texts.h"
#include "l10n/venue_deposits_texts.h"
#include "models/money_rules.h"
#include "navigation/deferred_sections.h"
#include "platform/date_sheets.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/statement_import.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace vdt = venueDepositsTexts;
namespace dpt = depositsTexts;
using vdt::vd;

namespace {

// A past-the-end guard on typed amounts: ten trillion roubles is no top-up.
// What a deposit card is taken to be until it has been made once.
constexpr int kVdCardGuess = 96;

// One clock for the whole process, empty until setClockForTests() fills it; vdNow() falls back to
// the system time while it is empty.
std::function<QDateTime()>& vdClockSlot() {
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime vdNow() { return vdClockSlot() ? vdClockSlot()() : QDateTime::currentDateTime(); }

// A text the same in both languages: the screen is worded in Russian only.
Text vdText(const char* text) { return Text{text, text}; }

QString vdRub(qint64 minor) { return priceText(minor, QStringLiteral("RUB")); }

// 05.03.2025, in local time.
QString vdDay(const QDateTime& at) { return at.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy")); }
QString vdDay(QDate day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

// 2025-03-05.
QString vdIso(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QString vdApiText(const ApiException& e) { return e.messageIn(l10n().localeName()); }

// The client is the one current when each request goes out.
template <class Ledger>
ReadSource<Ledger> vdLedgerSource(const AppContext& context) {
    // The scope is captured, not the client, so a client replaced between two reads is picked up
    // by the second.
    StateScope* scope = &context.scope();
    return {{}, [scope](bool) -> QCoro::Task<Ledger> {
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                const Json answer = co_await client->getVenueDeposits();
                VenueDeposits read = VenueDeposits::fromJson(answer);
                co_return Ledger{std::move(read.rows), read.rateToday};
            }};
}

// The two days are fixed in the source when it is made. A change of _from or _to therefore needs a
// new source, which pickPeriod() sets.
ReadSource<CostReportTotals> vdReportSource(const AppContext& context, QDate from, QDate to) {
    StateScope* scope = &context.scope();
    return {{}, [scope, from, to](bool) -> QCoro::Task<CostReportTotals> {
                const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                const Json answer = co_await client->getCostReport(from, to);
                co_return CostReportTotals::fromJson(answer);
            }};
}

// Keeps its content at the kit's readable width, however wide the window: the list scrolls as a
// whole, so every band of it (head, cards, report) centres itself the same way.
class VdReadableBand final : public QWidget {
public:
    VdReadableBand(QMargins base, QWidget* parent = nullptr) : QWidget(parent), _base(base) {
        _column = new QVBoxLayout(this);
        _column->setSpacing(space::sm);
        _column->setContentsMargins(base);
    }
    [[nodiscard]] QVBoxLayout* column() const { return _column; }

protected:
    // The side margins depend on the width, so they are worked out on each resize. They are set
    // only when they differ, which spares a fresh layout pass for each pixel of a drag.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QMargins want = readableInsets(width(), _base);
        if (_column->contentsMargins() != want) _column->setContentsMargins(want);
    }

private:
    QMargins _base;
    QVBoxLayout* _column;
};

// The two amount fields: side by side when there is room for both, else one above the other.
class VdAmountsRow final : public QWidget {
public:
    explicit VdAmountsRow(QWidget* parent = nullptr) : QWidget(parent) {
        _line = new QBoxLayout(QBoxLayout::TopToBottom, this);
        _line->setContentsMargins(0, 0, 0, 0);
        _line->setSpacing(space::m);
    }
    [[nodiscard]] QBoxLayout* line() const { return _line; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The app follows the system's text size through its DPI: a logical pixel is the unit.
        const auto want = width() >= VenueDepositsScreen::kFieldsSideBySide ? QBoxLayout::LeftToRight
                                                                            : QBoxLayout::TopToBottom;
        if (_line->direction() != want) _line->setDirection(want);
    }

private:
    QBoxLayout* _line;
};

}  // namespace

QString centsText(qint64 cents) { return usdText(cents); }

QString depositVenueLabel(const QString& venue) { return depositVenueName(venue); }

// Drops the reason a text was refused; add() calls readTypedCents() itself because it has to tell
// the user that reason.
std::optional<qint64> parseCents(const QString& text) { return readTypedCents(text).minor; }

// Two lines are always there, the purchases and the exact count; the rest appear when they have
// something to say. Ten purchases with none in dollars, no deposits and no truncation give just
// those two. The central bank line needs both dollar rows and a sum above zero.
QString reportTotalsText(const CostReportTotals& t) {
    QStringList lines;
    lines << vd(dpt::kPurchases) + QString::number(t.purchases) + vd(dpt::kOn) + vdRub(t.rubMinor);
    if (t.withUsd > 0)
        lines << vd(dpt::kInUsd) + QString::number(t.withUsd) + vd(dpt::kOnPlain) + centsText(t.usdCents) +
                     QStringLiteral(" = ") + vdRub(t.rubOfUsdRowsMinor);
    if (t.withUsd > 0 && t.rubAtCbrMinor > 0) lines << vd(dpt::kAtCbr) + vdRub(t.rubAtCbrMinor);
    lines << vd(dpt::kExact) + QString::number(t.exact);
    if (t.depositsRubMinor > 0)
        lines << vd(dpt::kDeposits) + vdRub(t.depositsRubMinor) + QStringLiteral(" → ") + centsText(t.depositsUsdCents);
    if (t.truncated) lines << vd(dpt::kTruncated);
    return lines.join(QLatin1Char('\n'));
}

// Has to be called before a screen is made to affect its opening dates, as the constructor reads
// the clock. An empty function brings the system time back.
void VenueDepositsScreen::setClockForTests(std::function<QDateTime()> clock) { vdClockSlot() = std::move(clock); }

VenueDepositsScreen::VenueDepositsScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _ledger(this, vdLedgerSource<Ledger>(context)), _clientId(newDepositClientId()), _report(this) {
    setObjectName(QStringLiteral("VenueDepositsScreen"));
    // The clock is read once, so that the payment time and both ends of the report period come
    // from the same moment even around midnight.
    const QDateTime opened = vdNow().toLocalTime();
    _paidAt = opened;
    _from = opened.addSecs(-kReportSpanSecs).date();
    _to = opened.date();
    _report.setSource(vdReportSource(_ctx, _from, _to));
    // A reload under way keeps the list and its failure line as they were.
    _ledger.onShow = [this] {
        if (_ledger.busy()) return;
        showExplain();
        showList();
    };
    _ledger.onLanded = [this] { Q_EMIT loaded(); };
    _report.onShow = [this] { showReportPart(); };
    // A failed report is told in a notice, whereas a failed ledger read stays in the list with its
    // retry button.
    _report.onLanded = [this] {
        if (const std::optional<QString> why = errorTextOf(_report.failure(), l10n().localeName())) say(*why);
    };

    auto* column = new QVBoxLayout(this);
    // the window's foot stays its glass, however long the list
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    auto* bar = new AppBar(section_texts::depositsTitle);
    auto* refresh = new IconButton(QStringLiteral("refresh"), vdText(vdt::kRefresh));
    refresh->setObjectName(QStringLiteral("deposits-refresh"));
    connect(refresh, &QAbstractButton::clicked, this, [this] { launch(load()); });
    bar->addAction(refresh);
    column->addWidget(bar);

    // Cards are built on demand by index, from whatever deposits() holds at that moment.
    _list = new LazyRows(tiedTo(this, [this](int index) -> QWidget* { return depositCard(index); }));
    _list->setObjectName(QStringLiteral("deposits-list"));
    connect(_list, &LazyRows::refreshRequested, this, [this] {
        // The screen is passed as a parameter instead of being captured: a coroutine keeps its
        // parameters, but a lambda's captures live in the lambda object, which is gone after the
        // first wait.
        launch([](VenueDepositsScreen* screen) -> QCoro::Task<> {
            QCoro::Task<> reloading = screen->load();
            co_await tiedTo(screen, std::move(reloading));
            screen->_list->scroll()->setRefreshing(false);
        }(this));
    });
    column->addWidget(new GlowBackground(_list), 1);
    // The order matters. The header and trailer are handed to _list, so it exists first;
    // showList() fills _listHead, which buildHeader() makes; and load() comes last because its
    // callbacks redraw all of these parts.
    buildHeader();
    buildTrailer();
    showList();
    launch(load());
}

// Builds everything above the cards. Each show method is called once the widgets it writes to
// exist: showVenues() after the chips, showPaidAt() and showRate() after their button and label.
// The empty _listHead at the end is filled by showList().
void VenueDepositsScreen::buildHeader() {
    const AppTheme& t = AppTheme::current();
    auto* band = new VdReadableBand(QMargins(inset::page.left(), inset::page.top(), inset::page.right(), 0));
    band->setObjectName(QStringLiteral("deposits-head"));
    QVBoxLayout* c = band->column();

    _explain = plainLabel(QString(), t.bodyMedium, t.role(t.onSurfaceVariant));
    _explain->setObjectName(QStringLiteral("deposits-explain"));
    c->addWidget(_explain);
    showExplain();

    auto* statement = new KitButton(ButtonKind::outlined, vd(dpt::kStatement));
    statement->setObjectName(QStringLiteral("deposits-statement"));
    statement->setIconName(QStringLiteral("upload_file"));
    connect(statement, &QPushButton::clicked, this, [this] { launch(importStatement()); });
    c->addWidget(statement, 0, Qt::AlignLeft);

    c->addWidget(new KitSectionHeader(vd(dpt::kFormTitle)));
    auto* form = new QWidget;
    auto* f = flushColumn(form, space::m);
    _venuesHost = new QWidget;
    _venuesHost->setObjectName(QStringLiteral("deposit-venues"));
    auto* chips = new WrapLayout(space::xs, space::xs, _venuesHost);
    for (const QString& code : depositVenues()) {
        auto* chip = new KitButton(ButtonKind::outlined, depositVenueLabel(code));
        // The code in the object name is how showVenues() finds the chip again, so the two must be
        // changed together.
        chip->setObjectName(QStringLiteral("deposit-venue-") + code);
        connect(chip, &QPushButton::clicked, this, [this, code] { chooseVenue(code); });
        chips->addWidget(chip);
    }
    f->addWidget(_venuesHost);
    showVenues();

    auto* amounts = new VdAmountsRow;
    amounts->setObjectName(QStringLiteral("deposit-amounts"));
    _amounts = amounts->line();
    _rub = new TextField(vdText(vdt::kRubField));
    _rub->setObjectName(QStringLiteral("deposit-rub"));
    _rub->edit()->setPlaceholderText(vd(vdt::kRubHint));
    _usd = new TextField(vdText(vdt::kUsdField));
    _usd->setObjectName(QStringLiteral("deposit-usd"));
    _usd->edit()->setPlaceholderText(vd(vdt::kUsdHint));
    for (TextField* field : {_rub, _usd}) {
        field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Only the rate figure follows a keystroke; nothing else of the screen is redrawn.
        connect(field->edit(), &QLineEdit::textChanged, this, [this] { showRate(); });
        // Equal stretch gives each field half the width when the row lies side by side.
        _amounts->addWidget(field, 1);
    }
    f->addWidget(amounts);
    _note = new TextField(vdText(vdt::kNote));
    _note->setObjectName(QStringLiteral("deposit-note"));
    _note->edit()->setPlaceholderText(vd(vdt::kNoteHint));
    // The field itself cuts a longer note, pasted text included, so add() does not check its
    // length.
    _note->edit()->setMaxLength(kNoteLimit);
    f->addWidget(_note);

    auto* whenRow = new QWidget;
    auto* when = flushRow(whenRow, space::s);
    _when = new KitButton(ButtonKind::text, QString());
    _when->setObjectName(QStringLiteral("deposit-when"));
    _when->setIconName(QStringLiteral("calendar_month"));
    connect(_when, &QPushButton::clicked, this, [this] { launch(pickPaidAt()); });
    when->addWidget(_when, 0, Qt::AlignVCenter);
    when->addStretch(1);
    _rate = plainLabel(QString(), t.titleSmall.withWeight(700), t.shown(tone::cyan));
    _rate->setObjectName(QStringLiteral("deposit-rate"));
    _rate->setWordWrap(false);
    _rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    when->addWidget(_rate, 0, Qt::AlignVCenter);
    f->addWidget(whenRow);
    showPaidAt();
    showRate();

    _add = new KitButton(ButtonKind::filled, vd(dpt::kSave));
    _add->setObjectName(QStringLiteral("deposit-add"));
    _add->setIconName(QStringLiteral("add"));
    connect(_add, &QPushButton::clicked, this, [this] { launch(add()); });
    f->addWidget(_add, 0, Qt::AlignLeft);
    auto* panel = new KitPanel(form);
    panel->setObjectName(QStringLiteral("deposit-form"));
    c->addWidget(panel);

    auto* listHead = new QWidget;
    listHead->setObjectName(QStringLiteral("deposits-list-head"));
    _listHead = new QVBoxLayout(listHead);
    _listHead->setContentsMargins(0, space::s, 0, 0);
    _listHead->setSpacing(space::sm);
    c->addWidget(listHead);
    _list->setHeader(band);
}

// Builds the cost report below the cards. showReportPart() is called last, since it writes to the
// period button, both action buttons and the totals label.
void VenueDepositsScreen::buildTrailer() {
    const AppTheme& t = AppTheme::current();
    auto* band = new VdReadableBand(inset::page);
    band->setObjectName(QStringLiteral("deposits-report"));
    QVBoxLayout* c = band->column();
    c->addWidget(new KitSectionHeader(vd(dpt::kReportTitle)));
    auto* inner = new QWidget;
    auto* r = flushColumn(inner, space::m);
    r->addWidget(plainLabel(vd(vdt::kReportExplain), t.bodySmall, t.role(t.onSurfaceVariant)));
    _period = new KitButton(ButtonKind::outlined, QString());
    _period->setObjectName(QStringLiteral("cost-period"));
    _period->setIconName(QStringLiteral("date_range"));
    connect(_period, &QPushButton::clicked, this, [this] { launch(pickPeriod()); });
    r->addWidget(_period, 0, Qt::AlignLeft);
    // Made without a parent widget; addLayout() below places it in the panel.
    auto* buttons = flushRow(nullptr, space::s);
    _show = new KitButton(ButtonKind::filled, vd(dpt::kShow));
    _show->setObjectName(QStringLiteral("cost-show"));
    connect(_show, &QPushButton::clicked, this, [this] { launch(showReport()); });
    _csv = new KitButton(ButtonKind::outlined, vd(dpt::kCsv));
    _csv->setObjectName(QStringLiteral("cost-csv"));
    _csv->setIconName(QStringLiteral("download"));
    connect(_csv, &QPushButton::clicked, this, [this] { launch(exportCsv()); });
    buttons->addWidget(_show);
    buttons->addWidget(_csv);
    buttons->addStretch(1);
    r->addLayout(buttons);
    _totals = plainLabel(QString(), t.bodyMedium);
    _totals->setObjectName(QStringLiteral("cost-totals"));
    _totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    r->addWidget(_totals);
    auto* panel = new KitPanel(inner);
    panel->setObjectName(QStringLiteral("cost-report"));
    c->addWidget(panel);
    _list->setTrailer(band);
    showReportPart();
}

// ---------------------------------------------------------------- parts

void VenueDepositsScreen::showExplain() {
    // The sentence with today's rate is added only when the ledger has brought one, so before the
    // first answer the general explanation stands alone.
    QString text = vd(vdt::kExplain);
    if (const std::optional<double> today = rateToday())
        text += vd(vdt::kExplainToday) + rateText(*today) + vd(vdt::kExplainPerUsd);
    _explain->setText(text);
}

// Restyles the chips that are there instead of making new ones, so the chip just clicked survives
// its own click.
void VenueDepositsScreen::showVenues() {
    for (const QString& code : depositVenues()) {
        auto* chip = _venuesHost->findChild<KitButton*>(QStringLiteral("deposit-venue-") + code);
        if (!chip) continue;
        const bool chosen = code == _venue;
        chip->setKind(chosen ? ButtonKind::filled : ButtonKind::outlined);
        chip->setIconName(chosen ? QStringLiteral("check") : QString());
    }
}

// The day has one fixed form while the time follows the interface language, which is why a
// language change calls this again. The button is disabled while the pickers are open.
void VenueDepositsScreen::showPaidAt() {
    const QDateTime local = _paidAt.toLocalTime();
    const QString time = QLocale(l10n().localeName()).toString(local.time(), QLocale::ShortFormat);
    _when->setPlainText(vdDay(local) + QLatin1Char(' ') + time);
    _when->setEnabled(!_picking);
}

std::optional<QString> VenueDepositsScreen::typedRateText() const {
    const std::optional<qint64> rub = parseCents(_rub->text()), usd = parseCents(_usd->text());
    if (!rub || !usd) return std::nullopt;
    return rateText(double(*rub) / double(*usd)) + vd(vdt::kPerUsd);
}

void VenueDepositsScreen::showRate() {
    const std::optional<QString> rate = typedRateText();
    const QString text = rate.value_or(QString());
    // Many keystrokes leave the figure as it was, and the label is then not touched.
    if (_rate->text() != text) _rate->setText(text);
    _rate->setVisible(rate.has_value());
}

void VenueDepositsScreen::showAdding() {
    _add->setPlainText(_adding ? vd(vdt::kAdding) : vd(dpt::kSave));
    _add->setEnabled(!_adding);
}

// Picks the one thing to say above the cards: a failure first, then loading when no answer is
// held, then an empty list. Null means there are rows and nothing to add. The widget comes back
// without a parent, and showList() puts it into the layout.
QWidget* VenueDepositsScreen::statusPart() {
    const AppTheme& t = AppTheme::current();
    if (const std::optional<QString> failure = loadError()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("deposits-failure"));
        auto* line = flushRow(box, space::m);
        QLabel* text = plainLabel(*failure, t.bodyMedium, t.shown(tone::red));
        text->setObjectName(QStringLiteral("deposits-failure-text"));
        line->addWidget(text, 1);
        auto* retry = new KitButton(ButtonKind::outlined, vd(vdt::kRetry));
        retry->setObjectName(QStringLiteral("deposits-retry"));
        connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
        line->addWidget(retry, 0, Qt::AlignVCenter);
        return box;
    }
    if (!deposits()) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("deposits-loading"));
        auto* line = rowLayout(box, QMargins(0, space::l, 0, space::l));
        line->addWidget(new Spinner(28), 0, Qt::AlignCenter);
        return box;
    }
    if (deposits()->isEmpty()) {
        QLabel* empty = plainLabel(vd(vdt::kEmpty), t.bodyMedium, t.role(t.onSurfaceVariant));
        empty->setObjectName(QStringLiteral("deposits-empty"));
        return empty;
    }
    return nullptr;
}

// Redraws the heading, the status and the entries from the ledger's present state. The heading has
// no count until an answer is held; an empty answer shows 0.
void VenueDepositsScreen::showList() {
    emptyBox(_listHead, Emptied::hiddenLater);
    std::optional<QString> count;
    if (deposits()) count = QString::number(deposits()->size());
    auto* heading = new KitSectionHeader(vd(dpt::kList), count);
    heading->setObjectName(QStringLiteral("deposits-heading"));
    _listHead->addWidget(heading);
    if (QWidget* status = statusPart()) _listHead->addWidget(status);
    // A new list under new keys: no card of an earlier answer is kept.
    ++_listSerial;
    std::vector<LazyRows::Entry> entries;
    if (deposits()) {
        entries.reserve(size_t(deposits()->size()));
        // The key joins the serial and the index: with serial 3, two rows become 3:0 and 3:1.
        // After a reload they are 4:0 and 4:1, so row 0 of the new list is not taken for the old
        // one, which may be another deposit.
        for (qsizetype i = 0; i < deposits()->size(); ++i)
            entries.push_back({QString::number(_listSerial) + QLatin1Char(':') + QString::number(i), 0, kVdCardGuess});
    }
    _list->setEntries(std::move(entries));
}

// Makes the card for one row, or null when the index does not fit the list held now. The colours
// are taken from the current theme here, so a card does not follow a later change of look by
// itself.
QWidget* VenueDepositsScreen::depositCard(int index) {
    if (!deposits() || index < 0 || index >= deposits()->size()) return nullptr;
    const DepositRow& d = deposits()->at(index);
    const AppTheme& t = AppTheme::current();
    auto* band = new VdReadableBand(QMargins(inset::page.left(), 0, inset::page.right(), space::sm));
    band->setObjectName(QStringLiteral("deposit-card"));
    auto* inner = new QWidget;
    auto* line = flushRow(inner, space::m);
    auto* texts = flushColumn(nullptr, space::xxs);
    QLabel* title = plainLabel(depositVenueLabel(d.venue) + QStringLiteral(" · ") + vdDay(d.paidAt), t.titleSmall.withWeight(600));
    title->setObjectName(QStringLiteral("deposit-title"));
    texts->addWidget(title);
    QString figures = vdRub(d.rubMinor) + QStringLiteral(" → ") + centsText(d.usdCents);
    // Either rate may be missing from a row, and is then left out rather than shown as zero.
    if (d.rate) figures += QStringLiteral(" · ") + rateText(*d.rate) + vd(vdt::kPerUsd);
    if (d.cbrRate) figures += vd(vdt::kRowCbr) + rateText(*d.cbrRate);
    QLabel* money = plainLabel(figures, t.bodyMedium);
    money->setObjectName(QStringLiteral("deposit-line"));
    texts->addWidget(money);
    if (d.note && !d.note->isEmpty()) {
        QLabel* note = plainLabel(*d.note, t.bodySmall, t.role(t.onSurfaceVariant));
        note->setObjectName(QStringLiteral("deposit-note-text"));
        texts->addWidget(note);
    }
    line->addLayout(texts, 1);
    auto* remove = new IconButton(QStringLiteral("delete_outline"), vdText(dpt::kDelete));
    remove->setObjectName(QStringLiteral("deposit-delete"));
    // A copy, because d refers into the ledger's list, which a reload may replace while the card
    // still waits for its click.
    const DepositRow row = d;
    // The connection ends with the card, while the work is tied to the screen, as a reload may
    // remove the card halfway through. The method needs this-> because the local button is also
    // called remove.
    connect(remove, &QAbstractButton::clicked, band, tiedTo(this, [this, row] { launch(this->remove(row)); }));
    line->addWidget(remove, 0, Qt::AlignTop);
    band->column()->addWidget(new KitPanel(inner));
    return band;
}

// Draws the period, both buttons and the totals together. Counting and exporting have separate
// busy flags, so either can run while the other does.
void VenueDepositsScreen::showReportPart() {
    _period->setPlainText(vdDay(_from) + QStringLiteral(" — ") + vdDay(_to));
    _show->setPlainText(_report.busy() ? vd(vdt::kCounting) : vd(dpt::kShow));
    _show->setEnabled(!_report.busy());
    _csv->setPlainText(_exportBusy ? vd(vdt::kPreparing) : vd(dpt::kCsv));
    _csv->setEnabled(!_exportBusy);
    _totals->setText(report() ? reportTotalsText(*report()) : QString());
    _totals->setVisible(report().has_value());
}

void VenueDepositsScreen::say(const QString& text) { Notices::enqueue(text); }

// For 1 to 31 March 2025 this gives cost-report-2025-03-01-2025-03-31.csv.
QString VenueDepositsScreen::reportFileName() const {
    return QStringLiteral("cost-report-") + vdIso(_from) + QLatin1Char('-') + vdIso(_to) + QStringLiteral(".csv");
}

// A code that is not among the known venues is ignored, so _venue can't be set to one here.
void VenueDepositsScreen::chooseVenue(const QString& venue) {
    if (!depositVenues().contains(venue) || venue == _venue) return;
    _venue = venue;
    showVenues();
}

void VenueDepositsScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The cards are made afresh in the new look; what was typed stays where it is.
    if (event->type() == QEvent::PaletteChange) QTimer::singleShot(0, this, [this] { showList(); });
    // The time of day is written the way the interface language writes it.
    if (event->type() == QEvent::LanguageChange) showPaidAt();
}

// ---------------------------------------------------------------- operations

// An action that waits on the reload ends with the screen, as the read itself does.
QCoro::Task<> VenueDepositsScreen::load() {
    QCoro::Task<> reading = _ledger.read(true);
    co_await tiedTo(this, std::move(reading));
}

const std::optional<QList<DepositRow>>& VenueDepositsScreen::deposits() const {
    // The method returns a reference, so the answer for no ledger needs an object that outlives
    // the call.
    static const std::optional<QList<DepositRow>> none;
    return _ledger.value() ? _ledger.value()->rows : none;
}

std::optional<double> VenueDepositsScreen::rateToday() const {
    return _ledger.value() ? _ledger.value()->rateToday : std::nullopt;
}

// A failure the server explains is told in its words; any other as the list not loading.
std::optional<QString> VenueDepositsScreen::loadError() const {
    // A stored exception can be told apart by type only by throwing it again, hence the rethrow
    // and the catches. The empty catch lets anything but an ApiException fall through to the
    // general text.
    if (!_ledger.failed()) return std::nullopt;
    try {
        std::rethrow_exception(_ledger.failure());
    } catch (const ApiException& e) {
        return vdApiText(e);
    } catch (...) {
    }
    return vd(vdt::kLoadFailed);
}

// Records one top-up and reloads the list. The save button stays disabled until the reload has
// ended as well, because _adding is cleared only after it.
QCoro::Task<> VenueDepositsScreen::add() {
    if (_adding) co_return;
    const TypedAmount rubRead = readTypedCents(_rub->text()), usdRead = readTypedCents(_usd->text());
    const std::optional<qint64> rub = rubRead.minor, usd = usdRead.minor;
    if (!rub || !usd) {
        // a sum typed past the cent, with both marks or with a minus is told as such
        const std::optional<QString> why =
            rub ? typedAmountRefusal(usdRead, _usd->text()) : typedAmountRefusal(rubRead, _rub->text());
        say(why.value_or(vd(vdt::kAmountsMissing)));
        Q_EMIT settled();
        co_return;
    }
    _adding = true;
    showAdding();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        // The payment time is kept as local time for display and turned into UTC only here.
        QCoro::Task<Json> adding = client->addVenueDeposit(_clientId, _note->text(), _paidAt.toUTC(), *rub, *usd, _venue);
        co_await tiedTo(this, std::move(adding));
        // Emptying the sums also runs showRate() through textChanged. The venue and the payment
        // time are kept for the next top-up.
        for (TextField* field : {_rub, _usd, _note}) field->setText(QString());
        // Only a recorded top-up takes a new id: one sent again after a failure is recorded once.
        _clientId = newDepositClientId();
        say(vd(dpt::kAdded));
        QCoro::Task<> reloading = load();
        co_await tiedTo(this, std::move(reloading));
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        say(vdApiText(e));
    } catch (...) {
        _adding = false;
        showAdding();
        Q_EMIT settled();
        throw;
    }
    _adding = false;
    showAdding();
    Q_EMIT settled();
}

// Asks for the day and then the time, each starting from the present choice. Without a day the
// time is not asked for and nothing changes.
QCoro::Task<> VenueDepositsScreen::pickPaidAt() {
    if (_picking) co_return;
    _picking = true;
    showPaidAt();
    const QDateTime was = _paidAt.toLocalTime();
    const QDate today = vdNow().toLocalTime().date();
    std::optional<QDate> day;
    std::optional<QTime> time;
    try {
        QCoro::Task<std::optional<QDate>> askingDay = pickDate(QDate(2020, 1, 1), today, was.date(), window());
        day = co_await tiedTo(this, std::move(askingDay));
        if (day) {
            QCoro::Task<std::optional<QTime>> askingTime = pickTime(was.time(), window());
            time = co_await tiedTo(this, std::move(askingTime));
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        _picking = false;
        showPaidAt();
        throw;
    }
    _picking = false;
    // If the day is picked and the time dismissed, noon is taken: 5 March becomes 5 March 12:00,
    // not the time that was set before.
    if (day) _paidAt = QDateTime(*day, time.value_or(QTime(12, 0)));
    showPaidAt();
    Q_EMIT settled();
}

// Takes the row by value, since the card and the list it came from may be replaced while the
// question is open.
QCoro::Task<> VenueDepositsScreen::remove(DepositRow deposit) {
    ConfirmAsk ask{vd(dpt::kDeleteTitle),
                   depositVenueLabel(deposit.venue) + QStringLiteral(", ") + vdDay(deposit.paidAt) + QStringLiteral(": ") +
                       vdRub(deposit.rubMinor) + QStringLiteral(" → ") + centsText(deposit.usdCents),
                   vd(dpt::kCancel),
                   vd(dpt::kDelete),
                   tone::red,
                   QStringLiteral("deposit-delete-ask")};
    QCoro::Task<bool> asking = confirmSheet(std::move(ask), window());
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) {
        Q_EMIT settled();
        co_return;
    }
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // A refused deletion is told and the list is not reloaded. After a successful one the row goes
    // when the reload brings the new list.
    try {
        QCoro::Task<> deleting = client->deleteVenueDeposit(deposit.id);
        co_await tiedTo(this, std::move(deleting));
        QCoro::Task<> reloading = load();
        co_await tiedTo(this, std::move(reloading));
    } catch (const ApiException& e) {
        say(vdApiText(e));
    }
    Q_EMIT settled();
}

QCoro::Task<> VenueDepositsScreen::importStatement() {
    QCoro::Task<int> importing = importBankStatement(_ctx, this);
    const int added = co_await tiedTo(this, std::move(importing));
    // With nothing added there is neither a notice nor a reload.
    if (added > 0) {
        say(vd(vdt::kFromStatement) + QString::number(added));
        QCoro::Task<> reloading = load();
        co_await tiedTo(this, std::move(reloading));
    }
    Q_EMIT settled();
}

// Both days change together or, when the picker is dismissed, not at all. The counting itself
// waits for the show button.
QCoro::Task<> VenueDepositsScreen::pickPeriod() {
    const QDate today = vdNow().toLocalTime().date();
    QCoro::Task<std::optional<DayRange>> asking = pickDateRange(QDate(2020, 1, 1), today, DayRange{_from, _to}, window());
    const std::optional<DayRange> range = co_await tiedTo(this, std::move(asking));
    if (range) {
        _from = range->first;
        _to = range->last;
        // Totals of another period would read as this one's.
        _report.setSource(vdReportSource(_ctx, _from, _to));
        showReportPart();
    }
    Q_EMIT settled();
}

// Does not touch the totals itself: the callbacks set in the constructor redraw the report part
// and tell a failure.
QCoro::Task<> VenueDepositsScreen::showReport() {
    if (_report.busy()) co_return;
    QCoro::Task<> reading = _report.read(true);
    co_await tiedTo(this, std::move(reading));
    Q_EMIT settled();
}

// Fetches the report for the chosen period and has the user save it. The ways out that leave the
// screen alive clear _exportBusy and emit settled.
QCoro::Task<> VenueDepositsScreen::exportCsv() {
    if (_exportBusy) co_return;
    _exportBusy = true;
    showReportPart();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    // Taken before the first wait, together with the days sent below, so the name matches the
    // contents even if another period is picked during the download.
    const QString name = reportFileName();
    try {
        QCoro::Task<QByteArray> fetching = client->exportCostReportCsv(_from, _to);
        QByteArray bytes = co_await tiedTo(this, std::move(fetching));
        QCoro::Task<std::optional<QString>> saving = FilePicker::saveOne(std::move(bytes), vd(vdt::kSaveReport), name, window());
        const std::optional<QString> path = co_await tiedTo(this, std::move(saving));
        // No path means the user closed the save dialog, which passes without a notice.
        if (path) say(vd(dpt::kSaved));
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        say(vdApiText(e));
    } catch (const FileSaveError& e) {
        // The user waits for a file: a write that failed is said, not only reported.
        say(e.reason());
    } catch (...) {
        _exportBusy = false;
        showReportPart();
        Q_EMIT settled();
        throw;
    }
    _exportBusy = false;
    showReportPart();
    Q_EMIT settled();
}

// Registers the screen under its route name while the program's static objects are set up. The
// variable exists only to run that call and is never read, hence the attribute.
[[maybe_unused]] static const bool kVenueDepositsScreen = registerDeferredScreen(
    QStringLiteral("venue-deposits"), [](const AppContext& c) -> QWidget* { return new VenueDepositsScreen(c); });

}  // namespace quandrel
