#pragma once
// One account's skins as the market sees them: grouped by market name with the copies listed
// and not, the bot's price from the sell board, the copies Steam still holds under its trade
// lock, the selling switch of a skin (for all the user's accounts) and the float of a single
// copy. Each list draws at most `shown` rows, so thousands of groups cost what forty do.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <optional>
#include <vector>

#include "models/item_records.h"
#include "models/locked_copies.h"
#include "models/skin_board_row.h"
#include "platform/reading.h"
#include "state/skin_data_watch.h"

namespace quandrel {

class DeskObjectView;
class ObjKeep;
class ObjField;
class KeptColumn;

inline constexpr int kInventoryPage = 40;

// A group as drawn: counts cut into range (copies not below zero, unlisted within the copies),
// so a server slip shows as a plain line, never as a negative one.
[[nodiscard]] InventoryGroup shownGroup(InventoryGroup group);
// Whether the group passes the filter ("all", "listed" or "unlisted").
[[nodiscard]] bool passesInventoryFilter(const InventoryGroup& group, const QString& filter);
// The status line of a group row: copies, listed, not listed, and the switch when off.
[[nodiscard]] QString inventoryStatus(const InventoryGroup& group, bool selling);
// The float line's text of one copy's answer.
[[nodiscard]] QString floatWords(const ItemFloatInfo& info);

// The float of one copy: a button until asked, then the answer as a note while the row stays open.
class FloatLine final : public QWidget {
    Q_OBJECT
public:
    FloatLine(QString accountId, QString assetId, QWidget* parent = nullptr);
    QCoro::Task<> read();
    [[nodiscard]] const std::optional<QString>& text() const { return _text; }

Q_SIGNALS:
    void settled();

private:
    void render();
    QString _accountId;
    QString _assetId;
    bool _reading = false;
    std::optional<QString> _text;
};

class InventoryObject final : public QWidget {
    Q_OBJECT
public:
    explicit InventoryObject(QString accountId, QWidget* parent = nullptr);

    QCoro::Task<> load(bool force = false);
    // Asks first; off is the dangerous way.
    QCoro::Task<> setSelling(QString marketHashName, bool selling);
    void pick(const QString& filter);
    void search(const QString& text);
    void more();

    [[nodiscard]] const QString& accountId() const { return _accountId; }
    [[nodiscard]] const std::optional<std::vector<InventoryGroup>>& groups() const { return _groups.value(); }
    [[nodiscard]] const QString& filter() const { return _filter; }
    [[nodiscard]] int shown() const { return _shown; }
    [[nodiscard]] bool busy() const { return _groups.busy() || _boardRead.busy() || _locked.busy(); }
    [[nodiscard]] bool pending(const QString& marketHashName) const { return _pending.contains(marketHashName); }
    // The groups that pass the search and the filter, most copies first.
    [[nodiscard]] std::vector<const InventoryGroup*> visible() const;
    [[nodiscard]] std::vector<const LockedSkin*> visibleLocked() const;
    [[nodiscard]] DeskObjectView* frame() const { return _frame; }

Q_SIGNALS:
    void loaded();
    void switched();

private:
    // What the rows need of each answer, made once as it lands.
    void groupsCame();
    void boardCame();
    void lockedCame();
    void render();
    [[nodiscard]] QWidget* row(const InventoryGroup& group, const RarityMap* rarities, const QString& currency, bool canEdit);
    [[nodiscard]] QWidget* lockedRow(const LockedSkin& skin, const RarityMap* rarities);
    [[nodiscard]] QString searchText() const;

    QString _accountId;
    // Most copies first; the lower-case names beside them, for the search on every keystroke.
    Reading<std::vector<InventoryGroup>> _groups;
    std::vector<QString> _groupNames;
    qint64 _copies = 0, _onSale = 0, _notListed = 0;
    // The board's and the locked copies' failures are silent: the last ones stay.
    Reading<LockedCopies> _locked;
    std::vector<QString> _lockedNames;
    Reading<SkinBoard> _boardRead;
    QHash<QString, SkinBoardRow> _board;
    QString _boardCurrency = QStringLiteral("RUB");
    QString _filter = QStringLiteral("all");
    int _shown = kInventoryPage;
    QSet<QString> _pending;
    ObjKeep* _keep = nullptr;
    ObjField* _search = nullptr;
    KeptColumn* _rows = nullptr;
    KeptColumn* _lockedRows = nullptr;
    QWidget* _chipsSlot = nullptr;
    QWidget* _moreSlot = nullptr;
    QWidget* _lockedMoreSlot = nullptr;
    QStringList _shape;  // of the frame last built
    quint64 _groupLook = 0, _lockedLook = 0;
    QHash<QString, QPointer<FloatLine>> _floats;  // by asset id, while a row shows one
    DeskObjectView* _frame = nullptr;
};

}  // namespace quandrel
