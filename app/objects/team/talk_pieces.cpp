#include "objects/team/talk_pieces.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/talk_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/obj_text_area.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_exception.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {

namespace tkt = talkTexts;
using tkt::tk;

constexpr int kTalkShownEntries = 40;
constexpr qsizetype kTalkBodyMost = 1500;
constexpr int kTalkMostLines = 5;

std::optional<AppUser> talkUser() {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    return scope->get<AuthController>().state().user;
}

QString talkSpan(const QString& text, QRgb colour, bool bold = false) {
    const QString weight = bold ? QStringLiteral("font-weight:700;") : QString();
    return QStringLiteral("<span style=\"%1color:%2\">%3</span>")
        .arg(weight, QColor::fromRgba(colour).name(), text.toHtmlEscaped());
}

}  // namespace

TeamMe fallbackMe() {
    TeamMe me;
    me.role = TeamRole::member;
    const std::optional<AppUser> user = talkUser();
    if (!user) return me;
    if (user->teamRole == QLatin1String("owner")) me.role = TeamRole::owner;
    else if (user->teamRole == QLatin1String("developer")) me.role = TeamRole::developer;
    me.name = user->displayName.value_or(QString());
    return me;
}

QString teamRefusal(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return teamErrorText(e, talkUser());
    } catch (...) {
        return errorTextFor(std::current_exception());
    }
}

QCoro::Task<bool> TeamActions::run(std::function<QCoro::Task<>()> action, std::function<QCoro::Task<>()> reread,
                                   std::optional<QString> doneText) {
    if (_busy) co_return false;
    // The runner lives in its owner: once the owner is gone nothing of it may be touched.
    QWidget* owner = _owner;
    _busy = true;
    _error.reset();
    if (changed) changed();
    std::exception_ptr failure;
    try {
        QCoro::Task<> acting = action();
        co_await tiedTo(owner, std::move(acting));
    } catch (const OwnerGone&) {
        co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString text = teamRefusal(failure);
        _error = text;
        objSay(owner, text);
        _busy = false;
        if (changed) changed();
        co_return false;
    }
    if (reread) {
        try {
            QCoro::Task<> reading = reread();
            co_await tiedTo(owner, std::move(reading));
        } catch (const OwnerGone&) {
            co_return false;
        }
    }
    if (doneText) objSay(owner, *doneText);
    _busy = false;
    if (changed) changed();
    co_return true;
}

// ---- the reply box ----

ReplyField::ReplyField(Send send, QString keyPrefix, QWidget* parent)
    : QWidget(parent), _send(std::move(send)), _prefix(std::move(keyPrefix)) {
    setObjectName(_prefix + QStringLiteral("-box"));
    auto* column = flushColumn(this, 6);
    _area = new ObjTextArea(ObjTextAreaSpec{tk(tkt::kReplyLabel), _prefix, kMostChars, kTalkMostLines, true}, this);
    column->addWidget(_area);
    placeButton();
}

QPlainTextEdit* ReplyField::editor() const { return _area->editor(); }
QString ReplyField::text() const { return _area->text(); }
void ReplyField::setText(const QString& text) { _area->setText(text); }

void ReplyField::send() {
    const QString text = _area->text().trimmed();
    if (text.isEmpty() || _busy) return;
    launch(sendNow(text));
}

QCoro::Task<> ReplyField::sendNow(QString text) {
    _busy = true;
    _area->setEnabled(false);
    placeButton();
    bool taken = false;
    try {
        QCoro::Task<bool> sending = _send(std::move(text));
        taken = co_await tiedTo(this, std::move(sending));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        taken = false;
    }
    _busy = false;
    _area->setEnabled(true);
    if (taken) _area->setText(QString());
    placeButton();
    Q_EMIT sent(taken);
}

void ReplyField::placeButton() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    if (_button) {
        // The old button may be the one being pressed: it goes later, unnamed and unseen.
        column->removeWidget(_button);
        _button->setObjectName(QString());
        _button->hide();
        _button->deleteLater();
    }
    std::function<void()> tap;
    if (!_busy) tap = tiedTo(this, [this] { send(); });
    _button = new ObjButton(ObjButtonSpec{tk(tkt::kSend), QStringLiteral("send"), std::move(tap), true, false, _busy,
                                          std::nullopt, _prefix + QStringLiteral("-send")},
                            this);
    column->addWidget(_button, 0, Qt::AlignLeft);
}

// ---- the timeline ----

TimelineWord timelineWord(const TimelineItem& item) {
    const QString state = item.state.value_or(QString());
    if (item.kind == QLatin1String("review")) {
        if (state == QLatin1String("approved") || state == QLatin1String("APPROVED"))
            return {tk(tkt::kApproved), objtone::positive};
        if (state == QLatin1String("changes_requested") || state == QLatin1String("REQUEST_CHANGES") ||
            state == QLatin1String("CHANGES_REQUESTED"))
            return {tk(tkt::kChangesAsked), objtone::warning};
        return {tk(tkt::kReview), objtone::violet};
    }
    if (item.kind == QLatin1String("commit")) return {tk(tkt::kCommit), objtone::grey};
    if (item.kind == QLatin1String("status")) {
        const QString check = tk(tkt::kCheck);
        if (state == QLatin1String("success")) return {check + tk(tkt::kPassed), objtone::positive};
        if (state == QLatin1String("failure")) return {check + tk(tkt::kFailed), objtone::danger};
        if (state == QLatin1String("error")) return {check + tk(tkt::kBroke), objtone::danger};
        if (state == QLatin1String("pending")) return {check + tk(tkt::kRunning), objtone::warning};
        return {check + tk(tkt::kNotStarted), objtone::grey};
    }
    return {QString(), objtone::grey};
}

QWidget* teamTimeline(const std::vector<TimelineItem>& items, const QDateTime& now) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("team-timeline"));
    auto* column = flushColumn(w, 10);
    if (items.empty()) {
        column->addWidget(objNote(tk(tkt::kNobodyYet), std::nullopt, {}, QStringLiteral("timeline-empty")));
        return w;
    }
    std::size_t from = 0;
    if (items.size() > std::size_t(kTalkShownEntries)) {
        from = items.size() - std::size_t(kTalkShownEntries);
        column->addWidget(objNote(tk(tkt::kShownLast) + QString::number(kTalkShownEntries) + tk(tkt::kOf) +
                                      QString::number(items.size()) + tk(tkt::kWholeOnSite),
                                  std::nullopt, {}, QStringLiteral("timeline-cut")));
    }
    const qreal size = style::objectPiece.body.other;
    for (std::size_t i = from; i < items.size(); ++i) {
        const TimelineItem& item = items[i];
        auto* entry = new QWidget(w);
        entry->setObjectName(QStringLiteral("timeline-entry"));
        auto* lines = flushColumn(entry, 3);
        const QString author = item.author ? item.author->shown() : tk(tkt::kPipeline);
        const TimelineWord word = timelineWord(item);
        const QString gap = QStringLiteral("&nbsp;&nbsp;");
        QString head = talkSpan(author, objtone::light, true);
        if (!word.word.isEmpty()) head += gap + talkSpan(word.word, word.colour);
        const QString age = teamAge(item.at, now);
        if (!age.isEmpty()) head += gap + talkSpan(age, objtone::grey);
        auto* headLabel = new QLabel(entry);
        headLabel->setObjectName(QStringLiteral("timeline-head"));
        headLabel->setTextFormat(Qt::RichText);
        headLabel->setWordWrap(true);
        headLabel->setFont(AppTheme::textFont(size));
        headLabel->setText(head);
        lines->addWidget(headLabel);
        QString body = item.body.trimmed();
        if (!body.isEmpty()) {
            if (body.size() > kTalkBodyMost) {
                qsizetype keep = kTalkBodyMost;
                if (body.at(keep - 1).isHighSurrogate()) --keep;
                body = body.left(keep) + tk(tkt::kEllipsis);
            }
            QFont font = AppTheme::textFont(size);
            if (item.kind == QLatin1String("commit")) font = monoStyle(AppTheme::textFont(size - 1));
            QLabel* text = plainLabel(body, font, QColor::fromRgba(objtone::soft), entry);
            text->setObjectName(QStringLiteral("timeline-body"));
            text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            lines->addWidget(text);
        }
        column->addWidget(entry);
    }
    return w;
}

}  // namespace quandrel
