#pragma once
// What an action step under an answer card does. Steps were once written as words ("stopAll",
// "start:<id>"); text() still writes that form and parse() reads it, so a step kept or sent in
// it reads as before.
#include <QString>
#include <QStringView>
#include <optional>

namespace quandrel {

struct StepAction final {
    enum class Kind { dismiss, startAll, stopAll, fleetStop, fleetRestart, startBot, stopBot };

    Kind kind = Kind::dismiss;
    QString accountId;  // the account of startBot and stopBot; empty for the others

    [[nodiscard]] static StepAction startBot(QString accountId) { return {Kind::startBot, std::move(accountId)}; }
    [[nodiscard]] static StepAction stopBot(QString accountId) { return {Kind::stopBot, std::move(accountId)}; }
    // None for a text that is no action: an unknown word, another case ("StopAll"), an account
    // step without its id ("start:") or with one over more than a line.
    [[nodiscard]] static std::optional<StepAction> parse(QStringView text);
    [[nodiscard]] QString text() const;

    bool operator==(const StepAction&) const = default;
};

}  // namespace quandrel
