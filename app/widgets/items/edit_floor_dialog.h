#pragma once
// The floor and policy editor of one tracked item: floor, purchase price, the five selling
// options, the back-test and scenario comparison, and the way into the settings history. A save
// sends every setting at once with the item's version as the dialog received it, so a change
// made elsewhere meanwhile is refused by the server rather than overwritten.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/item_operations.h"
#include "models/item_records.h"
#include "platform/app_context.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace quandrel {

class IconButton;
class KitButton;
class PolicyBacktestSection;
class TextField;
class DecoyCountSuggestion;

class EditFloorDialog final : public QWidget {
    Q_OBJECT
public:
    EditFloorDialog(AppContext context, QString currency, TrackedItem item, QString marketHashName,
                    QWidget* parent = nullptr);
    ~EditFloorDialog() override;

    [[nodiscard]] const TrackedItem& item() const { return _item; }
    [[nodiscard]] const QString& currency() const { return _currency; }
    [[nodiscard]] const QString& marketHashName() const { return _marketHashName; }
    [[nodiscard]] bool isSaving() const { return _saving; }
    // The floor text as typed (the back-test reads it).
    [[nodiscard]] QString floorText() const;
    // The floor typed, read exactly; a refused one says why under the floor field.
    [[nodiscard]] std::optional<qint64> readFloor();
    // The front count the runs send: the trimmed count text as a whole number while hiding is on,
    // none otherwise or when it does not read.
    [[nodiscard]] std::optional<qint64> runFrontCount() const;
    // The count the suggestion compares against: the typed one, else the item's, else 3.
    [[nodiscard]] qint64 currentFrontCount() const;
    void setSaveError(std::optional<QString> error);

    // Runs the save; ends at the first check that fails.
    void save();

Q_SIGNALS:
    // The dialog asks to close: true after a save, false on cancel or a restore from history.
    void closeWith(bool saved);

private:
    QCoro::Task<> runSave(ItemSettingsChange change);
    QCoro::Task<> openHistory();
    void setSaving(bool saving);
    void refreshSuggestion();

    AppContext _context;
    QString _currency;
    TrackedItem _item;
    QString _marketHashName;
    bool _saving = false;
    std::optional<QString> _saveError;

    TextField* _floor = nullptr;
    TextField* _purchase = nullptr;
    TextField* _autoBuyLimit = nullptr;
    TextField* _frontCount = nullptr;
    TextField* _gap = nullptr;
    QCheckBox* _holdBelowCost = nullptr;
    QCheckBox* _autoFloor = nullptr;
    QCheckBox* _hide = nullptr;
    QCheckBox* _ownGap = nullptr;
    QCheckBox* _autoBuy = nullptr;
    QWidget* _frontBox = nullptr;
    QVBoxLayout* _suggestionSlot = nullptr;
    DecoyCountSuggestion* _suggestion = nullptr;
    PolicyBacktestSection* _backtest = nullptr;
    QLabel* _error = nullptr;
    IconButton* _historyButton = nullptr;
    KitButton* _cancel = nullptr;
    KitButton* _saveButton = nullptr;
};

// The small line under the front count field: the server's suggested count with "Применить".
// Asks once, when it is made; shows nothing while pending, on failure, or when the suggestion
// has no basis or equals the current count.
class DecoyCountSuggestion final : public QWidget {
    Q_OBJECT
public:
    using Apply = std::function<void(qint64)>;
    DecoyCountSuggestion(AppContext context, QString marketHashName, Apply apply, QWidget* parent = nullptr);
    void setCurrentCount(qint64 count);
    [[nodiscard]] std::optional<qint64> suggested() const { return _suggested; }

private:
    QCoro::Task<> ask();
    void refresh();
    AppContext _context;
    QString _marketHashName;
    Apply _apply;
    qint64 _current = 3;
    std::optional<qint64> _suggested;
    QLabel* _line = nullptr;
    KitButton* _applyButton = nullptr;
};

// Opens the editor over the window. True when the settings were saved while it was open; then,
// while the opener is still shown, the notice "Порог обновлён" follows.
QCoro::Task<bool> showEditFloorDialog(QWidget* opener, AppContext context, QString currency, TrackedItem item,
                                      QString marketHashName);

}  // namespace quandrel
