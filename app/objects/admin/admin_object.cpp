#include "objects/admin/admin_object.h"

#include <QVBoxLayout>
#include <algorithm>

#include "l10n/admin_object_texts.h"
#include "objects/admin/admin_decisions.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/auth_controller.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

namespace at = adminObjectTexts;
using at::adm;

const QString kAdRub = QStringLiteral("RUB");
const QString kAdSep = QStringLiteral(" · ");

bool adTrades(const AdminUser& u) {
    return std::any_of(u.accounts.begin(), u.accounts.end(), [](const AdminAccount& acc) { return acc.running; });
}

qsizetype adRunning(const AdminUser& u) {
    return std::count_if(u.accounts.begin(), u.accounts.end(), [](const AdminAccount& acc) { return acc.running; });
}

QString adTitle(const AdminUser& u) {
    const QString name = u.displayName.value_or(QString());
    return name.isEmpty() ? u.email : name + kAdSep + u.email;
}


QString adPassword(const AdminAccount& acc) {
    if (acc.payPasswordRejected) return adm(at::kPassRejected);
    if (acc.payPasswordVerified) return adm(at::kPassVerified);
    return adm(acc.hasPayPassword ? at::kPassUnverified : at::kNoPass);
}

QString adAccountNote(const AdminAccount& acc) {
    QString text = acc.label + QStringLiteral(" (") + acc.currency + QStringLiteral("): ") +
                   adm(acc.running ? at::kRuns : at::kStopped) + kAdSep + adm(acc.hasSteamGuard ? at::kGuard : at::kNoGuard) +
                   kAdSep + adPassword(acc);
    if (acc.serviceFeeBlocked) {
        text += adm(at::kFeeStop);
        if (acc.serviceFeeNote) text += QStringLiteral(" (") + objOutsideText(*acc.serviceFeeNote) + QLatin1Char(')');
    }
    return text;
}

QString adSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, MoneyStyle{false, true}); }

}  // namespace

bool adminMatches(const AdminUser& u, const QString& search) {
    const QString q = search.trimmed().toLower();
    if (q.isEmpty()) return true;
    if (u.email.toLower().contains(q) || u.displayName.value_or(QString()).toLower().contains(q)) return true;
    return std::any_of(u.accounts.begin(), u.accounts.end(),
                       [&q](const AdminAccount& acc) { return acc.label.toLower().contains(q); });
}

int adminRank(const AdminUser& u) {
    if (!u.approved && !u.isOperator) return 0;
    return adTrades(u) ? 1 : 2;
}

QString adminRowText(const AdminUser& u, const QDateTime& now) {
    QStringList parts;
    if (u.isOperator) parts << adm(at::kCreator);
    else if (u.approved) parts << adm(at::kApproved);
    else parts << adm(u.credentialsComplete ? at::kAwaiting : at::kIncomplete);
    QString count = QString::number(u.accounts.size()) + adm(at::kAccounts);
    if (const qsizetype running = adRunning(u); running > 0) count += adm(at::kRunningCount) + QString::number(running);
    parts << count;
    if (u.commissionExempt) parts << adm(at::kExempt);
    if (u.teamRole) parts << adm(*u.teamRole == QLatin1String("developer") ? at::kDeveloper : at::kMember);
    if (u.board && u.board->lastSeenAt) parts << adm(at::kSeen) + inlineAgo(*u.board->lastSeenAt, now);
    return parts.join(kAdSep);
}

AdminObject::AdminObject(QWidget* parent)
    : FramedPanel(QStringLiteral("admin-object"), parent),
      _users(this, objectRead<std::vector<AdminUser>>([](ApiClient& client) { return client.adminUsers(); })),
      _fee(this, objectRead<ServiceFeeConfig>([](ApiClient& client) { return client.adminServiceFee(); })) {
    ObjFieldSpec field;
    field.label = adm(at::kSearch);
    field.hint = adm(at::kSearchHint);
    field.fieldKey = QStringLiteral("admin-search");
    _search = static_cast<ObjField*>(_keep->widget(QStringLiteral("admin-search"), [field] { return new ObjField(field); }));
    connect(_search, &ObjField::edited, this, [this] {
        _drawn = kRowsAtOnce;
        render();
    });
    _rows = static_cast<KeptColumn*>(
        _keep->widget(QStringLiteral("admin-rows"), [] { return new KeptColumn(style::objectPiece.groupSpacing); }));
    _users.onShow = [this] { render(); };
    _fee.onShow = [this] { render(); };
    // The load draws the first frame as it starts.
    launch(load());
}

QCoro::Task<> AdminObject::load() {
    QCoro::Task<> users = _users.read();
    co_await tiedTo(this, std::move(users));
    // Read on the client of this moment: a session may have ended while the users came.
    QCoro::Task<> fee = _fee.read();
    co_await tiedTo(this, std::move(fee));
    Q_EMIT settled();
}

QCoro::Task<> AdminObject::act(QString userId, std::function<QCoro::Task<>()> operation, std::optional<QString> done) {
    _busyUsers.insert(userId);
    render();
    QCoro::Task<> running = operation();
    if (const auto failure = co_await failureTextOf(this, std::move(running))) {
        objSay(this, *failure);
    } else {
        if (done) objSay(this, *done);
        QCoro::Task<> reloading = load();
        co_await std::move(reloading);
    }
    _busyUsers.remove(userId);
    render();
    Q_EMIT settled();
}

std::vector<const AdminUser*> AdminObject::shown() const {
    std::vector<const AdminUser*> out;
    if (!users()) return out;
    // The search shows only above three customers; text left in it from then filters nobody.
    const QString search = users()->size() > 3 ? _search->text() : QString();
    for (const AdminUser& u : *users())
        if (adminMatches(u, search)) out.push_back(&u);
    std::stable_sort(out.begin(), out.end(),
                     [](const AdminUser* l, const AdminUser* r) { return adminRank(*l) < adminRank(*r); });
    return out;
}

QWidget* AdminObject::row(const AdminUser& u, const QDateTime& now) {
    ObjRowSpec spec;
    spec.key = QStringLiteral("user-") + u.id;
    spec.title = adTitle(u);
    spec.text = adminRowText(u, now);
    spec.dot = (u.approved || u.isOperator) ? (adTrades(u) ? objtone::positive : objtone::grey) : objtone::warning;
    if (u.board) {
        const auto rub = std::find_if(u.board->sales.begin(), u.board->sales.end(),
                                      [](const BoardSales& s) { return s.currency == kAdRub; });
        if (rub != u.board->sales.end()) {
            const qint64 profit = rub->d7.profitMinor;
            spec.trailing = objValue(adSigned(profit, kAdRub), adm(at::kWeek), profit < 0 ? objtone::danger : objtone::positive);
        }
    }
    const AdminUser copy = u;
    spec.expanded = [this, copy] { return detail(copy); };
    return new ObjRow(spec, _keep);
}

QWidget* AdminObject::detail(const AdminUser& u) {
    QList<QWidget*> parts;
    for (const AdminAccount& acc : u.accounts) {
        const bool bad = acc.serviceFeeBlocked || acc.payPasswordRejected;
        parts << objNote(adAccountNote(acc), bad ? std::optional<QRgb>(objtone::danger) : std::nullopt);
    }
    if (u.board) {
        for (const BoardSales& s : u.board->sales) {
            parts << objNote(s.currency + adm(at::kSalesWeek) + QString::number(s.d7.count) + adm(at::kSalesProfit) +
                             adSigned(s.d7.profitMinor, s.currency) + adm(at::kSalesMonth) + QString::number(s.d30.count) +
                             QStringLiteral(", ") + adSigned(s.d30.profitMinor, s.currency));
        }
        for (const BoardFees& f : u.board->fees) {
            parts << objNote(adm(at::kFeeOf) + f.currency + adm(at::kFeeOwed) + moneyText(f.owedMinor, f.currency) +
                             adm(at::kFeeSettled) + moneyText(f.settledMinor, f.currency));
        }
        const size_t issues = std::min<size_t>(u.board->issues.size(), 5);
        for (size_t i = 0; i < issues; ++i) {
            const BoardIssue& issue = u.board->issues[i];
            parts << objNote(issue.accountLabel + QStringLiteral(": ") + objOutsideText(issue.message), objtone::warning, QStringLiteral("info"));
        }
    }
    if (u.feeEvasionCount > 0)
        parts << objNote(adm(at::kEvasions) + QString::number(u.feeEvasionCount), objtone::danger, QStringLiteral("error"));
    if (!u.isOperator) parts << adminDecisionViews(this, u, _busyUsers.contains(u.id));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("user-detail-") + u.id);
    auto* column = flushColumn(box);
    for (QWidget* w : parts) column->addWidget(w);
    return box;
}

void AdminObject::render() {
    DeskObject o;
    o.kind = QStringLiteral("admin");
    o.busy = busy();
    const auto reload = tiedTo(this, [this] { launch(load()); });
    o.onRefresh = reload;
    if (!_users.value()) {
        if (const std::exception_ptr failure = _users.failure()) {
            o.sections.append(
                [reload, failure] { return inlineError(adm(at::kNotRead) + errorTextFor(failure), reload); });
        } else {
            o.sections.append([] { return inlineLoading(adm(at::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    o.subtitle = adm(at::kHint);
    const std::vector<AdminUser>& users = *_users.value();
    const auto waiting = std::count_if(users.begin(), users.end(), [](const AdminUser& u) { return !u.approved && !u.isOperator; });
    const auto trading = std::count_if(users.begin(), users.end(), [](const AdminUser& u) { return u.approved && adTrades(u); });
    o.figures << ObjFigure{adm(at::kUsers), QString::number(users.size()), objtone::light}
              << ObjFigure{adm(at::kWaiting), QString::number(waiting), waiting > 0 ? objtone::warning : objtone::grey}
              << ObjFigure{adm(at::kTrading), QString::number(trading), objtone::positive};
    if (_fee.value()) {
        const ServiceFeeConfig fee = *_fee.value();
        o.sections.append([this, fee]() -> QWidget* {
            QWidget* fold = adminFeeFold(this, fee);
            return fold ? fold : new QWidget;
        });
    }
    o.sections.append([this] { return adminWinBackFold(this); });
    if (users.size() > 3) {
        ObjField* search = _search;
        o.sections.append([search] { return search; });
    }
    const std::vector<const AdminUser*> seen = shown();
    const size_t drawn = std::min(seen.size(), size_t(_drawn));
    // A row is made anew when its customer's record, lock or time seen as worded now changes; the
    // open state stays by its key.
    const QDateTime now = objectNow();
    QList<KeptPart> rows;
    rows.reserve(qsizetype(drawn));
    for (size_t i = 0; i < drawn; ++i) {
        const AdminUser& u = *seen[i];
        const QString seenAgo = u.board && u.board->lastSeenAt ? inlineAgo(*u.board->lastSeenAt, now) : QString();
        rows.append({u.id, lookOf(u, _busyUsers.contains(u.id), seenAgo), [this, &u, &now] { return row(u, now); }});
    }
    _rows->place(rows);
    KeptColumn* list = _rows;
    if (drawn > 0) o.sections.append([list] { return objGroup(std::nullopt, std::nullopt, {list}); });
    if (seen.size() > drawn) {
        const size_t left = seen.size() - drawn;
        o.sections.append([this, left] {
            ObjButtonSpec spec;
            spec.label = adm(at::kMore) + QString::number(std::min<size_t>(left, kRowsAtOnce));
            spec.icon = QStringLiteral("expand_more");
            spec.onTap = tiedTo(this, [this] {
                _drawn += kRowsAtOnce;
                render();
            });
            spec.key = QStringLiteral("admin-more");
            return objButtons({new ObjButton(spec)});
        });
    }
    _frame->setObject(std::move(o));
}

// The panel and its words are offered to operators only; the server checks the right again.
QUANDREL_OBJECT_PANEL(admin, "admin", [](const ObjectPanelAsk&) -> QWidget* {
    return signedInOperator() ? new AdminObject : nullptr;
});

}  // namespace quandrel
