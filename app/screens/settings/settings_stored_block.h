#pragma once
// A settings block that stores one setting on the server (a venue key, the Telegram link, the
// sale webhook): a form while none is stored, a line that says it is and a way to remove it.
// Once the user stores or removes here, an opening load's answer is older than what shows and
// is dropped.
#include <QCoro/QCoroTask>
#include <optional>

#include "platform/tied_to.h"
#include "screens/settings/settings_pieces.h"

namespace quandrel {

class SettingsStoredBlock : public SettingsBlock {
    Q_OBJECT
public:
    [[nodiscard]] bool isSet() const { return _set; }
    [[nodiscard]] bool busy() const { return _busy; }

protected:
    using SettingsBlock::SettingsBlock;

    // How a refused store words its failure: the server's message as it came, or in the page's language.
    enum class ErrorWords { asSent, pageLanguage };

    // The opening load: its answer, or none when it failed (the block keeps its form) or the user
    // has acted since it was asked.
    template <class T>
    QCoro::Task<std::optional<T>> loaded(QCoro::Task<T> ask) {
        std::optional<T> answer;
        try {
            answer.emplace(co_await tiedTo(this, std::move(ask)));
        } catch (const OwnerGone&) {
            throw;
        } catch (...) {
            co_return std::nullopt;
        }
        if (_acted) co_return std::nullopt;
        co_return answer;
    }
    // A load's answer says whether the setting is stored.
    void setStored(bool set) { _set = set; }
    // The user changed the setting another way than storing or removing it.
    void markActed() { _acted = true; }

    // The block goes busy and sends what the form holds. A refusal shows under the form, which
    // keeps what was typed, and gives false. On true the setting is stored and the block no
    // longer busy; the caller clears its form and calls changed().
    QCoro::Task<bool> store(QCoro::Task<> call, ErrorWords words);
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
    bool _acted = false;
    bool _busy = false;
    std::optional<QString> _error;
};

}  // namespace quandrel
