#pragma once
// One account's bot log as the server keeps it: filtered by level on the server, fifty lines at
// a time up to two hundred, each line coloured by its level and explained by the assistant on a
// tap. Level switches, refreshes and "more" may overlap: only the newest read sets the lines, the
// error and the busy mark.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "models/line_explanation.h"
#include "models/log_entry.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace quandrel {

class AccountLogRows;
class AccountLogLine;

inline constexpr int kLogPage = 50;
inline constexpr int kLogMost = 200;

// The next limit of a log list after "Показать ещё": 50 more, within 50..200.
[[nodiscard]] int nextLogLimit(int limit);

class AccountLogObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit AccountLogObject(QString accountId, QWidget* parent = nullptr);

    QCoro::Task<> load();
    void pick(const QString& level);
    void more();
    // The tap on the line of that entry id.
    QCoro::Task<> explain(QString entryId);

    [[nodiscard]] const std::optional<std::vector<LogEntry>>& entries() const { return _read.value(); }
    [[nodiscard]] const QString& level() const { return _level; }
    [[nodiscard]] int limit() const { return _limit; }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    // The line rows kept across reloads and level switches (none before the first lines).
    [[nodiscard]] AccountLogRows* rows() const { return _rows; }

Q_SIGNALS:
    void loaded();
    void explained();

private:
    struct LineState {
        bool open = false;
        bool asked = false;
        bool done = false;
        std::optional<LineExplanation> explanation;
        std::optional<QString> errorText;
    };
    [[nodiscard]] ReadSource<std::vector<LogEntry>> source();
    void render();
    [[nodiscard]] QWidget* linesSection();

    QString _accountId;
    QString _level = QStringLiteral("all");
    int _limit = kLogPage;
    Reading<std::vector<LogEntry>> _read;
    QHash<QString, LineState> _lines;  // by entry id, while a line with that id is listed
    AccountLogRows* _rows = nullptr;
};

// The rows of the log's lines, kept while the object lives and filled again on every read: a
// level switch or a reload sets the texts of the rows it has rather than making them anew. At
// most kLogMost rows stay made beyond the lines shown.
class AccountLogRows final : public QWidget {
    Q_OBJECT
public:
    // The note under an open line.
    struct Note {
        QString text;
        std::optional<QRgb> tone;
        QString icon;
        bool operator==(const Note&) const = default;
    };
    explicit AccountLogRows(std::function<void(const QString&)> onTap, QWidget* parent = nullptr);
    void fill(const std::vector<LogEntry>& entries, const std::function<std::optional<Note>(const QString&)>& noteOf);
    // Rows made so far, shown or not.
    [[nodiscard]] int made() const { return int(_rows.size()); }

private:
    struct Row {
        AccountLogLine* row = nullptr;
        QLabel* message = nullptr;
        QDateTime at;      // the time shown, and the day it was worked out on
        QDate shownOn;
        QWidget* note = nullptr;
        std::optional<Note> noteShown;
        QString id;
        QRgb tone = 0;
    };
    Row& rowAt(std::size_t i);
    std::function<void(const QString&)> _onTap;
    QVBoxLayout* _column;
    std::vector<Row> _rows;
};

}  // namespace quandrel
