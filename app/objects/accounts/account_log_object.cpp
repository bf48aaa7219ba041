#include "objects/accounts/account_log_object.h"

#include "objects/accounts/account_pieces.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>

#include "l10n/account_log_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace alt = accountLogTexts;
using alt::s;

constexpr int kLogTimeWidth = 86;

QString logEmptyNote(const QString& level) {
    if (level == QLatin1String("problems")) return s(alt::kNoProblems);
    if (level == QLatin1String("error")) return s(alt::kNoErrors);
    if (level == QLatin1String("warn")) return s(alt::kNoWarnings);
    if (level == QLatin1String("info")) return s(alt::kNoInfo);
    return s(alt::kNoLines);
}

QRgb logTone(LogLevel level) {
    switch (level) {
    case LogLevel::error: return objtone::pink;
    case LogLevel::warn: return objtone::warning;
    case LogLevel::info: break;
    }
    return objtone::light;
}

// A filtered page: elements that are not objects are skipped, as the server may mix them in.
std::vector<LogEntry> readLevelLogs(const Json& answer) {
    std::vector<LogEntry> out;
    if (!answer.is_object()) return out;
    const auto it = answer.find("logs");
    if (it == answer.end() || !it->is_array()) return out;
    out.reserve(it->size());
    for (const Json& e : *it)
        if (e.is_object()) out.push_back(LogEntry::fromJson(e));
    return out;
}

}  // namespace

int nextLogLimit(int limit) { return std::clamp(limit + kLogPage, kLogPage, kLogMost); }

AccountLogObject::AccountLogObject(QString accountId, QWidget* parent)
    : QWidget(parent), _accountId(std::move(accountId)) {
    setObjectName(QStringLiteral("account-log-object"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _keep = new ObjKeep(this);
    _frame = new DeskObjectView(DeskObject{}, _keep, this);
    box->addWidget(_frame);
    render();
}

void AccountLogObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    launch(load());
}

QCoro::Task<> AccountLogObject::load() {
    QPointer<AccountLogObject> self(this);
    const quint64 mine = ++_generation;
    const QString level = _level;
    const int limit = _limit;
    _busy = true;
    render();
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    try {
        std::vector<LogEntry> read;
        if (level == QLatin1String("all")) {
            read = co_await client->getLogs(_accountId, limit);
        } else {
            const QString path = QStringLiteral("/accounts/") + ApiClient::segment(_accountId) + QStringLiteral("/logs");
            ApiClient::Query query;
            query.append({QStringLiteral("limit"), QString::number(limit)});
            query.append({QStringLiteral("level"), level});
            const Json answer = co_await client->getJson(path, std::move(query));
            read = readLevelLogs(answer);
        }
        if (!self || mine != _generation) co_return;
        QSet<QString> ids;
        for (const LogEntry& e : read) ids.insert(e.id);
        for (auto it = _lines.begin(); it != _lines.end();) it = ids.contains(it.key()) ? std::next(it) : _lines.erase(it);
        _entries = std::move(read);
        _failure = nullptr;
    } catch (...) {
        if (!self || mine != _generation) co_return;
        _failure = std::current_exception();
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

void AccountLogObject::pick(const QString& level) {
    if (level == _level) return;
    _level = level;
    _limit = kLogPage;
    _entries.reset();
    _lines.clear();
    launch(load());
}

void AccountLogObject::more() {
    _limit = nextLogLimit(_limit);
    launch(load());
}

QCoro::Task<> AccountLogObject::explain(QString entryId) {
    if (!_entries) co_return;
    QString message;
    bool listed = false;
    for (const LogEntry& e : *_entries) {
        if (e.id != entryId) continue;
        message = e.message;
        listed = true;
        break;
    }
    if (!listed) co_return;
    LineState& line = _lines[entryId];
    line.open = !line.open;
    const bool ask = line.open && !line.asked;
    if (ask) line.asked = true;
    render();
    if (!ask) co_return;
    QPointer<AccountLogObject> self(this);
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    std::optional<LineExplanation> explanation;
    std::optional<QString> failed;
    try {
        explanation = co_await client->explainLine(message);
    } catch (...) {
        failed = errorTextFor(std::current_exception());
    }
    // The line may have left the list while the assistant answered.
    if (!self || !_lines.contains(entryId)) co_return;
    LineState& after = _lines[entryId];
    after.explanation = std::move(explanation);
    after.errorText = std::move(failed);
    after.done = true;
    render();
    Q_EMIT explained();
}

AccountLogRows::AccountLogRows(std::function<void(const QString&)> onTap, QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("log-lines"));
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(style::objectPiece.groupSpacing);
}

AccountLogRows::Row& AccountLogRows::rowAt(std::size_t i) {
    while (_rows.size() <= i) {
        const ObjectPieceStyle& pieces = style::objectPiece;
        Row r;
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        auto* first = new QHBoxLayout;
        first->setSpacing(10);
        r.at = plainLabel(QString(), AppTheme::figureFont(pieces.body.other), QColor::fromRgba(objtone::grey));
        r.at->setFixedWidth(kLogTimeWidth);
        r.at->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        first->addWidget(r.at, 0, Qt::AlignTop);
        r.message = plainLabel(QString(), AppTheme::textFont(pieces.body.other), QColor::fromRgba(objtone::light));
        r.tone = objtone::light;
        r.message->setWordWrap(true);
        r.message->setObjectName(QStringLiteral("log-message"));
        first->addWidget(r.message, 1);
        column->addLayout(first);
        r.under = new QHBoxLayout;
        r.under->addSpacing(kLogTimeWidth + 10);
        column->addLayout(r.under);
        // The row's line is the one it shows at the moment of the tap.
        const std::size_t index = _rows.size();
        r.row = new ObjectRow(
            body,
            [this, index] {
                if (index < _rows.size() && _onTap) _onTap(_rows[index].id);
            },
            false, std::nullopt, this);
        _column->addWidget(r.row);
        _rows.push_back(std::move(r));
    }
    return _rows[i];
}

void AccountLogRows::fill(const std::vector<LogEntry>& entries,
                          const std::function<std::optional<Note>(const QString&)>& noteOf) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogEntry& e = entries[i];
        Row& r = rowAt(i);
        if (r.id != e.id || r.row->objectName().isEmpty()) {
            r.id = e.id;
            r.row->setObjectName(QStringLiteral("log-") + e.id);
        }
        const QString when = accountWhen(e.createdAt);
        if (r.at->text() != when) r.at->setText(when);
        if (r.message->text() != e.message) r.message->setText(e.message);
        const QRgb tone = logTone(e.level());
        if (tone != r.tone) {
            r.tone = tone;
            inkLabel(r.message, QColor::fromRgba(tone));
        }
        const std::optional<Note> note = noteOf ? noteOf(e.id) : std::nullopt;
        if (note != r.noteShown) {
            delete r.note;
            r.note = note ? objNote(note->text, note->tone, note->icon, QStringLiteral("log-note")) : nullptr;
            if (r.note) r.under->addWidget(r.note, 1);
            r.noteShown = note;
        }
        if (r.row->isHidden()) r.row->show();
    }
    // Rows past the lines wait hidden for a longer read; beyond the most a read brings they go.
    const std::size_t keep = std::max<std::size_t>(entries.size(), kLogMost);
    while (_rows.size() > keep) {
        delete _rows.back().row;
        _rows.pop_back();
    }
    for (std::size_t i = entries.size(); i < _rows.size(); ++i) {
        Row& r = _rows[i];
        r.id.clear();
        if (!r.row->isHidden()) r.row->hide();
    }
}

QWidget* AccountLogObject::linesSection() {
    if (!_entries) return nullptr;
    if (!_rows) {
        // The rows are kept by this object's keep, a child of it: their taps cannot outlive it.
        _rows = static_cast<AccountLogRows*>(_keep->widget(QStringLiteral("log-lines"), [this] {
            return new AccountLogRows([this](const QString& id) { launch(explain(id)); });
        }));
    }
    _rows->fill(*_entries, [this](const QString& id) -> std::optional<AccountLogRows::Note> {
        const auto it = _lines.constFind(id);
        if (it == _lines.cend() || !it->open) return std::nullopt;
        const LineState& line = *it;
        if (line.errorText) return AccountLogRows::Note{s(alt::kAskFailed) + *line.errorText, objtone::pink, QStringLiteral("error")};
        if (!line.done) return AccountLogRows::Note{s(alt::kAsking), std::nullopt, {}};
        if (!line.explanation) return AccountLogRows::Note{s(alt::kCannotExplain), std::nullopt, {}};
        QString text = line.explanation->what();
        if (const std::optional<QString>& todo = line.explanation->todo()) text += u' ' + *todo;
        return AccountLogRows::Note{text, objtone::soft, {}};
    });
    return _rows;
}

void AccountLogObject::render() {
    QPointer<AccountLogObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("account-log");
    o.busy = _busy;
    o.onRefresh = reload;
    const QString level = _level;
    o.sections.append([level, self] {
        return objChoice({{QStringLiteral("all"), s(alt::kAll)},
                          {QStringLiteral("problems"), s(alt::kProblems)},
                          {QStringLiteral("error"), s(alt::kErrors)},
                          {QStringLiteral("warn"), s(alt::kWarnings)},
                          {QStringLiteral("info"), s(alt::kInfo)}},
                         level,
                         [self](const QString& picked) {
                             if (self) self->pick(picked);
                         },
                         QStringLiteral("log-level"));
    });
    if (!_entries) {
        if (_failure) {
            const std::exception_ptr failure = _failure;
            o.sections.append([failure, reload] { return objectError(s(alt::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(s(alt::kReading)); });
        }
    } else {
        const qsizetype count = qsizetype(_entries->size());
        o.subtitle = QString::number(count) + s(alt::kEntries) + (_busy ? s(alt::kUpdating) : QString());
        if (_entries->empty()) {
            const QString note = logEmptyNote(_level);
            o.sections.append([note] { return objNote(note, std::nullopt, {}, QStringLiteral("log-empty")); });
        } else {
            o.sections.append([self]() -> QWidget* { return self ? self->linesSection() : nullptr; });
        }
        if (count >= kLogMost) {
            o.sections.append([] { return objNote(s(alt::kArchive), std::nullopt, {}, QStringLiteral("log-archive")); });
        }
        if (count >= _limit && _limit < kLogMost) {
            o.primary = ObjAct{s(alt::kMore), QStringLiteral("expand_more"),
                               [self] {
                                   if (self) self->more();
                               },
                               false, QStringLiteral("log-more"), {}};
        }
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(accountLog, "account-log", [](const ObjectPanelAsk& ask) -> QWidget* {
    const AccountPanelArgs* args = ask.recordAs<AccountPanelArgs>();
    return new AccountLogObject(args ? args->accountId : ask.args.value(QStringLiteral("accountId")).toString());
});

}  // namespace quandrel
