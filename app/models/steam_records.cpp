#include "models/steam_records.h"

#include "l10n/record_texts.h"

namespace quandrel {
namespace {

bool isTrueAt(const Json& o, std::string_view key) { return jr::lenBool(o, key).value_or(false); }

bool isReadyStage(const QString& stage) {
    return stage == QLatin1String("guard_ready") || stage == QLatin1String("session_only");
}

// What of a name may stand in a file name proposed to the user.
QString steamFileStem(const QString& name) {
    QString stem;
    for (const QChar c : name)
        if (c.isLetter() || c.isDigit() || c == QLatin1Char('_') || c == QLatin1Char('-')) stem += c;
    return stem;
}

}  // namespace

SteamSetupView SteamSetupView::fromJson(const Json& o) {
    SteamSetupView v;
    v._id = jr::optString(o, "id").value_or(QString());
    if (auto stage = jr::optString(o, "stage")) v._stage = std::move(*stage);
    v._accountName = jr::optString(o, "accountName");
    v._guardOn = isTrueAt(o, "guardOn");
    v._attached = isTrueAt(o, "attached");
    v._line = jr::optString(o, "line").value_or(QString());
    v._next = jr::optString(o, "next");
    v._canForget = jr::lenBool(o, "canForget").value_or(true);
    v._maFile = isTrueAt(o, "maFile");
    // Carried by the list entries and not kept, but they must be texts.
    for (const char* key : {"steamId", "attachedAccountId", "attachedLabel", "waiting"}) (void)jr::optString(o, key);
    (void)jr::lenientTime(o, "tradeHoldUntil");
    return v;
}

std::vector<SteamSetupView> SteamSetupView::listFrom(const Json& value) {
    std::vector<SteamSetupView> views;
    if (!value.is_object()) return views;
    const Json* setups = jr::lenArray(value, "setups");
    if (!setups) return views;
    for (const Json& setup : *setups) {
        if (setup.is_object()) views.push_back(fromJson(setup));
    }
    return views;
}

std::optional<SteamSetupView> SteamSetupView::fromStatus(const Json& o) {
    SteamSetupView v;
    v._stage = jr::optString(o, "stage").value_or(QStringLiteral("none"));
    if (v._stage == QLatin1String("none")) return std::nullopt;
    if (const auto name = jr::optString(o, "accountName")) v._accountName = name->trimmed();
    const QString title = v.title();
    v._guardOn = jr::field(o, "guardEnabledAt") != nullptr;
    for (const char* key : {"steamId", "attachedAccountId", "tradeHoldUntil"}) (void)jr::optString(o, key);
    v._attached = v._stage == QLatin1String("attached");
    if (v._stage == QLatin1String("signed_in")) {
        v._line = record_texts::filled(record_texts::steamSignedIn, title);
        v._next = QStringLiteral("finish_steam");
    } else if (v._stage == QLatin1String("guard_ready")) {
        v._line = record_texts::filled(record_texts::steamGuardReady, title);
        v._next = QStringLiteral("add_market_account");
    } else if (v._stage == QLatin1String("session_only")) {
        v._line = record_texts::filled(record_texts::steamSessionOnly, title);
        v._next = QStringLiteral("add_market_account");
    } else {
        v._line = record_texts::filled(record_texts::steamAttached, title);
    }
    // An authenticator held by the bot and not yet joined to a market account must not be lost.
    v._canForget = !v._guardOn || v._attached;
    v._maFile = v._guardOn;
    v._id = QStringLiteral("status");
    return v;
}

QString SteamSetupView::title() const {
    const QString name = _accountName.value_or(QString()).trimmed();
    return name.isEmpty() ? record_texts::filled(record_texts::steamAccountFallback)
                          : record_texts::filled(record_texts::steamTitle, name);
}

bool SteamSetupView::ready() const { return !_attached && isReadyStage(_stage); }

bool SteamSetupView::pending() const {
    if (_attached) return false;
    return _stage != QLatin1String("none") || !_accountName.value_or(QString()).trimmed().isEmpty();
}

PendingConfirmation PendingConfirmation::fromJson(const Json& o) {
    PendingConfirmation c;
    c._id = jr::reqString(o, "id");
    c._nonce = jr::reqString(o, "nonce");
    c._typeName = jr::reqString(o, "typeName");
    (void)jr::reqString(o, "creatorId");
    c._headline = jr::reqString(o, "headline");
    return c;
}

std::vector<PendingConfirmation> PendingConfirmation::listFromAnswer(const Json& answer) {
    return jr::reqListOf<PendingConfirmation>(answer, "confirmations");
}

SteamSetupStatus SteamSetupStatus::fromJson(const Json& o) {
    SteamSetupStatus s;
    if (auto stage = jr::lenString(o, "stage")) s._stage = std::move(*stage);
    s._accountName = jr::lenString(o, "accountName");
    s._steamId = jr::lenString(o, "steamId");
    s._guardEnabled = jr::field(o, "guardEnabledAt") != nullptr;
    s._attachedAccountId = jr::lenString(o, "attachedAccountId");
    if (const auto hold = jr::lenString(o, "tradeHoldUntil")) s._tradeHoldUntil = parseIsoTime(*hold);
    s._authenticatorOnSteam = isTrueAt(o, "authenticatorOnSteam");
    s._setups = SteamSetupView::listFrom(o);
    return s;
}

QString confirmationTypeRu(const QString& typeName) {
    const QString key = typeName.trimmed().toLower();
    static const QList<QPair<QStringList, const char*>> names{
        {{QStringLiteral("trade"), QStringLiteral("trade offer")}, "Обмен"},
        {{QStringLiteral("market listing"), QStringLiteral("market sell transaction")}, "Выставление на продажу"},
        {{QStringLiteral("phone number change")}, "Смена номера телефона"},
        {{QStringLiteral("account recovery")}, "Восстановление аккаунта"},
        {{QStringLiteral("api key"), QStringLiteral("api key registration"), QStringLiteral("register api key")},
         "Ключ Steam Web API"},
        {{QStringLiteral("purchase")}, "Покупка"},
    };
    for (const auto& [keys, name] : names)
        if (keys.contains(key)) return QString::fromUtf8(name);
    return typeName;
}

QString maFileName(const Json& file, const QString& fallback) {
    QString stem;
    if (file.is_object())
        if (const auto id = jr::lenString(file, "steamid")) stem = steamFileStem(*id);
    if (stem.isEmpty()) stem = steamFileStem(fallback);
    if (stem.isEmpty()) stem = QStringLiteral("steam");
    return stem + QStringLiteral(".maFile");
}

QByteArray maFileBytes(const Json& file) { return QByteArray::fromStdString(file.dump(2)); }

}  // namespace quandrel
