#pragma once
// What the update banner shows, and the bilingual texts the self-update tells the user.
#include <QString>
#include <optional>
#include <stdexcept>

#include "l10n/app_localizations.h"
#include "services/update/update_manifest.h"

namespace quandrel {

// A text in both languages; shown in the language current when it is read, so a notice made
// before a change of language follows it.
struct UpdateText {
    QString ru;
    QString en;

    [[nodiscard]] static UpdateText of(const Text& text) { return {QString::fromUtf8(text.ru), QString::fromUtf8(text.en)}; }
    // The same in both (a version, a path, a number).
    [[nodiscard]] static UpdateText plain(const QString& text) { return {text, text}; }
    [[nodiscard]] UpdateText arg(const UpdateText& a) const { return {ru.arg(a.ru), en.arg(a.en)}; }
    [[nodiscard]] UpdateText arg(const UpdateText& a, const UpdateText& b) const {
        return {ru.arg(a.ru, b.ru), en.arg(a.en, b.en)};
    }
    [[nodiscard]] QString current() const { return l10n().pick(ru, en); }

    bool operator==(const UpdateText&) const = default;
};

// A failure of the self-update's input and output, told to the user as it stands.
class UpdateFailure final : public std::runtime_error {
public:
    explicit UpdateFailure(UpdateText text) : std::runtime_error(text.en.toStdString()), _text(std::move(text)) {}
    [[nodiscard]] const UpdateText& text() const { return _text; }

private:
    UpdateText _text;
};

// The self-update's state (immutable; a change is a new copy).
struct AppUpdateState {
    // The running version and build joined with "+"; none until the platform told them.
    std::optional<QString> currentVersion;
    // The newer build a check found.
    std::optional<UpdateManifest> available;
    // 0 to 1 while an install runs.
    std::optional<double> progress;
    std::optional<UpdateText> notice;
    bool noticeIsError = false;

    struct Change {
        std::optional<UpdateManifest> available;
        bool clearAvailable = false;
        bool clearNotice = false;
        bool clearProgress = false;
        std::optional<QString> currentVersion;
        std::optional<UpdateText> notice;
        std::optional<bool> noticeIsError;
        std::optional<double> progress;
    };

    // Given values replace, omitted ones keep; a clear flag wins over a value for its field.
    [[nodiscard]] AppUpdateState copyWith(const Change& c) const {
        AppUpdateState s = *this;
        if (c.currentVersion) s.currentVersion = c.currentVersion;
        if (c.noticeIsError) s.noticeIsError = *c.noticeIsError;
        if (c.clearAvailable) s.available.reset();
        else if (c.available) s.available = c.available;
        if (c.clearNotice) s.notice.reset();
        else if (c.notice) s.notice = c.notice;
        if (c.clearProgress) s.progress.reset();
        else if (c.progress) s.progress = c.progress;
        return s;
    }

    bool operator==(const AppUpdateState&) const = default;
};

}  // namespace quandrel
