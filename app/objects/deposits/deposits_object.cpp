/*
 * Shows the user's top-ups with totals and an average rate, and lets one be added, deleted or
 * imported from a statement. The panel's render() describes the whole object from the last answer
 * read and the two open flags, then gives it to the frame. The form and the cost report live in
 * _keep under fixed keys, so they outlast redraws until their setter drops them. Adding, deleting
 * and importing do not edit the rows in place: after success they call load(), and the new answer
 * redraws the panel. Coroutines tie their waits to the widget, so they do not go on to touch its
 * fields once it is gone.
 */
#include "objects/deposits/deposits_object.h"

#include "models/money_rules.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/deposits_texts.h"
#include "navigation/deferred_sections.h"
#include "objects/deposits/cost_report.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/date_sheets.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"
#include "widgets/call_failure.h"
#include "widgets/gates/statement_import.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace depT = depositsTexts;
using depT::d;

// Used twice: as the most the note field takes and as the length at which a row cuts its note.
constexpr int kDepositNoteLimit = 200;
// The same key must serve to build, find and drop the form; with a differing one a closed form
// would stay kept.
const QString kDepositFormKey = QStringLiteral("deposit-form");
const QString kDepositReportKey = QStringLiteral("cost-report");

// Makes an empty column and hands its layout back through box, so the form can later refill that
// one spot and leave its neighbours alone. The widget has no parent until the caller places it.
QWidget* depositColumn(QVBoxLayout** box) {
    auto* w = new QWidget;
    *box = new QVBoxLayout(w);
    (*box)->setContentsMargins(0, 0, 0, 0);
    return w;
}

QString depositRub(qint64 minor) { return priceText(minor, QStringLiteral("RUB")); }

// Day and time are both converted to local time, so they cannot fall on different sides of
// midnight.
QString depositWhenText(const QDateTime& at) {
    return depositDayText(at) + QLatin1Char(' ') + at.toLocalTime().time().toString(QStringLiteral("HH:mm"));
}

}  // namespace

// The day is that of the user's own zone: a payment at 22:30 UTC on 4 March reads 05.03 in a zone
// three hours ahead.
QString depositDayText(const QDateTime& at) { return at.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy")); }

// ---------------------------------------------------------------- the form

AddDepositForm::AddDepositForm(std::function<void()> onClose, std::function<QCoro::Task<>()> onSaved, QWidget* parent)
    : QWidget(parent),
      _onClose(std::move(onClose)),
      _onSaved(std::move(onSaved)),
      _paidAt(objectNow().toLocalTime()),
      _clientId(newDepositClientId()) {
    setObjectName(QStringLiteral("deposit-form-view"));
    // The three fields are made once and render() only enables or disables them. Building them
    // again there would lose the typed text and the cursor.
    _rub = new ObjField(ObjFieldSpec{.label = d(depT::kRubField), .numeric = true, .fieldKey = QStringLiteral("deposit-rub")});
    _usd = new ObjField(ObjFieldSpec{.label = d(depT::kUsdField), .numeric = true, .fieldKey = QStringLiteral("deposit-usd")});
    _note = new ObjField(ObjFieldSpec{.label = d(depT::kNote), .hint = d(depT::kNoteHint), .maxLength = kDepositNoteLimit,
                                      .fieldKey = QStringLiteral("deposit-note")});
    // The rate follows every change of either amount, typed or pasted.
    connect(_rub->editor(), &QLineEdit::textChanged, this, [this] { showRate(); });
    connect(_usd->editor(), &QLineEdit::textChanged, this, [this] { showRate(); });
    // The calls of depositColumn() in this list also set the box pointers, so the group must be
    // built before the first render(), which fills them.
    QWidget* group = objGroup(d(depT::kFormTitle), std::nullopt,
                              {depositColumn(&_venueBox), _rub, _usd, depositColumn(&_rateBox), _note,
                               depositColumn(&_whenBox), depositColumn(&_errorBox), depositColumn(&_buttonBox)});
    auto* box = flushColumn(this);
    box->addWidget(objTinted(objtone::accent, 0.07, {group}));
    render();
}

void AddDepositForm::setVenue(const QString& venue) {
    // The venue is fixed while a save is on its way, and a name outside depositVenues() is ignored
    // without a message.
    if (_saving || !depositVenues().contains(venue)) return;
    _venue = venue;
    render();
}

std::optional<QString> AddDepositForm::rateNote() const {
    // Either text that cannot be read as an amount leaves its minor empty, and then there is no
    // rate to tell.
    const std::optional<qint64> rub = readTypedCents(_rub->text()).minor, usd = readTypedCents(_usd->text()).minor;
    if (!rub || !usd) return std::nullopt;
    // Both sums are in hundredths, so the hundreds cancel out: 9250.00 roubles are 925000, 100.00
    // dollars are 10000, and the rate is 92.5.
    return d(depT::kRateNote) + rateText(double(*rub) / double(*usd)) + d(depT::kHintPerUsd);
}

// Refills the rate's box alone, as it runs on each keystroke; an empty list takes the old note
// away.
void AddDepositForm::showRate() {
    const std::optional<QString> note = rateNote();
    QList<QWidget*> now;
    if (note) now << objNote(*note, objtone::soft, QStringLiteral("currency_exchange"), QStringLiteral("deposit-rate"));
    restack(_rateBox, now);
}

// Brings each part in line with _saving, _picking, _error, _venue and _paidAt, so it must follow
// any change to them. The controls whose work is barred get an empty function.
void AddDepositForm::render() {
    std::function<void(const QString&)> choose;
    if (!_saving) choose = tiedTo(this, [this](const QString& venue) { setVenue(venue); });
    QList<QPair<QString, QString>> venues;
    for (const QString& v : depositVenues()) venues.append({v, depositVenueName(v)});
    restack(_venueBox, {objChoice(venues, _venue, std::move(choose), QStringLiteral("deposit-venue"))});
    for (ObjField* f : {_rub, _usd, _note}) f->setEnabled(!_saving);
    showRate();

    std::function<void()> change;
    // The picker's own flag bars only this button; the amounts and the save stay usable while it
    // is open.
    if (!_saving && !_picking)
        change = tiedTo(this, [this] { launch(changePaidAt()); });
    auto* when = new QWidget;
    auto* line = flushRow(when);
    QWidget* text = objNote(d(depT::kWhen) + depositWhenText(_paidAt), objtone::soft, {}, QStringLiteral("deposit-when"));
    line->addWidget(text, 1);
    line->addWidget(new ObjButton(ObjButtonSpec{d(depT::kChange), QStringLiteral("edit"), std::move(change), false, false,
                                                false, std::nullopt, QStringLiteral("deposit-when-change")}));
    restack(_whenBox, {when});

    QList<QWidget*> error;
    if (_error) error << objNote(*_error, objtone::danger, QStringLiteral("error"), QStringLiteral("deposit-error"));
    restack(_errorBox, error);

    std::function<void()> saving;
    if (!_saving)
        saving = tiedTo(this, [this] { launch(save()); });
    std::function<void()> cancel;
    // Cancel loses its action during a save as well, so this button cannot drop the form while the
    // request is out.
    if (!_saving) cancel = _onClose;
    restack(_buttonBox,
            {objButtons({new ObjButton(ObjButtonSpec{d(depT::kSave), QStringLiteral("check"), std::move(saving), true,
                                                     false, _saving, std::nullopt, QStringLiteral("deposit-save")}),
                         new ObjButton(ObjButtonSpec{d(depT::kCancel), QStringLiteral("close"), std::move(cancel), false,
                                                     false, false, std::nullopt, QStringLiteral("deposit-cancel")})})});
}

QCoro::Task<> AddDepositForm::changePaidAt() {
    // Checked here as well as in render(), since the method can be called without the button.
    if (_saving || _picking) co_return;
    _picking = true;
    render();
    const QDate today = objectNow().toLocalTime().date();
    // Taken before the first wait, so both pickers open at the moment the form held when the
    // change began.
    const QDateTime was = _paidAt.toLocalTime();
    QCoro::Task<std::optional<QDate>> askingDay = pickDate(QDate(2020, 1, 1), today, was.date());
    const std::optional<QDate> day = co_await tiedTo(this, std::move(askingDay));
    // Dismissing the day keeps the old date and time, and the time is then not asked.
    if (day) {
        QCoro::Task<std::optional<QTime>> askingTime = pickTime(was.time());
        const std::optional<QTime> time = co_await tiedTo(this, std::move(askingTime));
        // A chosen day counts even if the time is dismissed; it then gets noon, so 5 March becomes
        // 05.03 12:00 and not the earlier hour.
        _paidAt = QDateTime(*day, time.value_or(QTime(12, 0)));
    }
    _picking = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> AddDepositForm::save() {
    // A press while a save is on its way sends nothing more.
    if (_saving) co_return;
    // the one exact reader: a sum past the cent, with both marks or a minus is refused and told
    const TypedAmount rubRead = readTypedCents(_rub->text()), usdRead = readTypedCents(_usd->text());
    const std::optional<qint64> rub = rubRead.minor, usd = usdRead.minor;
    if (!rub || !usd) {
        // One reason is told at a time, roubles first: the dollars are explained only when the
        // roubles could be read. If typedAmountRefusal() has no words for the text, the general
        // message about missing amounts stands in.
        const std::optional<QString> why =
            rub ? typedAmountRefusal(usdRead, _usd->text()) : typedAmountRefusal(rubRead, _rub->text());
        _error = why.value_or(d(depT::kAmountsMissing));
        render();
        Q_EMIT settled();
        co_return;
    }
    // Set before the first wait, so a second press finds it and returns at the top.
    _saving = true;
    _error.reset();
    render();
    try {
        // The payment time goes out in UTC, though the form holds and shows it in local time. The
        // amounts are whole hundredths, so nothing is rounded on the way.
        QCoro::Task<Json> adding =
            objectClient()->addVenueDeposit(_clientId, _note->text().trimmed(), _paidAt.toUTC(), *rub, *usd, _venue);
        co_await tiedTo(this, std::move(adding));
        // Reached only once the server has accepted the top-up. The note is cleared with the
        // amounts, while the venue and the time stay for the next entry.
        for (ObjField* f : {_rub, _usd, _note}) f->setText(QString());
        // A new id makes the next top-up a separate one. It is changed before the list reloads, so
        // an error thrown by the reload cannot leave the used id in place for another entry.
        _clientId = newDepositClientId();
        objSay(this, d(depT::kAdded));
        if (_onSaved) {
            QCoro::Task<> reloading = _onSaved();
            co_await tiedTo(this, std::move(reloading));
        }
    } catch (const OwnerGone&) {
        // The form no longer exists in this case, so the lines after the try must not run: they
        // write its fields and redraw it.
        throw;
    } catch (...) {
        // The client id stays: the same top-up sent again is recorded once.
        _error = errorTextFor(std::current_exception());
    }
    // Success and failure both come through here, so the form is usable again and settled() is
    // emitted either way.
    _saving = false;
    render();
    Q_EMIT settled();
}

// ---------------------------------------------------------------- the panel

DepositsObject::DepositsObject(QWidget* parent)
    : FramedPanel(QStringLiteral("deposits-object"), parent), _read(this, objectRead<VenueDeposits>([](ApiClient& client) -> QCoro::Task<VenueDeposits> {
          QCoro::Task<Json> reading = client.getVenueDeposits();
          const Json answer = co_await std::move(reading);
          co_return VenueDeposits::fromJson(answer);
      })) {
    // Both hooks are set before load() starts, so the first read already redraws the panel and
    // reports its landing.
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    launch(load());
}

std::optional<QList<DepositRow>> DepositsObject::rows() const {
    // No value means nothing has been read yet, while an empty list means the server has no
    // top-ups. render() draws the two differently, so they must not be merged.
    return _read.value() ? std::optional(_read.value()->rows) : std::nullopt;
}

std::optional<double> DepositsObject::rateToday() const { return _read.value() ? _read.value()->rateToday : std::nullopt; }

std::optional<QString> DepositsObject::loadError() const {
    return _read.failed() ? std::optional(errorTextFor(_read.failure())) : std::nullopt;
}

// Looked up on each call and not stored, so no pointer is left behind when the form is dropped.
// The cast gives null when there is nothing to cast.
AddDepositForm* DepositsObject::form() const { return qobject_cast<AddDepositForm*>(_keep->find(kDepositFormKey)); }

CostReport* DepositsObject::report() const { return qobject_cast<CostReport*>(_keep->find(kDepositReportKey)); }

QCoro::Task<> DepositsObject::load() { return _read.read(false); }

// The row is taken by value, because the coroutine still needs its id after the question is
// answered, when the list may have been replaced.
QCoro::Task<> DepositsObject::remove(DepositRow row) {
    const QString body = depositVenueName(row.venue) + QStringLiteral(", ") + depositDayText(row.paidAt) +
                         QStringLiteral(": ") + depositRub(row.rubMinor) + QStringLiteral(" → ") + usdText(row.usdCents);
    QCoro::Task<bool> asking = objConfirm(this, body, d(depT::kDeleteTitle), d(depT::kDelete), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // A refusal ends here without a signal; removed() follows only a confirmed attempt.
    if (!yes) co_return;
    QCoro::Task<> deleting = objectClient()->deleteVenueDeposit(row.id);
    std::optional<QString> failure = co_await failureTextOf(this, std::move(deleting));
    // The list is read again only if the deletion went through. Either step leaves its failure in
    // the same variable, so the user gets at most one message.
    if (!failure) {
        QCoro::Task<> reloading = load();
        failure = co_await failureTextOf(this, std::move(reloading));
    }
    if (failure) objSay(this, *failure);
    // Emitted after a failure too, so it marks the end of the attempt and does not prove that the
    // row is gone.
    Q_EMIT removed();
}

QCoro::Task<> DepositsObject::importStatement() {
    QCoro::Task<int> importing = importBankStatement(AppContext(StateScope::current(), Navigator::root()), this);
    std::optional<int> added;
    if (const auto failure = co_await failureTextOf(this, std::move(importing), added)) objSay(this, *failure);
    // After a failure added may hold no number and counts as 0, so there is neither a success
    // message nor a reload.
    if (added.value_or(0) > 0) {
        objSay(this, d(depT::kFromStatement) + QString::number(*added));
        // Launched and not awaited, so imported() can be emitted while the rows are still the old
        // ones.
        launch(load());
    }
    Q_EMIT imported();
}

void DepositsObject::setFormOpen(bool open) {
    // Asking for the state already held does nothing, so an open form is not redrawn or emptied by
    // a repeated call.
    if (open == _formOpen) return;
    _formOpen = open;
    // What was typed goes with the form; opening it again starts afresh.
    if (!open) _keep->drop(kDepositFormKey);
    render();
}

void DepositsObject::setReportOpen(bool open) {
    if (open == _reportOpen) return;
    _reportOpen = open;
    // Dropped before the redraw, as with the form, so the next opening begins with a new report
    // and the default period.
    if (!open) _keep->drop(kDepositReportKey);
    render();
}

KeptPart DepositsObject::depositRow(const DepositRow& row) {
    ObjRowSpec spec;
    // The key comes from the top-up's id and not from its place in the list, so it stays the same
    // when rows above it come or go.
    spec.key = QStringLiteral("deposit-") + row.id;
    spec.title = depositVenueName(row.venue) + QStringLiteral(" · ") + depositDayText(row.paidAt);
    QStringList parts;
    // Rate, bank rate and note are each optional; with none of them the row has no second line at
    // all.
    if (const std::optional<double> rate = row.shownRate()) parts << d(depT::kRate) + rateText(*rate) + d(depT::kRub);
    if (row.cbrRate) parts << d(depT::kCbr) + rateText(*row.cbrRate);
    // The form takes 200 characters; a longer note from elsewhere is cut, so a huge one cannot
    // stall the row's layout.
    if (row.note && !row.note->isEmpty())
        parts << (row.note->size() > kDepositNoteLimit ? row.note->left(kDepositNoteLimit) + QChar(0x2026) : *row.note);
    if (!parts.isEmpty()) spec.text = parts.join(QStringLiteral(" · "));
    // Keeps a copy of the row, as the delete button uses it at a later click, long after the
    // reference passed in has ended.
    const auto figures = [this, row](ObjRowSpec& made) {
        auto* trailing = new QWidget;
        auto* line = flushRow(trailing);
        line->addWidget(objValue(depositRub(row.rubMinor), usdText(row.usdCents), objtone::warning));
        auto* mark = new HeadMarkLite(QStringLiteral("delete"), d(depT::kDelete), tiedTo(this, [this, row] { launch(remove(row)); }));
        mark->setObjectName(QStringLiteral("deposit-delete-") + row.id);
        line->addWidget(mark);
        made.trailing = trailing;
    };
    // The two amounts are drawn in figures and are not part of spec, so they are passed separately
    // through lookOf().
    return objRowPart(spec, _keep, figures, lookOf(row.rubMinor, row.usdCents));
}

void DepositsObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    // Rows and rate are copied once here, so the figures, the list and its count below all speak
    // of the same answer.
    const std::optional<QList<DepositRow>> shownRows = rows();
    const std::optional<double> today = rateToday();
    DeskObject o;
    o.kind = QStringLiteral("deposits");
    o.onRefresh = reload;
    o.busy = busy();
    o.subtitle = today ? d(depT::kHintToday) + rateText(*today) + d(depT::kHintPerUsd) : d(depT::kHintNone);
    if (shownRows && !shownRows->isEmpty()) {
        // The sums are kept in wide::Int and not in the qint64 of a single row, as many large
        // amounts together could pass its range.
        wide::Int rub = 0, usd = 0;
        for (const DepositRow& r : *shownRows) {
            rub += r.rubMinor;
            usd += r.usdCents;
        }
        o.figures << ObjFigure{d(depT::kCount), QString::number(shownRows->size()), objtone::light}
                  << ObjFigure{d(depT::kPaid), wideMoneyText(rub, QStringLiteral("RUB"), {.exact = true}), objtone::warning};
        // Without this check a list whose dollars add up to 0 would divide by zero; the average is
        // then left out.
        if (usd >= 1) {
            // Total over total, so large top-ups weigh more: 9000 roubles for 100 dollars and
            // 30000 for 300 give 39000 / 400 = 97.5, not the 95 midway between 90 and 100.
            const double average = double(rub) / double(usd);
            // An average dearer than today's rate gets the warning tone. With no rate for today
            // there is nothing to compare and the tone is the positive one.
            const bool above = today && average > *today;
            o.figures << ObjFigure{d(depT::kAverage), rateText(average) + d(depT::kRub),
                                   above ? objtone::warning : objtone::positive};
        }
    }
    ObjKeep* keep = _keep;
    if (_formOpen) {
        o.sections.append([this, keep] {
            // Taken from the keep and not built directly, so a redraw while the form is open does
            // not lose what was typed.
            return keep->widget(kDepositFormKey, [this] {
                // The form closes by way of setFormOpen(), which also drops it. After a save it
                // awaits load(), so its button stays busy until the list is read.
                return new AddDepositForm(tiedTo(this, [this] { setFormOpen(false); }), [this] { return load(); });
            });
        });
    }
    if (_reportOpen) {
        o.sections.append([this, keep] {
            return keep->widget(kDepositReportKey, [this] { return new CostReport(tiedTo(this, [this] { setReportOpen(false); })); });
        });
    }
    // Error and loading notices stand in for the list only while there is no answer to show; the
    // error's notice carries the reload as its action.
    if (!shownRows) {
        if (const std::optional<QString> error = loadError()) {
            const QString text = d(depT::kLoadFailed) + QStringLiteral(": ") + *error;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(d(depT::kLoading)); });
        }
    } else if (shownRows->isEmpty()) {
        o.sections.append([] { return objNote(d(depT::kEmpty), std::nullopt, QStringLiteral("info"), QStringLiteral("deposits-empty")); });
    } else {
        QList<KeptPart> shown;
        // At most kListed rows are drawn, while the count in the heading and the figures above
        // take in the whole list.
        for (qsizetype i = 0; i < shownRows->size() && i < kListed; ++i) shown << depositRow(shownRows->at(i));
        o.sections.append(objRowsSection(_keep, QStringLiteral("deposit-rows"), d(depT::kList), QString::number(shownRows->size()), shown));
    }
    // One button opens and folds the form, so its words, icon and action all depend on _formOpen.
    o.primary = ObjAct{d(_formOpen ? depT::kFold : depT::kAdd), QString::fromLatin1(_formOpen ? "expand_less" : "add"),
                       tiedTo(this, [this] { setFormOpen(!_formOpen); }),
                       false, QStringLiteral("deposit-add"), {}};
    // Unlike the button above, the report's entry only opens; closing is left to the report's own
    // button.
    o.more << ObjAct{d(depT::kStatement), QStringLiteral("upload_file"),
                     tiedTo(this, [this] { launch(importStatement()); }),
                     false, QStringLiteral("deposit-statement"), d(depT::kStatementHint)}
           << ObjAct{d(depT::kReport), QStringLiteral("receipt_long"),
                     tiedTo(this, [this] { setReportOpen(true); }),
                     false, QStringLiteral("deposit-report"), d(depT::kReportHint)};
    // Must stay last, since o is moved from and holds nothing to rely on afterwards.
    _frame->setObject(std::move(o));
}

// Registered under the same word that render() sets as the object's kind. The ask is not used: the
// panel loads its own data.
QUANDREL_OBJECT_PANEL(deposits, "deposits", [](const ObjectPanelAsk&) -> QWidget* { return new DepositsObject; });

}  // namespace quandrel
