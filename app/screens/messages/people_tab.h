#pragma once
// The people of the service: a search by name over one scrolling list, the count of all people
// and of those online, and a row per person that opens the thread with them. Of overlapping
// loads the one asked last counts.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/person.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/messages/message_list.h"

class QAction;
class QLabel;
class QLineEdit;

namespace quandrel {

class LazyRows;

class PeopleTab final : public QWidget {
    Q_OBJECT
public:
    explicit PeopleTab(const AppContext& context, QWidget* parent = nullptr);

    // The people whose name holds the search (trimmed, case ignored), in the server's order.
    [[nodiscard]] static std::vector<Person> matching(const std::vector<Person>& people, const QString& search);
    // "Участников: n · в сети: m" over all the people, whatever the search.
    [[nodiscard]] static QString countLine(const std::vector<Person>& people);

    QCoro::Task<> load();
    void setSearch(const QString& typed);

    [[nodiscard]] const std::optional<std::vector<Person>>& people() const { return _read.value(); }
    [[nodiscard]] const std::vector<Person>& shownPeople() const { return _shownPeople; }
    [[nodiscard]] std::optional<QString> error() const;
    // "loading", "failed" or "list".
    [[nodiscard]] QString shownState() const { return _list->shown(); }
    [[nodiscard]] QLineEdit* searchField() const { return _search; }
    [[nodiscard]] QLabel* countView() const { return _count; }
    [[nodiscard]] QLabel* noneView() const { return _none; }
    [[nodiscard]] LazyRows* rows() const;

Q_SIGNALS:
    void loaded();

private:
    void render();
    // The new look's inks for the head, then every row made again.
    void relook();
    AppContext _ctx;
    Reading<std::vector<Person>> _read;
    std::vector<Person> _shownPeople;
    QString _searchText;
    MessageList* _list = nullptr;
    QLineEdit* _search = nullptr;
    QLabel* _count = nullptr;
    QLabel* _none = nullptr;
    QAction* _searchIcon = nullptr;
};

}  // namespace quandrel
