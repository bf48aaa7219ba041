#pragma once
// The conversation view, least form: the thread's entries as a scrolling column (the user's
// questions, pending answers, said lines and answer cards with their sign, title, lines and
// buttons), the ask field and the "Знаки" button. Cards that did not change keep their widgets,
// so a section's page inside a card keeps its state while the thread grows.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"
#include "shell/cards/page_walk.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"
#include "shell/core/step_action.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace quandrel {

class KitButton;
class ShellLive;

class OracleView final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QString& sectionId)> openSection;
        std::function<void(const QString& text)> ask;
        // Fails when the command failed; the view says so in the thread.
        std::function<QCoro::Task<>(StepAction action)> command;
        std::function<void()> signs;
        std::function<void()> close;
        std::function<void(const QString& question)> pin;
        // The in-app browser, for a known venue's page; false when it did not open it.
        std::function<bool(const QUrl& url)> openInApp;
        // The session's holders: the pages a pressed card opens and the presets a section takes.
        std::optional<AppContext> context;
    };

    OracleView(ShellLive* live, QList<ShellApp> sections, OracleThread* thread, std::optional<QString> userId,
               Actions actions, QWidget* parent = nullptr);

    // The ask field: the keyboard focus of the conversation.
    [[nodiscard]] QLineEdit* askField() const { return _input; }
    [[nodiscard]] KitButton* signsButton() const { return _signs; }
    [[nodiscard]] QWidget* entryWidget(const OracleEntryPtr& entry) const { return _views.value(entry.get()); }
    // True while a pressed button of the entry's card is still at work.
    [[nodiscard]] bool isBusy(const OracleEntryPtr& entry) const { return _busy.contains(entry.get()); }
    void setSections(QList<ShellApp> sections);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void submit();
    QCoro::Task<> runCommand(StepAction action);
    void runStep(const OracleEntryPtr& entry, const IntentStep& step);
    QCoro::Task<> runPlan(OracleEntryPtr entry, PlanPress press);
    QCoro::Task<> runAction(OracleEntryPtr entry, std::function<QCoro::Task<QString>()> action);
    [[nodiscard]] PageRunner pagesOf();
    // Whether pressing the step does something here; a step that would not is not shown.
    [[nodiscard]] bool runs(const IntentStep& step) const;
    void openPage(const QString& address, const QString& title);
    [[nodiscard]] QWidget* makeEntry(const OracleEntryPtr& entry);
    [[nodiscard]] QWidget* makeCard(const OracleEntryPtr& entry, const IntentAnswer& card);
    [[nodiscard]] QString iconOf(const std::optional<QString>& glyph) const;
    // The neon sign a card shows: its glyph's, else its section's; none when neither has one.
    [[nodiscard]] std::optional<QString> signOf(const QString& glyph) const;
    void retranslate();

    QPointer<ShellLive> _live;
    QList<ShellApp> _sections;
    QPointer<OracleThread> _thread;
    std::optional<QString> _userId;
    Actions _actions;
    QScrollArea* _scroll;
    // The view keeps to the newest entry until the reader scrolls up; a card that settles
    // taller than its waiting form would otherwise end below the view.
    bool _followEnd = true;
    QWidget* _column;
    QVBoxLayout* _entries;
    QLineEdit* _input;
    KitButton* _signs;
    QHash<const OracleEntry*, QWidget*> _views;
    QHash<const OracleEntry*, int> _revisions;
    // Entries whose card is at work on a press; further presses on them are ignored.
    QSet<const OracleEntry*> _busy;
    // The chat scale the shown cards were drawn at; crossing it draws them again.
    bool _handheld = false;
};

}  // namespace quandrel
