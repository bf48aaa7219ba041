#pragma once
// The board of «Rivud»: its tasks by column under the open, closed or own filter, a note on what
// the user's role may do, and the new task form; a task row opens the task panel. The overview
// is read again every 30 s while the board is on screen.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/team_overview.h"
#include "objects/team/team_overview_reader.h"

class QPlainTextEdit;

namespace quandrel {

class ObjField;

// The in-place form that opens a task. The board's form carries keys and tells a refusal as the
// team does; the room's form is keyless, tells the failure's own text and a shorter title error.
class TeamTaskForm final : public QWidget {
    Q_OBJECT
public:
    enum class Style { board, room };
    static constexpr int kTitleMost = 200;
    static constexpr int kBodyMost = 5000;
    TeamTaskForm(Style style, std::function<void()> onCancel, std::function<void(qint64)> onCreated,
                 QWidget* parent = nullptr);

    QCoro::Task<> save();
    [[nodiscard]] ObjField* titleField() const { return _title; }
    [[nodiscard]] QPlainTextEdit* bodyEdit() const { return _body; }
    [[nodiscard]] const QString& kind() const { return _kind; }
    void setKind(const QString& kind);
    [[nodiscard]] bool saving() const { return _saving; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    void cancel();

Q_SIGNALS:
    // After every press of «Создать» has ended, created, refused or stopped short.
    void saveEnded();

private:
    void place();
    Style _style;
    std::function<void()> _onCancel;
    std::function<void(qint64)> _onCreated;
    QString _kind;
    bool _saving = false;
    std::optional<QString> _error;
    ObjField* _title = nullptr;
    QPlainTextEdit* _body = nullptr;
    QWidget* _kinds = nullptr;
    QWidget* _buttons = nullptr;
};

class TeamBoardObject final : public TeamOverviewPanel {
    Q_OBJECT
public:
    explicit TeamBoardObject(QWidget* parent = nullptr);

    [[nodiscard]] const QString& filter() const { return _filter; }
    void setFilter(const QString& filter);
    [[nodiscard]] bool formShown() const { return _formShown; }
    void showForm(bool shown);
    [[nodiscard]] TeamTaskForm* form() const;

    // The columns shown under the filter, and the tasks of one of them under it.
    [[nodiscard]] std::vector<const BoardColumn*> columnsShown() const;

private:
    void render() override;
    QString _filter = QStringLiteral("open");
    bool _formShown = false;
};

// A task row's line: kind, assignees, comments, linked proposals.
[[nodiscard]] QString teamTaskLine(const TeamTask& task);

}  // namespace quandrel
