#pragma once
// The one reader of a picked Steam Guard authenticator file: the account cards and the wizard's
// Steam step send what it reads. The text stays in memory only: it is never logged or shown.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace quandrel {

struct MaFileRead {
    enum class Outcome { text, tooLarge, notText, unreadable };
    Outcome outcome = Outcome::unreadable;
    QString text;      // the whole file, only for Outcome::text
    QString fileName;  // the name without its folder
};

// Larger than any authenticator file: such a file is not read into memory, nor sent.
inline constexpr qint64 kMaFileMaxBytes = 1024 * 1024;

[[nodiscard]] MaFileRead readMaFile(const QString& path);
// The open-file dialog for an authenticator file (any file may be chosen); none when cancelled.
QCoro::Task<std::optional<QString>> pickMaFile(QWidget* over);

}  // namespace quandrel
