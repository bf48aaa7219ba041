#include "objects/settings/setup_object.h"

#include <QPointer>

#include "l10n/setup_object_texts.h"
#include "objects/accounts/account_openers.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "objects/steam/steam_openers.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_setup.h"
#include "shell/core/object_panels.h"
#include "state/accounts_controller.h"
#include "theme/object_style.h"
#include "utils/server_hosts.h"
#include "widgets/call_failure.h"
#include "widgets/kit/icon_view.h"

namespace quandrel {
namespace {

namespace setupTx = setupObjectTexts;
using setupTx::s;

bool setupExactlyTrue(const Json& o, std::string_view key) {
    const Json* v = jr::field(o, key);
    return v && v->is_boolean() && v->get<bool>();
}

QString setupText(const Json& o, std::string_view key) {
    const Json* v = jr::field(o, key);
    return v && v->is_string() ? toQString(*v) : QString();
}

std::optional<qint64> setupWhole(const Json& o, std::string_view key) {
    const Json* v = jr::field(o, key);
    if (!v || !v->is_number()) return std::nullopt;
    if (v->is_number_integer()) return v->get<qint64>();
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e15) return std::nullopt;
    return qint64(d);
}

bool setupAccountStep(const QString& id) {
    return id == QLatin1String("market_key") || id == QLatin1String("pay_password") ||
           id == QLatin1String("lis_skins_key") || id == QLatin1String("steam_on_account");
}

AccountRefs setupAccountsNow() {
    AccountRefs out;
    StateScope* scope = StateScope::installed();
    if (!scope) return out;
    for (const MarketAccount& a : scope->get<AccountsHolder>().state().accounts) out.append({a.id, a.label});
    return out;
}

}  // namespace

SetupAnswer SetupAnswer::fromJson(const Json& o) {
    SetupAnswer a;
    a.raw = o.is_object() ? o : Json::object();
    qint64 doneCount = 0, requiredCount = 0;
    if (const Json* steps = jr::field(a.raw, "steps"); steps && steps->is_array()) {
        for (const Json& j : *steps) {
            if (!j.is_object()) continue;
            SetupStep st;
            st.id = setupText(j, "id");
            st.title = setupText(j, "title");
            st.detail = setupText(j, "detail");
            st.fix = setupText(j, "fix");
            st.done = setupExactlyTrue(j, "done");
            st.optional = setupExactlyTrue(j, "optional");
            st.recommended = setupExactlyTrue(j, "recommended");
            if (!st.optional) {
                ++requiredCount;
                if (st.done) ++doneCount;
            }
            a.steps.push_back(std::move(st));
        }
    }
    a.done = setupWhole(a.raw, "done").value_or(doneCount);
    a.required = setupWhole(a.raw, "required").value_or(requiredCount);
    a.finished = setupExactlyTrue(a.raw, "finished");
    if (const Json* next = jr::field(a.raw, "next"); next && next->is_string()) a.next = toQString(*next);
    if (const Json* nudges = jr::field(a.raw, "nudges"); nudges && nudges->is_object())
        a.nudges = setupExactlyTrue(*nudges, "enabled");
    a.firstPlanQuestion = setupText(a.raw, "firstPlanQuestion");
    if (a.firstPlanQuestion.isEmpty()) a.firstPlanQuestion = s(setupTx::kFirstPlan);
    return a;
}

SetupTap setupTapOf(const SetupStep& step, const AccountRefs& accounts) {
    if (step.done) return SetupTap::none;
    if (step.id == QLatin1String("steam") || step.fix == QLatin1String("steam_setup")) return SetupTap::steamFirst;
    if (step.fix == QLatin1String("add_account")) return SetupTap::askAddAccount;
    if (setupAccountStep(step.id) && accounts.isEmpty()) return SetupTap::askAddAccount;
    if (step.fix == QLatin1String("buy_plan")) return SetupTap::askPlan;
    if (step.id == QLatin1String("telegram") || setupAccountStep(step.id)) return SetupTap::fold;
    return SetupTap::none;
}

const SetupStep* nextSetupStep(const SetupAnswer& answer, const AccountRefs& accounts) {
    if (answer.next)
        for (const SetupStep& st : answer.steps)
            if (!st.id.isEmpty() && st.id == *answer.next) return &st;
    for (const SetupStep& st : answer.steps)
        if (!st.done && st.recommended && setupTapOf(st, accounts) != SetupTap::none) return &st;
    return nullptr;
}

namespace {

QCoro::Task<SetupAnswer> setupAnswerOf(QCoro::Task<Json> asking) {
    const Json answer = co_await std::move(asking);
    co_return SetupAnswer::fromJson(answer);
}

QCoro::Task<SetupAnswer> readSetupAnswer(ApiClient& client) { return setupAnswerOf(client.onboardingAnswer()); }

// The server has no setup steps at all.
bool setupUnsupported(const std::exception_ptr& failure) {
    if (!failure) return false;
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.statusCode() == 404;
    } catch (...) {
        return false;
    }
}

}  // namespace

SetupObject::SetupObject(std::chrono::milliseconds period, QWidget* parent)
    : FramedPanel(QStringLiteral("setup-object"), parent), _read(this, objectRead<SetupAnswer>(readSetupAnswer)) {
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AccountsHolder>(), &Holder::changed, this, [this] { render(); });
    _read.onLanded = [this] {
        // A server without the steps says so once; nothing is asked again.
        if (unsupported()) _timer.stop();
        render();
        Q_EMIT loaded();
    };
    render();
    launch(read());
    connect(&_timer, &QTimer::timeout, this, &SetupObject::tick);
    if (!unsupported()) _timer.start(period);
    QTimer::singleShot(0, this, [this] {
        if (accounts().isEmpty()) launch(ensureAccounts());
    });
}

std::optional<QString> SetupObject::errorText() const {
    if (_read.value() || !_read.failed() || unsupported()) return std::nullopt;
    return objFailureText(_read.failure());
}

bool SetupObject::unsupported() const { return setupUnsupported(_read.failure()); }

AccountRefs SetupObject::accounts() const { return setupAccountsNow(); }

void SetupObject::tick() {
    // A skipped tick is not made up.
    if (!unsupported() && objectOnScreen(this)) launch(read());
    Q_EMIT ticked();
}

QCoro::Task<> SetupObject::read() {
    // A tick while a read is under way starts none: on a slow server a newer read would drop the
    // older each time and no answer would ever land.
    if (_read.busy() || unsupported()) co_return;
    co_await _read.read();
}

QCoro::Task<> SetupObject::afterFix() {
    QCoro::Task<> reloading = reloadAccounts();
    co_await tiedTo(this, std::move(reloading));
    co_await read();
}

void SetupObject::ask(const QString& text) {
    InlineHost* host = InlineHost::of(this);
    if (host && host->services().ask) host->services().ask(text);
}

void SetupObject::bring(const SetupStep& step) {
    switch (setupTapOf(step, accounts())) {
    case SetupTap::steamFirst: launch(showSteamFirstObject(this)); break;
    case SetupTap::askAddAccount: ask(s(setupTx::kAskAddAccount)); break;
    case SetupTap::askPlan: ask(answer() ? answer()->firstPlanQuestion : s(setupTx::kFirstPlan)); break;
    case SetupTap::fold:
    case SetupTap::none: break;
    }
}

void SetupObject::press(const QString& stepId) {
    if (!answer()) return;
    for (const SetupStep& st : answer()->steps) {
        if (st.id != stepId) continue;
        const SetupTap tap = setupTapOf(st, accounts());
        if (tap == SetupTap::fold) {
            if (_open.contains(stepId)) _open.remove(stepId);
            else _open.insert(stepId);
            render();
        } else {
            bring(st);
        }
        return;
    }
}

QCoro::Task<> SetupObject::setNudges(bool wanted) {
    if (_nudgesBusy) co_return;
    _nudgesBusy = true;
    render();
    QCoro::Task<bool> switching = objectClient()->setOnboardingNudges(wanted);
    std::optional<bool> result;
    if (const auto failure = co_await failureTextOf(this, std::move(switching), result)) {
        objSay(this, *failure);
    } else if (answer()) {
        Json copy = answer()->raw;
        Json nudges = copy.contains("nudges") && copy["nudges"].is_object() ? copy["nudges"] : Json::object();
        nudges["enabled"] = *result;
        copy["nudges"] = nudges;
        _read.setValue(SetupAnswer::fromJson(copy));
    }
    _nudgesBusy = false;
    render();
    Q_EMIT nudgesSettled();
}

QWidget* SetupObject::marketKeyForm(const AccountRefs& accounts) {
    if (!_keyAccount || std::none_of(accounts.begin(), accounts.end(), [this](const AccountRef& a) { return a.id == *_keyAccount; }))
        _keyAccount = accounts.isEmpty() ? std::nullopt : std::optional<QString>(accounts.first().id);
    QList<QWidget*> parts;
    if (accounts.size() > 1) {
        QList<QPair<QString, QString>> options;
        for (const AccountRef& a : accounts) options.append({a.id, a.label});
        parts << objChoice(options, _keyAccount.value_or(QString()), [this](const QString& id) {
            _keyAccount = id;
            render();
        }, QStringLiteral("setup-market-key-account"));
    }
    const QString accountId = _keyAccount.value_or(QString());
    parts << _keep->widget(QStringLiteral("setup-market-key-") + accountId, [accountId, this] {
        ObjSecretFormSpec spec;
        spec.label = s(setupTx::kKeyLabel) + kMarketHost;
        spec.hint = kMarketHost + s(setupTx::kKeyHint);
        spec.help = s(setupTx::kKeyHelp);
        spec.buttonLabel = s(setupTx::kKeySave);
        spec.secret = true;
        spec.minLength = 10;
        spec.doneText = s(setupTx::kKeySaved);
        spec.fieldKey = QStringLiteral("setup-market-key");
        spec.buttonKey = QStringLiteral("setup-market-key-save");
        spec.onSubmit = [accountId](QString key, QString) -> QCoro::Task<std::optional<QString>> {
            if (accountId.isEmpty()) throw ObjFormError(s(setupTx::kAddFirst));
            co_await objectClient()->replaceAccountMarketKey(accountId, key);
            co_return std::nullopt;
        };
        spec.after = [this] { return afterFix(); };
        auto* form = new ObjSecretForm(std::move(spec), _keep);
        form->setObjectName(QStringLiteral("setup-market-key-") + accountId);
        return form;
    });
    return objTinted(objtone::accent, 0.06, parts);
}

QWidget* SetupObject::fixInPlace(const SetupStep& step, const AccountRefs& accounts) {
    const auto field = [&](SetupFix fix, const QString& key, const AccountRefs& refs) {
        return _keep->widget(key, [&] {
            SetupFieldParams params;
            params.fix = fix;
            params.accounts = refs;
            InlineHost* host = InlineHost::of(this);
            params.live = host ? host->live() : nullptr;
            auto* w = new SetupFieldInline(params, _keep);
            w->setObjectName(key);
            return w;
        });
    };
    if (step.id == QLatin1String("market_key")) return marketKeyForm(accounts);
    if (step.id == QLatin1String("pay_password")) return field(SetupFix::payPassword, QStringLiteral("setup-fix-pay"), accounts);
    if (step.id == QLatin1String("lis_skins_key")) return field(SetupFix::lisSkinsKey, QStringLiteral("setup-fix-lis"), accounts);
    if (step.id == QLatin1String("telegram")) {
        QWidget* row = field(SetupFix::telegram, QStringLiteral("setup-fix-telegram"), {});
        auto* all = new ObjButton({s(setupTx::kAllTelegram), QStringLiteral("settings"), [this] { ask(s(setupTx::kAskSettings)); }, false, false, false, std::nullopt, QStringLiteral("setup-all-telegram")});
        return objTinted(objtone::accent, 0.06, {row, objButtons({all})});
    }
    if (step.id == QLatin1String("steam_on_account")) {
        std::vector<const MarketAccount*> lacking, all;
        if (StateScope* scope = StateScope::installed())
            for (const MarketAccount& a : scope->get<AccountsHolder>().state().accounts) {
                all.push_back(&a);
                if (!a.steamReady() || a.steamSessionNeedsRelogin) lacking.push_back(&a);
            }
        const std::vector<const MarketAccount*>& taken = lacking.empty() ? all : lacking;
        if (taken.empty()) return nullptr;
        QList<QWidget*> buttons;
        for (const MarketAccount* a : taken) {
            const QString id = a->id, label = a->label;
            buttons << new ObjButton({s(setupTx::kSteamOf) + label, QStringLiteral("steam"), [this, id, label] { launch(showSteamObject(this, id, label)); }, false, false, false, std::nullopt, QStringLiteral("setup-steam-") + id});
        }
        const QString id = taken.front()->id, label = taken.front()->label;
        buttons << new ObjButton({s(setupTx::kAccountA) + label + s(setupTx::kAccountB), QStringLiteral("accounts"), [this, id, label] { launch(showAccountObject(this, id, label)); }, false, false, false, std::nullopt, QStringLiteral("setup-account-") + id});
        return objButtons(buttons);
    }
    return nullptr;
}

void SetupObject::render() {
    const auto askLater = [this](QString text) { return tiedTo(this, [this, text] { ask(text); }); };
    DeskObject o;
    o.kind = QStringLiteral("setup");
    if (unsupported()) {
        o.sections.append([] { return objNote(s(setupTx::kUnsupported), std::nullopt, QStringLiteral("info"), QStringLiteral("setup-unsupported")); });
        o.primary = ObjAct{s(setupTx::kAddAccount), QStringLiteral("add"), askLater(s(setupTx::kAskAddAccount)), false,
                           QStringLiteral("setup-add-account"), {}};
        _frame->setObject(std::move(o));
        return;
    }
    const auto reread = tiedTo(this, [this] { launch(read()); });
    if (!answer()) {
        if (const std::optional<QString> failed = errorText()) {
            const QString text = *failed;
            o.sections.append([text, reread] { return inlineError(text, reread); });
        } else {
            o.sections.append([] { return inlineLoading(s(setupTx::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const SetupAnswer& a = *answer();
    const AccountRefs refs = accounts();
    const SetupStep* next = nextSetupStep(a, refs);
    o.figures.append({s(setupTx::kStepsDone), QString::number(a.done) + s(setupTx::kOf) + QString::number(a.required),
                      a.finished ? objtone::positive : objtone::accent});
    struct Shown final {
        SetupStep step;
        SetupTap tap;
        bool isNext;
        bool open;
    };
    QList<Shown> rows;
    for (const SetupStep& st : a.steps) {
        const SetupTap tap = setupTapOf(st, refs);
        rows.append({st, tap, next == &st, tap == SetupTap::fold && _open.contains(st.id)});
    }
    o.sections.append([this, rows, refs]() -> QWidget* {
        QList<QWidget*> children;
        for (const Shown& r : rows) {
            const SetupStep& st = r.step;
            QString title = st.title;
            if (st.optional) title += s(st.recommended ? setupTx::kRecommended : setupTx::kOptional);
            const QRgb dot = st.done ? objtone::positive : r.isNext ? objtone::warning : st.optional ? objtone::grey : objtone::accent;
            QString mark = QStringLiteral("none");
            QString icon;
            if (st.done) mark = QStringLiteral("check"), icon = QStringLiteral("check");
            else if (r.tap == SetupTap::fold) mark = r.open ? QStringLiteral("up") : QStringLiteral("down"),
                                              icon = r.open ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
            else if (r.tap != SetupTap::none) mark = QStringLiteral("chevron"), icon = QStringLiteral("chevron_right");
            ObjRowSpec spec;
            spec.title = title;
            spec.text = st.done ? s(setupTx::kDone) : st.detail;
            spec.dot = dot;
            if (st.done) spec.textColour = objtone::positive;
            if (!icon.isEmpty()) {
                auto* iv = new IconView(icon, 18, QColor::fromRgba(st.done ? objtone::positive : objtone::grey));
                iv->setObjectName(QStringLiteral("setup-mark"));
                iv->setProperty("mark", mark);
                spec.trailing = iv;
            }
            if (r.open) spec.below = fixInPlace(st, refs);
            if (!st.done && r.tap != SetupTap::none) {
                const QString id = st.id;
                spec.onTap = [this, id] { press(id); };
            }
            spec.key = QStringLiteral("setup-step-") + st.id;
            auto* row = new ObjRow(spec, nullptr);
            row->setProperty("mark", mark);
            children << row;
        }
        return objGroup(std::nullopt, std::nullopt, children);
    });
    if (next) {
        const SetupStep step = *next;
        const SetupTap tap = setupTapOf(step, refs);
        std::function<void()> run;
        if (tap == SetupTap::fold) run = tiedTo(this, [this, id = step.id] {
            _open.insert(id);
            render();
        });
        else if (tap != SetupTap::none) run = tiedTo(this, [this, step] { bring(step); });
        o.primary = ObjAct{s(setupTx::kNext) + step.title, QStringLiteral("arrow_forward"), run, false, QStringLiteral("setup-next"), {}};
    }
    o.more.append({s(setupTx::kAddAccount), QStringLiteral("add"), askLater(s(setupTx::kAskAddAccount)), false,
                   QStringLiteral("setup-more-add"), s(setupTx::kAddAccountHint) + kMarketHost});
    o.more.append({s(setupTx::kGuide), QStringLiteral("menu_book"), askLater(s(setupTx::kAskGuide)), false,
                   QStringLiteral("setup-guide"), s(setupTx::kGuideHint)});
    if (!a.finished && a.nudges) {
        const bool on = *a.nudges;
        std::function<void()> flip;
        if (!_nudgesBusy) flip = tiedTo(this, [this, on] { launch(setNudges(!on)); });
        o.more.append({s(on ? setupTx::kNudgesOff : setupTx::kNudgesOn), QStringLiteral("notifications"), flip, false,
                       QStringLiteral("setup-nudges"), s(setupTx::kNudgesHint)});
    }
    o.subtitle = s(a.finished ? setupTx::kFinished : setupTx::kAsServerSees);
    o.onRefresh = reread;
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(setupSteps, "setup", [](const ObjectPanelAsk&) -> QWidget* { return new SetupObject; });

}  // namespace quandrel
