#pragma once
// The desk's answer page once the answer has come: the card (what was understood, head, figures,
// lines, note, plan edits, main and further actions, foot with thumbs, dislike reasons), the said
// words of a model reply, and the offers row above the input line. The views act only through the
// chat parts they were last given; a redraw of the conversation hands them new ones, so a change
// of the busy flag needs no new card.
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chat/chat_parts.h"

namespace quandrel {

struct ChatScale;

class HeadMark;

// Opens the more menu of one answer: locked flag, copy text, entry, removal, parts and the steps
// past the sixth (the desk's object menu). None: the mark shows but opens nothing.
using DeskMoreMenu = std::function<void(bool locked, const std::optional<QString>& copyText, const OracleEntryPtr& entry,
                                        const std::function<void()>& onClose, const ChatParts& parts,
                                        const QList<IntentStep>& extra)>;

struct DeskCardSetup {
    std::function<void()> onClose;  // removes this answer; none: not removable here
    bool headless = false;          // inside a side pane: no head of its own
    DeskMoreMenu more;
    // Whether pressing a step does something here; a step that would not gets no button.
    std::function<bool(const IntentStep& step)> runs;
};

// An answer is locked while any step of the conversation runs or its own step runs.
[[nodiscard]] bool deskLocked(const ChatParts& parts, const OracleEntry& entry);

// "Ещё: копировать, убрать", "Ещё 3 действия, копировать, убрать" …
[[nodiscard]] QString deskMoreTip(int extraSteps);

// The question an understood line puts back into the input (without a " · Telegram" ending).
[[nodiscard]] QString deskEditedQuestion(const QString& question);

// The five plan edit chips, in order.
[[nodiscard]] QStringList deskPlanEdits();

// The body of a settled entry with a card, or of said words.
class DeskCard final : public QWidget {
    Q_OBJECT
public:
    DeskCard(const ChatParts& parts, OracleEntryPtr entry, DeskCardSetup setup, QWidget* parent = nullptr);
    // New parts from a redraw: presses and the locked look follow them; the content stays.
    void setParts(const ChatParts& parts);
    [[nodiscard]] const OracleEntryPtr& entry() const { return _entry; }
    [[nodiscard]] bool locked() const;
    // The ordered steps drawn as buttons (main first) and those left to the more menu.
    [[nodiscard]] QList<IntentStep> extraSteps() const { return _extra; }
    [[nodiscard]] HeadMark* moreMark() const { return _more; }

private:
    void build();
    void buildCard(const IntentAnswer& card);
    void buildWords();
    // The reasons line under a disliked answer to a question; none otherwise.
    [[nodiscard]] QWidget* dislikeReason(const ChatScale& scale, QWidget* body);
    [[nodiscard]] QWidget* understood();
    [[nodiscard]] QWidget* foot(const QList<IntentStep>& extra, const std::optional<QString>& copyText, bool showMore,
                                bool showThumbs);
    void press(const IntentStep& step);
    void applyLock();

    ChatParts _parts;
    OracleEntryPtr _entry;
    DeskCardSetup _setup;
    QList<IntentStep> _shown;
    QList<IntentStep> _extra;
    HeadMark* _more = nullptr;
    QWidget* _main = nullptr;
};

// The chips above the input line: completions of the typed text, else the ready and past
// questions. Kept across redraws; chips are made anew only when what they show changes.
class DeskOffers final : public QWidget {
    Q_OBJECT
public:
    explicit DeskOffers(QWidget* parent = nullptr);
    // `fresh`: nothing has been asked in the conversation yet.
    void setParts(const ChatParts& parts, bool fresh);
    // The chip labels shown now, in order (empty when only the gap shows).
    [[nodiscard]] QStringList labels() const { return _labels; }
    [[nodiscard]] QList<QWidget*> chips() const { return _chips; }

private:
    std::optional<ChatParts> _parts;
    QString _signature;
    QStringList _labels;
    QList<QWidget*> _chips;
    QWidget* _row = nullptr;
};

}  // namespace quandrel
