#include "widgets/gates/venue_key_banner.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "l10n/banner_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/system_browser.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "services/partner_links.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/kit_style.h"
#include "theme/metrics.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace bt = bannerTexts;

constexpr qreal kKeyTint = 0.1;
constexpr int kKeyDialogWidth = 460;
constexpr int kSavedNoticeMs = 4000;

bool keyStoppedWorking(const MarketAccount& a) { return a.lisSkinsConfigured && a.lisSkinsWorking == false; }

std::vector<MarketAccount> ownedAccounts(const std::vector<MarketAccount>& accounts) {
    std::vector<MarketAccount> owned;
    for (const auto& a : accounts)
        if (a.isOwnedByMe()) owned.push_back(a);
    return owned;
}

QString accountChoiceText(const MarketAccount& a) {
    if (keyStoppedWorking(a)) return a.label + tx(bt::keyAccountBroken);
    if (a.lisSkinsConfigured) return a.label + tx(bt::keyAccountHas);
    return a.label;
}

}  // namespace

// ---------------------------------------------------------------- banner

LisSkinsKeyBanner::LisSkinsKeyBanner(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("lis-skins-key-banner"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &LisSkinsKeyBanner::rebuild);
    rebuild();
}

LisSkinsKeyBanner::Counts LisSkinsKeyBanner::countsOf(const std::vector<MarketAccount>& accounts) {
    Counts c;
    for (const auto& a : accounts) {
        if (!a.isOwnedByMe()) continue;
        ++c.owned;
        if (!a.needsLisSkinsKey()) continue;
        ++c.needing;
        if (a.lisSkinsConfigured) ++c.broken;
    }
    return c;
}

QString LisSkinsKeyBanner::titleFor(const Counts& c) {
    if (c.needing == c.owned) return tx(bt::keyTitleAll);
    return tx(bt::keyTitleSomeBefore) + QString::number(c.needing) + tx(bt::keyTitleSomeOf) +
           QString::number(c.owned) + tx(bt::keyTitleSomeAfter);
}

QString LisSkinsKeyBanner::textFor(const Counts& c) {
    QString text = tx(bt::keyText);
    if (c.broken >= 1) text += tx(bt::keyBrokenBefore) + QString::number(c.broken) + tx(bt::keyBrokenAfter);
    return text;
}

void LisSkinsKeyBanner::rebuild() {
    if (_body) {
        _body->hide();
        _body->deleteLater();
        _body = nullptr;
    }
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const Counts counts = countsOf(accounts);
    setVisible(counts.needing > 0);
    if (counts.needing == 0) return;
    const auto& t = AppTheme::current();
    const QColor yellow = t.shown(tone::yellow);

    auto* card = new TintCard(tone::yellow, kKeyTint);
    auto* column = columnLayout(card, inset::banner, space::s);
    auto* title = plainLabel(titleFor(counts), t.titleSmall.withWeight(QFont::Bold));
    title->setObjectName(QStringLiteral("lis-key-title"));
    column->addLayout(iconTitleRow(QStringLiteral("key"), 20, yellow, title));
    auto* text = plainLabel(textFor(counts), t.bodyMedium);
    text->setObjectName(QStringLiteral("lis-key-text"));
    column->addWidget(text);

    auto* chips = new QWidget;
    auto* wrap = new WrapLayout(space::xs, space::xs, chips);
    std::optional<MarketAccount> first;
    for (const auto& a : accounts) {
        if (!a.needsLisSkinsKey()) continue;
        if (!first) first = a;
        const bool broken = keyStoppedWorking(a);
        auto* chip = new KitBadge(a.label, broken ? QColor::fromRgba(tone::red) : QColor::fromRgba(tone::yellow),
                                  broken ? QStringLiteral("error") : QStringLiteral("do_not_disturb_on"));
        chip->setObjectName(QStringLiteral("lis-key-chip"));
        wrap->addWidget(chip);
    }
    column->addWidget(chips);

    auto* add = new KitButton(ButtonKind::outlined, bt::keyAdd);
    add->setObjectName(QStringLiteral("lis-key-add"));
    add->setIconName(QStringLiteral("add"));
    const MarketAccount account = *first;
    connect(add, &QPushButton::clicked, this, [this, account] {
        launch(showLisSkinsKeyDialog(_ctx, QPointer<QWidget>(this), account));
    });
    column->addWidget(add, 0, Qt::AlignLeft);

    _body = card;
    _layout->addWidget(card);
}

void LisSkinsKeyBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        if (_body) rebuild();
    }
}

// ---------------------------------------------------------------- dialog

LisSkinsKeyDialog::LisSkinsKeyDialog(const AppContext& context, std::vector<MarketAccount> owned, QString accountId,
                                     QWidget* parent)
    : QWidget(parent), _ctx(context), _owned(std::move(owned)), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("lis-key-dialog"));
    setMaximumWidth(kKeyDialogWidth);
    const auto& t = AppTheme::current();
    auto* outer = columnLayout(this, inset::dialog, space::m);
    outer->addWidget(plainLabel(tx(bt::keyDialogTitle), t.titleMedium));

    auto* content = new QWidget;
    auto* column = flushColumn(content, space::sm);
    if (_owned.size() > 1) {
        column->addWidget(plainLabel(tx(bt::keyAccount), t.labelMedium));
        _account = new QComboBox;
        _account->setObjectName(QStringLiteral("lis-key-account"));
        for (const auto& a : _owned) _account->addItem(accountChoiceText(a), a.id);
        const int at = _account->findData(_accountId);
        _account->setCurrentIndex(std::max(0, at));
        if (at < 0) _accountId = _owned.front().id;
        connect(_account, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index >= 0) _accountId = _account->itemData(index).toString();
        });
        column->addWidget(_account);
    }
    column->addWidget(plainLabel(tx(bt::keyHowTo), t.titleSmall));
    const QString steps[] = {tx(bt::keyStep1Before) + kLisSkinsHost + tx(bt::keyStep1After), tx(bt::keyStep2),
                             tx(bt::keyStep3), tx(bt::keyStep4)};
    for (int i = 0; i < 4; ++i) {
        auto* row = flushRow(nullptr, space::s);
        row->addWidget(plainLabel(QString::number(i + 1) + u'.', t.bodyMedium.withWeight(QFont::DemiBold)), 0,
                       Qt::AlignTop);
        row->addWidget(plainLabel(steps[i], t.bodyMedium), 1);
        column->addLayout(row);
    }
    auto* open = new KitButton(ButtonKind::text, tx(bt::keyOpen) + kLisSkinsHost);
    open->setObjectName(QStringLiteral("lis-key-open"));
    open->setIconName(QStringLiteral("open_in_new"));
    connect(open, &QPushButton::clicked, this,
            [this] { SystemBrowser::open(_ctx.get<PartnerLinks>().tag(QUrl(kLisSkinsAddress))); });
    column->addWidget(open, 0, Qt::AlignLeft);

    _field = new TextField(bt::keyField, TextField::Kind::password);
    _field->setObjectName(QStringLiteral("lis-key-field"));
    KitStyle::useBulletEcho(_field->edit());
    // A key is not a word: nothing may guess at it or remember it.
    _field->edit()->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                                        Qt::ImhNoPredictiveText);
    connect(_field, &TextField::submitted, this, &LisSkinsKeyDialog::save);
    column->addWidget(_field);
    column->addWidget(plainLabel(tx(bt::keyNote), t.bodySmall));
    outer->addWidget(new FittingScroll(content, QWIDGETSIZE_MAX, {120, 80}), 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    _cancel = new KitButton(ButtonKind::text, bt::keyCancel);
    _cancel->setObjectName(QStringLiteral("lis-key-cancel"));
    _save = new KitButton(ButtonKind::filled, bt::keySave);
    _save->setObjectName(QStringLiteral("lis-key-save"));
    connect(_cancel, &QPushButton::clicked, this, [this] { Q_EMIT done(false); });
    connect(_save, &QPushButton::clicked, this, &LisSkinsKeyDialog::save);
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    outer->addLayout(actions);
    setFocusProxy(_field->edit());
}

void LisSkinsKeyDialog::setSaving(bool saving) {
    _saving = saving;
    _save->setBusy(saving);
    _cancel->setEnabled(!saving);
    _field->setEnabled(!saving);
    if (_account) _account->setEnabled(!saving);
    Q_EMIT savingChanged(saving);
}

void LisSkinsKeyDialog::save() {
    if (_saving) return;
    const QString key = _field->text().trimmed();
    if (key.size() < kMinKeyLength) {
        _field->setError(bt::keyTooShort);
        return;
    }
    launch(send(key));
}

QCoro::Task<> LisSkinsKeyDialog::send(QString key) {
    setSaving(true);
    _field->setError(std::nullopt);
    auto saving = _ctx.get<ApiClientHolder>().get()->setAccountLisSkinsKey(_accountId, std::move(key));
    const std::optional<QString> failure = co_await refusalOf(this, std::move(saving));
    if (failure) {
        // The typed key stays, so the user can correct it.
        setSaving(false);
        _field->setError(failure);
        co_return;
    }
    Q_EMIT done(true);
}

QCoro::Task<> showLisSkinsKeyDialog(AppContext context, QPointer<QWidget> from, MarketAccount account) {
    auto* dialog = new LisSkinsKeyDialog(context, ownedAccounts(context.get<AccountsHolder>().state().accounts),
                                         account.id);
    auto* sheet = new ModalSheet(dialog);
    QObject::connect(dialog, &LisSkinsKeyDialog::savingChanged, sheet,
                     [sheet](bool saving) { sheet->setDismissible(!saving); });
    QObject::connect(dialog, &LisSkinsKeyDialog::done, sheet, [sheet](bool saved) { sheet->finish(saved); });
    dialog->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet);
    if (!result.isValid() || !result.toBool()) co_return;
    // The answer comes back through the event loop: by then the view that asked (and the
    // session whose scope the context names) may be gone.
    if (!from) co_return;
    co_await context.get<AccountsHolder>().controller().load();
    if (from) Notices::show(tx(bannerTexts::keySaved), std::nullopt, kSavedNoticeMs);
}

}  // namespace quandrel
