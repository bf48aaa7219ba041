#pragma once
// Help from the service's maker: the frequent problems the server knows, searched by words and
// marked where the user's own accounts have them now, and only then a ticket. A ticket's text is
// tested once against the frequent problems first, and a strong match is offered instead of
// sending. Under the form, the conversation with support so far. Nothing polls.
#include <QCoro/QCoroTask>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/reading.h"
#include "utils/json.h"

class QPlainTextEdit;

namespace quandrel {

class ObjTextArea;

class DeskObjectView;
class ObjField;
class ObjKeep;

// A support message as shown: without the server's header line and the context it appends.
[[nodiscard]] QString supportMessageText(const QString& stored);

// The ticket box: a labelled input of four lines, at most 2000 characters.
class SupportTicketField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMostChars = 2000;
    explicit SupportTicketField(QWidget* parent = nullptr);
    [[nodiscard]] QPlainTextEdit* editor() const;
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

private:
    ObjTextArea* _area = nullptr;
};

class SupportObject final : public QWidget {
    Q_OBJECT
public:
    explicit SupportObject(QWidget* parent = nullptr);
    ~SupportObject() override;

    QCoro::Task<> loadFaq();
    QCoro::Task<> loadThread();
    // Both reads at once, as the refresh mark runs them.
    QCoro::Task<> reload();
    // Tests the text against the frequent problems first unless `anyway`.
    QCoro::Task<> send(bool anyway = false);
    void chooseTopic(const std::optional<QString>& id);
    // «Помогло»: the offered answer did it.
    void helped();

    [[nodiscard]] const std::vector<Json>& faq() const { return supportList(_faqRead); }
    [[nodiscard]] const std::vector<Json>& messages() const { return supportList(_threadRead); }
    [[nodiscard]] const std::optional<QString>& topic() const { return _topic; }
    [[nodiscard]] const std::optional<Json>& match() const { return _match; }
    [[nodiscard]] bool sending() const { return _sending; }
    // A read of the frequent problems has ended, answered or not.
    [[nodiscard]] bool faqRead() const { return _faqRead.value() || _faqRead.failed(); }
    [[nodiscard]] ObjField* searchField() const { return _search; }
    [[nodiscard]] SupportTicketField* ticketField() const { return _ticket; }
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

    // The pause after the last keystroke before the search runs.
    static void setSearchDelayMsForTests(int ms);

Q_SIGNALS:
    // The first reads of the frequent problems and the conversation have ended.
    void loaded();
    void faqLoaded();
    void threadLoaded();
    // A send ended, whatever it did.
    void sendEnded();

private:
    void render();
    void searchEdited();

    // What a read gave, or none yet.
    [[nodiscard]] static const std::vector<Json>& supportList(const Reading<std::vector<Json>>& read);

    Reading<std::vector<Json>> _faqRead;
    Reading<std::vector<Json>> _threadRead;
    std::optional<QString> _topic;
    std::optional<Json> _match;
    std::optional<QString> _lastTested;
    bool _sending = false;
    QTimer _debounce;
    ObjKeep* _keep = nullptr;
    ObjField* _search = nullptr;
    SupportTicketField* _ticket = nullptr;
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
