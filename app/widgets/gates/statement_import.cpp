#include "widgets/gates/statement_import.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/settings_blocks_texts.h"
#include "models/money_rules.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/fitting_scroll.h"

namespace quandrel {
namespace {

namespace sb = settingsBlocksTexts;

constexpr int kStatementSheetWidth = 560;

QString statementGuess(const StatementPayment& p) {
    if (!p.rateGuess() || !p.usdCentsGuess()) return {};
    return sb::ru(sb::guessBefore) + usdText(*p.usdCentsGuess()) +
           sb::ru(sb::guessRate) + decimalText(*p.rateGuess(), 2) + sb::ru(sb::guessAfter);
}

}  // namespace

// ---------------------------------------------------------------- the sheet

// Read exactly, as every typed sum is: never through a double.
std::optional<qint64> StatementPaymentsSheet::parseCents(const QString& text) { return readTypedCents(text).minor; }

QString StatementPaymentsSheet::venueLabel(const QString& venue) {
    if (venue == QLatin1String("other")) return sb::ru(sb::otherVenue);
    return venueDisplayName(venue);
}

QString StatementPaymentsSheet::dayText(const QDateTime& paidAt) {
    return paidAt.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

StatementPaymentsSheet::StatementPaymentsSheet(const AppContext& context, std::vector<StatementPayment> payments,
                                               qint64 otherPayments, QWidget* parent)
    : QWidget(parent), _ctx(context), _payments(std::move(payments)) {
    setObjectName(QStringLiteral("statement-sheet"));
    setMaximumWidth(kStatementSheetWidth);
    const auto& t = AppTheme::current();
    auto* column = columnLayout(this, inset::dialog, space::m);
    column->addWidget(plainLabel(sb::ru(sb::sheetTitle), t.titleMedium));
    QString note = sb::ru(sb::sheetNote);
    if (otherPayments >= 1)
        note += sb::ru(sb::sheetOthersBefore) + QString::number(otherPayments) + sb::ru(sb::sheetOthersAfter);
    auto* noteLabel = plainLabel(note, t.bodySmall, t.role(t.onSurfaceVariant));
    noteLabel->setObjectName(QStringLiteral("statement-note"));
    column->addWidget(noteLabel);

    auto* list = new QWidget;
    auto* rows = flushColumn(list, space::xxs);
    _rows.resize(_payments.size());
    for (std::size_t i = 0; i < _payments.size(); ++i) {
        const StatementPayment& p = _payments[i];
        Row& r = _rows[i];
        const QString n = QString::number(i);
        auto* row = new QWidget;
        auto* line = rowLayout(row, QMargins(0, space::xs, 0, space::xs), space::sm);
        r.tick = new QCheckBox;
        r.tick->setObjectName(QStringLiteral("statement-tick-") + n);
        r.tick->setAccessibleName(venueLabel(p.venue()) + QStringLiteral(" · ") + dayText(p.paidAt()));
        connect(r.tick, &QCheckBox::toggled, this, [this, i](bool on) {
            if (_payments[i].alreadyAdded()) return;
            _rows[i].marked = on;
            refresh();
        });
        line->addWidget(r.tick, 0, Qt::AlignTop);
        auto* texts = flushColumn(nullptr, space::hair);
        auto* head = new ClampedText(venueLabel(p.venue()) + QStringLiteral(" · ") + dayText(p.paidAt()) +
                                         QStringLiteral(" · ") + moneyText(p.rubMinor(), QStringLiteral("RUB")),
                                     t.bodyMedium.withWeight(600).font(), {}, 2);
        texts->addWidget(head);
        r.under = new ClampedText(QString(), t.bodySmall.font(), {}, 1);
        r.under->setObjectName(QStringLiteral("statement-under-") + n);
        texts->addWidget(r.under);
        r.dollars = new QWidget;
        auto* dollarsColumn = columnLayout(r.dollars, QMargins(0, space::xs, 0, 0), space::hair);
        r.field = new TextField(sb::usdField);
        r.field->setObjectName(QStringLiteral("statement-usd-") + n);
        r.field->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(r.field->edit(), &QLineEdit::textChanged, this, [this] { refresh(); });
        dollarsColumn->addWidget(r.field);
        if (const QString guess = statementGuess(p); !guess.isEmpty()) {
            auto* hint = plainLabel(guess, t.bodySmall, t.role(t.onSurfaceVariant));
            hint->setObjectName(QStringLiteral("statement-guess-") + n);
            dollarsColumn->addWidget(hint);
        }
        texts->addWidget(r.dollars);
        line->addLayout(texts, 1);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    _scroll = new FittingScroll(list, QWIDGETSIZE_MAX, {0, 60});
    column->addWidget(_scroll, 1);

    _errorLine = plainLabel(QString(), t.bodyMedium, t.shown(tone::red));
    _errorLine->setObjectName(QStringLiteral("statement-error"));
    column->addWidget(_errorLine);
    _button = new KitButton(ButtonKind::filled, QString());
    _button->setObjectName(QStringLiteral("statement-save"));
    connect(_button, &QPushButton::clicked, this, [this] {
        if (!_saving && ready() > 0) launch(save());
    });
    column->addWidget(_button);
    refresh();
}

int StatementPaymentsSheet::ready() const {
    int n = 0;
    for (std::size_t i = 0; i < _payments.size(); ++i) {
        if (_payments[i].alreadyAdded() || !_rows[i].marked) continue;
        if (parseCents(_rows[i].field->text())) ++n;
    }
    return n;
}

QString StatementPaymentsSheet::buttonText() const {
    if (_saving) return sb::ru(sb::saving);
    const int n = ready();
    if (n >= 1) return sb::ru(sb::addMarkedBefore) + QString::number(n) + sb::ru(sb::addMarkedAfter);
    return sb::ru(sb::markFirst);
}

void StatementPaymentsSheet::refresh() {
    for (std::size_t i = 0; i < _payments.size(); ++i) {
        const StatementPayment& p = _payments[i];
        Row& r = _rows[i];
        const bool added = p.alreadyAdded();
        {
            const QSignalBlocker quiet(r.tick);
            r.tick->setChecked(added || r.marked);
        }
        r.tick->setEnabled(!added && !_saving);
        r.under->setText(added ? sb::ru(sb::alreadyAdded) : p.description());
        r.under->setToolTip(added ? QString() : plainToolTip(p.description()));
        r.under->setColor([added] {
            const auto& look = AppTheme::current();
            return added ? look.shown(tone::green) : look.role(look.onSurfaceVariant);
        });
        r.dollars->setVisible(r.marked && !added);
        r.field->setReadOnly(_saving);
    }
    _errorLine->setText(_error.value_or(QString()));
    _errorLine->setVisible(_error.has_value());
    _button->setPlainText(buttonText());
    _button->setEnabled(!_saving && ready() >= 1);
    // The rows' own layout stands apart: the sheet is told that they grew or shrank.
    _scroll->updateGeometry();
}

QSize StatementPaymentsSheet::sizeHint() const { return {kStatementSheetWidth, QWidget::sizeHint().height()}; }

QCoro::Task<> StatementPaymentsSheet::save() {
    _saving = true;
    _error.reset();
    refresh();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    bool failed = false;
    for (std::size_t i = 0; i < _payments.size(); ++i) {
        const StatementPayment p = _payments[i];
        // Recorded ones, in this save or an earlier one, are never sent again.
        if (p.alreadyAdded() || !_rows[i].marked) continue;
        const std::optional<qint64> cents = parseCents(_rows[i].field->text());
        if (!cents) continue;
        const QString note = sb::ru(sb::depositNote);
        try {
            QCoro::Task<Json> adding =
                client->addVenueDeposit(p.clientId(), note, p.paidAt(), p.rubMinor(), *cents, p.venue());
            co_await tiedTo(this, std::move(adding));
            _payments[i] = p.recorded();
            _rows[i].marked = false;
            ++_recorded;
            Q_EMIT recordedChanged(_recorded);
        } catch (const ApiException& e) {
            failed = true;
            _error = venueLabel(p.venue()) + QStringLiteral(" ") + dayText(p.paidAt()) + QStringLiteral(": ") + e.message();
        }
        refresh();
    }
    _saving = false;
    refresh();
    if (!failed) Q_EMIT done(_recorded);
}

// ---------------------------------------------------------------- the flow

namespace {

// The file's bytes, or the notice that says why there are none.
std::optional<QByteArray> readStatementFile(const QString& path) {
    QFile file(path);
    if (file.exists() && file.size() > kStatementMaxBytes) {
        Notices::show(sb::ru(sb::statementTooBigBefore) + QString::number(kStatementMaxBytes / (1024 * 1024)) +
                      sb::ru(sb::statementTooBigAfter));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Notices::show(sb::ru(sb::statementUnreadable));
        return std::nullopt;
    }
    QByteArray bytes = file.read(kStatementMaxBytes + 1);
    if (bytes.size() > kStatementMaxBytes) {  // grew while read, or a device that tells no size
        Notices::show(sb::ru(sb::statementTooBigBefore) + QString::number(kStatementMaxBytes / (1024 * 1024)) +
                      sb::ru(sb::statementTooBigAfter));
        return std::nullopt;
    }
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError) {
        Notices::show(sb::ru(sb::statementUnreadable));
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

QCoro::Task<int> importBankStatement(AppContext context, QWidget* caller) {
    const QPointer<QWidget> alive(caller);
    const FilePicker::Options anyFile;
    QCoro::Task<std::optional<QString>> picking = FilePicker::openOne(caller, anyFile);
    const std::optional<QString> path = co_await std::move(picking);
    if (!path) co_return 0;
    std::optional<QByteArray> bytes = readStatementFile(*path);
    if (!bytes) co_return 0;
    QCoro::Task<Json> upload = context.get<ApiClientHolder>().get()->readBankStatement(std::move(*bytes));
    std::optional<Json> answer;
    if (const std::optional<QString> refused = co_await refusalOf(std::move(upload), answer)) {
        Notices::show(*refused);
        co_return 0;
    }
    const BankStatement statement = BankStatement::fromJson(*answer);
    if (!alive) co_return 0;
    if (statement.payments().empty()) {
        Notices::show(sb::ru(sb::statementNothingBefore) + statement.rowsRead() + sb::ru(sb::statementNothingAfter) +
                      kAimMarketName + sb::ru(sb::statementNothingEnd));
        co_return 0;
    }
    auto* content = new StatementPaymentsSheet(context, statement.payments(), statement.otherPayments());
    auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
    // Closing after a partial save still tells the caller what was recorded.
    const auto recorded = std::make_shared<int>(0);
    QObject::connect(content, &StatementPaymentsSheet::recordedChanged, sheet, [recorded](int n) { *recorded = n; });
    QObject::connect(content, &StatementPaymentsSheet::done, sheet, [sheet](int n) { sheet->finish(n); });
    const QVariant result = co_await ModalSheet::present(sheet, nullptr);
    co_return result.isValid() ? result.toInt() : *recorded;
}

}  // namespace quandrel
