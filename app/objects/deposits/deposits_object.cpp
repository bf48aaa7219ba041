#include "objects/deposits/deposits_object.h"

#include "models/money_rules.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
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
#include "widgets/gates/statement_import.h"

namespace quandrel {
namespace {

namespace depT = depositsTexts;
using depT::d;

constexpr int kDepositNoteLimit = 200;
const QString kDepositFormKey = QStringLiteral("deposit-form");
const QString kDepositReportKey = QStringLiteral("cost-report");

QWidget* depositColumn(QVBoxLayout** box) {
    auto* w = new QWidget;
    *box = new QVBoxLayout(w);
    (*box)->setContentsMargins(0, 0, 0, 0);
    return w;
}

QString depositRub(qint64 minor) { return priceText(minor, QStringLiteral("RUB")); }

QString depositWhenText(const QDateTime& at) {
    return depositDayText(at) + QLatin1Char(' ') + at.toLocalTime().time().toString(QStringLiteral("HH:mm"));
}

}  // namespace

QString depositDayText(const QDateTime& at) { return at.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy")); }

QString newDepositClientId() {
    static const char kHex[] = "0123456789abcdef";
    QString id;
    id.reserve(10);
    for (int i = 0; i < 10; ++i) id += QLatin1Char(kHex[QRandomGenerator::system()->bounded(16)]);
    return id;
}

// ---------------------------------------------------------------- the form

AddDepositForm::AddDepositForm(std::function<void()> onClose, std::function<QCoro::Task<>()> onSaved, QWidget* parent)
    : QWidget(parent),
      _onClose(std::move(onClose)),
      _onSaved(std::move(onSaved)),
      _paidAt(objectNow().toLocalTime()),
      _clientId(newDepositClientId()) {
    setObjectName(QStringLiteral("deposit-form-view"));
    _rub = new ObjField(ObjFieldSpec{.label = d(depT::kRubField), .numeric = true, .fieldKey = QStringLiteral("deposit-rub")});
    _usd = new ObjField(ObjFieldSpec{.label = d(depT::kUsdField), .numeric = true, .fieldKey = QStringLiteral("deposit-usd")});
    _note = new ObjField(ObjFieldSpec{.label = d(depT::kNote), .hint = d(depT::kNoteHint), .maxLength = kDepositNoteLimit,
                                      .fieldKey = QStringLiteral("deposit-note")});
    // The rate follows every change of either amount, typed or pasted.
    connect(_rub->editor(), &QLineEdit::textChanged, this, [this] { showRate(); });
    connect(_usd->editor(), &QLineEdit::textChanged, this, [this] { showRate(); });
    QWidget* group = objGroup(d(depT::kFormTitle), std::nullopt,
                              {depositColumn(&_venueBox), _rub, _usd, depositColumn(&_rateBox), _note,
                               depositColumn(&_whenBox), depositColumn(&_errorBox), depositColumn(&_buttonBox)});
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(objTinted(objtone::accent, 0.07, {group}));
    render();
}

void AddDepositForm::setVenue(const QString& venue) {
    if (_saving || !depositVenues().contains(venue)) return;
    _venue = venue;
    render();
}

std::optional<QString> AddDepositForm::rateNote() const {
    const std::optional<qint64> rub = readTypedCents(_rub->text()).minor, usd = readTypedCents(_usd->text()).minor;
    if (!rub || !usd) return std::nullopt;
    return d(depT::kRateNote) + rateText(double(*rub) / double(*usd)) + d(depT::kHintPerUsd);
}

void AddDepositForm::showRate() {
    const std::optional<QString> note = rateNote();
    QList<QWidget*> now;
    if (note) now << objNote(*note, objtone::soft, QStringLiteral("currency_exchange"), QStringLiteral("deposit-rate"));
    restack(_rateBox, now);
}

void AddDepositForm::render() {
    QPointer<AddDepositForm> self(this);
    std::function<void(const QString&)> choose;
    if (!_saving)
        choose = [self](const QString& venue) {
            if (self) self->setVenue(venue);
        };
    QList<QPair<QString, QString>> venues;
    for (const QString& v : depositVenues()) venues.append({v, depositVenueName(v)});
    restack(_venueBox, {objChoice(venues, _venue, std::move(choose), QStringLiteral("deposit-venue"))});
    for (ObjField* f : {_rub, _usd, _note}) f->setEnabled(!_saving);
    showRate();

    std::function<void()> change;
    if (!_saving && !_picking)
        change = [self] {
            if (self) launch(self->changePaidAt());
        };
    auto* when = new QWidget;
    auto* line = new QHBoxLayout(when);
    line->setContentsMargins(0, 0, 0, 0);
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
        saving = [self] {
            if (self) launch(self->save());
        };
    std::function<void()> cancel;
    if (!_saving) cancel = _onClose;
    restack(_buttonBox,
            {objButtons({new ObjButton(ObjButtonSpec{d(depT::kSave), QStringLiteral("check"), std::move(saving), true,
                                                     false, _saving, std::nullopt, QStringLiteral("deposit-save")}),
                         new ObjButton(ObjButtonSpec{d(depT::kCancel), QStringLiteral("close"), std::move(cancel), false,
                                                     false, false, std::nullopt, QStringLiteral("deposit-cancel")})})});
}

QCoro::Task<> AddDepositForm::changePaidAt() {
    if (_saving || _picking) co_return;
    QPointer<AddDepositForm> self(this);
    _picking = true;
    render();
    const QDate today = objectNow().toLocalTime().date();
    const QDateTime was = _paidAt.toLocalTime();
    QCoro::Task<std::optional<QDate>> askingDay = pickDate(QDate(2020, 1, 1), today, was.date());
    const std::optional<QDate> day = co_await std::move(askingDay);
    if (!self) co_return;
    if (day) {
        QCoro::Task<std::optional<QTime>> askingTime = pickTime(was.time());
        const std::optional<QTime> time = co_await std::move(askingTime);
        if (!self) co_return;
        _paidAt = QDateTime(*day, time.value_or(QTime(12, 0)));
    }
    _picking = false;
    render();
    Q_EMIT settled();
}

QCoro::Task<> AddDepositForm::save() {
    // A press while a save is on its way sends nothing more.
    if (_saving) co_return;
    QPointer<AddDepositForm> self(this);
    // the one exact reader: a sum past the cent, with both marks or a minus is refused and told
    const TypedAmount rubRead = readTypedCents(_rub->text()), usdRead = readTypedCents(_usd->text());
    const std::optional<qint64> rub = rubRead.minor, usd = usdRead.minor;
    if (!rub || !usd) {
        const std::optional<QString> why =
            rub ? typedAmountRefusal(usdRead, _usd->text()) : typedAmountRefusal(rubRead, _rub->text());
        _error = why.value_or(d(depT::kAmountsMissing));
        render();
        Q_EMIT settled();
        co_return;
    }
    _saving = true;
    _error.reset();
    render();
    try {
        QCoro::Task<Json> adding =
            objectClient()->addVenueDeposit(_clientId, _note->text().trimmed(), _paidAt.toUTC(), *rub, *usd, _venue);
        co_await std::move(adding);
        if (!self) co_return;
        for (ObjField* f : {_rub, _usd, _note}) f->setText(QString());
        _clientId = newDepositClientId();
        objSay(this, d(depT::kAdded));
        if (_onSaved) {
            QCoro::Task<> reloading = _onSaved();
            co_await std::move(reloading);
        }
    } catch (...) {
        // The client id stays: the same top-up sent again is recorded once.
        if (self) _error = errorTextFor(std::current_exception());
    }
    if (!self) co_return;
    _saving = false;
    render();
    Q_EMIT settled();
}

// ---------------------------------------------------------------- the panel

DepositsObject::DepositsObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deposits-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    launch(load());
}

AddDepositForm* DepositsObject::form() const { return qobject_cast<AddDepositForm*>(_keep->find(kDepositFormKey)); }

CostReport* DepositsObject::report() const { return qobject_cast<CostReport*>(_keep->find(kDepositReportKey)); }

QCoro::Task<> DepositsObject::load() {
    const quint64 generation = ++_generation;
    QPointer<DepositsObject> self(this);
    _busy = true;
    render();
    try {
        QCoro::Task<Json> reading = objectClient()->getVenueDeposits();
        const Json answer = co_await std::move(reading);
        if (!self || generation != _generation) co_return;
        VenueDeposits read = VenueDeposits::fromJson(answer);
        _rows = std::move(read.rows);
        _rateToday = read.rateToday;
        _loadError.reset();
    } catch (...) {
        if (!self || generation != _generation) co_return;
        _loadError = errorTextFor(std::current_exception());
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<> DepositsObject::remove(DepositRow row) {
    QPointer<DepositsObject> self(this);
    const QString body = depositVenueName(row.venue) + QStringLiteral(", ") + depositDayText(row.paidAt) +
                         QStringLiteral(": ") + depositRub(row.rubMinor) + QStringLiteral(" → ") + usdText(row.usdCents);
    QCoro::Task<bool> asking = objConfirm(this, body, d(depT::kDeleteTitle), d(depT::kDelete), true);
    const bool yes = co_await std::move(asking);
    if (!yes || !self) co_return;
    try {
        QCoro::Task<> deleting = objectClient()->deleteVenueDeposit(row.id);
        co_await std::move(deleting);
        if (!self) co_return;
        QCoro::Task<> reloading = load();
        co_await std::move(reloading);
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (self) Q_EMIT removed();
}

QCoro::Task<> DepositsObject::importStatement() {
    QPointer<DepositsObject> self(this);
    int added = 0;
    try {
        QCoro::Task<int> importing = importBankStatement(AppContext(StateScope::current(), Navigator::root()), this);
        added = co_await std::move(importing);
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (!self) co_return;
    if (added > 0) {
        objSay(this, d(depT::kFromStatement) + QString::number(added));
        launch(load());
    }
    Q_EMIT imported();
}

void DepositsObject::setFormOpen(bool open) {
    if (open == _formOpen) return;
    _formOpen = open;
    // What was typed goes with the form; opening it again starts afresh.
    if (!open) _keep->drop(kDepositFormKey);
    render();
}

void DepositsObject::setReportOpen(bool open) {
    if (open == _reportOpen) return;
    _reportOpen = open;
    if (!open) _keep->drop(kDepositReportKey);
    render();
}

QWidget* DepositsObject::depositRow(const DepositRow& row) {
    ObjRowSpec spec;
    spec.key = QStringLiteral("deposit-") + row.id;
    spec.title = depositVenueName(row.venue) + QStringLiteral(" · ") + depositDayText(row.paidAt);
    QStringList parts;
    if (const std::optional<double> rate = row.shownRate()) parts << d(depT::kRate) + rateText(*rate) + d(depT::kRub);
    if (row.cbrRate) parts << d(depT::kCbr) + rateText(*row.cbrRate);
    // The form takes 200 characters; a longer note from elsewhere is cut, so a huge one cannot
    // stall the row's layout.
    if (row.note && !row.note->isEmpty())
        parts << (row.note->size() > kDepositNoteLimit ? row.note->left(kDepositNoteLimit) + QChar(0x2026) : *row.note);
    if (!parts.isEmpty()) spec.text = parts.join(QStringLiteral(" · "));
    auto* trailing = new QWidget;
    auto* line = new QHBoxLayout(trailing);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(objValue(depositRub(row.rubMinor), usdText(row.usdCents), objtone::warning));
    QPointer<DepositsObject> self(this);
    auto* mark = new HeadMarkLite(QStringLiteral("delete"), d(depT::kDelete), [self, row] {
        if (self) launch(self->remove(row));
    });
    mark->setObjectName(QStringLiteral("deposit-delete-") + row.id);
    line->addWidget(mark);
    spec.trailing = trailing;
    return new ObjRow(spec, _keep);
}

void DepositsObject::render() {
    QPointer<DepositsObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("deposits");
    o.onRefresh = reload;
    o.busy = _busy;
    o.subtitle = _rateToday ? d(depT::kHintToday) + rateText(*_rateToday) + d(depT::kHintPerUsd) : d(depT::kHintNone);
    if (_rows && !_rows->isEmpty()) {
        wide::Int rub = 0, usd = 0;
        for (const DepositRow& r : *_rows) {
            rub += r.rubMinor;
            usd += r.usdCents;
        }
        o.figures << ObjFigure{d(depT::kCount), QString::number(_rows->size()), objtone::light}
                  << ObjFigure{d(depT::kPaid), wideMoneyText(rub, QStringLiteral("RUB"), {.exact = true}), objtone::warning};
        if (usd >= 1) {
            const double average = double(rub) / double(usd);
            const bool above = _rateToday && average > *_rateToday;
            o.figures << ObjFigure{d(depT::kAverage), rateText(average) + d(depT::kRub),
                                   above ? objtone::warning : objtone::positive};
        }
    }
    ObjKeep* keep = _keep;
    if (_formOpen) {
        o.sections.append([self, keep] {
            if (!self) return new QWidget;
            return keep->widget(kDepositFormKey, [self] {
                return new AddDepositForm(
                    [self] {
                        if (self) self->setFormOpen(false);
                    },
                    [self]() -> QCoro::Task<> {
                        if (self) return self->load();
                        return []() -> QCoro::Task<> { co_return; }();
                    });
            });
        });
    }
    if (_reportOpen) {
        o.sections.append([self, keep] {
            if (!self) return new QWidget;
            return keep->widget(kDepositReportKey, [self] {
                return new CostReport([self] {
                    if (self) self->setReportOpen(false);
                });
            });
        });
    }
    if (!_rows) {
        if (_loadError) {
            const QString text = d(depT::kLoadFailed) + QStringLiteral(": ") + *_loadError;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(d(depT::kLoading)); });
        }
    } else if (_rows->isEmpty()) {
        o.sections.append([] { return objNote(d(depT::kEmpty), std::nullopt, QStringLiteral("info"), QStringLiteral("deposits-empty")); });
    } else {
        const QList<DepositRow> rows = *_rows;
        o.sections.append([self, rows] {
            if (!self) return new QWidget;
            QList<QWidget*> shown;
            for (qsizetype i = 0; i < rows.size() && i < kListed; ++i) shown << self->depositRow(rows[i]);
            return objGroup(d(depT::kList), QString::number(rows.size()), shown);
        });
    }
    o.primary = ObjAct{d(_formOpen ? depT::kFold : depT::kAdd), QString::fromLatin1(_formOpen ? "expand_less" : "add"),
                       [self] {
                           if (self) self->setFormOpen(!self->_formOpen);
                       },
                       false, QStringLiteral("deposit-add"), {}};
    o.more << ObjAct{d(depT::kStatement), QStringLiteral("upload_file"),
                     [self] {
                         if (self) launch(self->importStatement());
                     },
                     false, QStringLiteral("deposit-statement"), d(depT::kStatementHint)}
           << ObjAct{d(depT::kReport), QStringLiteral("receipt_long"),
                     [self] {
                         if (self) self->setReportOpen(true);
                     },
                     false, QStringLiteral("deposit-report"), d(depT::kReportHint)};
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(deposits, "deposits", [](const ObjectPanelAsk&) -> QWidget* { return new DepositsObject; });

}  // namespace quandrel
