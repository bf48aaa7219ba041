#include "objects/accounts/account_log_object.h"

#include "objects/accounts/account_pieces.h"

#include <QHBoxLayout>
#include <array>
#include <QMouseEvent>
#include <QPainter>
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
#include "theme/smooth_painter.h"
#include "widgets/kit/kept_text.h"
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

// One line of the log: the time in its column, the message beside it and, while open, the note
// under the message, on the ground of an object row. It lays the message and the note out itself
// and paints the time as a label would: a level switch shows two hundred of these again, and the
// layouts and widgets inside each row were most of its time.
class AccountLogLine final : public QWidget {
public:
    static constexpr int kLeft = 12, kTop = 10, kRight = 12, kBottom = 10 + 6, kGap = 10, kUnder = 4;

    AccountLogLine(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        const ObjectPieceStyle& pieces = style::objectPiece;
        _whenFont = AppTheme::figureFont(pieces.body.other);
        message = plainLabel(QString(), AppTheme::textFont(pieces.body.other), QColor::fromRgba(objtone::light), this);
        message->setObjectName(QStringLiteral("log-message"));
        // A level switch shows the same messages again: their layouts are kept, not shaped anew.
        keepLabelText(message);
        setCursor(Qt::PointingHandCursor);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setWhen(const QString& when) {
        if (when == _when) return;
        _when = when;
        _atHeight = -1;
        changed();
        update();
    }
    [[nodiscard]] const QString& when() const { return _when; }

    // The note under the message; none takes it away.
    void setNote(QWidget* made) {
        delete _note;
        _note = made;
        if (_note) {
            _note->setParent(this);
            _note->show();
        }
        changed();
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return partsAt(width).height; }
    [[nodiscard]] QSize sizeHint() const override {
        if (_hint) return *_hint;
        const int line = std::max(atHeight(), message->sizeHint().height());
        int width = kLogTimeWidth + kGap + message->sizeHint().width();
        int height = line;
        if (_note) {
            const QSize note = _note->sizeHint();
            width = std::max(width, kLogTimeWidth + kGap + note.width());
            height += kUnder + note.height();
        }
        _hint = QSize(kLeft + width + kRight, kTop + height + kBottom);
        return *_hint;
    }
    // As a row of boxes gives it: the widest word, one line of each.
    [[nodiscard]] QSize minimumSizeHint() const override {
        if (_least) return *_least;
        const QSize least = message->minimumSizeHint();
        int width = kLogTimeWidth + kGap + least.width();
        int height = std::max(atHeight(), least.height());
        if (_note) {
            const QSize note = _note->minimumSizeHint();
            width = std::max(width, kLogTimeWidth + kGap + note.width());
            height += kUnder + note.height();
        }
        _least = QSize(kLeft + width + kRight, kTop + height + kBottom);
        return *_least;
    }
    // The texts or the note changed: the sizes are worked out again and the labels placed.
    void changed() {
        forget();
        updateGeometry();
        place();
    }

    QLabel* message = nullptr;

protected:
    bool event(QEvent* e) override {
        // A label's new text or font asks its parent to lay it out again.
        if (e->type() == QEvent::LayoutRequest) {
            changed();
            return true;
        }
        return QWidget::event(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
            _atHeight = -1;
            forget();
        }
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent*) override { place(); }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        QColor ground = Qt::white;
        ground.setAlphaF(0.045);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -6), 14, 14);
        if (_when.isEmpty()) return;
        // As a top-aligned wrapped label of the figure font draws it.
        p.setPen(QColor::fromRgba(objtone::grey));
        paintKeptText(p, whenRect(partsAt(width()).line), Qt::AlignLeft | Qt::AlignTop, true, _when, shownWhenFont());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    struct Parts {
        int line = 0;   // the height of the time and message line
        int note = 0;   // the note's height, 0 without one
        int height = 0;
    };
    // Layouts ask the same few widths many times over; the last two answers are kept.
    [[nodiscard]] Parts partsAt(int width) const {
        for (const auto& [w, parts] : _parts)
            if (w == width) return parts;
        const int beside = std::max(0, width - kLeft - kRight - kLogTimeWidth - kGap);
        Parts p;
        p.line = std::max(atHeight(), message->heightForWidth(beside));
        if (_note) p.note = _note->hasHeightForWidth() ? _note->heightForWidth(beside) : _note->sizeHint().height();
        p.height = kTop + p.line + (_note ? kUnder + p.note : 0) + kBottom;
        _parts[1] = _parts[0];
        _parts[0] = {width, p};
        return p;
    }
    static constexpr int kWhenFlags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextWordWrap | Qt::TextForceLeftToRight;
    [[nodiscard]] QFont shownWhenFont() const { return _whenFont.resolve(font()); }
    // The time's height in its column, as a wrapped label works it out. It hangs on the time and
    // the font alone: a row shown again or given a new message keeps it.
    [[nodiscard]] int atHeight() const {
        if (_atHeight < 0)
            _atHeight = _when.isEmpty() ? 0
                                        : QFontMetrics(shownWhenFont())
                                              .boundingRect(0, 0, kLogTimeWidth, 2000, kWhenFlags, _when)
                                              .height();
        return _atHeight;
    }
    [[nodiscard]] QRect whenRect(int line) const {
        return {kLeft, kTop, kLogTimeWidth, std::min(line, atHeight())};
    }
    void forget() {
        _parts = {std::pair{-1, Parts{}}, std::pair{-1, Parts{}}};
        _hint.reset();
        _least.reset();
    }
    void place() {
        const Parts p = partsAt(width());
        const int x = kLeft + kLogTimeWidth + kGap;
        const int beside = std::max(0, width() - x - kRight);
        message->setGeometry(x, kTop, beside, p.line);
        if (_note) _note->setGeometry(x, kTop + p.line + kUnder, beside, p.note);
    }

    std::function<void()> _onTap;
    QWidget* _note = nullptr;
    QString _when;
    QFont _whenFont;
    mutable std::array<std::pair<int, Parts>, 2> _parts{std::pair{-1, Parts{}}, std::pair{-1, Parts{}}};
    mutable std::optional<QSize> _hint;
    mutable std::optional<QSize> _least;
    mutable int _atHeight = -1;
};

int nextLogLimit(int limit) { return std::clamp(limit + kLogPage, kLogPage, kLogMost); }

AccountLogObject::AccountLogObject(QString accountId, QWidget* parent)
    : FramedPanel(QStringLiteral("account-log-object"), parent), _accountId(std::move(accountId)), _read(this) {
    _read.setSource(source());
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] {
        // An open line's state goes with its line.
        if (!_read.failed() && entries()) {
            QSet<QString> ids;
            for (const LogEntry& e : *entries()) ids.insert(e.id);
            for (auto it = _lines.begin(); it != _lines.end();) it = ids.contains(it.key()) ? std::next(it) : _lines.erase(it);
        }
        Q_EMIT loaded();
    };
    _read.startAtFirstShow();
    render();
}

// The level and the limit are taken as each read starts.
ReadSource<std::vector<LogEntry>> AccountLogObject::source() {
    ReadSource<std::vector<LogEntry>> s;
    s.get = [this](bool) -> QCoro::Task<std::vector<LogEntry>> {
        const QString id = _accountId;
        const QString level = _level;
        const int limit = _limit;
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        if (level == QLatin1String("all")) co_return co_await client->getLogs(id, limit);
        const QString path = QStringLiteral("/accounts/") + ApiClient::segment(id) + QStringLiteral("/logs");
        ApiClient::Query query;
        query.append({QStringLiteral("limit"), QString::number(limit)});
        query.append({QStringLiteral("level"), level});
        const Json answer = co_await client->getJson(path, std::move(query));
        co_return readLevelLogs(answer);
    };
    return s;
}

QCoro::Task<> AccountLogObject::load() { return _read.read(); }

void AccountLogObject::pick(const QString& level) {
    if (level == _level) return;
    _level = level;
    _limit = kLogPage;
    _lines.clear();
    _read.choose(source());
}

void AccountLogObject::more() {
    _limit = nextLogLimit(_limit);
    launch(load());
}

QCoro::Task<> AccountLogObject::explain(QString entryId) {
    if (!entries()) co_return;
    QString message;
    bool listed = false;
    for (const LogEntry& e : *entries()) {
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
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    std::optional<LineExplanation> explanation;
    std::optional<QString> failed;
    try {
        QCoro::Task<std::optional<LineExplanation>> asking = client->explainLine(message);
        explanation = co_await tiedTo(this, std::move(asking));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        failed = errorTextFor(std::current_exception());
    }
    // The line may have left the list while the assistant answered.
    if (!_lines.contains(entryId)) co_return;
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
        // The row's line is the one it shows at the moment of the tap.
        const std::size_t index = _rows.size();
        Row r;
        r.row = new AccountLogLine(
            [this, index] {
                if (index < _rows.size() && _onTap) _onTap(_rows[index].id);
            },
            this);
        r.message = r.row->message;
        r.tone = objtone::light;
        _column->addWidget(r.row);
        _rows.push_back(std::move(r));
    }
    return _rows[i];
}

void AccountLogRows::fill(const std::vector<LogEntry>& entries,
                          const std::function<std::optional<Note>(const QString&)>& noteOf) {
    // A time's text depends on the day it is read on; working it out costs a look at the zone.
    const QDate today = objectNow().toLocalTime().date();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogEntry& e = entries[i];
        Row& r = rowAt(i);
        if (r.id != e.id || r.row->objectName().isEmpty()) {
            r.id = e.id;
            r.row->setObjectName(QStringLiteral("log-") + e.id);
        }
        if (r.row->when().isEmpty() || r.at != e.createdAt || r.shownOn != today) {
            r.at = e.createdAt;
            r.shownOn = today;
            r.row->setWhen(accountWhen(e.createdAt));
        }
        if (r.message->text() != e.message) {
            r.message->setText(e.message);
            r.row->changed();
        }
        const QRgb tone = logTone(e.level());
        if (tone != r.tone) {
            r.tone = tone;
            inkLabel(r.message, QColor::fromRgba(tone));
        }
        const std::optional<Note> note = noteOf ? noteOf(e.id) : std::nullopt;
        if (note != r.noteShown) {
            r.note = note ? objNote(note->text, note->tone, note->icon, QStringLiteral("log-note")) : nullptr;
            r.row->setNote(r.note);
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
    if (!entries()) return nullptr;
    if (!_rows) {
        // The rows are kept by this object's keep, a child of it: their taps cannot outlive it.
        _rows = static_cast<AccountLogRows*>(_keep->widget(QStringLiteral("log-lines"), [this] {
            return new AccountLogRows([this](const QString& id) { launch(explain(id)); });
        }));
    }
    _rows->fill(*entries(), [this](const QString& id) -> std::optional<AccountLogRows::Note> {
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

// The frame's pieces are this object's children: their callbacks cannot outlive it.
void AccountLogObject::render() {
    JournalPage page;
    page.kind = QStringLiteral("account-log");
    page.choices = {{QStringLiteral("all"), s(alt::kAll)},
                    {QStringLiteral("problems"), s(alt::kProblems)},
                    {QStringLiteral("error"), s(alt::kErrors)},
                    {QStringLiteral("warn"), s(alt::kWarnings)},
                    {QStringLiteral("info"), s(alt::kInfo)}};
    page.picked = _level;
    page.choiceKey = QStringLiteral("log-level");
    page.readingText = s(alt::kReading);
    page.emptyText = logEmptyNote(_level);
    page.emptyKey = QStringLiteral("log-empty");
    page.moreKey = QStringLiteral("log-more");
    page.limit = _limit;
    page.onPick = [this](const QString& picked) { pick(picked); };
    page.onMore = [this] { more(); };
    page.onRefresh = [this] { launch(load()); };
    const std::optional<qsizetype> count = entries() ? std::optional(qsizetype(entries()->size())) : std::nullopt;
    DeskObject o = journalFrame(page, count, busy(), _read.failure(), [this] { return linesSection(); });
    if (count >= kLogMost)
        o.sections.append(objNoteSection(s(alt::kArchive), std::nullopt, {}, QStringLiteral("log-archive")));
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(accountLog, "account-log", accountPanelById<AccountLogObject>);

}  // namespace quandrel
