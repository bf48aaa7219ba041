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

class QAction;
class QLabel;
class QLineEdit;
class QStackedLayout;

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

    [[nodiscard]] const std::optional<std::vector<Person>>& people() const { return _people; }
    [[nodiscard]] const std::vector<Person>& shownPeople() const { return _shownPeople; }
    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    // "loading", "failed" or "list".
    [[nodiscard]] QString shownState() const { return _shown; }
    [[nodiscard]] QLineEdit* searchField() const { return _search; }
    [[nodiscard]] QLabel* countView() const { return _count; }
    [[nodiscard]] QLabel* noneView() const { return _none; }
    [[nodiscard]] LazyRows* rows() const { return _rows; }

Q_SIGNALS:
    void loaded();

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    // The new look's inks for the head and every made row.
    void relook();
    AppContext _ctx;
    std::optional<std::vector<Person>> _people;
    std::vector<Person> _shownPeople;
    std::optional<QString> _error;
    QString _searchText;
    quint64 _generation = 0;
    QString _shown;
    QStackedLayout* _stack = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _failedHolder = nullptr;
    LazyRows* _rows = nullptr;
    QLineEdit* _search = nullptr;
    QLabel* _count = nullptr;
    QLabel* _none = nullptr;
    QAction* _searchIcon = nullptr;
    // Counts the looks the rows were made in: a row made in an older one is made again.
    quint64 _lookTurn = 0;
    bool _relookDue = false;
};

}  // namespace quandrel
