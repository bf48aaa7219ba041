#pragma once
// One account's bot log as the server keeps it: filtered by level on the server, fifty lines at
// a time up to two hundred, each line coloured by its level and explained by the assistant on a
// tap. Level switches, refreshes and "more" may overlap: a load counter lets only the newest
// load set the lines, the error and the busy mark.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/line_explanation.h"
#include "models/log_entry.h"

namespace quandrel {

class DeskObjectView;

inline constexpr int kLogPage = 50;
inline constexpr int kLogMost = 200;

// The next limit of a log list after "Показать ещё": 50 more, within 50..200.
[[nodiscard]] int nextLogLimit(int limit);

class AccountLogObject final : public QWidget {
    Q_OBJECT
public:
    explicit AccountLogObject(QString accountId, QWidget* parent = nullptr);

    QCoro::Task<> load();
    void pick(const QString& level);
    void more();
    // The tap on the line of that entry id.
    QCoro::Task<> explain(QString entryId);

    [[nodiscard]] const std::optional<std::vector<LogEntry>>& entries() const { return _entries; }
    [[nodiscard]] const QString& level() const { return _level; }
    [[nodiscard]] int limit() const { return _limit; }
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();
    void explained();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct LineState {
        bool open = false;
        bool asked = false;
        bool done = false;
        std::optional<LineExplanation> explanation;
        std::optional<QString> errorText;
    };
    void render();
    [[nodiscard]] QWidget* lineView(const LogEntry& entry, const QDateTime& now);

    QString _accountId;
    std::optional<std::vector<LogEntry>> _entries;
    std::exception_ptr _failure;
    bool _busy = false;
    QString _level = QStringLiteral("all");
    int _limit = kLogPage;
    quint64 _generation = 0;
    bool _started = false;
    QHash<QString, LineState> _lines;  // by entry id, while a line with that id is listed
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
