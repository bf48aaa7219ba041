#pragma once
// The Steam buyers, by SteamID64, to whom the bot does not hand over what was sold: such a sale
// stays on the market and shows among the account problems. Entries are added with an optional
// reason and taken off after a confirmation; the list changes in place, without a reload.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/admin_records.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"

namespace quandrel {

class ObjField;

class BlacklistObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit BlacklistObject(QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> add();
    // Asks first.
    QCoro::Task<> remove(BlacklistedBuyer entry);

    [[nodiscard]] const std::optional<std::vector<BlacklistedBuyer>>& buyers() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool adding() const { return _adding; }
    [[nodiscard]] const QSet<QString>& removing() const { return _removing; }
    [[nodiscard]] ObjField* steamIdField() const { return _steamId; }
    [[nodiscard]] ObjField* reasonField() const { return _reason; }

Q_SIGNALS:
    void loaded();
    void added();
    void removed();

private:
    void render();

    Reading<std::vector<BlacklistedBuyer>> _read;  // no cache: read anew on every opening and refresh
    QSet<QString> _removing;
    std::optional<QString> _addError;
    bool _adding = false;
    ObjField* _steamId = nullptr;
    ObjField* _reason = nullptr;
};

}  // namespace quandrel
