/*
 * Runs the emergency sale through two modal sheets, one that asks and one that waits, and words
 * the outcome. askEmergencySale gives back the discount and break-even choice, or nothing on
 * cancel; runEmergencySale takes that choice, sends the request while its sheet is up and gives
 * back the server's answer or nothing; emergencyNotice turns an answer into text. The helper
 * object behind each sheet is a child of its card, and results travel through the sheet's finish
 * as a QVariant, an invalid one meaning no result.
 */
#include "screens/funds/emergency_sale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/funds_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_dialog.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"

// Lets a QVariant carry the shared pointer from EmergencyProgress::run to runEmergencySale. The
// macro has to stand outside the namespace, with the type's full name.
Q_DECLARE_METATYPE(std::shared_ptr<quandrel::EmergencySellResult>)

namespace quandrel {

namespace ft = fundsTexts;

namespace {
QString emergencyPercentText(double v) { return QString::number(qint64(std::round(v))) + QStringLiteral("%"); }
}  // namespace

// Whatever parent is passed in gives way to the card, so the two are destroyed together.
EmergencyConfirm::EmergencyConfirm(AccountBalance balance, QObject* parent)
    : QObject(parent), _balance(std::move(balance)) {
    const auto& t = AppTheme::current();
    _card = new FundsDialogCard(tx(ft::emergencySell), QStringLiteral("emergency"), ft::sellNow);
    setParent(_card);
    _card->actionButton()->setAccent(t.shown(tone::red));
    QVBoxLayout* body = _card->body();
    body->addWidget(plainLabel(tx(ft::emergencyWarnBefore) + _balance.label() + tx(ft::emergencyWarnAfter), t.bodyMedium));
    _discountLine = plainLabel(QString(), t.bodyMedium);
    _discountLine->setObjectName(QStringLiteral("emergency-discount"));
    body->addWidget(_discountLine);
    // 25 steps of 2 points; the start of 15 lies between two and stays until moved
    _slider = new QSlider(Qt::Horizontal);
    _slider->setObjectName(QStringLiteral("emergency-slider"));
    _slider->setRange(0, 25);
    // Set before the connect below, so the handler does not run and the choice keeps its 15. Step
    // 8 stands for 16%: once the slider has moved, only even values from 0 to 50 can be chosen.
    _slider->setValue(8);
    connect(_slider, &QSlider::valueChanged, this, [this](int step) {
        _choice.discount = step * 2.0;
        // The tooltip follows a drag only; a change by keyboard shows in the discount line alone.
        if (_slider->isSliderDown()) QToolTip::showText(QCursor::pos(), emergencyPercentText(_choice.discount), _slider);
        render();
    });
    body->addWidget(_slider);
    _allow = new QCheckBox(tx(ft::allowUnder));
    _allow->setObjectName(QStringLiteral("emergency-allow-under-break-even"));
    // No render here: neither the discount line nor the button depends on this box.
    connect(_allow, &QCheckBox::toggled, this, [this](bool on) { _choice.allowUnder = on; });
    body->addWidget(_allow);
    body->addWidget(plainLabel(tx(ft::allowUnderNote), t.bodySmall, t.role(t.onSurfaceVariant)));
    body->addWidget(plainLabel(tx(ft::typeNameBefore) + _balance.label() + tx(ft::typeNameAfter), t.bodyMedium));
    _name = new TextField(ft::accountName);
    _name->setObjectName(QStringLiteral("emergency-name"));
    connect(_name->edit(), &QLineEdit::textChanged, this, [this] { render(); });
    body->addWidget(_name);
    render();
}

// Blanks around the typed name are forgiven, but upper and lower case must match the label.
bool EmergencyConfirm::confirmable() const { return _name->text().trimmed() == _balance.label(); }

void EmergencyConfirm::render() {
    _discountLine->setText(tx(ft::discountBefore) + emergencyPercentText(_choice.discount));
    _card->actionButton()->setEnabled(confirmable());
}

QString emergencyNotice(const EmergencySellResult& r) {
    if (r.results.empty()) return tx(ft::nothingToSell);
    QString text;
    // Equal counts mean that every failure was a break-even refusal, or that there was none, so
    // the sale reads as done. With 5 sold, 3 failed and 2 of those under break-even, the other
    // branch runs and names the third item, and the 2 are counted in the sentence added at the
    // end.
    if (r.failed == r.underBreakEven) {
        text = tx(ft::soldDoneBefore) + QString::number(r.succeeded) + tx(ft::soldDoneAfter);
    } else {
        QStringList names;
        // Break-even refusals are left out because they get their own count below. A name that
        // failed several times is listed once, so the list can be shorter than the number of
        // failures.
        for (const EmergencySellItemResult& item : r.results)
            if (!item.succeeded && item.error.value_or(QString()) != QLatin1String("under_break_even") &&
                !names.contains(item.marketHashName))
                names << item.marketHashName;
        text = tx(ft::soldPartBefore) + QString::number(r.succeeded) + tx(ft::soldPartMiddle) +
               names.join(QStringLiteral(", ")) + tx(ft::soldPartAfter);
    }
    if (r.underBreakEven > 0)
        text += QStringLiteral(". ") + tx(ft::underBefore) + QString::number(r.underBreakEven) + tx(ft::underAfter);
    return text;
}

QCoro::Task<std::optional<EmergencyChoice>> askEmergencySale(AccountBalance balance, QWidget* over) {
    auto* dialog = new EmergencyConfirm(std::move(balance));
    auto* sheet = new ModalSheet(dialog->card());
    QObject::connect(dialog->card()->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    QObject::connect(dialog->card()->actionButton(), &QPushButton::clicked, sheet, [sheet, dialog] {
        // The list's order, break-even choice first and discount second, is what the reading after
        // the wait relies on. The values are copied here, so the dialog is not needed once the
        // sheet has closed.
        if (dialog->confirmable()) sheet->finish(QVariantList{dialog->choice().allowUnder, dialog->choice().discount});
    });
    // the typed name goes with the dialog
    QObject::connect(sheet, &ModalSheet::finished, dialog, [dialog] { dialog->nameField()->setText(QString()); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // Without this check a cancel would read as an empty list and come back as a real choice with
    // a discount of 0.
    if (!result.isValid()) co_return std::nullopt;
    const QVariantList pair = result.toList();
    co_return EmergencyChoice{pair.value(0).toBool(), pair.value(1).toDouble()};
}

namespace {

// The wait: sends when first shown, closes with the answer or turns into the failure.
class EmergencyProgress final : public QObject {
public:
    EmergencyProgress(AppContext context, AccountBalance balance, EmergencyChoice choice)
        : _ctx(std::move(context)), _balance(std::move(balance)), _choice(choice) {
        const auto& t = AppTheme::current();
        _card = new FundsDialogCard(tx(ft::listing), QStringLiteral("emergency-progress"), std::nullopt);
        setParent(_card);
        _waitRow = new QWidget;
        auto* row = flushRow(_waitRow);
        row->addWidget(new Spinner(18, 2));
        row->addWidget(plainLabel(tx(ft::listingWait), t.bodyMedium), 1);
        _card->body()->addWidget(_waitRow);
        _failure = plainLabel(QString(), t.bodyMedium);
        _failure->setObjectName(QStringLiteral("emergency-failure"));
        _failure->hide();
        _card->body()->addWidget(_failure);
        // With no action button and cancel hidden, the card offers no button until a failure
        // brings cancel back.
        _card->cancelButton()->hide();
    }
    [[nodiscard]] FundsDialogCard* card() const { return _card; }

    // Success closes the sheet with the answer. An ApiException leaves it open as a failure
    // message, so runEmergencySale goes on waiting until the user presses cancel.
    QCoro::Task<> run(ModalSheet* sheet) {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        try {
            EmergencySellResult r = co_await tiedTo(
                this, client->emergencySell(_balance.accountId(), _choice.allowUnder, _choice.discount));
            sheet->finish(QVariant::fromValue(std::make_shared<EmergencySellResult>(std::move(r))));
        } catch (const ApiException& e) {
            _card->setTitle(tx(ft::emergencySell));
            _waitRow->hide();
            _failure->setText(tx(ft::emergencyFailed) + e.messageIn(l10n().localeName()));
            _failure->show();
            // The sheet is still not dismissible at this point, so this button is the way out
            // after a failure.
            _card->cancelButton()->show();
        }
    }

private:
    AppContext _ctx;
    AccountBalance _balance;
    EmergencyChoice _choice;
    FundsDialogCard* _card;
    QWidget* _waitRow;
    QLabel* _failure;
};

}  // namespace

QCoro::Task<std::optional<EmergencySellResult>> runEmergencySale(AppContext context, AccountBalance balance,
                                                                 EmergencyChoice choice, QWidget* over) {
    auto* progress = new EmergencyProgress(std::move(context), std::move(balance), choice);
    auto* sheet = new ModalSheet(progress->card());
    // A sale already sent is not undone by closing the sheet, so Escape or a tap beside it must
    // not hide the outcome.
    sheet->setDismissible(false);
    QObject::connect(progress->card()->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    // Launched, not awaited, so that the sheet can be presented while the request runs. The answer
    // comes back through the sheet's finish.
    launch(progress->run(sheet));
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (!result.isValid()) co_return std::nullopt;
    const auto answer = result.value<std::shared_ptr<EmergencySellResult>>();
    // A valid QVariant holding some other type converts to a null pointer, which must not be
    // dereferenced below.
    if (!answer) co_return std::nullopt;
    co_return *answer;
}

}  // namespace quandrel
