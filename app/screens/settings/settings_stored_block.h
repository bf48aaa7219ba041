#pragma once
// A settings block that stores one setting on the server (a venue key, the Telegram link, the
// sale webhook): a form while none is stored, a line that says it is and a way to remove it.
// Once the user stores or removes here, an opening read's answer is older than what shows and
// is dropped.
#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <type_traits>

#include "platform/reading.h"
#include "screens/settings/settings_pieces.h"
#include "services/api_refusal.h"

namespace quandrel {

class SettingsStoredBlock : public SettingsBlock {
    Q_OBJECT
public:
    [[nodiscard]] bool isSet() const { return _set; }
    [[nodiscard]] bool busy() const { return _busy; }

protected:
    using SettingsBlock::SettingsBlock;

    // The opening read: its answer says whether the setting is stored, and `take` fills the
    // block from it; a failed read leaves the form as it is. Once the user acts here, a read
    // still under way is older than what shows and is dropped.
    template <class T>
    void readsStored(Reading<T>& read, ReadSource<T> source, std::type_identity_t<std::function<void(const T&)>> take) {
        read.setSource(std::move(source));
        read.onAnswer = [this, &read, take = std::move(take)] {
            take(*read.value());
            changed();
        };
        _dropRead = [&read] { read.drop(); };
    }
    // A read's answer says whether the setting is stored.
    void setStored(bool set) { _set = set; }
    // The user changed the setting another way than storing or removing it.
    void markActed() {
        if (_dropRead) _dropRead();
    }

    // The block goes busy and sends what the form holds. A refusal shows under the form, which
    // keeps what was typed, and gives false. On true the setting is stored and the block no
    // longer busy; the caller clears its form and calls changed().
    QCoro::Task<bool> store(QCoro::Task<> call, RefusalWords words);
    // The same for a removal, whose failure leaves the setting as it was without a word. The
    // caller calls changed() after, on either answer.
    QCoro::Task<bool> unstore(QCoro::Task<> call);
    // Starts an action of the block: false while another runs.
    [[nodiscard]] bool startAction();

    [[nodiscard]] const std::optional<QString>& error() const { return _error; }
    // A box of parts at the block's inner spacing, shown in place of another.
    [[nodiscard]] static QWidget* formBox(QVBoxLayout*& column);

private:
    bool _set = false;
    std::function<void()> _dropRead;
    bool _busy = false;
    std::optional<QString> _error;
};

}  // namespace quandrel
